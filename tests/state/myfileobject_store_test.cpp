/*
 * Checks how MyFileObject keeps a record in two copies, a primary file and a secondary local
 * store, and which one it trusts. Tests plant files or save through the store, start a new run,
 * and read back what the next open takes. The savelastIterator counter ties this together: each
 * save raises it, the higher one wins at open, and a tie goes to the secondary. Activation state
 * and failed writes decide which copy a flush goes to. Open stores are remembered for the process,
 * so newRun() must come between planting files and opening them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mfo_fixture.h"

using mfo_test::slurp;
using mfo_test::spit;
using rt::Value;

namespace {

class MyFileObjectTest : public mfo_test::StoreTest {};

TEST_F(MyFileObjectTest, FirstRunInitialisesBothCopiesAndTheFirstSaveWinsOnReopen) {
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.keys(), std::vector<std::string>{"savelastIterator"});
  EXPECT_EQ(so->data.get("savelastIterator"), Value(1));
  EXPECT_EQ(slurp(file("mirvo_master")), (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_EQ(mfo::counterOf(primary("mirvo")), 1);
  // Both copies start level at 1, so the first save has to raise the counter to be told apart from
  // them.
  EXPECT_EQ(mfo::counterOf(secondary("mirvo")), 1);
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0);

  so->data["ini"] = 1;
  ASSERT_TRUE(so->flush());
  // The primary file is exactly one AMF3 value from byte 0, with the format version.
  auto bytes = slurp(file("mirvo_prim"));
  auto res = rt::amf3::decode(bytes);
  ASSERT_TRUE(res);
  // Nothing may follow the record, since a copy with bytes after its value is refused at open.
  EXPECT_EQ(res.consumed, bytes.size());
  EXPECT_EQ(res.value.get("used_mfo_version_no_logx"), Value("1.0.5"));
  // Equal counters take the secondary. A first save written with counter 1 would tie with the
  // initial secondary, and "ini" would be gone on the next start.
  EXPECT_GT(mfo::counterOf(res.value), 1) << "must beat the initial secondary's counter 1";

  newRun();
  auto again = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(again->data.get("ini"), Value(1)) << "the first save was lost to a counter tie";
}

TEST_F(MyFileObjectTest, OpenTakesTheCopyTheTableNames) {
  struct Row {
    const char* what;
    int prim, seco;  // counters; -1: the copy has no counter
    const char* taken;
    bool primRewritten, secoRewritten;
  };
  // The other copy is rewritten only when it lags by more than 5: 10 against 4 is a gap of 6 and
  // rewrites, 9 against 4 is a gap of 5 and does not.
  const Row rows[] = {
      {"primary ahead by 6 rewrites the secondary", 10, 4, "p", false, true},
      {"primary ahead by exactly 5 leaves it", 9, 4, "p", false, false},
      {"equal counters take the secondary", 7, 7, "s", false, false},
      {"secondary ahead by 6 rewrites the primary", 3, 9, "s", true, false},
      {"a counterless primary competes as 0", -1, 1, "s", false, false},
      {"a counterless secondary competes as 0", 1, -1, "p", false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Removes the previous row's files, including any that its open rewrote.
    dir.wipe();
    writeMaster("mirvo");
    writePrimaryCopy("mirvo", record(r.prim, "p"));
    writeSecondaryCopy("mirvo", record(r.seco, "s"));
    // Needed in each row: getLocal() hands back a store that is already open, so without a new run
    // the second row would be checked against the first row's record.
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    EXPECT_EQ(so->data.get("mark"), Value(r.taken));
    EXPECT_EQ(so->loaded_iterator, std::max(r.taken[0] == 'p' ? r.prim : r.seco, 0));
    // A rewritten copy carries the mark of the taken one. For counters 3 and 9 the primary
    // therefore reads "s" afterwards, while an untouched copy keeps its own mark.
    EXPECT_EQ(primary("mirvo").get("mark"), Value(r.primRewritten ? r.taken : "p"));
    EXPECT_EQ(secondary("mirvo").get("mark"), Value(r.secoRewritten ? r.taken : "s"));
    EXPECT_EQ(so->DENY_FLG, 0);
    EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0);
  }
}

TEST_F(MyFileObjectTest, EmptySecondaryCountsAsUnreadAndIsRewritten) {
  writeMaster("mirvo");
  writePrimaryCopy("mirvo", record(3, "p"));
  // An object without keys decodes without error, yet the open treats it as no copy at all.
  writeSecondaryCopy("mirvo", Value::object());
  // Stands for a marker left by an earlier open that failed.
  spit(file("mirvo_errorlog"), {0, 0, 0, 1});
  newRun();
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("mark"), Value("p"));
  EXPECT_EQ(so->secoErrorFlg, mfo::READ_NOT_FOUND);
  // Counter 3 is within the gap of 5, so this rewrite happens because the copy counted as unread
  // and not because it lagged.
  EXPECT_EQ(secondary("mirvo").get("mark"), Value("p"));
  EXPECT_FALSE(std::filesystem::exists(file("mirvo_errorlog"))) << "a taken copy clears the marker";
}

TEST_F(MyFileObjectTest, UnreadableCopiesRefuseWritesMarkTheErrorAndShowTheDialog) {
  struct Row {
    const char* what;
    bool primaryPresent;
  };
  // The second row has no damaged bytes at all: an absent primary and an empty secondary are
  // enough to refuse writes when the master file says the store existed.
  const Row rows[] = {{"both copies damaged", true}, {"primary missing, secondary empty", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    dir.wipe();
    writeMaster("mirvo");
    const std::vector<uint8_t> garbage = {0x0a, 0x0b, 0x01, 0x09, 0xff};
    if (r.primaryPresent) {
      spit(file("mirvo_prim"), garbage);
      spit(localStoreFile("mirvo_seco"), {0x0a, 0x0b});
    } else {
      writeSecondaryCopy("mirvo", Value::object());
    }
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    // The caller still gets a usable fresh record in memory, but it is not written to the files.
    EXPECT_EQ(so->data.keys(), std::vector<std::string>{"savelastIterator"});
    EXPECT_EQ(so->data.get("savelastIterator"), Value(1));
    EXPECT_NE(so->primErrorFlg, 0);
    EXPECT_NE(so->secoErrorFlg, 0);
    EXPECT_EQ(slurp(file("mirvo_errorlog")), (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(so->DENY_FLG, 1);
    EXPECT_EQ(MyFileObject::flags().ERROR_FLG, 1);
    EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
    EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 1);
    EXPECT_EQ(so->parent(), app);
    so->data["x"] = 1;
    EXPECT_FALSE(so->flush());
    // Asked twice because the refusal has to last, not just reject the first save.
    EXPECT_FALSE(so->flush());
    if (r.primaryPresent) {
      EXPECT_EQ(slurp(file("mirvo_prim")), garbage) << "left as it was";
    }
  }
}

TEST_F(MyFileObjectTest, LifecycleRoutesFlushesAndAnEmptyFlushPins) {
  auto so = MyFileObject::getLocal("mirvo");
  std::vector<bool> suspendFlushes;
  // The handler flushes during the suspend dispatch, while writing is still allowed; once the
  // dispatch is over the store is DEACTIVATED and refuses.
  flushOn(rt::Event::DEACTIVATE, so, &suspendFlushes);

  so->data["step"] = "active";
  ASSERT_TRUE(so->flush());
  EXPECT_EQ(so->LAST_WRITE_NO, mfo::COPY_PRIMARY);
  EXPECT_EQ(primary("mirvo").get("step"), Value("active"));

  so->data["step"] = "suspend";
  stage->dispatchDeactivate();
  ASSERT_EQ(suspendFlushes, std::vector<bool>{true});
  EXPECT_EQ(so->activationFlg, mfo::DEACTIVATED);
  EXPECT_EQ(so->LAST_WRITE_NO, mfo::COPY_SECONDARY);
  EXPECT_EQ(secondary("mirvo").get("step"), Value("suspend"));
  EXPECT_EQ(primary("mirvo").get("step"), Value("active"));

  so->data["step"] = "while away";
  // The refused flush below still raises the counter by one, although no file changes.
  const int counterBefore = so->loaded_iterator;
  EXPECT_FALSE(so->flush());
  EXPECT_EQ(so->IGNORE_FLG, mfo::COPY_SECONDARY) << "pinned to the copy written last";
  EXPECT_EQ(so->loaded_iterator, counterBefore + 1);

  stage->dispatchActivate();
  EXPECT_EQ(so->activationFlg, mfo::ACTIVE);
  so->data["step"] = "resumed";
  ASSERT_TRUE(so->flush());
  // An active store normally writes the primary. The pin set while away sends this save to the
  // secondary, which already holds the newer record.
  EXPECT_EQ(secondary("mirvo").get("step"), Value("resumed"));
  EXPECT_EQ(primary("mirvo").get("step"), Value("active"));

  newRun();
  // The primary still says "active", so this passes only because the secondary has the higher
  // counter.
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("step"), Value("resumed"));
}

TEST_F(MyFileObjectTest, ExitFlushWritesTheCopyOfTheActivationState) {
  struct Row {
    const char* what;
    bool deactivatedFirst;
    const char* written;  // "p" or "s"
  };
  // An ordinary flush after a suspend is refused, but the exit flush must succeed in both rows.
  // Only the copy differs: primary while active, secondary once deactivated.
  const Row rows[] = {{"exit while active", false, "p"}, {"exit after a suspend", true, "s"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    dir.wipe();
    // Drops the previous row's handlers and open store, so the exit event reaches this row's store
    // alone.
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    std::vector<bool> exitFlushes;
    flushOn(rt::Event::EXITING, so, &exitFlushes);
    if (r.deactivatedFirst) stage->dispatchDeactivate();
    so->data["at"] = "exit";
    stage->dispatchExiting();
    EXPECT_EQ(so->exitFlg, 1);
    ASSERT_EQ(exitFlushes, std::vector<bool>{true});
    const Value written = r.written[0] == 'p' ? primary("mirvo") : secondary("mirvo");
    EXPECT_EQ(written.get("at"), Value("exit"));
  }
}

TEST_F(MyFileObjectTest, CloseRetiresTheStoreAndGetLocalReadsAfresh) {
  auto so = MyFileObject::getLocal("bottle1");
  so->data["skinNo"] = 2;
  ASSERT_TRUE(so->flush());
  so->data["skinNo"] = 3;  // never flushed: dropped by the close
  // While the store is open, the same object comes back with its unsaved changes.
  EXPECT_EQ(MyFileObject::getLocal("bottle1"), so);

  MyFileObject::close("bottle1");
  EXPECT_EQ(so->CLOSED_FLG, 1);
  EXPECT_FALSE(so->flush());
  const auto traces = warnings();
  // The refused flush after the close gives exactly one warning, and nothing earlier in the run
  // gave any.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0],
            "★警告対象★：bottle1：クローズ宣言をしたものへアクセスしています　"
            "再度getLocalをするまで処理は全て無効化されます");

  auto fresh = MyFileObject::getLocal("bottle1");
  EXPECT_NE(fresh, so);
  // The value 2 comes from the file; 3 existed only in the closed object.
  EXPECT_EQ(fresh->data.get("skinNo"), Value(2));
  stage->dispatchDeactivate();
  EXPECT_EQ(so->activationFlg, mfo::ACTIVE) << "the closed store no longer listens";
  EXPECT_EQ(fresh->activationFlg, mfo::DEACTIVATED);
}

TEST_F(MyFileObjectTest, FailedWriteMovesTheStoreToTheIntactCopy) {
  auto so = MyFileObject::getLocal("mirvo");
  so->data["save"] = 1;
  ASSERT_TRUE(so->flush());
  // The primary's temporary file cannot be made from now on.
  std::filesystem::create_directory(file(".mirvo_prim.tmp"));
  so->data["save"] = 2;
  // The failed save moves later ones to the other copy but is not retried there, so the caller has
  // to flush again.
  EXPECT_FALSE(so->flush());
  EXPECT_EQ(so->IGNORE_FLG, mfo::COPY_SECONDARY);
  so->data["save"] = 3;
  EXPECT_TRUE(so->flush()) << "saving goes on in the copy that works";
  EXPECT_EQ(primary("mirvo").get("save"), Value(1));

  newRun();
  // The secondary's save 3 has a higher counter than the primary's save 1, so the next start picks
  // it.
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("save"), Value(3));
}

TEST_F(MyFileObjectTest, UnreadableFolderIsNotTakenForAFirstRun) {
  writeMaster("mirvo");
  writePrimaryCopy("mirvo", record(4, "p"));
  const auto before = slurp(file("mirvo_prim"));
  auto io = std::make_shared<rt::FaultyIo>();
  // With stat failing, the store cannot tell whether its files exist. Taking that for absence
  // would write an initial record over the planted primary.
  io->failAll(rt::IoOp::Stat);
  newRun(io);
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(MyFileObject::flags().LESS_MEMORY_FLG, 1);
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
  EXPECT_FALSE(so->flush());
  EXPECT_EQ(slurp(file("mirvo_prim")), before);

  // Later stores of the run get an empty record and no listeners.
  auto other = MyFileObject::getLocal("bottle2");
  // Not even the counter key is present, unlike the record of a store that was opened normally.
  EXPECT_TRUE(other->data.keys().empty());
  stage->dispatchDeactivate();
  EXPECT_EQ(other->activationFlg, mfo::ACTIVE);
}

// Without the master file the copies still count: 14 beats 12, so the secondary is taken. The gap
// of 2 leaves the primary alone, and the master file is created again.
TEST_F(MyFileObjectTest, MissingMasterWithStampedCopiesKeepsThem) {
  writePrimaryCopy("mirvo", record(12, "p"));
  writeSecondaryCopy("mirvo", record(14, "s"));
  newRun();
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("mark"), Value("s"));
  EXPECT_EQ(so->loaded_iterator, 14);
  EXPECT_EQ(slurp(file("mirvo_master")), (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_EQ(primary("mirvo").get("mark"), Value("p"));
}

TEST_F(MyFileObjectTest, HostileCountersAndNonObjectCopiesDoNotBreakTheStore) {
  writeMaster("mirvo");
  // Valid AMF3 but not a record, so it is refused for its type and not for damaged bytes.
  writePrimaryCopy("mirvo", Value::array({1, 2, 3}));
  writeSecondaryCopy("mirvo", record(2147483647, "s"));
  newRun();
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->primErrorFlg, mfo::READ_OTHER_ERROR);
  EXPECT_EQ(so->data.get("mark"), Value("s"));
  EXPECT_TRUE(so->flush());
  // The open lowers the counter to REBASED_COUNTER and the flush adds one.
  EXPECT_EQ(so->loaded_iterator, mfo::REBASED_COUNTER + 1) << "the counter started again low";
}

// A counter that saves cannot raise any further (a damaged or hand-made copy) starts again low
// in both copies: ten saves later, the last one is what the next start reads, whichever copy
// the saves before it went to.
TEST_F(MyFileObjectTest, ACounterSavesCannotRaiseStartsAgainAndTheLastSaveWins) {
  const std::pair<const char*, double> cases[] = {
      {"top-8", 2147483640.0}, {"top", 2147483647.0}, {"negative", -5.0}};
  for (const auto& [n, counter] : cases) {
    SCOPED_TRACE(n);
    writeMaster(n);
    // Both copies out of range; the primary is the newer.
    Value prim = record(0, "prim"), seco = record(0, "seco");
    prim.set("savelastIterator", counter);
    // Lower by 3 so that the primary is taken, as with -5 against -8. That is also within the gap
    // of 5, so only the restart of the counter explains why the secondary is rewritten below.
    seco.set("savelastIterator", counter - 3);
    writePrimaryCopy(n, prim);
    writeSecondaryCopy(n, seco);
    newRun();
    auto so = MyFileObject::getLocal(n);
    ASSERT_EQ(so->data.get("mark"), Value("prim"));
    EXPECT_EQ(so->loaded_iterator, mfo::REBASED_COUNTER);
    EXPECT_EQ(mfo::counterOf(primary(n)), mfo::REBASED_COUNTER);
    EXPECT_EQ(secondary(n).get("mark"), Value("prim"));
    EXPECT_TRUE(log->contains(rt::LogLevel::Warn, MyFileObject::LOG_AREA, "started again"));
    // Eight saves while active, one on a suspend, one after the resume.
    for (int i = 1; i <= 10; ++i) {
      so->data["saved"] = i;
      // Save 9 goes to the secondary and the others to the primary, so the last save has to beat a
      // newer record in the other copy.
      so->activationFlg = i == 9 ? mfo::DEACTIVATING : mfo::ACTIVE;
      ASSERT_TRUE(so->flush()) << i;
    }
    newRun();
    EXPECT_EQ(MyFileObject::getLocal(n)->data.get("saved"), Value(10));
  }
}

// When the counter cannot be started again at open (the other copy's write does not land), a
// save at the top of the counter's range is not reported as a success: it may not count as
// newer at the next start. What it wrote is still there, and the next start on sound storage
// starts the counter again.
TEST_F(MyFileObjectTest, ASaveThatCannotRaiseTheCounterIsReportedAsFailed) {
  writeMaster("s");
  Value prim = record(0, "prim"), seco = record(0, "seco");
  prim.set("savelastIterator", 2147483647.0);
  seco.set("savelastIterator", 2147483640.0);
  writePrimaryCopy("s", prim);
  writeSecondaryCopy("s", seco);
  auto io = std::make_shared<rt::FaultyIo>(rt::posixIo());
  // Deferred flushes keep the secondary's rewrite from landing, so the open leaves the primary's
  // counter at the top of its range.
  io->setDeferFlushes(true);
  newRun(io);
  auto so = MyFileObject::getLocal("s");
  ASSERT_EQ(so->data.get("mark"), Value("prim"));
  ASSERT_GT(so->loaded_iterator, mfo::MAX_RAISED_COUNTER) << "the counter was not started again";
  so->data["saved"] = 1;
  // The record does reach the file, as the next run shows. The result is false because its counter
  // could not rise above the old one.
  EXPECT_FALSE(so->flush());
  EXPECT_TRUE(log->contains(rt::LogLevel::Error, MyFileObject::LOG_AREA, "at its top"));
  EXPECT_TRUE(MyFileObject::flags().saveNoticeShown);
  // Runs on the plain file system, where the rewrite lands and the counter can start again.
  newRun();
  auto again = MyFileObject::getLocal("s");
  EXPECT_EQ(again->data.get("saved"), Value(1));
  EXPECT_EQ(again->loaded_iterator, mfo::REBASED_COUNTER);
}

// A copy that fails to read with an I/O error may hold the newer save: the open takes the
// other copy but must not repair over it.
TEST_F(MyFileObjectTest, CopyFailingWithAnIoErrorIsNotRepairedOver) {
  struct Case {
    const char* name;
    int primCounter, secoCounter;
    size_t failingRead;  // which read of the open fails: 0 the primary, 2 the secondary
  };
  // The copy that fails to read holds the higher counter in both rows. The gap of 10 would call
  // for a rewrite if the failing copy were simply treated as older.
  const Case cases[] = {{"secondary unreadable", 10, 20, 2}, {"primary unreadable", 20, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeMaster("s");
    writePrimaryCopy("s", record(c.primCounter, "prim"));
    writeSecondaryCopy("s", record(c.secoCounter, "seco"));
    auto io = std::make_shared<rt::FaultyIo>(rt::posixIo());
    io->failNth(rt::IoOp::Read, c.failingRead, rt::IoErrc::Io);
    newRun(io);
    MyFileObject::getLocal("s");
    // These helpers read the files directly and not through the faulty storage, so they show what
    // is really on disk.
    EXPECT_EQ(primary("s").get("savelastIterator").asInt(), c.primCounter);
    EXPECT_EQ(primary("s").get("mark").asString(), "prim");
    EXPECT_EQ(secondary("s").get("savelastIterator").asInt(), c.secoCounter);
    EXPECT_EQ(secondary("s").get("mark").asString(), "seco");
    MyFileObject::close("s");
  }
}

}  // namespace
