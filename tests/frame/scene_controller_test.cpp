/*
 * Drives a scene controller frame by frame on a hand-moved clock and checks which screen contract
 * calls it makes, in what order and on which frame. The screens are probes that append each call
 * to one shared list, and a memory release hook notes where in that list it ran. The fixture
 * builds a fresh stage, ad manager and controller for each test. A test asks for a change, runs
 * frames until the new screen has started, then compares the list, the display and the ad
 * counters. Calls made inside the request itself can be checked before a frame is run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "frame/IFScene.h"
#include "frame/SceneController.h"
#include "main_fixture.h"
#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/device/MemoryRelease.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {

// Every contract call of every test screen, in order: "A#1:_start".
std::vector<std::string>& calls() {
  // A function-local static, built on first use, so the release hook defined at namespace scope
  // below can rely on it whatever the order of static initialisation.
  static std::vector<std::string> c;
  return c;
}
// Counts constructions across all probe kinds, not per kind: after A, the next screen made is B#2.
// A number in an expected id therefore also proves how many screens were built before it.
int& serial() {
  static int n = 0;
  return n;
}

// The name is a template argument, so each name gives a distinct screen type that can be
// registered and requested by type, while the bodies stay the same.
template <const char* N>
class Probe : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = N;
  Probe() : id(std::string(N) + "#" + std::to_string(++serial())) { setName(N); }
  void _start() override { log("_start"); }
  // Left out of the log: a per-frame call would bury the transitions that the tests compare as
  // whole lists.
  void play_loop(rt::Event&) override {}
  void _remove() override { log("_remove"); }
  void _delete() override { log("_delete"); }
  void _taiki() override { log("_taiki"); }
  void _fukki() override { log("_fukki"); }
  void _chudan() override {
    // Logged before the throw, so a failing suspend still shows in the list as having reached the
    // screen.
    log("_chudan");
    if (throwOnChudan) throw std::runtime_error("screen failed to save");
  }
  void _active() override { log("_active"); }
  void log(const char* what) { calls().push_back(id + ":" + what); }
  const std::string id;
  bool throwOnChudan = false;
};

// What each memory release saw: the last contract call and how many screens were made.
std::vector<std::string>& releases() {
  static std::vector<std::string> r;
  return r;
}
// Stays registered for the whole run of the binary and so adds entries during other tests too. A
// test that reads the list must clear it first. "A#1:_delete / made 1" means that A had been freed
// and no second screen had been constructed yet.
const rt::MemoryRelease kSeen("scene controller test", [] {
  releases().push_back((calls().empty() ? std::string() : calls().back()) + " / made " +
                       std::to_string(serial()));
});

// Named arrays are needed because a string literal cannot be a template argument for a const char*
// parameter.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";
constexpr char kD[] = "D";
using A = Probe<kA>;
using B = Probe<kB>;
using C = Probe<kC>;
using D = Probe<kD>;

class SceneControllerTest : public ::testing::Test {
 protected:
  // The call list and the serial are process-wide, so both are reset here; without that, the ids
  // expected by a test would depend on the tests run before it.
  void SetUp() override {
    maintest::loadAppAssets();
    calls().clear();
    serial() = 0;
    rt::installClock(&clock);
    stage = std::make_shared<rt::Stage>();
    stage->setFrameRate(20);
    root = std::make_shared<rt::Sprite>();
    stage->addChild(root);
    ads = std::make_shared<AdManager>(std::weak_ptr<Main>(), "", 115, "mirvo", "1.0.0");
    ads->useInterAdMC();
    SceneController::Hooks h;
    // The hooks read the fixture's fields at the time of the call, so a test can change the frame
    // rate or the readiness in the middle of a change.
    h.fps = [this] { return fps; };
    h.readyToBuild = [this] { return ready; };
    h.firstBuild = [this] { ++firstBuilds; };
    sc = std::make_unique<SceneController>(root, ads, h);
    // At 20 fps this asks for int(20 * 1) * 0.6 = 12 frames within 1000 ms before a new screen may
    // start.
    sc->set_fps_ok_per(60);
    sc->set_fps_ok_sec(1);
    for (auto k : {SceneKind::of<A>(), SceneKind::of<B>(), SceneKind::of<C>(), SceneKind::of<D>()})
      sc->registScence(k);
  }
  // The controller goes first, while the fixture fields its hooks point at, the stage and the ad
  // manager still exist.
  void TearDown() override {
    sc.reset();
  }
  // The default step is one frame at 20 fps: 1000 / 20 = 50 ms. The clock moves before the tick,
  // so code run by the tick sees the new time.
  void frame(double ms = 50) {
    clock.advance(ms);
    stage->tick();
  }
  // Frames until the new screen has started (or limit), counting the start frame.
  int untilStarted(int limit = 100, double ms = 50) {
    for (int n = 1; n <= limit; ++n) {
      frame(ms);
      if (sc->isStarted()) return n;
    }
    return -1;
  }
  bool has(const std::string& c) const {
    return std::find(calls().begin(), calls().end(), c) != calls().end();
  }
  // Counts screens alone; the curtain and the interstitial are also children of the root and must
  // not disturb the number.
  int onDisplay() const {
    int n = 0;
    for (const auto& c : root->children()) n += c->is<IFScene>() ? 1 : 0;
    return n;
  }

  rt::ManualClock clock;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::Sprite> root;
  std::shared_ptr<AdManager> ads;
  std::unique_ptr<SceneController> sc;
  int fps = 20;
  bool ready = true;
  int firstBuilds = 0;
};

TEST_F(SceneControllerTest, FirstChangeUsesTheOneTimeGateAndStartsOnTheSwapFrame) {
  // The one-time gate needs int(20 * 0.5) * 0.6 = 6 frames, fewer than the 8 ticks the curtain
  // takes to the swap, so here the curtain decides the start frame.
  sc->onetime_set_fps_ok_per(60);
  sc->onetime_set_fps_ok_sec(0.5);
  sc->toScene<A>();
  // Frames 2..10 of the curtain: the swap comes on the 8th tick; 6 frames within 500 ms have
  // been counted by then, so the screen starts at once.
  EXPECT_EQ(untilStarted(), 8);
  EXPECT_EQ(firstBuilds, 1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"A#1:_start"}));
  // The one-time values were spent: the next change needs 12 frames within 1000 ms.
  sc->toScene<B>();
  EXPECT_DOUBLE_EQ(sc->useFpsOkSec(), 1.0);
  // Twelve frames are more than the 8 to the swap, so this time the gate decides and the built
  // screen waits behind the curtain.
  EXPECT_EQ(untilStarted(), 12);
  EXPECT_EQ(firstBuilds, 1) << "only the first build finishes start-up";
}

struct GateCase {
  int fps;
  double frameMs;
  int startsAfter;  // -1: the gate never passes within 60 frames
};

TEST_F(SceneControllerTest, GateNeedsItsShareOfFramesWithinTheWindow) {
  const GateCase cases[] = {
      {20, 50, 12},  // int(20 * 1) * 0.6 = 12 frames
      {20, 80, 12},  // 12 frames in 960 ms
      {20, 90, -1},  // 12 frames take 1080 ms: the window restarts for ever
      {24, 40, 15},  // int(24 * 1) * 0.6 = 14.4: 15 frames
  };
  for (const auto& c : cases) {
    fps = c.fps;
    sc->toScene<A>();
    EXPECT_EQ(untilStarted(60, c.frameMs), c.startsAfter) << c.fps << " fps, " << c.frameMs;
    // The frame length is what frees the stuck case: at 50 ms, 12 frames take 600 ms and fit the
    // window.
    while (!sc->isStarted()) {  // let a stuck gate through for the next case
      fps = 20;
      frame(50);
    }
  }
}

TEST_F(SceneControllerTest, CurtainHoldsUntilTheFirstScreenMayBeBuilt) {
  ready = false;
  sc->toScene<A>();
  for (int i = 0; i < 30; ++i) frame();
  // Thirty frames are far more than the swap needs, so a curtain still on this frame is being
  // held, not merely on its way.
  EXPECT_EQ(sc->loadingClip()->currentFrame(), SceneController::SWAP_FRAME);
  EXPECT_EQ(firstBuilds, 0);
  EXPECT_EQ(onDisplay(), 0);
  ready = true;
  frame();
  EXPECT_EQ(firstBuilds, 1);
  EXPECT_EQ(onDisplay(), 1);
  untilStarted();
  EXPECT_TRUE(has("A#1:_start"));
}

TEST_F(SceneControllerTest, CurtainCoversThenUncoversAndLeaves) {
  sc->toScene<A>();
  auto curtain = sc->loadingClip();
  EXPECT_EQ(curtain->parent(), root);
  EXPECT_EQ(curtain->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(curtain->x(), 320);
  EXPECT_DOUBLE_EQ(curtain->y(), 560);
  // Returns on the start frame, when the curtain still covers the new screen; the ten frames after
  // it play the uncovering to its end.
  untilStarted();
  EXPECT_EQ(root->getChildIndex(curtain), root->numChildren() - 1) << "curtain above the screen";
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(curtain->parent(), nullptr);
  EXPECT_EQ(curtain->currentFrame(), 18);
}

TEST_F(SceneControllerTest, PushAndReturnRestoreTheSameScreenWithFukki) {
  sc->toScene<A>();
  untilStarted();
  auto a = sc->getTargetScene();
  sc->addScene<B>(false);
  // The screen hears that it must wait inside the push itself, before any frame has run.
  EXPECT_TRUE(has("A#1:_taiki"));
  EXPECT_EQ(sc->getTaikiScene(), a);
  untilStarted();
  EXPECT_EQ(a->parent(), nullptr) << "the waiting screen is off the display";
  EXPECT_EQ(onDisplay(), 1);
  calls().clear();
  sc->toTaikiFukki();
  EXPECT_EQ(calls(), (std::vector<std::string>{"B#2:_remove"}));
  untilStarted();
  EXPECT_EQ(sc->getTargetScene(), a);
  EXPECT_EQ(a->parent(), root);
  // The returning screen gets _fukki and no second _start, and the pushed one is deleted before
  // that, so the two are not active together.
  EXPECT_EQ(calls(), (std::vector<std::string>{"B#2:_remove", "B#2:_delete", "A#1:_fukki"}));
  EXPECT_EQ(sc->getTaikiScene(), nullptr);
}

// A change lets memory go once the screen left is freed and before the next is built; nothing
// was shown before the first screen.
TEST_F(SceneControllerTest, AScreenLeftLetsMemoryGoBeforeTheNextIsBuilt) {
  releases().clear();
  sc->toScene<A>();
  untilStarted();
  EXPECT_TRUE(releases().empty());
  sc->toScene<B>();
  untilStarted();
  EXPECT_EQ(releases(), (std::vector<std::string>{"A#1:_delete / made 1"}));
  sc->addScene<C>(false);
  untilStarted();
  sc->toTaikiFukki();
  untilStarted();
  // In the push entry the last call is _taiki, since the screen left is kept, not freed. In the
  // return entry the count stays at 3, since the waiting screen is reused, and its _fukki has not
  // run yet.
  EXPECT_EQ(releases(), (std::vector<std::string>{"A#1:_delete / made 1", "B#2:_taiki / made 2",
                                                  "C#3:_delete / made 3"}));
}

TEST_F(SceneControllerTest, ThirdPushIsAnErrorAndChangesNothing) {
  sc->toScene<A>();
  untilStarted();
  sc->addScene<B>();
  untilStarted();
  sc->addScene<C>();
  untilStarted();
  auto current = sc->getTargetScene();
  auto waiting = sc->getTaikiScene();
  calls().clear();
  try {
    sc->addScene<D>();
    FAIL() << "a third push must raise";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
  }
  // The error must come before the current screen is told to wait; a _taiki in this list would
  // mean that the refused push had already changed something.
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(sc->getTargetScene(), current);
  EXPECT_EQ(sc->getTaikiScene(), waiting);
  EXPECT_TRUE(sc->isStarted());
  EXPECT_FALSE(sc->isChanging());
  // Both waiting screens come back in order.
  sc->toTaikiFukki();
  untilStarted();
  EXPECT_EQ(sc->getTargetScene(), waiting);
  sc->toTaikiFukki();
  untilStarted();
  EXPECT_EQ(sc->getTargetScene()->name(), "A");
}

TEST_F(SceneControllerTest, ReplaceWhileScreensWaitFreesThemAll) {
  sc->toScene<A>();
  untilStarted();
  sc->addScene<B>();
  untilStarted();
  calls().clear();
  sc->toScene<C>();
  // Both the current and the waiting screen are unhooked at once, freed on the swap frame.
  EXPECT_EQ(calls(), (std::vector<std::string>{"B#2:_remove", "A#1:_remove"}));
  untilStarted();
  EXPECT_TRUE(has("A#1:_delete"));
  EXPECT_TRUE(has("B#2:_delete"));
  EXPECT_EQ(sc->getTaikiScene(), nullptr);
  EXPECT_EQ(onDisplay(), 1);
  EXPECT_THROW(sc->toTaikiFukki(), SceneError);
}

TEST_F(SceneControllerTest, ReturnWithoutWaitingScreenRaisesAndChangesNothing) {
  sc->toScene<A>();
  untilStarted();
  calls().clear();
  try {
    sc->toTaikiFukki();
    FAIL();
  } catch (const SceneError& e) {
    // Checks that the message begins with the error mark: rfind from position 0 can match nowhere
    // else.
    EXPECT_EQ(std::string(e.what()).rfind("★ERROR:", 0), 0u);
  }
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(sc->isStarted());
  EXPECT_EQ(sc->getTargetScene()->name(), "A");
}

TEST_F(SceneControllerTest, UnregisteredKindRaisesBeforeAnythingChanges) {
  // Static because a template argument of pointer type must name an object with static storage.
  // This kind is left unregistered on purpose.
  constexpr static char kX[] = "X";
  sc->toScene<A>();
  untilStarted();
  calls().clear();
  try {
    sc->toScene<Probe<kX>>();
    FAIL();
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), "★ERROR:Xはシーンコントローラーに登録されていません！！");
  }
  EXPECT_THROW(sc->addScene<Probe<kX>>(), SceneError);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(sc->isStarted());
}

TEST_F(SceneControllerTest, ChangeDuringChangeLeavesNoScreenHalfBuilt) {
  sc->toScene<A>();
  untilStarted();
  // Before the swap frame of the first change, and again during its hold.
  sc->toScene<B>();
  frame();
  frame();
  sc->toScene<C>();
  for (int i = 0; i < 8; ++i) frame();  // C's swap: B was never built
  sc->toScene<D>();                     // during C's hold, before C started
  untilStarted();
  EXPECT_TRUE(has("A#1:_delete"));
  // The id itself shows that B was skipped: had B been constructed, C would be C#3. C was built
  // but not started, and it still gets _remove and _delete.
  EXPECT_FALSE(has("C#2:_start"));
  EXPECT_TRUE(has("C#2:_remove"));
  EXPECT_TRUE(has("C#2:_delete"));
  EXPECT_TRUE(has("D#3:_start"));
  EXPECT_EQ(onDisplay(), 1);
  EXPECT_EQ(sc->getTargetScene()->name(), "D");
  EXPECT_EQ(root->getChildIndex(sc->loadingClip()), root->numChildren() - 1);
}

TEST_F(SceneControllerTest, SuspendAndResumeReachOnlyTheStartedScreenThatWasSuspended) {
  sc->toScene<A>();
  untilStarted();
  sc->toScene<B>();
  calls().clear();
  sc->_chudan();  // during the change: no screen
  sc->_active();
  EXPECT_TRUE(calls().empty());
  untilStarted();
  calls().clear();
  sc->_active();  // B was never told _chudan
  EXPECT_TRUE(calls().empty());
  auto b = std::dynamic_pointer_cast<B>(sc->getTargetScene());
  b->throwOnChudan = true;
  EXPECT_NO_THROW(sc->_chudan());
  sc->_active();
  // A screen that threw on suspend still counts as suspended, so it hears the resume.
  EXPECT_EQ(calls(), (std::vector<std::string>{"B#2:_chudan", "B#2:_active"}));
  // The suspended screen is held weakly: once it is gone, a resume reaches nobody.
  sc->_chudan();
  sc->toScene<C>();
  untilStarted();
  // The test's own pointer would keep B alive and hide whether the controller holds it weakly.
  b.reset();
  calls().clear();
  sc->_active();
  EXPECT_TRUE(calls().empty());
}

TEST_F(SceneControllerTest, ChangesWithoutAdsCountNothing) {
  auto& ia = *ads->interAdMC;
  sc->toScene<A>();
  untilStarted();
  EXPECT_EQ(ia.kirikaeCntNow, 0) << "the first change counts nothing";
  sc->toScene<B>(false);
  untilStarted();
  sc->addScene<C>(false);
  untilStarted();
  sc->toTaikiFukki(false);
  untilStarted();
  EXPECT_EQ(ia.kirikaeCntNow, 0);
  sc->addScene<C>();
  untilStarted();
  sc->toTaikiFukki();
  untilStarted();
  sc->toScene<A>();
  untilStarted();
  // The three changes made without an argument count one each: push, return and replace.
  EXPECT_EQ(ia.kirikaeCntNow, 3);
}

TEST_F(SceneControllerTest, DueInterstitialHoldsTheCurtainUntilClosed) {
  ads->_on_page_title("Ad page");
  ASSERT_TRUE(ads->sinsaCheck());
  auto& ia = *ads->interAdMC;
  sc->toScene<A>();
  untilStarted();
  // The change below raises this to 5, which makes an interstitial due. Showing it puts the count
  // back to 0, as checked further down.
  ia.kirikaeCntNow = 4;
  sc->toScene<B>();  // the fifth counted change
  EXPECT_EQ(untilStarted(40), -1);
  EXPECT_TRUE(ads->_is_disp_interAdMC());
  EXPECT_EQ(sc->loadingClip()->currentFrame(), SceneController::HOLD_FRAME);
  EXPECT_EQ(root->getChildIndex(ads->interAdMC), root->numChildren() - 1);
  EXPECT_EQ(ia.kirikaeCntNow, 0);
  EXPECT_FALSE(has("B#2:_start"));
  ads->_stop_interAdMC();
  // A fresh window opens and no second interstitial shows for this change.
  int n = untilStarted(40);
  EXPECT_GT(n, 0);
  EXPECT_LE(n, 12);
  EXPECT_TRUE(has("B#2:_start"));
  EXPECT_FALSE(ads->_is_disp_interAdMC());
}

struct DecisionCase {
  const char* what;
  bool sceneChangeOn, interAD, alreadyUp, serving;
  // Both times are in seconds, sinceLast being the age of the last interstitial. The period must
  // be exceeded: 121 against 120 shows, 120 does not. The count needs only to reach its maximum: 5
  // of 5 shows. A value just below either limit asks for a reload ahead of time, and 0 turns a
  // limit off.
  int dispSec, sinceLast, cntMax, cntNow;
  bool shown;
  int reloads;
  bool lastCMTimeNow;
};

TEST_F(SceneControllerTest, InterstitialDecisionTable) {
  const DecisionCase cases[] = {
      {"mode off stamps the time", false, true, false, true, 120, 500, 5, 9, false, 0, true},
      {"no ads allowed", true, false, false, true, 120, 500, 5, 9, false, 0, false},
      {"already up", true, true, true, true, 120, 500, 5, 9, false, 0, false},
      {"period over", true, true, false, true, 120, 121, 5, 0, true, 1, true},
      {"period exactly", true, true, false, true, 120, 120, 5, 0, false, 1, false},
      {"period soon: preload", true, true, false, true, 120, 118, 5, 0, false, 1, false},
      {"period far", true, true, false, true, 120, 100, 5, 0, false, 0, false},
      {"fifth change", true, true, false, true, 120, 10, 5, 5, true, 1, true},
      {"fourth change preloads", true, true, false, true, 120, 10, 5, 4, false, 1, false},
      {"not serving", true, true, false, false, 120, 500, 5, 9, false, 2, false},
      {"limits off", true, true, false, true, 0, 5000, 0, 50, false, 0, false},
  };
  for (const auto& c : cases) {
    // A new manager for each row, so that serving state, counters and an interstitial left up do
    // not carry over into the next.
    ads = std::make_shared<AdManager>(std::weak_ptr<Main>(), "", 115, "mirvo", "1.0.0");
    ads->useInterAdMC();
    if (c.serving) ads->_on_page_title("Ad page");
    if (c.alreadyUp) {
      ASSERT_TRUE(ads->_start_interAdMC());
    }
    SceneController::Hooks h;
    sc = std::make_unique<SceneController>(root, ads, h);
    sc->registScence(SceneKind::of<A>());
    auto& ia = *ads->interAdMC;
    ia.setSceneChangeOn(c.sceneChangeOn);
    ia.dispSec = c.dispSec;
    ia.kirikaeCntMax = c.cntMax;
    ia.kirikaeCntNow = c.cntNow;
    // Read once, so that the age set below and the final comparison use the same second.
    const int64_t now = rt::nowSeconds();
    ia.lastCMTime = now - c.sinceLast;
    ia.reloadRequests = 0;
    sc->toScene<A>(c.interAD);  // the first change: counts nothing, stops nothing up
    if (c.alreadyUp) ads->_start_interAdMC();
    // Set again right before the decision, so the age is exactly sinceLast whatever the calls
    // above did to it.
    ia.lastCMTime = now - c.sinceLast;
    const bool wasUp = ads->_is_disp_interAdMC();
    EXPECT_EQ(sc->interAdDecision(), c.shown) << c.what;
    // An interstitial that was already up stays up although the decision is false, hence the
    // second term.
    EXPECT_EQ(ads->_is_disp_interAdMC(), c.shown || wasUp) << c.what;
    EXPECT_EQ(ia.reloadRequests, c.reloads) << c.what;
    EXPECT_EQ(ia.lastCMTime == now, c.lastCMTimeNow) << c.what;
  }
}

TEST_F(SceneControllerTest, AdAllowedChangeStopsOverlaysAndNotOtherwise) {
  ads->_on_page_title("Ad page");
  sc->toScene<A>();
  untilStarted();
  ASSERT_TRUE(ads->_start_interAdMC());
  sc->toScene<B>(false);
  EXPECT_TRUE(ads->_is_disp_interAdMC()) << "a change without ads leaves the interstitial";
  ads->_stop_interAdMC();
  untilStarted(40);
  ASSERT_TRUE(ads->_start_interAdMC());
  sc->toScene<C>();
  // Checked without running a frame: the request itself takes the interstitial down.
  EXPECT_FALSE(ads->_is_disp_interAdMC());
}

TEST_F(SceneControllerTest, ReturnRequestedBeforeThePushedScreenIsBuiltLetsThePushFinish) {
  sc->toScene<A>();
  untilStarted();
  calls().clear();
  sc->addScene<B>(false);
  frame();  // the curtain is closing; B is not built yet
  // A has already been told to wait, but there is no B yet to return from. The request must
  // neither raise nor cancel the push: B starts and A goes on waiting.
  sc->toTaikiFukki(true);
  ASSERT_GT(untilStarted(), 0);
  ASSERT_TRUE(sc->getTargetScene());
  EXPECT_EQ(sc->getTargetScene()->name(), "B");
  EXPECT_TRUE(sc->getTaikiScene());
  EXPECT_TRUE(has("B#2:_start"));
  EXPECT_EQ(onDisplay(), 1);
}

TEST_F(SceneControllerTest, ResumeReachesOnlyTheScreenToldOfThisSuspend) {
  sc->toScene<A>();
  untilStarted();
  // A complete suspend and resume first, so that A has been told once. A record left from this
  // pair must not let the later resume reach A, which is back and started by then but did not hear
  // the second suspend.
  sc->_chudan();
  sc->_active();
  sc->addScene<B>();
  untilStarted();
  sc->toTaikiFukki();
  frame();
  calls().clear();
  sc->_chudan();   // during the change: no started screen hears it
  untilStarted();  // frames go on (the suspend of a video on iOS keeps them running)
  sc->_active();
  EXPECT_FALSE(has("A#1:_active"));
}

}  // namespace

namespace {

TEST_F(SceneControllerTest, AScreenFailingOnSuspendIsLoggedAndTheSuspendGoesOn) {
  sc->toScene<B>();
  untilStarted();
  std::dynamic_pointer_cast<B>(sc->getTargetScene())->throwOnChudan = true;
  // Capturing begins after the change and before the suspend, so the lines found come from the
  // suspend.
  rt::LogCapture log;
  EXPECT_NO_THROW(sc->_chudan());
  // The log names the screen by its plain name, without the probe's serial, and carries the text
  // of the exception as well.
  EXPECT_TRUE(log.contains(rt::LogLevel::Error, "SceneController", "B failed on suspend"));
  EXPECT_TRUE(log.contains("screen failed to save"));
}

}  // namespace
