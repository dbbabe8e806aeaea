/*
 * Draws vector graphics, bitmaps and text with cairo, and copies ready-made rasters straight into
 * the same pixels with pixman where the clipping permits. Drawing goes to the top of a stack of
 * targets: open() pushes a surface, close() pops it, and paintCached() nests such a pair to paint
 * a picture into a raster of its own before composite() places it. Each target keeps its clip
 * twice, in the cairo context and as a whole-pixel box for pixman. Counters of other clips and of
 * open mask groups tell composite() when the box is not enough and cairo must do the copy. Pushes
 * and pops of clips, and the three mask calls, must therefore pair up on the same target.
 */
#include "platform/render/CairoCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/RasterCache.h"
#include "platform/render/TextEngine.h"

namespace rt::render_detail {

namespace {

bool finite(double v) {
  return std::isfinite(v);
}

// One element of a path, in the order the commands gave it.
struct PathOp {
  enum Kind { Move, Line, Curve, Rect, RoundRect, Ellipse } kind;
  // Laid out by kind: a point; two control points and an end; or x, y, width, height, with
  // RoundRect adding the full corner width and height, which emit() halves.
  double v[6];
};

// The path element a drawing command adds, and where the pen stands after it (moves, lines and
// curves move it; closed shapes leave it). None for a command that adds no geometry or one with a
// coordinate that is not finite.
struct PathStep {
  PathOp op;
  bool movesPen;
  // Meaningful only when movesPen is true; closed shapes put 0 here.
  double x, y;
};

// A refused command yields no step, so callers add nothing and their pen stays where it was.
std::optional<PathStep> pathStepOf(const GraphicsCommand& cmd, double penX, double penY) {
  if (const auto* mv = std::get_if<gfx::MoveTo>(&cmd)) {
    if (!finite(mv->x) || !finite(mv->y)) return std::nullopt;
    return PathStep{{PathOp::Move, {mv->x, mv->y}}, true, mv->x, mv->y};
  }
  if (const auto* ln = std::get_if<gfx::LineTo>(&cmd)) {
    if (!finite(ln->x) || !finite(ln->y)) return std::nullopt;
    return PathStep{{PathOp::Line, {ln->x, ln->y}}, true, ln->x, ln->y};
  }
  if (const auto* cv = std::get_if<gfx::CurveTo>(&cmd)) {
    if (!finite(cv->cx) || !finite(cv->cy) || !finite(cv->x) || !finite(cv->y)) return std::nullopt;
    // Quadratic to cubic: control points two thirds toward the quadratic one.
    double c1x = penX + 2.0 / 3 * (cv->cx - penX), c1y = penY + 2.0 / 3 * (cv->cy - penY);
    // With the pen at x 0, the control at 30 and the end at 60, c1x is 20 and c2x is 60 - 20 = 40.
    double c2x = cv->x + 2.0 / 3 * (cv->cx - cv->x), c2y = cv->y + 2.0 / 3 * (cv->cy - cv->y);
    return PathStep{{PathOp::Curve, {c1x, c1y, c2x, c2y, cv->x, cv->y}}, true, cv->x, cv->y};
  }
  if (const auto* r = std::get_if<gfx::Rect>(&cmd)) {
    if (!finite(r->x) || !finite(r->y) || !finite(r->width) || !finite(r->height))
      return std::nullopt;
    return PathStep{{PathOp::Rect, {r->x, r->y, r->width, r->height}}, false, 0, 0};
  }
  if (const auto* rr = std::get_if<gfx::RoundRect>(&cmd)) {
    if (!finite(rr->x) || !finite(rr->y) || !finite(rr->width) || !finite(rr->height) ||
        !finite(rr->ellipseWidth))
      return std::nullopt;
    // Unlike the other fields, an ellipse height that is negative or not finite does not refuse
    // the shape: the ellipse width serves for both directions.
    double eh =
        finite(rr->ellipseHeight) && rr->ellipseHeight >= 0 ? rr->ellipseHeight : rr->ellipseWidth;
    return PathStep{
        {PathOp::RoundRect, {rr->x, rr->y, rr->width, rr->height, rr->ellipseWidth, eh}},
        false,
        0,
        0};
  }
  if (const auto* e = std::get_if<gfx::Ellipse>(&cmd)) {
    if (!finite(e->x) || !finite(e->y) || !finite(e->width) || !finite(e->height))
      return std::nullopt;
    return PathStep{{PathOp::Ellipse, {e->x, e->y, e->width, e->height}}, false, 0, 0};
  }
  return std::nullopt;
}

// Appends to the context's current path without clearing it, so callers start a new path first.
// Points go through the matrix set at this moment.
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
        // A corner never takes more than half a side: width 10 with ellipse width 30 gives min(15,
        // 5) = 5, and the straight top edge shrinks to nothing.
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
        // The control points lie k radii along the tangent from each end of the arc: with rx 10
        // the first is about 5.52 to the right of where the top edge ends.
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
        // Scaling by zero would put the cairo context into an error state, and everything drawn
        // after it would be lost.
        if (w == 0 || h == 0) break;
        // Without a new sub-path, cairo_arc would join the previous point to the start of the
        // ellipse with a line.
        cairo_new_sub_path(cr);
        // The scale applies only while the unit circle is added. A path survives cairo_restore, so
        // a later stroke gets an even width instead of one stretched with the ellipse.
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

// The geometry drawn while a fill was on, as one path (for clipping).
void fillPath(cairo_t* cr, const Graphics& g) {
  std::vector<PathOp> ops;
  bool filling = false;
  double penX = 0, penY = 0;
  for (const GraphicsCommand& cmd : g.commands()) {
    if (std::holds_alternative<gfx::Fill>(cmd)) {
      filling = true;
    } else if (const auto* gf = std::get_if<gfx::GradientFillCmd>(&cmd)) {
      // A gradient without stops counts as no fill, as in fillGraphics().
      filling = !gf->gradient->stops.empty();
    } else if (std::holds_alternative<gfx::EndFill>(cmd)) {
      filling = false;
    } else if (auto step = pathStepOf(cmd, penX, penY)) {
      if (filling) ops.push_back(step->op);
      // The pen is followed even while no fill is on, since a later curve computes its control
      // points from it.
      if (step->movesPen) {
        penX = step->x;
        penY = step->y;
      }
    }
  }
  emit(cr, ops);
}

// Whole pixels of a device rectangle, when its edges lie on pixel edges.
bool wholePixels(const Rectangle& r, PixelRect* out) {
  double x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
  for (double v : {x0, y0, x1, y1}) {
    // Written as a negation so that NaN fails too; the bound keeps the casts to int in range.
    // Edges 10 and 20 pass, 20.5 does not.
    if (!(std::abs(v) < 1e9) || v != std::floor(v)) return false;
  }
  *out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  return true;
}

// A colour through the colour transform, as cairo takes it (channels 0..1); an alpha that is
// not a number counts as opaque.
struct DeviceColor {
  double r, g, b, a;
};
// Only the low 24 bits of rgb are read. The transform works on channels 0..255 and alpha 0..1; if
// it changes nothing, 0xff8000 gives r 1, g about 0.502, b 0.
DeviceColor deviceColor(const ColorTransform& ct, uint32_t rgb, double alpha) {
  double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  double a = finite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  render_detail::transformColor(ct, r, g, b, a);
  return {r / 255, g / 255, b / 255, a};
}

// Shared by all canvases: when off, composite() takes the cairo route for every raster.
bool g_direct = true;

}  // namespace

void setDirectCompositing(bool on) {
  g_direct = on;
}

// On false, *out is left unset and must not be used.
bool toCairo(const Matrix& m, cairo_matrix_t* out) {
  if (!Canvas::drawable(m)) return false;
  cairo_matrix_init(out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return true;
}

// `target` is the bitmap behind the surface, if there is one; paintBitmap() compares addresses
// with it to notice a bitmap drawn into itself.
CairoCanvas::CairoCanvas(cairo_surface_t* surface, const Matrix& matrix,
                         const ColorTransform& color, const Rectangle& area,
                         const BitmapData* target)
    : Canvas(matrix, color, area), target_(target) {
  open(surface);
}

// Targets still open are closed first, so their surfaces are marked dirty for cairo; then the
// cached alpha masks are released.
CairoCanvas::~CairoCanvas() {
  while (!targets_.empty()) close();
  for (auto& [alpha, image] : solids_) pixman_image_unref(image);
}

// The caller must keep the surface alive until close(), which still uses it after destroying the
// context. The flush completes cairo's pending drawing before pixman touches the pixels.
void CairoCanvas::open(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Target t;
  t.surface = surface;
  t.cr = cairo_create(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  if (uint8_t* pixels = cairo_image_surface_get_data(surface)) {
    // No copy: the pixman image and the cairo surface share one block of memory.
    t.image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h,
                                                reinterpret_cast<uint32_t*>(pixels),
                                                cairo_image_surface_get_stride(surface));
  }
  t.clip = {0, 0, w, h};
  // This extra count is never taken back, as popClip() only undoes what pushClip() added, so
  // composite() stays with cairo for the whole life of the target.
  if (!t.image || cairo_status(t.cr) != CAIRO_STATUS_SUCCESS) t.otherClips = 1;  // cairo only
  targets_.push_back(t);
}

void CairoCanvas::close() {
  Target& t = top();
  cairo_destroy(t.cr);
  if (t.image) pixman_image_unref(t.image);
  cairo_surface_mark_dirty(t.surface);  // pixman wrote behind cairo's back
  targets_.pop_back();
}

// A uniform mask for pixman, made once per alpha value. The canvas keeps the reference until its
// destructor, so callers must not release it.
pixman_image_t* CairoCanvas::solidAlpha(uint16_t alpha) {
  pixman_image_t*& image = solids_[alpha];
  if (!image) {
    pixman_color_t c{0, 0, 0, alpha};
    image = pixman_image_create_solid_fill(&c);
  }
  return image;
}

// Takes device coordinates and has no pop of its own. An edge inside a pixel needs antialiasing,
// which the integer box cannot express, so such a clip is counted instead.
void CairoCanvas::clipDevice(const Rectangle& r) {
  Target& t = top();
  PixelRect whole;
  if (wholePixels(r, &whole)) {
    t.clip = t.clip.intersect(whole);
  } else {
    ++t.otherClips;
  }
  cairo_rectangle(t.cr, r.x, r.y, r.width, r.height);
  cairo_clip(t.cr);
}

// Exactly one of `rect` and `path` is given. Each call needs one popClip(), which undoes both the
// cairo state and the pixman bookkeeping.
void CairoCanvas::pushClip(const Rectangle* rect, const Graphics* path) {
  Target& t = top();
  const Matrix& m = matrix();
  cairo_matrix_t cm;
  toCairo(m, &cm);  // checked by the caller
  Target::Clip c{false, t.clip};
  PixelRect whole;
  // Without rotation or skew the rectangle stays upright. At scale 2, x 1 to 4 becomes 2 to 8 and
  // the box suffices; at scale 1.5, x 1 lands on 1.5 and cairo has to clip.
  if (rect && m.b == 0 && m.c == 0 && wholePixels(m.transformRect(*rect), &whole)) {
    c.whole = true;
    t.clip = t.clip.intersect(whole);
  } else {
    ++t.otherClips;
  }
  t.clips.push_back(c);
  // Undone by the cairo_restore in popClip().
  cairo_save(t.cr);
  cairo_set_matrix(t.cr, &cm);
  cairo_new_path(t.cr);
  if (rect) {
    cairo_rectangle(t.cr, rect->x, rect->y, rect->width, rect->height);
    cairo_set_fill_rule(t.cr, CAIRO_FILL_RULE_WINDING);
  } else {
    fillPath(t.cr, *path);
    // The same rule fillGraphics() paints with, so a hole in a shape is a hole in its clip.
    cairo_set_fill_rule(t.cr, CAIRO_FILL_RULE_EVEN_ODD);
  }
  // The path was turned into device coordinates as it was added, so resetting the matrix does not
  // move it.
  cairo_identity_matrix(t.cr);
  cairo_clip(t.cr);
}

void CairoCanvas::pushClipRect(const Rectangle& local) {
  pushClip(&local, nullptr);
}

void CairoCanvas::pushClipPath(const Graphics& g) {
  pushClip(nullptr, &g);
}

void CairoCanvas::popClip() {
  Target& t = top();
  // With nothing pushed there is no saved cairo state to restore either.
  if (t.clips.empty()) return;
  const Target::Clip c = t.clips.back();
  t.clips.pop_back();
  if (!c.whole) --t.otherClips;
  t.clip = c.before;
  cairo_restore(t.cr);
}

bool CairoCanvas::beginMask(const Rectangle& area) {
  Target& t = top();
  cairo_save(t.cr);
  double x0 = std::floor(area.x), y0 = std::floor(area.y);
  cairo_identity_matrix(t.cr);
  cairo_rectangle(t.cr, x0, y0, std::ceil(area.right()) - x0, std::ceil(area.bottom()) - y0);
  cairo_clip(t.cr);
  cairo_push_group(t.cr);
  // While a group is open, cairo draws into a temporary surface but t.image still points at the
  // real one, so composite() must not use pixman.
  ++t.layers;
  return true;
}

void CairoCanvas::beginMaskCoverage() {
  Target& t = top();
  // Kept on a stack so that another mask can begin and end before this one does.
  t.contents.push_back(cairo_pop_group(t.cr));
  cairo_push_group(t.cr);
}

void CairoCanvas::endMask() {
  Target& t = top();
  cairo_pattern_t* coverage = cairo_pop_group(t.cr);
  cairo_pattern_t* content = t.contents.back();
  t.contents.pop_back();
  cairo_identity_matrix(t.cr);
  cairo_set_source(t.cr, content);
  // Only the alpha of the coverage counts, not its colours.
  cairo_mask(t.cr, coverage);
  cairo_pattern_destroy(coverage);
  cairo_pattern_destroy(content);
  // Pairs with the save in beginMask() and lifts its clip.
  cairo_restore(t.cr);
  --t.layers;
}

void CairoCanvas::setColor(uint32_t rgb, double alpha) {
  cairo_t* cr = top().cr;
  // Coverage needs shape alone, so colour, alpha and colour transform are all ignored.
  if (coverageOnly()) {
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    return;
  }
  const DeviceColor c = deviceColor(colorTransform(), rgb, alpha);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// x and y are device pixels of the raster's top left corner; alpha is expected in 0..1.
void CairoCanvas::composite(const Raster& raster, int x, int y, double alpha) {
  Target& t = top();
  if (g_direct && t.otherClips == 0 && t.layers == 0 && raster.image) {
    PixelRect r = t.clip.intersect({x, y, x + raster.width, y + raster.height});
    if (r.empty()) return;
    // The 16-bit alpha cairo gives a paint_with_alpha.
    const auto a16 = static_cast<uint16_t>(alpha * 65535.0 + 0.5);
    // An alpha of 0.5 becomes 32768. At full alpha no mask is needed, which also permits the plain
    // copy below.
    pixman_image_t* mask = alpha >= 1 ? nullptr : solidAlpha(a16);
    if (mask && a16 == 0) return;
    // Over an opaque source is the source: copied, not blended.
    const pixman_op_t op = raster.opaque && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    // The source offset skips what the clip cuts off: a raster at x -3 under a clip starting at 0
    // is read from its column 3.
    pixman_image_composite32(op, raster.image, mask, t.image, r.x0 - x, r.y0 - y, 0, 0, r.x0, r.y0,
                             r.x1 - r.x0, r.y1 - r.y0);
    return;
  }
  // Cairo applies its own clip and draws into the open group, if there is one.
  cairo_save(t.cr);
  cairo_identity_matrix(t.cr);
  cairo_set_source_surface(t.cr, raster.surface, x, y);
  if (alpha >= 1) {
    cairo_paint(t.cr);
  } else {
    cairo_paint_with_alpha(t.cr, alpha);
  }
  cairo_restore(t.cr);
}

// Returns false, with nothing drawn, when the picture cannot be cached; true means done, even if
// it lies out of view. Pictures that look different must not share a `mark`, since the key has
// nothing else to tell their contents apart.
bool CairoCanvas::paintCached(uint64_t mark, const Rectangle& local, const Paint& paint) {
  const Matrix& m = matrix();
  // Position: whole pixels plus a quarter-pixel phase.
  double qtx = std::round(m.tx * 4), qty = std::round(m.ty * 4);
  if (!(std::abs(qtx) < 1e9 && std::abs(qty) < 1e9)) return false;
  // floor keeps the phase in 0..3 for negative positions too: tx 10.3 gives qtx 41, ix 10, phase
  // 1; tx -0.3 gives qtx -1, ix -1, phase 3.
  double ix = std::floor(qtx / 4), iy = std::floor(qty / 4);
  int qx = static_cast<int>(qtx - ix * 4), qy = static_cast<int>(qty - iy * 4);
  // Only the phase stays in the matrix, so one raster serves every whole-pixel position.
  Matrix linear(m.a, m.b, m.c, m.d, qx / 4.0, qy / 4.0);
  Rectangle dev = linear.transformRect(local);
  dev.inflate(2, 2);
  double ox = std::floor(dev.x), oy = std::floor(dev.y);
  double w = std::ceil(dev.right()) - ox, h = std::ceil(dev.bottom()) - oy;
  if (!(w > 0 && h > 0) || w * h > RasterCache::kMaxPixels) return false;

  // Alpha alone is applied when copying, so fading objects keep their raster.
  ColorTransform bake = colorTransform();
  double alpha = 1;
  // With an alpha offset the result is no longer a plain scaling, so the whole transform is baked
  // into the raster and alpha stays 1.
  if (bake.alphaOffset == 0) {
    alpha = std::clamp(bake.alphaMultiplier, 0.0, 1.0);
    bake.alphaMultiplier = 1;
  }

  RasterCache& cache = RasterCache::instance();
  // Smoothing is part of the key because it changes the filter paintBitmap() picks.
  const RasterKey key{mark, m.a, m.b, m.c, m.d, bake, forceSmoothing_};
  // Whether a raster, placed here, reaches the area drawn.
  auto reaches = [&](const Raster& r) {
    return Rectangle(ix + r.ox, iy + r.oy, r.width, r.height).intersects(state().area);
  };
  const Raster* r = cache.find(key, qx, qy);
  // The recorded box is enough to tell that an away raster is still out of view, so nothing is
  // painted. One that has come into view is painted again below.
  if (r && r->away && !reaches(*r)) return true;
  if (!r || r->away) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return false;
    }
    {
      // Puts matrix, colour and area back at the end of the block, before the result is placed.
      Saved outer(*this);
      state().matrix = linear;
      // Moves the top left corner of the padded bounds to pixel 0,0 of the new surface.
      state().matrix.translate(-ox, -oy);
      state().color = bake;
      state().area = Rectangle(-1e9, -1e9, 2e9, 2e9);  // the raster is made to fit
      open(s);
      paint();
      close();
    }
    cairo_surface_flush(s);
    // The surface is handed to the cache and not destroyed here. From now on the offsets and
    // surface in the returned entry count, not ox, oy and s.
    r = cache.keep(key, qx, qy, s, static_cast<int>(ox), static_cast<int>(oy));
    if (r->surface && !reaches(*r)) {
      cache.letPixelsGo(r);
      return true;
    }
  }
  if (r->surface) composite(*r, static_cast<int>(ix) + r->ox, static_cast<int>(iy) + r->oy, alpha);
  return true;
}

// Replays the commands, gathering fill geometry and stroke runs until the fill changes, then
// paints the fill with its strokes on top.
void CairoCanvas::fillGraphics(const Graphics& g) {
  const Matrix& m = matrix();
  const ColorTransform& ct = colorTransform();
  const bool coverage = coverageOnly();
  cairo_t* cr = top().cr;
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &cm);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // One device pixel in local units, averaged over both axes: at scale 4 the determinant is 16 and
  // the result 0.25. Thinner lines are raised to it.
  const double hairline = 1 / std::sqrt(std::abs(m.a * m.d - m.b * m.c));

  enum class FillKind { None, Solid, Gradient } fillKind = FillKind::None;
  gfx::Fill solid;
  const GradientFill* gradient = nullptr;
  std::vector<PathOp> fillOps;
  struct StrokeRun {
    gfx::LineStyle style;
    std::vector<PathOp> ops;
  };
  std::vector<StrokeRun> strokes;
  gfx::LineStyle line;
  double penX = 0, penY = 0;

  // Thickness 0 is still a line, drawn as a hairline; a negative one means none.
  auto lineOn = [&] { return line.thickness >= 0; };
  auto addOp = [&](PathOp op) {
    if (fillKind != FillKind::None) fillOps.push_back(op);
    if (lineOn()) {
      // A flush empties the runs while the line style stays on, so the next run must open at the
      // current pen position.
      if (strokes.empty()) strokes.push_back({line, {{PathOp::Move, {penX, penY}}}});
      strokes.back().ops.push_back(op);
    }
  };
  auto flush = [&] {
    if (fillKind != FillKind::None && !fillOps.empty()) {
      cairo_new_path(cr);
      emit(cr, fillOps);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      // In coverage mode setColor() ignores its arguments, so a gradient needs no pattern.
      if (fillKind == FillKind::Solid || coverage) {
        setColor(solid.color, solid.alpha);
      } else {
        cairo_pattern_t* p =
            gradient->type == GradientFill::Type::Radial
                ? cairo_pattern_create_radial(gradient->x0, gradient->y0, 0, gradient->x0,
                                              gradient->y0, std::max(0.0, gradient->radius))
                : cairo_pattern_create_linear(gradient->x0, gradient->y0, gradient->x1,
                                              gradient->y1);
        for (const GradientStop& s : gradient->stops) {
          const DeviceColor c = deviceColor(ct, s.color, s.alpha);
          double at = finite(s.ratio) ? std::clamp(s.ratio, 0.0, 1.0) : 0.0;
          cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
        }
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        // The context holds its own reference to the source.
        cairo_pattern_destroy(p);
      }
      cairo_fill(cr);
    }
    fillOps.clear();
    for (const StrokeRun& run : strokes) {
      // A style that was set but never drawn with leaves only its opening move.
      if (run.ops.size() < 2 && run.ops.front().kind == PathOp::Move) continue;
      cairo_new_path(cr);
      emit(cr, run.ops);
      double w = run.style.thickness;
      cairo_set_line_width(cr, w > hairline ? w : hairline);
      setColor(run.style.color, run.style.alpha);
      cairo_stroke(cr);
    }
    strokes.clear();
  };

  for (const GraphicsCommand& cmd : g.commands()) {
    if (const auto* f = std::get_if<gfx::Fill>(&cmd)) {
      // Must come before the new fill is stored, as the gathered geometry belongs to the old one.
      flush();
      fillKind = FillKind::Solid;
      solid = *f;
    } else if (const auto* gf = std::get_if<gfx::GradientFillCmd>(&cmd)) {
      flush();
      fillKind = gf->gradient->stops.empty() ? FillKind::None : FillKind::Gradient;
      // Borrowed from the command list, which must not change during this call.
      gradient = gf->gradient.get();
    } else if (std::holds_alternative<gfx::EndFill>(cmd)) {
      flush();
      fillKind = FillKind::None;
    } else if (const auto* ls = std::get_if<gfx::LineStyle>(&cmd)) {
      // A new style starts another run without a flush, so strokes in several styles all land
      // above the fill they share.
      line = *ls;
      if (!finite(line.thickness)) line.thickness = -1;
      if (lineOn()) strokes.push_back({line, {{PathOp::Move, {penX, penY}}}});
    } else if (auto step = pathStepOf(cmd, penX, penY)) {
      // The operation goes in before the pen moves, because addOp() may open a run at the
      // segment's starting point.
      addOp(step->op);
      if (step->movesPen) {
        penX = step->x;
        penY = step->y;
      }
    }
  }
  // Paints a shape whose fill was never ended.
  flush();
  cairo_restore(cr);
}

void CairoCanvas::paintBitmap(const BitmapData& data, bool smoothing) {
  const BitmapData* bd = &data;
  const Matrix& m = matrix();
  const ColorTransform& ct = colorTransform();
  const bool coverage = coverageOnly();
  cairo_t* cr = top().cr;
  int w = bd->width(), h = bd->height();
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;

  // A bitmap drawn into itself, or under a colour transform, is read from a copy.
  std::vector<uint32_t> copy;
  const uint8_t* pixels = bd->data();
  bool recolour = !coverage && !alphaOnly(ct);
  if (bd == target_ || recolour) {
    copy.assign(bd->pixels(), bd->pixels() + static_cast<size_t>(w) * h);
    if (recolour) {
      transformPixels(ct, reinterpret_cast<uint8_t*>(copy.data()), w, h, w * 4);
    }
    pixels = reinterpret_cast<const uint8_t*>(copy.data());
  }
  // The surface borrows the pixels, so `copy` or the bitmap must outlive it; it is destroyed
  // before this method returns.
  cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<uint8_t*>(pixels),
                                                           CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  bool smooth = smoothing || forceSmoothing_;
  cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Edge pixels repeat outward instead of fading, then the rectangle clips.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);

  cairo_save(cr);
  cairo_set_matrix(cr, &cm);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  double alpha = coverage ? 1.0 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
  // Recoloured pixels already carry the transform's alpha; applying it again would turn 0.5 into
  // 0.25.
  if (recolour || alpha >= 1.0) {
    cairo_fill(cr);
  } else {
    // cairo_paint_with_alpha covers the whole clip, and the padded edge pixels would spread beyond
    // the bitmap without this.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  cairo_pattern_destroy(p);
  cairo_surface_destroy(s);
}

void CairoCanvas::paintText(const TextBox& tb, const TextLayout& layout) {
  const Rectangle& box = tb.rect;
  const Matrix& m = matrix();
  cairo_t* cr = top().cr;
  cairo_matrix_t cm;
  if (!toCairo(m, &cm)) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &cm);
  if (tb.background) {
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    setColor(tb.backgroundColor, 1);
    cairo_fill(cr);
  }
  if (tb.border) {
    // A stroke is centred on its path, so the half-unit inset keeps it inside the box: at width
    // 100 the sides run at 0.5 and 99.5.
    cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, std::max(0.0, box.width - 1),
                    std::max(0.0, box.height - 1));
    cairo_set_line_width(cr, 1);
    setColor(tb.borderColor, 1);
    cairo_stroke(cr);
  }
  // Clips only the text, after the background and border are drawn; glyphs outside the box are cut
  // off.
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      const RunLayout& rl = runLayout(run.text, run.style);
      setColor(run.style.color, 1);
      // Pango places a layout by its top, not its baseline: baseline 20 with ascent 15 starts at
      // 5, so runs of different sizes share one baseline.
      cairo_move_to(cr, box.x + run.x, box.y + line.baseline - rl.ascent);
      pango_cairo_show_layout(cr, rl.layout);
    }
  }
  cairo_restore(cr);
}

}  // namespace rt::render_detail
