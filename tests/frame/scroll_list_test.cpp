/*
 * Drives a MyScroll list with pointer events on a bare stage and checks where it stands frame by
 * frame. The fixture builds the rows, the mask and the scroll; drag() and release() feed the
 * stage, and the tests call play_loop() by hand, once per frame. Expected positions are worked out
 * from the mask at 100..500 and from rows 110 px apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/DepthManager.h"
#include "frame/DummySprite.h"
#include "frame/IFScene.h"
#include "frame/MyClickManager.h"
#include "frame/MyScroll.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace {

std::shared_ptr<rt::Sprite> rect(double x, double y, double w, double h) {
  auto s = std::make_shared<rt::Sprite>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x);
  s->setY(y);
  return s;
}

// Empty hooks, so the screen adds no movement of its own. It stands between the container and
// `outer` as the IFScene that the scroll must find.
class ListScene : public IFScene {
 public:
  void _start() override {}
  void play_loop(rt::Event&) override {}
  void _remove() override {}
  void _delete() override {}
  void _taiki() override {}
  void _fukki() override {}
  void _chudan() override {}
  void _active() override {}
};

// A list of 100 px rows every 110 px in a container at y 100, masked to 100..500.
class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage->addChild(outer);
    outer->addChild(screen);
  }
  void TearDown() override { scroll.reset(); }
  // `firstRow`: where the rows start inside the container.
  void build(int rows, double startY = 100, double firstRow = 0) {
    container = std::make_shared<rt::MovieClip>();
    for (int i = 0; i < rows; ++i) {
      auto row = std::make_shared<rt::MovieClip>();
      row->graphics().beginFill(0x88AA44);
      row->graphics().drawRect(0, 0, 300, 100);
      row->graphics().endFill();
      row->setY(firstRow + i * 110);
      container->addChild(row);
      items.push_back(row);
    }
    container->setY(startY);
    screen->addChild(container);
    mask = rect(0, 100, 300, 400);
    screen->addChild(mask);
    container->setMask(mask);
    // Rows, mask and start position are set before the scroll is made, since its range is measured
    // from them.
    scroll = std::make_unique<MyScroll>(container, cm);
    scroll->_start();
  }
  double y() const { return container->y(); }
  // Press and drag to each y in turn, at x 150.
  void drag(double from, std::initializer_list<double> tos) {
    // The pointer stays down afterwards, so a test can look at the list mid-drag. The last move
    // sets the speed at release.
    stage->pointerDown(150, from);
    for (double t : tos) stage->pointerMove(150, t);
  }
  void release(double at) { stage->pointerUp(150, at); }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::Sprite> outer = std::make_shared<rt::Sprite>();  // the application
  std::shared_ptr<ListScene> screen = std::make_shared<ListScene>();
  std::shared_ptr<rt::MovieClip> container;
  std::shared_ptr<rt::Sprite> mask;
  std::vector<std::shared_ptr<rt::MovieClip>> items;
  std::shared_ptr<MyClickManager> cm = std::make_shared<MyClickManager>(-0.3);
  std::unique_ptr<MyScroll> scroll;
};

TEST_F(ScrollTest, RangeFromMaskAndContent) {
  build(30);
  EXPECT_EQ(scroll->scene.lock(), screen) << "the nearest screen, not the application";
  EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
  // 30 rows span 30 * 110 - 10 = 3290 px, with no gap after the last, so MIN_Y is 500 - 3290 =
  // -2790.
  EXPECT_DOUBLE_EQ(scroll->MIN_Y, 500 - (30 * 110 - 10));
  EXPECT_DOUBLE_EQ(scroll->DISTANCE, scroll->MAX_Y - scroll->MIN_Y);
  EXPECT_DOUBLE_EQ(scroll->fraction(), 1) << "built with its top on the mask's top";
  ASSERT_TRUE(scroll->tgHitArea);
  EXPECT_EQ(container->getChildIndex(*scroll->tgHitArea), 0);
}

// Wherever the content lies from its container's origin, the range ends with the content's top
// on the mask's top and its bottom on the mask's bottom: built with its top on the mask's top,
// the list rests at the top of its range and springs back there when pulled down.
TEST_F(ScrollTest, TheRangeEndsOnTheMaskWhereverTheContentLies) {
  struct Case {
    const char* where;
    double startY, firstRow;
  };
  // Each case puts the first row at 100 on the stage: 100 + 0, -200 + 300, 600 - 500.
  for (const Case& c : {Case{"from the origin down", 100, 0}, Case{"below the origin", -200, 300},
                        Case{"above the origin", 600, -500}}) {
    SCOPED_TRACE(c.where);
    build(30, c.startY, c.firstRow);
    EXPECT_DOUBLE_EQ(scroll->MAX_Y, c.startY);
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, c.startY - (30 * 110 - 10 - 400));
    EXPECT_DOUBLE_EQ(scroll->fraction(), 1);
    drag(200, {240, 280, 360});
    release(360);
    for (int i = 0; i < 100; ++i) scroll->play_loop();
    EXPECT_EQ(y(), c.startY) << "sprang back onto the top of the range";
    // The next build() adds a new container and mask and appends to `items`, so the old ones have
    // to go.
    screen->removeChild(*container);
    screen->removeChild(*mask);
    items.clear();
  }
}

TEST_F(ScrollTest, DragStartsAfterTenPixels) {
  build(30);
  drag(300, {310});
  // Exactly 10 px is still a press (flag 1); the move to 311 makes it 11 and turns it into a drag
  // (flag 3).
  EXPECT_DOUBLE_EQ(y(), 100);
  EXPECT_EQ(scroll->mouseDownFlg, 1);
  stage->pointerMove(150, 311);
  EXPECT_DOUBLE_EQ(y(), 111) << "the list jumps by the whole distance from the press";
  EXPECT_EQ(scroll->mouseDownFlg, 3);
  stage->pointerMove(150, 300);
  EXPECT_DOUBLE_EQ(y(), 100) << "then follows one to one";
}

TEST_F(ScrollTest, ReleasedGlideLosesEightPercentPerFrame) {
  // Starts mid-range: a first step of 18.4 px losing 8 % a frame covers less than 18.4 / 0.08 =
  // 230 px, so neither end is reached.
  build(30, -1000);
  drag(300, {280, 260});
  release(260);
  double before = y();
  scroll->play_loop();
  // The last move was -20 px, and 20 * 0.92 = 18.4; the next step is 18.4 * 0.92 = 16.928.
  EXPECT_NEAR(y() - before, -18.4, 1e-9);
  before = y();
  scroll->play_loop();
  EXPECT_NEAR(y() - before, -16.928, 1e-9);
  double v = -16.928;
  int frames = 2;
  while (frames < 500) {
    before = y();
    scroll->play_loop();
    ++frames;
    // The frame without movement ends the loop before v shrinks again, so v keeps the last step
    // really taken.
    if (y() == before) break;
    v *= 0.92;
    EXPECT_NEAR(y() - before, v, 1e-9);
  }
  EXPECT_LT(std::abs(v * 0.92), 0.2) << "stops once the step falls below 0.2 px";
  EXPECT_GE(std::abs(v), 0.2);
  before = y();
  scroll->play_loop();
  EXPECT_EQ(y(), before);
}

TEST_F(ScrollTest, SpringBackFromOvershootSnapsOntoTheEnd) {
  build(30);
  drag(200, {240, 280});
  ASSERT_DOUBLE_EQ(y(), 180);
  release(280);
  scroll->play_loop();
  // The last move went 40 px down, yet the first frame already goes 9.2 px back up.
  EXPECT_NEAR(y(), 180 - 9.2, 1e-9);
  for (int i = 0; i < 100 && y() != 100; ++i) scroll->play_loop();
  EXPECT_EQ(y(), 100) << "snapped onto MAX_Y";
}

TEST_F(ScrollTest, FingerAtRestBeforeReleaseComesToRestNearTheEnd) {
  build(30);
  // The last move is only 0.5 px, so hardly any speed is left at release, unlike the 40 px of the
  // test above.
  drag(200, {240, 280, 280.5});
  release(280.5);
  double last = y();
  for (int i = 0; i < 400; ++i) {
    scroll->play_loop();
    if (i > 0 && y() == last) break;
    last = y();
  }
  EXPECT_GT(y(), 100) << "no snap";
  EXPECT_LE(y() - 100, 1.74);
}

TEST_F(ScrollTest, LeavingTheListOrTheStageEndsTheDragAndTheListGlides) {
  build(30, -1000);
  drag(300, {280, 260});
  stage->pointerMove(600, 260);  // off the list and its mask
  EXPECT_EQ(scroll->mouseDownFlg, 0);
  double before = y();
  scroll->play_loop();
  EXPECT_LT(y(), before);

  drag(300, {280, 260});
  stage->pointerLeave();
  EXPECT_EQ(scroll->mouseDownFlg, 0);
}

TEST_F(ScrollTest, ShortListCannotScrollAndMeterStaysFinite) {
  // Two rows are 210 px high in a 400 px mask, so the range shrinks to the single point 100. With
  // DISTANCE 0 a plain division would not be finite; fraction() has to give 1.
  build(2);
  EXPECT_EQ(scroll->DISTANCE, 0);
  EXPECT_EQ(scroll->MIN_Y, 100);
  EXPECT_EQ(scroll->MAX_Y, 100);
  auto meter = std::make_shared<rt::Sprite>();
  auto track = rect(400, 100, 20, 400);
  auto bar = rect(0, 0, 20, 40);
  meter->addChild(track);
  meter->addChild(bar);
  screen->addChild(meter);
  scroll->toUseDepthMeter(bar, track);
  drag(200, {230, 260});
  release(260);
  for (int i = 0; i < 200; ++i) scroll->play_loop();
  EXPECT_EQ(y(), 100) << "springs back to where it was built";
  EXPECT_TRUE(std::isfinite(bar->y()));
  EXPECT_DOUBLE_EQ(scroll->fraction(), 1);
}

TEST_F(ScrollTest, CullHidesRowsOutsideTheMask) {
  build(12);
  container->setY(-200);
  scroll->play_loop();
  // Row i stands at -200 + 110 i; hidden when it ends above 100 or its y less its height lies
  // below 500.
  const std::vector<bool> shown = {false, false, true,  true,  true,  true,
                                   true,  true,  false, false, false, false};
  // Row 2 ends at 20 + 100 = 120 and shows. Row 7 at 570 lies under the mask, but 570 - 100 = 470
  // keeps it shown; row 8 gives 580 and is hidden.
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->visible(), shown[i]) << "row " << i;
  EXPECT_EQ(scroll->containsObject.size(), items.size()) << "the hit area is not an item";
}

TEST_F(ScrollTest, MeterFollowsTheListAndMovesIt) {
  build(30, -1000);
  auto meter = std::make_shared<rt::Sprite>();
  auto track = rect(400, 100, 20, 400);
  auto bar = rect(0, 0, 20, 40);
  meter->addChild(track);
  meter->addChild(bar);
  screen->addChild(meter);
  scroll->toUseDepthMeter(bar, track);
  ASSERT_TRUE(scroll->depthManager);
  // The bar's y keeps half its height from the track's ends: 100 + 20 and 500 - 20. Fraction 1,
  // the list's top, puts it at 480 - 360 = 120.
  EXPECT_DOUBLE_EQ(scroll->depthManager->MIN_Y, 120);
  EXPECT_DOUBLE_EQ(scroll->depthManager->MAX_Y, 480);

  drag(300, {280, 260});
  release(260);
  for (int i = 0; i < 5; ++i) {
    scroll->play_loop();
    EXPECT_NEAR(bar->y(), 480 - 360 * scroll->fraction(), 1e-9);
  }

  stage->pointerDown(410, 300);  // through the bar's column, onto the track
  // 110 is above the bar's range, so the bar stops at 120.
  stage->pointerMove(410, 110);
  EXPECT_DOUBLE_EQ(bar->y(), 120);
  EXPECT_DOUBLE_EQ(y(), scroll->MAX_Y) << "bar at the top: list at its top";
  stage->pointerUp(410, 110);

  // Removal has to undo what the scroll and its meter added: the click records, the depth manager
  // and the extra child in the container.
  scroll->_remove();
  EXPECT_FALSE(scroll->depthManager);
  EXPECT_EQ(cm->recordCount(), 0u) << "the meter left the tap registry";
  EXPECT_EQ(container->numChildren(), 30) << "the hit area is gone";
}

}  // namespace
