/*
 * Keeps symbol definitions and class factories by name and builds display objects from them.
 * Loaders fill four maps, and instantiate searches them in a fixed order: factories, clips,
 * shapes, bitmaps. Bitmap pixels are made on first use, kept in the definition and dropped again
 * by the registered memory release when the library holds the last reference. Adding does not
 * check references between symbols, so validate gives useful results only once every symbol and
 * class is in place.
 */
#include "platform/display/Symbol.h"

#include <set>

#include "platform/device/MemoryRelease.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace rt {

namespace {

// Guards against a clip that (indirectly) contains itself.
int g_instantiateDepth = 0;
// The limit counts instantiate calls that are still running: 64 may be nested, and the 65th throws
// SymbolError before the stack can run out.
constexpr int kMaxNesting = 64;

// The destructor also runs when a factory or a nested symbol throws, so a failed build leaves the
// count where it was.
struct DepthGuard {
  DepthGuard() { ++g_instantiateDepth; }
  ~DepthGuard() { --g_instantiateDepth; }
};

}  // namespace

// The default format has to precede the text, because it applies only to text set afterwards.
// Auto-size comes last, when box and position are known: with x 10, width 100 and Right, the edge
// to keep is 110.
std::shared_ptr<TextField> makeTextField(const TextSpec& t) {
  auto tf = std::make_shared<TextField>();
  tf->setName(t.name);
  tf->setDefaultTextFormat(t.format);
  tf->setWordWrap(t.wordWrap);
  tf->setMultiline(t.multiline);
  tf->setSelectable(false);
  tf->setMouseEnabled(false);
  tf->setWidth(t.width);
  tf->setHeight(t.height);
  if (t.html)
    tf->setHtmlText(t.text);
  else
    tf->setText(t.text);
  tf->applyTimelineProperties(t.x, t.y, 1, 1, 0, 1);
  tf->setAutoSize(t.autoSize);
  return tf;
}

// Built on the first call, so static initialisers in other source files can use the library
// whatever order they run in.
SymbolLibrary& symbols() {
  static SymbolLibrary lib;
  return lib;
}

namespace {
// Painted backgrounds are the size of the screen; one that nothing shows any more is painted
// again if its screen comes back.
const MemoryRelease kRelease("painted bitmaps", [] { symbols().releaseUnusedBitmaps(); });
}  // namespace

void SymbolLibrary::addClip(ClipDefinition def) {
  // Copied first, because the move below empties def.name.
  std::string n = def.name;
  clips_[n] = std::make_shared<const ClipDefinition>(std::move(def));
}

void SymbolLibrary::addShape(ShapeDefinition def) {
  std::string n = def.name;
  shapes_[n] = std::make_shared<const ShapeDefinition>(std::move(def));
}

void SymbolLibrary::addBitmap(BitmapDefinition def) {
  std::string n = def.name;
  // Stored non-const, unlike clips and shapes, since bitmapData and releaseUnusedBitmaps change
  // its pixels in place.
  bitmaps_[n] = std::make_shared<BitmapDefinition>(std::move(def));
}

// An empty factory removes the entry, which uncovers a data symbol of the same name.
void SymbolLibrary::registerClass(const std::string& name, Factory f) {
  if (f)
    factories_[name] = std::move(f);
  else
    factories_.erase(name);
}

void SymbolLibrary::unregisterClass(const std::string& name) {
  factories_.erase(name);
}

std::shared_ptr<const ClipDefinition> SymbolLibrary::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const ShapeDefinition> SymbolLibrary::shape(const std::string& name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : it->second;
}

std::shared_ptr<const BitmapDefinition> SymbolLibrary::bitmap(const std::string& name) const {
  auto it = bitmaps_.find(name);
  return it == bitmaps_.end() ? nullptr : it->second;
}

std::shared_ptr<BitmapData> SymbolLibrary::bitmapData(const std::string& name) {
  auto it = bitmaps_.find(name);
  if (it == bitmaps_.end()) return nullptr;
  auto& def = *it->second;
  // A make that returns null leaves data null, so it is called again on the next request.
  if (!def.data && def.make) def.data = def.make();
  return def.data;
}

int SymbolLibrary::releaseUnusedBitmaps() {
  int n = 0;
  for (auto& [name, def] : bitmaps_) {
    // A use count of 1 is the library's own reference. Pixels without a make function stay, as
    // nothing could bring them back.
    if (!def->make || !def->data || def->data.use_count() > 1) continue;
    def->data.reset();
    ++n;
  }
  return n;
}

bool SymbolLibrary::has(const std::string& name) const {
  return factories_.count(name) || clips_.count(name) || shapes_.count(name) ||
         bitmaps_.count(name);
}

// The set merges a name found in several maps into one entry and returns the names sorted.
std::vector<std::string> SymbolLibrary::names() const {
  std::set<std::string> all;
  for (const auto& [n, _] : factories_) all.insert(n);
  for (const auto& [n, _] : clips_) all.insert(n);
  for (const auto& [n, _] : shapes_) all.insert(n);
  for (const auto& [n, _] : bitmaps_) all.insert(n);
  return {all.begin(), all.end()};
}

std::shared_ptr<DisplayObject> SymbolLibrary::instantiate(const std::string& className) {
  if (g_instantiateDepth >= kMaxNesting)
    throw SymbolError("symbol '" + className + "': nested too deeply (does it contain itself?)");
  DepthGuard guard;
  if (auto f = factories_.find(className); f != factories_.end()) {
    // Running a copy keeps the callable alive even if the factory replaces or removes its own
    // entry.
    Factory fn = f->second;  // the factory may register classes itself
    auto obj = fn();
    if (!obj) throw SymbolError("class '" + className + "': factory returned nothing");
    obj->setClassName(className);
    if (auto mc = std::dynamic_pointer_cast<MovieClip>(obj)) mc->initialize();
    return obj;
  }
  if (auto c = clip(className)) {
    auto mc = std::make_shared<MovieClip>(c);
    mc->initialize();
    return mc;
  }
  if (auto s = shape(className)) {
    if (s->texts.empty()) {
      auto sh = std::make_shared<Shape>();
      sh->graphics() = s->graphics;
      sh->setClassName(className);
      return sh;
    }
    auto sp = std::make_shared<Sprite>();
    sp->graphics() = s->graphics;
    sp->setClassName(className);
    // Input over a caption goes to the sprite, so the symbol acts as one target.
    sp->setMouseChildren(false);
    for (const auto& t : s->texts) sp->addChild(makeTextField(t));
    return sp;
  }
  if (auto b = bitmap(className)) {
    // The lookup above does not create pixels; this call does.
    auto data = bitmapData(className);
    if (!data) throw SymbolError("bitmap '" + className + "': has no pixels");
    auto bm = std::make_shared<Bitmap>(data, "auto", b->smoothing);
    bm->setClassName(className);
    return bm;
  }
  throw SymbolError("unknown symbol '" + className + "'");
}

std::vector<std::string> SymbolLibrary::validate() const {
  std::vector<std::string> out;
  for (const auto& [name, c] : clips_) {
    std::string where = "clip '" + name + "': ";
    int total = c->totalFrames;
    if (total < 1) out.push_back(where + "totalFrames must be at least 1");
    std::set<std::string> labelNames;
    for (const auto& l : c->labels) {
      if (l.frame < 1 || l.frame > total)
        out.push_back(where + "label '" + l.name + "' on frame " + std::to_string(l.frame) +
                      " outside 1.." + std::to_string(total));
      // All labels are collected before the actions are checked, so a goto may name a label on a
      // later frame.
      if (!labelNames.insert(l.name).second)
        out.push_back(where + "label '" + l.name + "' appears twice");
    }
    for (const auto& layer : c->layers) {
      int lastEnd = 0;
      for (const auto& k : layer.keyframes) {
        std::string kw = where + "layer " + std::to_string(layer.depth) + " keyframe at " +
                         std::to_string(k.start) + ": ";
        // The last frame covered is start + span - 1: start 5 with span 3 covers 5 to 7, which is
        // reported when total is 6.
        if (k.start < 1 || k.span < 1 || k.start + k.span - 1 > total)
          out.push_back(kw + "frames " + std::to_string(k.start) + "+" + std::to_string(k.span) +
                        " outside 1.." + std::to_string(total));
        // After a keyframe ending on 7, a start of 7 is reported and 8 is not. Gaps are allowed.
        if (k.start <= lastEnd) out.push_back(kw + "overlaps the previous keyframe");
        lastEnd = k.start + k.span - 1;
        if (!k.symbol.empty() && !has(k.symbol))
          out.push_back(kw + "unknown symbol '" + k.symbol + "'");
      }
    }
    for (const auto& [frame, acts] : c->actions) {
      std::string aw = where + "actions on frame " + std::to_string(frame) + ": ";
      if (frame < 1 || frame > total)
        out.push_back(aw + "frame outside 1.." + std::to_string(total));
      for (const auto& a : acts) {
        bool isGoto =
            a.kind == FrameAction::Kind::GotoAndStop || a.kind == FrameAction::Kind::GotoAndPlay;
        if (isGoto && !a.label.empty() && !labelNames.count(a.label))
          out.push_back(aw + "goto to unknown label '" + a.label + "'");
        // The number counts only without a label. FrameAction::frame defaults to 0, so a goto
        // given neither is reported here too.
        if (isGoto && a.label.empty() && (a.frame < 1 || a.frame > total))
          out.push_back(aw + "goto to frame " + std::to_string(a.frame) + " outside 1.." +
                        std::to_string(total));
        if ((a.kind == FrameAction::Kind::Sound || a.kind == FrameAction::Kind::HitArea) &&
            a.arg.empty())
          out.push_back(aw + "action needs an argument");
      }
    }
  }
  return out;
}

// Definitions and pixels that others still hold by shared_ptr live on; only the library's
// references go.
void SymbolLibrary::clear() {
  clips_.clear();
  shapes_.clear();
  bitmaps_.clear();
  factories_.clear();
}

}  // namespace rt
