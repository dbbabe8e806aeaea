/*
 * Tests dialogs built on PopUpBase against a real stage, together with the backdrop and animation
 * classes they use and the packaged frame symbols. A dialog is opened with _set() and then driven
 * by frames: the stage ticks its timeline and the owner's poll moves popStat from 1 (opening) to 2
 * (open), 3 (closing) and back to 0. The poll that ends a closing runs the callback and returns
 * the result. A full-screen button below the dialog shows whether taps get through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/AnimBase.h"
#include "frame/DummySprite.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "popup_assets.h"

namespace {

// The sample dialog with the usual OK button: closing through it gives 7.
class SamplePop : public PopUpBase {
 public:
  explicit SamplePop(PopUpContext ctx, bool perOpening = false)
      : PopUpBase("PopUpSample", std::move(ctx)) {
    backdropPerOpening_ = perOpening;
  }
  // Registers the button at each opening, since the end of a closing drops the registrations.
  void _set(std::function<void()> closeFunc) override {
    PopUpBase::_set(std::move(closeFunc));
    _startOpen();
    _addButton(okBtn(), [this](rt::MouseEvent& e) { _toOk(e); });
  }
  std::shared_ptr<rt::DisplayObject> okBtn() { return rt::findByPath(*this, "panel.okBtn"); }
  using PopUpBase::_close_set;

 protected:
  // The 7 is not handed out here: it is kept until the closing has played out and then comes back
  // from one poll.
  void _toOk(rt::MouseEvent&) override { _startClose(7); }
};

// screenBtn covers the whole screen below the dialog, so screenTaps counts the taps that get past
// it.
class PopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frametest::loadFrameAssets();
    stage->addChild(screen);
    screen->graphics().beginFill(0xFFFFFF);
    screen->graphics().drawRect(0, 0, 640, 1120);
    screen->graphics().endFill();
    screenBtn->graphics().beginFill(0x00FF00);
    screenBtn->graphics().drawRect(0, 0, 640, 1120);
    screenBtn->graphics().endFill();
    screen->addChild(screenBtn);
    cm->addEventListener(screenBtn, [this](rt::MouseEvent&) { ++screenTaps; });
    ctx.clickManager = cm;
    ctx.playSE = [this](const std::string& id) { sounds.push_back(id); };
  }
  std::shared_ptr<SamplePop> makePop(bool perOpening = false) {
    auto p = std::make_shared<SamplePop>(ctx, perOpening);
    p->initialize();
    stage->addChild(p);
    return p;
  }
  // One frame: the timeline advances, then the owner polls.
  int frame(SamplePop& p) {
    stage->tick();
    return p._play_loop_int();
  }
  void tapOk(SamplePop& p) {
    rt::Point g = p.okBtn()->localToGlobal({0, 0});
    stage->pointerDown(g.x, g.y);
    stage->pointerUp(g.x, g.y);
  }
  // The limit makes a dialog that does not open fail here instead of hanging. A failed ASSERT
  // leaves this helper, not the calling test.
  void openFully(SamplePop& p) {
    for (int i = 0; i < 40 && p.getPopStat() != 2; ++i) frame(p);
    ASSERT_EQ(p.getPopStat(), 2);
  }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> screenBtn = std::make_shared<rt::Sprite>();
  std::shared_ptr<MyClickManager> cm = std::make_shared<MyClickManager>(-0.3);
  PopUpContext ctx;
  std::vector<std::string> sounds;
  int screenTaps = 0;
};

TEST_F(PopUpTest, BuiltParkedAndOpensFromItsLabels) {
  auto p = makePop();
  EXPECT_EQ(p->x(), PopUpBase::PARK_X);
  EXPECT_FALSE(p->visible());
  EXPECT_FALSE(p->mouseChildren());
  ASSERT_TRUE(p->getDummySprite());
  EXPECT_EQ(p->getChildIndex(*p->getDummySprite()), 0) << "the backdrop is the bottom child";

  p->_set([] {});
  EXPECT_EQ(p->x(), 0);
  EXPECT_TRUE(p->visible());
  EXPECT_EQ(p->getPopStat(), 1);
  EXPECT_EQ(p->getDummySprite()->alpha(), 0);
  // Open, stop, close and end frames as read from the clip's labels; the curve test below computes
  // with these numbers.
  EXPECT_EQ((std::vector<int>{p->openFrame(), p->stopFrame(), p->closeFrame(), p->endFrame()}),
            (std::vector<int>{2, 16, 17, 22}));
  EXPECT_EQ(p->currentFrame(), 2);
}

// Opening, the strength is 0.8 * frame / stop frame: 0.1 on frame 2 and 0.8 on frame 16. Closing,
// it is what is left of 0.8 at frame / end frame, times the length of the closing, 22 - 17 = 5:
// frame 17 gives 0.1818 * 5 = 0.909, a step up from 0.8, frame 21 gives 0.182 and frame 22 gives
// 0. The cap at 1 is not reached with these labels.
TEST_F(PopUpTest, BackdropFollowsTheOpeningAndClosingCurves) {
  auto p = makePop();
  p->_set([] {});
  auto bd = p->getDummySprite();
  for (int f = 2; f <= 16; ++f) {
    // _set() has already put the clip on frame 2, so that frame is polled without a tick; frame 17
    // below is treated alike after the tap.
    if (f > 2)
      frame(*p);
    else
      p->_play_loop_int();
    ASSERT_EQ(p->currentFrame(), f);
    EXPECT_NEAR(bd->alpha(), 0.8 * f / 16, 1e-9) << "frame " << f;
  }
  EXPECT_EQ(p->getPopStat(), 2);
  EXPECT_DOUBLE_EQ(bd->alpha(), 0.8) << "full strength exactly at the stop frame";
  frame(*p);
  EXPECT_EQ(p->currentFrame(), 16) << "the clip stops itself on the stop frame";

  tapOk(*p);
  ASSERT_EQ(p->getPopStat(), 3);
  for (int f = 17; f <= 22; ++f) {
    if (f > 17)
      frame(*p);
    else
      p->_play_loop_int();
    if (f == 22) break;
    const double expect = std::min(1.0, (0.8 - 0.8 * f / 22) * (22 - 17));
    EXPECT_NEAR(bd->alpha(), expect, 1e-9) << "frame " << f;
  }
  EXPECT_GT((0.8 - 0.8 * 17 / 22.0) * 5, 0.8) << "a long close starts above full strength";
  EXPECT_NEAR(bd->alpha(), 0, 1e-9);
}

TEST_F(PopUpTest, ButtonsWorkOnlyOnceFullyOpenAndBackdropSwallowsTaps) {
  auto p = makePop();
  p->_set([] {});
  frame(*p);
  tapOk(*p);
  EXPECT_EQ(p->getPopStat(), 1) << "buttons are disabled while opening";
  EXPECT_EQ(screenTaps, 0) << "the dim backdrop takes taps aimed behind the dialog";
  stage->pointerDown(20, 20);
  stage->pointerUp(20, 20);
  EXPECT_EQ(screenTaps, 0);
  openFully(*p);
  tapOk(*p);
  EXPECT_EQ(p->getPopStat(), 3);
  // The click manager stays in place while closing, so it is popStat 3 that has to keep the button
  // from starting a second close.
  tapOk(*p);
  EXPECT_EQ(sounds, (std::vector<std::string>{"close"})) << "a second tap acts no more";
}

TEST_F(PopUpTest, DimBackdropIsDrawnOverTheScreen) {
  auto p = makePop();
  rt::Renderer r;
  // Renders the stage anew at each call. The stride is added before the cast because it counts
  // bytes, not pixels.
  auto pixel = [&](int x, int y) {
    const auto& f = r.render(*stage);
    return reinterpret_cast<const uint32_t*>(f.pixels + y * f.stride)[x];
  };
  // The green button would otherwise cover the white that the blend is computed on.
  screenBtn->setVisible(false);
  EXPECT_EQ(pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
  p->_set([] {});
  openFully(*p);
  const uint32_t red = (pixel(5, 5) >> 16) & 0xFF;
  // 44 * 0.8 + 255 * 0.2 = 86.2; the tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(red, 0x2C * 0.8 + 255 * 0.2, 2) << "the dim colour at 0.8 over white";
}

// By the time the callback runs popStat is already 0, but the result has not been returned yet.
// The loop stops at the first result, and the poll after it must give 0 again without a second
// call.
TEST_F(PopUpTest, CallbackRunsOnceBeforeTheResult) {
  auto p = makePop();
  int calls = 0;
  bool returned = false;
  p->_set([&] {
    ++calls;
    EXPECT_FALSE(returned) << "the callback runs inside the poll that returns the result";
    EXPECT_EQ(p->getPopStat(), 0);
  });
  openFully(*p);
  tapOk(*p);
  int result = 0;
  for (int i = 0; i < 10 && result == 0; ++i) result = frame(*p);
  returned = true;
  EXPECT_EQ(result, 7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frame(*p), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p->x(), PopUpBase::PARK_X);
  EXPECT_FALSE(p->visible());
  EXPECT_FALSE(cm->getClickFlg(p->okBtn())) << "the buttons' registrations are dropped";
}

TEST_F(PopUpTest, SecondOpeningReusesLabelsAndStillSwallowsTaps) {
  auto p = makePop();
  for (int round = 0; round < 2; ++round) {
    int calls = 0;
    p->_set([&] { ++calls; });
    EXPECT_EQ(p->currentFrame(), 2);
    openFully(*p);
    stage->pointerDown(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_EQ(screenTaps, 0) << "round " << round;
    tapOk(*p);
    int result = 0;
    for (int i = 0; i < 10 && result == 0; ++i) result = frame(*p);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(calls, 1);
  }
  // Once closed, the same point reaches screenBtn, which shows that the zeros above came from the
  // backdrop.
  stage->pointerDown(20, 20);
  stage->pointerUp(20, 20);
  EXPECT_EQ(screenTaps, 1) << "a closed dialog takes no taps";
}

// CLOSE_FUNC_STOP parks the dialog at once, without playing the closing, and drops the stored
// callback, so the CLOSE_FUNC_START that follows has nothing to call.
TEST_F(PopUpTest, CloseSetStopParksWithoutCallingAndForgets) {
  auto p = makePop();
  int calls = 0;
  p->_set([&] { ++calls; });
  p->_close_set(PopUpBase::CLOSE_FUNC_STOP);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(p->x(), PopUpBase::PARK_X);
  EXPECT_FALSE(p->visible());
  EXPECT_FALSE(p->mouseEnabled());
  EXPECT_FALSE(p->mouseChildren());
  p->_close_set(PopUpBase::CLOSE_FUNC_START);
  EXPECT_EQ(calls, 0) << "the callback was forgotten";
}

// In this mode the backdrop, and the hit area that goes with it, exist from _set() until popStat
// is back at 0.
TEST_F(PopUpTest, PerOpeningBackdropLivesFromOpeningToEnd) {
  auto p = makePop(true);
  EXPECT_FALSE(p->getDummySprite());
  p->_set([] {});
  ASSERT_TRUE(p->getDummySprite());
  openFully(*p);
  tapOk(*p);
  for (int i = 0; i < 10 && p->getPopStat() != 0; ++i) frame(*p);
  EXPECT_FALSE(p->getDummySprite());
  EXPECT_FALSE(p->hitArea());
}

TEST_F(PopUpTest, RemoveDropsBackdropAndButtons) {
  auto p = makePop();
  p->_set([] {});
  p->_remove();
  EXPECT_FALSE(p->getDummySprite());
  EXPECT_FALSE(p->hitArea());
  EXPECT_EQ(cm->recordCount(), 1u) << "only the screen's own button is left";
}

// A dialog whose opening goes on for a few frames on its stop frame, that tells when it closes,
// and whose own closing step starts the closing without the base's helper.
class HoldingPop : public SamplePop {
 public:
  explicit HoldingPop(PopUpContext ctx) : SamplePop(std::move(ctx)) {}
  int holdFrames = 3;
  int heldFor = 0;
  std::vector<std::string>* trace = nullptr;
  // Sets no result, unlike _startClose(), so a result left from an earlier closing would come out
  // of the poll that ends this one.
  void closeByHand() {
    popStat = 3;
    gotoAndPlay(closeFrame());
  }

 protected:
  // True ends the opening. Counting before comparing gives three refusals with holdFrames at 3 and
  // a yes on the fourth call; with 0 the first call says yes.
  bool _openingAtStop() override { return ++heldFor > holdFrames; }
  void _onClosed() override {
    if (trace) trace->push_back("closed");
  }
};

TEST_F(PopUpTest, OpeningWorkOnTheStopFrameKeepsTheButtonsOffUntilItIsDone) {
  auto p = std::make_shared<HoldingPop>(ctx);
  p->initialize();
  stage->addChild(p);
  p->_set([] {});
  for (int i = 0; i < 40 && p->currentFrame() != p->stopFrame(); ++i) frame(*p);
  ASSERT_EQ(p->currentFrame(), p->stopFrame());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p->getPopStat(), 1) << "held on the stop frame, poll " << i;
    tapOk(*p);
    EXPECT_EQ(p->getPopStat(), 1);
    frame(*p);
  }
  EXPECT_EQ(p->getPopStat(), 2);
  // The poll that reached the stop frame asked once and the three polls of the loop asked again.
  EXPECT_EQ(p->heldFor, 4);
  tapOk(*p);
  EXPECT_EQ(p->getPopStat(), 3);
}

TEST_F(PopUpTest, ClosedHookRunsBeforeTheCallbackAndAReopeningForgetsAnOldResult) {
  auto p = std::make_shared<HoldingPop>(ctx);
  p->holdFrames = 0;
  std::vector<std::string> trace;
  p->trace = &trace;
  p->initialize();
  stage->addChild(p);
  p->_set([&] { trace.push_back("callback"); });
  openFully(*p);
  tapOk(*p);                                  // result 7 kept for the end of this closing...
  p->_close_set(PopUpBase::CLOSE_FUNC_STOP);  // ...which never comes: the owner parks it
  p->_set([&] { trace.push_back("callback"); });
  openFully(*p);
  p->closeByHand();
  // Starts at -1 so that the 0 expected below must come from a poll.
  int result = -1;
  for (int i = 0; i < 10 && p->getPopStat() != 0; ++i) result = frame(*p);
  EXPECT_EQ(result, 0) << "the parked closing's result does not leak into this one";
  // A single pair: the parked closing ran neither the hook nor the callback.
  EXPECT_EQ(trace, (std::vector<std::string>{"closed", "callback"}));
}

TEST(DummySpriteTest, AlphaLoopsAndRemove) {
  auto user = std::make_shared<rt::MovieClip>();
  auto d = std::make_shared<DummySprite>();
  d->_start_usugurai(user);
  EXPECT_EQ(user->getChildIndex(*d), 0);
  EXPECT_TRUE(d->visible());
  EXPECT_EQ(d->getBounds(*user), rt::Rectangle(-120, -100, 880, 1320));
  struct Case {
    double p;
    int n;
    double plus, minus;
  };
  // Opening gives 0.8 * p, closing (0.8 - 0.8 * p) * n. The third case asks for 0.6 * 2 = 1.2 and
  // reads back 1.
  for (Case c : {Case{0.5, 1, 0.4, 0.4}, Case{1, 1, 0.8, 0}, Case{0.25, 2, 0.2, 1.0}}) {
    d->_alpha_plus_loop(c.p);
    EXPECT_NEAR(d->alpha(), c.plus, 1e-12);
    d->_alpha_minus_loop(c.p, c.n);
    EXPECT_NEAR(d->alpha(), c.minus, 1e-12) << "capped at 1 by the display";
  }
  d->_remove();
  EXPECT_FALSE(user->hitArea());
  EXPECT_FALSE(d->parent());

  // A hidden sprite can still serve as the hit area, so it takes taps without being drawn.
  auto catcher = std::make_shared<DummySprite>();
  catcher->_start(user, 0, 0, 300, 200, 0);
  EXPECT_FALSE(catcher->visible());
  EXPECT_EQ(user->hitArea(), catcher);
}

TEST(AnimBaseTest, BuiltHiddenUntappableAtOrigin) {
  frametest::loadFrameAssets();
  auto a = std::make_shared<AnimBase>("PopUpSample");
  EXPECT_FALSE(a->visible());
  EXPECT_FALSE(a->mouseEnabled());
  EXPECT_FALSE(a->mouseChildren());
  EXPECT_EQ(a->x(), 0);
  EXPECT_EQ(a->y(), 0);
  EXPECT_EQ(a->getAnimStat(), 0);
}

}  // namespace

namespace {

TEST(PopUpAssetsTest, FrameSymbolsValidateAndCloseButtonTapsBeyondItsDrawing) {
  frametest::loadFrameAssets();
  // A library of its own, so that validate() judges frame.json alone and not what the shared
  // library already holds.
  rt::SymbolLibrary only;
  auto err = rt::loadAssetFile(rt::packagedAssetsDir() + "/frame/frame.json", only);
  // The message is evaluated only when the assertion fails, so an empty err is not read.
  ASSERT_FALSE(err) << err->text();
  EXPECT_TRUE(only.validate().empty());
  for (const char* name : {"AdGuide", "DummyArea", "TapGuide"}) {
    auto c = rt::symbols().instantiate(name);
    EXPECT_FALSE(c->visible()) << name << " hides itself";
  }
  for (const char* name : {"BitmapPlaceholder", "BackGuide"}) {
    auto holder = std::make_shared<rt::Sprite>();
    auto c = holder->addChild(rt::symbols().instantiateAs<rt::MovieClip>(name));
    c->gotoAndStop(1);
    EXPECT_FALSE(c->visible()) << name;
  }

  auto stage = std::make_shared<rt::Stage>();
  auto btn = rt::symbols().instantiateAs<rt::MovieClip>("CloseButton");
  ASSERT_TRUE(btn);
  ASSERT_TRUE(btn->hitArea()) << "kakudai is the tap area";
  btn->setX(200);
  btn->setY(200);
  stage->addChild(btn);
  MyClickManager cm(-0.3);
  int taps = 0;
  cm.addEventListener(btn, [&](rt::MouseEvent&) { ++taps; });
  stage->pointerDown(200 + 42, 200 + 42);  // outside the 30 px face, inside the 50 px area
  stage->pointerUp(200 + 42, 200 + 42);
  EXPECT_EQ(taps, 1);
}

}  // namespace
