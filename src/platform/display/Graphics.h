#pragma once

// rt::Graphics: a vector drawing kept as a plain command list the renderer walks.
//   clear, beginFill(rgb, alpha), beginGradientFill(GradientFill), lineStyle(thickness, rgb,
//   alpha) (thickness < 0 or NaN: no line), moveTo, lineTo, curveTo (quadratic), drawRect,
//   drawRoundRect(x, y, w, h, ellipseWidth, ellipseHeight = ellipseWidth), drawCircle,
//   drawEllipse(x, y, w, h), endFill.
//   commands() (the list), empty(), changeMark() (new on every edit, kept by copies: see
//   ChangeMark.h; the Shape or Sprite owning the drawing takes a new mark with it),
//   bounds() (exact, strokes included), fillBounds()
//   (strokes excluded), hitTest(x, y, shapeFlag) in the owner's local space: without
//   shapeFlag the bounds decide; with it the filled geometry (rects, round rects and
//   ellipses exactly, paths by even-odd polygon test) and stroked segments decide.
// Fill rule: even-odd within one fill, like the runtimes art is made for. An open fill path
// is closed back to its start when the fill ends.

#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/display/ChangeMark.h"
#include "platform/display/Rectangle.h"

namespace rt {

class DisplayObject;

struct GradientStop {
  uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
  double ratio = 0;  // 0..1 along the gradient
};

struct GradientFill {
  enum class Type { Linear, Radial };
  Type type = Type::Linear;
  std::vector<GradientStop> stops;
  // Linear: from (x0, y0) to (x1, y1). Radial: centre (x0, y0), radius `radius`.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;
};

namespace gfx {
struct Fill {
  uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
};
struct GradientFillCmd {
  // Held apart and shared by copies of the drawing: inline, it would make every command of every
  // list half as large again (a list is as wide as its largest kind of command).
  std::shared_ptr<const GradientFill> gradient;
};
struct LineStyle {
  double thickness = -1;  // < 0: no line
  uint32_t color = 0;
  double alpha = 1;
};
struct MoveTo {
  double x, y;
};
struct LineTo {
  double x, y;
};
struct CurveTo {
  double cx, cy, x, y;
};
struct Rect {
  double x, y, width, height;
};
struct RoundRect {
  double x, y, width, height, ellipseWidth, ellipseHeight;
};
struct Ellipse {
  double x, y, width, height;  // the bounding box
};
struct EndFill {};
}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::Fill, gfx::GradientFillCmd, gfx::LineStyle, gfx::MoveTo, gfx::LineTo,
                 gfx::CurveTo, gfx::Rect, gfx::RoundRect, gfx::Ellipse, gfx::EndFill>;

class Graphics {
 public:
  Graphics() = default;
  // A copy draws the same and has the same mark, but no owner.
  Graphics(const Graphics& o);
  // Takes `o`'s drawing and mark; this drawing's owner, if any, stays and is told.
  Graphics& operator=(const Graphics& o);

  void clear();
  void beginFill(uint32_t rgb, double alpha = 1.0);
  void beginGradientFill(GradientFill g);
  void lineStyle(double thickness = -1, uint32_t rgb = 0, double alpha = 1.0);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseWidth,
                     double ellipseHeight = -1);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double w, double h);
  void endFill();

  const std::vector<GraphicsCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // New on every change (0 while nothing was ever drawn), so renderers can cache.
  uint64_t changeMark() const { return mark_; }

  // Empty rectangle (0,0,0,0) when nothing is drawn.
  Rectangle bounds() const;
  Rectangle fillBounds() const;
  bool hasContent() const;
  bool hitTest(double x, double y, bool shapeFlag) const;

 private:
  friend class DisplayObject;
  template <class C>
  void push(C&& c) {
    commands_.emplace_back(std::forward<C>(c));
    changed();
  }
  void changed();
  struct BoundsCache {
    uint64_t version = ~uint64_t{0};
    Rectangle all, geom;
    bool has = false;
  };
  const BoundsCache& cachedBounds() const;
  std::vector<GraphicsCommand> commands_;
  uint64_t mark_ = 0;
  // The object this drawing belongs to (a member of it, so it lives exactly as long).
  DisplayObject* owner_ = nullptr;
  mutable BoundsCache cache_;
};

}  // namespace rt
