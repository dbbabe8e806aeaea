/*
 * Exercises Pro after loading and the game rules it answers from its tables, the stored record and
 * the clock. Loader tests feed onCompleteLoader a map from file name to text, leave out the files
 * they do not need, and check that tables come out padded, grouped and clamped. Rule tests either
 * call static lookups or attach a FakeProRecord with setRecord, whose fields then show what Pro
 * read and wrote. Sizes include the placeholder at index 0, so 41 means 40 usable rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/device/Clock.h"
#include "pro_fake_record.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

namespace {

// Nothing shipped has arrived: every reader still finds the rows and columns it indexes.
TEST(ProLoader, AbsentTablesParseToSafeShapes) {
  Pro pro;
  pro.onCompleteLoader(std::map<std::string, std::string>{});

  struct Shape {
    const char* name;
    size_t rows, cols;  // sizes including element 0
    size_t actualRows, minCols;
  };
  // Finds the shortest row, since one short row is enough to break an indexed read. Row 0 is
  // skipped because it is a placeholder without the full set of columns.
  auto minCols = [](const auto& table) {
    size_t m = SIZE_MAX;
    for (size_t j = 1; j < table.size(); ++j) m = std::min(m, table[j].size());
    return m;
  };
  const Shape shapes[] = {
      {"plantTextVec", 41, 5, pro.plantTextVec.size(), minCols(pro.plantTextVec)},
      {"objEffectArray", 51, 7, pro.objEffectArray.size(), minCols(pro.objEffectArray)},
      {"woodTextVec", 11, 5, pro.woodTextVec.size(), minCols(pro.woodTextVec)},
      {"orderTextVec", 51, 6, pro.orderTextVec.size(), minCols(pro.orderTextVec)},
      {"bottleTextVec", 6, 4, pro.bottleTextVec.size(), minCols(pro.bottleTextVec)},
      {"plant_frame_vec", 41, 5, pro.plant_frame_vec.size(), minCols(pro.plant_frame_vec)},
      {"wood_kirakira", 11, 5, pro.wood_kirakira_frame_vec.size(),
       minCols(pro.wood_kirakira_frame_vec)},
      {"wood_shitoshito", 11, 5, pro.wood_shitoshito_frame_vec.size(),
       minCols(pro.wood_shitoshito_frame_vec)},
      {"plantSeichoTimeVec", 41, 5, pro.plantSeichoTimeVec.size(), minCols(pro.plantSeichoTimeVec)},
      {"wood_seicho_bonus", 11, 5, pro.wood_seicho_bonus.size(), minCols(pro.wood_seicho_bonus)},
      {"order_bottle3", 11, 10, pro.order_bottle3.size(), minCols(pro.order_bottle3)},
      {"terrarium5_pos", 11, 3, pro.terrarium5_pos.size(), minCols(pro.terrarium5_pos)},
  };
  for (const Shape& s : shapes) {
    EXPECT_EQ(s.actualRows, s.rows) << s.name;
    EXPECT_EQ(s.minCols, s.cols) << s.name;
  }
  EXPECT_EQ(pro.woodGetPointVec.size(), 11u);
  // The seven tables that never ship: a single 0 at index 1, as nothing reads them.
  EXPECT_EQ(pro.plantKaihouVec, (Pro::NumberList{0, 0}));
  EXPECT_EQ(pro.kirifuki_rank_kaisu, (Pro::IntList{0, 0}));
  EXPECT_EQ(pro.wood_seicho_kaisu, (Pro::IntList{0, 0}));
  EXPECT_EQ(pro.default_plant_list, (std::vector<std::string>{""}));
  // A missing frame cell becomes 1, not 0, even in the last row and column.
  EXPECT_EQ(pro.plant_frame_vec[40][4], 1);
  EXPECT_EQ(pro.itemName(2, 40), "");
  // Order 27 is the seventh of series 3, so this reads a padded row in the middle of the order
  // tables.
  OrderListManager view = OrderListManager::forOrder(pro, 27);
  EXPECT_EQ(view.title, "");
  EXPECT_EQ(view.skinNo, 1);
  EXPECT_EQ(view.position_shuruis, OrderListManager::SlotList{});
}

// Builds a valid nine-cell row in which just the title and the kind, the fifth cell, vary.
std::string orderLine(const std::string& title, const std::string& kind) {
  return title + "\t2_1\t\t3_1,3_2\t" + kind + "\t1\t60\t2_1\t2_1,3_1,3_2,0,0,0,0,0,0,0";
}

// The first line holds the default unlocks and is no order. The rows after it are sorted into five
// lists by their kind cell, and a row whose kind is not a whole number from 1 to 5 is left out.
TEST(ProLoader, GroupsOrdersByKindInFileOrderAndDropsBadRows) {
  std::string table = "1_1\t\t\t\t\t\t\t\t\n";
  table += orderLine("b1", "2") + "\n";
  table += orderLine("a1", "1") + "\n";
  table += orderLine("x", "7") + "\n";    // no such kind
  table += orderLine("x", "abc") + "\n";  // no number
  table += orderLine("x", "2.5") + "\n";  // no whole kind
  table += orderLine("x", "1,2") + "\n";  // a list is no number
  table += orderLine("b2", " 2 ") + "\n";
  table += "short\t\t\t\t3\n";  // padded to nine cells
  // Together with "a1" this makes eleven orders of kind 1, one more than a series holds.
  for (int i = 2; i <= 11; ++i) table += orderLine("a" + std::to_string(i), "1") + "\n";
  table += "only a title";

  Pro pro;
  pro.onCompleteLoader({{"order_bottle_1.txt", table}});
  EXPECT_EQ(pro.default_plant_list, (std::vector<std::string>{"", "1_1"}));
  // "b1" comes first in the file, yet it opens the second list: kind picks the list, and file
  // order counts only within it.
  EXPECT_EQ(pro.order_bottle2[1][Pro::ORDER_NO_NAME].text(), "b1");
  EXPECT_EQ(pro.order_bottle2[2][Pro::ORDER_NO_NAME].text(), "b2");
  // "b2" is accepted despite the spaces around its kind, while "2.5" and "1,2" are not, so the
  // third place is still padding.
  EXPECT_EQ(pro.order_bottle2[3][Pro::ORDER_NO_NAME].text(), "");  // padding
  EXPECT_EQ(pro.order_bottle3[1][Pro::ORDER_NO_NAME].text(), "short");
  EXPECT_EQ(pro.order_bottle3[1].size(), 10u);
  // The eleventh order of a kind is dropped; it would take the next kind's first number.
  ASSERT_EQ(pro.order_bottle1.size(), 11u);
  EXPECT_EQ(pro.order_bottle1[10][Pro::ORDER_NO_NAME].text(), "a10");
  // Number 11 falls to series 2, index 1, whichever kind was listed first.
  EXPECT_EQ(OrderListManager::forOrder(pro, 11).title, "b1");
  EXPECT_EQ(OrderListManager::forOrder(pro, 1).title, "a1");
  for (const auto& list : {pro.order_bottle4, pro.order_bottle5}) {
    EXPECT_EQ(list.size(), 11u);
  }
}

TEST(ProLoader, FramesAndPositionsAreUsableWhateverTheCells) {
  Pro pro;
  pro.onCompleteLoader(
      {{"plant_kirakira_frame.txt", "0\t-3\tabc\t2"}, {"terrarium2_pos.txt", "x\t5.5\n1e999\t-7"}});
  // Frame counts are raised to at least 1: 0, -3 and "abc" all become 1, and 2 stays.
  EXPECT_EQ(pro.plant_frame_vec[1], (std::vector<int32_t>{0, 1, 1, 1, 2}));
  // Position cells that give no finite number, such as "x" and the overflowing "1e999", become 0;
  // negative positions are kept.
  EXPECT_EQ(pro.terrarium2_pos[1], (std::vector<double>{0, 0, 5.5}));
  EXPECT_EQ(pro.terrarium2_pos[2], (std::vector<double>{0, 0, -7}));
  // Comparing addresses shows that the lookup returns the table itself, not a copy. The numbers 0,
  // 6 and 9 below have no table of their own but still yield one of full size.
  EXPECT_EQ(&pro.terrariumPos(2), &pro.terrarium2_pos);
  EXPECT_EQ(pro.terrariumPos(0).size(), 11u);
  EXPECT_EQ(pro.terrariumPos(6)[10][2], 0);
  EXPECT_EQ(pro.orderBottle(9).size(), 11u);
}

TEST(ProLoader, ItemNamesByKind) {
  Pro pro;
  pro.onCompleteLoader({{"wood_name_setsumei.txt", "橡树\ta\tb\tc"},
                        {"plant_name_setsumei.txt", "雏菊\ta\tb\t"},
                        {"obj_effect.txt", "小石头\t无\t无\t1\t0\t0"}});
  // Kind 1 looks in the wood table, 2 in the plant table and 3 in the object table; any other kind
  // or a number outside the table gives an empty name.
  EXPECT_EQ(pro.itemName(1, 1), "橡树");
  EXPECT_EQ(pro.itemName(2, 1), "雏菊");
  EXPECT_EQ(pro.itemName(3, 1), "小石头");
  EXPECT_EQ(pro.itemName(3, 51), "");
  EXPECT_EQ(pro.itemName(4, 1), "");
  EXPECT_EQ(pro.itemName(2, 0), "");
  EXPECT_EQ(pro.itemName(2, -1), "");
}

TEST(ProRules, OrderNumbersSplitIntoSeriesAndIndex) {
  // Each entry is order number, series, index. Ten orders make a series, so 10 is still (1, 10)
  // and 11 starts (2, 1); numbers outside 1..50 give 0 for both.
  const int cases[][3] = {{0, 0, 0},  {1, 1, 1},   {10, 1, 10}, {11, 2, 1},
                          {27, 3, 7}, {50, 5, 10}, {51, 0, 0},  {-3, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Pro::orderSeries(c[0]), c[1]) << c[0];
    EXPECT_EQ(Pro::orderIndex(c[0]), c[2]) << c[0];
  }
}

TEST(ProRules, WetDurationFollowsTheStoredKeepLevel) {
  FakeProRecord record;
  Pro pro;
  // Each level adds 15 seconds to a base of 15, so level 3 gives 60. The value is read on each
  // call, which lets the loop change the record without setting it again.
  pro.setRecord(&record);
  // keep level -> seconds of every wet level; out-of-range stored levels clamp.
  const std::pair<int, double> cases[] = {{1, 30}, {2, 45}, {3, 60},  {4, 75},
                                          {5, 90}, {0, 30}, {-4, 30}, {9, 90}};
  for (auto [keep, seconds] : cases) {
    record.wetKeepLv = keep;
    for (int wet = 0; wet <= 5; ++wet) {
      EXPECT_DOUBLE_EQ(pro.getWetMaxTime(wet), seconds) << "keep " << keep << " wet " << wet;
    }
  }
  // Without a record the duration is that of keep level 1.
  pro.setRecord(nullptr);
  EXPECT_DOUBLE_EQ(pro.getWetMaxTime(2), 30);
}

TEST(ProRules, RuleListLookupsClamp) {
  EXPECT_DOUBLE_EQ(Pro::getValueChangedByWet(1), 0.2);
  EXPECT_DOUBLE_EQ(Pro::getValueChangedByWet(4), 1.0);
  // Below the range the first wet value is used, whereas the open condition count for 0 is 0.
  EXPECT_DOUBLE_EQ(Pro::getValueChangedByWet(0), 0.2);
  EXPECT_DOUBLE_EQ(Pro::getValueChangedByWet(8), 1.0);
  for (int count : {-1, 0, 1, 4, 99, 100, 1000}) EXPECT_EQ(Pro::getFreeBottlePrice(count), 30);
  EXPECT_EQ(Pro::getOpenConditionCount(3), 1);
  EXPECT_EQ(Pro::getOpenConditionCount(10), 8);
  EXPECT_EQ(Pro::getOpenConditionCount(0), 0);
  EXPECT_EQ(Pro::getOpenConditionCount(11), 8);
}

class IncreaseTama : public ::testing::Test {
 protected:
  void SetUp() override {
    // rt::getTimer reads the installed clock, so time passes here just when a test advances it.
    rt::installClock(&clock);
    pro.setRecord(&record);
  }

  rt::ManualClock clock{1.7e12, 100000};
  FakeProRecord record;
  Pro pro;
};

TEST_F(IncreaseTama, CreditsWholePeriodsUpToTheCapOnce) {
  struct Case {
    double awayMs;
    int stored, expected;
  };
  // One is credited per full 5000 ms, up to a total of 30: 12400 ms gives 2, so 28 becomes 30, and
  // 4999 ms gives none. A negative stored count is treated as 0, so -5 with two periods ends at 2.
  const Case cases[] = {{12400, 28, 30}, {26000, 5, 10}, {4999, 3, 3},
                        {5000, 0, 1},    {1e9, 0, 30},   {10000, -5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awayMs);
    record.kodama = c.stored;
    pro.lastTamaTime = static_cast<double>(rt::getTimer());
    clock.advance(c.awayMs);
    pro.increaseTama();
    EXPECT_EQ(record.kodama, c.expected);
    // The stamp is cleared once it has been used; otherwise the 60000 ms below would be credited
    // as twelve more periods.
    EXPECT_EQ(pro.lastTamaTime, 0);
    // Leaving a second screen afterwards adds nothing.
    clock.advance(60000);
    // Comparing the number of saves also catches a needless write of an unchanged count, which the
    // value alone would hide.
    int saves = record.kodamaSaves;
    pro.increaseTama();
    EXPECT_EQ(record.kodama, c.expected);
    EXPECT_EQ(record.kodamaSaves, saves);
  }
}

TEST_F(IncreaseTama, AStampAheadOfTheTimerCreditsNothing) {
  record.kodama = 7;
  pro.lastTamaTime = static_cast<double>(rt::getTimer()) + 60000;
  pro.increaseTama();
  EXPECT_EQ(record.kodama, 7);
  // The stamp is dropped even though nothing was credited, so it cannot pay out once the timer has
  // passed it.
  EXPECT_EQ(pro.lastTamaTime, 0);
}

TEST(ProRules, DefaultUnlocksSkipReferencesToNoItem) {
  Pro pro;
  pro.onCompleteLoader(
      {{"order_bottle_1.txt", "1_5,2_3,3_44,4_1,2_99,3_0,x,1_,2_3, 2_8,1_10,3_50,2_41\t\t"}});
  FakeProRecord record;
  pro.setRecord(&record);
  pro.add_default_plants();
  pro.add_default_plants();  // every start offers them again
  // Entries are kind first: "1_5" unlocks wood 5. Those with an unknown kind, a missing number or
  // one past its table are skipped. The repeated "2_3" and the second call leave no duplicates
  // because the fake record adds a number once.
  EXPECT_EQ(record.woods, (std::vector<int>{0, 5, 10}));
  EXPECT_EQ(record.flowers, (std::vector<int>{0, 3, 8}));
  EXPECT_EQ(record.objs, (std::vector<int>{0, 44, 50}));
}

TEST(ProRules, ResetLeavesTheSpiritStamp) {
  Pro pro;
  pro.selectFreeBottleNo = 12;
  // Every flag starts as true, so a reset that missed one would fail the combined check below.
  pro.isSeichoAlert = pro.isComplete = pro.isPutBottleAnimation = pro.isViewForFreeBottle = true;
  pro.lastTamaTime = 1234;
  pro.resetPropatys();
  EXPECT_EQ(pro.selectFreeBottleNo, 0);
  EXPECT_FALSE(pro.isSeichoAlert || pro.isComplete || pro.isPutBottleAnimation ||
               pro.isViewForFreeBottle);
  // The stamp has to survive the reset, or increaseTama would have no start time from which to
  // credit the time away.
  EXPECT_EQ(pro.lastTamaTime, 1234);
}

}  // namespace
