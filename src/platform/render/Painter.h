#pragma once
// Private to the renderer: draws display objects onto a cairo context.

#include <cairo.h>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace rt {
class BitmapData;
class Bitmap;
class DisplayObject;
class Graphics;
class TextField;
}  // namespace rt

namespace rt::render_detail {

class Painter {
 public:
  // `deviceArea` is the part of the target worth drawing (objects wholly
  // outside it are skipped). `target` is the bitmap being drawn into, if any,
  // so a bitmap that shows its own target is read from a copy.
  Painter(cairo_t* cr, const Rectangle& deviceArea, const BitmapData* target = nullptr)
      : cr_(cr), area_(deviceArea), target_(target) {}

  // Every bitmap is smoothed when scaled, whatever its own setting.
  void setForceSmoothing(bool v) { forceSmoothing_ = v; }

  // Draws `obj` as a child under `parent` (device matrix) and `parentCt`: its
  // own transform, visibility, alpha, colour transform and mask apply.
  void drawChild(const DisplayObject& obj, const Matrix& parent, const ColorTransform& parentCt);
  // Draws what `obj` and its descendants show, with `m` as its device matrix
  // and `ct` as its colour transform: its own transform, visibility, alpha,
  // colour transform and mask are not used.
  void drawContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct);

 private:
  void drawMasked(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct);
  void drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m,
                    const ColorTransform& ct);
  void paintGraphics(const Graphics& g, const Matrix& m, const ColorTransform& ct);
  void drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct);
  void drawText(const TextField& t, const Matrix& m, const ColorTransform& ct);
  void paintText(const TextField& t, const Matrix& m, const ColorTransform& ct);
  // Runs `fn` with drawing redirected to `cr` (a raster of the cache).
  template <class Fn>
  void onto(cairo_t* cr, Fn&& fn);
  void setColor(uint32_t rgb, double alpha, const ColorTransform& ct);
  bool outside(const Rectangle& local, const Matrix& m) const;

  cairo_t* cr_;
  Rectangle area_;
  const BitmapData* target_;
  bool forceSmoothing_ = false;
  // Drawing a mask: only coverage counts, so colours are opaque.
  bool coverage_ = false;
};

// The cairo form of a display matrix; false when it cannot be drawn with
// (singular or not finite), which cairo would treat as a fatal error.
bool toCairo(const Matrix& m, cairo_matrix_t* out);

}  // namespace rt::render_detail
