/*
 * Plays a timeline: entering a frame brings the children in line with the definition's layers,
 * then runs that frame's actions and script. Ticks and goto calls meet in enterFrame, which calls
 * buildFrame and then runActions; initialize does the same for frame 1, with onConstruct in
 * between. slots_ holds the child at each depth and the placement it came from. suppressed_ holds
 * placements not to be made again, because the child was removed or its symbol failed.
 * frameEntries_ lets a running action list notice that another frame was entered meanwhile.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/device/Log.h"

namespace rt {

namespace {

std::function<void(const std::string&)>& soundHook() {
  // A local static is built on first use, so the hook can be set during static initialisation as
  // well.
  static std::function<void(const std::string&)> h;
  return h;
}

// Art where two frames jump to each other must not overflow the stack.
constexpr int kMaxGotoNesting = 32;

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

ColorTransform lerpCt(const ColorTransform& a, const ColorTransform& b, double t) {
  return {
      lerp(a.redMultiplier, b.redMultiplier, t),   lerp(a.greenMultiplier, b.greenMultiplier, t),
      lerp(a.blueMultiplier, b.blueMultiplier, t), lerp(a.alphaMultiplier, b.alphaMultiplier, t),
      lerp(a.redOffset, b.redOffset, t),           lerp(a.greenOffset, b.greenOffset, t),
      lerp(a.blueOffset, b.blueOffset, t),         lerp(a.alphaOffset, b.alphaOffset, t)};
}

bool continues(const Keyframe& prev, const Keyframe& next) {
  // Tells whether `next` carries on the same child: it must follow without a gap and keep symbol
  // and name. A keyframe with start 1 and span 5 is continued by one that starts at 6, not at 7.
  return !next.fresh && prev.start + prev.span == next.start && prev.symbol == next.symbol &&
         prev.name == next.name && !next.symbol.empty();
}

int keyframeAt(const TimelineLayer& layer, int frame) {
  for (size_t i = 0; i < layer.keyframes.size(); ++i) {
    const auto& k = layer.keyframes[i];
    // A span below 1 still covers its own start frame. Start 4 with span 3 covers 4, 5 and 6; a
    // frame in a gap gives -1.
    if (frame >= k.start && frame < k.start + std::max(1, k.span)) return static_cast<int>(i);
  }
  return -1;
}

// Walks back to the first keyframe of an unbroken run, whose index identifies one child's stay on
// the layer. If keyframe 1 continues 0 and keyframe 2 is fresh, 1 gives 0 and 2 gives 2.
int placementOf(const TimelineLayer& layer, int k) {
  while (k > 0 && continues(layer.keyframes[static_cast<size_t>(k - 1)],
                            layer.keyframes[static_cast<size_t>(k)]))
    --k;
  return k;
}

void warn(const std::string& clip, const std::string& what) {
  logWarn("MovieClip", "'" + clip + "': " + what);
}

}  // namespace

void setTimelineSoundHook(std::function<void(const std::string&)> hook) {
  soundHook() = std::move(hook);
}

MovieClip::MovieClip() {
  setClassName("MovieClip");
}

MovieClip::MovieClip(std::shared_ptr<const ClipDefinition> def) : def_(std::move(def)) {
  if (!def_) throw std::invalid_argument("MovieClip: no clip definition");
  setClassName(def_->name);
  labels_ = def_->labels;
  // currentLabel relies on frame order. The stable sort keeps labels on the same frame in the
  // definition's order.
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
}

MovieClip::MovieClip(const std::string& symbolName)
    : MovieClip([&] {
        auto d = symbols().clip(symbolName);
        if (!d) throw SymbolError("unknown clip symbol '" + symbolName + "'");
        return d;
      }()) {}

MovieClip::~MovieClip() = default;

std::shared_ptr<MovieClip> MovieClip::create(std::shared_ptr<const ClipDefinition> def) {
  auto mc = std::make_shared<MovieClip>(std::move(def));
  // Has to wait until the shared_ptr exists, since weak_from_this yields nothing inside the
  // constructor.
  mc->initialize();
  return mc;
}

void MovieClip::initialize() {
  if (initialized_) return;
  // Set before any work, so a goto made from onConstruct or a frame action does not start
  // initialisation again.
  initialized_ = true;
  // Holds the clip for the length of the call, in case an action drops the last outside reference.
  auto keep = weak_from_this().lock();
  currentFrame_ = 1;
  ++frameEntries_;
  buildFrame(1);
  onConstruct();
  runActions(1);
}

int MovieClip::totalFrames() const {
  return def_ ? std::max(1, def_->totalFrames) : 1;
}

void MovieClip::play() {
  playing_ = true;
}
void MovieClip::stop() {
  playing_ = false;
}

int MovieClip::frameForLabel(const std::string& label) const {
  for (const auto& l : labels_)
    if (l.name == label) return l.frame;
  throw std::invalid_argument("MovieClip '" + className() + "': unknown frame label '" + label +
                              "'");
}

void MovieClip::gotoAndStop(int frame) {
  gotoFrame(frame, false);
}
void MovieClip::gotoAndPlay(int frame) {
  gotoFrame(frame, true);
}
void MovieClip::gotoAndStop(const std::string& label) {
  gotoFrame(frameForLabel(label), false);
}
void MovieClip::gotoAndPlay(const std::string& label) {
  gotoFrame(frameForLabel(label), true);
}

void MovieClip::nextFrame() {
  // currentFrame_ is read for the argument below, before gotoFrame could initialise the clip
  // itself.
  if (!initialized_) initialize();
  // Stays on the last frame instead of wrapping round as a tick does.
  gotoFrame(std::min(currentFrame_ + 1, totalFrames()), false);
}

void MovieClip::prevFrame() {
  if (!initialized_) initialize();
  gotoFrame(std::max(currentFrame_ - 1, 1), false);
}

std::string MovieClip::currentLabel() const {
  std::string r;
  for (const auto& l : labels_)
    if (l.frame <= currentFrame_) r = l.name;
  return r;
}

std::string MovieClip::currentFrameLabel() const {
  for (const auto& l : labels_)
    if (l.frame == currentFrame_) return l.name;
  return {};
}

void MovieClip::addFrameScript(int frame, FrameScript fn) {
  if (frame < 1 || frame > totalFrames())
    throw std::out_of_range("MovieClip '" + className() + "': addFrameScript frame " +
                            std::to_string(frame) + " outside 1.." + std::to_string(totalFrames()));
  // An empty function removes the script. A script set for the frame being shown waits until that
  // frame is entered again.
  if (fn)
    scripts_[frame] = std::move(fn);
  else
    scripts_.erase(frame);
}

void MovieClip::gotoFrame(int frame, bool andPlay) {
  if (!initialized_) initialize();
  frame = std::clamp(frame, 1, totalFrames());
  // Set before the frame is entered, so a stop or play among the target's own actions has the last
  // word.
  playing_ = andPlay;
  // A jump to the current frame changes just the playing state; its actions do not run again.
  if (frame == currentFrame_) return;
  enterFrame(frame);
}

void MovieClip::advanceForTick() {
  if (!initialized_) {
    // The first tick builds frame 1 and does not also step past it.
    initialize();
    return;
  }
  if (!playing_ || totalFrames() <= 1) return;
  enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
  // A goto inside an action enters the new frame before the old one has returned. If frames 2 and
  // 5 jump to each other, 32 entries nest and the next is refused.
  if (gotoDepth_ >= kMaxGotoNesting) {
    warn(className(), "frame actions jump back and forth without end; stopped");
    playing_ = false;
    return;
  }
  auto keep = weak_from_this().lock();
  ++gotoDepth_;
  currentFrame_ = frame;
  ++frameEntries_;
  try {
    buildFrame(frame);
    runActions(frame);
  } catch (...) {
    // The count must fall on failure too, or errors caught further up would use up the nesting
    // allowance for good.
    --gotoDepth_;
    throw;
  }
  --gotoDepth_;
}

// Settles each layer on its own: remove the child, keep it and update it, leave the depth empty
// because the placement is suppressed, or make a new child. Masks follow once all layers are done.
void MovieClip::buildFrame(int frame) {
  if (!def_) return;
  // While building_ is set, childRemoved ignores removals, so those made here are not taken for a
  // choice by code. The old value is put back, which lets builds nest.
  struct BuildGuard {
    bool& flag;
    bool old;
    explicit BuildGuard(bool& f) : flag(f), old(f) { flag = true; }
    ~BuildGuard() { flag = old; }
  } guard(building_);

  for (const auto& layer : def_->layers) {
    int depth = layer.depth;
    int k = keyframeAt(layer, frame);
    auto slotIt = slots_.find(depth);
    std::shared_ptr<DisplayObject> existing;
    if (slotIt != slots_.end()) {
      existing = slotIt->second.object.lock();
      // A child that code moved to another parent no longer belongs to this layer.
      if (existing && existing->parent().get() != this) existing.reset();
    }
    auto drop = [&] {
      if (existing) removeChild(existing);
      slots_.erase(depth);
      existing.reset();
    };
    if (k < 0 || layer.keyframes[static_cast<size_t>(k)].symbol.empty()) {
      drop();
      // A gap ends the suppression, so a child removed by code comes back when the timeline loops
      // round to its placement again.
      suppressed_.erase(depth);
      continue;
    }
    const Keyframe& kf = layer.keyframes[static_cast<size_t>(k)];
    int placement = placementOf(layer, k);

    // Values for this frame, tweened toward the next keyframe when asked.
    double x = kf.x, y = kf.y, sx = kf.scaleX, sy = kf.scaleY, rot = kf.rotation, a = kf.alpha;
    std::optional<ColorTransform> ct = kf.colorTransform;
    if (kf.tween && static_cast<size_t>(k + 1) < layer.keyframes.size() &&
        continues(kf, layer.keyframes[static_cast<size_t>(k + 1)])) {
      const Keyframe& nx = layer.keyframes[static_cast<size_t>(k + 1)];
      // With start 1, span 10 and x going from 0 to 100, frame 6 gives t = 5 / 10 and x = 50. The
      // full 100 is reached at the next keyframe, on frame 11.
      double t = double(frame - kf.start) / std::max(1, kf.span);
      x = lerp(kf.x, nx.x, t);
      y = lerp(kf.y, nx.y, t);
      sx = lerp(kf.scaleX, nx.scaleX, t);
      sy = lerp(kf.scaleY, nx.scaleY, t);
      rot = lerp(kf.rotation, nx.rotation, t);
      a = lerp(kf.alpha, nx.alpha, t);
      if (kf.colorTransform || nx.colorTransform)
        ct = lerpCt(kf.colorTransform.value_or(ColorTransform()),
                    nx.colorTransform.value_or(ColorTransform()), t);
    }
    // Values that code has set on a child win over the timeline. A new child takes the timeline's
    // transform regardless.
    auto apply = [&](DisplayObject& o, bool fresh) {
      if (fresh || !o.transformTakenByCode()) {
        o.applyTimelineProperties(x, y, sx, sy, rot, a);
        o.applyTimelineColorTransform(ct.value_or(ColorTransform()));
      }
      // A fresh child may have hidden itself in its own first frame; that is its choice to keep.
      if (!o.visibilityTakenByCode()) o.applyTimelineVisible(kf.visible);
    };

    // Same placement, same child: it keeps its own state and just has its properties updated.
    if (existing && slotIt->second.placement == placement) {
      apply(*existing, false);
      continue;
    }
    if (auto s = suppressed_.find(depth); s != suppressed_.end() && s->second == placement) {
      continue;
    }
    drop();
    suppressed_.erase(depth);

    std::shared_ptr<DisplayObject> obj;
    try {
      obj = symbols().instantiate(kf.symbol);
    } catch (const SymbolError& e) {
      warn(className(), e.what());
      suppressed_[depth] = placement;  // one report per placement, not one per frame
      continue;
    }
    obj->setName(kf.name);
    obj->timelineDepth_ = depth;
    apply(*obj, true);

    // Keep timeline children in depth order below code-added children.
    int index = 0;
    bool placedAfter = false;
    // Finds the place among the timeline children by depth. With children at depths 1 and 5, a new
    // one at 3 goes just before the child at 5. Children without a slot are skipped, and with no
    // timeline children the index stays 0, below those added by code.
    for (size_t i = 0; i < children_.size(); ++i) {
      const DisplayObject* c = children_[i].get();
      bool ours = false;
      int cd = 0;
      for (const auto& [d, sl] : slots_) {
        if (sl.object.lock().get() == c) {
          ours = true;
          cd = d;
          break;
        }
      }
      if (!ours) continue;
      if (cd > depth) {
        index = static_cast<int>(i);
        placedAfter = false;
        break;
      }
      index = static_cast<int>(i) + 1;
      placedAfter = true;
    }
    (void)placedAfter;
    slots_[depth] = Slot{obj, placement};
    addChildAt(obj, std::min(index, numChildren()));
    // The child asked to be removed while it had no parent, so the request is carried out now.
    // Suppression is recorded by hand because childRemoved does nothing during a build.
    if (auto c = std::dynamic_pointer_cast<MovieClip>(obj); c && c->removeSelfPending_) {
      c->removeSelfPending_ = false;
      slots_.erase(depth);
      suppressed_[depth] = placement;
      removeChild(obj);
    }
  }
  // Runs after the loop because a mask's layer may come later in the list than the layer it masks.
  applyTimelineMasks();
}

// Needs def_ to be set, which buildFrame has checked. A mask is taken away only if it carries the
// mask layer's depth and has no other parent, so one that code took from elsewhere stays.
void MovieClip::applyTimelineMasks() {
  for (const auto& layer : def_->layers) {
    if (layer.maskDepth <= 0) continue;
    auto masked = slotObject(layer.depth);
    if (!masked) continue;
    auto m = slotObject(layer.maskDepth);
    if (m) {
      if (masked->mask() == m) continue;
      try {
        masked->setMask(m);
      } catch (const std::invalid_argument& e) {
        warn(className(), e.what());
      }
    } else if (auto old = masked->mask(); old && old->timelineDepth() == layer.maskDepth &&
                                          (!old->parent() || old->parent().get() == this)) {
      // The mask layer ended on this frame: the child shows unmasked, as in the art.
      masked->setMask(nullptr);
    }
  }
}

std::shared_ptr<DisplayObject> MovieClip::slotObject(int depth) const {
  auto it = slots_.find(depth);
  if (it == slots_.end()) return nullptr;
  auto o = it->second.object.lock();
  return o && o->parent().get() == this ? o : nullptr;
}

void MovieClip::runActions(int frame) {
  auto keep = weak_from_this().lock();
  uint64_t entry = frameEntries_;
  if (def_) {
    auto it = def_->actions.find(frame);
    if (it != def_->actions.end()) {
      // The definition is shared and immutable, so iterating it while actions run is safe.
      for (const auto& a : it->second) {
        runDeclarative(a, frame);
        // An action entered another frame, whose own actions have already run. The rest of this
        // list and this frame's script belong to a frame no longer shown, so they are dropped.
        if (frameEntries_ != entry) return;
      }
    }
  }
  auto s = scripts_.find(frame);
  if (s != scripts_.end()) {
    FrameScript fn = s->second;  // the script may replace itself
    if (fn) fn();
  }
}

// Returns false when an action throws invalid_argument, as frameForLabel does for an unknown
// label; the error is logged and the caller's list goes on.
bool MovieClip::runDeclarative(const FrameAction& a, int /*frame*/) {
  using K = FrameAction::Kind;
  try {
    switch (a.kind) {
      case K::Stop:
        stop();
        break;
      case K::Play:
        play();
        break;
      case K::GotoAndStop:
        if (a.label.empty())
          gotoAndStop(a.frame);
        else
          gotoAndStop(a.label);
        break;
      case K::GotoAndPlay:
        if (a.label.empty())
          gotoAndPlay(a.frame);
        else
          gotoAndPlay(a.label);
        break;
      case K::Hide:
        setVisible(false);
        break;
      case K::RemoveSelf:
        if (auto p = parent())
          p->removeChild(*this);
        else
          removeSelfPending_ = true;  // frame 1 of a timeline child runs before it is placed
        break;
      case K::Sound:
        if (soundHook()) soundHook()(a.arg);
        break;
      case K::HitArea: {
        auto child = std::dynamic_pointer_cast<Sprite>(getChildByName(a.arg));
        if (child)
          setHitArea(child);
        else
          warn(className(), "hitArea child '" + a.arg + "' not found");
        break;
      }
      case K::MouseOff:
        // Both calls are needed: the first covers the clip's own content and leaves its children
        // open to input.
        setMouseEnabled(false);
        setMouseChildren(false);
        break;
    }
  } catch (const std::invalid_argument& e) {
    // Bad art data must not take the frame loop down; code calling goto still gets the error.
    logError("MovieClip", e.what());
    return false;
  }
  return true;
}

void MovieClip::childRemoved(const DisplayObject& child) {
  if (building_) return;
  for (auto it = slots_.begin(); it != slots_.end(); ++it) {
    if (it->second.object.lock().get() == &child) {
      // Remembers the placement, so the next buildFrame does not bring back a child that code
      // removed. A later placement at the same depth is made as usual.
      suppressed_[it->first] = it->second.placement;
      slots_.erase(it);
      return;
    }
  }
}

}  // namespace rt
