/*
 * Drives an application's stage by direct calls instead of a window and real time, handing nearly
 * all the stage work to host_detail. A launch installs the clock and URL handler, makes the stage
 * and then builds the application; a restart tears that down and launches again. Input and
 * lifecycle events reach the stage during the call itself, while frames run only in step, which
 * drag uses too. The exit request is process-wide state that step, drag and runScript check before
 * each further round. runScript carries out parsed steps in list order through the host's public
 * methods.
 */
#include "platform/host/HeadlessHost.h"

#include <ostream>

#include "platform/device/Lifecycle.h"
#include "platform/device/MainLoop.h"
#include "platform/device/MemoryRelease.h"
#include "platform/device/ProcessState.h"
#include "platform/device/UrlOpener.h"
#include "platform/host/HostCore.h"
#include "platform/media/Audio.h"
#include "platform/net/HttpRequest.h"

namespace rt {

// The clock and the hold time read the member opts_, because the parameter has been moved from by
// then. This relies on opts_ being declared before both of them.
HeadlessHost::HeadlessHost(ApplicationFactory build, HostOptions opts)
    : build_(std::move(build)),
      opts_(std::move(opts)),
      clock_(opts_.wallStartMs, 0),
      networkHoldMs_(opts_.networkHoldMs) {
  launch();
}

void HeadlessHost::launch() {
  installClock(&clock_);
  installUrlHandler([this](const std::string& url) { urls_.push_back(url); });
  stage_ = host_detail::startRun(opts_, true);
  audio::init(audio::Mode::Silent);
  // frames_ is not reset by a restart, so frame numbers run on across launches.
  mainloop::setFrameNumber(frames_);
  buildError_ = host_detail::buildApplication(build_, *stage_);
  // The application may show more of the stage than the device's aspect gives.
  visible_ = host_detail::visibleSize(*stage_);
}

bool HeadlessHost::restart() {
  // Needs the old stage, since the event that lets the application save is dispatched on it.
  exiting();
  stage_.reset();  // the application goes with its stage
  // Comes before launch(), which installs the clock and URL handler again for the new run.
  resetProcessState();
  // A new process starts with nothing drawn or painted.
  releaseMemory();
  launch();
  return built();
}

HeadlessHost::~HeadlessHost() {
  // The stage goes first, so code run by its teardown still finds the clock and URL handler
  // installed.
  stage_.reset();
  installUrlHandler(nullptr);
  installClock(nullptr);
}

void HeadlessHost::step(int64_t n) {
  for (int64_t i = 0; i < n && !lifecycle::exitRequested(); ++i) {
    // Read afresh for each frame, so a rate changed by the application takes effect on the next
    // one.
    double fps = host_detail::frameRate(*stage_);
    if (fps <= 0) {
      // An idle step uses up one of the n but is not counted in frames_: step(3) at rate 0 adds
      // 150 ms and no frame.
      clock_.advance(kIdleStepMs);
      mainloop::runBetweenFrames();
      continue;
    }
    if (networkHoldMs_ > 0) HttpRequest::settle(networkHoldMs_);
    clock_.advance(1000.0 / fps);
    ++frames_;
    host_detail::runFrame(*stage_, frames_);
  }
}

void HeadlessHost::tap(double x, double y) {
  // The move puts the pointer at the point before it is pressed. Unlike drag, a tap sends no touch
  // events.
  host_detail::pointerMove(*stage_, x, y);
  host_detail::pointerDown(*stage_, x, y);
  host_detail::pointerUp(*stage_, x, y);
}

bool HeadlessHost::tapOn(const std::string& path, std::string* error) {
  Point at;
  if (!host_detail::tapPoint(*stage_, path, &at, error)) return false;
  tap(at.x, at.y);
  return true;
}

void HeadlessHost::pointerDown(double x, double y) {
  host_detail::pointerDown(*stage_, x, y);
}
void HeadlessHost::pointerMove(double x, double y) {
  host_detail::pointerMove(*stage_, x, y);
}
void HeadlessHost::pointerUp(double x, double y) {
  host_detail::pointerUp(*stage_, x, y);
}
void HeadlessHost::pointerLeave() {
  host_detail::pointerLeave(*stage_);
}

void HeadlessHost::touch(int id, TouchPhase phase, double x, double y) {
  host_detail::touch(*stage_, id, phase, x, y);
}

void HeadlessHost::drag(const std::vector<Point>& path, int64_t frames) {
  if (path.empty()) return;
  Point at = path.front();
  host_detail::pointerMove(*stage_, at.x, at.y);
  host_detail::pointerDown(*stage_, at.x, at.y);
  host_detail::touch(*stage_, 0, TouchPhase::Begin, at.x, at.y);
  for (int64_t k = 1; k <= frames && !lifecycle::exitRequested(); ++k) {
    step(1);
    // With path (0,0) to (100,0) and 4 frames, the moves after the frames go to x = 25, 50, 75 and
    // 100.
    const Point p = pointAlong(path, static_cast<double>(k) / static_cast<double>(frames));
    if (p == at) continue;
    at = p;
    host_detail::pointerMove(*stage_, at.x, at.y);
    host_detail::touch(*stage_, 0, TouchPhase::Move, at.x, at.y);
  }
  // Also reached when an exit request cuts the loop short, so the press is still ended, at the
  // last point delivered.
  host_detail::touch(*stage_, 0, TouchPhase::End, at.x, at.y);
  host_detail::pointerUp(*stage_, at.x, at.y);
}

void HeadlessHost::deactivate() {
  host_detail::dispatchDeactivate(*stage_);
}
void HeadlessHost::activate() {
  host_detail::dispatchActivate(*stage_);
}
void HeadlessHost::exiting() {
  host_detail::dispatchExiting(*stage_);
}

void HeadlessHost::awaySeconds(double s) {
  // The time passes in one jump without between-frame work. Zero and negative values are ignored,
  // so the clock never runs backwards here.
  if (s > 0) clock_.advance(s * 1000.0);
}

std::shared_ptr<DisplayObject> HeadlessHost::find(const std::string& path) const {
  return host_detail::find(*stage_, path);
}

std::string HeadlessHost::tree() const {
  return host_detail::tree(*stage_);
}

bool HeadlessHost::shot(const std::string& path, std::string* error) {
  return host_detail::writePng(*stage_, visible_, path, error);
}

bool HeadlessHost::exitRequested() const {
  return lifecycle::exitRequested();
}
int HeadlessHost::exitCode() const {
  return lifecycle::exitCode();
}

bool runScript(HeadlessHost& host, const std::vector<ScriptStep>& steps, std::ostream& out,
               std::string* error) {
  using K = ScriptStep::Kind;
  for (const auto& s : steps) {
    // Ends the script with success, so later shot, tree and restart steps are skipped too.
    if (host.exitRequested()) break;
    switch (s.kind) {
      case K::Frames:
        host.step(s.frames);
        break;
      case K::Tap:
        host.tap(s.x, s.y);
        break;
      case K::TapOn:
        if (!host.tapOn(s.path, error)) return false;
        break;
      case K::Touch:
        host.touch(s.touchId, s.phase, s.x, s.y);
        break;
      case K::Drag:
        host.drag(s.points, s.frames);
        break;
      case K::Deactivate:
        host.deactivate();
        break;
      case K::Activate:
        host.activate();
        break;
      case K::AwaySeconds:
        host.awaySeconds(s.seconds);
        break;
      case K::Exit:
        host.exiting();
        return true;
      case K::Restart:
        if (!host.restart()) {
          if (error) *error = "the restarted application could not be built: " + host.buildError();
          return false;
        }
        break;
      case K::Shot:
        if (!host.shot(s.path, error)) return false;
        break;
      case K::Tree:
        out << host.tree();
        break;
    }
  }
  return true;
}

}  // namespace rt
