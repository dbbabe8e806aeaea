/*
 * Records drawing calls as a command list and answers bounds and hit queries by replaying that
 * list. Edits append through push, which takes a new change mark and tells the owning display
 * object. Walker::walk tracks the pen, line width and fill state and hands geometric pieces to a
 * Sink: BoundsSink gathers extents, HitSink tests one point. Bounds are cached under the change
 * mark, so queries between edits do not walk again for them. hitTest consults those bounds first
 * and runs HitSink only for a shape test on a point inside them.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace rt {

namespace {

// Grows to cover the points added. Until has is set the edges mean nothing, so the first point
// must set all four; otherwise the origin would be drawn into every box.
struct Box {
  bool has = false;
  double l = 0, t = 0, r = 0, b = 0;
  void add(double x, double y) {
    if (!has) {
      l = r = x;
      t = b = y;
      has = true;
      return;
    }
    l = std::min(l, x);
    r = std::max(r, x);
    t = std::min(t, y);
    b = std::max(b, y);
  }
  void add(const Box& o) {
    if (!o.has) return;
    add(o.l, o.t);
    add(o.r, o.b);
  }
  // Width and height may be negative: x = 10, w = -4, inflate = 1 gives 5 to 11.
  void addRect(double x, double y, double w, double h, double inflate) {
    add(std::min(x, x + w) - inflate, std::min(y, y + h) - inflate);
    add(std::max(x, x + w) + inflate, std::max(y, y + h) + inflate);
  }
  Rectangle rect() const { return has ? Rectangle(l, t, r - l, b - t) : Rectangle(); }
};

// Returns -1 for no line. The negated test also catches NaN, and thin lines count as one unit
// wide, so thickness 0 gives 0.5.
double halfWidth(const gfx::LineStyle& ls) {
  if (!(ls.thickness >= 0)) return -1;
  return std::max(ls.thickness, 1.0) / 2;
}

double quadAt(double p0, double p1, double p2, double t) {
  double u = 1 - t;
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

// Extremes of a quadratic Bezier along one axis.
void addQuad(Box& box, double x0, double y0, double cx, double cy, double x1, double y1,
             double inflate) {
  auto addP = [&](double x, double y) {
    box.add(x - inflate, y - inflate);
    box.add(x + inflate, y + inflate);
  };
  addP(x0, y0);
  addP(x1, y1);
  for (int axis = 0; axis < 2; ++axis) {
    double p0 = axis ? y0 : x0, p1 = axis ? cy : cx, p2 = axis ? y1 : x1;
    // The curve turns on this axis where its derivative is zero, at t = (p0 - p1) / den. For 0,
    // 10, 0 that is -10 / -20 = 0.5, where the curve reaches 5, not the control point's 10. With
    // den 0 the derivative is constant, so the end points already hold the extremes.
    double den = p0 - 2 * p1 + p2;
    if (den == 0) continue;
    double t = (p0 - p1) / den;
    if (t > 0 && t < 1) addP(quadAt(x0, cx, x1, t), quadAt(y0, cy, y1, t));
  }
}

bool inEllipse(double px, double py, double x, double y, double w, double h) {
  double rx = std::abs(w) / 2, ry = std::abs(h) / 2;
  // A flat ellipse contains nothing; returning here also avoids dividing by a zero radius.
  if (rx <= 0 || ry <= 0) return false;
  double cx = std::min(x, x + w) + rx, cy = std::min(y, y + h) + ry;
  double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

bool inRect(double px, double py, double x, double y, double w, double h) {
  double l = std::min(x, x + w), r = std::max(x, x + w);
  double t = std::min(y, y + h), b = std::max(y, y + h);
  return px >= l && px <= r && py >= t && py <= b;
}

bool inRoundRect(double px, double py, const gfx::RoundRect& rr) {
  if (!inRect(px, py, rr.x, rr.y, rr.width, rr.height)) return false;
  double l = std::min(rr.x, rr.x + rr.width), r = std::max(rr.x, rr.x + rr.width);
  double t = std::min(rr.y, rr.y + rr.height), b = std::max(rr.y, rr.y + rr.height);
  // Corner radii stop at half the side, so opposite corners never overlap.
  double rx = std::min(std::abs(rr.ellipseWidth) / 2, (r - l) / 2);
  double ry = std::min(std::abs(rr.ellipseHeight) / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) return true;
  // Picks the nearest corner centre; a coordinate between the corners stays as it is and means the
  // point is beside a straight edge. In a 100 by 100 rectangle at 0, 0 with radii 10, point (2, 2)
  // gets centre (10, 10) and 0.64 + 0.64 > 1, so it is outside.
  double cx = px < l + rx ? l + rx : (px > r - rx ? r - rx : px);
  double cy = py < t + ry ? t + ry : (py > b - ry ? b - ry : py);
  if (cx == px || cy == py) return true;
  double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

double segDistance(double px, double py, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0;
  double len2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point on the segment, which gives strokes round ends. A zero-length
  // segment is measured as a point.
  double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Walks the command list, flattening curves, and calls back per geometric piece.
struct Walker {
  // Receives the pieces in command order. half is negative when no line style is active; the empty
  // defaults let a sink override only what it needs.
  struct Sink {
    virtual ~Sink() = default;
    virtual void fillBegin() {}
    virtual void fillEnd() {}
    virtual void segment(double, double, double, double, double /*half*/, bool /*filled*/) {}
    virtual void subpathClose(double, double, double, double) {}
    virtual void rect(double, double, double, double, double /*half*/, bool /*filled*/) {}
    virtual void roundRect(const gfx::RoundRect&, double, bool) {}
    virtual void ellipse(double, double, double, double, double, bool) {}
    virtual void curve(double, double, double, double, double, double, double, bool) {}
  };

  static void walk(const std::vector<GraphicsCommand>& cmds, Sink& s) {
    bool filling = false;
    double half = -1;
    // px, py is the pen; sx, sy is where the current subpath began. open is true once a line or
    // curve has been added to that subpath.
    double px = 0, py = 0, sx = 0, sy = 0;
    bool open = false;
    auto closeSub = [&] {
      // The closing edge is reported only for fills, and the pen stays where it is.
      if (filling && open) s.subpathClose(px, py, sx, sy);
      open = false;
    };
    auto endFill = [&] {
      closeSub();
      if (filling) s.fillEnd();
      filling = false;
    };
    for (const auto& c : cmds) {
      if (auto* f = std::get_if<gfx::Fill>(&c)) {
        (void)f;
        // A new fill ends the one before, so even-odd counting never spans two fills.
        endFill();
        filling = true;
        sx = px;
        sy = py;
        s.fillBegin();
      } else if (std::holds_alternative<gfx::GradientFillCmd>(c)) {
        endFill();
        filling = true;
        sx = px;
        sy = py;
        s.fillBegin();
      } else if (auto* ls = std::get_if<gfx::LineStyle>(&c)) {
        half = halfWidth(*ls);
      } else if (auto* m = std::get_if<gfx::MoveTo>(&c)) {
        // Must run before the pen moves, because the closing edge starts at the old pen position.
        closeSub();
        px = sx = m->x;
        py = sy = m->y;
      } else if (auto* l = std::get_if<gfx::LineTo>(&c)) {
        // Without a preceding moveTo, the subpath starts at the current pen position.
        if (!open) {
          sx = px;
          sy = py;
        }
        open = true;
        s.segment(px, py, l->x, l->y, half, filling);
        px = l->x;
        py = l->y;
      } else if (auto* q = std::get_if<gfx::CurveTo>(&c)) {
        if (!open) {
          sx = px;
          sy = py;
        }
        open = true;
        s.curve(px, py, q->cx, q->cy, q->x, q->y, half, filling);
        px = q->x;
        py = q->y;
      } else if (auto* r = std::get_if<gfx::Rect>(&c)) {
        s.rect(r->x, r->y, r->width, r->height, half, filling);
      } else if (auto* rr = std::get_if<gfx::RoundRect>(&c)) {
        s.roundRect(*rr, half, filling);
      } else if (auto* e = std::get_if<gfx::Ellipse>(&c)) {
        s.ellipse(e->x, e->y, e->width, e->height, half, filling);
      } else if (std::holds_alternative<gfx::EndFill>(c)) {
        endFill();
      }
    }
    // Finishes a fill left open at the end of the list; without it HitSink would never count that
    // fill.
    endFill();
  }
};

// geom holds the bare geometry and all adds the stroke's half width. Both include pieces with
// neither fill nor line. Clamping half to 0 keeps the no-line value -1 from shrinking the box.
struct BoundsSink : Walker::Sink {
  Box all, geom;
  void segment(double x0, double y0, double x1, double y1, double half, bool) override {
    geom.add(x0, y0);
    geom.add(x1, y1);
    double k = std::max(half, 0.0);
    all.addRect(x0, y0, 0, 0, k);
    all.addRect(x1, y1, 0, 0, k);
  }
  void curve(double x0, double y0, double cx, double cy, double x1, double y1, double half,
             bool) override {
    addQuad(geom, x0, y0, cx, cy, x1, y1, 0);
    addQuad(all, x0, y0, cx, cy, x1, y1, std::max(half, 0.0));
  }
  void rect(double x, double y, double w, double h, double half, bool) override {
    geom.addRect(x, y, w, h, 0);
    all.addRect(x, y, w, h, std::max(half, 0.0));
  }
  void roundRect(const gfx::RoundRect& r, double half, bool f) override {
    rect(r.x, r.y, r.width, r.height, half, f);
  }
  void ellipse(double x, double y, double w, double h, double half, bool f) override {
    rect(x, y, w, h, half, f);
  }
};

// parity holds the even-odd state of the current fill and is folded into hit when that fill ends.
// Strokes set hit directly, so overlapping strokes cannot cancel out.
struct HitSink : Walker::Sink {
  double px, py;
  bool parity = false;
  bool hit = false;
  HitSink(double x, double y) : px(x), py(y) {}

  void crossing(double x0, double y0, double x1, double y1) {
    // Counts edges crossed by a ray going right from the point. Treating one end as exclusive
    // counts a vertex shared by two edges correctly, and skips horizontal edges, so the division
    // below never sees zero.
    if ((y0 > py) != (y1 > py)) {
      double xi = x0 + (py - y0) * (x1 - x0) / (y1 - y0);
      if (px < xi) parity = !parity;
    }
  }
  void fillBegin() override { parity = false; }
  void fillEnd() override {
    if (parity) hit = true;
    parity = false;
  }
  void segment(double x0, double y0, double x1, double y1, double half, bool filled) override {
    if (filled) crossing(x0, y0, x1, y1);
    if (half >= 0 && segDistance(px, py, x0, y0, x1, y1) <= half) hit = true;
  }
  void subpathClose(double x0, double y0, double x1, double y1) override {
    crossing(x0, y0, x1, y1);
  }
  void curve(double x0, double y0, double cx, double cy, double x1, double y1, double half,
             bool filled) override {
    constexpr int kSteps = 16;
    double lx = x0, ly = y0;
    // The last step has t = 1 and lands exactly on the end point, so the flattened outline has no
    // gap that could upset the parity.
    for (int i = 1; i <= kSteps; ++i) {
      double t = double(i) / kSteps;
      double nx = quadAt(x0, cx, x1, t), ny = quadAt(y0, cy, y1, t);
      segment(lx, ly, nx, ny, half, filled);
      lx = nx;
      ly = ny;
    }
  }
  void ring(bool inOuter, bool inInner) {
    if (inOuter && !inInner) hit = true;
  }
  void rect(double x, double y, double w, double h, double half, bool filled) override {
    if (filled && inRect(px, py, x, y, w, h)) parity = !parity;
    if (half >= 0) {
      double l = std::min(x, x + w), t = std::min(y, y + h);
      double aw = std::abs(w), ah = std::abs(h);
      // The inner box exists only if both sides exceed the stroke width. Otherwise its size would
      // be negative and inRect would flip it into a false hole: width 4 with half 3 gives -2.
      ring(inRect(px, py, l - half, t - half, aw + 2 * half, ah + 2 * half),
           aw > 2 * half && ah > 2 * half &&
               inRect(px, py, l + half, t + half, aw - 2 * half, ah - 2 * half));
    }
  }
  void roundRect(const gfx::RoundRect& r, double half, bool filled) override {
    if (filled && inRoundRect(px, py, r)) parity = !parity;
    // Passes false for filled so that the parity is not toggled a second time.
    if (half >= 0) rect(r.x, r.y, r.width, r.height, half, false);
  }
  void ellipse(double x, double y, double w, double h, double half, bool filled) override {
    if (filled && inEllipse(px, py, x, y, w, h)) parity = !parity;
    if (half >= 0) {
      double l = std::min(x, x + w), t = std::min(y, y + h);
      double aw = std::abs(w), ah = std::abs(h);
      ring(inEllipse(px, py, l - half, t - half, aw + 2 * half, ah + 2 * half),
           aw > 2 * half && ah > 2 * half &&
               inEllipse(px, py, l + half, t + half, aw - 2 * half, ah - 2 * half));
    }
  }
};

}  // namespace

// owner_ keeps its null default. The copied cache stays valid because the mark is copied with it.
Graphics::Graphics(const Graphics& o) : commands_(o.commands_), mark_(o.mark_), cache_(o.cache_) {}

Graphics& Graphics::operator=(const Graphics& o) {
  if (this == &o || mark_ == o.mark_) return *this;  // one mark, one drawing
  commands_ = o.commands_;
  mark_ = o.mark_;
  cache_ = o.cache_;
  if (owner_) owner_->markChanged();
  return *this;
}

void Graphics::changed() {
  mark_ = newChangeMark();
  if (owner_) owner_->markChanged();
}

void Graphics::clear() {
  // Clearing an empty drawing keeps its mark, so caches are not invalidated for nothing.
  if (commands_.empty()) return;
  commands_.clear();
  changed();
}
void Graphics::beginFill(uint32_t rgb, double alpha) {
  // NaN is replaced first because std::clamp would let it through. The mask drops bits above the
  // colour: 0xFF112233 becomes 0x112233.
  push(gfx::Fill{rgb & 0xFFFFFF, std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0)});
}
void Graphics::beginGradientFill(GradientFill g) {
  for (auto& s : g.stops) {
    s.color &= 0xFFFFFF;
    s.alpha = std::clamp(std::isnan(s.alpha) ? 0.0 : s.alpha, 0.0, 1.0);
    s.ratio = std::clamp(std::isnan(s.ratio) ? 0.0 : s.ratio, 0.0, 1.0);
  }
  push(gfx::GradientFillCmd{std::make_shared<const GradientFill>(std::move(g))});
}
void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
  push(gfx::LineStyle{std::isnan(thickness) ? -1 : thickness, rgb & 0xFFFFFF,
                      std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0)});
}
void Graphics::moveTo(double x, double y) {
  push(gfx::MoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
  push(gfx::LineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  push(gfx::CurveTo{cx, cy, x, y});
}
void Graphics::drawRect(double x, double y, double w, double h) {
  push(gfx::Rect{x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  // Catches both the default -1 and NaN.
  if (!(eh >= 0)) eh = ew;
  push(gfx::RoundRect{x, y, w, h, ew, eh});
}
void Graphics::drawCircle(double x, double y, double r) {
  r = std::abs(r);
  push(gfx::Ellipse{x - r, y - r, 2 * r, 2 * r});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
  push(gfx::Ellipse{x, y, w, h});
}
void Graphics::endFill() {
  push(gfx::EndFill{});
}

const Graphics::BoundsCache& Graphics::cachedBounds() const {
  // The initial version differs from the initial mark 0, so the first query always computes.
  if (cache_.version != mark_) {
    BoundsSink s;
    Walker::walk(commands_, s);
    cache_.all = s.all.rect();
    cache_.geom = s.geom.rect();
    cache_.has = s.all.has;
    cache_.version = mark_;
  }
  return cache_;
}

Rectangle Graphics::bounds() const {
  return cachedBounds().all;
}
Rectangle Graphics::fillBounds() const {
  return cachedBounds().geom;
}
bool Graphics::hasContent() const {
  return cachedBounds().has;
}

bool Graphics::hitTest(double x, double y, bool shapeFlag) const {
  const BoundsCache& b = cachedBounds();
  // An empty drawing has the rectangle 0, 0, 0, 0, and the inclusive edge test below would report
  // a hit at the origin.
  if (!b.has) return false;
  if (x < b.all.x || x > b.all.right() || y < b.all.y || y > b.all.bottom()) return false;
  if (!shapeFlag) return true;
  HitSink h(x, y);
  Walker::walk(commands_, h);
  return h.hit;
}

}  // namespace rt
