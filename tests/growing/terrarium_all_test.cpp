/*
 * Checks the bottle display: how an order or a free bottle fills its ten slots, how figures stack,
 * and what a refill keeps. A build puts the kind's frame in _in, sets markers and figures at that
 * kind's stored points, and lays the front glass on top. Later calls refill the same figures, and
 * a change of kind moves them into a new _in. Slot arrays run from 1 to 10 with index 0 unused.
 * The last part checks that full-grown plants stay on the glass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bottle_fixture.h"
#include "growing/BottleLayout.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"

namespace {

using bottletest::BottleTest;

// The slots of each bottle kind from back to front, as the shipped positions stack them.
const std::vector<int> kBackToFront[] = {{},
                                         {6, 1, 5, 9, 7, 2, 4, 10, 3, 8},
                                         {1, 5, 2, 7, 8, 4, 3, 6, 10, 9},
                                         {6, 1, 5, 10, 2, 4, 7, 9, 3, 8},
                                         {9, 1, 5, 2, 6, 10, 3, 8, 4, 7},
                                         {6, 1, 5, 9, 7, 2, 10, 3, 8, 4}};

class TerrariumAllTest : public BottleTest {
 protected:
  std::shared_ptr<TerrariumALL> make() {
    auto t = std::make_shared<TerrariumALL>(world.services());
    t->initialize();
    stage->addChild(t);
    return t;
  }
  // Slots of the figures in the kind frame, back to front.
  static std::vector<int> figureOrder(const TerrariumALL& t) {
    std::vector<int> out;
    for (const auto& c : t._in->children())
      for (int i = 1; i <= 10; ++i)
        if (c == t._secchi_mc[static_cast<size_t>(i)]) out.push_back(i);
    return out;
  }
  // Gives 0 when the marker has no _in2 clip. Clip frames start at 1, so 0 can't be taken for a
  // real look.
  static int lookFrame(const KitPos& k) {
    auto look = std::dynamic_pointer_cast<rt::MovieClip>(k.anim()->getChildByName("_in2"));
    return look ? look->currentFrame() : 0;
  }
};

TEST_F(TerrariumAllTest, BuildFromAnOrderPlacesMarkersAndFiguresAtTheKindsPoints) {
  auto t = make();
  EXPECT_FALSE(t->canReload);
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 11), 2, 3);
  EXPECT_TRUE(t->canReload);
  EXPECT_EQ(t->nowFrame, 2);
  EXPECT_EQ(t->currentFrame(), 2);
  // Ten slots plus the unused index 0.
  ASSERT_EQ(t->_secchi_mc.size(), 11u);
  const auto& pos = pro().terrariumPos(2);
  for (int i = 1; i <= 10; ++i) {
    auto& m = t->_kit_pos_vec[static_cast<size_t>(i)];
    auto& f = t->_secchi_mc[static_cast<size_t>(i)];
    EXPECT_EQ(m->parent(), t->_in);
    EXPECT_EQ(f->parent(), t->_in);
    EXPECT_DOUBLE_EQ(m->x(), pos[static_cast<size_t>(i)][1]);
    EXPECT_DOUBLE_EQ(m->y(), pos[static_cast<size_t>(i)][2]);
    EXPECT_DOUBLE_EQ(f->x(), m->x());
    // A figure stands 3 px below its marker, whichever slot it is in.
    EXPECT_DOUBLE_EQ(f->y(), m->y() + 3);
    EXPECT_FALSE(m->visible());
    EXPECT_EQ(lookFrame(*m), 2);
  }
  EXPECT_EQ(t->_in->getChildAt(t->_in->numChildren() - 1), t->front_glass);
}

class StackingByKind : public TerrariumAllTest, public ::testing::WithParamInterface<int> {};

TEST_P(StackingByKind, FiguresStackByAscendingYUnderTheFrontGlass) {
  int kind = GetParam();
  auto t = make();
  // Takes the first order of each group of ten, so kind 3 uses order 21.
  t->_set_variable_arr(OrderListManager::forOrder(pro(), (kind - 1) * 10 + 1), kind, 1);
  const std::vector<int>& backToFront = kBackToFront[kind];
  EXPECT_EQ(figureOrder(*t), backToFront);
  // Directly above every other child, the glass on top.
  int first = t->_in->getChildIndex(t->_secchi_mc[static_cast<size_t>(backToFront[0])]);
  // The ten figures and the glass fill the top 11 places, so the rearmost figure sits at the child
  // count minus 11. Any other child between them would shift this index.
  EXPECT_EQ(first, t->_in->numChildren() - 11);
  EXPECT_EQ(t->_in->getChildAt(t->_in->numChildren() - 1), t->front_glass);
  auto order = bottle_layout::stackOrder(pro(), kind);
  // stackOrder also leaves index 0 unused, so the comparison starts at the second element.
  EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()), backToFront);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StackingByKind, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST_F(TerrariumAllTest, RefillWithAnotherKindMovesRestacksAndKeepsTheGlassOpacity) {
  auto t = make();
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 1), 1, 1);
  auto oldIn = t->_in;
  // The opacity is set on the old frame's glass. The new frame brings its own glass, so the value
  // has to be carried over for the check below to hold.
  t->front_glass->setAlpha(0.5);
  auto first = t->_secchi_mc[3];
  // Refilling with another kind replaces _in but keeps the figure objects, so pointers to figures
  // stay valid while a saved pointer to _in goes stale.
  t->_terrarium_reload_avalable(OrderListManager::forOrder(pro(), 31), 4, 2);
  EXPECT_NE(t->_in, oldIn);
  EXPECT_EQ(t->_secchi_mc[3], first);  // the same figures, refilled
  EXPECT_EQ(figureOrder(*t), kBackToFront[4]);
  EXPECT_DOUBLE_EQ(t->_secchi_mc[3]->x(), pro().terrariumPos(4)[3][1]);
  EXPECT_DOUBLE_EQ(t->front_glass->alpha(), 0.5);
  EXPECT_EQ(lookFrame(*t->_kit_pos_vec[1]), 1);
}

TEST_F(TerrariumAllTest, RefillWithTheSameKindKeepsPlacesAndStacking) {
  auto t = make();
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 21), 3, 1);
  auto kindFrame = t->_in;
  // A copy of the child list. Comparing it afterwards checks both that the objects are the same
  // and that their order is unchanged.
  std::vector<std::shared_ptr<rt::DisplayObject>> before = t->_in->children();
  int childrenBefore = t->numChildren();
  t->_terrarium_reload_avalable(OrderListManager::forOrder(pro(), 22), 3, 5);
  EXPECT_EQ(t->_in, kindFrame);
  EXPECT_EQ(t->_in->children(), before);
  EXPECT_EQ(t->numChildren(), childrenBefore);
  // A second build refills too: no new figures.
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 23), 3, 2);
  EXPECT_EQ(t->_in->numChildren(), static_cast<int>(before.size()));
}

TEST_F(TerrariumAllTest, EmptySlotsOfAnOrderShowNothingAtRankOne) {
  auto t = make();
  // Each pair is an item kind and its number, from slot 1 on. Slot 1 is {0, 0} and slots 4 to 10
  // are not given; the checks expect both forms to end up empty.
  t->_set_variable_arr(layout({{0, 0}, {2, 5}, {3, 7}}), 1, 4);
  auto& empty = t->_secchi_mc[1];
  EXPECT_EQ(empty->myShurui, OrnamentBase::FRAME_NONE);
  // The build asks for rank 4, but an empty slot is put at rank 1. Slot 2, which has an item, gets
  // the 4.
  EXPECT_EQ(empty->myRank, 1);
  EXPECT_EQ(empty->currentFrame(), OrnamentBase::FRAME_NONE);
  EXPECT_EQ(t->_secchi_mc[2]->myRank, 4);
  EXPECT_EQ(t->_secchi_mc[3]->myShurui, OrnamentBase::FRAME_OBJ);
  EXPECT_EQ(t->_secchi_mc[10]->myShurui, OrnamentBase::FRAME_NONE);
}

TEST_F(TerrariumAllTest, FreeBottleShowsItsKindItemsBloomedAndIgnoresBadRecords) {
  world.kinds[7] = 5;
  // The key is bottle and slot, the value item kind and number. Slot 5 has no record at all and
  // must end up like the two bad ones.
  world.slots[{7, 1}] = {1, 4};
  world.slots[{7, 2}] = {2, 40};
  world.slots[{7, 3}] = {3, 99};  // no such object
  world.slots[{7, 4}] = {8, 1};   // no such kind
  auto t = make();
  t->_set_free_bottle(7);
  EXPECT_EQ(t->nowFrame, 5);
  EXPECT_EQ(t->free_bottle_no, 7);
  // A free bottle has no rank of its own, so its items are shown at rank 5, in bloom.
  EXPECT_EQ(t->_secchi_mc[1]->myRank, 5);
  EXPECT_TRUE(t->_secchi_mc[2]->_kaika_check());
  for (int s : {3, 4, 5}) {
    EXPECT_EQ(t->_secchi_mc[static_cast<size_t>(s)]->myShurui, OrnamentBase::FRAME_NONE) << s;
    // Empty slots of a free bottle have rank 0, unlike those of an order, which have rank 1.
    EXPECT_EQ(t->_secchi_mc[static_cast<size_t>(s)]->myRank, 0) << s;
  }
  world.kinds[8] = 2;
  world.slots[{8, 5}] = {2, 3};
  // Moves the display to another bottle: the kind follows bottle 8, and slot 1, filled by bottle
  // 7, is cleared.
  t->_terrarium_reload_for_free(8);
  EXPECT_EQ(t->nowFrame, 2);
  EXPECT_EQ(t->_secchi_mc[1]->myShurui, OrnamentBase::FRAME_NONE);
  EXPECT_EQ(t->_secchi_mc[5]->myNo, 3);
  world.slots[{8, 5}] = {0, 0};
  world.kinds[8] = 4;  // the reload keeps the kind shown
  // Reads the slots again but not the kind, so slot 5 empties while the frame stays at 2 although
  // 4 is now stored.
  t->_terrarium_reload();
  EXPECT_EQ(t->nowFrame, 2);
  EXPECT_EQ(t->_secchi_mc[5]->myShurui, OrnamentBase::FRAME_NONE);
}

// Both ways in are held to 1 to 5: a stored 9 becomes 5, and -2 passed straight to _frameChange
// becomes 1.
TEST_F(TerrariumAllTest, StoredKindsOutsideTheRangeAreHeldToIt) {
  world.kinds[3] = 9;
  auto t = make();
  t->_set_free_bottle(3);
  EXPECT_EQ(t->nowFrame, 5);
  t->_frameChange(-2);
  EXPECT_EQ(t->nowFrame, 1);
}

TEST_F(TerrariumAllTest, GlassFadesAreRefusedBeforeABuildAndStepByAQuarter) {
  auto t = make();
  // Before a build there is no glass to fade, so both calls return false and change nothing.
  EXPECT_FALSE(t->_front_glass_alpha_plus());
  EXPECT_FALSE(t->_front_glass_alpha_minus());
  t->_set_variable_arr(OrderListManager(), 1, 1);
  t->front_glass->setAlpha(0.5);
  EXPECT_FALSE(t->_front_glass_alpha_plus());
  EXPECT_DOUBLE_EQ(t->front_glass->alpha(), 0.75);
  EXPECT_FALSE(t->_front_glass_alpha_plus());
  EXPECT_DOUBLE_EQ(t->front_glass->alpha(), 1.0);
  // True comes on the call after the limit is reached, not on the one that reaches it. From 0.5
  // the calls give 0.75, 1.0, then true. Going down takes four steps from 1.0 to 0, and the fifth
  // returns true. A caller that waits for true therefore spends one extra step.
  EXPECT_TRUE(t->_front_glass_alpha_plus());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(t->_front_glass_alpha_minus());
  EXPECT_TRUE(t->_front_glass_alpha_minus());
}

TEST_F(TerrariumAllTest, PlantMarkersLeaveTheTreeSlotsMarkerAlone) {
  auto t = make();
  t->_set_variable_arr(OrderListManager(), 1, 1);
  t->_kit_pos_vis_plant(true);
  // Slot 1 is the tree slot, so the plant call leaves its marker hidden. Only the call for all
  // markers reaches it.
  EXPECT_FALSE(t->_kit_pos_vec[1]->visible());
  for (int i = 2; i <= 10; ++i) EXPECT_TRUE(t->_kit_pos_vec[static_cast<size_t>(i)]->visible());
  t->_kit_pos_vis_all(true);
  EXPECT_TRUE(t->_kit_pos_vec[1]->visible());
  t->_kit_pos_vis_all(false);
  EXPECT_FALSE(t->_kit_pos_vec[6]->visible());
}

TEST_F(TerrariumAllTest, CapStaysHiddenForTheDisplaysLife) {
  auto t = make();
  t->_set_variable_arr(OrderListManager(), 1, 1);
  // This early call must not be remembered as a wish to hide the cap: after the change to kind 3
  // the cap is still visible.
  t->needVisibleAccessory();  // kind 1: nothing
  t->_frameChange(3);
  auto cap = t->_in->getChildByName("cap");
  ASSERT_TRUE(cap);
  EXPECT_TRUE(cap->visible());
  t->needVisibleAccessory();
  EXPECT_FALSE(cap->visible());
  t->_frameChange(1);
  // Going away and back builds a new kind 3 frame with a new cap, so the hiding has to be kept by
  // the display and applied again.
  t->_frameChange(3);
  ASSERT_TRUE(t->_in->getChildByName("cap"));
  EXPECT_FALSE(t->_in->getChildByName("cap")->visible());
}

TEST_F(TerrariumAllTest, OverlaysAddedByACallerLeaveWithTheOldKindFrame) {
  auto t = make();
  t->_set_variable_arr(OrderListManager(), 1, 1);
  auto overlay = std::make_shared<rt::Sprite>();
  t->_in->addChild(overlay);
  // Holding the old frame keeps it alive after the display drops it, so the overlay's parent can
  // still be compared. An overlay is not carried to the new frame; whoever added it has to add it
  // again.
  auto oldIn = t->_in;
  t->_frameChange(2);
  EXPECT_EQ(overlay->parent(), oldIn);
  EXPECT_FALSE(t->_in->contains(overlay));
}

TEST_F(TerrariumAllTest, TheLibraryMakesTheDisplayForArtThatPlacesIt) {
  // Creating by symbol name must give the C++ class and not a plain clip, or art that places the
  // symbol would lack its behaviour.
  auto obj = rt::symbols().instantiate(TerrariumALL::SYMBOL);
  EXPECT_TRUE(std::dynamic_pointer_cast<TerrariumALL>(obj));
  EXPECT_TRUE(std::dynamic_pointer_cast<OrnamentBase>(rt::symbols().instantiate("OrnamentBase")));
}

}  // namespace

namespace {

// Every painted point of a full-grown tree in the tree slot, and of a full-grown flower in each
// flower slot, lies on the glass of every bottle kind (the ninth forest order puts a flower in
// the tree slot, so the forest bottle is checked with flowers there too).
class FullGrownInsideTheGlass : public TerrariumAllTest, public ::testing::WithParamInterface<int> {
 protected:
  // The painted points of the figure (on a grid of `step` px over its bounds) that the glass's
  // body does not cover.
  static int outside(const OrnamentBase& f, const rt::DisplayObject& glass, double step) {
    // Bounds are taken in stage coordinates because hitTestPoint expects stage points. The true
    // argument tests the painted shape, so the empty corners of the bounding box don't count as
    // outside.
    const rt::Rectangle b = f.getBounds(*f.stage());
    int out = 0;
    for (double y = b.y; y <= b.y + b.height; y += step)
      for (double x = b.x; x <= b.x + b.width; x += step)
        if (f.hitTestPoint(x, y, true) && !glass.hitTestPoint(x, y, true)) ++out;
    return out;
  }
};

TEST_P(FullGrownInsideTheGlass, TreesAndFlowers) {
  const int kind = GetParam();
  auto t = make();
  t->_set_variable_arr(layout({}), kind, 5);
  ASSERT_TRUE(t->rear_glass);
  // Reuses the slot's own figure, setting the item first and then rank 5, so that the full-grown
  // look of that item is the one measured.
  auto place = [&](int slot, int itemKind, int no) -> OrnamentBase& {
    auto& f = *t->_secchi_mc[static_cast<size_t>(slot)];
    f._start_set(itemKind, no);
    f._rank_change(5);
    return f;
  };
  for (int tree = 1; tree <= MainConstants::WOOD_TYPE_MAX; ++tree)
    EXPECT_EQ(outside(place(1, OrnamentBase::FRAME_WOOD, tree), *t->rear_glass, 4), 0)
        << "tree " << tree;
  place(1, OrnamentBase::FRAME_NONE, 0);
  // Flowers start at slot 1 for kind 1 and at slot 2 for the other kinds, whose first slot is
  // checked with trees alone.
  for (int slot = kind == 1 ? 1 : 2; slot <= 10; ++slot) {
    for (int flower = 1; flower <= MainConstants::PLANT_TYPE_MAX; ++flower)
      EXPECT_EQ(outside(place(slot, OrnamentBase::FRAME_PLANT, flower), *t->rear_glass, 4), 0)
          << "flower " << flower << " in slot " << slot;
    place(slot, OrnamentBase::FRAME_NONE, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullGrownInsideTheGlass, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

}  // namespace
