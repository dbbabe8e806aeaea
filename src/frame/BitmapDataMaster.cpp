/*
 * Cuts the gauge pictures into one bitmap per step, so that showing a value is a plain lookup by
 * index. The constructor renders the gauges through renderGauge, which finds the art with picture
 * and cuts each step with gaugeFrame. Digits are collected at their first request, and backgrounds
 * go through a cache that holds only the latest pair of bottle and skin. Missing gauge or digit
 * art becomes a transparent 1 x 1 bitmap, which keeps the indexes valid, while a missing
 * background is reported as null.
 */
#include "frame/BitmapDataMaster.h"

#include <cmath>

#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Symbol.h"

// The pictures the gauges, digits and backgrounds are cut from.
RT_SYMBOL_NEEDS(BitmapDataMaster, {.symbol = "WaterBitD"}, {.symbol = "SeichouMater"},
                {.symbol = "WetGauge1"}, {.symbol = "WetGauge2"}, {.symbol = "WetGauge3"},
                {.symbol = "WetGauge4"}, {.symbol = "NumMiniBitD0"}, {.symbol = "NumMiniBitD1"},
                {.symbol = "NumMiniBitD2"}, {.symbol = "NumMiniBitD3"}, {.symbol = "NumMiniBitD4"},
                {.symbol = "NumMiniBitD5"}, {.symbol = "NumMiniBitD6"}, {.symbol = "NumMiniBitD7"},
                {.symbol = "NumMiniBitD8"}, {.symbol = "NumMiniBitD9"}, {.symbol = "Background1_1"},
                {.symbol = "Background1_2"}, {.symbol = "Background1_3"},
                {.symbol = "Background2_1"}, {.symbol = "Background2_2"},
                {.symbol = "Background2_3"}, {.symbol = "Background3_1"},
                {.symbol = "Background3_2"}, {.symbol = "Background3_3"},
                {.symbol = "Background4_1"}, {.symbol = "Background4_2"},
                {.symbol = "Background4_3"}, {.symbol = "Background5_1"},
                {.symbol = "Background5_2"}, {.symbol = "Background5_3"});

namespace {

// A static list, because wetBitDataVecs_cash returns a reference that must outlive the call.
const BitmapDataMaster::Frames& noFrames() {
  static const BitmapDataMaster::Frames empty;
  return empty;
}

}  // namespace

// The library is kept by reference, so one passed in has to outlive this object.
BitmapDataMaster::BitmapDataMaster(rt::SymbolLibrary* library)
    : lib_(library ? *library : rt::symbols()) {
  suiryouBitDataVec_ = renderGauge("WaterBitD", Part::Top, SUIRYOU_LENGTH);
  seichouBitDataVec_ = renderGauge("SeichouMater", Part::Left, SEICHOU_MAX);
  for (int lv = 1; lv <= WET_COUNT_MAX; ++lv)
    wetBitDataVecs_[lv] = renderGauge("WetGauge" + std::to_string(lv), Part::Bottom, WET_GAUGE_MAX);
  // Fills the cache ahead of the first request for bottle 1 with skin 1.
  getBackgroundBitmapdata_cash(1, 1);
}

std::string BitmapDataMaster::backgroundName(int bottleNo, int backNo) {
  return "Background" + std::to_string(bottleNo) + "_" + std::to_string(backNo);
}

// Bitmap art comes back as the library's own shared pixels, other art as a new bitmap. Null means
// an unknown name, art that cannot be built, or a size below 1 or above kMaxSide.
std::shared_ptr<rt::BitmapData> BitmapDataMaster::picture(const std::string& name) {
  if (auto d = lib_.bitmapData(name)) return d;
  // Art made as a clip or shape is drawn once into a bitmap of its own size.
  if (!lib_.has(name)) return nullptr;
  std::shared_ptr<rt::DisplayObject> obj;
  try {
    obj = lib_.instantiate(name);
  } catch (const rt::SymbolError&) {
    return nullptr;
  }
  rt::Rectangle b = obj->getBounds(*obj);
  // Rounded up so that a fraction of a pixel is not cut off: a width of 12.3 gives 13.
  const int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
  if (w < 1 || h < 1 || w > rt::BitmapData::kMaxSide || h > rt::BitmapData::kMaxSide)
    return nullptr;
  auto bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
  // Art may start left of or above its origin; the shift moves its top left corner to 0,0. Bounds
  // starting at -10,-5 are drawn 10 to the right and 5 down.
  bd->draw(*obj, rt::Matrix(1, 0, 0, 1, -b.x, -b.y));
  return bd;
}

// The result always has the source's full size, with the rest transparent, so swapping steps never
// moves the gauge. A step of 0 or less is blank and one above n counts as n.
std::shared_ptr<rt::BitmapData> BitmapDataMaster::gaugeFrame(const rt::BitmapData& src, Part part,
                                                             int i, int n) {
  const int W = src.width(), H = src.height();
  auto out = std::make_shared<rt::BitmapData>(W, H, true, 0);
  if (n <= 0 || i <= 0) return out;
  if (i > n) i = n;
  // Edges round to the nearest pixel, so step n is the whole picture and step 0 nothing.
  auto share = [&](int len) { return static_cast<int>(std::lround(double(len) * i / n)); };
  rt::Rectangle r;
  switch (part) {
    case Part::Top:
      r = {0, 0, double(W), double(share(H))};
      break;
    case Part::Left:
      r = {0, 0, double(share(W)), double(H)};
      break;
    // Grows upward from the lower edge: with H 50 and a share of 13 the part starts at y 37.
    case Part::Bottom: {
      const int h = share(H);
      r = {0, double(H - h), double(W), double(h)};
      break;
    }
  }
  // Copied to the same place it was taken from, so the visible part lines up with the source
  // picture.
  out->copyPixels(src, r, {r.x, r.y});
  return out;
}

// Gives n + 1 frames, 0 to n, so the index is the step itself; a gauge of 100 steps has 101
// entries.
BitmapDataMaster::Frames BitmapDataMaster::renderGauge(const std::string& name, Part part, int n) {
  auto src = picture(name);
  if (!src) {
    rt::logWarn("BitmapDataMaster", "no picture '" + name + "'; its gauge stays empty");
    src = std::make_shared<rt::BitmapData>(1, 1, true, 0);
  }
  Frames frames;
  frames.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) frames.push_back(gaugeFrame(*src, part, i, n));
  return frames;
}

// Callers must check for the empty list before indexing, as levels such as 0 or 5 have no frames.
const BitmapDataMaster::Frames& BitmapDataMaster::wetBitDataVecs_cash(int wetLevel) const {
  if (wetLevel < 1 || wetLevel > WET_COUNT_MAX) return noFrames();
  return wetBitDataVecs_[static_cast<size_t>(wetLevel)];
}

// Filled once, with the index equal to the digit. A digit without art still takes its place,
// otherwise the later ones would shift down.
const BitmapDataMaster::Frames& BitmapDataMaster::numMiniBitmapdata_cash() {
  if (numMiniBitmapdata_.empty()) {
    for (int d = 0; d <= 9; ++d) {
      auto bd = picture("NumMiniBitD" + std::to_string(d));
      numMiniBitmapdata_.push_back(bd ? bd : std::make_shared<rt::BitmapData>(1, 1, true, 0));
    }
  }
  return numMiniBitmapdata_;
}

std::shared_ptr<rt::BitmapData> BitmapDataMaster::getBackgroundBitmapdata_cash(int bottleNo,
                                                                               int backNo) {
  // Asking again for the same pair returns the same bitmap, not a new copy.
  if (backBitmapData_ && bottleNo == backBottleNo_ && backNo == backNo_) return backBitmapData_;
  // A picture of its own, as a fresh instance of the art would be; the cache holds only it.
  // Vector art is drawn afresh; only the library's shared pixels need a copy.
  const std::string name = backgroundName(bottleNo, backNo);
  auto shared = lib_.bitmapData(name);
  auto own = shared ? shared->clone() : picture(name);
  // Leaves before the cache fields are touched, so bitmap and key numbers still belong together
  // after a failure.
  if (!own) return nullptr;
  backBitmapData_ = std::move(own);
  backBottleNo_ = bottleNo;
  backNo_ = backNo;
  return backBitmapData_;
}
