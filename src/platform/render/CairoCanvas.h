#pragma once
// Private to the renderer: the canvas on a cairo image surface (pango for text), with the
// raster cache behind Canvas::cached. While nothing but whole-pixel rectangles clips and no
// mask layer is open, rasters are composited by pixman directly (what cairo would do for
// such a paint, without its per-call state handling).

#include <cairo.h>
#include <pixman.h>

#include <map>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/render/PixelOps.h"

namespace rt::render_detail {

struct Raster;

class CairoCanvas final : public Canvas {
 public:
  // Draws onto `surface` (an ARGB32 image surface), starting with `matrix` from local space to
  // its pixels and colours through `color`; nothing outside `area` (device pixels) needs
  // drawing. `target` is the bitmap whose pixels `surface` shows, if any, so that a bitmap
  // showing its own target is read from a copy.
  CairoCanvas(cairo_surface_t* surface, const Matrix& matrix, const ColorTransform& color,
              const Rectangle& area, const BitmapData* target = nullptr);
  ~CairoCanvas() override;

  // Every bitmap is smoothed when scaled, whatever its own setting.
  void setForceSmoothing(bool v) { forceSmoothing_ = v; }
  // Clips everything to a device rectangle.
  void clipDevice(const Rectangle& r);

 protected:
  void fillGraphics(const Graphics& g) override;
  void paintText(const TextBox& box, const TextLayout& layout) override;
  void paintBitmap(const BitmapData& data, bool smoothing) override;
  bool paintCached(uint64_t mark, const Rectangle& local, const Paint& paint) override;
  void pushClipRect(const Rectangle& local) override;
  void pushClipPath(const Graphics& g) override;
  void popClip() override;
  bool beginMask(const Rectangle& deviceArea) override;
  void beginMaskCoverage() override;
  void endMask() override;

 private:
  // A surface being drawn on: the frame, or a raster being made.
  struct Target {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    pixman_image_t* image = nullptr;  // the same pixels
    // Where drawing may reach while only whole-pixel rectangles clip.
    PixelRect clip;
    // Clips that are not whole-pixel device rectangles, and open mask layers: while any is
    // there, cairo composites.
    int otherClips = 0;
    int layers = 0;
    struct Clip {
      bool whole;
      PixelRect before;
    };
    std::vector<Clip> clips;
    std::vector<cairo_pattern_t*> contents;  // of open masks
  };
  Target& top() { return targets_.back(); }
  void open(cairo_surface_t* surface);
  void close();
  void pushClip(const Rectangle* rect, const Graphics* path);
  void setColor(uint32_t rgb, double alpha);
  void composite(const Raster& raster, int x, int y, double alpha);
  pixman_image_t* solidAlpha(uint16_t alpha);

  std::vector<Target> targets_;
  std::map<uint16_t, pixman_image_t*> solids_;  // masks of a uniform alpha
  const BitmapData* target_;
  bool forceSmoothing_ = false;
};

// Tests compare both ways: false makes every raster go through cairo.
void setDirectCompositing(bool on);

// The cairo form of a display matrix; false when it cannot be drawn with (singular or not
// finite), which cairo would treat as a fatal error.
bool toCairo(const Matrix& m, cairo_matrix_t* out);

}  // namespace rt::render_detail
