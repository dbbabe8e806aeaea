// Starting an order: what startLastSelectedBottle writes for orders across the catalog, and the
// order dialog's picture cache.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "catalog/GrowPop.h"
#include "catalog_fixture.h"
#include "platform/display/BitmapData.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

using catalogtest::intAt;
using catalogtest::pairsOf;
using maintest::DataDir;

namespace {

// Expectations are written out as literals, not computed. Ten orders make a series, so order 21 is
// series 3, index 1, and order 50 is series 5, index 10. tutorialBefore is an rt::Value because a
// stored stage may also be text.
struct StartCase {
  const char* name;
  int orderNo;
  int series, index;
  rt::Value tutorialBefore;
  int tutorialAfter;
  bool startedBefore;  // the order's progress was already 1 (discarded earlier)
  bool withAds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Failures then show the case name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartOrder : public catalogtest::DialogRun,
                   public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartOrder, WritesTheNewGrowingOrderAndChangesToTheGrowingScreen) {
  const StartCase c = GetParam();
  d.set("tutorial_flg", c.tutorialBefore);
  // Order 7 at rank 4 with 55 points differs from what is expected below in every case, so the
  // checks fail if the start leaves one of these values as it was.
  d.set("order_no", 7);
  d.set("order_lv", 4);
  d.set("order_seicho_point", 55.0);
  // The progress pair is already stored here, which makes the later count of 1 prove that starting
  // again does not append a second pair.
  if (c.startedBefore) m->saveData->collection_bottle_save(c.series, c.index, 1);

  auto pop = add<GrowPop>();
  pop->setWithPicture(c.orderNo);
  EXPECT_EQ(pop->bottleNo, c.series);
  // Read just before the start, because the check further down compares the difference and not the
  // total.
  const int counted = m->adManager->interAdMC->kirikaeCntNow;
  pop->startLastSelectedBottle();

  EXPECT_EQ(savekeys::orderNo(d), c.orderNo);
  EXPECT_EQ(savekeys::orderLv(d), 1);
  EXPECT_EQ(savekeys::orderSeichoPoint(d), 0);
  EXPECT_EQ(savekeys::plainInt(d, "tutorial_flg"), c.tutorialAfter);
  EXPECT_EQ(intAt(d.get("collection_bottles"), c.series, c.index), 1);
  EXPECT_EQ(pairsOf(d.get("sort_collection_bottles"), c.series, c.index), 1)
      << "the progress pair is appended once";
  EXPECT_TRUE(m->pro->isPutBottleAnimation);
  EXPECT_EQ(m->statusManager->_nextScene, StatusManager::SCENE_KANSHO);
  EXPECT_EQ(m->statusManager->_get_seichou_cnt_now(), 0);
  EXPECT_EQ(m->statusManager->_get_seichou_cnt_max(),
            OrderListManager::forOrder(*m->pro, c.orderNo).get_seichou_time);
  EXPECT_EQ(m->sceneController->targetName(), "GameScene");
  // Starts from stages 2, 3 and 7 count one screen change; starts from 0, -1 and text count none.
  EXPECT_EQ(m->adManager->interAdMC->kirikaeCntNow - counted, c.withAds ? 1 : 0);
  // The target name is set as soon as the order starts, but the scene becomes current only after
  // the run has settled.
  run->settle();
  EXPECT_EQ(run->current(), "GameScene");
}

// A stored stage of 0, -1 or "x" ends as 1, while 2, 3 and 7 are kept, so a start never moves the
// tutorial back.
INSTANTIATE_TEST_SUITE_P(
    Orders, StartOrder,
    ::testing::Values(
        StartCase{"Order1FirstStartWithoutAds", 1, 1, 1, rt::Value(0), 1, false, false},
        StartCase{"Order10IsTheTenthOfSeries1", 10, 1, 10, rt::Value(2), 2, false, true},
        StartCase{"Order21StartedBeforeKeepsOnePair", 21, 3, 1, rt::Value(3), 3, true, true},
        StartCase{"Order50IsTheTenthOfSeries5", 50, 5, 10, rt::Value(7), 7, false, true},
        StartCase{"StoredStageBelowZeroCountsAsNotBegun", 31, 4, 1, rt::Value(-1), 1, false, false},
        StartCase{"StoredStageOfTheWrongKindCountsAsNotBegun", 42, 5, 2,
                  rt::Value(std::string("x")), 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrowPopPicture, AnOrderIsDrawnOnceAndShowsWhereTheDialogShowsIt) {
  DataDir dir;
  flowtest::FlowRun run(dir.path(), 1.7e12);
  run.toTitle();
  auto big = std::make_shared<rt::MovieClip>("OpBigBottles");
  big->initialize();
  auto pop = std::make_shared<GrowPop>();
  pop->initialize();
  run.main()->addChild(pop);
  pop->setBigBottles(big);
  EXPECT_EQ(pop->bottleWidth, 300);
  EXPECT_EQ(pop->bottleHeight, 340);
  pop->setWithPicture(12);
  // The list is indexed by series and then by index, both counted from 1: order 12 is at [2][2]
  // and order 30 at [3][10].
  auto first = pop->bottleImageList[2][2];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 300);
  // Something of the glass is drawn into the transparent picture.
  int opaque = 0;
  // Every fourth pixel is sampled in both directions, which gives 75 * 85 = 6375 samples for a 300
  // by 340 picture. The top byte of a pixel is its alpha.
  for (int y = 0; y < first->height(); y += 4)
    for (int x = 0; x < first->width(); x += 4) opaque += (first->getPixel32(x, y) >> 24) > 0;
  EXPECT_GT(opaque, 100);
  // Another order is shown in between, so coming back to 12 is a real change. The check then
  // compares pointers, which a redrawn picture with equal pixels would fail.
  pop->setWithPicture(30);
  pop->setWithPicture(12);
  EXPECT_EQ(pop->bottleImageList[2][2], first) << "shown again, the picture is reused";
  EXPECT_TRUE(pop->bottleImageList[3][10]);
  EXPECT_EQ(pop->bottleNo, 2);
  EXPECT_EQ(pop->orderNo, 12);
}

}  // namespace

namespace {

TEST(GrowPopPicture, AnOrderRowNamingNoItemsStillShows) {
  DataDir dir;
  flowtest::FlowRun run(dir.path(), 1.7e12);
  run.toTitle();
  // Row 4 of the second series is order 14. The reference changes the run's own table, so this has
  // to happen before the order is shown.
  auto& row = run.main()->pro->order_bottle2[4];
  row[Pro::ORDER_NO_POSITION] = ProCell("9_9,2_99,abc,1_0,,3_51,2_-3,1_1,2_40,3_50,2_1,2_2");
  row[Pro::ORDER_NO_NECESSARY_FLOWER] = ProCell("77_1,x");
  row[Pro::ORDER_NO_NAME] = ProCell("");
  auto pop = std::make_shared<GrowPop>();
  pop->initialize();
  run.main()->addChild(pop);
  // setBigBottles is not called in this test, yet a picture must still be stored for the order.
  pop->_set([] {});
  pop->setWithPicture(14);
  EXPECT_TRUE(pop->bottleImageList[2][4]);
  EXPECT_EQ(pop->orderNo, 14);
  pop->setWithPicture(0);
  EXPECT_EQ(pop->orderNo, 0) << "no order shown: nothing can be started";
  pop->startLastSelectedBottle();
  EXPECT_EQ(run.main()->sceneController->targetName(), "TitleScene");
}

}  // namespace
