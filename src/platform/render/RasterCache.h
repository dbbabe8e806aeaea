#pragma once
// Private to the renderer: rasters of what Canvas::cached draws (vector shapes, text fields,
// whatever a type caches), kept under the change mark of what they show, so a frame that
// changes nothing of a look only copies pixels, and every object showing the same look (all
// instances of one shape symbol) shares one raster.
//
// A raster also depends on the linear part of the device matrix, the colours it was baked
// with (all but a plain alpha, which applies when copying), whether bitmaps are forced smooth,
// and the quarter-pixel phase of its position. Everything eligible is drawn through its
// raster, hit or miss, so the output never depends on what the cache holds.
//
// A raster wholly outside the area its drawing showed keeps only its place (a side piece
// beyond the stage's edge is drawn every frame and shows nothing); it is made again when a
// drawing's area reaches it.
//
// Forms not used for kKeepFrames frames, or for kKeepPasses drawings (frames and
// BitmapData.draw calls: headless runs draw bitmaps without frames), are dropped; past
// kMaxBytes, first every form the current drawing has not used, then everything. A screen
// change empties the cache (rt::releaseMemory).

#include <cairo.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/ColorTransform.h"

namespace rt::render_detail {

struct RasterKey {
  uint64_t mark = 0;
  double a = 1, b = 0, c = 0, d = 1;
  ColorTransform color;
  bool smooth = false;
  bool operator==(const RasterKey&) const = default;
};

struct Raster {
  int qx = 0, qy = 0;  // quarter-pixel phase
  int ox = 0, oy = 0;  // origin relative to the whole-pixel device position
  int width = 0, height = 0;
  bool opaque = false;                 // every pixel
  bool away = false;                   // the pixels were let go: the raster lay outside
  cairo_surface_t* surface = nullptr;  // null: nothing shows (or away)
  pixman_image_t* image = nullptr;     // the same pixels, for compositing
};

class RasterCache {
 public:
  // Rasters larger than this many pixels are not kept: the caller draws directly.
  static constexpr double kMaxPixels = 1 << 20;
  static constexpr size_t kMaxBytes = size_t(24) << 20;
  static constexpr uint64_t kKeepFrames = 16;
  static constexpr uint64_t kKeepPasses = 1024;

  RasterCache() = default;
  ~RasterCache() { clear(); }
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // The raster kept for `key` at phase (qx, qy), or null.
  const Raster* find(const RasterKey& key, int qx, int qy);
  // Keeps `surface` (taken over; its transparent border is cut off) as that raster, in place
  // of one kept before.
  const Raster* keep(const RasterKey& key, int qx, int qy, cairo_surface_t* surface, int ox,
                     int oy);
  // Lets a kept raster's pixels go, keeping its place (Raster::away).
  void letPixelsGo(const Raster* raster);
  // A drawing ended (`frame`: a frame of the stage): forms unused for a while go.
  void endPass(bool frame);

  void clear();
  size_t bytes() const { return bytes_; }
  size_t rasters() const;

  static RasterCache& instance();

 private:
  struct Form {
    RasterKey key;
    uint64_t lastFrame = 0, lastPass = 0;
    std::vector<Raster> rasters;
  };
  void release(Raster& r);
  void drop(Form& f);
  template <class Gone>
  void dropIf(Gone gone);

  std::unordered_map<uint64_t, std::vector<Form>> byMark_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0, pass_ = 0;
};

}  // namespace rt::render_detail
