// The picture-book cards: which table and frame a card shows, the five stages and their arrows,
// and items the tables lack.

#include <gtest/gtest.h>

#include "catalog/ZukanObjPop.h"
#include "catalog/ZukanPlantPop.h"
#include "catalog_fixture.h"
#include "platform/device/Log.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

using catalogtest::Player;
using catalogtest::SoundLog;

namespace {

// The card's inner clip has a frame for each kind of item, 1 for flowers and 2 for trees, and
// inFrame reads which one is showing.
class ZukanTest : public catalogtest::DialogRun {
 protected:
  int inFrame(PopUpBase& p) {
    return rt::findByPath(p, "_in")->as<rt::MovieClip>()->currentFrame();
  }
};

// Kind 1 is a tree and kind 2 a flower; tree repeats this to pick the table that the expected
// texts are read from.
struct PlantCase {
  const char* name;
  int kind, no;
  int inFrame;
  bool tree;
};

void PrintTo(const PlantCase& c, std::ostream* os) {
  *os << c.name;
}

class PlantCard : public ZukanTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantCard, ShowsTheItemOfItsTableAtStageOne) {
  const PlantCase c = GetParam();
  auto card = add<ZukanPlantPop>();
  card->_set([] {});
  card->_set2(c.kind, c.no);
  EXPECT_EQ(inFrame(*card), c.inFrame);
  // The item number is used as the row number without subtracting 1. Binding by reference avoids
  // copying the row.
  const auto& row =
      (c.tree ? m->pro->woodTextVec : m->pro->plantTextVec)[static_cast<size_t>(c.no)];
  EXPECT_EQ(card->nameText()->text(), row[Pro::TEXT_NO_NAME]);
  // The three description columns are joined by carriage returns, which the text field counts as
  // line breaks, hence exactly three lines.
  EXPECT_EQ(card->descriptionText()->text(), row[2] + "\r" + row[3] + "\r" + row[4]);
  EXPECT_EQ(card->descriptionText()->numLines(), 3);
  ASSERT_TRUE(card->picture());
  EXPECT_EQ(card->picture()->name(), "_in" + std::to_string(c.no));
  EXPECT_EQ(card->picture()->currentFrame(), 1);
  auto frame = rt::findByPath(*card, "_in._setsumei_waku");
  // x is the left edge of the text, so it must lie half the text's width to the left of the
  // frame's x.
  EXPECT_NEAR(card->descriptionText()->x(), frame->x() - card->descriptionText()->textWidth() / 2,
              1e-9);
}

// Tree 10 and flower 40 are the highest numbers used here; tree 11 is shown as an empty card in a
// test below.
INSTANTIATE_TEST_SUITE_P(Items, PlantCard,
                         ::testing::Values(PlantCase{"Tree2", 1, 2, 2, true},
                                           PlantCase{"Tree10", 1, 10, 2, true},
                                           PlantCase{"Flower1", 2, 1, 1, false},
                                           PlantCase{"Flower40", 2, 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZukanTest, ArrowsPageTheFiveStagesAndStopAtTheEnds) {
  SoundLog sounds;
  auto card = add<ZukanPlantPop>();
  Player player{*run->host};
  // The second round opens the same card again. If reopening doubled an arrow's effect, the stage
  // after a tap or the count of four sounds would be wrong.
  for (int round = 0; round < 2; ++round) {
    card->_set([] {});
    card->_set2(2, 31);
    EXPECT_EQ(card->now_page, 1) << "each opening starts at stage 1";
    EXPECT_FALSE(card->arrowLeft()->visible());
    EXPECT_TRUE(card->arrowRight()->visible());
    player.tap(card->arrowRight());
    EXPECT_EQ(card->now_page, 1) << "the arrows are live only once the card is open";
    // The tap just before this came too early and must have had no effect, so the four taps that
    // follow lead from stage 1 to stage 5.
    untilOpen(*card);
    for (int stage = 2; stage <= 5; ++stage) {
      player.tap(card->arrowRight());
      EXPECT_EQ(card->now_page, stage);
      EXPECT_EQ(card->picture()->currentFrame(), stage);
      EXPECT_TRUE(card->arrowLeft()->visible());
      EXPECT_EQ(card->arrowRight()->visible(), stage < 5);
    }
    EXPECT_EQ(sounds.count("wood"), 4);
    player.tap(card->arrowLeft());
    EXPECT_EQ(card->now_page, 4);
    card->_set2(2, 31);  // refilled on the open card: back at stage 1, right arrow only
    EXPECT_EQ(card->now_page, 1);
    // The count is taken anew because the step back to stage 4 came after the check for four
    // sounds.
    const int before = sounds.count("wood");
    player.tap(card->arrowLeft());
    EXPECT_EQ(card->now_page, 1);
    EXPECT_EQ(sounds.count("wood"), before) << "no step below stage 1, no sound";
    player.tap(rt::findByPath(*card, "_in.toClose"));
    // Closing needs both the host's frames and the dialog's own poll. Twenty frames are the limit,
    // and the ASSERT stops the test if the card is still open.
    for (int i = 0; i < 20 && card->getPopStat() != 0; ++i) {
      run->host->step();
      card->_play_loop_flg();
    }
    ASSERT_EQ(card->getPopStat(), 0);
    // The next round again expects exactly four sounds, so this round's must not carry over.
    sounds.clear();
  }
}

TEST_F(ZukanTest, AnObjectCardStandsOnTheSeriesOfItsPage) {
  auto card = add<ZukanObjPop>();
  card->_set([] {});
  // The first argument is the series of the page and sets the stand; the second picks the object's
  // picture and name.
  card->_set2(2, 41);  // object 41 belongs to the snow series in its table
  EXPECT_EQ(card->stand()->currentFrame(), 2);
  EXPECT_EQ(card->picture()->currentFrame(), 41);
  EXPECT_EQ(card->nameText()->text(), m->pro->itemName(RuleConstants::FRAME_OBJ, 41));
  EXPECT_EQ(card->bottle_no, 2);
}

TEST_F(ZukanTest, ItemsTheTablesLackShowAnEmptyCard) {
  rt::LogCapture log;
  auto plant = add<ZukanPlantPop>();
  plant->_set([] {});
  plant->_set2(1, 11);
  EXPECT_EQ(plant->nameText()->text(), "");
  EXPECT_FALSE(rt::findByPath(*plant, "_in.plant_mc")->visible());
  // Flower 0 lies below the first item, as tree 11 lies past the last. Both must clear the name,
  // so nothing of an earlier item remains.
  plant->_set2(2, 0);
  EXPECT_EQ(plant->nameText()->text(), "");
  EXPECT_TRUE(log.contains(rt::LogLevel::Error, "ZukanPlantPop", "no flower 0"));
  untilOpen(*plant);
  Player{*run->host}.tap(plant->arrowRight());  // stepping an absent picture is harmless
  EXPECT_EQ(plant->now_page, 2);

  auto obj = add<ZukanObjPop>();
  obj->_set([] {});
  // Neither series 9 nor object 51 exists: the stand falls back to frame 1 and the picture is
  // hidden.
  obj->_set2(9, 51);
  EXPECT_EQ(obj->nameText()->text(), "");
  EXPECT_EQ(obj->stand()->currentFrame(), 1);
  EXPECT_FALSE(obj->picture()->visible());
}

}  // namespace
