#pragma once

// rt::Renderer: draws a stage's visible area with cairo (pango for text) into an ARGB32
// premultiplied frame, for the window, screenshots and tests.
//   Renderer()                 also installs the render hooks (installRenderHooks)
//   render(stage)              the stage's visibleRect() at one pixel per stage unit; while
//                              the stage's change mark, the area, the scale and the background
//                              stay, the last frame is given again without drawing
//   framesDrawn()              how many renders really drew
//   render(stage, visible, scale)  `visible` in stage coordinates (the logical stage
//                              widened to the device's aspect; stage point (0,0) stays the
//                              logical origin), `scale` device pixels per stage unit
//   frame()                    the last frame: pixels, width, height, stride (valid until
//                              the next render or the renderer's end)
//   setBackgroundColor(rgb)    what shows where nothing is drawn (white by default)
//   encodePng(), writePng(path, error), snapshot() (a BitmapData copy)
// Same display tree, same pixels: nothing depends on time or on the machine's font
// settings. Each display object draws itself (DisplayObject::draw) through the canvas of
// platform/display/Canvas.h; this renderer implements it on cairo (render_detail::CairoCanvas).
//
// installRenderHooks(): makes the display layer measure text with the renderer's fonts and
// lets BitmapData::draw render through drawDisplayObject. Idempotent.
// drawDisplayObject(target, source, matrix, colorTransform, clipRect, smoothing): renders
// `source` into `target` as BitmapData::draw defines it (the source's own transform,
// visibility, alpha, colour transform and mask are ignored; its descendants' are kept).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;

struct RenderedFrame {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

class Renderer {
 public:
  // Frames larger than this per side are clamped (the visible area comes from the host).
  static constexpr int kMaxSide = 8192;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  const RenderedFrame& render(const Stage& stage);
  const RenderedFrame& render(const Stage& stage, const Rectangle& visible, double scale = 1.0);
  const RenderedFrame& frame() const { return frame_; }
  uint64_t framesDrawn() const { return framesDrawn_; }

  void setBackgroundColor(uint32_t rgb) { background_ = rgb & 0xFFFFFF; }
  uint32_t backgroundColor() const { return background_; }

  std::vector<uint8_t> encodePng() const;
  bool writePng(const std::string& path, std::string* error = nullptr) const;
  std::shared_ptr<BitmapData> snapshot() const;

 private:
  struct Surface;
  // What the last frame shows.
  struct Drawn {
    uint64_t mark = 0;
    Rectangle visible;
    double scale = 0;
    uint32_t background = 0;
    bool operator==(const Drawn&) const = default;
  };
  std::unique_ptr<Surface> surface_;
  RenderedFrame frame_;
  Drawn drawn_;
  uint64_t framesDrawn_ = 0;
  uint32_t background_ = 0xFFFFFF;
};

void installRenderHooks();

void drawDisplayObject(BitmapData& target, const DisplayObject& source,
                       const Matrix& matrix = Matrix(),
                       const ColorTransform* colorTransform = nullptr,
                       const Rectangle* clipRect = nullptr, bool smoothing = false);

}  // namespace rt
