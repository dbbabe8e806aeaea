/*
 * Draws display content through a CairoCanvas into ARGB32 pixels, either a whole stage into a
 * frame the renderer keeps, or one display object straight into a bitmap's own memory. A stage
 * render normalises the area and scale, returns the previous frame if its inputs are unchanged,
 * and otherwise repaints a surface that is reused while its size stays the same. frame_ only
 * points into that surface, and the PNG and snapshot functions read it, so they give nothing until
 * a render has succeeded. Both drawing paths destroy their canvas, flush cairo and end the raster
 * cache's pass, in that order.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextMeasurer.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/Png.h"
#include "platform/render/RasterCache.h"
#include "platform/render/TextEngine.h"

namespace rt {

struct Renderer::Surface {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;
  ~Surface() {
    if (surface) cairo_surface_destroy(surface);
  }
};

Renderer::Renderer() : surface_(std::make_unique<Surface>()) {
  installRenderHooks();
}

// Defined here because unique_ptr needs the complete Surface type to delete it, and the header
// only declares that type.
Renderer::~Renderer() = default;

const RenderedFrame& Renderer::render(const Stage& stage) {
  return render(stage, stage.visibleRect(), 1.0);
}

const RenderedFrame& Renderer::render(const Stage& stage, const Rectangle& visibleIn,
                                      double scale) {
  Rectangle visible = visibleIn;
  if (!std::isfinite(visible.x) || !std::isfinite(visible.y) || !std::isfinite(visible.width) ||
      !std::isfinite(visible.height) || visible.isEmpty()) {
    visible = Rectangle(0, 0, stage.stageWidth(), stage.stageHeight());
  }
  if (!std::isfinite(scale) || !(scale > 0)) scale = 1.0;
  // The small subtraction absorbs floating-point noise before rounding up: 100 units at scale 1.1
  // come to slightly more than 110, which would otherwise give 111 pixels. The clamp keeps a tiny
  // area at one pixel or more.
  auto side = [&](double v) {
    return static_cast<int>(std::clamp(std::ceil(v * scale - 1e-9), 1.0, double(kMaxSide)));
  };
  int w = side(visible.width), h = side(visible.height);
  // The stage's mark covers everything it shows: an unchanged one is the last frame again.
  const Drawn drawn{stage.changeMark(), visible, scale, background_};
  // The pixel check makes the first call draw, whatever drawn_ holds.
  if (frame_.pixels && drawn == drawn_) return frame_;
  drawn_ = drawn;
  ++framesDrawn_;
  if (!surface_->surface || surface_->width != w || surface_->height != h) {
    // This frees the memory behind frame_.pixels, so a pointer kept from an earlier frame dies on
    // a size change.
    if (surface_->surface) cairo_surface_destroy(surface_->surface);
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    surface_->width = w;
    surface_->height = h;
  }
  cairo_surface_t* s = surface_->surface;
  cairo_t* cr = cairo_create(s);
  // SOURCE replaces the pixels instead of blending, which clears the previous frame out of a
  // reused surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((background_ >> 16) & 0xff) / 255.0,
                       ((background_ >> 8) & 0xff) / 255.0, (background_ & 0xff) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);

  // Moves the visible area's corner to device (0,0). With visible.x = -50 and scale 2 the offset
  // is 100, so stage x = 0 lands on pixel column 100.
  Matrix base(scale, 0, 0, scale, -visible.x * scale, -visible.y * scale);
  {
    render_detail::CairoCanvas canvas(s, base, ColorTransform(), Rectangle(0, 0, w, h));
    stage.draw(canvas);
  }
  cairo_surface_flush(s);
  render_detail::RasterCache::instance().endPass(true);

  frame_.pixels = cairo_image_surface_get_data(s);  // null if the surface could not be made
  frame_.width = frame_.pixels ? w : 0;
  frame_.height = frame_.pixels ? h : 0;
  frame_.stride = frame_.pixels ? cairo_image_surface_get_stride(s) : 0;
  return frame_;
}

std::vector<uint8_t> Renderer::encodePng() const {
  if (!frame_.pixels) return {};
  // The frame is opaque: no alpha channel in the file.
  return rt::encodePng(frame_.pixels, frame_.width, frame_.height, frame_.stride, true);
}

bool Renderer::writePng(const std::string& path, std::string* error) const {
  if (!frame_.pixels) {
    if (error) *error = path + ": nothing rendered yet";
    return false;
  }
  return writeFileBytes(path, encodePng(), error);
}

std::shared_ptr<BitmapData> Renderer::snapshot() const {
  if (!frame_.pixels) return nullptr;
  auto bd = std::make_shared<BitmapData>(frame_.width, frame_.height, false, 0xFFFFFFFF);
  // Copied row by row because the two strides may differ; only width * 4 bytes of each row are
  // pixels.
  for (int y = 0; y < frame_.height; ++y) {
    std::memcpy(bd->data() + static_cast<size_t>(y) * bd->stride(),
                frame_.pixels + static_cast<size_t>(y) * frame_.stride,
                static_cast<size_t>(frame_.width) * 4);
  }
  bd->markChanged();
  return bd;
}

void drawDisplayObject(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                       const ColorTransform* colorTransform, const Rectangle* clipRect,
                       bool smoothing) {
  if (!target.data()) return;
  int w = target.width(), h = target.height();
  Rectangle area(0, 0, w, h);
  if (clipRect) {
    area = area.intersection(*clipRect);
    if (area.isEmpty()) return;
  }
  ColorTransform ct = colorTransform ? *colorTransform : ColorTransform();
  // The surface wraps the bitmap's memory without copying it, so drawing changes the target
  // directly and the target must outlive the surface.
  cairo_surface_t* s = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, w, h,
                                                           target.stride());
  {
    render_detail::CairoCanvas canvas(s, matrix, ct, area, &target);
    if (clipRect) canvas.clipDevice(area);
    canvas.setForceSmoothing(smoothing);
    // With neither a positive alpha multiplier nor a positive offset nothing could show, so
    // drawing is skipped.
    if (ct.alphaMultiplier > 0 || ct.alphaOffset > 0) canvas.drawContent(source);
  }
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  render_detail::RasterCache::instance().endPass(false);
  target.markChanged();
}

void installRenderHooks() {
  // Replacing the measurer relays out every text field, so only when needed.
  if (!dynamic_cast<const render_detail::PangoTextMeasurer*>(&textMeasurer())) {
    setTextMeasurer(std::make_shared<render_detail::PangoTextMeasurer>());
  }
  setBitmapDrawHook([](BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                       const ColorTransform* ct, const Rectangle* clipRect, bool smoothing) {
    drawDisplayObject(target, source, matrix, ct, clipRect, smoothing);
  });
}

}  // namespace rt
