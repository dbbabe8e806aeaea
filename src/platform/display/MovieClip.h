#pragma once

// rt::MovieClip: a Sprite with a timeline made from a clip symbol.
//   MovieClip()                    an empty one-frame clip
//   MovieClip(definition | symbolName)  a clip of a symbol (SymbolError if unknown). Its
//                                  frame 1 is built and its actions run by initialize(),
//                                  which SymbolLibrary::instantiate and create() call; a
//                                  clip made with make_shared is initialized on first use
//                                  (a goto, a tick, nextFrame...).
//   create(definition)             make_shared + initialize
//   play(), stop(), isPlaying(), gotoAndStop(frame | label), gotoAndPlay(frame | label),
//   nextFrame(), prevFrame(), currentFrame(), totalFrames(), currentLabel() (the last label
//   at or before the current frame; empty if none), currentFrameLabel() (on this frame
//   only), currentLabels() (in frame order), addFrameScript(frame, fn) (empty fn clears)
// Timeline rules:
//  1. A frame's actions (declarative ones, then the frame script) run once each time the
//     playhead enters that frame, and at initialization for frame 1.
//  2. gotoAndStop/gotoAndPlay take effect at once: on return the target frame's children
//     exist and its actions have run. A goto to the current frame runs nothing. Frames
//     clamp to 1..totalFrames; an unknown label throws std::invalid_argument. If an
//     action moves the playhead, the rest of the left frame's actions are skipped.
//  3. A child spanning several frames at one depth is one object on all of them; a new
//     placement is a new object. A timeline child removed by code stays away until the
//     timeline places a new object at its depth.
//  4. A child whose transform (or visibility) code has set ignores keyframes after that.
//  5. stop() in an action lets the action list finish and keeps the playhead there.
//  6. Stage::tick(): every playing clip in a stage's tree advances one frame (looping
//     after the last) and runs the entered frame's actions, children before parents; then
//     ENTER_FRAME listeners run. Clips that are in no stage's tree do not advance (they
//     still get ENTER_FRAME if they listen).
// Declarative `sound` actions call the hook set with setTimelineSoundHook.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"

namespace rt {

class MovieClip : public Sprite {
 public:
  using FrameScript = std::function<void()>;

  MovieClip();
  explicit MovieClip(std::shared_ptr<const ClipDefinition> def);
  explicit MovieClip(const std::string& symbolName);
  ~MovieClip() override;
  static std::shared_ptr<MovieClip> create(std::shared_ptr<const ClipDefinition> def);

  // Builds frame 1 and runs its actions; later calls do nothing.
  void initialize();
  bool initialized() const { return initialized_; }

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  std::string currentLabel() const;
  std::string currentFrameLabel() const;
  const std::vector<FrameLabel>& currentLabels() const { return labels_; }

  void addFrameScript(int frame, FrameScript fn);

  const std::shared_ptr<const ClipDefinition>& definition() const { return def_; }

  // One tick of rule 6 for this clip alone: advance if playing. Used by Stage::tick.
  void advanceForTick();

 protected:
  // Runs after frame 1's children exist and before frame 1's actions: the place for a
  // code class to look up timeline children and add frame scripts.
  virtual void onConstruct() {}
  void childRemoved(const DisplayObject& child) override;

 private:
  struct Slot {
    std::weak_ptr<DisplayObject> object;
    int placement = -1;  // index of the first keyframe of the run the object belongs to
  };
  int frameForLabel(const std::string& label) const;
  void gotoFrame(int frame, bool andPlay);
  void enterFrame(int frame);
  void buildFrame(int frame);
  void applyTimelineMasks();
  std::shared_ptr<DisplayObject> slotObject(int depth) const;

  void runActions(int frame);
  bool runDeclarative(const FrameAction& a, int frame);

  std::shared_ptr<const ClipDefinition> def_;
  std::vector<FrameLabel> labels_;
  std::map<int, FrameScript> scripts_;
  std::map<int, Slot> slots_;      // by depth
  std::map<int, int> suppressed_;  // depth -> placement removed by code
  bool removeSelfPending_ = false;
  int currentFrame_ = 1;
  bool playing_ = true;
  bool initialized_ = false;
  bool building_ = false;
  int gotoDepth_ = 0;
  uint64_t frameEntries_ = 0;  // bumps each time a frame is entered
};

void setTimelineSoundHook(std::function<void(const std::string& soundId)> hook);

}  // namespace rt
