/*
 * Checks the main store's keys through the record that reads and writes them: what a first run
 * creates, what survives a restart, and what loads answer when a key holds something unusable.
 * Construction fills in missing keys without touching present ones, so bad values stay stored and
 * are clamped, defaulted or repaired by the accessors. Many setters change memory only and need a
 * later flush of the store, whereas a few flush by themselves. Lists are handed out live in
 * several places, and some tests rely on that to change stored data behind the setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "savedata_fixture.h"

namespace save_test {
namespace {

using rt::Value;

// Accepts int vectors only. A list of another kind comes back empty, so a comparison fails instead
// of passing through a conversion.
std::vector<int32_t> ints(const Value& v) {
  return v.intVectorData() ? v.intVectorData()->items : std::vector<int32_t>{};
}

// The main store's key set after the very first run, read back from the primary copy on disk.
TEST_F(SaveTest, FirstRunStoresEveryDefaultKey) {
  // Stops before the record exists, so the flags below are in the store first and the flush
  // counter can be read just before the record is built.
  construct();
  // The application object's first-run flags.
  data().set("ini", 1);
  data().set("review_flg", 0);
  data().set("tutorial_flg", 0);
  so->flush();
  const int counterBefore = so->loaded_iterator;
  start();
  EXPECT_TRUE(save->wroteFirstGroup());
  EXPECT_EQ(so->loaded_iterator, counterBefore + 1) << "exactly one flush by the record";
  so->flush();  // a save point writes what the record wrote in memory
  restart();

  Value disk = primary("mirvo");
  ASSERT_TRUE(disk.isObject());
  const auto intV = Value::Kind::IntVector;
  const auto realV = Value::Kind::DoubleVector;
  const auto objV = Value::Kind::ObjectVector;
  struct Expect {
    const char* key;
    Value::Kind kind;
    // Zero skips the length check. It is used for scalars and for the unlock lists whose length
    // depends on the default items.
    size_t length;  // lists only
    bool fixed;
    std::function<bool(const Value&)> check;
  };
  // Returns a closure that owns the wanted value, so it stays valid after the temporary argument
  // is gone.
  auto eq = [](Value want) { return [want](const Value& v) { return v == want; }; };
  // Passes on an empty list, so the rows using it also give a length.
  auto all = [](double x) {
    return [x](const Value& v) {
      for (size_t i = 0; i < v.length(); ++i) {
        if (v.at(i).asNumber() != x) return false;
      }
      return true;
    };
  };
  // Index 0 is an empty placeholder; indexes 1 to 10 must equal the default slot record.
  auto slotRecords = [](const Value& v) {
    if (v.at(0).length() != 0) return false;
    for (size_t i = 1; i < 11; ++i) {
      if (!(v.at(i) == savekeys::slotRecord())) return false;
    }
    return true;
  };
  // Rows follow the order of savekeys::defaultKeys() and are compared by index, so a key added or
  // moved there needs the same change here. List lengths are the highest index plus one: 41
  // entries serve numbers 1 to 40, with index 0 unused.
  const std::vector<Expect> table = {
      {"shoji_point", Value::Kind::Int, 0, false, eq(0)},
      {"shimerike_max_time", Value::Kind::Double, 0, false, eq(0.0)},
      {"suiryou_max_time", Value::Kind::Double, 0, false, eq(0.0)},
      {"genkido_point", Value::Kind::Int, 0, false, eq(0)},
      {"back_play_time", Value::Kind::Double, 0, false, eq(0.0)},
      {"douga_backTime", Value::Kind::Double, 0, false, eq(0.0)},
      {"album_maisu", realV, 101, true, all(0)},
      {"terrariumSecchi", objV, 11, true, slotRecords},
      {"order_lv", Value::Kind::Int, 0, false, eq(0)},
      {"order_no", Value::Kind::Int, 0, false, eq(0)},
      {"order_seicho_point", Value::Kind::Double, 0, false, eq(0.0)},
      {"wet_lv", Value::Kind::Int, 0, false, eq(1)},
      {"wet_time_limit", Value::Kind::Double, 0, false, eq(0.0)},
      {"wet_keep_lv", Value::Kind::Int, 0, false, eq(1)},
      {"wood_lv", Value::Kind::Int, 0, false, eq(0)},
      {"wood_no", Value::Kind::Int, 0, false, eq(0)},
      {"wood_seicho_point", Value::Kind::Double, 0, false, eq(0.0)},
      {"terrarium_buy", intV, 6, true, eq(Value::intVector({0, 2, 0, 0, 0, 0}, true))},
      {"plant_lv", intV, 11, true, all(0)},
      {"plant_no", intV, 11, true, all(0)},
      {"terrarium_set_time", realV, 11, true, all(0)},
      {"plant_seicho_point", realV, 11, true, all(0)},
      {"got_obj", intV, 51, true, all(-1)},
      {"kirifuki_lv", Value::Kind::Int, 0, false, eq(1)},
      {"rankmax_plant_check", intV, 41, true, all(0)},
      {"rankmax_wood_check", intV, 11, true, all(0)},
      {"storage_flower_cnt", intV, 41, true, all(0)},
      {"storage_wood_cnt", intV, 11, true, all(0)},
      // The default items were unlocked at start.
      {"sorting_wood_list", intV, 0, false, nullptr},
      {"sorting_flower_list", intV, 0, false, nullptr},
      {"sorting_obj_list", intV, 0, false, nullptr},
      {"sorting_skin_list", intV, 2, false, eq(Value::intVector({0, 1}))},
      {"collection_bottles", objV, 6, true, nullptr},
      {"sort_collection_bottles", objV, 1, false, nullptr},
      {"kodamaCount", Value::Kind::Int, 0, false, eq(0)},
      {"free_bottle_count", Value::Kind::Int, 0, false, eq(4)},
      {"free_bottle_bottleKind", intV, 101, true, all(0)},
      {"is_zero_back", Value::Kind::Bool, 0, false, eq(false)},
      {"ticket_cnt", Value::Kind::Int, 0, false, eq(10)},
      {"isTutorialWet", Value::Kind::Bool, 0, false, eq(true)},
  };
  // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(table.size(), savekeys::defaultKeys().size());
  for (size_t i = 0; i < table.size(); ++i) {
    const Expect& e = table[i];
    SCOPED_TRACE(e.key);
    EXPECT_STREQ(savekeys::defaultKeys()[i].key, e.key) << "constructor order";
    Value v = disk.get(e.key);
    // Also an assertion, since the length and content checks below depend on the kind being right.
    ASSERT_EQ(v.kind(), e.kind) << Value::kindName(v.kind());
    if (e.length) {
      EXPECT_EQ(v.length(), e.length);
    }
    if (v.isVector()) {
      // Each accessor gives null for another kind, so the chain finds the one typed list that is
      // present; the last branch can only be an object vector.
      bool fixed = v.intVectorData()      ? v.intVectorData()->fixed
                   : v.doubleVectorData() ? v.doubleVectorData()->fixed
                                          : v.objectVectorData()->fixed;
      EXPECT_EQ(fixed, e.fixed);
    }
    // Rows with a null check are compared by kind, length and fixed flag only.
    if (e.check) {
      EXPECT_TRUE(e.check(v)) << v.toJson(-1);
    }
  }
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(ints(disk.get("collection_bottles").at(s)), std::vector<int32_t>(11, 0));
  }
  // Every unlock list starts with 0 and holds the 17 default items of the order table.
  size_t unlocked = 0;
  for (const char* k : {"sorting_wood_list", "sorting_flower_list", "sorting_obj_list"}) {
    std::vector<int32_t> l = ints(disk.get(k));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], 0);
    // The leading 0 of each list isn't an item, so it is left out of the sum. The default table
    // has one such extra entry too, hence the minus one in the comparison below.
    unlocked += l.size() - 1;
  }
  EXPECT_EQ(unlocked, pro->default_plant_list.size() - 1);
  // The clock's login stamp and the first-run flags are there too.
  EXPECT_EQ(disk.get("back_login_time").asNumber(), clock.wallMs());
  EXPECT_EQ(disk.get("ini").asInt(), 1);
}

TEST_F(SaveTest, MissingSecondGroupKeyIsWrittenWithoutFlush) {
  fullStart();
  so->flush();
  restart();
  construct();
  // Removed between opening the store and building the record, so the constructor finds this one
  // key missing while the first group is complete. The default then exists in memory, but the
  // counter doesn't move.
  data().remove("ticket_cnt");
  const int counter = so->loaded_iterator;
  start();
  EXPECT_FALSE(save->wroteFirstGroup());
  EXPECT_EQ(so->loaded_iterator, counter);
  EXPECT_EQ(save->ticket_cnt_load(), 10);
  EXPECT_EQ(data().get("ticket_cnt"), Value(10));
}

TEST_F(SaveTest, PresentValuesAreLeftUnchangedWhateverTheyHold) {
  construct();
  // Set before start(), so the constructor meets keys that exist but hold bad values. It must not
  // replace them: 9 stays stored and only the load clamps it to 5, while the text reads as order
  // 0.
  data().set("wet_keep_lv", 9);
  data().set("order_no", "junk");
  start();
  EXPECT_EQ(data().get("wet_keep_lv"), Value(9));
  EXPECT_EQ(data().get("order_no"), Value("junk"));
  // Loads still answer values inside their ranges.
  EXPECT_EQ(save->wet_keep_lv_load(), 5);
  EXPECT_EQ(save->order_no_load(), 0);
}

// Each save reaches storage with a flush and reads back the same after a restart.
TEST_F(SaveTest, AccessorsRoundTripThroughFlushAndReopen) {
  // write runs in one run of the app and check in the next, so check sees only what came back from
  // storage.
  struct Case {
    const char* name;
    std::function<void(SaveData&)> write;
    std::function<void(SaveData&)> check;
  };
  const std::vector<Case> cases = {
      {"order",
       [](SaveData& s) {
         s.order_no_save(23);
         s.order_lv_save(3);
         s.order_seicho_point_save(12.5);
       },
       [](SaveData& s) {
         EXPECT_EQ(s.order_no_load(), 23);
         EXPECT_EQ(s.order_lv_load(), 3);
         EXPECT_DOUBLE_EQ(s.order_seicho_point_load(), 12.5);
       }},
      {"wetness",
       [](SaveData& s) {
         s.wet_lv_save(3);
         s.wet_time_limit_save(17.25);
         s.wet_keep_lv_save(2);
       },
       [](SaveData& s) {
         EXPECT_EQ(s.wet_lv_load(), 3);
         EXPECT_DOUBLE_EQ(s.wet_time_limit_load(), 17.25);
         EXPECT_EQ(s.wet_keep_lv_load(), 2);
       }},
      {"times",
       [](SaveData& s) {
         // These times are in the range of the fixture's clock, 1.8e12, which is far beyond a
         // 32-bit integer; they come back intact only if kept as doubles.
         s.suiryou_save(1.8e12 + 4500);
         s.douga_backTime_save(1.8e12 + 7);
       },
       [](SaveData& s) {
         EXPECT_DOUBLE_EQ(s.suiryou_load(), 1.8e12 + 4500);
         EXPECT_DOUBLE_EQ(s.so->data.get("douga_backTime").asNumber(), 1.8e12 + 7);
       }},
      {"counts",
       [](SaveData& s) {
         s.secchi_kodama_save(17);
         // Kept under the upper limit of 1000, so the load returns the saved number instead of a
         // clamped one.
         s.ticket_cnt_save(990);
         s.doneTutorialWet();
       },
       [](SaveData& s) {
         EXPECT_EQ(s.secchi_kodama_load(), 17);
         EXPECT_EQ(s.ticket_cnt_load(), 990);
         EXPECT_FALSE(s.isTutorialWetPop());
       }},
      {"unlocks",
       [](SaveData& s) {
         s.sorting_flower_list_save(33);
         s.sorting_wood_list_save(9);
         s.sorting_obj_list_save(50);
       },
       [](SaveData& s) {
         // A new unlock is appended, so it is the last entry after reloading.
         EXPECT_EQ(ints(s.sorting_flower_list_load()).back(), 33);
         EXPECT_EQ(ints(s.sorting_wood_list_load()).back(), 9);
         EXPECT_EQ(ints(s.sorting_obj_list_load()).back(), 50);
       }},
      {"catalog",
       [](SaveData& s) {
         s.collection_bottle_save(2, 3, 1);
         s.collection_bottle_save(5, 10, 2);
       },
       [](SaveData& s) {
         EXPECT_TRUE(s.collection_bottle_load(2, 3));
         EXPECT_EQ(s.collection_bottle_list_load().at(5).at(10).asInt(), 2);
         // One placeholder entry plus one for each of the two items started above.
         EXPECT_EQ(s.sort_collection_bottle_list_load().length(), 3u);
       }},
      {"bottle kind", [](SaveData& s) { s.terrarium_now_select_save(1); },
       [](SaveData& s) { EXPECT_EQ(s.terrarium_now_select_load(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fullStart();
    c.write(*save);
    // Needed because some of these setters change memory only and would be lost in the restart.
    ASSERT_TRUE(so->flush());
    restart();
    fullStart();
    c.check(*save);
    // Releases the stores before their folder is wiped. The new run then finds nothing on disk, so
    // the next case begins as a first run.
    restart();
    dir.wipe();
    newRun();
  }
}

TEST_F(SaveTest, FlushingSettersReachStorageAtOnce) {
  fullStart();
  // The argument is added to the count, not stored as the count: the default 4 plus 1 gives the 5
  // expected after the restart.
  save->free_bottle_count_save(1);
  save->free_bottle_bottleKind_save(5, 3);
  save->ticket_cnt_save(0);  // no flush: lost with the run
  restart();
  fullStart();
  EXPECT_EQ(save->free_bottle_count_load(), 5);
  EXPECT_EQ(save->free_bottle_bottleKind_load(5), 3);
  EXPECT_EQ(save->ticket_cnt_load(), 10);
}

TEST_F(SaveTest, UnlockListsAppendOnceAndStayLive) {
  fullStart();
  // Kept across the saves to show that the load hands out the stored list itself, not a copy.
  Value held = save->sorting_flower_list_load();
  const size_t before = held.length();
  save->sorting_flower_list_save(7);
  save->sorting_flower_list_save(7);
  std::vector<int32_t> after = ints(save->sorting_flower_list_load());
  EXPECT_EQ(std::count(after.begin(), after.end(), 7), 1);
  EXPECT_EQ(held.length(), after.size()) << "a caller that loaded the list sees the append";
  // Not strictly greater, because the length stays the same if 7 was already among the default
  // unlocks.
  EXPECT_GE(held.length(), before);
  // Starting again offers the defaults again, which are turned away.
  pro->add_default_plants();
  EXPECT_EQ(ints(save->sorting_flower_list_load()), after);
}

TEST_F(SaveTest, BottleKindSelection) {
  fullStart();
  // In this list 0 means not owned, 1 owned and 2 current. Entry 3 is 0, so the selection is
  // refused and the list keeps its 2 at index 1.
  save->terrarium_now_select_save(3);  // not owned: kind 1 stays current
  EXPECT_EQ(ints(data().get("terrarium_buy")), (std::vector<int32_t>{0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(save->terrarium_now_select_load(), 1);
  // With kind 2 owned, selecting it lowers the old current entry from 2 to 1 and raises the new
  // one from 1 to 2, so exactly one entry is current.
  data().set("terrarium_buy", Value::intVector({0, 2, 1, 0, 0, 0}, true));
  save->terrarium_now_select_save(2);
  EXPECT_EQ(ints(data().get("terrarium_buy")), (std::vector<int32_t>{0, 1, 2, 0, 0, 0}));
  EXPECT_EQ(save->terrarium_now_select_load(), 2);
}

// Stored values are outside input: whatever a key holds, loads answer a usable value and
// nothing crashes (the suite also runs under the sanitizers).
TEST_F(SaveTest, HostileScalarsAreClampedOrDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* key;
    Value stored;
    // Ints, doubles and the flag all come back as double so that one table can hold every key.
    std::function<double(SaveData&)> load;
    double want;
  };
  auto orderNo = [](SaveData& s) { return s.order_no_load(); };
  auto orderLv = [](SaveData& s) { return s.order_lv_load(); };
  auto wetLv = [](SaveData& s) { return s.wet_lv_load(); };
  auto keep = [](SaveData& s) { return s.wet_keep_lv_load(); };
  auto kodama = [](SaveData& s) { return s.secchi_kodama_load(); };
  auto tickets = [](SaveData& s) { return s.ticket_cnt_load(); };
  auto freeCount = [](SaveData& s) { return s.free_bottle_count_load(); };
  auto sprayer = [](SaveData& s) { return s.kirifuki_lv_load(); };
  auto wetTime = [](SaveData& s) { return s.wet_time_limit_load(); };
  auto points = [](SaveData& s) { return s.order_seicho_point_load(); };
  auto back = [](SaveData& s) { return s.back_play_time_load(); };
  auto tutorial = [](SaveData& s) { return s.isTutorialWetPop() ? 1.0 : 0.0; };
  auto suiryou = [](SaveData& s) { return s.suiryou_load(); };
  // Values outside the range aren't all treated alike. An order number falls back to 0 for both 51
  // and -3, while ranks, levels and counts move to the nearest limit: order_lv 9 gives 5 and
  // ticket_cnt -1 gives 0. A wrong kind gives the key's default, so ticket_cnt "abc" gives 10, not
  // 0. Fractions are cut off, 7.9 to 7. Infinity counts as unusable and gives 0, whereas a merely
  // large wet_time_limit of 1e9 is clamped to 30.
  const std::vector<Case> cases = {
      {"order_no", 51, orderNo, 0},
      {"order_no", -3, orderNo, 0},
      {"order_no", "7", orderNo, 0},
      {"order_no", 7.9, orderNo, 7},
      {"order_no", nan, orderNo, 0},
      {"order_no", Value::object(), orderNo, 0},
      {"order_lv", 9, orderLv, 5},
      {"order_lv", -1, orderLv, 0},
      {"order_lv", true, orderLv, 0},
      {"wet_lv", 0, wetLv, 1},
      {"wet_lv", 7, wetLv, 4},
      {"wet_lv", "x", wetLv, 1},
      {"wet_keep_lv", 0, keep, 1},
      {"wet_keep_lv", 1e12, keep, 5},
      {"kodamaCount", 99, kodama, 30},
      {"kodamaCount", -5, kodama, 0},
      {"ticket_cnt", 5000, tickets, 1000},
      {"ticket_cnt", -1, tickets, 0},
      {"ticket_cnt", "abc", tickets, 10},
      {"free_bottle_count", 1000, freeCount, 100},
      {"free_bottle_count", 0, freeCount, 4},
      {"free_bottle_count", Value::array(), freeCount, 4},
      {"kirifuki_lv", 0, sprayer, 1},
      {"kirifuki_lv", 99, sprayer, 10},
      {"wet_time_limit", 1e9, wetTime, 30},
      {"wet_time_limit", -5, wetTime, 0},
      {"wet_time_limit", inf, wetTime, 0},
      {"order_seicho_point", -5.0, points, 0},
      {"order_seicho_point", nan, points, 0},
      {"back_play_time", "x", back, 0},
      {"back_play_time", -inf, back, 0},
      {"isTutorialWet", "x", tutorial, 1},
      {"isTutorialWet", 0, tutorial, 0},
      {"suiryou_max_time", nan, suiryou, 0},
  };
  fullStart();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toJson(-1));
    Value before = data().get(c.key);
    data().set(c.key, c.stored);
    EXPECT_EQ(c.load(*save), c.want);
    // Restored because keys affect each other: if order_no kept the 7.9 from an earlier case,
    // order_lv -1 would read as 1 instead of 0.
    data().set(c.key, before);
  }
  // A rank of 0 with an order growing reads as rank 1.
  data().set("order_no", 12);
  data().set("order_lv", 0);
  EXPECT_EQ(save->order_lv_load(), 1);
}

TEST_F(SaveTest, HostileListsAreRepairedBeforeUse) {
  fullStart();
  // Wrong kinds.
  data().set("free_bottle_bottleKind", "junk");
  // The read answers 0 for the unusable value; the save that follows must have a full list of 101
  // entries to write into.
  EXPECT_EQ(save->free_bottle_bottleKind_load(3), 0);
  save->free_bottle_bottleKind_save(3, 2);
  EXPECT_EQ(save->free_bottle_bottleKind_load(3), 2);
  EXPECT_EQ(data().get("free_bottle_bottleKind").length(), 101u);

  data().set("sorting_wood_list", 12);
  // An unlock list has to begin with 0, so the replacement for a bad value is {0}, and the next
  // unlock goes after it.
  EXPECT_EQ(ints(save->sorting_wood_list_load()), (std::vector<int32_t>{0}));
  save->sorting_wood_list_save(4);
  EXPECT_EQ(ints(save->sorting_wood_list_load()), (std::vector<int32_t>{0, 4}));

  data().set("collection_bottles", 5);
  Value list = save->collection_bottle_list_load();
  ASSERT_EQ(list.length(), 6u);
  for (size_t s = 1; s <= 5; ++s) EXPECT_EQ(list.at(s).length(), 11u);
  data().set("sort_collection_bottles", "junk");
  // Only a lower bound, since the rebuilt list needs at least its placeholder entry.
  EXPECT_GE(save->sort_collection_bottle_list_load().length(), 1u);

  // The kind is right but there are no entries. Loading answers kind 1, and selecting brings back
  // all six entries.
  data().set("terrarium_buy", Value::intVector({}));
  EXPECT_EQ(save->terrarium_now_select_load(), 1);
  save->terrarium_now_select_save(1);
  EXPECT_EQ(ints(data().get("terrarium_buy")).size(), 6u);

  // Numbers out of range inside lists.
  data().set("sorting_flower_list", Value::intVector({0, 7, 99, 7, -1, 3}));
  // 99 is above the last flower, 40, and -1 is below the first; the second 7 is a duplicate. The
  // rest keep their order, which gives {0, 7, 3}.
  EXPECT_EQ(ints(save->sorting_flower_list_load()), (std::vector<int32_t>{0, 7, 3}));
  Value kinds = data().get("free_bottle_bottleKind");
  // Writes through the live list, past the range check in the setter, so the load has to reject
  // the 9 itself.
  kinds.setAt(5, 9);
  EXPECT_EQ(save->free_bottle_bottleKind_load(5), 0);
  Value progress = save->collection_bottle_list_load();
  progress.at(1).setAt(4, 7);
  progress.at(1).setAt(5, -2);
  // Loading again is what applies the limits: progress runs from 0 to 2, so 7 becomes 2 and -2
  // becomes 0.
  progress = save->collection_bottle_list_load();
  EXPECT_EQ(progress.at(1).at(4).asInt(), 2);
  EXPECT_EQ(progress.at(1).at(5).asInt(), 0);
  // The list is both wrong and short: index 1 holds a negative count, and index 40 lies past its
  // end. Both read as 0.
  data().set("storage_flower_cnt", Value::intVector({0, -4}));
  EXPECT_EQ(save->storage_flower_cnt_load(1), 0);
  EXPECT_EQ(save->storage_flower_cnt_load(40), 0);

  // Indexes outside the game's ranges.
  EXPECT_EQ(save->free_bottle_bottleKind_load(0), 0);
  EXPECT_EQ(save->free_bottle_bottleKind_load(101), 0);
  save->free_bottle_bottleKind_save(101, 1);
  // The bottle is valid here but the kind isn't, since kinds end at 5; the entry keeps its 0.
  save->free_bottle_bottleKind_save(4, 6);
  EXPECT_EQ(save->free_bottle_bottleKind_load(4), 0);
  EXPECT_FALSE(save->collection_bottle_load(0, 1));
  EXPECT_FALSE(save->collection_bottle_load(6, 1));
  EXPECT_FALSE(save->collection_bottle_load(1, 11));
  // Baseline for three refused saves: section 6, item 0 and progress 3 are each out of range, and
  // none may add an entry to the order of first starts.
  const size_t sorted = save->sort_collection_bottle_list_load().length();
  save->collection_bottle_save(6, 1, 1);
  save->collection_bottle_save(1, 0, 1);
  save->collection_bottle_save(1, 1, 3);
  EXPECT_EQ(save->sort_collection_bottle_list_load().length(), sorted);
  const std::vector<int32_t> objs = ints(save->sorting_obj_list_load());
  // 51 is one past the last object and 0 is the list's leading entry, so neither can be unlocked.
  save->sorting_obj_list_save(51);
  save->sorting_obj_list_save(0);
  EXPECT_EQ(ints(save->sorting_obj_list_load()), objs);
  EXPECT_EQ(save->storage_wood_cnt_load(11), 0);
}

TEST_F(SaveTest, CatalogProgressRecordsFirstStarts) {
  fullStart();
  save->collection_bottle_save(2, 3, 1);
  Value sorted = save->sort_collection_bottle_list_load();
  // The placeholder at index 0 plus the new entry, which stores section and item as the pair {2,
  // 3}.
  ASSERT_EQ(sorted.length(), 2u);
  EXPECT_EQ(sorted.at(0).length(), 0u);
  EXPECT_EQ(ints(sorted.at(1)), (std::vector<int32_t>{2, 3}));
  save->collection_bottle_save(2, 3, 2);
  save->collection_bottle_save(2, 3, 1);  // started again after a discard
  // Reaching progress 2 and then starting over adds no second entry, because only the first start
  // of an item is recorded.
  EXPECT_EQ(save->sort_collection_bottle_list_load().length(), 2u);
  EXPECT_TRUE(save->collection_bottle_load(2, 3));
  EXPECT_FALSE(save->collection_bottle_load(2, 4));
  // The returned list is new; its elements are the stored lists.
  Value list = save->collection_bottle_list_load();
  // Changes a stored inner list through the returned outer one, so the record sees item 1 of
  // section 4 as started.
  list.at(4).setAt(1, 1);
  EXPECT_TRUE(save->collection_bottle_load(4, 1));
  // Swaps an element of the outer list, which belongs to the caller. The stored section keeps its
  // 1, so the load still answers true.
  list.setAt(4, savekeys::intList(11));
  EXPECT_TRUE(save->collection_bottle_load(4, 1));
}

}  // namespace
}  // namespace save_test
