/*
 * Stores an image as rows of premultiplied ARGB pixels and edits it in place. getPixel32,
 * setPixel32 and fillRect speak straight ARGB and convert at that border, while copyPixels works
 * on the stored form. An edit that gets past the early returns ends in markChanged, which takes a
 * new version and marks each Bitmap showing the data. Rendering display objects into the pixels is
 * left to an installed hook.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/display/Bitmap.h"

namespace rt {

namespace {

// Pixel coordinates from outside: NaN or huge values must not reach an int cast.
int toPixel(double v) {
  // Infinities become 0 as well. The 1e8 limit keeps the clipping sums in copyPixels within int,
  // and floor sends -0.5 to -1 where a plain cast would give 0.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::floor(std::clamp(v, -1e8, 1e8)));
}

BitmapDrawHook& drawHook() {
  static BitmapDrawHook h;
  return h;
}

}  // namespace

void setBitmapDrawHook(BitmapDrawHook hook) {
  drawHook() = std::move(hook);
}

void BitmapData::markChanged() {
  version_ = newChangeMark();
  for (const Bitmap* b : viewers_) b->markChanged();
}

// Scales each channel by alpha with rounding: 0x80FF0000 has alpha 128, so red becomes (255 * 128
// + 127) / 255 = 128 and the result is 0x80800000.
uint32_t BitmapData::premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) |
         mul(argb & 0xFF);
}

// Undoes premultiply up to rounding, which is coarse at low alpha: at alpha 1 a channel of 200 is
// stored as 1 and reads back as 255. The cap covers a channel larger than its alpha.
uint32_t BitmapData::unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw std::invalid_argument("BitmapData: size " + std::to_string(width) + "x" +
                                std::to_string(height) + " outside 1.." + std::to_string(kMaxSide));
  // Alpha is forced before premultiplying; otherwise an opaque bitmap given 0x00FF0000 would lose
  // its red.
  if (!transparent_) fillColor |= 0xFF000000u;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), premultiply(fillColor));
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000u;
  pixels_[static_cast<size_t>(y) * width_ + x] = premultiply(argb);
  markChanged();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Keeps the pixel's own alpha, so on a fully transparent pixel the new colour premultiplies to 0
  // and is lost.
  uint32_t a = pixels_[static_cast<size_t>(y) * width_ + x] >> 24;
  setPixel32(x, y, (a << 24) | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  if (disposed_) return;
  Rectangle c = r.intersection(rect());
  if (c.isEmpty()) return;
  if (!transparent_) argb |= 0xFF000000u;
  uint32_t p = premultiply(argb);
  // Rounds outward, so partly covered pixels are filled whole: x from 1.2 to 2.5 gives columns 1
  // and 2.
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.bottom()));
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y)
    std::fill(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x0,
              pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x1, p);
  markChanged();
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                            bool mergeAlpha) {
  if (disposed_ || src.disposed_) return;
  int sx = toPixel(srcRect.x), sy = toPixel(srcRect.y);
  int w = toPixel(srcRect.width), h = toPixel(srcRect.height);
  int dx = toPixel(dest.x), dy = toPixel(dest.y);
  // Clip against both bitmaps.
  if (sx < 0) {
    // Cutting off the left part moves the target along: sx = -3, w = 10, dx = 5 become sx = 0, w =
    // 7, dx = 8.
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (dx < 0) {
    w += dx;
    sx -= dx;
    dx = 0;
  }
  if (dy < 0) {
    h += dy;
    sy -= dy;
    dy = 0;
  }
  // Comes last because it needs the final start positions; a start beyond either bitmap gives a
  // size of 0 or less and ends the copy.
  w = std::min({w, src.width_ - sx, width_ - dx});
  h = std::min({h, src.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  // Copy through a temporary row so a bitmap can copy onto itself.
  std::vector<uint32_t> row(static_cast<size_t>(w));
  auto copyRow = [&](int yy) {
    const uint32_t* s = &src.pixels_[static_cast<size_t>(sy + yy) * src.width_ + sx];
    std::copy(s, s + w, row.begin());
    uint32_t* d = &pixels_[static_cast<size_t>(dy + yy) * width_ + dx];
    for (int i = 0; i < w; ++i) {
      uint32_t p = row[static_cast<size_t>(i)];
      if (!src.transparent_) p |= 0xFF000000u;
      if (mergeAlpha) {
        // Source over destination in premultiplied form: source alpha 128 over 255 gives 128 +
        // (255 * 127 + 127) / 255 = 255.
        uint32_t a = p >> 24, inv = 255 - a, q = d[i];
        auto ch = [&](int shift) {
          uint32_t v = ((p >> shift) & 0xFF) + (((q >> shift) & 0xFF) * inv + 127) / 255;
          return std::min<uint32_t>(v, 255) << shift;
        };
        p = ch(24) | ch(16) | ch(8) | ch(0);
      }
      // An opaque target takes the full colour of a translucent result; left premultiplied, it
      // would look darkened.
      if (!transparent_) p = unpremultiply(p) | 0xFF000000u;
      d[i] = p;
    }
  };
  // Moving down within one bitmap copies the bottom row first, so each source row is read before
  // it is overwritten.
  if (&src == this && dy > sy) {
    for (int yy = h - 1; yy >= 0; --yy) copyRow(yy);
  } else {
    for (int yy = 0; yy < h; ++yy) copyRow(yy);
  }
  markChanged();
}

// The clone has its own pixels and none of the viewers; disposed data gives null.
std::shared_ptr<BitmapData> BitmapData::clone() const {
  if (disposed_) return nullptr;
  auto c = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
  c->pixels_ = pixels_;
  return c;
}

void BitmapData::dispose() {
  disposed_ = true;
  // width_ and height_ keep their values, so pixel access must test disposed_ as well as the
  // range.
  pixels_.clear();
  pixels_.shrink_to_fit();
  markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix,
                      const ColorTransform* colorTransform, const Rectangle* clipRect,
                      bool smoothing) {
  // Without a hook nothing is drawn and no change is marked.
  if (disposed_ || !drawHook()) return;
  drawHook()(*this, source, matrix, colorTransform, clipRect, smoothing);
  markChanged();
}

}  // namespace rt
