/*
 * Checks the rules of the store as plain functions, without files or a stage. Most tests walk a
 * table in which each row gives the inputs and the expected answer: which copy an open takes,
 * where a flush goes, what a store remembers after it, and which old or reserve file is merged.
 * The two functions applied after a flush work as a pair, the result of the first being an input
 * of the second. The last tests cover reading the counter and the rule for copying values into a
 * record.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/MyFileObjectRules.h"

using namespace mfo;
using rt::Value;

namespace {

CopyRead readCopy(int64_t counter) {
  return {true, counter, READ_OK};
}
// The reason may be READ_OK as well: that stands for a copy that was not read but gave no reason,
// which the last row of the open table needs.
CopyRead failedCopy(int reason) {
  return {false, 0, reason};
}

struct OpenRow {
  const char* what;
  CopyRead prim, seco;
  Taken taken;
  bool rewriteOther;
  bool markError;
};

TEST(MfoRules, OpenDecisionTable) {
  // The copy with the higher counter is taken, and a tie goes to the secondary. The other copy is
  // rewritten when it is more than 5 behind: 10 against 4 is a gap of 6 and rewrites, 9 against 4
  // is 5 and does not. It is also rewritten when it could not be read. With neither copy read,
  // writes are refused if both gave a reason.
  const OpenRow rows[] = {
      {"primary higher by 6", readCopy(10), readCopy(4), Taken::Primary, true, false},
      {"primary higher by exactly 5", readCopy(9), readCopy(4), Taken::Primary, false, false},
      {"primary higher by 1", readCopy(5), readCopy(4), Taken::Primary, false, false},
      {"equal counters", readCopy(7), readCopy(7), Taken::Secondary, false, false},
      {"secondary higher by 6", readCopy(6), readCopy(12), Taken::Secondary, true, false},
      {"secondary higher by exactly 5", readCopy(6), readCopy(11), Taken::Secondary, false, false},
      {"copies without counters tie at 0", readCopy(0), readCopy(0), Taken::Secondary, false,
       false},
      {"counterless primary against 1", readCopy(0), readCopy(1), Taken::Secondary, false, false},
      {"primary 1 against counterless", readCopy(1), readCopy(0), Taken::Primary, false, false},
      {"primary only", readCopy(3), failedCopy(READ_NOT_FOUND), Taken::Primary, true, false},
      {"secondary only", failedCopy(READ_END_OF_DATA), readCopy(3), Taken::Secondary, true, false},
      {"both failed with reasons", failedCopy(READ_OTHER_ERROR), failedCopy(READ_NOT_FOUND),
       Taken::FreshRefusing, false, true},
      {"secondary failed without a reason", failedCopy(READ_IO_ERROR), failedCopy(READ_OK),
       Taken::Fresh, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const OpenDecision d = decideOpen(r.prim, r.seco);
    EXPECT_EQ(d.taken, r.taken);
    EXPECT_EQ(d.rewriteOther, r.rewriteOther);
    EXPECT_EQ(d.markError, r.markError);
  }
}

TEST(MfoRules, FlushRoutingTable) {
  struct Row {
    int ignore, activation, exit, copy;
  };
  // A pin of 1 or 2 names the copy outright and overrides the state. Unpinned, a deactivated store
  // writes nothing, except during exit, when it writes the secondary.
  const Row rows[] = {
      {0, ACTIVE, 0, COPY_PRIMARY},         {0, ACTIVE, 1, COPY_PRIMARY},
      {0, DEACTIVATING, 0, COPY_SECONDARY}, {0, DEACTIVATING, 1, COPY_SECONDARY},
      {0, DEACTIVATED, 1, COPY_SECONDARY},  {0, DEACTIVATED, 0, COPY_NONE},
      {1, ACTIVE, 0, COPY_PRIMARY},         {1, DEACTIVATING, 0, COPY_PRIMARY},
      {1, DEACTIVATED, 0, COPY_PRIMARY},    {2, ACTIVE, 0, COPY_SECONDARY},
      {2, DEACTIVATED, 0, COPY_SECONDARY},  {2, DEACTIVATED, 1, COPY_SECONDARY},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "pin " << r.ignore << " activation " << r.activation << " exit " << r.exit);
    EXPECT_EQ(routeFlush(r.ignore, r.activation, r.exit), r.copy);
  }
}

TEST(MfoRules, LastWriteAndPinAfterFlush) {
  struct Row {
    const char* what;
    int ignore, lastWrite, attempted;
    bool ok;
    int lastWriteAfter, ignoreAfter;
  };
  const Row rows[] = {
      {"primary written", 0, 0, COPY_PRIMARY, true, COPY_PRIMARY, 0},
      {"secondary written", 0, 1, COPY_SECONDARY, true, COPY_SECONDARY, 0},
      {"empty flush pins to the copy written last", 0, 2, COPY_NONE, false, 2, 2},
      {"empty flush before any write stays unpinned", 0, 0, COPY_NONE, false, 0, 0},
      {"failed primary pins to the intact secondary", 0, 1, COPY_PRIMARY, false, 1, 2},
      {"failed secondary pins to the intact primary", 0, 2, COPY_SECONDARY, false, 2, 1},
      {"pinned write keeps the last unpinned copy", 1, 2, COPY_PRIMARY, true, 2, 1},
      {"failing pinned copy moves the pin", 2, 1, COPY_SECONDARY, false, 1, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The last write is worked out first because the pin depends on it. Take the failed primary
    // with lastWrite 1: the last write stays 1 and the pin becomes 2, the copy the failure did not
    // touch. An empty flush with lastWrite 2 pins to 2, so later saves stay with the copy written
    // last.
    const int last = lastWriteAfterFlush(r.ignore, r.lastWrite, r.attempted, r.ok);
    EXPECT_EQ(last, r.lastWriteAfter);
    EXPECT_EQ(pinAfterFlush(r.ignore, last, r.attempted, r.ok), r.ignoreAfter);
  }
}

TEST(MfoRules, OldCopyChoice) {
  // An old copy is present, has a date and has counter 0. Changing one of these takes it out of
  // the choice: the stamped primary of the table loses although its date, 300, is the later one.
  auto old = [](double date) { return OldCopy{true, true, date, 0}; };
  struct Row {
    const char* what;
    OldCopy prim, seco;
    int chosen;
  };
  const Row rows[] = {
      {"both old, primary later", old(200), old(100), COPY_PRIMARY},
      {"both old, secondary later", old(100), old(200), COPY_SECONDARY},
      {"both old, equal dates", old(100), old(100), COPY_SECONDARY},
      {"primary only", old(100), OldCopy{}, COPY_PRIMARY},
      {"secondary only", OldCopy{}, old(100), COPY_SECONDARY},
      {"stamped primary is not old", OldCopy{true, true, 300, 4}, old(100), COPY_SECONDARY},
      {"undated copy is not old", OldCopy{true, false, 0, 0}, OldCopy{}, COPY_NONE},
      {"nothing", OldCopy{}, OldCopy{}, COPY_NONE},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(chooseOldCopy(r.prim, r.seco), r.chosen);
  }
}

TEST(MfoRules, ReserveChoice) {
  struct Row {
    const char* what;
    ReserveFile first, second;
    bool usable;
    int chosen;
  };
  // Equal dates take the first file here, whereas equal old copies take the secondary. Unusable
  // storage gives 0 even with both files readable.
  const Row rows[] = {
      {"equal dates take the first", {true, 100}, {true, 100}, true, 1},
      {"later second", {true, 100}, {true, 200}, true, 2},
      {"later first", {true, 300}, {true, 200}, true, 1},
      {"only the second read", {false, 0}, {true, 10}, true, 2},
      {"only the first read", {true, 10}, {false, 0}, true, 1},
      {"both failed", {false, 0}, {false, 0}, true, 0},
      {"storage unusable", {true, 10}, {true, 20}, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(chooseReserve(r.first, r.second, r.usable), r.chosen);
  }
}

TEST(MfoRules, CounterOfReadsIntegersAndAbsenceAsZero) {
  Value r = Value::object();
  EXPECT_EQ(counterOf(r), 0);
  r.set("savelastIterator", 42);
  EXPECT_EQ(counterOf(r), 42);
  // A counter held as text still counts as its number, while null counts as 0 just like a missing
  // key.
  r.set("savelastIterator", "17");
  EXPECT_EQ(counterOf(r), 17);
  r.set("savelastIterator", Value::null());
  EXPECT_EQ(counterOf(r), 0);
}

TEST(MfoRules, CopyRuleCopiesListsAndSharesTheRest) {
  Value inner = Value::array({1, 2});
  Value list = Value::array({inner, "a", Value::null()});
  // A list can hold named keys beside its numbered items; these must be copied deeply as well.
  list.arrayData()->assoc.set("k", Value::array({3}));
  Value vec = Value::intVector({1, 2, 3}, true);
  Value obj = Value::object();
  obj.set("x", 1);

  Value target = Value::object();
  writeInData(target, "list", list);
  writeInData(target, "vec", vec);
  writeInData(target, "obj", obj);
  writeInData(target, "gone", Value());
  writeInData(target, "n", 7);
  writeInData(target, "s", "text");
  writeInData(target, "b", true);

  const Value copied = target.get("list");
  EXPECT_EQ(copied, list);
  // Equal contents with a different identity: the record has its own list, so a later change to
  // the caller's list does not reach it. Objects and typed vectors below keep their identity and
  // stay shared with the caller.
  EXPECT_NE(copied.identity(), list.identity());
  EXPECT_NE(copied.at(0).identity(), inner.identity()) << "nested lists are copied too";
  EXPECT_NE(copied.get("k").identity(), list.get("k").identity());
  EXPECT_TRUE(copied.at(2).isNull());
  EXPECT_EQ(target.get("vec").identity(), vec.identity()) << "typed vectors are stored as is";
  EXPECT_EQ(target.get("obj").identity(), obj.identity());
  // An undefined value does not remove the key; it is stored as null.
  EXPECT_TRUE(target.has("gone"));
  EXPECT_TRUE(target.get("gone").isNull());
  EXPECT_EQ(target.get("n"), Value(7));
  EXPECT_EQ(target.get("s"), Value("text"));
  EXPECT_EQ(target.get("b"), Value(true));
}

// Arrays nested `levels` deep, each holding the next one twice: 2^levels paths.
Value sharedLists(int levels) {
  Value v = Value::array();
  // Both slots hold the same list, so 64 levels take 65 lists in memory however many paths lead
  // through them.
  for (int i = 0; i < levels; ++i) v = Value::array({v, v});
  return v;
}

TEST(MfoRules, CopyRuleCopiesASharedListOnceAndKeepsItShared) {
  // 64 levels: a copy per path would never end.
  Value source = Value::object();
  source.set("bomb", sharedLists(64));
  Value tail = Value::array({1});
  source.set("first", tail);
  source.set("again", tail);
  Value target = Value::object();
  // The whole record is copied in one call, so that a list met under two keys, as `tail` is,
  // becomes one new list and not two.
  writeRecordInData(target, source);

  Value copy = target.get("bomb");
  Value original = source.get("bomb");
  // Following one slot is enough: each level has just shown that both slots are the same list, so
  // 64 steps cover all the paths.
  for (int i = 0; i < 64; ++i) {
    ASSERT_NE(copy.identity(), original.identity()) << "level " << i << " is a new list";
    ASSERT_TRUE(copy[0].sameAs(copy[1])) << "level " << i << " still shares";
    copy = copy[0];
    original = original[0];
  }
  EXPECT_NE(target.get("first").identity(), tail.identity());
  EXPECT_TRUE(target.get("first").sameAs(target.get("again"))) << "shared across keys too";
  const Value pair = copyByRule(Value::array({tail, tail}));
  EXPECT_TRUE(pair[0].sameAs(pair[1]));
}

}  // namespace
