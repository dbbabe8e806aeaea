/*
 * Checks that LocalStore keeps named data in memory, writes it on flush and finds it again in a
 * later run, and that damaged files, bad names and crashes surface as errors. A typical test opens
 * a store with getLocal, changes data() and calls flush. It then calls restart, which forgets the
 * open stores and installs a new AppDirectory over the same folder, so the next getLocal must load
 * from disk. Open stores and the installed directory are shared by the whole process, which is why
 * useBackend replaces them together and TearDown resets both. A store obtained before a restart
 * belongs to the earlier run and is not written through again.
 */
#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/FaultInjection.h"
#include "platform/store/directory_tempdir.h"

namespace fs = std::filesystem;
using rt::AppDirectory;
using rt::FaultyIo;
using rt::IoErrc;
using rt::LocalStore;
using rt::Value;
using Status = rt::LocalStore::FlushStatus;

namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { useBackend(rt::posixIo()); }
  void TearDown() override {
    LocalStore::forgetAll();
    AppDirectory::install(nullptr);
  }

  // A new run over the same folder, optionally through a fault backend.
  void useBackend(std::shared_ptr<rt::IoBackend> io) {
    // Without this, getLocal would hand back the store already in memory and the file would not be
    // read through the new back end.
    LocalStore::forgetAll();
    AppDirectory::install(std::make_shared<AppDirectory>(tmp.path(), std::move(io)));
  }
  void restart() { useBackend(rt::posixIo()); }

  // Gives the path LocalStore itself uses, so a test can inspect or replace the file without going
  // through the store.
  std::string fileOf(const std::string& name) const {
    return tmp.path() + "/" + LocalStore::kFolder + "/" + LocalStore::fileName(name);
  }

  // Mixes numbers, non-ASCII text, a flag, null, a mixed array, an integer vector and a nested
  // object, so that comparing it after a reload tests each of these kinds.
  static Value sampleRecord() {
    Value d = Value::object();
    d.set("savelastIterator", 7);
    d.set("name", "\xE8\x8A\xB1");
    d.set("ratio", 0.25);
    d.set("flag", true);
    d.set("none", nullptr);
    d.set("list", Value::array({1, "two", Value::array({3})}));
    d.set("levels", Value::intVector({1, 2, 3}));
    Value nested = Value::object();
    nested.set("x", -5);
    d.set("nested", nested);
    return d;
  }
  // Copies deeply, so the store shares no nested value with the source. Keys the store already has
  // but the source lacks stay, so call clear first to replace the contents.
  static void fill(LocalStore& s, const Value& from) {
    for (const auto& k : from.keys()) s.data().set(k, from.get(k).deepCopy());
  }

  TempDir tmp;
};

}  // namespace

TEST_F(LocalStoreTest, FlushPersistsAndTheFileIsPlainAmf3) {
  auto s = LocalStore::getLocal("mirvo_seco");
  EXPECT_TRUE(s->openError().ok());
  EXPECT_TRUE(s->isEmpty());
  EXPECT_FALSE(fs::exists(fileOf("mirvo_seco"))) << "nothing is written by opening";
  fill(*s, sampleRecord());
  ASSERT_EQ(s->flush(), Status::Written) << s->lastFlushError().message;
  // The file holds exactly the encoder's output, with nothing before or after it.
  EXPECT_EQ(slurp(fileOf("mirvo_seco")), rt::amf3::encode(s->data()));

  restart();
  auto again = LocalStore::getLocal("mirvo_seco");
  // s is still held, so its address cannot be reused and a different pointer proves a new store.
  EXPECT_NE(again.get(), s.get());
  EXPECT_TRUE(again->openError().ok()) << again->openError().message;
  EXPECT_EQ(again->data(), sampleRecord());
}

TEST_F(LocalStoreTest, ChangesAreLostUnlessFlushed) {
  auto s = LocalStore::getLocal("bottle3_seco");
  s->data().set("savelastIterator", 1);
  ASSERT_EQ(s->flush(), Status::Written);
  s->data().set("savelastIterator", 2);
  s->data().set("extra", "x");

  restart();
  auto again = LocalStore::getLocal("bottle3_seco");
  EXPECT_EQ(again->data().get("savelastIterator"), Value(1));
  EXPECT_FALSE(again->data().has("extra"));
}

TEST_F(LocalStoreTest, OneStorePerNameAndSeveralAtOnce) {
  auto a = LocalStore::getLocal("mirvo_seco");
  auto b = LocalStore::getLocal("bottle1_seco");
  // This name is the beginning of another one, and the two must still lead to separate files.
  auto c = LocalStore::getLocal("mirvo");
  EXPECT_EQ(LocalStore::getLocal("mirvo_seco").get(), a.get());
  a->data().set("k", "a");
  b->data().set("k", "b");
  c->data().set("k", "c");
  EXPECT_EQ(a->flush(), Status::Written);
  EXPECT_EQ(c->flush(), Status::Written);  // b is never flushed

  restart();
  EXPECT_EQ(LocalStore::getLocal("mirvo_seco")->data().get("k"), Value("a"));
  EXPECT_TRUE(LocalStore::getLocal("bottle1_seco")->isEmpty());
  EXPECT_EQ(LocalStore::getLocal("mirvo")->data().get("k"), Value("c"));
}

TEST_F(LocalStoreTest, ClearEmptiesInMemoryUntilFlushed) {
  auto s = LocalStore::getLocal("mirvo_seco");
  s->data().set("a", 1);
  ASSERT_EQ(s->flush(), Status::Written);
  // Copying a Value shares the object behind it, so clear has to empty that object in place rather
  // than swap in a new one.
  Value held = s->data();
  EXPECT_FALSE(s->isEmpty());
  s->clear();
  EXPECT_TRUE(s->isEmpty());
  EXPECT_FALSE(held.has("a")) << "values already taken see the same data";

  restart();
  auto kept = LocalStore::getLocal("mirvo_seco");
  EXPECT_FALSE(kept->isEmpty()) << "clear alone does not touch the disk";
  kept->clear();
  ASSERT_EQ(kept->flush(), Status::Written);

  restart();
  EXPECT_TRUE(LocalStore::getLocal("mirvo_seco")->isEmpty());
  EXPECT_TRUE(LocalStore::getLocal("mirvo_seco")->openError().ok());
}

TEST_F(LocalStoreTest, DamagedFileIsAVisibleErrorAndStaysUntilFlushed) {
  Value good = Value::object();
  good.set("savelastIterator", 4);
  good.set("text", "hello");
  const auto encoded = rt::amf3::encode(good);
  // The record itself is sound and only the extra byte follows it, so decoding must also check
  // that the input is used up.
  auto withTail = encoded;
  withTail.push_back(0x01);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A file of zero bytes counts as damage, unlike a missing file, which opens as an empty store
  // without error. The number 5 is encoded properly but is refused because the top value must be
  // an object.
  const Case cases[] = {
      {"empty file", {}},
      {"garbage", {0xFF, 0x13, 0x37, 0x00, 0x42}},
      {"truncated", std::vector<uint8_t>(encoded.begin(), encoded.end() - 3)},
      {"not an object", rt::amf3::encode(Value(5))},
      {"trailing bytes", withTail},
      {"hostile length", {0x0A, 0x0B, 0x01, 0x7F, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(tmp.path() + "/" + LocalStore::kFolder);
    // The bytes go in before the restart, since a file is loaded when its store is first opened.
    spit(fileOf("mirvo_seco"), c.bytes);
    restart();
    auto s = LocalStore::getLocal("mirvo_seco");
    EXPECT_EQ(s->openError().code, IoErrc::Damaged);
    EXPECT_NE(s->openError().message.find("mirvo_seco"), std::string::npos)
        << s->openError().message;
    EXPECT_TRUE(s->isEmpty());
    // A store that failed to load can still be used, and flushing it is what replaces the damaged
    // file.
    s->data().set("x", 1);
    EXPECT_EQ(slurp(fileOf("mirvo_seco")), c.bytes) << "left alone until a flush";

    ASSERT_EQ(s->flush(), Status::Written);
    restart();
    auto repaired = LocalStore::getLocal("mirvo_seco");
    EXPECT_TRUE(repaired->openError().ok());
    EXPECT_EQ(repaired->data().get("x"), Value(1));
  }
}

TEST_F(LocalStoreTest, UnreadableFileIsAnErrorNotAnEmptyStore) {
  auto s = LocalStore::getLocal("mirvo_seco");
  s->data().set("a", 1);
  ASSERT_EQ(s->flush(), Status::Written);
  auto io = std::make_shared<FaultyIo>();
  // Only reading fails, so the file is still found. The store is empty as for a new name, and
  // openError is the one thing that tells the two apart.
  io->failAll(rt::IoOp::Read);
  useBackend(io);
  auto again = LocalStore::getLocal("mirvo_seco");
  EXPECT_EQ(again->openError().code, IoErrc::Injected);
  EXPECT_TRUE(again->isEmpty());
}

TEST_F(LocalStoreTest, PendingAndFailedFlushesWriteNothing) {
  auto s = LocalStore::getLocal("mirvo_seco");
  s->data().set("v", 1);
  ASSERT_EQ(s->flush(), Status::Written);
  const auto before = slurp(fileOf("mirvo_seco"));

  auto io = std::make_shared<FaultyIo>();
  // No fault is set yet, so the store opens normally and only the flushes below are disturbed.
  useBackend(io);
  auto t = LocalStore::getLocal("mirvo_seco");
  t->data().set("v", 2);
  io->setDeferFlushes(true);
  EXPECT_EQ(t->flush(), Status::Pending);
  // A pending flush has not stored anything, so it leaves an error just as a failed one does.
  EXPECT_FALSE(t->lastFlushError().ok());
  io->setDeferFlushes(false);
  io->failAll(rt::IoOp::Write, IoErrc::NoSpace, 28);
  EXPECT_EQ(t->flush(), Status::Failed);
  EXPECT_EQ(t->lastFlushError().code, IoErrc::NoSpace);
  EXPECT_EQ(slurp(fileOf("mirvo_seco")), before);
  io->clearFaults();
  // The value 2 survived both attempts in memory, so the same store can retry, and success clears
  // the earlier error.
  EXPECT_EQ(t->flush(), Status::Written);
  EXPECT_TRUE(t->lastFlushError().ok());
}

TEST_F(LocalStoreTest, BadNameNeverTouchesTheDisk) {
  for (const char* name : {"../escape", "", "a/b", ".hidden"}) {
    SCOPED_TRACE(name);
    // getLocal returns a usable store even for a refused name. The error shows in openError and
    // again at each flush.
    auto s = LocalStore::getLocal(name);
    EXPECT_EQ(s->openError().code, IoErrc::InvalidName);
    s->data().set("x", 1);
    EXPECT_EQ(s->flush(), Status::Failed);
    EXPECT_EQ(s->lastFlushError().code, IoErrc::InvalidName);
  }
  // The name is refused before the store folder is created, so not even that appears.
  EXPECT_FALSE(fs::exists(tmp.path() + "/" + LocalStore::kFolder));
  EXPECT_TRUE(filesIn(tmp.path()).empty());
}

TEST_F(LocalStoreTest, CrashDuringFlushKeepsOldOrNewData) {
  auto first = LocalStore::getLocal("mirvo_seco");
  first->data().set("savelastIterator", 1);
  first->data().set("text", std::string(3000, 'o'));
  ASSERT_EQ(first->flush(), Status::Written);
  // A deep copy keeps the expected data independent of the store it came from.
  const Value oldData = first->data().deepCopy();
  Value newData = sampleRecord();
  newData.set("text", std::string(9000, 'n'));

  auto probe = std::make_shared<FaultyIo>();
  useBackend(probe);
  const uint64_t atOpen = probe->opCount();
  LocalStore::getLocal("mirvo_seco");
  // crashAfter counts from the back end's first operation, and opening the store uses some of
  // them. This number moves the crash past the load and into the flush.
  const uint64_t opensTake = probe->opCount() - atOpen;
  ASSERT_GT(opensTake, 0u);

  bool sawOld = false, sawNew = false;
  // The loop has no fixed end: k grows until a flush gets through whole, and the check against 100
  // stops it if that does not happen.
  for (uint64_t k = 0;; ++k) {
    SCOPED_TRACE("crash after " + std::to_string(k));
    {  // put the old file back, whole
      restart();
      auto s = LocalStore::getLocal("mirvo_seco");
      // fill only adds or overwrites, so without clear the extra keys of newData would remain in
      // the old record.
      s->clear();
      fill(*s, oldData);
      ASSERT_EQ(s->flush(), Status::Written);
    }
    auto io = std::make_shared<FaultyIo>();
    io->setDropUnsyncedOnCrash(true);
    // If opening takes 4 operations, k = 0 lets those 4 pass and stops at the first operation of
    // the flush.
    io->crashAfter(opensTake + k);
    useBackend(io);
    auto s = LocalStore::getLocal("mirvo_seco");
    // A failure here would mean the crash fell into the load and the offset was too small.
    ASSERT_TRUE(s->openError().ok());
    s->clear();
    fill(*s, newData);
    const bool written = s->flush() == Status::Written;

    restart();
    auto seen = LocalStore::getLocal("mirvo_seco");
    ASSERT_TRUE(seen->openError().ok()) << seen->openError().message;
    // New data is fine even after a flush that did not report Written, since the crash may have
    // come after the rename. The reverse is not allowed: once Written is reported, the old data
    // must not come back.
    if (seen->data() == newData) {
      sawNew = true;
    } else {
      EXPECT_FALSE(written) << "a flush reported as written was lost";
      EXPECT_EQ(seen->data(), oldData);
      sawOld = true;
    }
    // Leaving only now means the complete flush has been checked as well.
    if (written) break;
    ASSERT_LT(k, 100u);
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}
