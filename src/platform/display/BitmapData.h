#pragma once

// rt::BitmapData: a pixel buffer, 32-bit premultiplied ARGB in native byte order (cairo's
// CAIRO_FORMAT_ARGB32 layout), stride = width * 4, rows top to bottom.
//   BitmapData(width, height, transparent = true, fillColor = 0xFFFFFFFF)  (1..8192 per side,
//   else std::invalid_argument); opaque bitmaps keep alpha 0xFF everywhere
//   width(), height(), transparent(), rect(), stride(), data() (null once disposed)
//   getPixel32/setPixel32 (straight 0xAARRGGBB; outside the bitmap: 0 / ignored),
//   getPixel/setPixel (0xRRGGBB), fillRect(rect, argb), copyPixels(src, srcRect, destPoint,
//   mergeAlpha = false), clone(), dispose() (frees the pixels; later calls do nothing and
//   reads give 0), version() (a new change mark on every change, for caches; the Bitmaps
//   showing the pixels take a new mark with it)
//   draw(source, matrix, colorTransform, clipRect, smoothing): renders `source` into this
//   bitmap through the hook the renderer installs (setBitmapDrawHook). The source's own
//   transform, visibility and alpha are ignored; its descendants' are kept. Without a hook
//   nothing is drawn. markChanged(): after writing pixels through data() or pixels().

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/ChangeMark.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace rt {

class Bitmap;
class DisplayObject;

class BitmapData : public std::enable_shared_from_this<BitmapData> {
 public:
  static constexpr int kMaxSide = 8192;

  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  // Pixels are shared through std::shared_ptr or copied with clone().
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
  int stride() const { return width_ * 4; }
  uint8_t* data() { return pixels_.empty() ? nullptr : reinterpret_cast<uint8_t*>(pixels_.data()); }
  const uint8_t* data() const {
    return pixels_.empty() ? nullptr : reinterpret_cast<const uint8_t*>(pixels_.data());
  }
  // Premultiplied pixels, one uint32_t per pixel.
  uint32_t* pixels() { return pixels_.empty() ? nullptr : pixels_.data(); }
  const uint32_t* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  bool disposed() const { return disposed_; }

  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  void setPixel(int x, int y, uint32_t rgb);
  void fillRect(const Rectangle& r, uint32_t argb);
  void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                  bool mergeAlpha = false);
  std::shared_ptr<BitmapData> clone() const;
  void dispose();

  void draw(const DisplayObject& source, const Matrix& matrix = Matrix(),
            const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr,
            bool smoothing = false);

  uint64_t version() const { return version_; }
  void markChanged();

  static uint32_t premultiply(uint32_t argb);
  static uint32_t unpremultiply(uint32_t premultiplied);

 private:
  friend class Bitmap;
  int width_;
  int height_;
  bool transparent_;
  bool disposed_ = false;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = newChangeMark();
  // The Bitmaps showing these pixels (each removes itself when it stops or ends).
  std::vector<const Bitmap*> viewers_;
};

using BitmapDrawHook = std::function<void(
    BitmapData& target, const DisplayObject& source, const Matrix& matrix,
    const ColorTransform* colorTransform, const Rectangle* clipRect, bool smoothing)>;
void setBitmapDrawHook(BitmapDrawHook hook);  // empty function removes it

}  // namespace rt
