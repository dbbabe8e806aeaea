/*
 * Prepares a stage for a run, builds the application on it, advances it by frames and answers
 * questions about its display tree. startRun must come first, since it installs the settings and
 * device facts the rest depends on; buildApplication then fills the stage and runFrame ticks it.
 * The lookup, the tree dump and the tap target share one measure of drawn bounds in stage
 * coordinates.
 */
#include "platform/host/HostCore.h"

#include <cstdio>
#include <exception>
#include <ostream>
#include <random>
#include <sstream>

#include "platform/device/ApplicationDescriptor.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/MainLoop.h"
#include "platform/device/Random.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/net/HttpUrl.h"
#include "platform/store/AppDirectory.h"

namespace rt::host_detail {

// Device facts are installed before the visible area is worked out from them, and the lifecycle
// reset clears an exit request left by an earlier run, which would otherwise stop the new one at
// once.
std::shared_ptr<Stage> startRun(const HostOptions& opts, bool headless) {
  installSettings(opts.settings);
  auto d = DeviceInfo::forProfile(opts.settings.profile);
  // A profile name that is not known falls back to "linux", which must therefore exist.
  installDeviceInfo(d ? *d : *DeviceInfo::forProfile("linux"));
  AppDirectory::setDefaultRoot(opts.settings.dataDir);
  // An empty server host keeps the network off for the whole run.
  http::setHost(opts.settings.serverHost);
  // A given seed wins, even 0. Without one, headless runs get 1 and so repeat, while windowed runs
  // draw a new seed.
  random().seed(opts.seed ? *opts.seed : headless ? 1 : std::random_device{}());
  lifecycle::reset();
  audio::setPlaybackMode(audio::PlaybackMode::Media);
  auto stage = std::make_shared<Stage>();
  stage->setFrameRate(opts.frameRate);
  const int sw = static_cast<int>(stage->stageWidth()), sh = static_cast<int>(stage->stageHeight());
  StageSize v = visibleStageSize(deviceInfo(), {sw, sh});
  // Centres the visible area on the stage, in stage coordinates. With a stage 800 wide and a
  // visible width of 1000, x is -(1000 - 800) / 2 = -100, leaving 100 units of margin on each
  // side.
  stage->setVisibleRect(
      Rectangle(-(v.width - sw) / 2.0, -(v.height - sh) / 2.0, v.width, v.height));
  return stage;
}

StageSize visibleSize(const Stage& stage) {
  Rectangle r = stage.visibleRect();
  return {static_cast<int>(r.width), static_cast<int>(r.height)};
}

// An empty result means success, so an exception with an empty message gets a fallback text;
// otherwise HeadlessHost::built() would report true. An empty factory also counts as success and
// leaves the stage bare.
std::string buildApplication(const ApplicationFactory& build, Stage& stage) {
  prepareRendering();
  if (!build) return {};
  try {
    build(stage);
  } catch (const std::exception& e) {
    std::string msg = e.what();
    return msg.empty() ? "the application could not be built" : msg;
  } catch (...) {
    return "the application could not be built";
  }
  return {};
}

double frameRate(const Stage& stage) {
  return stage.frameRate();
}

// The number is set first, so timers and other between-frame work already see the frame they
// precede. The caller advances the clock beforehand.
void runFrame(Stage& stage, uint64_t frameNumber) {
  mainloop::setFrameNumber(frameNumber);
  mainloop::runBetweenFrames();
  stage.tick();
}

void pointerDown(Stage& s, double x, double y) {
  s.pointerDown(x, y);
}
void pointerMove(Stage& s, double x, double y) {
  s.pointerMove(x, y);
}
void pointerUp(Stage& s, double x, double y) {
  s.pointerUp(x, y);
}
void pointerLeave(Stage& s) {
  s.pointerLeave();
}
void touch(Stage& s, int id, TouchPhase phase, double x, double y) {
  s.touch(id, phase, x, y);
}
void dispatchActivate(Stage& s) {
  s.dispatchActivate();
}
void dispatchDeactivate(Stage& s) {
  s.dispatchDeactivate();
}
void dispatchExiting(Stage& s) {
  s.dispatchExiting();
}

// The stage itself is tried first, then its children in order, and the first hit wins. If "main"
// is a child of the stage, "main.GameScene" and "GameScene" can reach the same object.
std::shared_ptr<DisplayObject> find(Stage& s, const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto hit = findByPath(s, path)) return hit;
  // Paths may also start below the application root, as the game names them.
  for (int i = 0; i < s.numChildren(); ++i) {
    auto child = s.getChildAt(i);
    if (!child) continue;
    if (auto hit = findByPath(*child, path)) return hit;
  }
  return nullptr;
}

namespace {

// Drops a trailing ".0" and the minus sign of a rounded zero: 12.34 gives "12.3", 12.04 gives
// "12", and -0.04 goes from "-0.0" through "-0" to "0".
std::string num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", v == 0 ? 0.0 : v);
  std::string t = buf;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  if (t == "-0") t = "0";
  return t;
}

// The object's drawn area on the stage: its own content and its visible children's, leaving
// out masks and hit areas (drawn as nothing) and, when `onlyVisible`, hidden objects.
Rectangle drawnBounds(const DisplayObject& o, const Stage& stage, bool onlyVisible,
                      bool asHitArea = false, bool evenIfHidden = false) {
  // evenIfHidden and asHitArea excuse just the object the caller starts from. The recursion below
  // leaves them at false, so hidden children and nested masks are still judged by the normal
  // rules.
  if (onlyVisible && !evenIfHidden && !o.visible()) return {};
  if (!asHitArea && (o.isMask() || o.isHitArea())) return {};
  Rectangle r;
  Rectangle own = o.contentBounds();
  // Content goes straight to stage coordinates through the object's full matrix, so the children's
  // results can be united without another transform.
  if (!own.isEmpty()) r = o.concatenatedMatrix().transformRect(own);
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& ch : c->children()) r = r.unite(drawnBounds(*ch, stage, onlyVisible));
  return r;
}

// Prints parents before children, two spaces deeper per level, with "-" for an unnamed object. A
// hidden clip that draws nothing might read "- MovieClip 3/10 hidden 0,12.5 @ -". Hidden children
// still get their own lines, though they add nothing to the parent's bounds.
void dumpWithBounds(const DisplayObject& o, const Stage& stage, std::ostream& out, int level) {
  out << std::string(static_cast<size_t>(level) * 2, ' ') << (o.name().empty() ? "-" : o.name())
      << ' ' << o.className();
  if (auto* mc = dynamic_cast<const MovieClip*>(&o))
    out << ' ' << mc->currentFrame() << '/' << mc->totalFrames();
  out << ' ' << (o.visible() ? "visible" : "hidden") << ' ' << num(o.x()) << ',' << num(o.y());
  // Where it is drawn (hidden descendants left out); a hidden object shows where it would be.
  Rectangle b = drawnBounds(o, stage, true, false, true);
  if (b.isEmpty())
    out << " @ -";
  else
    out << " @ " << num(b.x) << ',' << num(b.y) << ' ' << num(b.width) << 'x' << num(b.height);
  out << '\n';
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& ch : c->children()) dumpWithBounds(*ch, stage, out, level + 1);
}

}  // namespace

std::string tree(Stage& s) {
  std::ostringstream out;
  dumpWithBounds(s, s, out, 0);
  return out.str();
}

// Writes *at on success alone; error may be null.
bool tapPoint(Stage& s, const std::string& path, Point* at, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "tap_on \"" + path + "\": " + why;
    return false;
  };
  auto obj = find(s, path);
  if (!obj) return fail("no object at this path");
  // Climbs from the object towards the stage, so the nearest hidden ancestor is the one named.
  for (auto o = obj; o && o.get() != &s; o = o->parent())
    if (!o->visible())
      return fail(o == obj ? "the object is hidden" : "a parent (" + o->name() + ") is hidden");
  if (obj->isMask() || obj->isHitArea()) return fail("the object is a mask or a hit area");
  Rectangle area;
  auto sprite = std::dynamic_pointer_cast<Sprite>(obj);
  // A hit area normally measures as empty, hence asHitArea. Hidden ones count too, because
  // onlyVisible is false.
  if (sprite && sprite->hitArea())
    area = drawnBounds(*sprite->hitArea(), s, false, true);
  else
    area = drawnBounds(*obj, s, true);
  // Clipping comes before centring, so the tap lands inside the window. An area from x -50 to 50,
  // in a visible part starting at 0, becomes 0 to 50 and is tapped at 25.
  area = area.intersection(s.visibleRect());
  if (area.isEmpty()) return fail("the object has no visible area on the stage");
  *at = {area.x + area.width / 2, area.y + area.height / 2};
  return true;
}

}  // namespace rt::host_detail
