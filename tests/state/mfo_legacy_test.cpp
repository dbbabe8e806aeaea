/*
 * Checks how opening a store takes in data left by older layouts: a plain record without copies,
 * two dated reserve files, and a pair of copies without a master file. Each test lays the files
 * down, starts a new run so that getLocal reads them afresh, and then looks at the merged record
 * and at what was written back. Dates decide between rival files, so they are set explicitly after
 * the files are written. The last test repeats one merge with a crash at each storage operation in
 * turn.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "mfo_fixture.h"

using mfo_test::spit;
using rt::Value;
namespace fs = std::filesystem;

namespace {

class MfoLegacyTest : public mfo_test::StoreTest {
 protected:
  // A current-layout store that already holds one save.
  void existingStore(const std::string& name) {
    // The primary leads by 1, so the open takes "current", and a gap that small leaves the
    // secondary as it is.
    writeMaster(name);
    writePrimaryCopy(name, record(3, "current"));
    writeSecondaryCopy(name, record(2, "older"));
  }
  // The plain store lies in the local store under the bare name, without a suffix for either copy.
  // Its `install` value decides whether it is merged.
  void writePlainStore(const std::string& name, int install) {
    Value plain = Value::object();
    plain.set("install", install);
    plain.set("tutorial_flg", 3);
    plain.set("got_wood", Value::array({0, 1, 1}));
    writeAmf(localStoreFile(name), plain);
  }
  static const fs::file_time_type kDay;
};

// Fixed once, so that rows with equal ages get exactly equal dates. Ages are counted back from
// here in whole days, far coarser than the resolution of file times.
const fs::file_time_type MfoLegacyTest::kDay =
    fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);

TEST_F(MfoLegacyTest, PlainStoreIsMergedOnceOnlyWhenInstalled) {
  existingStore("mirvo");
  writePlainStore("mirvo", 0);
  newRun();
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_FALSE(so->data.has("tutorial_flg"));
  EXPECT_FALSE(so->data.has("oldSharedObjectDataConvertedFlg"));

  // The refused open left no converted flag behind, so the same store can still be merged now that
  // `install` is 1.
  writePlainStore("mirvo", 1);
  newRun();
  so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("tutorial_flg"), Value(3));
  EXPECT_EQ(so->data.get("got_wood"), Value::array({0, 1, 1}));
  EXPECT_EQ(so->data.get("oldSharedObjectDataConvertedFlg"), Value(1));
  EXPECT_EQ(so->data.get("mark"), Value("current"));
  EXPECT_EQ(primary("mirvo").get("oldSharedObjectDataConvertedFlg"), Value(1)) << "flushed";

  // Later changes are not overwritten by the plain store again.
  so->data["tutorial_flg"] = 4;
  ASSERT_TRUE(so->flush());
  newRun();
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("tutorial_flg"), Value(4));
}

TEST_F(MfoLegacyTest, ReserveFilesMergeByDateAndAreDeleted) {
  struct Row {
    const char* what;
    bool firstReadable, secondReadable;
    int firstAge, secondAge;  // days before kDay
    const char* merged;       // value of "from", or nullptr
  };
  // A larger age is an older file: with ages 2 and 1 the second is a day newer and wins. In the
  // fourth row the unreadable first file is the newer one and still loses to the readable second.
  const Row rows[] = {
      {"equal dates take the first", true, true, 0, 0, "reserve1"},
      {"the later second wins", true, true, 2, 1, "reserve2"},
      {"the later first wins", true, true, 1, 2, "reserve1"},
      {"only the second readable", false, true, 0, 5, "reserve2"},
      {"neither readable", false, false, 0, 0, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    dir.wipe();
    existingStore("mirvo");
    const std::string f1 = file("mirvo_reserve1"), f2 = file("mirvo_reserve2");
    Value v1 = Value::object(), v2 = Value::object();
    v1.set("from", "reserve1");
    v2.set("from", "reserve2");
    // This key is in the second file alone, so its absence shows that the loser was not merged
    // underneath the winner.
    v2.set("only2", 1);
    if (r.firstReadable)
      writeAmf(f1, v1);
    else
      spit(f1, {0x0a, 0x0b});
    if (r.secondReadable)
      writeAmf(f2, v2);
    else
      spit(f2, {0x0a});
    mfo_test::setDate(f1, kDay - std::chrono::hours(24 * r.firstAge));
    mfo_test::setDate(f2, kDay - std::chrono::hours(24 * r.secondAge));
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    if (r.merged) {
      EXPECT_EQ(so->data.get("from"), Value(r.merged));
      EXPECT_EQ(so->data.has("only2"), std::string(r.merged) == "reserve2");
      EXPECT_EQ(primary("mirvo").get("from"), Value(r.merged)) << "merged and flushed";
    } else {
      EXPECT_FALSE(so->data.has("from"));
    }
    EXPECT_EQ(so->data.get("mark"), Value("current"));
    // Both files go, the unreadable and the losing ones too, so no later open meets them again.
    EXPECT_FALSE(fs::exists(f1));
    EXPECT_FALSE(fs::exists(f2));
  }
}

TEST_F(MfoLegacyTest, ReserveFilesStayUntilTheirMergeIsSaved) {
  existingStore("mirvo");
  Value v = Value::object();
  v.set("from", "reserve1");
  writeAmf(file("mirvo_reserve1"), v);
  // Another store's dialog has stopped every write in this run.
  MyFileObject::flags().ALERT_FLG = 1;
  // The merge succeeds in memory, but its flush is refused. Deleting the file now would lose its
  // keys, so it must wait for the next run to merge it again and save it.
  auto so = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(so->data.get("from"), Value("reserve1"));
  EXPECT_TRUE(fs::exists(file("mirvo_reserve1")));

  newRun();
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("from"), Value("reserve1"));
  EXPECT_FALSE(fs::exists(file("mirvo_reserve1")));
}

TEST_F(MfoLegacyTest, FirstLayoutOldCopiesMergeByDate) {
  struct Row {
    const char* what;
    bool prim, seco;
    int primAge, secoAge;
    const char* merged;
  };
  const Row rows[] = {
      {"later primary", true, true, 1, 2, "p"},
      {"later secondary", true, true, 2, 1, "s"},
      {"equal dates take the secondary", true, true, 1, 1, "s"},
      {"primary only", true, false, 1, 0, "p"},
      {"secondary only", false, true, 0, 1, "s"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    dir.wipe();
    if (r.prim) {
      writePrimaryCopy("mirvo", record(-1, "p"));
      mfo_test::setDate(file("mirvo_prim"), kDay - std::chrono::hours(24 * r.primAge));
    }
    if (r.seco) {
      writeSecondaryCopy("mirvo", record(0, "s"));
      // The record itself lies in the local store. This one-byte file beside the primary is no
      // record; it is there for its date, which stands for the secondary's when the two are
      // compared.
      spit(file("mirvo_seco"), {1});
      mfo_test::setDate(file("mirvo_seco"), kDay - std::chrono::hours(24 * r.secoAge));
    }
    newRun();
    auto so = MyFileObject::getLocal("mirvo");
    EXPECT_EQ(so->data.get("mark"), Value(r.merged));
    EXPECT_EQ(so->DENY_FLG, 0);
    EXPECT_TRUE(fs::exists(file("mirvo_master")));
    EXPECT_EQ(primary("mirvo").get("mark"), Value(r.merged));
    EXPECT_EQ(secondary("mirvo").get("mark"), Value(r.merged));
    // A further save and reopen shows that the merged store now works as an ordinary one, with its
    // master file and counters in place.
    so->data["after"] = 1;
    ASSERT_TRUE(so->flush());
    newRun();
    auto again = MyFileObject::getLocal("mirvo");
    EXPECT_EQ(again->data.get("mark"), Value(r.merged));
    EXPECT_EQ(again->data.get("after"), Value(1));
  }
}

// The two reserve files are removed one after the other: a crash between the removals must
// not leave the older file alone to merge over the newer keys.
TEST_F(MfoLegacyTest, CrashBetweenReserveRemovalsKeepsTheNewerKeys) {
  auto seed = [&] {
    dir.wipe();
    writeMaster("s");
    writePrimaryCopy("s", record(10, "prim"));
    writeSecondaryCopy("s", record(3, "seco"));
    Value r1 = Value::object();
    r1.set("x", "new");
    Value r2 = Value::object();
    r2.set("x", "old");
    writeAmf(file("s_reserve1"), r1);
    writeAmf(file("s_reserve2"), r2);
    mfo_test::setDate(file("s_reserve1"), fs::file_time_type::clock::now());
    mfo_test::setDate(file("s_reserve2"),
                      fs::file_time_type::clock::now() - std::chrono::hours(24));
  };
  seed();
  auto counting = std::make_shared<rt::FaultyIo>(rt::posixIo());
  newRun(counting);
  ASSERT_EQ(MyFileObject::getLocal("s")->data.get("x").asString(), "new");
  // A run without faults counts the operations of one open; the loop then crashes after each of
  // them, from 1 to `ops`. The folder is seeded again each time, as the crash before left it half
  // changed.
  const uint64_t ops = counting->opCount();
  for (uint64_t k = 1; k <= ops; ++k) {
    SCOPED_TRACE(k);
    seed();
    auto io = std::make_shared<rt::FaultyIo>(rt::posixIo());
    io->crashAfter(k);
    newRun(io);
    MyFileObject::getLocal("s");
    newRun();
    // Reopened on working storage, the older reserve must not have won, wherever the crash fell.
    EXPECT_NE(MyFileObject::getLocal("s")->data.get("x").asString(), "old");
  }
}

}  // namespace
