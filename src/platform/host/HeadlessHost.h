#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Settings.h"
#include "platform/host/HostScript.h"

namespace rt {

class Stage;
class DisplayObject;

// Builds the application on a fresh stage (the game's Main, or a demo).
using ApplicationFactory = std::function<void(Stage&)>;

struct HostOptions {
  Settings settings;
  // Seed of rt::random(): 1 in headless runs, unpredictable in the window
  // unless one is given.
  std::optional<uint64_t> seed;
  double wallStartMs = 1.7e12;
  // The rate the application declares; the stage starts at it.
  double frameRate = 20;
  // Headless: before every frame the host waits (real time) for the HTTP answers under way,
  // each request holding frames for at most this long in all, so that a run against a
  // server is the same run every time. 0: no waiting.
  int networkHoldMs = 2000;
};

// Runs the application without a window on a virtual clock: every frame
// moves the clock by exactly 1000 / frameRate ms, randomness is seeded, and
// input and lifecycle events arrive only when the caller injects them. One
// host at a time: it installs the process-wide clock, settings, device facts,
// data directory and URL recorder; the clock and the recorder are taken back
// when it is destroyed.
class HeadlessHost {
 public:
  // While the frame rate is 0 (suspended) a step still moves the clock by
  // this much and runs between-frame work, but ticks nothing.
  static constexpr double kIdleStepMs = 50;

  explicit HeadlessHost(ApplicationFactory build, HostOptions opts = {});
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // False when the factory threw; buildError() says why.
  bool built() const { return buildError_.empty(); }
  const std::string& buildError() const { return buildError_; }

  // Runs n frames (fewer if the application asks to exit). Each one: clock
  // advance, between-frame work (timers, HTTP, sound), the stage's tick.
  void step(int64_t n = 1);

  // Input, delivered at once, so before the next frame's tick.
  void tap(double x, double y);  // press and release at a stage point
  // Press and release at the centre of the named object's visible area on the stage (see
  // host_detail::tapPoint); false with a message, tapping nothing, when it cannot be tapped.
  bool tapOn(const std::string& path, std::string* error = nullptr);
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  void pointerLeave();
  void touch(int id, TouchPhase phase, double x, double y);
  // The mouse's left button dragged as the desktop window delivers it (the single pointer and
  // touch 0 together): pressed at the path's first point, moved along the path at an even
  // speed, one move after each of `frames` frames (none while it stands still), released at
  // the last point before the next frame.
  void drag(const std::vector<Point>& path, int64_t frames);

  // Lifecycle events on the stage.
  void deactivate();
  void activate();
  void exiting();
  // A new launch of the process on the same device: the application is told it exits (so it
  // saves), is torn down with its stage, every process-wide service is put back as a new
  // process has it, and the application is built again on a fresh stage from the same factory
  // and options. The virtual clock runs on. False (see buildError) when the build fails.
  bool restart();

  // Time away: the wall clock and the monotonic timer move, no frame runs.
  void awaySeconds(double s);

  // Display object by instance-name path from the stage ("a.b.c"); the first
  // name may also be a child of the application root. Null when absent.
  std::shared_ptr<DisplayObject> find(const std::string& path) const;
  // The display tree, each object with its stage bounds after its local position.
  std::string tree() const;
  // PNG of the visible area as the stage shows it now.
  bool shot(const std::string& path, std::string* error = nullptr);

  Stage& stage() { return *stage_; }
  ManualClock& clock() { return clock_; }
  uint64_t framesRun() const { return frames_; }
  StageSize visibleSize() const { return visible_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  bool exitRequested() const;
  int exitCode() const;

 private:
  void launch();

  ApplicationFactory build_;
  HostOptions opts_;
  ManualClock clock_;
  std::shared_ptr<Stage> stage_;
  StageSize visible_;
  uint64_t frames_ = 0;
  int networkHoldMs_ = 0;
  std::vector<std::string> urls_;
  std::string buildError_;
};

// Runs script steps on a host; "tree" prints to `out`; "restart" launches the application anew.
// Stops after an "exit" step or when the application asks to exit. False with a message when a
// step cannot be carried out (a screenshot that cannot be written).
bool runScript(HeadlessHost& host, const std::vector<ScriptStep>& steps, std::ostream& out,
               std::string* error);

}  // namespace rt
