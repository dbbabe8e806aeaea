/*
 * Checks the figures placed in a bottle and the mist and bloom effects played over them. Kinds are
 * 1 for a tree, 2 for a flower, 3 for an object and 4 for an empty slot, which is also what kind 0
 * turns into. _start_set chooses kind and number and puts the rank back to 0, then _rank_change
 * draws the rank, and shown() reads the resulting frames back for comparison. Further tests cover
 * tap targets, the squash animation, previewing and committing a choice, and when an effect may
 * start again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bottle_fixture.h"
#include "growing/ClearPlantBase.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantEffect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using bottletest::BottleTest;

// What a figure shows: its kind frame, the holder's frame and the item clip's frame (0 when
// the kind has no holder or no item clip).
struct Shown {
  // For example {2,7,5} is flower 7 in bloom, {3,12,0} is object 12, which has no item clip, and
  // {4,0,0} is an empty slot.
  int kindFrame = 0, holderFrame = 0, itemFrame = 0;
  bool operator==(const Shown&) const = default;
};
// GoogleTest prints a failed comparison through this operator. It has to stay in the same
// namespace as Shown to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
  return o << "{" << s.kindFrame << "," << s.holderFrame << "," << s.itemFrame << "}";
}

Shown shown(rt::MovieClip& fig, int kind) {
  Shown s{fig.currentFrame(), 0, 0};
  if (auto holder = ornamentHolder(fig, kind)) {
    s.holderFrame = holder->currentFrame();
    // The item clip belongs to the frame the holder currently shows, so the holder's frame has to
    // be read first.
    if (auto item = ornamentItem(*holder, s.holderFrame)) s.itemFrame = item->currentFrame();
  }
  return s;
}

// The first values are the input, with ranks applied in order after the set-up; the rest is the
// expected outcome. myShurui is listed apart from kind because kind 0 is recorded as 4.
struct RankCase {
  const char* name;
  int kind, no;
  std::vector<int> ranks;
  int myShurui, myRank, kaika;
  Shown picture;
};

class OrnamentRanks : public BottleTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(OrnamentRanks, ShowsAndRecordsTheRank) {
  const RankCase& c = GetParam();
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(c.kind, c.no);
  for (int r : c.ranks) fig->_rank_change(r);
  EXPECT_EQ(fig->myShurui, c.myShurui);
  EXPECT_EQ(fig->myNo, c.no);
  EXPECT_EQ(fig->myRank, c.myRank);
  EXPECT_EQ(fig->kaika_flg, c.kaika);
  // Uses the recorded kind instead of c.kind, since an input of 0 has become 4 by now.
  EXPECT_EQ(shown(*fig, fig->myShurui), c.picture);
}

// Rank 9 is cut to 5 for a tree but kept for an object. The bloom flag is set when a plant reaches
// 5, never for objects, and survives a lower rank: {5, 2} ends at rank 2 with the flag still 1.
// GoogleTest needs the names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrnamentRanks,
    ::testing::Values(RankCase{"Flower7Blooms", 2, 7, {5}, 2, 5, 1, {2, 7, 5}},
                      RankCase{"SecondBloomDoesNothing", 2, 7, {5, 5}, 2, 5, 1, {2, 7, 5}},
                      RankCase{"TreeAboveFiveShowsFive", 1, 3, {9}, 1, 5, 1, {1, 3, 5}},
                      RankCase{"TreeGrowsStepByStep", 1, 10, {1, 2, 3}, 1, 3, 0, {1, 10, 3}},
                      RankCase{"ObjectKeepsAnyRank", 3, 12, {9}, 3, 9, 0, {3, 12, 0}},
                      RankCase{"LastObject", 3, 50, {5}, 3, 5, 0, {3, 50, 0}},
                      RankCase{"KindZeroIsAnEmptySlot", 0, 0, {1}, 4, 1, 0, {4, 0, 0}},
                      RankCase{"EmptySlotKeepsRankZero", 4, 0, {0}, 4, 0, 0, {4, 0, 0}},
                      RankCase{"Flower40AtRankOne", 2, 40, {1}, 2, 1, 0, {2, 40, 1}},
                      RankCase{"BloomFlagStaysAfterALowerRank", 2, 3, {5, 2}, 2, 2, 1, {2, 3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts shown anywhere under a display object.
void collectTexts(const rt::DisplayObject& o, std::vector<std::string>& out) {
  // Returning here skips the whole subtree, as children of a hidden object are not shown either.
  if (!o.visible()) return;
  if (auto* t = dynamic_cast<const rt::TextField*>(&o); t && !t->text().empty())
    out.push_back(t->text());
  if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
    for (const auto& ch : c->children()) collectTexts(*ch, out);
}

// Each item is told apart by its picture: a figure carries no number or other text.
TEST_F(BottleTest, FiguresShowNoNumbers) {
  for (int kind = 1; kind <= 3; ++kind) {
    for (int no = 1; no <= MainConstants::itemTypeMax(kind); ++no) {
      for (int rank : {1, 5}) {
        auto fig = std::make_shared<OrnamentBase>();
        fig->_start_set(kind, no);
        fig->_rank_change(rank);
        std::vector<std::string> texts;
        collectTexts(*fig, texts);
        // The message is evaluated only when the expectation fails, and then texts has at least
        // one entry, so texts[0] is valid.
        EXPECT_TRUE(texts.empty()) << kind << "_" << no << " at rank " << rank << ": " << texts[0];
      }
    }
  }
}

TEST_F(BottleTest, SetUpReturnsToRankZeroSoTheNextRankAlwaysRedraws) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(2, 4);
  fig->_rank_change(5);
  fig->_start_set(2, 9);
  EXPECT_EQ(fig->myRank, 0);
  EXPECT_EQ(fig->kaika_flg, 0);
  // Rank 5 is asked for again, but the set-up in between went back to 0, so it counts as a change
  // and flower 9 is drawn in bloom.
  fig->_rank_change(5);
  EXPECT_EQ(shown(*fig, 2), (Shown{2, 9, 5}));
  EXPECT_TRUE(fig->_kaika_check());
}

TEST_F(BottleTest, NewFigureShowsAnEmptySlotAndTakesNoTaps) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->initialize();
  EXPECT_EQ(fig->currentFrame(), OrnamentBase::FRAME_NONE);
  EXPECT_FALSE(fig->mouseEnabled());
  EXPECT_FALSE(fig->mouseChildren());
  EXPECT_FALSE(fig->_kounyu_checker());
  ASSERT_TRUE(fig->tapBox());
  // Taps are judged by the tap box and not by the outline of the picture.
  EXPECT_EQ(fig->hitArea(), fig->tapBox());
}

// The screens make every figure a tap target; an empty one in front of a placed item must not
// swallow the taps meant for that item.
TEST_F(BottleTest, AnEmptyFigureInFrontTakesNoTapFromThePlacedOneBehind) {
  auto stage = std::make_shared<rt::Stage>();
  auto behind = std::make_shared<OrnamentBase>();
  auto front = std::make_shared<OrnamentBase>();
  stage->addChild(behind);
  // Added last, so it lies on top of the other figure.
  stage->addChild(front);
  behind->_start_set(2, 1);
  behind->_rank_change(5);
  front->_start_set(0, 0);
  for (auto& f : {behind, front}) {
    f->setX(320);
    f->setY(600);
    // Switches taps on for the empty figure too, as the screens do, so it must be passed over for
    // being empty and not for being disabled.
    f->setMouseEnabled(true);
  }
  // Taken after both figures have been moved, because the box is measured in stage coordinates.
  const rt::Rectangle box = behind->tapBox()->getBounds(*stage);
  ASSERT_GT(box.width, 0);
  EXPECT_EQ(stage->hitTarget(box.x + box.width / 2, box.y + box.height / 2), behind);
}

TEST_F(BottleTest, SquashRunsEighteenStepsAndEndsAtExactlyOne) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(2, 1);
  fig->_rank_change(3);
  ASSERT_TRUE(fig->_kirifuki_set());
  int calls = 0;
  double lowest = 1;
  while (!fig->_kirifuki_play()) {
    // Counts only the calls that returned false. The call that ends the squash returns true and
    // leaves the loop uncounted, hence the + 1 below: 17 and 1 make 18.
    ++calls;
    lowest = std::min(lowest, fig->scaleX());
    ASSERT_LT(calls, 40);
  }
  EXPECT_EQ(calls + 1, 18);
  EXPECT_NEAR(lowest, 0.902, 1e-9);
  // Compared without a tolerance: the scale must end on 1 itself and not on a rounded sum close to
  // it.
  EXPECT_EQ(fig->scaleX(), 1.0);
  EXPECT_EQ(fig->scaleY(), 1.0);
  EXPECT_TRUE(fig->_kirifuki_play());  // idle: true at once
}

TEST_F(BottleTest, SquashStartedAgainHalfwayRestartsFromOne) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(1, 2);
  fig->_rank_change(2);
  fig->_kirifuki_set();
  // Nine of the eighteen steps, which leaves the scale away from 1; the check below makes sure of
  // that, or the restart could not be seen.
  for (int i = 0; i < 9; ++i) fig->_kirifuki_play();
  ASSERT_NE(fig->scaleX(), 1.0);
  ASSERT_TRUE(fig->_kirifuki_set());
  EXPECT_EQ(fig->scaleX(), 1.0);
  // Starts at 1 to include the final call, which returns true. Had the second start merely
  // continued the first run, the total would be 9 and not 18.
  int calls = 1;
  while (!fig->_kirifuki_play()) ++calls;
  EXPECT_EQ(calls, 18);
}

struct RefuseCase {
  const char* name;
  int kind, no, rank;
};
class SquashRefused : public BottleTest, public ::testing::WithParamInterface<RefuseCase> {};

TEST_P(SquashRefused, LeavesTheScaleAlone) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(GetParam().kind, GetParam().no);
  fig->_rank_change(GetParam().rank);
  // A scale the squash does not reach, as its lowest is about 0.902. A refused start that still
  // reset or changed the scale would show up against it.
  fig->setScaleX(0.7);
  EXPECT_FALSE(fig->_kirifuki_set());
  EXPECT_EQ(fig->scaleX(), 0.7);
  EXPECT_EQ(fig->kirifuki_flg, 0);
}

// Refused are an object, an empty slot, a plant already at rank 5, and a tree whose number is 0.
INSTANTIATE_TEST_SUITE_P(Cases, SquashRefused,
                         ::testing::Values(RefuseCase{"Object", 3, 5, 2},
                                           RefuseCase{"EmptySlot", 0, 0, 1},
                                           RefuseCase{"BloomedFlower", 2, 5, 5},
                                           RefuseCase{"TreeWithoutNumber", 1, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BottleTest, PreviewOfThePendingChoiceClearsItToNone) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(3, 4);
  EXPECT_TRUE(fig->_preview_and_check(2, 6));
  EXPECT_EQ(shown(*fig, 2), (Shown{2, 6, 1}));
  // Choosing the pending item a second time cancels it, reported by false. The pending choice is
  // then "none", which differs from having no choice pending.
  EXPECT_FALSE(fig->_preview_and_check(2, 6));
  EXPECT_EQ(fig->currentFrame(), OrnamentBase::FRAME_NONE);
  // Committing "none" empties the slot, so the object 4 placed at the start is gone. Without a
  // pending choice the same call would have left it alone.
  fig->_set();
  EXPECT_EQ(fig->myShurui, OrnamentBase::FRAME_NONE);
  EXPECT_EQ(fig->myNo, 0);
  EXPECT_EQ(fig->_prevFlg, 0);
}

TEST_F(BottleTest, CommitTakesThePendingChoiceButNotTheRank) {
  auto fig = std::make_shared<OrnamentBase>();
  fig->_start_set(2, 1);
  fig->_rank_change(5);
  fig->_set();  // nothing pending
  EXPECT_EQ(fig->myShurui, 2);
  EXPECT_EQ(fig->myNo, 1);
  EXPECT_TRUE(fig->_preview_and_check(1, 8));
  fig->_set();
  EXPECT_EQ(fig->myShurui, 1);
  EXPECT_EQ(fig->myNo, 8);
  // The rank still comes from the flower that stood here before; the commit replaced only kind and
  // number.
  EXPECT_EQ(fig->myRank, 5);
  EXPECT_TRUE(fig->_preview_and_check(3, 0));  // number 0 previews nothing
  EXPECT_EQ(fig->_reserveShurui, OrnamentBase::FRAME_NONE);
}

TEST_F(BottleTest, RankUpFigureRedrawsEveryTimeAndCapsAtFive) {
  auto fig = std::make_shared<ClearPlantBase>();
  fig->_start_set(2, 11);
  fig->_rank_change(9);
  // The inner figure is kept across the later calls, which shows that ClearPlantBase redraws this
  // same clip.
  auto pic = fig->in();
  ASSERT_TRUE(pic);
  EXPECT_EQ(shown(*pic, 2), (Shown{2, 11, 5}));
  // A lower rank is drawn as well: after 9, shown as 5, the picture goes back to 2.
  fig->_rank_change(2);
  EXPECT_EQ(shown(*pic, 2), (Shown{2, 11, 2}));
  fig->_start_set(0, 0);
  EXPECT_EQ(fig->_get_shurui(), 4);
  fig->_rank_change(3);  // nothing for an empty slot
  EXPECT_EQ(pic->currentFrame(), 4);
}

TEST_F(BottleTest, MistRestartsOnlyAVariantThatHasFinished) {
  auto effect = rt::symbols().instantiateAs<rt::MovieClip>(plant_effect::SYMBOL);
  ASSERT_TRUE(effect);
  stage->addChild(effect);
  ASSERT_TRUE(plant_effect::startMist(*effect, 4));
  // Mist variants sit under _in1 and are named by number, so variant 4 is _in4. Bloom variants sit
  // under _in2 in the same way.
  auto holder = std::dynamic_pointer_cast<rt::MovieClip>(effect->getChildByName("_in1"));
  auto v = std::dynamic_pointer_cast<rt::MovieClip>(holder->getChildByName("_in4"));
  ASSERT_TRUE(v);
  for (int i = 0; i < 5; ++i) stage->tick();
  int at = v->currentFrame();
  // Both bounds matter: past frame 2 a restart would be noticed, and before the last frame the
  // variant still counts as running.
  ASSERT_GT(at, 2);
  ASSERT_LT(at, v->totalFrames());
  plant_effect::startMist(*effect, 4);  // running: resumed, not restarted
  EXPECT_EQ(v->currentFrame(), at);
  // Long enough for the variant to reach its last frame, where it stays and may be started again
  // from frame 2.
  for (int i = 0; i < 40; ++i) stage->tick();
  ASSERT_EQ(v->currentFrame(), v->totalFrames());
  plant_effect::startMist(*effect, 4);
  EXPECT_EQ(v->currentFrame(), 2);
}

TEST_F(BottleTest, BloomIsBusyWhileItsVariantRuns) {
  auto effect = rt::symbols().instantiateAs<rt::MovieClip>(plant_effect::SYMBOL);
  stage->addChild(effect);
  plant_effect::rest(*effect);
  EXPECT_TRUE(plant_effect::startBloom(*effect, 3));  // made by the call: started
  auto holder = std::dynamic_pointer_cast<rt::MovieClip>(effect->getChildByName("_in2"));
  auto v = std::dynamic_pointer_cast<rt::MovieClip>(holder->getChildByName("_in3"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->currentFrame(), 2);
  EXPECT_TRUE(v->isPlaying());
  // Stopped at frame 2, where a start also begins, the variant does not count as busy. The two
  // ticks after the restart carry it beyond that frame, and then a start is refused until the last
  // frame.
  v->gotoAndStop(2);
  EXPECT_TRUE(plant_effect::startBloom(*effect, 3));  // at frame 2: restarted
  stage->tick();
  stage->tick();
  EXPECT_FALSE(plant_effect::startBloom(*effect, 3));  // mid-run: busy
  v->gotoAndStop(v->totalFrames());
  EXPECT_TRUE(plant_effect::startBloom(*effect, 3));
}

TEST_F(BottleTest, EffectFramesComeFromTheTablesAndSkipObjects) {
  const Pro& p = pro();
  // The arguments are kind, number and rank. Mist takes the rank as its column; bloom always takes
  // column 4. Flowers use one table for both effects, trees have one for each.
  EXPECT_EQ(plant_effect::mistFrame(p, 2, 1, 1), p.plant_frame_vec[1][1]);
  EXPECT_EQ(plant_effect::mistFrame(p, 1, 2, 3), p.wood_shitoshito_frame_vec[2][3]);
  EXPECT_EQ(plant_effect::mistFrame(p, 2, 1, 5), 0);  // bloomed: no mist
  EXPECT_EQ(plant_effect::mistFrame(p, 3, 1, 1), 0);
  EXPECT_EQ(plant_effect::bloomFrame(p, 1, 10), p.wood_kirakira_frame_vec[10][4]);
  EXPECT_EQ(plant_effect::bloomFrame(p, 2, 40), p.plant_frame_vec[40][4]);
  EXPECT_EQ(plant_effect::bloomFrame(p, 3, 2), 0);
  // A number beyond the table gives 0, meaning no effect, just like an object or the number 0.
  EXPECT_EQ(plant_effect::bloomFrame(p, 2, 99), 0);  // no such row
  EXPECT_EQ(plant_effect::mistFrame(p, 1, 0, 2), 0);
}

}  // namespace
