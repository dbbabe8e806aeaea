/*
 * Checks how an order row turns into the lists and slot tables of an OrderListManager. The
 * decoding tests write a row as tab-separated text, pass it through Pro's untyped parser and read
 * the public fields of the view built from it. Flower, tree and object cells merge into one pair
 * of needed-item lists, while rewards and layout fill pairs of their own; within a pair, one index
 * describes one item by kind and number. Needed items start at index 0, but rewards and slots keep
 * a placeholder there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/OrderListManager.h"
#include "state/Pro.h"

namespace {

// One order row as the untyped parser makes it from nine tab-separated cells.
ProRow row(const std::string& line) {
  // Row 0 of the parsed table is a placeholder, so the first line of text is row 1.
  return Pro::_textSetArray(line)[1];
}

// The kind cell is fixed at "1". Parameters do not follow column order: skin and time come last
// here so that they can have defaults, but they are written before rewards and layout.
std::string line(const std::string& flowers, const std::string& tree, const std::string& objs,
                 const std::string& rewards, const std::string& layout,
                 const std::string& skin = "1", const std::string& time = "60") {
  return "題\t" + flowers + "\t" + tree + "\t" + objs + "\t1\t" + skin + "\t" + time + "\t" +
         rewards + "\t" + layout;
}

TEST(OrderView, DecodesAnOrderWithoutATree) {
  OrderListManager v(
      row(line("6_3", "", "1_3,2_1,3_1", "3_3", "0,3_1,2_6,2_6,3_1,0,3_2,2_6,3_3,3_1")));
  // Need cells put the item number first and take the kind from their column, so flower "6_3" is
  // kind 2, number 6. Rewards and layout put the kind first, so "3_1" in slot 2 is kind 3, number
  // 1.
  EXPECT_EQ(v.used_shurui_list, (std::vector<int>{2, 3, 3, 3}));
  EXPECT_EQ(v.used_pattern_list, (std::vector<int>{6, 1, 2, 3}));
  EXPECT_EQ(v.get_obj_shuruis, (std::vector<int>{0, 3}));
  EXPECT_EQ(v.get_obj_patterns, (std::vector<int>{0, 3}));
  EXPECT_EQ(v.rewardCount(), 1);
  EXPECT_EQ(v.position_shuruis[1], 0);
  EXPECT_EQ(v.position_shuruis[2], 3);
  EXPECT_EQ(v.position_patterns[2], 1);
  EXPECT_EQ(v.position_shuruis[3], 2);
  EXPECT_EQ(v.position_patterns[3], 6);
  EXPECT_EQ(v.position_patterns[9], 3);
  EXPECT_EQ(v.title, "題");
  EXPECT_EQ(v.get_seichou_time, 60);
  EXPECT_EQ(v.get_money, v.get_seichou_time);
}

TEST(OrderView, PutsTheTreeFirstAmongTheNeededItems) {
  OrderListManager v(row(
      line("5_2,3_3", "4_1", "6_2,9_1,7_1", "1_4,2_5", "1_4,2_5,3_6,2_3,3_9,2_5,3_6,2_3,3_7,2_3")));
  // Tree "4_1" leads as kind 1, number 4, although its cell follows the flowers in the row;
  // flowers and objects keep their written order.
  EXPECT_EQ(v.used_shurui_list, (std::vector<int>{1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(v.used_pattern_list, (std::vector<int>{4, 5, 3, 6, 9, 7}));
  EXPECT_EQ(v.get_obj_shuruis, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(v.get_obj_patterns, (std::vector<int>{0, 4, 5}));
}

TEST(OrderView, EmptyViewHasNoOrder) {
  for (const OrderListManager& v :
       {OrderListManager(), OrderListManager(ProRow{}), OrderListManager(ProRow(1))}) {
    EXPECT_EQ(v.title, "");
    EXPECT_EQ(v.skinNo, 1);
    EXPECT_EQ(v.get_seichou_time, 0);
    EXPECT_EQ(v.get_money, 0);
    EXPECT_EQ(v.rewardCount(), 0);
    EXPECT_EQ(v.position_shuruis, OrderListManager::SlotList{});
    EXPECT_EQ(v.position_patterns, OrderListManager::SlotList{});
    EXPECT_TRUE(v.used_shurui_list.empty());
    EXPECT_TRUE(v.used_pattern_list.empty());
  }
  Pro pro;
  // Order numbers run from 1 to 50, so all three of these give an empty view.
  for (int orderNo : {0, -1, 51}) EXPECT_EQ(OrderListManager::forOrder(pro, orderNo).title, "");
}

// Cells that name no item or carry no usable value decode to empty or clamped values, never
// to an index past the item tables.
TEST(OrderView, MalformedCellsDecodeSafely) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<int> usedKinds, usedNumbers, rewardKinds, rewardNumbers;
    std::vector<int> slotKinds;  // slots 1..10
    // Clamped to 1..3: "0" gives 1, "7" gives 3, and "2x" gives 2 from its leading digit.
    int skin;
    double time;
  };
  const std::vector<int> none(10, 0);
  // Needs drop an entry that names no item, whereas rewards and slots keep its place as 0, so
  // later entries do not shift: "2_99,9_1,3_0,2_4" gives reward kinds 0, 0, 0, 2 after the
  // placeholder.
  const Case cases[] = {
      {"empty rewards give one empty reward",
       line("1_2", "", "1_3,2_1", "", "0,2_1"),
       {2, 3, 3},
       {1, 1, 2},
       {0, 0},
       {0, 0},
       {0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
       1,
       60},
      {"rewards naming no item",
       line("1_2", "", "1_3,2_1", "2_99,9_1,3_0,2_4", "0"),
       {2, 3, 3},
       {1, 1, 2},
       {0, 0, 0, 0, 2},
       {0, 0, 0, 0, 4},
       none,
       1,
       60},
      {"short layout",
       line("3_1", "1_1", "", "1_1", "1_1,2_3"),
       {1, 2},
       {1, 3},
       {0, 1},
       {0, 1},
       {1, 2, 0, 0, 0, 0, 0, 0, 0, 0},
       1,
       60},
      {"layout of twelve",
       line("3_1", "", "1_1,2_1", "2_3", "0,2_3,0,0,0,0,0,0,0,3_1,3_2,3_2"),
       {2, 3, 3},
       {3, 1, 2},
       {0, 2},
       {0, 3},
       {0, 2, 0, 0, 0, 0, 0, 0, 0, 3},
       1,
       60},
      {"layout without a comma",
       line("5_1", "", "1_1,2_1", "2_5", "2_5"),
       {2, 3, 3},
       {5, 1, 2},
       {0, 2},
       {0, 5},
       {2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       1,
       60},
      {"slots naming no item",
       line("5_1", "", "1_1,2_1", "2_5", "4_1,2_41,3_51,1_11,x,_,2_,0_3,-2_5,2_5"),
       {2, 3, 3},
       {5, 1, 2},
       {0, 2},
       {0, 5},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
       1,
       60},
      {"needs naming no item",
       line("99_1,0_2,7_1", "11_1", "51_1,4_1", "2_7", "0"),
       {2, 3},
       {7, 4},
       {0, 2},
       {0, 7},
       none,
       1,
       60},
      {"a listed tree cell counts its first entry",
       line("2_1", "4_1,5_1", "3_1,3_2", "1_4", "1_4"),
       {1, 2, 3, 3},
       {4, 2, 3, 3},
       {0, 1},
       {0, 4},
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       1,
       60},
      {"more than ten flowers",
       line("1_1,2_1,3_1,4_1,5_1,6_1,7_1,8_1,9_1,10_1,11_1", "", "1_1,2_1", "2_1", "0"),
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2},
       {0, 2},
       {0, 1},
       none,
       1,
       60},
      {"skin 0 and no time",
       line("1_2", "", "1_3,2_1", "2_1", "0", "0", "abc"),
       {2, 3, 3},
       {1, 1, 2},
       {0, 2},
       {0, 1},
       none,
       1,
       0},
      {"skin 7 and a negative time",
       line("1_2", "", "1_3,2_1", "2_1", "0", "7", "-60"),
       {2, 3, 3},
       {1, 1, 2},
       {0, 2},
       {0, 1},
       none,
       3,
       0},
      {"skin with a tail and a spaced time",
       line("1_2", "", "1_3,2_1", "2_1", "0", "2x", " 600 "),
       {2, 3, 3},
       {1, 1, 2},
       {0, 2},
       {0, 1},
       none,
       2,
       600},
      {"a row of two cells", "題\t2_1", {2}, {2}, {0, 0}, {0, 0}, none, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderListManager v(row(c.line));
    EXPECT_EQ(v.used_shurui_list, c.usedKinds);
    EXPECT_EQ(v.used_pattern_list, c.usedNumbers);
    EXPECT_EQ(v.get_obj_shuruis, c.rewardKinds);
    EXPECT_EQ(v.get_obj_patterns, c.rewardNumbers);
    // Slot 0 is cut off so that the ten expected kinds line up with slots 1 to 10.
    std::vector<int> kinds(v.position_shuruis.begin() + 1, v.position_shuruis.end());
    EXPECT_EQ(kinds, c.slotKinds);
    EXPECT_EQ(v.position_shuruis[0], 0);
    // Kind and number must be zero together, otherwise a reader would see half an item in a slot.
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(v.position_shuruis[i] == 0, v.position_patterns[i] == 0);
    EXPECT_EQ(v.skinNo, c.skin);
    EXPECT_EQ(v.get_seichou_time, c.time);
    EXPECT_EQ(v.get_money, v.get_seichou_time);
  }
}

}  // namespace
