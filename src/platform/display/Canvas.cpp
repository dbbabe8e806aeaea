/*
 * Walks a tree of display objects and hands the backend content to paint, with matrix, colours,
 * device area and clips held in one shared state. Drawing recurses: drawChild enters a child's
 * space, drawOwn runs the object's draw, and that draw calls back here for content and further
 * children. Saved copies the state on the way in and restore brings it back, so one child's
 * changes don't reach the next.
 */
#include "platform/display/Canvas.h"

#include <cmath>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace rt {

namespace {

// Nothing of an object under this transform can show.
bool invisible(const ColorTransform& ct) {
  // Negated tests make NaN count as invisible too.
  return !(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0);
}

}  // namespace

Canvas::Canvas(const Matrix& matrix, const ColorTransform& color, const Rectangle& area) {
  state_.matrix = matrix;
  state_.color = color;
  state_.area = area;
}

bool Canvas::drawable(const Matrix& m) {
  if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
      !std::isfinite(m.tx) || !std::isfinite(m.ty)) {
    return false;
  }
  // A determinant near 0 squashes areas to a line or a point. Scales of 1e-7 both ways give 1e-14
  // and are refused.
  return std::abs(m.a * m.d - m.b * m.c) > 1e-12;
}

void Canvas::restore(const State& s, int clips) {
  while (clipDepth_ > clips) {
    popClip();
    --clipDepth_;
  }
  state_ = s;
}

bool Canvas::mayShow(const Rectangle& local) const {
  if (local.isEmpty()) return false;
  Rectangle dev = state_.matrix.transformRect(local);
  dev.inflate(2, 2);  // antialiased edges and miters
  return dev.intersects(state_.area);
}

void Canvas::clipRect(const Rectangle& local) {
  // A skipped clip isn't counted either, so clipDepth_ stays equal to the pushes that still need a
  // popClip.
  if (!drawable(state_.matrix)) return;
  pushClipRect(local);
  ++clipDepth_;
}

void Canvas::clipPath(const Graphics& g) {
  if (!drawable(state_.matrix)) return;
  pushClipPath(g);
  ++clipDepth_;
}

void Canvas::drawChild(const DisplayObject& obj) {
  if (!obj.visible() || obj.isMask() || obj.isHitArea()) return;
  Saved saved(*this);
  transform(obj.transformMatrix());
  // Returns before colours and masks are looked at, so a faded part of a mask still counts with
  // its full shape.
  if (state_.coverage) {  // a mask's parts: only their shapes count
    drawOwn(obj);
    return;
  }
  transformColor(obj.effectiveColorTransform());
  if (invisible(state_.color)) return;
  if (obj.mask()) {
    drawMasked(obj);
  } else {
    drawOwn(obj);
  }
}

void Canvas::drawContent(const DisplayObject& obj) {
  Saved saved(*this);
  drawOwn(obj);
}

void Canvas::drawOwn(const DisplayObject& obj) {
  if (!drawable(state_.matrix)) return;  // scaled to nothing draws nothing
  const int clips = clipDepth_;
  obj.draw(*this);
  while (clipDepth_ > clips) {  // clips end with the object that made them
    popClip();
    --clipDepth_;
  }
}

void Canvas::drawMasked(const DisplayObject& obj) {
  std::shared_ptr<DisplayObject> mask = obj.mask();
  // The mask's placement relative to the masked object, wherever each sits in the tree.
  Matrix toObject = obj.concatenatedMatrix();
  if (!toObject.invert()) return;
  const Matrix m = state_.matrix;
  // Mask space to the top of the tree, back into the object's space, then to the device. With the
  // mask at x = 50, the object at x = 20 and m moving by 5, the mask's origin lands at 35.
  const Matrix maskM = mask->concatenatedMatrix().then(toObject).then(m);

  // Layers only as large as what the mask lets through.
  Rectangle area = m.transformRect(obj.getBounds());
  area = area.intersection(maskM.transformRect(mask->getBounds()));
  area.inflate(2, 2);
  area = area.intersection(state_.area);
  if (area.isEmpty() || !beginMask(area)) return;
  drawOwn(obj);
  beginMaskCoverage();
  {
    Saved saved(*this);
    // Goes straight to drawOwn with a fresh state, so the mask's own visibility and colours play
    // no part.
    state_.matrix = maskM;
    state_.color = ColorTransform();
    state_.coverage = true;
    drawOwn(*mask);
  }
  endMask();
}

void Canvas::drawGraphics(const Graphics& g) {
  if (g.empty()) return;
  cached(g.changeMark(), g.bounds(), [&] { fillGraphics(g); });
}

void Canvas::drawText(const TextBox& box, const TextLayout& layout, uint64_t mark) {
  cached(mark, box.rect, [&] { paintText(box, layout); });
}

void Canvas::drawBitmap(const BitmapData& data, bool smoothing) {
  if (!data.data() || !drawable(state_.matrix)) return;
  if (!mayShow(Rectangle(0, 0, data.width(), data.height()))) return;
  paintBitmap(data, smoothing);
}

}  // namespace rt
