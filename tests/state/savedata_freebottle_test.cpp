/*
 * Exercises the part of the save record that keeps ten slots and a background per bottle, with a
 * separate store for each bottle that opens on first use and then sits in a shared table. Loads
 * fill in defaults or repair bad data in memory, while the two save calls check their values and
 * flush that bottle's store. A flower removal or a snapshot restore stays in memory. The tests
 * tell memory from disk by closing a bottle and loading it again, which drops whatever was not
 * flushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savedata_fixture.h"

namespace save_test {
namespace {

using rt::Value;

// Flattens a list value so that a slot record, or the seven-entry snapshot of doubles, can be
// compared with one plain vector.
std::vector<int32_t> ints(const Value& v) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < v.length(); ++i) out.push_back(v.at(i).asInt());
  return out;
}

// Starts with a full run whose bottles are still closed, so a null table entry means that the test
// has not opened that bottle yet.
class FreeBottleTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    fullStart();
  }
  // Reads the table entry itself and so never opens a bottle; null is the answer for a closed one.
  std::shared_ptr<MyFileObject> store(int bottle) const {
    return (*table)[static_cast<size_t>(bottle)];
  }
  // Unlike store(), this goes through the record's load, which opens a closed bottle when both
  // numbers are in range.
  std::vector<int32_t> slot(int bottle, int s) {
    return ints(save->free_secchi_ornament_load(bottle, s));
  }
};

TEST_F(FreeBottleTest, FirstUseOpensTheStoreAndWritesDefaultsWithoutFlush) {
  EXPECT_FALSE(store(7));
  EXPECT_EQ(save->free_bottle_skin_load(7), 1);
  ASSERT_TRUE(store(7));
  EXPECT_EQ(store(7)->storageName(), "bottle7");
  EXPECT_EQ(store(7)->data.get("skinNo"), Value(1));
  EXPECT_FALSE(primary("bottle7").has("skinNo")) << "no flush";

  Value rec = save->free_secchi_ornament_load(8, 4);
  EXPECT_EQ(ints(rec), (std::vector<int32_t>{0, 0, 0}));
  Value slots = store(8)->data.get("terrariumSecchi");
  // Slots are numbered from 1, so ten slots need eleven entries; entry 0 is a placeholder.
  ASSERT_EQ(slots.length(), 11u);
  for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(ints(slots.at(i)), (std::vector<int32_t>{0, 0, 0}));
  // The record handed out is the stored one.
  rec.setAt(1, 2);
  rec.setAt(2, 5);
  EXPECT_EQ(slot(8, 4), (std::vector<int32_t>{0, 2, 5}));
  EXPECT_FALSE(primary("bottle8").has("terrariumSecchi")) << "no flush";
}

TEST_F(FreeBottleTest, PlacementAndBackgroundFlushTheirBottleOnly) {
  const int mainCounter = so->loaded_iterator;
  // The load is there to open bottle 3; until then its table entry is null and has no counter to
  // read.
  save->free_secchi_ornament_load(3, 1);
  const int bottleCounter = store(3)->loaded_iterator;
  save->free_secchi_ornament_save(3, 2, 2, 17);
  save->free_bottle_skin_save(3, 9);
  // The counter goes up by one per flush: one for the placement and one for the background. The
  // main store's counter must not move.
  EXPECT_EQ(store(3)->loaded_iterator, bottleCounter + 2);
  EXPECT_EQ(so->loaded_iterator, mainCounter);
  save->plant_remove_for_free(3, 2);  // in memory only
  // Closing drops the copy in memory, so the loads below have to read the files.
  save->close_free_secchi(3);
  EXPECT_FALSE(store(3));
  // Reopened from its files: the placement, not the removal.
  EXPECT_EQ(slot(3, 2), (std::vector<int32_t>{0, 2, 17}));
  EXPECT_EQ(save->free_bottle_skin_load(3), 9);
  // And across a restart.
  restart();
  fullStart();
  EXPECT_EQ(slot(3, 2), (std::vector<int32_t>{0, 2, 17}));
  EXPECT_EQ(save->free_bottle_skin_load(3), 9);
}

// Bottle 12 is valid but was never opened; 0 and 500 lie outside the bottle range. None of them
// may open a store or disturb the table.
TEST_F(FreeBottleTest, CloseOfAnUnopenedBottleChangesNothing) {
  save->close_free_secchi(12);
  save->close_free_secchi(0);
  save->close_free_secchi(500);
  for (size_t i = 0; i < table->size(); ++i) EXPECT_FALSE((*table)[i]) << i;
}

// The store is closed by its storage name, not through close_free_secchi, so the record is not
// asked. The next load must still reach a working store and find the flushed placement.
TEST_F(FreeBottleTest, StoreClosedBehindTheRecordIsReopened) {
  save->free_secchi_ornament_save(5, 1, 1, 3);
  MyFileObject::close("bottle5");
  EXPECT_EQ(slot(5, 1), (std::vector<int32_t>{0, 1, 3}));
}

TEST_F(FreeBottleTest, RemovalsAndMoves) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> before;  // slots 1..4 as (kind, number)
    std::function<void(SaveData&)> op;
    std::vector<std::vector<int32_t>> after;
  };
  // The swap takes the bottle, two slots, the kinds of both and the numbers of both. In the third
  // case the kinds are 0 and 2 and both numbers are 0: slot 2 still ends as (2, 7), so the number
  // comes from the stored record, and the old (3, 4) is lost because its side was declared empty.
  const std::vector<Case> cases = {
      {"move a flower to an empty slot",
       {{1, 2}, {0, 0}, {0, 0}, {2, 7}},
       [](SaveData& s) { s.secchi_swap_for_free(1, 3, 4, 0, 2, 0, 7); },
       {{1, 2}, {0, 0}, {2, 7}, {0, 0}}},
      {"swap two filled slots",
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}},
       [](SaveData& s) { s.secchi_swap_for_free(1, 2, 4, 3, 2, 4, 7); },
       {{1, 2}, {2, 7}, {0, 0}, {3, 4}}},
      {"the kinds passed decide which side is filled",
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}},
       [](SaveData& s) { s.secchi_swap_for_free(1, 2, 4, 0, 2, 0, 0); },
       {{1, 2}, {2, 7}, {0, 0}, {0, 0}}},
      {"remove the tree",
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}},
       [](SaveData& s) { s.wood_remove_for_free(1); },
       {{0, 0}, {3, 4}, {0, 0}, {2, 7}}},
      {"remove a flower and an object",
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}},
       [](SaveData& s) {
         s.plant_remove_for_free(1, 4);
         s.obj_remove_for_free(1, 2);
       },
       {{1, 2}, {0, 0}, {0, 0}, {0, 0}}},
      {"bad slots change nothing",
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}},
       [](SaveData& s) {
         // Valid slots run from 1 to 10, so 0 and 11 sit just outside. One bad slot cancels the
         // whole swap, even when the other slot is fine.
         s.secchi_swap_for_free(1, 0, 4, 2, 2, 0, 0);
         s.secchi_swap_for_free(1, 2, 11, 2, 2, 0, 0);
         s.plant_remove_for_free(1, 0);
         s.obj_remove_for_free(1, 11);
         s.plant_remove_for_free(101, 2);
       },
       {{1, 2}, {3, 4}, {0, 0}, {2, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 1; s <= 4; ++s) {
      // The loaded record is the stored one, so these writes set up the slot directly, without a
      // flush. All four slots are rewritten per case because the cases share bottle 1.
      Value rec = save->free_secchi_ornament_load(1, s);
      rec.setAt(1, c.before[s - 1][0]);
      rec.setAt(2, c.before[s - 1][1]);
    }
    c.op(*save);
    for (int s = 1; s <= 4; ++s) {
      std::vector<int32_t> want{0, c.after[s - 1][0], c.after[s - 1][1]};
      EXPECT_EQ(slot(1, s), want) << "slot " << s;
    }
  }
}

TEST_F(FreeBottleTest, SnapshotRestoresInMemoryOnly) {
  save->free_secchi_ornament_save(2, 6, 3, 12);
  // The snapshot has seven entries with the kind at index 5 and the number at index 6.
  Value snap = save->_back_up_get_vec_for_free(2, 6);
  EXPECT_EQ(snap.kind(), Value::Kind::DoubleVector);
  EXPECT_EQ(ints(snap), (std::vector<int32_t>{0, 0, 0, 0, 0, 3, 12}));
  save->free_secchi_ornament_save(2, 6, 2, 30);  // flushed
  save->_back_up_set_vec_for_free(2, 6, snap);
  EXPECT_EQ(slot(2, 6), (std::vector<int32_t>{0, 3, 12}));
  // The restore was not flushed, so after closing, the files still give the later placement (2,
  // 30) and not the restored (3, 12).
  save->close_free_secchi(2);
  EXPECT_EQ(slot(2, 6), (std::vector<int32_t>{0, 2, 30})) << "the stored copy keeps the placement";
  // A snapshot naming no item restores an empty slot.
  save->_back_up_set_vec_for_free(2, 6, Value::doubleVector({0, 0, 0, 0, 0, 3, 99}));
  EXPECT_EQ(slot(2, 6), (std::vector<int32_t>{0, 0, 0}));
  save->_back_up_set_vec_for_free(2, 6, Value("junk"));
  EXPECT_EQ(slot(2, 6), (std::vector<int32_t>{0, 0, 0}));
}

// What a bottle's store holds is outside input too.
TEST_F(FreeBottleTest, HostileBottleStores) {
  struct Case {
    const char* name;
    std::function<void(Value&)> damage;  // on the bottle store's data
    std::vector<int32_t> slot3;
    int skin;
  };
  // Builds a sound list with one given record in slot 3, so that only this record can cause a
  // repair.
  auto slotsWith = [](Value rec) {
    Value slots = savekeys::slotList();
    slots.setAt(3, rec);
    return slots;
  };
  const std::vector<Case> cases = {
      {"slot list of the wrong kind", [](Value& d) { d.set("terrariumSecchi", 5); }, {0, 0, 0}, 1},
      {"slot list too short",
       [](Value& d) {
         d.set("terrariumSecchi", Value::objectVector("", {Value::intVector({0, 1, 1})}));
       },
       {0, 0, 0},
       1},
      // Lists of another length keep what they hold in its slots.
      {"slot list of five entries",
       [](Value& d) {
         // Entry 0 is the placeholder and slots 1 to 4 get the numbers 7 to 10, so slot 3 holds 6
         // + 3 = 9. The load keeps it and fills the list up to eleven entries.
         std::vector<Value> five = {savekeys::emptyIntList()};
         for (int n = 1; n <= 4; ++n) five.push_back(savekeys::slotRecord(2, 6 + n));
         d.set("terrariumSecchi", Value::objectVector(savekeys::INT_LIST_TYPE, five, true));
       },
       {0, 2, 9},
       1},
      {"slot list of twelve entries",
       [&](Value& d) {
         Value slots = slotsWith(Value::intVector({0, 3, 12}));
         // The extra entry lands at index 11, past the last slot; the load cuts it off and leaves
         // slot 3 alone.
         slots.push(savekeys::slotRecord(2, 5));
         d.set("terrariumSecchi", slots);
       },
       {0, 3, 12},
       1},
      {"unknown kind",
       [&](Value& d) {
         d.set("terrariumSecchi", slotsWith(Value::intVector({0, 9, 9})));
       },
       {0, 0, 0},
       1},
      {"number outside its kind",
       [&](Value& d) {
         // The upper limit depends on the kind: 41 is too high for kind 2, while kind 3 takes 50
         // in a case further down.
         d.set("terrariumSecchi", slotsWith(Value::intVector({0, 2, 41})));
       },
       {0, 0, 0},
       1},
      {"record of the wrong kind",
       [&](Value& d) { d.set("terrariumSecchi", slotsWith(Value("x"))); },
       {0, 0, 0},
       1},
      {"record too short",
       [&](Value& d) {
         d.set("terrariumSecchi", slotsWith(Value::intVector({0, 2})));
       },
       {0, 0, 0},
       1},
      {"valid record in an untyped list",
       [&](Value& d) {
         d.set("terrariumSecchi", slotsWith(Value::array({Value(0), Value(3), Value(50)})));
       },
       {0, 3, 50},
       1},
      {"background out of range", [](Value& d) { d.set("skinNo", 99); }, {0, 0, 0}, 1},
      {"background of the wrong kind", [](Value& d) { d.set("skinNo", "x"); }, {0, 0, 0}, 1},
      {"background in range", [](Value& d) { d.set("skinNo", 15); }, {0, 0, 0}, 15},
  };
  // Every case gets a fresh bottle, from 21 up, so damage from one case cannot reach the next.
  int bottle = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++bottle;
    save->free_bottle_skin_load(bottle);  // opens the store
    // This handle shares the store's data, so the damage shows up in the open store without a
    // save.
    Value d = store(bottle)->data;
    c.damage(d);
    EXPECT_EQ(slot(bottle, 3), c.slot3);
    EXPECT_EQ(save->free_bottle_skin_load(bottle), c.skin);
    // After the repair the list has its full length and every slot a three-entry record, which
    // lets the save below write to slot 3 as usual.
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(slot(bottle, s).size(), 3u);
    EXPECT_EQ(store(bottle)->data.get("terrariumSecchi").length(), 11u);
    save->free_secchi_ornament_save(bottle, 3, 2, 1);
    EXPECT_EQ(slot(bottle, 3), (std::vector<int32_t>{0, 2, 1}));
  }
}

// The close save of the dress-up screen writes an empty slot as kind 4 (none); it is stored and
// read back as written, an empty slot like kind 0.
TEST_F(FreeBottleTest, AnEmptySlotIsStoredAsTheCloseSaveWritesIt) {
  save->free_secchi_ornament_save(5, 2, RuleConstants::FRAME_NONE, 0);
  save->free_secchi_ornament_save(5, 3, 0, 0);
  // Kind 4 together with a number is not a valid empty slot, so it is stored as kind 0 with number
  // 0 instead of being kept as written.
  save->free_secchi_ornament_save(5, 4, RuleConstants::FRAME_NONE, 7);
  save->close_free_secchi(5);
  EXPECT_EQ(slot(5, 2), (std::vector<int32_t>{0, RuleConstants::FRAME_NONE, 0}));
  EXPECT_EQ(slot(5, 3), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(slot(5, 4), (std::vector<int32_t>{0, 0, 0})) << "none holds no item number";
}

// A bad load answers with an empty record, a bad save is ignored and a bad snapshot is seven
// zeros. Bottle 1 is valid but comes with slots 0 and 11, and it must stay closed too: the slot
// has to be checked before the store is opened.
TEST_F(FreeBottleTest, BadBottleOrSlotArgumentsOpenNothing) {
  for (auto [bottle, s] :
       std::vector<std::pair<int, int>>{{0, 1}, {101, 1}, {-4, 2}, {1, 0}, {1, 11}}) {
    SCOPED_TRACE(std::to_string(bottle) + "/" + std::to_string(s));
    EXPECT_EQ(slot(bottle, s), (std::vector<int32_t>{0, 0, 0}));
    save->free_secchi_ornament_save(bottle, s, 2, 3);
    EXPECT_EQ(ints(save->_back_up_get_vec_for_free(bottle, s)),
              (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0}));
  }
  EXPECT_EQ(save->free_bottle_skin_load(0), 1);
  save->free_bottle_skin_save(101, 3);
  for (size_t i = 0; i < table->size(); ++i) EXPECT_FALSE((*table)[i]) << i;
  // A placement naming no item empties the slot.
  save->free_secchi_ornament_save(1, 5, 1, 11);
  EXPECT_EQ(slot(1, 5), (std::vector<int32_t>{0, 0, 0}));
}

}  // namespace
}  // namespace save_test
