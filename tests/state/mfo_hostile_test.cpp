// The store under hostile files and failing storage: a copy the reader refuses is not taken and
// the other one is; a save that cannot be written is logged and told to the player once.

#include <gtest/gtest.h>

#include <functional>

#include "mfo_fixture.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/store/hostile_records.h"
#include "state/MfoSaveNotice.h"

using mfo_test::slurp;
using mfo_test::spit;
using rt::Value;

namespace {

// `bytes` is a function, so a copy is built when a test asks for it and not while the static table
// is set up.
struct HostileCopy {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
};
void PrintTo(const HostileCopy& h, std::ostream* os) {
  *os << h.name;
}

// The record before the tail is whole, so the copy is refused for its extra bytes alone: a copy
// must be exactly one value.
std::vector<uint8_t> withTail(std::vector<uint8_t> b) {
  b.insert(b.end(), {0x01, 0x02, 0x03});
  return b;
}

const HostileCopy kHostile[] = {
    {"SharedArrays28", [] { return hostile::sharedArrays(28); }},
    {"SharedArrays64", [] { return hostile::sharedArrays(64); }},
    {"NameGivenTwice", [] { return hostile::duplicateName(); }},
    {"ThreeBytesAfterTheRecord",
     [] {
       // The counter 9999 would beat the intact copy's 5 at once. If the reader took this record,
       // its missing `mark` would show it.
       Value r = Value::object();
       r.set("savelastIterator", 9999);
       return withTail(rt::amf3::encode(r));
     }},
    {"ZeroFilled", [] { return std::vector<uint8_t>(128, 0); }},
    {"AnIntegerNotARecord",
     [] {
       return std::vector<uint8_t>{0x04, 0x05};
     }},
};

class MfoHostileCopy : public mfo_test::StoreTest,
                       public ::testing::WithParamInterface<HostileCopy> {};

// A primary with the far higher counter that the reader refuses: the store takes the intact
// secondary, repairs the primary from it, and goes on saving.
TEST_P(MfoHostileCopy, ARefusedPrimaryGivesWayToTheSecondary) {
  writeMaster("mirvo");
  spit(file("mirvo_prim"), GetParam().bytes());
  writeSecondaryCopy("mirvo", record(5, "seco"));
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("mark"), Value("seco"));
  EXPECT_EQ(so->loaded_iterator, 5);
  EXPECT_NE(so->primErrorFlg, mfo::READ_OK);
  // One bad copy is noted on the store but is no error for the run while the other copy can be
  // taken.
  EXPECT_EQ(MyFileObject::flags().ERROR_FLG, 0);
  EXPECT_TRUE(log->contains(rt::LogLevel::Warn, MyFileObject::LOG_AREA, "primary copy not taken"));
  EXPECT_EQ(primary("mirvo").get("mark"), Value("seco")) << "repaired from the secondary";
  so->data["mark"] = "saved";
  ASSERT_TRUE(so->flush());
  // The store is active, so the save goes to the primary, one above the loaded counter: 5 becomes
  // 6.
  EXPECT_EQ(mfo::counterOf(primary("mirvo")), 6);
  EXPECT_EQ(primary("mirvo").get("mark"), Value("saved"));
}

TEST_P(MfoHostileCopy, ARefusedSecondaryGivesWayToThePrimary) {
  writeMaster("mirvo");
  writePrimaryCopy("mirvo", record(5, "prim"));
  spit(localStoreFile("mirvo_seco"), GetParam().bytes());
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("mark"), Value("prim"));
  EXPECT_NE(so->secoErrorFlg, mfo::READ_OK);
  EXPECT_EQ(secondary("mirvo").get("mark"), Value("prim")) << "repaired from the primary";
  so->activationFlg = mfo::DEACTIVATING;
  ASSERT_TRUE(so->flush());
  EXPECT_EQ(mfo::counterOf(secondary("mirvo")), 6);
}

// Both copies refused: the reset dialog, as for any damaged pair.
TEST_P(MfoHostileCopy, BothCopiesRefusedShowTheResetDialog) {
  writeMaster("mirvo");
  spit(file("mirvo_prim"), GetParam().bytes());
  spit(localStoreFile("mirvo_seco"), GetParam().bytes());
  auto so = MyFileObject::getLocal("mirvo");
  // With nothing to take, the store refuses its own writes (DENY_FLG) and raises the alert flag
  // shared by the run; the marker file records the damage on disk.
  EXPECT_EQ(so->DENY_FLG, 1);
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
  EXPECT_TRUE(so->alertDialog());
  EXPECT_EQ(slurp(file("mirvo_errorlog")), (std::vector<uint8_t>{0, 0, 0, 1}));
}

// The names become parts of the test names, so a new entry in kHostile needs a unique one made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, MfoHostileCopy, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the store takes, its next save writes and the next start reads again

using MfoReadBack = mfo_test::StoreTest;

// A primary read from one string repeated inline, which the store writes back several times
// shorter: taken, saved, and read again as it was by the next start.
TEST_F(MfoReadBack, ARecordWrittenBackShorterIsReadAgainAsItWas) {
  writeMaster("mirvo");
  const std::vector<uint8_t> read = hostile::inlineRepeats();
  spit(file("mirvo_prim"), read);
  writeSecondaryCopy("mirvo", record(5, "seco"));
  auto so = MyFileObject::getLocal("mirvo");
  ASSERT_EQ(so->loaded_iterator, 9999) << "the primary is taken";
  const Value garden = so->data.get("garden").deepCopy();
  ASSERT_EQ(garden.length(), 300u);
  so->data["ticket_cnt"] = 10;
  ASSERT_TRUE(so->flush());
  EXPECT_LT(slurp(file("mirvo_prim")).size() * 7, read.size());

  newRun();
  auto again = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(again->DENY_FLG, 0);
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0) << "no reset dialog";
  EXPECT_EQ(again->loaded_iterator, 10000);
  EXPECT_EQ(again->data.get("ticket_cnt"), Value(10));
  EXPECT_EQ(again->data.get("garden"), garden);
  EXPECT_EQ(secondary("mirvo").get("garden"), garden) << "the secondary, repaired at open";
}

// A primary that reaches as many values as a record may: the version key its next save adds
// would take it past that, and the save would leave an unreadable copy with the higher counter.
// The store refuses it at open and takes the other copy.
TEST_F(MfoReadBack, ARecordTheNextSaveCouldNotReadBackIsNotTaken) {
  // The record, its counter and its mark; a list of 1023 references to a list of 1023 ints
  // and one of 1019 ints.
  Value r = record(20, "prim");
  Value shared = Value::intVector(std::vector<int32_t>(1023, 7));
  Value bomb = Value::array();
  for (int i = 0; i < 1023; ++i) bomb.push(shared);
  bomb.push(Value::intVector(std::vector<int32_t>(1019, 8)));
  r.set("bomb", bomb);
  const std::vector<uint8_t> bytes = rt::amf3::encode(r);
  ASSERT_TRUE(rt::amf3::decodeWhole(bytes).ok) << "at the budget, not beyond";
  Value more = r.deepCopy();
  more.set("one", 1);
  ASSERT_FALSE(rt::amf3::decodeWhole(rt::amf3::encode(more)).ok) << "one value more is refused";

  writeMaster("mirvo");
  spit(file("mirvo_prim"), bytes);
  writeSecondaryCopy("mirvo", record(5, "seco"));
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("mark"), Value("seco"));
  EXPECT_EQ(so->primErrorFlg, mfo::READ_OTHER_ERROR);
  EXPECT_TRUE(log->contains(rt::LogLevel::Warn, MyFileObject::LOG_AREA, "would not read again"))
      << testing::PrintToString(warnings());
  so->data["ticket_cnt"] = 10;
  ASSERT_TRUE(so->flush());
  newRun();
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("ticket_cnt"), Value(10));
}

// ---------------------------------------------------------------------------------------------
// Saves that cannot be written

class MfoSaveFailure : public mfo_test::StoreTest {
 protected:
  // The notices on the application (0 or 1).
  int notices() const {
    // Counted by class and not looked up by name, so that a second notice under the same name
    // would be seen. Testing `c` first skips empty slots.
    int n = 0;
    for (const auto& c : app->children()) n += c && c->className() == "MfoSaveNotice";
    return n;
  }
  std::shared_ptr<MfoSaveNotice> notice() const {
    return std::dynamic_pointer_cast<MfoSaveNotice>(app->getChildByName("mfoSaveNotice"));
  }
  // A store with both copies written, then storage going bad under it.
  std::shared_ptr<MyFileObject> savedStore(const std::shared_ptr<rt::FaultyIo>& io) {
    // `io` must still work here; the tests add their faults after this returns. The first flush
    // goes to the primary and the second, under DEACTIVATING, to the secondary. ACTIVE is then put
    // back so that the next save starts from the usual state, and the bytes read last are what a
    // failing save must leave alone.
    newRun(io);
    auto so = MyFileObject::getLocal("mirvo");
    so->data["mark"] = "kept";
    EXPECT_TRUE(so->flush());
    so->activationFlg = mfo::DEACTIVATING;
    EXPECT_TRUE(so->flush());
    so->activationFlg = mfo::ACTIVE;
    primBefore = slurp(file("mirvo_prim"));
    secoBefore = slurp(localStoreFile("mirvo_seco"));
    return so;
  }
  // Saves at every kind of save point, as a run goes on.
  void saveRepeatedly(MyFileObject& so) {
    // Even rounds save as active and odd ones as deactivating. The frame after each save gives a
    // notice raised late the chance to appear before it is counted.
    for (int i = 0; i < 6; ++i) {
      so.data["mark"] = "lost " + std::to_string(i);
      so.activationFlg = i % 2 ? mfo::DEACTIVATING : mfo::ACTIVE;
      EXPECT_FALSE(so.flush()) << i;
      stage->tick();
    }
  }
  void expectOldCopiesAndANormalNextStart() {
    // The files are compared before the new run, whose open and save change them. No notice from
    // the failed run may carry over into it.
    EXPECT_EQ(slurp(file("mirvo_prim")), primBefore);
    EXPECT_EQ(slurp(localStoreFile("mirvo_seco")), secoBefore);
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    EXPECT_EQ(so->data.get("mark"), Value("kept"));
    so->data["mark"] = "next start";
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(primary("mirvo").get("mark"), Value("next start"));
    EXPECT_EQ(notices(), 0);
  }

  std::vector<uint8_t> primBefore, secoBefore;
};

TEST_F(MfoSaveFailure, ShippedArtworkHasWhatTheNoticeLooksUp) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetFile(
      std::string(VERDALIS_SOURCE_DIR) + "/assets/state/mfo_save_notice.json", lib);
  ASSERT_FALSE(err) << err->text();
  EXPECT_EQ(lib.validate(), std::vector<std::string>{});
  std::vector<rt::SymbolNeedsEntry> mine;
  for (const auto& e : rt::registeredSymbolNeeds()) {
    if (e.owner == "MfoSaveNotice") mine.push_back(e);
  }
  // Exactly one entry must be registered: with an empty list the check below would pass without
  // looking anything up.
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(rt::checkSymbolNeeds(lib, mine), std::vector<std::string>{});
}

TEST_F(MfoSaveFailure, AFullFileSystemShowsTheNoticeOnceAndLosesNoCopy) {
  auto io = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
  auto so = savedStore(io);
  // The first failed write sets LESS_MEMORY_FLG, and saves after it are refused with a warning.
  // That is why both an error and a warning are expected in the log.
  io->failAll(rt::IoOp::Write, rt::IoErrc::NoSpace, 28 /* ENOSPC */);
  saveRepeatedly(*so);
  EXPECT_EQ(notices(), 1);
  EXPECT_TRUE(MyFileObject::flags().saveNoticeShown);
  EXPECT_EQ(MyFileObject::flags().LESS_MEMORY_FLG, 1) << "as before: a full disk stops saving";
  EXPECT_TRUE(log->contains(rt::LogLevel::Error, MyFileObject::LOG_AREA, "could not be saved"));
  EXPECT_TRUE(log->contains(rt::LogLevel::Warn, MyFileObject::LOG_AREA, "not saved"))
      << "the refused saves after it are logged too";
  EXPECT_FALSE(so->alertDialog()) << "no reset dialog: the copies are whole";
  io->clearFaults();
  expectOldCopiesAndANormalNextStart();
}

TEST_F(MfoSaveFailure, AReadOnlyFolderShowsTheNoticeOnceAndLosesNoCopy) {
  auto io = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
  auto so = savedStore(io);
  // A read-only folder is not a full disk: LESS_MEMORY_FLG stays 0, so each of the six saves in
  // saveRepeatedly is tried and logs its own error.
  io->setReadOnly(true);
  saveRepeatedly(*so);
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(MyFileObject::flags().LESS_MEMORY_FLG, 0);
  size_t errors = 0;
  for (const auto& l : log->lines()) errors += l.level == rt::LogLevel::Error;
  EXPECT_EQ(errors, 6u) << "every failed save is logged";
  io->clearFaults();
  expectOldCopiesAndANormalNextStart();
}

TEST_F(MfoSaveFailure, ARecordTheWriterCannotTakeIsAFailedSave) {
  auto so = MyFileObject::getLocal("mirvo");
  ASSERT_TRUE(so->flush());
  const auto before = slurp(file("mirvo_prim"));
  Value deep = Value::array();
  Value at = deep;
  // `at` is a handle on the innermost list, so each push deepens `deep` itself. The 10 levels
  // beyond kMaxDepth keep the result clear of how the limit counts the record around the list.
  for (int i = 0; i < rt::amf3::kMaxDepth + 10; ++i) {
    Value next = Value::array();
    at.push(next);
    at = next;
  }
  so->data["deep"] = deep;
  EXPECT_FALSE(so->flush());
  EXPECT_TRUE(log->contains(rt::LogLevel::Error, MyFileObject::LOG_AREA, "AMF3"));
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(slurp(file("mirvo_prim")), before);
}

TEST_F(MfoSaveFailure, TheNoticeOpensTakesItsTapAndCloses) {
  auto io = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
  auto so = savedStore(io);
  auto screen = std::make_shared<rt::Sprite>();
  app->addChild(screen);
  io->failAll(rt::IoOp::Write, rt::IoErrc::Io, 5);
  EXPECT_FALSE(so->flush());
  auto n = notice();
  ASSERT_TRUE(n);
  // The state runs 1 while opening, 2 while open, 3 while closing and 0 once gone. A tap in state
  // 1 changes nothing; in state 2 it starts the closing.
  EXPECT_EQ(n->getPopStat(), 1);
  tap(n->okButton());
  EXPECT_EQ(n->getPopStat(), 1) << "no tap while it opens";
  for (int i = 0; i < 20 && n->getPopStat() == 1; ++i) stage->tick();
  ASSERT_EQ(n->getPopStat(), 2);
  // A screen added later lies beneath it.
  auto later = std::make_shared<rt::Sprite>();
  app->addChild(later);
  stage->tick();
  // Adding a child puts it on top, so the notice must be back at the last index by the end of the
  // frame.
  EXPECT_EQ(app->getChildIndex(n), app->numChildren() - 1);
  tap(n->okButton());
  EXPECT_EQ(n->getPopStat(), 3);
  for (int i = 0; i < 20 && n->getPopStat() == 3; ++i) stage->tick();
  EXPECT_EQ(n->getPopStat(), 0);
  EXPECT_EQ(notices(), 0);
  EXPECT_FALSE(so->flush());
  stage->tick();
  EXPECT_EQ(notices(), 0) << "once per run";
}

TEST_F(MfoSaveFailure, AFailureBeforeTheApplicationExistsIsToldWhenItDoes) {
  auto io = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
  newRun(io);
  MyFileObject::resetProcessState();  // no application yet
  auto so = MyFileObject::getLocal("mirvo");
  // The fault is set after the open, so the store itself is made without trouble and the flush is
  // what fails.
  io->failAll(rt::IoOp::Write, rt::IoErrc::Io, 5);
  EXPECT_FALSE(so->flush());
  // The notice has not been shown, so the flag may not claim it; setApplication then brings up the
  // one still owed.
  EXPECT_FALSE(MyFileObject::flags().saveNoticeShown);
  MyFileObject::setApplication(app, stage);
  EXPECT_EQ(notices(), 1);
}

}  // namespace
