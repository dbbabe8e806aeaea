/*
 * Checks the rules for filling a bottle's ten slots on plain values, with no screen or save data.
 * Each test starts from an empty set of slots and passes it to the placing, moving, removing and
 * marker calls, then reads both the returned result and the slots. A placement runs in a fixed
 * order: choose an item, tap a slot, then report the effect's end before another tap can count.
 * Moves and removals work on the slots directly, without a choice.
 */
#include <gtest/gtest.h>

#include "freebottle/SecchiRules.h"

namespace {

using secchi::Item;
using secchi::MoveTap;
using secchi::PlaceTap;
using secchi::Placing;
using secchi::Slots;

constexpr int TREE = RuleConstants::FRAME_PLANT_WOOD;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;
constexpr int OBJ = RuleConstants::FRAME_OBJ;

TEST(Placing, NineTapsOfOneFlowerFillSlotsTwoToTen) {
  Slots slots;
  Placing p;
  ASSERT_TRUE(p.choose(slots, Item::of(FLOWER, 12)));
  for (int s = 2; s <= 10; ++s) {
    // Slot 10 is the ninth and last one open to a flower, so its tap alone reports PlacedLast.
    EXPECT_EQ(p.tap(slots, s), s < 10 ? PlaceTap::Placed : PlaceTap::PlacedLast) << s;
    // A tap while the effect plays is ignored, even on an empty slot.
    if (s < 10) {
      EXPECT_EQ(p.tap(slots, s + 1), PlaceTap::Ignored);
    }
    // Without this call the next round's tap would be ignored, as the one just above is.
    p.effectEnded();
  }
  for (int s = 2; s <= 10; ++s) EXPECT_EQ(slots[s], Item::of(FLOWER, 12)) << s;
  EXPECT_FALSE(slots.holds(1));
  EXPECT_FALSE(p.armed) << "the choice ends by itself";
  EXPECT_EQ(p.tap(slots, 1), PlaceTap::Ignored);
  // No room for another flower or object now; a tree still fits.
  EXPECT_FALSE(p.choose(slots, Item::of(OBJ, 3)));
  EXPECT_TRUE(p.choose(slots, Item::of(TREE, 2)));
}

TEST(Placing, AFlowerOrObjectNeverGoesToSlotOneNorATreeElsewhere) {
  Slots slots;
  Placing p;
  for (int kind : {FLOWER, OBJ}) {
    // The second round chooses while the flower is still armed, since an ignored tap does not end
    // a choice.
    ASSERT_TRUE(p.choose(slots, Item::of(kind, 1)));
    EXPECT_EQ(p.tap(slots, 1), PlaceTap::Ignored);
    EXPECT_FALSE(secchi::markersFor(slots, kind)[1]);
  }
  ASSERT_TRUE(p.choose(slots, Item::of(TREE, 4)));
  EXPECT_EQ(p.tap(slots, 5), PlaceTap::Ignored);
  EXPECT_FALSE(slots.holds(5));
}

TEST(Placing, ATreeEndsTheChoiceAtOnce) {
  Slots slots;
  Placing p;
  ASSERT_TRUE(p.choose(slots, Item::of(TREE, 4)));
  auto markers = secchi::markersFor(slots, TREE);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(markers[static_cast<size_t>(s)], s == 1) << s;
  EXPECT_EQ(p.tap(slots, 1), PlaceTap::PlacedLast);
  EXPECT_FALSE(p.armed);
  EXPECT_EQ(slots[1], Item::of(TREE, 4));
  // A second tree has no room.
  EXPECT_FALSE(p.choose(slots, Item::of(TREE, 5)));
}

TEST(Placing, FilledSlotsAndUnknownItemsAreRefused) {
  Slots slots;
  slots[3] = Item::of(OBJ, 7);
  Placing p;
  ASSERT_TRUE(p.choose(slots, Item::of(FLOWER, 1)));
  EXPECT_EQ(p.tap(slots, 3), PlaceTap::Ignored);
  EXPECT_EQ(slots[3], Item::of(OBJ, 7));
  EXPECT_FALSE(secchi::markersFor(slots, FLOWER)[3]);
  // Item::of turns an unknown kind into the empty item, so the braces are what bring these unknown
  // pairs to choose.
  EXPECT_FALSE(p.choose(slots, Item{FLOWER, 41}));
  EXPECT_FALSE(p.choose(slots, Item{9, 1}));
  EXPECT_TRUE(Item::of(2, 0).empty());
  EXPECT_EQ(Item::of(7, 3), Item{});
}

TEST(Moving, OntoItsOwnSlotNothingChanges) {
  Slots slots;
  slots[4] = Item::of(FLOWER, 9);
  const Slots before = slots;
  EXPECT_EQ(secchi::move(slots, 4, 4), MoveTap::Ended);
  EXPECT_EQ(slots.at, before.at);
}

TEST(Moving, IntoAnEmptySlotTheTwoSlotsChangePlaces) {
  Slots slots;
  slots[4] = Item::of(FLOWER, 9);
  EXPECT_EQ(secchi::move(slots, 4, 3), MoveTap::Moved);
  EXPECT_EQ(slots[3], Item::of(FLOWER, 9));
  EXPECT_FALSE(slots.holds(4));
  // Two filled slots swap.
  slots[7] = Item::of(OBJ, 2);
  EXPECT_EQ(secchi::move(slots, 3, 7), MoveTap::Moved);
  EXPECT_EQ(slots[7], Item::of(FLOWER, 9));
  EXPECT_EQ(slots[3], Item::of(OBJ, 2));
  // Between two empty slots nothing happens.
  EXPECT_EQ(secchi::move(slots, 5, 6), MoveTap::Pending);
}

TEST(Moving, TreesStayAndNothingButATreeEntersSlotOne) {
  Slots slots;
  slots[1] = Item::of(TREE, 1);
  slots[2] = Item::of(FLOWER, 1);
  EXPECT_EQ(secchi::move(slots, 1, 5), MoveTap::Refused);
  EXPECT_EQ(secchi::move(slots, 2, 1), MoveTap::Refused);
  // With the tree gone, the refusal can only come from the flower's kind, not from the tree in the
  // way.
  slots[1] = Item{};
  EXPECT_EQ(secchi::move(slots, 2, 1), MoveTap::Refused);
  EXPECT_EQ(slots[2], Item::of(FLOWER, 1));
}

TEST(Moving, PlaceMovePlaceTheSameItemAgainKeepsBoth) {
  Slots slots;
  Placing p;
  ASSERT_TRUE(p.choose(slots, Item::of(FLOWER, 5)));
  ASSERT_EQ(p.tap(slots, 3), PlaceTap::Placed);
  p.effectEnded();
  ASSERT_EQ(secchi::move(slots, 3, 4), MoveTap::Moved);
  // The first tap returned Placed, so this flower is still armed here; choosing it again must keep
  // the choice, not toggle it off.
  ASSERT_TRUE(p.choose(slots, Item::of(FLOWER, 5)));
  ASSERT_EQ(p.tap(slots, 3), PlaceTap::Placed);
  EXPECT_EQ(slots[3], Item::of(FLOWER, 5));
  EXPECT_EQ(slots[4], Item::of(FLOWER, 5));
}

TEST(Removing, EmptiesTheSlot) {
  Slots slots;
  slots[1] = Item::of(TREE, 3);
  EXPECT_TRUE(secchi::remove(slots, 1));
  EXPECT_FALSE(slots.holds(1));
  EXPECT_FALSE(secchi::remove(slots, 1));
  // Slot numbers end at 10, so 11 is refused just like an empty slot.
  EXPECT_FALSE(secchi::remove(slots, 11));
}

}  // namespace
