/*
 * Turns the JSON of one symbol file into clip, shape and bitmap definitions, stopping at the first
 * fault. parseSymbolFile picks a parser by each symbol's "type" and rethrows field errors with the
 * symbol's name added. Shapes and bitmaps share the gradient and caption parsers; a shape's
 * drawing is built at once, while a generated bitmap only stores a recipe that is painted when its
 * make function is called. A clip is read in two passes, because its length may depend on the last
 * frame it mentions, and the symbols it places are collected in refs for a later check.
 */
#include "platform/assets/SymbolParser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/assets/Captions.h"
#include "platform/assets/JsonReader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

namespace rt::assets_detail {

namespace {

using nlohmann::json;

// ---- drawing ---------------------------------------------------------------------------

std::optional<GradientFill> parseGradient(const JsonReader& r, const Rectangle& box) {
  r.onlyKeys({"type", "colors", "alphas", "ratios", "angle", "comment"});
  GradientFill g;
  std::string type = r.string("type", "linear");
  if (type == "linear")
    g.type = GradientFill::Type::Linear;
  else if (type == "radial")
    g.type = GradientFill::Type::Radial;
  else
    r.fail("type", "expected \"linear\" or \"radial\", found \"" + type + "\"");
  auto colors = r.array("colors", true);
  // Two colours are the least a gradient can blend, and they also keep the default ratio below
  // from dividing by zero.
  if (colors.size() < 2) r.fail("colors", "expected at least 2 colours");
  auto alphas = r.array("alphas");
  auto ratios = r.array("ratios");
  if (!alphas.empty() && alphas.size() != colors.size()) {
    r.fail("alphas", "expected one alpha per colour");
  }
  if (!ratios.empty() && ratios.size() != colors.size()) {
    r.fail("ratios", "expected one ratio per colour");
  }
  double prev = 0;
  // Without "ratios" the stops are spaced evenly, so three colours land on 0, 0.5 and 1.
  for (size_t i = 0; i < colors.size(); ++i) {
    GradientStop s;
    s.color = colors[i].asColor();
    s.alpha = alphas.empty() ? 1.0 : alphas[i].asNumber();
    // The failure branches index alphas and ratios only for bad values, which the defaults never
    // produce, so an empty array is not touched.
    if (s.alpha < 0 || s.alpha > 1) alphas[i].failHere("expected an alpha from 0 to 1");
    s.ratio = ratios.empty() ? double(i) / double(colors.size() - 1) : ratios[i].asNumber();
    if (s.ratio < 0 || s.ratio > 1) ratios[i].failHere("expected a ratio from 0 to 1");
    // Equal neighbours pass, which gives a hard edge between two colours.
    if (s.ratio < prev) ratios[i].failHere("ratios must not decrease");
    prev = s.ratio;
    g.stops.push_back(s);
  }
  double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  if (g.type == GradientFill::Type::Linear) {
    double a = r.number("angle", 0) * M_PI / 180.0;
    double dx = std::cos(a), dy = std::sin(a);
    // Half the box's extent measured along the gradient direction, so that the first and last
    // stops just reach its outermost corners. A 100 by 50 box gives 50 at angle 0 and 25 at angle
    // 90, where the gradient runs towards larger y.
    double half = (std::abs(box.width * dx) + std::abs(box.height * dy)) / 2;
    g.x0 = cx - dx * half;
    g.y0 = cy - dy * half;
    g.x1 = cx + dx * half;
    g.y1 = cy + dy * half;
  } else {
    g.x0 = cx;
    g.y0 = cy;
    // Taken from the longer side: a 100 by 50 box gets radius 50, and its corners, about 56 from
    // the centre, lie past the last stop.
    g.radius = std::max(box.width, box.height) / 2;
  }
  return g;
}

// Reads a list of [x, y] pairs. The caller's `min` must be at least 1 if it goes on to use the
// first point without a check, as parseDrawItem does.
std::vector<Point> parsePoints(const JsonReader& r, const std::string& key, size_t min) {
  std::vector<Point> pts;
  for (const JsonReader& p : r.array(key, true)) {
    auto e = p.elements();
    if (e.size() != 2) p.failHere("expected a point [x, y]");
    pts.push_back({e[0].asNumber(), e[1].asNumber()});
  }
  if (pts.size() < min) r.fail(key, "expected at least " + std::to_string(min) + " points");
  return pts;
}

// Sets the line style for the element about to be drawn. Elements of a shape share one Graphics,
// so an element without a stroke has to clear the style, or it would be outlined like the one
// before it.
void parseStroke(const JsonReader& item, Graphics& g) {
  auto s = item.optChild("stroke");
  if (!s) {
    g.lineStyle();
    return;
  }
  s->onlyKeys({"color", "width", "alpha", "comment"});
  double w = s->number("width", 1);
  if (w < 0) s->fail("width", "must not be negative");
  double a = s->number("alpha", 1);
  if (a < 0 || a > 1) s->fail("alpha", "expected an alpha from 0 to 1");
  g.lineStyle(w, s->color("color", 0x000000), a);
}

// One drawing element appended to `g`.
void parseDrawItem(const JsonReader& item, Graphics& g) {
  item.onlyKeys({"rect", "roundRect", "ellipse", "circle", "polygon", "line", "fill", "alpha",
                 "gradient", "stroke", "comment"});
  static const char* const kinds[] = {"rect", "roundRect", "ellipse", "circle", "polygon", "line"};
  std::string kind;
  // The loop goes on after a match so that a second kind in the same element is reported rather
  // than ignored.
  for (const char* k : kinds) {
    if (!item.has(k)) continue;
    if (!kind.empty())
      item.fail(k,
                "one element draws one of rect, roundRect, ellipse, circle, "
                "polygon or line; this one also has \"" +
                    kind + "\"");
    kind = k;
  }
  if (kind.empty()) {
    item.failHere("missing field: one of rect, roundRect, ellipse, circle, polygon or line");
  }
  // The element's box, for gradients.
  Rectangle box;
  // Only one of these is filled: `v` for the kinds given as plain numbers, `pts` for polygon and
  // line.
  std::vector<double> v;
  std::vector<Point> pts;
  if (kind == "rect" || kind == "ellipse") {
    v = item.numbers(kind, 4, 4);
    box = {v[0], v[1], v[2], v[3]};
  } else if (kind == "roundRect") {
    v = item.numbers(kind, 5, 6);
    box = {v[0], v[1], v[2], v[3]};
  } else if (kind == "circle") {
    v = item.numbers(kind, 3, 3);
    if (v[2] < 0) item.fail(kind, "the radius must not be negative");
    // The centre and radius become a corner and size: [10, 10, 4] gives a box at 6, 6 that is 8 by
    // 8.
    box = {v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]};
  } else {
    pts = parsePoints(item, kind, kind == "polygon" ? 3 : 2);
    // Grows a box from the first point; parsePoints has made sure that there is one. A level line
    // gives a box of height 0.
    double l = pts[0].x, t = pts[0].y, rr = l, b = t;
    for (const Point& p : pts) {
      l = std::min(l, p.x);
      t = std::min(t, p.y);
      rr = std::max(rr, p.x);
      b = std::max(b, p.y);
    }
    box = {l, t, rr - l, b - t};
  }

  bool fill = false;
  if (item.has("fill") && item.has("gradient")) {
    item.fail("gradient", "an element has either \"fill\" or \"gradient\"");
  }
  if (kind == "line" && (item.has("fill") || item.has("gradient"))) {
    item.fail(item.has("fill") ? "fill" : "gradient", "a line has no fill");
  }
  // The line style and the fill must both be set before the outline is drawn further down, since
  // they apply to the drawing that follows them.
  parseStroke(item, g);
  if (item.has("fill")) {
    double a = item.number("alpha", 1);
    if (a < 0 || a > 1) item.fail("alpha", "expected an alpha from 0 to 1");
    g.beginFill(item.color("fill"), a);
    fill = true;
  } else if (auto gr = item.optChild("gradient")) {
    g.beginGradientFill(*parseGradient(*gr, box));
    fill = true;
  } else if (item.has("alpha")) {
    item.fail("alpha", "an alpha needs a \"fill\"");
  }
  // With neither a fill nor a stroke the element would be invisible, so it is treated as a mistake
  // in the file.
  if (!fill && !item.has("stroke")) {
    item.failHere(kind == "line" ? "missing field: stroke"
                                 : "missing field: one of fill, gradient or stroke");
  }

  if (kind == "rect") {
    g.drawRect(v[0], v[1], v[2], v[3]);
  } else if (kind == "ellipse") {
    g.drawEllipse(v[0], v[1], v[2], v[3]);
  } else if (kind == "roundRect") {
    // A single radius serves both directions. drawRoundRect takes the full width and height of the
    // corner ellipse, hence the doubling: a radius of 8 is passed as 16.
    double rx = v[4], ry = v.size() > 5 ? v[5] : v[4];
    if (rx < 0 || ry < 0) item.fail(kind, "corner radii must not be negative");
    g.drawRoundRect(v[0], v[1], v[2], v[3], 2 * rx, 2 * ry);
  } else if (kind == "circle") {
    g.drawCircle(v[0], v[1], v[2]);
  } else {
    g.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
    // Going back to the first point gives a polygon's stroke its last side; a line stays open.
    if (kind == "polygon") g.lineTo(pts[0].x, pts[0].y);
  }
  if (fill) g.endFill();
}

// Reads the captions in order and gives each a default name by position: "caption", then
// "caption2", "caption3" and so on. Code that finds a caption by such a name depends on the order
// in the file.
std::vector<TextSpec> parseCaptions(const JsonReader& sym, const Rectangle& defaultBox) {
  std::vector<TextSpec> out;
  auto list = sym.array("captions");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string name = i == 0 ? "caption" : "caption" + std::to_string(i + 1);
    out.push_back(parseCaption(list[i], defaultBox, name));
  }
  return out;
}

// ---- shapes ------------------------------------------------------------------------------

ShapeDefinition parseShape(const std::string& name, const JsonReader& sym) {
  sym.onlyKeys({"type", "draw", "captions", "comment"});
  ShapeDefinition def;
  def.name = name;
  // The drawing comes first because its bounds are the default box for the captions.
  for (const JsonReader& item : sym.array("draw")) parseDrawItem(item, def.graphics);
  def.texts = parseCaptions(sym, def.graphics.bounds());
  if (def.graphics.empty() && def.texts.empty()) {
    sym.failHere("a shape needs \"draw\" or \"captions\"");
  }
  return def;
}

// ---- bitmaps -----------------------------------------------------------------------------

struct BitmapRecipe {
  // Holds everything needed to paint a generated bitmap, so that painting needs neither the JSON
  // nor its reader. The size is in whole pixels.
  int width = 1, height = 1;
  Graphics graphics;
  std::vector<TextSpec> texts;
};

// Builds a temporary sprite with the texts as children above the graphics, and draws it onto a
// fully transparent bitmap. The recipe is left unchanged and each call returns a new bitmap, so it
// can be painted again.
std::shared_ptr<BitmapData> paint(const BitmapRecipe& r) {
  installRenderHooks();
  auto bd = std::make_shared<BitmapData>(r.width, r.height, true, 0x00000000);
  auto sprite = std::make_shared<Sprite>();
  sprite->graphics() = r.graphics;
  for (const TextSpec& t : r.texts) sprite->addChild(makeTextField(t));
  bd->draw(*sprite, Matrix(), nullptr, nullptr, true);
  return bd;
}

// Adds a pattern on top of what `g` already holds, covering an area of w by h from the origin, and
// leaves no fill or line style open for the caller.
void parsePattern(const JsonReader& p, double w, double h, Graphics& g) {
  p.onlyKeys({"kind", "size", "color", "alpha", "comment"});
  std::string kind = p.string("kind");
  double size = p.number("size", 16);
  // Written as a negated comparison so that a NaN fails too. The lower limit also bounds the
  // number of cells drawn.
  if (!(size >= 2)) p.fail("size", "expected a size of at least 2");
  double a = p.number("alpha", 1);
  if (a < 0 || a > 1) p.fail("alpha", "expected an alpha from 0 to 1");
  uint32_t c = p.color("color", 0xFFFFFF);
  g.lineStyle();
  g.beginFill(c, a);
  // Rounded up so that a partly visible last cell is drawn: a width of 100 with size 16 needs 7
  // columns, the last one running past the edge to 112.
  int cols = static_cast<int>(std::ceil(w / size)), rows = static_cast<int>(std::ceil(h / size));
  if (kind == "checker") {
    for (int y = 0; y < rows; ++y) {
      // Odd rows start one column in, which makes the squares alternate.
      for (int x = (y & 1); x < cols; x += 2) g.drawRect(x * size, y * size, size, size);
    }
  } else if (kind == "stripes") {
    // Diagonal bands, one band every two sizes.
    for (double x = -h; x < w; x += 2 * size) {
      // The bottom edge runs from x to x + size and the top edge is moved right by h, so bands
      // lean at 45 degrees whatever the height. Starting the loop at -h makes the first band's top
      // edge begin at 0, which covers the upper left.
      g.moveTo(x, h);
      g.lineTo(x + size, h);
      g.lineTo(x + size + h, 0);
      g.lineTo(x + h, 0);
      g.lineTo(x, h);
    }
  } else if (kind == "dots") {
    for (int y = 0; y < rows; ++y) {
      // Dots sit in the middle of their cells and are half a cell wide: size 16 gives radius 4 and
      // centres at 8, 24, 40.
      for (int x = 0; x < cols; ++x) g.drawCircle((x + 0.5) * size, (y + 0.5) * size, size / 4);
    }
  } else if (kind == "grid") {
    // The grid is made of lines, so the fill opened above is closed here and the branch returns
    // before the shared endFill.
    g.endFill();
    g.lineStyle(1, c, a);
    // Only inner lines are drawn: a width of 64 with size 16 gets lines at 16, 32 and 48, none on
    // the edges.
    for (int x = 1; x < cols; ++x) {
      g.moveTo(x * size, 0);
      g.lineTo(x * size, h);
    }
    for (int y = 1; y < rows; ++y) {
      g.moveTo(0, y * size);
      g.lineTo(w, y * size);
    }
    g.lineStyle();
    return;
  } else {
    p.fail("kind",
           "expected \"checker\", \"stripes\", \"dots\" or \"grid\", found \"" + kind + "\"");
  }
  g.endFill();
}

// Reads either form of bitmap: a PNG named by "file", which fills def.data here, or a generated
// picture, which sets def.make instead. The two forms accept different keys, so a file bitmap
// cannot also have, say, a border.
BitmapDefinition parseBitmap(const std::string& name, const JsonReader& sym,
                             const std::string& root) {
  BitmapDefinition def;
  def.name = name;
  def.smoothing = sym.boolean("smoothing", true);
  if (sym.has("file")) {
    sym.onlyKeys({"type", "file", "smoothing", "comment"});
    std::string file = sym.string("file");
    // Refuses absolute paths and any name containing two dots in a row, even one that does not
    // leave the folder, such as "a..b.png".
    if (file.empty() || file[0] == '/' || file.find("..") != std::string::npos) {
      sym.fail("file", "expected a path inside the assets folder, found \"" + file + "\"");
    }
    std::string path = root.empty() ? file : root + "/" + file;
    std::string why;
    // Decoded during parsing, so a missing or damaged PNG is reported against this symbol's "file"
    // field.
    def.data = readPng(path, &why);
    if (!def.data) sym.fail("file", why);
    return def;
  }
  sym.onlyKeys({"type", "size", "fill", "alpha", "gradient", "pattern", "border", "caption",
                "smoothing", "comment"});
  if (!sym.has("size")) sym.fail("size", "missing field (or give a PNG \"file\")");
  auto size = sym.numbers("size", 2, 2);
  for (double s : size) {
    // Fractions are refused here, so the casts to int below lose nothing.
    if (s < 1 || s > BitmapData::kMaxSide || s != std::floor(s)) {
      sym.fail("size", "expected whole sizes from 1 to " + std::to_string(BitmapData::kMaxSide));
    }
  }
  // Shared ownership lets the function stored in def.make keep the recipe after this call returns,
  // also when the definition is copied.
  auto recipe = std::make_shared<BitmapRecipe>();
  recipe->width = static_cast<int>(size[0]);
  recipe->height = static_cast<int>(size[1]);
  double w = size[0], h = size[1];
  Rectangle box(0, 0, w, h);
  Graphics& g = recipe->graphics;
  if (sym.has("fill") && sym.has("gradient")) {
    sym.fail("gradient", "a bitmap has either \"fill\" or \"gradient\"");
  }
  if (sym.has("fill")) {
    double a = sym.number("alpha", 1);
    if (a < 0 || a > 1) sym.fail("alpha", "expected an alpha from 0 to 1");
    g.beginFill(sym.color("fill"), a);
    g.drawRect(0, 0, w, h);
    g.endFill();
  } else if (auto gr = sym.optChild("gradient")) {
    g.beginGradientFill(*parseGradient(*gr, box));
    g.drawRect(0, 0, w, h);
    g.endFill();
  }
  // Layers build up in the order background, pattern, border, caption, each over the last. Without
  // a fill or gradient the pattern lies on transparent pixels.
  if (auto p = sym.optChild("pattern")) parsePattern(*p, w, h, g);
  if (auto b = sym.optChild("border")) {
    b->onlyKeys({"color", "width", "comment"});
    double bw = b->number("width", 2);
    if (!(bw > 0)) b->fail("width", "must be positive");
    g.lineStyle(bw, b->color("color", 0x000000), 1);
    // A stroke is centred on its path, so the rectangle is inset by half the width to keep all of
    // it inside. Width 2 on a 100 by 50 bitmap draws a 98 by 48 rectangle at 1, 1.
    g.drawRect(bw / 2, bw / 2, w - bw, h - bw);
    g.lineStyle();
  }
  if (auto c = sym.optChild("caption")) recipe->texts.push_back(parseCaption(*c, box, "caption"));
  def.make = [recipe] { return paint(*recipe); };
  return def;
}

// ---- clips -------------------------------------------------------------------------------

struct RawKeyframe {
  // What the first pass over a layer keeps of a keyframe. The reader is held for the second pass,
  // and `span` stays unset when the file gives none, because its default needs the clip's length.
  JsonReader r;
  int start;
  std::optional<int> span;
};

// Multipliers default to 1 and offsets to 0, so absent fields leave the colour alone. In a
// keyframe the result replaces an inherited transform as a whole; single fields are not merged.
ColorTransform parseColorTransform(const JsonReader& c) {
  c.onlyKeys({"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier", "redOffset",
              "greenOffset", "blueOffset", "alphaOffset", "comment"});
  ColorTransform ct;
  ct.redMultiplier = c.number("redMultiplier", 1);
  ct.greenMultiplier = c.number("greenMultiplier", 1);
  ct.blueMultiplier = c.number("blueMultiplier", 1);
  ct.alphaMultiplier = c.number("alphaMultiplier", 1);
  ct.redOffset = c.number("redOffset", 0);
  ct.greenOffset = c.number("greenOffset", 0);
  ct.blueOffset = c.number("blueOffset", 0);
  ct.alphaOffset = c.number("alphaOffset", 0);
  return ct;
}

int frameNumber(const JsonReader& r, const std::string& key) {
  int f = r.integer(key);
  if (f < 1) r.fail(key, "frames are numbered from 1, found " + std::to_string(f));
  return f;
}

// Builds the timeline in a fixed order: labels, keyframe frames, the frames of actions and stops,
// the total length, then full keyframes, masks and actions. The length must be settled before
// keyframes get default spans, and labels and instance names must be known before the actions that
// refer to them.
ClipDefinition parseClip(const std::string& name, const JsonReader& sym,
                         std::vector<SymbolRef>& refs) {
  sym.onlyKeys({"type", "size", "frames", "labels", "stops", "actions", "layers", "comment"});
  ClipDefinition def;
  def.name = name;
  if (sym.has("size")) {
    auto s = sym.numbers("size", 2, 2);
    if (s[0] < 0 || s[1] < 0) sym.fail("size", "must not be negative");
    def.sizeHint = {0, 0, s[0], s[1]};
  }
  std::optional<int> frames;
  if (sym.has("frames")) {
    frames = sym.integer("frames");
    if (*frames < 1) sym.fail("frames", "a clip has at least 1 frame");
  }
  int lastNamed = 1;  // the last frame anything names
  // Checks a frame against the declared length, if there is one, and otherwise lets it extend the
  // clip through lastNamed.
  auto checkFrame = [&](const JsonReader& r, const std::string& key) {
    int f = frameNumber(r, key);
    if (frames && f > *frames) {
      r.fail(key, "frame " + std::to_string(f) + " is beyond the clip's " +
                      std::to_string(*frames) + " frames");
    }
    lastNamed = std::max(lastNamed, f);
    return f;
  };

  // Labels.
  std::set<std::string> labelNames;
  if (sym.has("labels")) {
    JsonReader lr = sym.child("labels");
    auto addLabel = [&](const std::string& label, int frame, const JsonReader& at) {
      if (label.empty()) at.failHere("a label needs a name");
      if (!labelNames.insert(label).second) at.failHere("label \"" + label + "\" appears twice");
      def.labels.push_back({label, frame});
    };
    // Labels come either as an object of name to frame, or as a list of entries with "name" and
    // "frame".
    if (lr.isObject()) {
      for (auto it = lr.json().begin(); it != lr.json().end(); ++it) {
        addLabel(it.key(), checkFrame(lr, it.key()), lr.child(it.key()));
      }
    } else {
      for (const JsonReader& l : lr.elements()) {
        l.onlyKeys({"name", "frame", "comment"});
        addLabel(l.string("name"), checkFrame(l, "frame"), l);
      }
    }
    // The object form is visited in name order, not frame order, so sorting is needed. Labels on
    // the same frame are allowed and keep their relative order.
    std::stable_sort(def.labels.begin(), def.labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
  }

  // Layers, first pass: frames and spans.
  struct RawLayer {
    JsonReader r;
    std::vector<RawKeyframe> keys;
  };
  std::vector<RawLayer> layers;
  for (const JsonReader& lr : sym.array("layers")) {
    lr.onlyKeys({"name", "depth", "mask", "keyframes", "comment"});
    RawLayer layer{lr, {}};
    // Starting from 0 lets the first keyframe sit on frame 1. The strict comparison below also
    // bars two keyframes on the same frame.
    int prevStart = 0;
    for (const JsonReader& kr : lr.array("keyframes", true)) {
      int start = checkFrame(kr, "frame");
      if (start <= prevStart) {
        kr.fail("frame", "keyframes must be in frame order (frame " + std::to_string(start) +
                             " follows frame " + std::to_string(prevStart) + ")");
      }
      prevStart = start;
      std::optional<int> span;
      if (kr.has("span")) {
        span = kr.integer("span");
        if (*span < 1) kr.fail("span", "a keyframe spans at least 1 frame");
        // The span includes its own first frame: frame 5 with span 3 ends on 7.
        int end = start + *span - 1;
        if (frames && end > *frames) {
          kr.fail("span", "reaches frame " + std::to_string(end) + ", beyond the clip's " +
                              std::to_string(*frames) + " frames");
        }
        lastNamed = std::max(lastNamed, end);
      }
      layer.keys.push_back({kr, start, span});
    }
    layers.push_back(std::move(layer));
  }

  // Actions (frames only, for the frame count).
  auto actions = sym.array("actions");
  for (const JsonReader& a : actions) checkFrame(a, "frame");
  auto stops = sym.array("stops");
  std::vector<int> stopFrames;
  for (const JsonReader& s : stops) {
    // Stops are bare numbers in a list, not fields with a key, so the test done by checkFrame is
    // repeated here.
    int f = s.asInteger();
    if (f < 1 || (frames && f > *frames)) {
      s.failHere("frame " + std::to_string(f) + " is outside the clip's frames");
    }
    lastNamed = std::max(lastNamed, f);
    stopFrames.push_back(f);
  }

  // A label on frame 10 and a keyframe on 12 with span 4 make a clip of 15 frames when "frames" is
  // absent. With nothing named, the length is 1.
  def.totalFrames = frames ? *frames : lastNamed;
  const int total = def.totalFrames;

  // Layers, second pass: keyframes with inheritance.
  std::set<int> depths;
  std::set<std::string> instanceNames;
  std::map<std::string, int> depthOfLayer;
  for (size_t li = 0; li < layers.size(); ++li) {
    const JsonReader& lr = layers[li].r;
    TimelineLayer layer;
    layer.name = lr.string("name", "");
    // The default depth is the layer's place in the list, counted from 1. It can clash with an
    // explicit one: depth 2 on the first layer collides with a second layer that gives none.
    layer.depth = lr.integer("depth", static_cast<int>(li) + 1);
    if (layer.depth < 1) lr.fail("depth", "depths start at 1");
    if (!depths.insert(layer.depth).second) {
      lr.fail("depth", "depth " + std::to_string(layer.depth) + " is used by another layer");
    }
    if (!layer.name.empty()) depthOfLayer[layer.name] = layer.depth;
    auto& keys = layers[li].keys;
    for (size_t ki = 0; ki < keys.size(); ++ki) {
      const JsonReader& kr = keys[ki].r;
      kr.onlyKeys({"frame", "span", "symbol", "name", "x", "y", "scale", "scaleX", "scaleY",
                   "rotation", "alpha", "visible", "brightness", "colorTransform", "tween", "fresh",
                   "empty", "comment"});
      Keyframe k;
      k.start = keys[ki].start;
      // The first frame this keyframe may not cover. In a clip of 20 frames a last keyframe on 15
      // gets 21, so its default span is 6.
      int next = ki + 1 < keys.size() ? keys[ki + 1].start : total + 1;
      if (keys[ki].span) {
        k.span = *keys[ki].span;
        // A span may be shorter than the gap to the next keyframe, which leaves the layer empty on
        // the frames between, but never longer.
        if (k.start + k.span > next) {
          kr.fail("span", "overlaps the keyframe on frame " + std::to_string(next));
        }
      } else {
        k.span = next - k.start;
      }
      bool empty = kr.boolean("empty", false);
      // Points into the vector, so it must not be used after the push_back calls below, which can
      // move the elements.
      const Keyframe* prev = layer.keyframes.empty() ? nullptr : &layer.keyframes.back();
      // True only when the keyframe before placed something and ends right where this one starts.
      // After a gap or an empty keyframe nothing is inherited.
      bool adjacent = prev && !prev->symbol.empty() && prev->start + prev->span == k.start;
      if (empty) {
        for (const char* key : {"symbol", "name", "tween"}) {
          if (kr.has(key)) kr.fail(key, "an empty keyframe places nothing");
        }
        layer.keyframes.push_back(k);
        continue;
      }
      if (kr.has("symbol")) {
        k.symbol = kr.string("symbol");
        if (k.symbol.empty()) kr.fail("symbol", "expected a symbol name");
        // The target may be defined later or in another file, so it is only noted here with the
        // place that names it.
        refs.push_back({name, kr.pathOf("symbol"), k.symbol});
      } else if (adjacent) {
        k.symbol = prev->symbol;
      } else {
        kr.fail("symbol", "missing field");
      }
      k.fresh = kr.boolean("fresh", false);
      bool sameSymbol = adjacent && prev->symbol == k.symbol;
      k.name = kr.string("name", sameSymbol ? prev->name : "");
      // The same object carries on only if symbol and name both match and "fresh" is not set. A
      // changed name therefore starts a new object with default placement, even with the same
      // symbol.
      bool continues = sameSymbol && prev->name == k.name && !k.fresh;
      if (continues) {
        // An object that carries on keeps what this keyframe does not change.
        k.x = prev->x;
        k.y = prev->y;
        k.scaleX = prev->scaleX;
        k.scaleY = prev->scaleY;
        k.rotation = prev->rotation;
        k.alpha = prev->alpha;
        k.visible = prev->visible;
        k.colorTransform = prev->colorTransform;
      }
      if (!k.name.empty()) instanceNames.insert(k.name);
      // The current value is passed as the default, so an absent field keeps what was inherited,
      // or the Keyframe default for a new object.
      k.x = kr.number("x", k.x);
      k.y = kr.number("y", k.y);
      // Read before scaleX and scaleY so that either can override it: scale 2 with scaleY 3 gives
      // 2 by 3.
      if (kr.has("scale")) k.scaleX = k.scaleY = kr.number("scale");
      k.scaleX = kr.number("scaleX", k.scaleX);
      k.scaleY = kr.number("scaleY", k.scaleY);
      k.rotation = kr.number("rotation", k.rotation);
      k.alpha = kr.number("alpha", k.alpha);
      if (k.alpha < 0 || k.alpha > 1) kr.fail("alpha", "expected an alpha from 0 to 1");
      k.visible = kr.boolean("visible", k.visible);
      if (kr.has("brightness") && kr.has("colorTransform")) {
        kr.fail("colorTransform", "a keyframe has either \"brightness\" or \"colorTransform\"");
      }
      if (kr.has("brightness")) {
        double l = kr.number("brightness");
        if (l < -1 || l > 1) kr.fail("brightness", "expected a value from -1 to 1");
        k.colorTransform = ColorTransform::brightness(l);
      } else if (auto c = kr.optChild("colorTransform")) {
        k.colorTransform = parseColorTransform(*c);
      }
      // Not inherited: each keyframe that tweens has to say so.
      k.tween = kr.boolean("tween", false);
      layer.keyframes.push_back(std::move(k));
    }
    def.layers.push_back(std::move(layer));
  }
  // Masks are resolved after all layers are built, so a layer can name one that comes later in the
  // list. Both lists have one entry per layer in the same order, which lets `li` index either.
  for (size_t li = 0; li < layers.size(); ++li) {
    const JsonReader& lr = layers[li].r;
    if (!lr.has("mask")) continue;
    std::string maskLayer = lr.string("mask");
    auto it = depthOfLayer.find(maskLayer);
    // The lines after this use the iterator, so they rely on fail throwing and not returning.
    if (it == depthOfLayer.end()) lr.fail("mask", "no layer is named \"" + maskLayer + "\"");
    if (it->second == def.layers[li].depth) lr.fail("mask", "a layer cannot mask itself");
    def.layers[li].maskDepth = it->second;
  }

  // Actions.
  for (const JsonReader& a : actions) {
    a.onlyKeys({"frame", "do", "target", "id", "child", "comment"});
    // The range was already checked in the first pass over the actions.
    int frame = a.integer("frame");
    std::string what = a.string("do");
    FrameAction act;
    using K = FrameAction::Kind;
    static const std::map<std::string, K> kinds = {{"stop", K::Stop},
                                                   {"play", K::Play},
                                                   {"gotoAndStop", K::GotoAndStop},
                                                   {"gotoAndPlay", K::GotoAndPlay},
                                                   {"hide", K::Hide},
                                                   {"removeSelf", K::RemoveSelf},
                                                   {"sound", K::Sound},
                                                   {"hitArea", K::HitArea},
                                                   {"mouseOff", K::MouseOff}};
    auto kit = kinds.find(what);
    if (kit == kinds.end()) a.fail("do", "unknown action \"" + what + "\"");
    act.kind = kit->second;
    // The key check above accepts the fields of every kind of action. This set narrows it to the
    // kind at hand, so a "target" on a "stop" is reported below.
    std::set<std::string> allowed = {"frame", "do", "comment"};
    if (act.kind == K::GotoAndStop || act.kind == K::GotoAndPlay) {
      allowed.insert("target");
      const json& t = a.child("target").json();
      // A string target is a label and must exist in this clip; otherwise it is read as a frame
      // number from 1 to the total.
      if (t.is_string()) {
        act.label = t.get<std::string>();
        if (!labelNames.count(act.label)) {
          a.fail("target", "no label \"" + act.label + "\" in this clip");
        }
      } else {
        act.frame = a.integer("target");
        if (act.frame < 1 || act.frame > total) {
          a.fail("target",
                 "frame " + std::to_string(act.frame) + " is outside 1.." + std::to_string(total));
        }
      }
    } else if (act.kind == K::Sound) {
      allowed.insert("id");
      act.arg = a.string("id");
      if (act.arg.empty()) a.fail("id", "expected a sound id");
    } else if (act.kind == K::HitArea) {
      allowed.insert("child");
      act.arg = a.string("child");
      // The name may come from any layer and any frame; whether the child is present on the
      // action's own frame is not checked.
      if (!instanceNames.count(act.arg)) {
        a.fail("child", "no child named \"" + act.arg + "\" in this clip");
      }
    }
    for (auto it = a.json().begin(); it != a.json().end(); ++it) {
      if (!allowed.count(it.key())) a.fail(it.key(), "not used by a \"" + what + "\" action");
    }
    def.actions[frame].push_back(std::move(act));
  }
  // Stops become ordinary actions, placed after the others on their frame. A frame that already
  // has a stop gets no second one, so a number repeated in "stops" has no effect.
  for (int f : stopFrames) {
    auto& list = def.actions[f];
    bool has = std::any_of(list.begin(), list.end(),
                           [](const FrameAction& x) { return x.kind == FrameAction::Kind::Stop; });
    if (!has) list.push_back(FrameAction{FrameAction::Kind::Stop, 0, "", ""});
  }
  return def;
}

}  // namespace

// Any fault leaves as a ParseFailure and nothing of the file is returned. Faults outside a single
// symbol carry an empty symbol name.
ParsedFile parseSymbolFile(const json& doc, const std::string& root) {
  ParsedFile out;
  JsonReader top(doc, "");
  try {
    top.onlyKeys({"symbols", "comment"});
  } catch (const FieldError& e) {
    throw ParseFailure{"", e.field, e.message};
  }
  if (!top.has("symbols")) throw ParseFailure{"", "symbols", "missing field"};
  // Indexing a const json object needs the key to exist, so the test for "symbols" has to come
  // first.
  const json& syms = doc["symbols"];
  if (!syms.is_object()) {
    throw ParseFailure{"", "symbols", "expected an object, found " + typeName(syms)};
  }
  for (auto it = syms.begin(); it != syms.end(); ++it) {
    const std::string& name = it.key();
    try {
      if (name.empty()) throw FieldError{"", "a symbol needs a name"};
      // The empty path makes field names in error messages relative to the symbol.
      JsonReader sym(it.value(), "");
      if (!sym.isObject()) sym.failHere("expected an object, found " + typeName(it.value()));
      std::string type = sym.string("type");
      if (type == "clip") {
        out.clips.push_back(parseClip(name, sym, out.refs));
      } else if (type == "shape") {
        out.shapes.push_back(parseShape(name, sym));
      } else if (type == "bitmap") {
        out.bitmaps.push_back(parseBitmap(name, sym, root));
      } else {
        sym.fail("type", "expected \"clip\", \"shape\" or \"bitmap\", found \"" + type + "\"");
      }
      out.names.push_back(name);
    } catch (const FieldError& e) {
      throw ParseFailure{name, e.field, e.message};
    }
  }
  return out;
}

}  // namespace rt::assets_detail
