/*
 * Walks a display tree and paints it onto a cairo context, composing matrices and colour
 * transforms on the way down. drawChild applies an object's own state and hands over to
 * drawContent, which picks a drawing method by concrete type and recurses into children. Vector
 * graphics and text are first offered to the raster cache under a content signature and painted
 * directly when it declines; bitmaps are drawn directly. While coverage_ is set for a mask,
 * colours turn opaque and the cache is bypassed. onto swaps cr_ and area_ for a while, so the same
 * paint methods serve both the target and a cached raster.
 */
#include "platform/render/Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/PixelOps.h"
#include "platform/render/RasterCache.h"
#include "platform/render/TextEngine.h"

namespace rt::render_detail {

namespace {

bool finite(double v) {
  return std::isfinite(v);
}

// Nothing of an object under this transform can show.
bool invisible(const ColorTransform& ct) {
  // Negated comparisons make a NaN count as not positive. A multiplier of 0 with an offset of 40
  // still shows, because the offset lifts alpha above zero.
  return !(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0);
}

// One element of a path, in the order the commands gave it.
struct PathOp {
  enum Kind { Move, Line, Curve, Rect, RoundRect, Ellipse } kind;
  // The meaning depends on kind: a point for Move and Line, three points for Curve, x, y, width
  // and height for the rest, with RoundRect adding its corner ellipse's width and height.
  double v[6];
};

// Only appends to the current path. The caller starts the path and sets the matrix first, then
// fills or strokes, which lets one list format serve both uses.
void emit(cairo_t* cr, const std::vector<PathOp>& ops) {
  for (const PathOp& op : ops) {
    const double* v = op.v;
    switch (op.kind) {
      case PathOp::Move:
        cairo_move_to(cr, v[0], v[1]);
        break;
      case PathOp::Line:
        cairo_line_to(cr, v[0], v[1]);
        break;
      case PathOp::Curve:
        cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
        break;
      case PathOp::Rect:
        cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
        break;
      case PathOp::RoundRect: {
        double x = v[0], y = v[1], w = v[2], h = v[3];
        // The corner values are full ellipse diameters, so they are halved, then capped at half
        // the side so that opposite corners cannot overlap: 30 on a width of 100 gives rx 15, on a
        // width of 20 it gives 10.
        double rx = std::min(std::abs(v[4]) / 2, std::abs(w) / 2);
        double ry = std::min(std::abs(v[5]) / 2, std::abs(h) / 2);
        if (rx <= 0 || ry <= 0) {
          cairo_rectangle(cr, x, y, w, h);
          break;
        }
        // Quarter ellipses through cubic arcs, clockwise from the top edge.
        const double k = 0.5522847498;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x + rx, y);
        cairo_line_to(cr, x + w - rx, y);
        cairo_curve_to(cr, x + w - rx + k * rx, y, x + w, y + ry - k * ry, x + w, y + ry);
        cairo_line_to(cr, x + w, y + h - ry);
        cairo_curve_to(cr, x + w, y + h - ry + k * ry, x + w - rx + k * rx, y + h, x + w - rx,
                       y + h);
        cairo_line_to(cr, x + rx, y + h);
        cairo_curve_to(cr, x + rx - k * rx, y + h, x, y + h - ry + k * ry, x, y + h - ry);
        cairo_line_to(cr, x, y + ry);
        cairo_curve_to(cr, x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y);
        cairo_close_path(cr);
        break;
      }
      case PathOp::Ellipse: {
        double w = v[2], h = v[3];
        // A zero side would make the scale below singular and put the cairo context into an error
        // state.
        if (w == 0 || h == 0) break;
        // Without a new sub path, cairo_arc would add a line from the previous current point to
        // the start of the arc.
        cairo_new_sub_path(cr);
        // cairo_restore brings back the matrix but keeps the path, so the unit circle stays an
        // ellipse while a later stroke gets a pen that is not stretched with it.
        cairo_save(cr);
        cairo_translate(cr, v[0] + w / 2, v[1] + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
      }
    }
  }
}

// Content signatures for the raster cache: a 64-bit FNV-1a digest of what the pixels
// depend on, plus the number of values digested.
struct Signature {
  uint64_t hash = 1469598103934665603ull;
  uint64_t count = 0;
  void add(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
    // Goes up once per call, not per byte, so a string adds two: one for its length and one for
    // its characters.
    ++count;
  }
  void add(double v) {
    // Negative zero compares equal to zero but has different bytes; the assignment gives both the
    // same digest.
    if (v == 0) v = 0;  // one zero
    add(&v, sizeof v);
  }
  void add(uint64_t v) { add(&v, sizeof v); }
  void add(const std::string& s) {
    // The length goes in first so that neighbouring strings cannot run together: "ab", "c" and
    // "a", "bc" digest differently.
    add(static_cast<uint64_t>(s.size()));
    add(s.data(), s.size());
  }
  RasterKey key() const { return {hash, count}; }
};

// Must cover each value paintGraphics reads from a command; one left out could let the cache show
// an outdated raster after that value changes.
RasterKey graphicsSignature(const Graphics& g) {
  Signature sig;
  for (const GraphicsCommand& cmd : g.commands()) {
    // The variant index separates commands that carry the same numbers, such as a MoveTo and a
    // LineTo to one point. For EndFill it is all that gets digested.
    sig.add(static_cast<uint64_t>(cmd.index()));
    if (const auto* gf = std::get_if<gfx::GradientFillCmd>(&cmd)) {
      const GradientFill& gr = gf->gradient;
      sig.add(static_cast<uint64_t>(gr.type));
      for (double v : {gr.x0, gr.y0, gr.x1, gr.y1, gr.radius}) sig.add(v);
      for (const GradientStop& st : gr.stops) {
        sig.add(static_cast<uint64_t>(st.color));
        sig.add(st.alpha);
        sig.add(st.ratio);
      }
    } else if (const auto* f = std::get_if<gfx::Fill>(&cmd)) {
      sig.add(static_cast<uint64_t>(f->color));
      sig.add(f->alpha);
    } else if (const auto* l = std::get_if<gfx::LineStyle>(&cmd)) {
      sig.add(l->thickness);
      sig.add(static_cast<uint64_t>(l->color));
      sig.add(l->alpha);
    } else if (const auto* mv = std::get_if<gfx::MoveTo>(&cmd)) {
      for (double v : {mv->x, mv->y}) sig.add(v);
    } else if (const auto* ln = std::get_if<gfx::LineTo>(&cmd)) {
      for (double v : {ln->x, ln->y}) sig.add(v);
    } else if (const auto* cv = std::get_if<gfx::CurveTo>(&cmd)) {
      for (double v : {cv->cx, cv->cy, cv->x, cv->y}) sig.add(v);
    } else if (const auto* r = std::get_if<gfx::Rect>(&cmd)) {
      for (double v : {r->x, r->y, r->width, r->height}) sig.add(v);
    } else if (const auto* rr = std::get_if<gfx::RoundRect>(&cmd)) {
      for (double v : {rr->x, rr->y, rr->width, rr->height, rr->ellipseWidth, rr->ellipseHeight})
        sig.add(v);
    } else if (const auto* e = std::get_if<gfx::Ellipse>(&cmd)) {
      for (double v : {e->x, e->y, e->width, e->height}) sig.add(v);
    }
  }
  return sig.key();
}

// Digests the laid-out runs rather than the field's source text, so a change in line breaking or
// position also changes the key. Whatever paintText reads has to be represented here.
RasterKey textSignature(const TextField& t, const Rectangle& box) {
  Signature sig;
  for (double v : {box.x, box.y, box.width, box.height}) sig.add(v);
  // Two flags in one word: background is bit 0 and border is bit 1, so both together give 3.
  sig.add(static_cast<uint64_t>(t.background()) | static_cast<uint64_t>(t.border()) << 1);
  sig.add(static_cast<uint64_t>(t.backgroundColor()) << 32 | t.borderColor());
  for (const TextLine& line : t.layout().lines) {
    sig.add(line.baseline);
    for (const TextRun& run : line.runs) {
      sig.add(run.text);
      sig.add(run.style.font);
      sig.add(run.style.size);
      // The shift frees the lowest bit for bold: 0xFF0000 in bold becomes 0x1FE0001.
      sig.add(static_cast<uint64_t>(run.style.color) << 1 | run.style.bold);
      sig.add(run.x);
    }
  }
  return sig.key();
}

}  // namespace

template <class Fn>
void Painter::onto(cairo_t* cr, Fn&& fn) {
  // The previous values are held on the stack and put back after fn. area_ has to change along
  // with cr_ because it is expressed in the device coordinates of the context it belongs to.
  cairo_t* savedCr = cr_;
  Rectangle savedArea = area_;
  cr_ = cr;
  area_ = Rectangle(-1e9, -1e9, 2e9, 2e9);  // the raster is made to fit
  fn();
  cr_ = savedCr;
  area_ = savedArea;
}

bool toCairo(const Matrix& m, cairo_matrix_t* out) {
  if (!finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) ||
      !finite(m.ty)) {
    return false;
  }
  double det = m.a * m.d - m.b * m.c;
  // The negated test also rejects a NaN determinant, which finite but huge entries can produce by
  // overflow. A scale of 0.001 on both axes gives 1e-6 and passes; 1e-7 on both gives 1e-14 and is
  // refused.
  if (!(std::abs(det) > 1e-12)) return false;
  cairo_matrix_init(out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return true;
}

// Compares in device space, so the margin is in target pixels whatever the scale of the object.
bool Painter::outside(const Rectangle& local, const Matrix& m) const {
  if (local.isEmpty()) return true;
  Rectangle dev = m.transformRect(local);
  dev.inflate(2, 2);  // antialiased edges and miters
  return !dev.intersects(area_);
}

void Painter::setColor(uint32_t rgb, double alpha, const ColorTransform& ct) {
  // A mask shape filled at alpha 0.2 therefore lets content through as fully as an opaque one.
  if (coverage_) {
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    return;
  }
  double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  // An alpha that is not finite is taken as opaque. Channels stay in 0..255 for transformColor and
  // are divided down for cairo afterwards: 0x80 becomes 128 / 255, about 0.502.
  double a = finite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  transformColor(ct, r, g, b, a);
  cairo_set_source_rgba(cr_, r / 255, g / 255, b / 255, a);
}

void Painter::drawChild(const DisplayObject& obj, const Matrix& parent,
                        const ColorTransform& parentCt) {
  // Objects serving as masks are skipped in the normal walk; drawMasked paints them by calling
  // drawContent directly, which does not make this check.
  if (!obj.visible() || obj.isMask() || obj.isHitArea()) return;
  Matrix m = obj.transformMatrix().then(parent);
  // Inside a mask, a descendant's own colour transform and mask are ignored; visibility and
  // placement still count.
  if (coverage_) {
    drawContent(obj, m, parentCt);
    return;
  }
  ColorTransform ct = parentCt.concatenated(obj.effectiveColorTransform());
  if (invisible(ct)) return;
  if (obj.mask()) {
    drawMasked(obj, m, ct);
  } else {
    drawContent(obj, m, ct);
  }
}

void Painter::drawContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct) {
  cairo_matrix_t cm;
  // Returning here also drops the children, since their matrices are built on this one.
  if (!toCairo(m, &cm)) return;  // scaled to nothing
  if (const auto* shape = dynamic_cast<const Shape*>(&obj)) {
    drawGraphics(obj, shape->graphics(), m, ct);
    return;
  }
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
    drawBitmap(*bitmap, m, ct);
    return;
  }
  if (const auto* text = dynamic_cast<const TextField*>(&obj)) {
    drawText(*text, m, ct);
    return;
  }
  // No return here, unlike the branches above: a sprite goes on to the container branch, so its
  // own graphics lie beneath its children.
  if (const auto* sprite = dynamic_cast<const Sprite*>(&obj)) {
    drawGraphics(obj, sprite->graphics(), m, ct);
  }
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
    // List order is paint order, so later children cover earlier ones.
    for (const auto& child : container->children()) {
      if (child) drawChild(*child, m, ct);
    }
  }
}

void Painter::drawMasked(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct) {
  std::shared_ptr<DisplayObject> mask = obj.mask();
  // The mask's placement relative to the masked object, wherever each sits in the tree.
  Matrix toObject = obj.concatenatedMatrix();
  if (!toObject.invert()) return;
  // Reads left to right: mask to the common root, root to the object's local space, then local
  // space to device. With the object at x 10 and the mask at x 30 under one root, the mask lands
  // 20 local units right of the object's origin, wherever m puts it.
  Matrix maskM = mask->concatenatedMatrix().then(toObject).then(m);

  cairo_save(cr_);
  // Groups only as large as what the mask lets through.
  Rectangle area = m.transformRect(obj.getBounds());
  Rectangle maskArea = maskM.transformRect(mask->getBounds());
  area = area.intersection(maskArea);
  area.inflate(2, 2);
  area = area.intersection(area_);
  if (area.isEmpty()) {
    // Balances the cairo_save above; leaving it out would leak a saved state for each masked
    // object that is skipped.
    cairo_restore(cr_);
    return;
  }
  double x0 = std::floor(area.x), y0 = std::floor(area.y);
  // The area is already in device coordinates, so it must not go through the current matrix.
  // Rounding outward to whole pixels, 3.4..9.2 becoming 3..10, keeps the clip itself from adding
  // soft edges.
  cairo_identity_matrix(cr_);
  cairo_rectangle(cr_, x0, y0, std::ceil(area.right()) - x0, std::ceil(area.bottom()) - y0);
  cairo_clip(cr_);

  // The group redirects cr_ to a temporary surface, so the object and its descendants are
  // composited together first and then masked once as a single picture.
  cairo_push_group(cr_);
  drawContent(obj, m, ct);
  cairo_pattern_t* content = cairo_pop_group(cr_);

  cairo_push_group(cr_);
  bool wasCoverage = coverage_;
  coverage_ = true;
  // The identity transform is enough because setColor ignores colour here. Coverage must be reset
  // before anything else is painted, or ordinary content would come out black.
  drawContent(*mask, maskM, ColorTransform());
  coverage_ = wasCoverage;
  cairo_pattern_t* coverage = cairo_pop_group(cr_);

  cairo_identity_matrix(cr_);
  cairo_set_source(cr_, content);
  // Content is multiplied by the alpha of the coverage group, so a mask edge pixel covered by half
  // lets half of the content through.
  cairo_mask(cr_, coverage);
  cairo_pattern_destroy(coverage);
  cairo_pattern_destroy(content);
  cairo_restore(cr_);
}

void Painter::drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m,
                           const ColorTransform& ct) {
  if (g.empty()) return;
  Rectangle bounds = g.bounds();
  if (outside(bounds, m)) return;
  // The signature does not record coverage mode, so opaque mask drawing must stay out of the cache
  // or its black raster could be reused for the visible object.
  if (!coverage_) {
    bool drawn =
        RasterCache::instance().draw(cr_, owner, graphicsSignature(g), bounds, m, ct,
                                     [&](cairo_t* rc, const Matrix& rm, const ColorTransform& rct) {
                                       onto(rc, [&] { paintGraphics(g, rm, rct); });
                                     });
    if (drawn) return;
  }
  paintGraphics(g, m, ct);
}

// Replays the commands, gathering the pending outline once for the fill and once for the strokes.
// Painting waits for flush, which runs when the fill changes and at the end, and puts strokes
// above their fill.
void Painter::paintGraphics(const Graphics& g, const Matrix& m, const ColorTransform& ct) {
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;
  cairo_save(cr_);
  cairo_set_matrix(cr_, &cm);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  // The local width that comes to about one device pixel: at a scale of 2 on both axes the
  // determinant is 4 and the hairline 0.5. toCairo has already ruled out a zero determinant.
  const double hairline = 1 / std::sqrt(std::abs(m.a * m.d - m.b * m.c));

  enum class FillKind { None, Solid, Gradient } fillKind = FillKind::None;
  gfx::Fill solid;
  // Points into the command list of g, which must not change during this call.
  const GradientFill* gradient = nullptr;
  std::vector<PathOp> fillOps;
  struct StrokeRun {
    gfx::LineStyle style;
    std::vector<PathOp> ops;
  };
  std::vector<StrokeRun> strokes;
  gfx::LineStyle line;
  double penX = 0, penY = 0;

  // Zero thickness is a valid line, drawn as a hairline; a negative value means no line.
  auto lineOn = [&] { return line.thickness >= 0; };
  auto addOp = [&](PathOp op) {
    if (fillKind != FillKind::None) fillOps.push_back(op);
    if (lineOn()) {
      // After a flush the line style is still active but has no run, so a new one opens at the
      // pen. Callers must therefore add the op before they move penX and penY.
      if (strokes.empty()) strokes.push_back({line, {{PathOp::Move, {penX, penY}}}});
      strokes.back().ops.push_back(op);
    }
  };
  auto flush = [&] {
    if (fillKind != FillKind::None && !fillOps.empty()) {
      cairo_new_path(cr_);
      emit(cr_, fillOps);
      // Overlaps within one fill cancel out: a rectangle drawn inside another before the fill ends
      // cuts a hole.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      if (fillKind == FillKind::Solid || coverage_) {
        setColor(solid.color, solid.alpha, ct);
      } else {
        cairo_pattern_t* p =
            gradient->type == GradientFill::Type::Radial
                ? cairo_pattern_create_radial(gradient->x0, gradient->y0, 0, gradient->x0,
                                              gradient->y0, std::max(0.0, gradient->radius))
                : cairo_pattern_create_linear(gradient->x0, gradient->y0, gradient->x1,
                                              gradient->y1);
        for (const GradientStop& s : gradient->stops) {
          double r = (s.color >> 16) & 0xff, gg = (s.color >> 8) & 0xff, b = s.color & 0xff;
          double a = finite(s.alpha) ? std::clamp(s.alpha, 0.0, 1.0) : 1.0;
          // Stops are transformed one by one, so cairo blends between colours that are already
          // transformed.
          transformColor(ct, r, gg, b, a);
          double at = finite(s.ratio) ? std::clamp(s.ratio, 0.0, 1.0) : 0.0;
          cairo_pattern_add_color_stop_rgba(p, at, r / 255, gg / 255, b / 255, a);
        }
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr_, p);
        cairo_pattern_destroy(p);
      }
      cairo_fill(cr_);
    }
    fillOps.clear();
    for (const StrokeRun& run : strokes) {
      // A run holding just its opening Move comes from a line style that was replaced before
      // anything was drawn.
      if (run.ops.size() < 2 && run.ops.front().kind == PathOp::Move) continue;
      cairo_new_path(cr_);
      emit(cr_, run.ops);
      double w = run.style.thickness;
      cairo_set_line_width(cr_, w > hairline ? w : hairline);
      setColor(run.style.color, run.style.alpha, ct);
      cairo_stroke(cr_);
    }
    strokes.clear();
  };

  for (const GraphicsCommand& cmd : g.commands()) {
    if (const auto* f = std::get_if<gfx::Fill>(&cmd)) {
      // Shapes gathered so far belong to the previous fill and must be painted before it is
      // replaced.
      flush();
      fillKind = FillKind::Solid;
      solid = *f;
    } else if (const auto* gf = std::get_if<gfx::GradientFillCmd>(&cmd)) {
      flush();
      // A gradient without stops paints no fill, though lines around the shape are still drawn.
      fillKind = gf->gradient.stops.empty() ? FillKind::None : FillKind::Gradient;
      gradient = &gf->gradient;
    } else if (std::holds_alternative<gfx::EndFill>(cmd)) {
      flush();
      fillKind = FillKind::None;
    } else if (const auto* ls = std::get_if<gfx::LineStyle>(&cmd)) {
      // No flush here, so one fill can carry on across several line styles, each with its own
      // stroke run.
      line = *ls;
      if (!finite(line.thickness)) line.thickness = -1;
      if (lineOn()) strokes.push_back({line, {{PathOp::Move, {penX, penY}}}});
    } else if (const auto* mv = std::get_if<gfx::MoveTo>(&cmd)) {
      // A command with a coordinate that is not finite is dropped whole and the pen stays where it
      // was.
      if (!finite(mv->x) || !finite(mv->y)) continue;
      addOp({PathOp::Move, {mv->x, mv->y}});
      penX = mv->x;
      penY = mv->y;
    } else if (const auto* ln = std::get_if<gfx::LineTo>(&cmd)) {
      if (!finite(ln->x) || !finite(ln->y)) continue;
      addOp({PathOp::Line, {ln->x, ln->y}});
      penX = ln->x;
      penY = ln->y;
    } else if (const auto* cv = std::get_if<gfx::CurveTo>(&cmd)) {
      if (!finite(cv->cx) || !finite(cv->cy) || !finite(cv->x) || !finite(cv->y)) continue;
      // Quadratic to cubic: control points two thirds toward the quadratic one.
      double c1x = penX + 2.0 / 3 * (cv->cx - penX), c1y = penY + 2.0 / 3 * (cv->cy - penY);
      // On one axis, with the pen at 0, control at 30 and end at 60, the cubic controls fall at 20
      // and 40.
      double c2x = cv->x + 2.0 / 3 * (cv->cx - cv->x), c2y = cv->y + 2.0 / 3 * (cv->cy - cv->y);
      addOp({PathOp::Curve, {c1x, c1y, c2x, c2y, cv->x, cv->y}});
      penX = cv->x;
      penY = cv->y;
    } else if (const auto* r = std::get_if<gfx::Rect>(&cmd)) {
      if (!finite(r->x) || !finite(r->y) || !finite(r->width) || !finite(r->height)) continue;
      addOp({PathOp::Rect, {r->x, r->y, r->width, r->height}});
    } else if (const auto* rr = std::get_if<gfx::RoundRect>(&cmd)) {
      if (!finite(rr->x) || !finite(rr->y) || !finite(rr->width) || !finite(rr->height) ||
          !finite(rr->ellipseWidth)) {
        continue;
      }
      // A negative or non-finite corner height means "same as the width": 12 and -1 give 12 by 12.
      double eh = finite(rr->ellipseHeight) && rr->ellipseHeight >= 0 ? rr->ellipseHeight
                                                                      : rr->ellipseWidth;
      addOp({PathOp::RoundRect, {rr->x, rr->y, rr->width, rr->height, rr->ellipseWidth, eh}});
    } else if (const auto* e = std::get_if<gfx::Ellipse>(&cmd)) {
      if (!finite(e->x) || !finite(e->y) || !finite(e->width) || !finite(e->height)) continue;
      addOp({PathOp::Ellipse, {e->x, e->y, e->width, e->height}});
    }
  }
  // Paints a last shape that no EndFill closed.
  flush();
  cairo_restore(cr_);
}

void Painter::drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct) {
  const std::shared_ptr<BitmapData>& bd = b.bitmapData();
  if (!bd || !bd->data()) return;
  int w = bd->width(), h = bd->height();
  if (outside(Rectangle(0, 0, w, h), m)) return;
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;

  // A bitmap drawn into itself, or under a colour transform, is read from a copy.
  std::vector<uint32_t> copy;
  const uint8_t* pixels = bd->data();
  // A change of alpha alone is left to cairo's paint below, which saves copying the pixels.
  bool recolour = !coverage_ && !alphaOnly(ct);
  if (bd.get() == target_ || recolour) {
    copy.assign(bd->pixels(), bd->pixels() + static_cast<size_t>(w) * h);
    if (recolour) {
      transformPixels(ct, reinterpret_cast<uint8_t*>(copy.data()), w, h, w * 4);
    }
    pixels = reinterpret_cast<const uint8_t*>(copy.data());
  }
  // The surface borrows the pixels, so copy has to outlive it. The const_cast is needed because
  // cairo takes a mutable pointer, though this surface is used only as a source.
  cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<uint8_t*>(pixels),
                                                           CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  bool smooth = b.smoothing() || forceSmoothing_;
  cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Edge pixels repeat outward instead of fading, then the rectangle clips.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);

  cairo_save(cr_);
  cairo_set_matrix(cr_, &cm);
  cairo_set_source(cr_, p);
  cairo_rectangle(cr_, 0, 0, w, h);
  double alpha = coverage_ ? 1.0 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
  // After recolouring, alpha is already in the copied pixels; applying it again would fade the
  // bitmap twice.
  if (recolour || alpha >= 1.0) {
    cairo_fill(cr_);
  } else {
    // cairo_fill takes no alpha, so the rectangle becomes the clip and the paint covers just that.
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }
  cairo_restore(cr_);
  cairo_pattern_destroy(p);
  cairo_surface_destroy(s);
}

void Painter::drawText(const TextField& t, const Matrix& m, const ColorTransform& ct) {
  Rectangle box = t.contentBounds(false);
  if (outside(box, m)) return;
  if (!coverage_) {
    bool drawn =
        RasterCache::instance().draw(cr_, t, textSignature(t, box), box, m, ct,
                                     [&](cairo_t* rc, const Matrix& rm, const ColorTransform& rct) {
                                       onto(rc, [&] { paintText(t, rm, rct); });
                                     });
    if (drawn) return;
  }
  paintText(t, m, ct);
}

void Painter::paintText(const TextField& t, const Matrix& m, const ColorTransform& ct) {
  Rectangle box = t.contentBounds(false);
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;
  cairo_save(cr_);
  cairo_set_matrix(cr_, &cm);
  if (t.background()) {
    cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
    setColor(t.backgroundColor(), 1, ct);
    cairo_fill(cr_);
  }
  if (t.border()) {
    // The half-unit inset keeps the one-unit stroke inside the box: for a width of 100 the line
    // runs from 0.5 to 99.5 and covers 0..1 and 99..100.
    cairo_rectangle(cr_, box.x + 0.5, box.y + 0.5, std::max(0.0, box.width - 1),
                    std::max(0.0, box.height - 1));
    cairo_set_line_width(cr_, 1);
    setColor(t.borderColor(), 1, ct);
    cairo_stroke(cr_);
  }
  // Set after the border so that only the text is cut at the box.
  cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  cairo_clip(cr_);
  const TextLayout& layout = t.layout();
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      const RunLayout& rl = runLayout(run.text, run.style);
      setColor(run.style.color, 1, ct);
      // Pango places a layout by its top, so the ascent is taken off the baseline: baseline 20
      // with ascent 15 starts at 5.
      cairo_move_to(cr_, box.x + run.x, box.y + line.baseline - rl.ascent);
      pango_cairo_show_layout(cr_, rl.layout);
    }
  }
  cairo_restore(cr_);
}

}  // namespace rt::render_detail
