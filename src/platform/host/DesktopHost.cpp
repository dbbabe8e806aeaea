#include "platform/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/device/Lifecycle.h"
#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/display/Stage.h"
#include "platform/host/HostCore.h"
#include "platform/host/Letterbox.h"
#include "platform/host/WindowPresenter.h"
#include "platform/media/Audio.h"
#include "platform/render/Renderer.h"

namespace rt {

namespace {

constexpr double kIdleStepMs = HeadlessHost::kIdleStepMs;

// The mirrored second touch, for pinching with one mouse.
constexpr int kMirrorTouchId = 1;

bool mirrorModifierHeld() {
  return (SDL_GetModState() & KMOD_CTRL) != 0;
}

}  // namespace

struct DesktopHost::Impl {
  ApplicationFactory build;
  Options opts;
  std::shared_ptr<Stage> stage;
  StageSize visible;

  SDL_Window* window = nullptr;
  std::unique_ptr<WindowPresenter> presenter;
  const RenderedFrame* frame = nullptr;  // the last one drawn, kept by the renderer
  bool hidden = false;                   // unmapped or minimised: nothing to show
  bool screenLost = true;                // the window shows nothing of ours (yet, or any more)

  bool active = true;
  bool quit = false;
  bool leftDown = false;
  bool mirrorOn = false;
  uint64_t frames = 0;
  int64_t steps = 0;  // frames plus idle steps, for the frame limit
  size_t nextTap = 0;

  ~Impl() {
    stage.reset();
    audio::shutdown();
    [[maybe_unused]] DriverAllocations untracked;
    presenter.reset();
    if (window) SDL_DestroyWindow(window);
    // The video system stays up: quitting it unloads GL drivers whose
    // process-lifetime allocations then read as leaks, and a later host
    // would load them again.
  }

  bool openWindow(std::string* error) {
    [[maybe_unused]] DriverAllocations untracked;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string("cannot open the video system: ") + SDL_GetError();
      return false;
    }
    // Fit the window to 90 % of the usable screen, keeping the aspect.
    int w = visible.width, h = visible.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      double s = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
      w = std::max(1, static_cast<int>(w * s));
      h = std::max(1, static_cast<int>(h * s));
    }
    window = SDL_CreateWindow("Verdalis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    presenter = WindowPresenter::open(window, opts.host.settings.windowPresent, visible.width,
                                      visible.height, error);
    if (!presenter) return false;
    // Setting up the window (a GL renderer may recreate it) hides and shows it: no lifecycle
    // change.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    logInfo("window", "presenting " + presenter->describe());
    return true;
  }

  // Window (logical) pixels to stage coordinates, from the visible area's
  // top-left corner on the stage.
  void toStage(int wx, int wy, double* sx, double* sy) const {
    int lw = 0, lh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &lw, &lh);
    presenter->outputSize(&ow, &oh);
    double px = lw > 0 ? wx * static_cast<double>(ow) / lw : wx;
    double py = lh > 0 ? wy * static_cast<double>(oh) / lh : wy;
    double cx = 0, cy = 0;
    presenter->letterbox(visible.width, visible.height).toContent(px, py, &cx, &cy);
    Rectangle r = stage->visibleRect();
    *sx = cx + r.x;
    *sy = cy + r.y;
  }

  void mirror(double x, double y, double* mx, double* my) const {
    *mx = stage->stageWidth() - x;
    *my = stage->stageHeight() - y;
  }

  void deactivate() {
    if (!active) return;
    active = false;
    host_detail::dispatchDeactivate(*stage);
  }
  void activate() {
    if (active) return;
    active = true;
    host_detail::dispatchActivate(*stage);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        closeWindow();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            deactivate();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            deactivate();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            screenLost = true;
            activate();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            activate();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            hidden = false;
            screenLost = true;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            host_detail::pointerLeave(*stage);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            closeWindow();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !leftDown) {
          double x, y;
          toStage(e.button.x, e.button.y, &x, &y);
          leftDown = true;
          host_detail::pointerDown(*stage, x, y);
          host_detail::touch(*stage, 0, TouchPhase::Begin, x, y);
          if (mirrorModifierHeld()) beginMirror(x, y);
        }
        break;
      case SDL_MOUSEMOTION: {
        double x, y;
        toStage(e.motion.x, e.motion.y, &x, &y);
        host_detail::pointerMove(*stage, x, y);
        if (leftDown) {
          host_detail::touch(*stage, 0, TouchPhase::Move, x, y);
          updateMirror(x, y);
        }
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && leftDown) {
          double x, y;
          toStage(e.button.x, e.button.y, &x, &y);
          leftDown = false;
          endMirror(x, y);
          host_detail::touch(*stage, 0, TouchPhase::End, x, y);
          host_detail::pointerUp(*stage, x, y);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Pressing or releasing Ctrl mid-drag starts or ends the second touch.
        if (leftDown) {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          double x, y;
          toStage(mx, my, &x, &y);
          updateMirror(x, y);
        }
        break;
      default:
        break;
    }
  }

  void beginMirror(double x, double y) {
    double mx, my;
    mirror(x, y, &mx, &my);
    mirrorOn = true;
    host_detail::touch(*stage, kMirrorTouchId, TouchPhase::Begin, mx, my);
  }
  void endMirror(double x, double y) {
    if (!mirrorOn) return;
    double mx, my;
    mirror(x, y, &mx, &my);
    mirrorOn = false;
    host_detail::touch(*stage, kMirrorTouchId, TouchPhase::End, mx, my);
  }
  void updateMirror(double x, double y) {
    bool held = mirrorModifierHeld();
    if (held && !mirrorOn) {
      beginMirror(x, y);
    } else if (!held && mirrorOn) {
      endMirror(x, y);
    } else if (mirrorOn) {
      double mx, my;
      mirror(x, y, &mx, &my);
      host_detail::touch(*stage, kMirrorTouchId, TouchPhase::Move, mx, my);
    }
  }

  // Closing runs the suspend first so its save point is written, then exiting.
  void closeWindow() {
    if (quit) return;
    deactivate();
    host_detail::dispatchExiting(*stage);
    quit = true;
  }

  void injectTaps() {
    while (nextTap < opts.taps.size() &&
           opts.taps[nextTap].frame <= static_cast<int64_t>(frames) + 1) {
      const auto& t = opts.taps[nextTap++];
      host_detail::pointerMove(*stage, t.x, t.y);
      host_detail::pointerDown(*stage, t.x, t.y);
      host_detail::pointerUp(*stage, t.x, t.y);
    }
  }

  // Draws the frame when the stage shows something new, and shows it when the window can.
  bool draw(std::string* error) {
    if (hidden) return true;
    bool fresh = false;
    frame = host_detail::render(*stage, visible, &fresh, error);
    if (!frame) return false;
    if (fresh || screenLost) present(fresh);
    return true;
  }

  // A step without a frame shows nothing, unless the window lost what it showed.
  void idle() {
    if (!hidden && screenLost && frame) present(false);
  }

  void present(bool newFrame) {
    presenter->present(*frame, newFrame, screenLost);
    screenLost = false;
    if (opts.presented) opts.presented(frames);
  }
};

DesktopHost::DesktopHost(ApplicationFactory build, Options opts) : impl_(std::make_unique<Impl>()) {
  impl_->build = std::move(build);
  impl_->opts = std::move(opts);
  std::stable_sort(impl_->opts.taps.begin(), impl_->opts.taps.end(),
                   [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

DesktopHost::~DesktopHost() = default;

int DesktopHost::run(std::string* error) {
  Impl& m = *impl_;
  std::string err;
  installClock(nullptr);  // the system clocks
  m.stage = host_detail::startRun(m.opts.host, false);
  if (audio::init(audio::Mode::Device) != audio::Mode::Device)
    logWarn("audio", "no sound: " + audio::lastError());
  mainloop::setFrameNumber(0);
  err = host_detail::buildApplication(m.build, *m.stage);
  if (!err.empty()) {
    if (error) *error = err;
    return 1;
  }
  // The window fits what the application shows, which may be more than the device's aspect.
  m.visible = host_detail::visibleSize(*m.stage);
  if (!m.openWindow(&err)) {
    if (error) *error = err;
    return 1;
  }

  const uint64_t freq = SDL_GetPerformanceFrequency();
  auto nowMs = [freq] { return SDL_GetPerformanceCounter() * 1000.0 / freq; };
  double next = nowMs();
  bool keepAwake = !lifecycle::keepAwake();  // forces the first update
  bool limitReached = false;
  while (!m.quit && !lifecycle::exitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.handle(e);
    if (m.quit || lifecycle::exitRequested()) break;
    if (m.opts.maxFrames && m.steps >= *m.opts.maxFrames) {
      limitReached = true;
      break;
    }

    if (lifecycle::keepAwake() != keepAwake) {
      keepAwake = lifecycle::keepAwake();
      keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    double now = nowMs();
    if (now < next) {
      SDL_Delay(static_cast<uint32_t>(std::min(10.0, std::ceil(next - now))));
      continue;
    }
    double fps = host_detail::frameRate(*m.stage);
    double period = fps > 0 ? 1000.0 / fps : kIdleStepMs;
    // After a stall (a dragged window, a breakpoint), do not rush to catch up.
    next = (now - next > 4 * period) ? now + period : next + period;
    ++m.steps;
    if (fps <= 0) {
      mainloop::runBetweenFrames();
      m.idle();
      continue;
    }
    m.injectTaps();
    ++m.frames;
    host_detail::runFrame(*m.stage, m.frames);
    if (!m.draw(&err)) {
      if (error) *error = err;
      return 1;
    }
    if (m.opts.afterFrame) m.opts.afterFrame(m.frames);
  }

  // The shot and the tree show the last frame, before any close sequence.
  bool shotOk =
      m.opts.shotPath.empty() || host_detail::writePng(*m.stage, m.visible, m.opts.shotPath, &err);
  if (m.opts.printTree) std::cout << host_detail::tree(*m.stage);
  // Reaching the frame limit ends the run as closing the window does, so
  // the app's suspend and exit handlers (its save points) run.
  if (limitReached) m.closeWindow();
  if (!shotOk) {
    if (error) *error = err;
    return 1;
  }
  return lifecycle::exitRequested() ? lifecycle::exitCode() : 0;
}

}  // namespace rt
