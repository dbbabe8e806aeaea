/*
 * Runs the real window host for a few frames and checks what the stage receives and what reaches
 * the window. The fixture's factory attaches logging listeners to the stage, and run drives the
 * host until its frame limit or a quit event. Input is injected from the afterFrame hook by
 * pushing SDL events, so it takes effect from the following step on. Tests set their options and
 * hooks first, call run, skip if no video is available, and only then look at the log, ticks or
 * presents.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/Letterbox.h"

namespace {

// Runs the window host on SDL's offscreen driver, feeding window events from
// the frame hook, and logs what reaches the stage.
class DesktopHostTest : public ::testing::Test {
 protected:
  // The visible area is static and would otherwise carry over from an earlier test. The zero
  // passed to setenv leaves a driver already chosen in the environment in place.
  void SetUp() override {
    shown.reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // The host calls this factory with its stage. All listeners append to the same log, so tests can
  // check the order between lifecycle, touch and mouse events and not just their presence.
  rt::ApplicationFactory recorder() {
    return [this](rt::Stage& stage) {
      stage_ = &stage;
      if (shown) stage.setVisibleRect(*shown);
      for (const char* t : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING})
        keep_.emplace_back(stage.addEventListener(t, [this, t](rt::Event&) { log.push_back(t); }));
      for (const char* t :
           {rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_MOVE, rt::TouchEvent::TOUCH_END}) {
        // Stage coordinates are rounded to whole units here, which gives lines such as "touchBegin
        // 0 200,400" that the tests can parse back.
        keep_.emplace_back(stage.addEventListener(t, [this, t](rt::Event& e) {
          auto* te = rt::event_cast<rt::TouchEvent>(e);
          log.push_back(std::string(t) + " " + std::to_string(te->touchPointID) + " " +
                        std::to_string(std::lround(te->stageX)) + "," +
                        std::to_string(std::lround(te->stageY)));
        }));
      }
      for (const char* t : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP})
        keep_.emplace_back(stage.addEventListener(t, [this, t](rt::Event&) { log.push_back(t); }));
      keep_.emplace_back(
          stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { ++ticks; }));
    };
  }

  // Returns the host's exit code, or -1 when it reported an error. Errors that begin with "cannot
  // " are kept in skipped for the macro below; others fail the test at once.
  int run(rt::DesktopHost::Options o) {
    rt::DesktopHost host(recorder(), std::move(o));
    std::string err;
    int rc = host.run(&err);
    if (!err.empty()) {
      // A machine without a video driver skips; any other failure is the host's own.
      if (err.rfind("cannot ", 0) != 0) ADD_FAILURE() << err;
      skipped = err;
      return -1;
    }
    // The host is still in scope here, so the listeners are released before it is destroyed.
    keep_.clear();
    return rc;
  }

  // Finds the host's window by trying small SDL ids, as the host does not hand it to the test.
  // Gives null when no window has an id below 64.
  static SDL_Window* window() {
    SDL_Window* w = nullptr;
    for (Uint32 id = 1; id < 64 && !w; ++id) w = SDL_GetWindowFromID(id);
    return w;
  }

  // The window point showing stage point (x, y).
  static void windowPoint(double x, double y, int* wx, int* wy) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window(), &ww, &wh);
    const rt::Rectangle r = shown ? *shown : rt::Rectangle(0, 0, 640, 1120);
    // Applies the same fit as the display, so a test can name stage points whatever size the
    // window got. With a scale of 0.5 and no margins, stage point (200, 400) becomes window point
    // (100, 200).
    auto l = rt::Letterbox::fit(ww, wh, static_cast<int>(r.width), static_cast<int>(r.height));
    *wx = static_cast<int>(std::lround(l.offsetX + (x - r.x) * l.scale));
    *wy = static_cast<int>(std::lround(l.offsetY + (y - r.y) * l.scale));
  }

  // Takes stage coordinates and queues the matching mouse event. Any type other than motion is
  // filled in as a left button event, so only button down and button up make sense besides motion.
  static void push(Uint32 type, double x, double y) {
    SDL_Event e{};
    e.type = type;
    int wx, wy;
    windowPoint(x, y, &wx, &wy);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = wx;
      e.motion.y = wy;
      // Marks the left button as held, which makes the motion a drag and not a hover.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = wx;
      e.button.y = wy;
    }
    SDL_PushEvent(&e);
  }

  static void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  // The part of the stage the application shows, when it sets one.
  static inline std::optional<rt::Rectangle> shown;
  std::vector<std::string> log;
  int ticks = 0;
  // Stays empty when the host ran; otherwise holds the reason shown for the skip.
  std::string skipped;
  // Set when the host builds the application, so it is used from the hooks during a run and not
  // before.
  rt::Stage* stage_ = nullptr;

 private:
  std::vector<rt::ScopedListener> keep_;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would carry on. It belongs right after run, ahead of
// the first expectation.
#define SKIP_WITHOUT_VIDEO() \
  if (!skipped.empty()) GTEST_SKIP() << skipped

TEST_F(DesktopHostTest, StopsByItselfAfterTheFrameLimitThroughTheCloseSequence) {
  rt::DesktopHost::Options o;
  o.maxFrames = 5;
  int rc = run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "exiting"}));
}

// The limit of 100 is far off, so stopping after two ticks can only come from the quit event. The
// log must match that of a run that reaches its limit.
TEST_F(DesktopHostTest, ClosingTheWindowSuspendsThenExits) {
  rt::DesktopHost::Options o;
  o.maxFrames = 100;
  o.afterFrame = [](uint64_t f) {
    if (f == 2) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "exiting"}));
}

// Losing focus and being minimised both suspend, yet only one deactivate may be logged for the
// pair. The second deactivate in the expected log belongs to the close sequence at the end of the
// run.
TEST_F(DesktopHostTest, FocusLossAndMinimisingDeactivateOnceAndRestoreActivates) {
  rt::DesktopHost::Options o;
  o.maxFrames = 4;
  o.afterFrame = [](uint64_t f) {
    if (f == 1) {
      pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
      pushWindow(SDL_WINDOWEVENT_MINIMIZED);
      pushWindow(SDL_WINDOWEVENT_RESTORED);
    }
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "deactivate", "exiting"}));
}

TEST_F(DesktopHostTest, LeftButtonIsTouchZeroAndCtrlAddsAMirroredTouch) {
  rt::DesktopHost::Options o;
  o.maxFrames = 6;
  o.afterFrame = [](uint64_t f) {
    if (f == 1) {
      SDL_SetModState(KMOD_LCTRL);
      push(SDL_MOUSEBUTTONDOWN, 200, 400);
    } else if (f == 2) {
      push(SDL_MOUSEMOTION, 220, 420);
    } else if (f == 3) {
      // Ctrl is let go before the button on purpose: the mirrored touch must still end, or the
      // stage would be left with a finger that never lifts.
      SDL_SetModState(KMOD_NONE);
      push(SDL_MOUSEBUTTONUP, 220, 420);
    }
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  // Window pixels are coarser than stage units: compare within a pixel.
  std::vector<std::string> touches;
  // Drops the lifecycle entries, which the close sequence adds to the log as well.
  for (const auto& l : log)
    if (l.rfind("touch", 0) == 0 || l.rfind("mouse", 0) == 0) touches.push_back(l);
  ASSERT_EQ(touches.size(), 8u) << ::testing::PrintToString(log);
  // Reads a log line back and accepts a difference of up to 2 units on each axis. The width of 31
  // in the format leaves room for the terminator in the 32 byte buffer.
  auto near = [](const std::string& got, const char* type, int id, double x, double y) {
    int gid = -1, gx = 0, gy = 0;
    char buf[32] = {};
    if (std::sscanf(got.c_str(), "%31s %d %d,%d", buf, &gid, &gx, &gy) != 4) return false;
    return std::string(buf) == type && gid == id && std::abs(gx - x) <= 2 && std::abs(gy - y) <= 2;
  };
  EXPECT_EQ(touches[0], "mouseDown");
  EXPECT_TRUE(near(touches[1], "touchBegin", 0, 200, 400)) << touches[1];
  // The second touch is the first one mirrored through the centre of the stage: 640 - 200 = 440
  // and 1120 - 400 = 720. After the move to (220, 420) it sits at (420, 700).
  EXPECT_TRUE(near(touches[2], "touchBegin", 1, 440, 720)) << touches[2];  // about (320, 560)
  EXPECT_TRUE(near(touches[3], "touchMove", 0, 220, 420)) << touches[3];
  EXPECT_TRUE(near(touches[4], "touchMove", 1, 420, 700)) << touches[4];
  EXPECT_TRUE(near(touches[5], "touchEnd", 1, 420, 700)) << touches[5];
  EXPECT_TRUE(near(touches[6], "touchEnd", 0, 220, 420)) << touches[6];
  EXPECT_EQ(touches[7], "mouseUp");
}

TEST_F(DesktopHostTest, TheWindowFitsWhatTheApplicationShowsBelowTheStage) {
  shown = rt::Rectangle(0, 0, 640, 1220);
  rt::DesktopHost::Options o;
  o.maxFrames = 4;
  double aspect = 0;
  o.afterFrame = [&aspect](uint64_t f) {
    if (f != 1) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window(), &ww, &wh);
    aspect = wh > 0 ? static_cast<double>(ww) / wh : 0;
    push(SDL_MOUSEBUTTONDOWN, 320, 1170);  // below the stage
    push(SDL_MOUSEBUTTONUP, 320, 1170);
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  // 640 / 1220 is about 0.525 while the plain stage would give about 0.571, so a tolerance of 0.01
  // tells the two apart.
  EXPECT_NEAR(aspect, 640.0 / 1220, 0.01);
  std::vector<std::string> begins;
  for (const auto& l : log)
    if (l.rfind("touchBegin", 0) == 0) begins.push_back(l);
  ASSERT_EQ(begins.size(), 1u) << ::testing::PrintToString(log);
  int id = -1, x = 0, y = 0;
  ASSERT_EQ(std::sscanf(begins[0].c_str(), "touchBegin %d %d,%d", &id, &x, &y), 3);
  EXPECT_LE(std::abs(x - 320), 2);
  EXPECT_LE(std::abs(y - 1170), 2);
}

// Frames of a stage that shows something new only on the frames given, and what was
// presented: the frame shown at each present.
class PresentTest : public DesktopHostTest, public ::testing::WithParamInterface<const char*> {
 protected:
  rt::DesktopHost::Options options(int64_t frames) {
    rt::DesktopHost::Options o;
    o.maxFrames = frames;
    // The suite parameter selects the present path, so each test below runs once per path with the
    // same expectations.
    o.host.settings.windowPresent = GetParam();
    o.presented = [this](uint64_t f) { presents.push_back(f); };
    return o;
  }
  // A box that moves to x on frame f, for each pair.
  std::function<void(uint64_t)> movesOn(std::vector<std::pair<uint64_t, double>> moves) {
    // The pairs are captured by value because the returned function outlives the argument. The box
    // is made on the first call, since there is no stage to add it to until the host is running.
    return [this, moves](uint64_t f) {
      if (!box_) {
        box_ = std::make_shared<rt::Shape>();
        box_->graphics().beginFill(0xFF0000);
        box_->graphics().drawRect(0, 0, 100, 100);
        stage_->addChild(box_);
      }
      for (const auto& [at, x] : moves)
        if (at == f) box_->setX(x);
    };
  }
  std::vector<uint64_t> presents;
  std::shared_ptr<rt::Shape> box_;
};

TEST_P(PresentTest, OnlyFramesThatShowSomethingNewArePresented) {
  auto o = options(8);
  // The moves after frames 1, 4 and 6 show in frames 2, 5 and 7. The one after frame 5 sets x to
  // 20 again, which changes nothing, so frame 6 must not be presented.
  auto move = movesOn({{1, 10}, {4, 20}, {5, 20}, {6, 30}});
  o.afterFrame = [&](uint64_t f) { move(f); };
  run(o);
  SKIP_WITHOUT_VIDEO();
  // A change after frame f's drawing shows in frame f + 1; frame 1 is the first shown.
  EXPECT_EQ(presents, (std::vector<uint64_t>{1, 2, 5, 7}));
}

TEST_P(PresentTest, NothingIsPresentedWhileHiddenOrSuspendedUntilTheWindowIsExposed) {
  auto o = options(16);
  auto move = movesOn({});
  o.afterFrame = [&](uint64_t f) {
    // Has no moves to make, but its first call creates the box that the next line uses.
    move(f);
    box_->setX(static_cast<double>(f));  // every frame shows something new
    if (f == 2) pushWindow(SDL_WINDOWEVENT_HIDDEN);
    if (f == 4) pushWindow(SDL_WINDOWEVENT_SHOWN);
    if (f == 5) {
      // The box has just moved again, but no further frame is drawn at rate 0, so the exposure
      // repeats frame 5 and does not show the new position.
      stage_->setFrameRate(0);  // suspended: the other eleven steps are idle
      pushWindow(SDL_WINDOWEVENT_EXPOSED);
    }
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(ticks, 5);
  // Frames 3 and 4 ran hidden; the exposure shows frame 5 once more.
  EXPECT_EQ(presents, (std::vector<uint64_t>{1, 2, 5, 5}));
}

// The software path draws into the window's own surface, scaled to fit with black margins,
// and draws it anew after a resize.
TEST_F(DesktopHostTest, SoftwarePresentFillsTheWindowSurfaceShowAll) {
  rt::DesktopHost::Options o;
  o.maxFrames = 3;
  o.host.settings.windowPresent = "software";
  std::vector<uint32_t> seen;  // window pixels at the margin and the centre, per present
  o.afterFrame = [&](uint64_t f) {
    SDL_Window* w = window();
    if (f != 1 || !w) return;
    auto box = std::make_shared<rt::Shape>();
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(-200, -200, 1040, 1520);  // the whole visible area
    stage_->addChild(box);
    // A square window forces side margins: a stage 1120 high scales by 400 / 1120, about 0.357,
    // and is then about 229 pixels wide, leaving some 86 on each side. Column 10 is therefore
    // margin and column 200 is stage.
    SDL_SetWindowSize(w, 400, 400);
  };
  o.presented = [&](uint64_t) {
    SDL_Surface* s = SDL_GetWindowSurface(window());
    // Skips presents made before the resize took effect; after that, the last present decides what
    // is compared.
    if (!s || s->w != 400) return;
    auto pixel = [s](int x, int y) {
      uint8_t r, g, b;
      // SDL_GetRGB decodes the pixel by the surface's own format, so the expected colours do not
      // depend on its channel order.
      SDL_GetRGB(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch +
                                              x * s->format->BytesPerPixel),
                 s->format, &r, &g, &b);
      return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    };
    seen = {pixel(10, 200), pixel(200, 200)};
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x000000, 0xFF0000}));
}

INSTANTIATE_TEST_SUITE_P(Paths, PresentTest, ::testing::Values("software", "accelerated"));

// The frame limit counts idle steps too: two ticks and four idle steps make six. If it counted
// ticks alone, a stage at rate 0 would keep the run going forever.
TEST_F(DesktopHostTest, FrameRateZeroTicksNothingYetTheRunEnds) {
  rt::DesktopHost::Options o;
  o.maxFrames = 6;
  o.afterFrame = [this](uint64_t f) {
    if (f == 2) stage_->setFrameRate(0);
  };
  run(o);
  SKIP_WITHOUT_VIDEO();
  EXPECT_EQ(ticks, 2);  // the other four steps were idle
}

}  // namespace
