/*
 * Sends hand-made touches to a stage and checks where a pinch and pan view puts its content. The
 * fixture hangs the content under the view; the tests then play fingers by id and read position,
 * scale and flags. One finger pans, two zoom about their midpoint, and isFix decides whether the
 * content is held to its window, so tests of free zooming switch it off before the first touch.
 * The matrix helper is tested on bare points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frame/MyMultiDraggable.h"
#include "platform/display/Stage.h"

namespace {

using rt::TouchPhase;

// A screen at the stage's origin holding the zoomable content, 600 x 1000 at (20, 60).
class PinchTest : public ::testing::Test {
 protected:
  // zoomMc must hang in screen before _initialize(), which puts the view in its place there, and
  // back must be drawn and placed before its bounds are taken.
  void SetUp() override {
    stage->addChild(screen);
    back->graphics().beginFill(0x4caf50);
    back->graphics().drawRect(0, 0, 600, 1000);
    back->graphics().endFill();
    back->setX(20);
    back->setY(60);
    zoomMc->addChild(back);
    screen->addChild(zoomMc);
    button->graphics().beginFill(0xff0000);
    button->graphics().drawRect(250, 450, 100, 100);
    button->graphics().endFill();
    screen->addChild(button);
    view = std::make_shared<MyMultiDraggable>(stage);
    view->_initialize(zoomMc, back->getBounds(*zoomMc));
    view->setRotateEnabled(false);
    view->isFix = true;
    view->SCALE_MIN = view->SCALE_MIN_OVER = 1;
    view->SCALE_MAX = view->SCALE_MAX_OVER = 2.5;
    view->_start();
  }
  void down(int id, double x, double y) { stage->touch(id, TouchPhase::Begin, x, y); }
  void move(int id, double x, double y) { stage->touch(id, TouchPhase::Move, x, y); }
  void up(int id, double x, double y) { stage->touch(id, TouchPhase::End, x, y); }
  double s() const { return view->scaleX(); }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> zoomMc = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> back = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> button = std::make_shared<rt::Sprite>();
  std::shared_ptr<MyMultiDraggable> view;
};

TEST_F(PinchTest, InitializePutsTheViewInTheTargetsPlace) {
  EXPECT_EQ(view->parent(), screen);
  EXPECT_EQ(screen->getChildIndex(*view), 0);
  EXPECT_EQ(zoomMc->parent(), view);
  EXPECT_EQ(view->OBJECT_RECT, rt::Rectangle(20, 60, 600, 1000));
}

// The button spans 250 to 350 by 450 to 550, so the touch starts at its middle. flgReset() clears
// the flags while the finger is still down.
TEST_F(PinchTest, OneFingerPansFromAnywhereAlsoAButton) {
  down(0, 300, 500);  // on the button
  move(0, 330, 520);
  EXPECT_DOUBLE_EQ(view->x(), 30);
  EXPECT_DOUBLE_EQ(view->y(), 20);
  EXPECT_TRUE(view->isMove());
  EXPECT_FALSE(view->isZoom());
  view->flgReset();
  EXPECT_FALSE(view->isMove());
  up(0, 330, 520);
}

struct ClampCase {
  double scale;
  double dx, dy;
  double x, y;  // where the view ends up
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " moved " << c.dx << "," << c.dy;
}

class PinchClamp : public PinchTest, public ::testing::WithParamInterface<ClampCase> {};

// The content's left edge lies at x + 20 * scale, so the limits on x change with the scale. At
// scale 1, x = -120 puts the left edge at -100 and x = 120 puts the right edge at 740, which spans
// the window's 840. At scale 2.5, x = -150 gives -150 + 50 = -100 and x = -810 gives -810 + 50 +
// 1500 = 740.
TEST_P(PinchClamp, ContentKeepsToTheWindow) {
  const auto& c = GetParam();
  view->setScaleX(c.scale);
  view->setScaleY(c.scale);
  down(0, 300, 500);
  move(0, 300 + c.dx, 500 + c.dy);
  EXPECT_NEAR(view->x(), c.x, 1e-9);
  EXPECT_NEAR(view->y(), c.y, 1e-9);
}

// Scale 1: 600 x 1000 fits the 840 x 1320 window and may go up to its edges, no further.
// Scale 2.5: 1500 x 2500 is larger and must cover the window.
INSTANTIATE_TEST_SUITE_P(
    Window, PinchClamp,
    ::testing::Values(ClampCase{1, -500, 0, -120, 0}, ClampCase{1, 500, 0, 120, 0},
                      ClampCase{1, 0, -500, 0, -160}, ClampCase{1, 0, 500, 0, 160},
                      ClampCase{1, -50, 30, -50, 30}, ClampCase{2.5, 500, 500, -150, -250},
                      ClampCase{2.5, -2000, -3000, -810, -1430}));

// A step multiplies the scale by 1 plus a hundredth per pixel, whatever the distance between the
// fingers: 3 px gives 1.03 though they are over 200 px apart. Dropped steps still move the
// reference on, otherwise the first 3 px step would count all 13 px.
TEST_F(PinchTest, SmallPinchStepsAreDroppedLargerOnesZoom) {
  view->isFix = false;
  down(0, 200, 500);
  down(1, 400, 500);
  move(1, 400, 500);  // takes the reference distance
  for (int i = 1; i <= 5; ++i) move(1, 400 + 2 * i, 500);
  EXPECT_DOUBLE_EQ(s(), 1) << "2 px per event never zooms";
  double expect = 1;
  for (int i = 1; i <= 5; ++i) {
    move(1, 410 + 3 * i, 500);
    expect *= 1.03;
    EXPECT_NEAR(s(), expect, 1e-9);
  }
  EXPECT_TRUE(view->isZoom());
  EXPECT_FALSE(view->isMove());
}

// The 20 px step asks for 2.4 * 1.2 = 2.88 and is cut to 2.5. Steps of -10 px shrink by 0.9 and
// would pass below 1 at the ninth; the fingers end 20 px apart without crossing.
TEST_F(PinchTest, ScaleIsHeldWithinItsRange) {
  view->isFix = false;
  view->setScaleX(2.4);
  view->setScaleY(2.4);
  down(0, 200, 500);
  down(1, 400, 500);
  move(1, 400, 500);
  move(1, 420, 500);
  EXPECT_DOUBLE_EQ(s(), 2.5);
  EXPECT_DOUBLE_EQ(view->scaleY(), 2.5);
  for (int i = 1; i <= 20; ++i) move(1, 420 - 10 * i, 500);
  EXPECT_DOUBLE_EQ(s(), 1);
}

TEST_F(PinchTest, ContentUnderTheDownMidpointStaysPut) {
  view->isFix = false;
  view->setScaleX(1.5);
  view->setScaleY(1.5);
  view->setX(-50);
  view->setY(-30);
  down(0, 200, 400);
  down(1, 400, 600);
  const rt::Point anchor{300, 500};
  // Taken before the zoom starts. The fingers' current midpoint drifts, to (314, 510) at the last
  // step, yet the zoom stays centred on the midpoint of the down positions.
  const rt::Point under = view->globalToLocal(anchor);
  move(1, 400, 600);
  for (int i = 1; i <= 4; ++i) {
    move(1, 400 + 10 * i, 600 + 5 * i);
    move(0, 200 - 3 * i, 400);
    rt::Point now = view->localToGlobal(under);
    EXPECT_NEAR(now.x, anchor.x, 1e-6);
    EXPECT_NEAR(now.y, anchor.y, 1e-6);
  }
  EXPECT_GT(s(), 1.5);
  EXPECT_DOUBLE_EQ(view->center().x, 300);
}

TEST_F(PinchTest, LiftingOneFingerTurnsThePinchIntoAPanWithoutAJump) {
  view->isFix = false;
  down(0, 200, 500);
  down(1, 400, 500);
  move(1, 400, 500);
  move(1, 450, 500);
  const double scale = s();
  ASSERT_GT(scale, 1);
  up(0, 200, 500);
  // Read after the lift, so that a jump on the next move would show. The pan is in stage pixels,
  // not divided by the scale of 1.5.
  const double x0 = view->x(), y0 = view->y();
  move(1, 450, 500);
  EXPECT_DOUBLE_EQ(view->x(), x0) << "pans from the remaining finger's current point";
  move(1, 460, 505);
  EXPECT_DOUBLE_EQ(s(), scale);
  EXPECT_NEAR(view->x(), x0 + 10, 1e-9);
  EXPECT_NEAR(view->y(), y0 + 5, 1e-9);
  EXPECT_TRUE(view->isMove());
}

TEST_F(PinchTest, ThirdFingerIsTrackedAndANewPairDoesNotJump) {
  view->isFix = false;
  down(0, 100, 500);
  down(1, 300, 500);
  down(2, 600, 500);
  EXPECT_EQ(view->_downQueue.size(), 3u);
  move(0, 100, 500);
  move(2, 650, 500);
  EXPECT_DOUBLE_EQ(s(), 1) << "the third finger does not change the gesture";
  up(0, 100, 500);  // the pair is now fingers 1 and 2, 350 px apart
  move(1, 301, 500);
  EXPECT_DOUBLE_EQ(s(), 1) << "the new pair takes its own reference distance";
  move(1, 291, 500);  // 10 px further apart: 10 %
  EXPECT_NEAR(s(), 1.1, 1e-9);
}

TEST_F(PinchTest, ShrinkingPinchClampsGrowingOneDoesNot) {
  view->setScaleX(2);
  view->setScaleY(2);
  view->setX(400);  // content far right: left edge at 440, beyond what the window allows
  down(0, 200, 500);
  down(1, 400, 500);
  move(1, 400, 500);
  // The midpoint at x = 300 lies left of the view's origin at 400, so zooming by 1.1 about it
  // pushes the origin right, to 410. The later step of -15 px leaves 2.2 * 0.85 = 1.87, still
  // wider than the window, so the left edge must come to -100 or less.
  move(1, 410, 500);
  EXPECT_GT(view->x(), 400) << "an enlarging pinch leaves the view where it put it";
  move(1, 395, 500);
  const double left = view->x() + 20 * s();
  EXPECT_LE(left, -100 + 1e-9) << "a shrinking step clamps at once";
}

TEST_F(PinchTest, StoppedAndRemovedViewIgnoresTouches) {
  view->_stop();
  down(0, 300, 500);
  move(0, 400, 600);
  up(0, 400, 600);
  EXPECT_EQ(view->x(), 0);
  view->_start();
  down(0, 300, 500);
  move(0, 310, 500);
  EXPECT_EQ(view->x(), 10);
  view->_stop();
  EXPECT_TRUE(view->_downQueue.empty()) << "stopping forgets the fingers";
  move(0, 320, 500);
  EXPECT_EQ(view->x(), 10);
  view->_remove();
  EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_BEGIN));
  EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_MOVE));
  EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_END));
  // A start after the removal does not make the view listen again.
  view->_start();
  down(1, 300, 500);
  move(1, 400, 500);
  EXPECT_EQ(view->x(), 10);
}

TEST_F(PinchTest, FlagsAreFalseInAFrameWithoutMoves) {
  down(0, 300, 500);
  move(0, 310, 500);
  view->flgReset();  // end of the frame
  EXPECT_FALSE(view->isMove());
  EXPECT_FALSE(view->isZoom());
  up(0, 310, 500);
  EXPECT_FALSE(view->isMove());
}

TEST(MatrixHelperTest, TranslationOnlyWithOneFinger) {
  MatrixHelper::Pts one{rt::Point{1, 2}, std::nullopt, rt::Point{4, 8}, std::nullopt};
  auto m = MatrixHelper::deltaMatrixArray(one);
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, rt::Matrix(1, 0, 0, 1, 3, 6));
  // Points come as old first, old second, new first, new second. With second points present the
  // helper gives no matrix.
  MatrixHelper::Pts two{rt::Point{1, 2}, rt::Point{5, 5}, rt::Point{4, 8}, rt::Point{6, 6}};
  EXPECT_FALSE(MatrixHelper::deltaMatrixArray(two));
}

}  // namespace
