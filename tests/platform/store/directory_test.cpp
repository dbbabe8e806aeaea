/*
 * Checks that a file written through AppDirectory ends up whole or not at all, that unfit names
 * are refused, and that failures come back as codes. The fixture's dir sets up a starting state
 * and inspects the result, while the tests that inject faults run the operation through a second
 * AppDirectory given a FaultyIo. In the crash, tear and failing-step tests the two share only the
 * folder on disk, so what dir reads afterwards is what the failed run left there. Faults are armed
 * before the operation they are meant to hit, and those loops take a fresh FaultyIo for each case
 * so that operation counts start from zero.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "platform/device/Clock.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/FaultInjection.h"
#include "platform/store/directory_tempdir.h"

namespace fs = std::filesystem;
using rt::AppDirectory;
using rt::FaultyIo;
using rt::IoErrc;
using rt::IoOp;

namespace {

class DirectoryTest : public ::testing::Test {
 protected:
  // The order of these members matters: root is built from tmp, and dir from root.
  TempDir tmp;
  // This subfolder does not exist when a test starts, so the first write has to create it. Its
  // parent stays empty otherwise, which lets a test notice a file that landed outside.
  std::string root = tmp.path() + "/data";
  AppDirectory dir{root};
};

// Each entry starts with a line break, so the result can be appended directly to a failure
// message.
std::string joinTrace(const FaultyIo& f) {
  std::string s;
  for (const auto& t : f.trace()) s += "\n  " + t;
  return s;
}

}  // namespace

TEST_F(DirectoryTest, WholeFileRoundTripAndMetadata) {
  // The folder itself is missing at this point, and that must look the same as a missing file.
  EXPECT_FALSE(dir.exists("mirvo_prim"));
  EXPECT_EQ(dir.read("mirvo_prim").code(), IoErrc::NotFound);
  EXPECT_EQ(dir.modificationDate("mirvo_prim").code(), IoErrc::NotFound);

  auto big = pattern(5000, 1);
  ASSERT_TRUE(dir.write("mirvo_prim", big)) << "the folder is created on demand";
  EXPECT_TRUE(fs::is_directory(root));
  EXPECT_TRUE(dir.exists("mirvo_prim"));
  EXPECT_EQ(dir.read("mirvo_prim").value(), big);
  auto date = dir.modificationDate("mirvo_prim");
  ASSERT_TRUE(date);
  // File times and the wall clock are not read at the same instant, so a difference of up to
  // 60,000 ms is accepted.
  EXPECT_NEAR(date.value(), rt::SystemClock().wallMs(), 60'000.0);

  // Going from 5000 bytes to 3 would expose a rewrite in place that forgot to cut the file.
  auto small = pattern(3, 9);
  ASSERT_TRUE(dir.write("mirvo_prim", small));
  EXPECT_EQ(dir.read("mirvo_prim").value(), small) << "a shorter rewrite leaves no tail";
  // A null pointer is allowed with length zero, and an empty file reads as a success rather than
  // as NotFound.
  ASSERT_TRUE(dir.write("empty", nullptr, 0));
  EXPECT_TRUE(dir.exists("empty"));
  EXPECT_TRUE(dir.read("empty").value().empty());

  EXPECT_TRUE(dir.remove("mirvo_prim"));
  EXPECT_FALSE(dir.exists("mirvo_prim"));
  EXPECT_EQ(dir.remove("mirvo_prim").code, IoErrc::NotFound);
  // No temporary file is left behind by successful writes.
  EXPECT_EQ(filesIn(root), std::vector<std::string>{"empty"});
}

TEST_F(DirectoryTest, FreeSpaceBeforeAndAfterTheFolderExists) {
  // Asked before root exists, so the answer cannot depend on the folder being there.
  auto before = dir.freeSpace();
  ASSERT_TRUE(before) << before.message();
  EXPECT_GT(before.value(), 0u);
  ASSERT_TRUE(dir.write("x", pattern(10, 0)));
  EXPECT_TRUE(dir.freeSpace());
}

TEST_F(DirectoryTest, ExistsIsFalseForAFolder) {
  fs::create_directories(root + "/sub");
  EXPECT_FALSE(dir.exists("sub"));
  EXPECT_FALSE(dir.read("sub"));
}

TEST_F(DirectoryTest, OversizedFileIsRefused) {
  ASSERT_TRUE(dir.write("big", pattern(1000, 0)));
  AppDirectory limited(root);
  // The limit is inclusive: a file of 1000 bytes is refused at 999 and read at 1000.
  limited.setMaxReadBytes(999);
  EXPECT_EQ(limited.read("big").code(), IoErrc::TooLarge);
  limited.setMaxReadBytes(1000);
  EXPECT_TRUE(limited.read("big"));
}

TEST_F(DirectoryTest, NamesThatCouldEscapeAreRefusedEverywhere) {
  struct Case {
    std::string name;
    bool ok;
  };
  // Single dots inside a name are accepted, but a leading dot or two in a row are not. The longest
  // accepted name here has 200 bytes, and 201 is refused. The nul case passes its length, 8,
  // explicitly because a plain literal would end at the nul.
  const Case cases[] = {
      {"mirvo_prim", true},
      {"bottle100_seco", true},
      {"a.b-c_d", true},
      {"\xE6\xB0\xB4", true},  // UTF-8 is fine
      {std::string(200, 'n'), true},
      {"", false},
      {".", false},
      {"..", false},
      {"../escape", false},
      {"a/../../escape", false},
      {"sub/file", false},
      {"/etc/passwd", false},
      {"a..b", false},
      {".hidden", false},
      {std::string("nul\0byte", 8), false},
      {"line\nbreak", false},
      {std::string(201, 'n'), false},
  };
  // filesIn returns an empty list for a folder it cannot open, so the last check only means
  // something if root exists.
  ASSERT_TRUE(dir.ensureExists());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AppDirectory::validateName(c.name).ok(), c.ok);
    auto w = dir.write(c.name, pattern(4, 0));
    if (c.ok) {
      EXPECT_TRUE(w) << w.message;
      EXPECT_TRUE(dir.exists(c.name));
      EXPECT_TRUE(dir.read(c.name));
      EXPECT_TRUE(dir.modificationDate(c.name));
      // Accepted names remove their own file, so the final check for an empty folder covers both
      // branches.
      EXPECT_TRUE(dir.remove(c.name));
    } else {
      EXPECT_EQ(w.code, IoErrc::InvalidName);
      EXPECT_FALSE(w.message.empty());
      EXPECT_EQ(dir.read(c.name).code(), IoErrc::InvalidName);
      EXPECT_EQ(dir.remove(c.name).code, IoErrc::InvalidName);
      EXPECT_EQ(dir.modificationDate(c.name).code(), IoErrc::InvalidName);
      // exists has no way to return a code, so a refused name simply counts as absent.
      EXPECT_FALSE(dir.exists(c.name));
    }
  }
  // Nothing was created outside the folder, nor left inside it.
  EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{});
  EXPECT_EQ(filesIn(root), std::vector<std::string>{});
}

// The heart of the storage guarantee: whatever operation the power fails at,
// the target is afterwards the old file or the new one, whole.
TEST_F(DirectoryTest, CrashAtEveryOperationLeavesOldOrNewFile) {
  const auto oldBytes = pattern(5000, 1);
  const auto newBytes = pattern(20000, 2);
  for (bool withOld : {true, false}) {
    for (bool dropUnsynced : {false, true}) {
      // How many operations a clean write takes from this state.
      fs::remove_all(root);
      // Without an old file this is a first save, where the only allowed results are no file or
      // the whole new one.
      if (withOld) {
        ASSERT_TRUE(dir.write("mirvo_prim", oldBytes));
      }
      // The count is taken again for each starting state, since without an old file root is
      // missing too and the write must also create it.
      auto probe = std::make_shared<FaultyIo>();
      ASSERT_TRUE(AppDirectory(root, probe).write("mirvo_prim", newBytes));
      const uint64_t n = probe->opCount();
      // A minimum keeps the loop below from passing with hardly any crash points.
      ASSERT_GE(n, 7u);

      bool sawNew = false, sawOld = false;
      // The range includes n. At k = 0 the first operation already fails, while at k = n the whole
      // write gets through, so success is expected there alone.
      for (uint64_t k = 0; k <= n; ++k) {
        SCOPED_TRACE("withOld=" + std::to_string(withOld) +
                     " drop=" + std::to_string(dropUnsynced) + " crash after " + std::to_string(k));
        fs::remove_all(root);
        if (withOld) {
          ASSERT_TRUE(dir.write("mirvo_prim", oldBytes));
        }
        auto io = std::make_shared<FaultyIo>();
        io->setDropUnsyncedOnCrash(dropUnsynced);
        io->crashAfter(k);
        auto r = AppDirectory(root, io).write("mirvo_prim", newBytes);
        EXPECT_EQ(r.ok(), k == n) << r.message << joinTrace(*io);
        if (!r.ok()) {
          EXPECT_EQ(r.code, IoErrc::Crashed);
        }

        // "Power back on": look with the real file system.
        auto after = dir.read("mirvo_prim");
        // The new bytes are accepted even when the write reported a crash, because the rename may
        // have been done before a later step failed.
        if (after.ok() && after.value() == newBytes) {
          sawNew = true;
        } else if (withOld) {
          ASSERT_TRUE(after.ok()) << after.message() << joinTrace(*io);
          EXPECT_EQ(after.value(), oldBytes) << "mixed or torn target" << joinTrace(*io);
          sawOld = true;
        } else {
          EXPECT_EQ(after.code(), IoErrc::NotFound) << "a partial file appeared" << joinTrace(*io);
        }
        // Whatever torn temporary file remains, the next clean write wins.
        ASSERT_TRUE(dir.write("mirvo_prim", newBytes));
        EXPECT_EQ(dir.read("mirvo_prim").value(), newBytes);
      }
      // Both outcomes must turn up, or the crash points did not cover both sides of the switch.
      EXPECT_TRUE(sawNew);
      if (withOld) {
        EXPECT_TRUE(sawOld);
      }
    }
  }
}

// Cuts the first write call after a given number of bytes. A crash or an error there must leave
// the old file, whereas a short write is normal behaviour that the caller has to continue: after 1
// byte of 20000, the other 19999 must still follow.
TEST_F(DirectoryTest, TornWrites) {
  const auto oldBytes = pattern(3000, 1);
  const auto newBytes = pattern(20000, 2);
  struct Case {
    size_t bytes;
    FaultyIo::Tear how;
    bool writeSucceeds;
  };
  // 19999 is one byte short of the new file, the nearest a torn file can come to looking complete.
  const Case cases[] = {
      {0, FaultyIo::Tear::Crash, false},     {1, FaultyIo::Tear::Crash, false},
      {4096, FaultyIo::Tear::Crash, false},  {19999, FaultyIo::Tear::Crash, false},
      {100, FaultyIo::Tear::Error, false},   {19999, FaultyIo::Tear::Error, false},
      {1, FaultyIo::Tear::ShortWrite, true}, {4096, FaultyIo::Tear::ShortWrite, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tear after " + std::to_string(c.bytes) + " how " +
                 std::to_string(static_cast<int>(c.how)));
    fs::remove_all(root);
    ASSERT_TRUE(dir.write("save", oldBytes));
    auto io = std::make_shared<FaultyIo>();
    io->tearWrite(0, c.bytes, c.how);
    auto r = AppDirectory(root, io).write("save", newBytes);
    EXPECT_EQ(r.ok(), c.writeSucceeds) << r.message;
    EXPECT_EQ(dir.read("save").value(), c.writeSucceeds ? newBytes : oldBytes);
    if (c.how == FaultyIo::Tear::Error) {
      // A failure the process survives cleans its temporary file up.
      EXPECT_EQ(filesIn(root), std::vector<std::string>{"save"});
    }
  }
}

TEST_F(DirectoryTest, EachFailingStepIsReportedAndKeepsTheOldFile) {
  const auto oldBytes = pattern(100, 1);
  const auto newBytes = pattern(200, 2);
  // nth counts from zero within one kind of operation, so Open 0 is the temporary file and Open 1
  // the folder.
  struct Case {
    IoOp op;
    uint64_t nth;
    IoErrc code;
    bool targetIsNew;  // the failure came after the rename
  };
  // A write runs: stat, open tmp, write, fsync, close, rename, open folder, fsync folder, close.
  const Case cases[] = {
      {IoOp::Stat, 0, IoErrc::Injected, false},  {IoOp::Open, 0, IoErrc::Injected, false},
      {IoOp::Write, 0, IoErrc::NoSpace, false},  {IoOp::Fsync, 0, IoErrc::Injected, false},
      {IoOp::Close, 0, IoErrc::Injected, false}, {IoOp::Rename, 0, IoErrc::Injected, false},
      {IoOp::Open, 1, IoErrc::Injected, true},   {IoOp::Fsync, 1, IoErrc::Injected, true},
      {IoOp::Close, 1, IoErrc::Injected, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rt::ioOpName(c.op)) + " #" + std::to_string(c.nth));
    fs::remove_all(root);
    ASSERT_TRUE(dir.write("save", oldBytes));
    auto io = std::make_shared<FaultyIo>();
    io->failNth(c.op, c.nth, c.code, c.code == IoErrc::NoSpace ? ENOSPC : EIO);
    auto r = AppDirectory(root, io).write("save", newBytes);
    EXPECT_FALSE(r.ok()) << joinTrace(*io);
    EXPECT_EQ(r.code, c.code);
    EXPECT_FALSE(r.message.empty());
    // Failures after the rename are still reported, although the new bytes are already in place.
    // An error from write therefore does not prove that the old file is still there.
    EXPECT_EQ(dir.read("save").value(), c.targetIsNew ? newBytes : oldBytes);
    EXPECT_EQ(filesIn(root), std::vector<std::string>{"save"}) << "temporary file left";
  }
}

TEST_F(DirectoryTest, ReadFailuresAreReported) {
  ASSERT_TRUE(dir.write("save", pattern(100, 1)));
  // A failing close spoils the read too, even though the bytes have already arrived by then.
  for (IoOp op : {IoOp::Open, IoOp::Read, IoOp::Close}) {
    SCOPED_TRACE(rt::ioOpName(op));
    auto io = std::make_shared<FaultyIo>();
    io->failNth(op, 0);
    auto r = AppDirectory(root, io).read("save");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.code(), IoErrc::Injected);
    EXPECT_FALSE(r.message().empty());
  }
  auto io = std::make_shared<FaultyIo>();
  io->crashNow();
  EXPECT_EQ(AppDirectory(root, io).read("save").code(), IoErrc::Crashed);
  // The file is there, but exists can only answer false when the back end no longer works.
  EXPECT_FALSE(AppDirectory(root, io).exists("save"));
}

TEST(FaultyIoTest, CountsOperationsAndFailsByIndex) {
  TempDir tmp;
  auto io = std::make_shared<FaultyIo>();
  AppDirectory d(tmp.path(), io);
  ASSERT_TRUE(d.write("a", pattern(10, 0)));
  const uint64_t perWrite = io->opCount();
  EXPECT_EQ(io->opCount(IoOp::Rename), 1u);
  EXPECT_EQ(io->opCount(IoOp::Fsync), 2u) << "the file and its folder";
  // The same write again, failing at each index in turn, fails each time.
  for (uint64_t i = 0; i < perWrite; ++i) {
    // Indexes run over the whole life of io, so the current count is added. It is read afresh each
    // round because a failed write need not take perWrite operations. If 9 have run, i = 0 hits
    // index 9, the first operation of the next write.
    io->failAt(io->opCount() + i);
    EXPECT_FALSE(d.write("a", pattern(10, 1))) << "index " << i;
  }
  // Each armed fault is used up by the write it hit, so this one runs through.
  EXPECT_TRUE(d.write("a", pattern(10, 2)));
  EXPECT_EQ(d.read("a").value(), pattern(10, 2));
}
