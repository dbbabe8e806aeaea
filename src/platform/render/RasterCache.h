#pragma once
// Private to the renderer: pixels of vector shapes and text fields, kept per object so a
// frame that does not change an object only copies its pixels.
//
// Every eligible object is drawn through its raster, hit or miss, with its position
// snapped to a quarter pixel, so the output never depends on what the cache holds.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace rt {
class DisplayObject;
}

namespace rt::render_detail {

// What an object's pixels depend on besides its transform and colours.
struct RasterKey {
  uint64_t hash = 0;
  uint64_t count = 0;
  bool operator==(const RasterKey&) const = default;
};

class RasterCache {
 public:
  // Rasters larger than this many pixels are not kept: the caller draws directly.
  static constexpr double kMaxPixels = 1 << 20;

  // Draws what `paint` draws for `owner` (content `signature`, local bounds `local`,
  // device matrix `m`, colours through `ct`) onto `cr`. Returns false without drawing
  // when the object is not eligible. `paint` receives the context and device matrix to
  // draw with, and the colour transform to draw through.
  using Paint = std::function<void(cairo_t*, const Matrix&, const ColorTransform&)>;
  bool draw(cairo_t* cr, const DisplayObject& owner, const RasterKey& signature,
            const Rectangle& local, const Matrix& m, const ColorTransform& ct, const Paint& paint);

  RasterCache() = default;
  ~RasterCache() { clear(); }
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  void clear();
  size_t bytes() const { return bytes_; }

  static RasterCache& instance();

 private:
  struct Variant {
    int qx = 0, qy = 0;                  // quarter-pixel phase
    int ox = 0, oy = 0;                  // raster origin relative to the integer device position
    cairo_surface_t* surface = nullptr;  // null: the raster is empty
  };
  struct Entry {
    std::weak_ptr<const DisplayObject> owner;
    RasterKey signature;
    double a = 0, b = 0, c = 0, d = 0;
    ColorTransform ct;
    std::vector<Variant> variants;
  };
  void drop(Entry& e);
  void sweep();

  std::unordered_map<const DisplayObject*, Entry> entries_;
  size_t bytes_ = 0;
  size_t insertsSinceSweep_ = 0;
};

}  // namespace rt::render_detail
