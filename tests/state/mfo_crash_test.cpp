#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mfo_fixture.h"

using rt::Value;
namespace fs = std::filesystem;

namespace {

// Save number i: every part of the record says i, so that a mix of two saves cannot pass for
// either.
void fillSave(Value& data, int i) {
  data.set("saveNo", i);
  data.set("items", Value::intVector(std::vector<int32_t>(i % 7 + 1, i)));
  Value names = Value::array();
  for (int j = 0; j < 3; ++j) names.push("s" + std::to_string(i) + "_" + std::to_string(j));
  data.set("names", names);
  Value nested = Value::object();
  nested.set("n", i);
  data.set("nested", nested);
  data.set("text", std::string(200 + (i * 131) % 900, static_cast<char>('a' + i % 26)));
}

bool holdsSave(const Value& data, int i) {
  Value expected = Value::object();
  fillSave(expected, i);
  for (const auto& k : expected.keys())
    if (!(data.get(k) == expected.get(k))) return false;
  return true;
}

struct Outcome {
  int acknowledged = 0;          // the last save whose flush said true (0: none)
  std::vector<int> unconfirmed;  // saves tried after it
};

class MfoCrashTest : public mfo_test::StoreTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::shared_ptr<rt::IoBackend> fast() { return std::make_shared<mfo_test::NoSyncIo>(); }
  std::shared_ptr<rt::FaultyIo> crashing(uint64_t k) {
    auto io = std::make_shared<rt::FaultyIo>(fast());
    io->setDropUnsyncedOnCrash(true);
    io->crashAfter(k);
    return io;
  }

  // One run of the app: open, saves while active, a suspend whose handler saves, a resume, more
  // saves, a second suspend, and the exit, whose handler saves. Stops at the crash.
  Outcome script(const std::string& name, const rt::FaultyIo& io) {
    Outcome out;
    int next = 1;
    auto so = MyFileObject::getLocal(name);
    auto save = [&] {
      const int i = next++;
      fillSave(so->data, i);
      if (so->flush()) {
        out.acknowledged = i;
        out.unconfirmed.clear();
      } else {
        out.unconfirmed.push_back(i);
      }
    };
    handlers.push_back(stage->addEventListener(rt::Event::DEACTIVATE, [&](rt::Event&) { save(); }));
    handlers.push_back(stage->addEventListener(rt::Event::EXITING, [&](rt::Event&) { save(); }));
    const std::vector<std::function<void()>> steps = {
        save,
        save,
        save,
        save,
        save,
        save,
        save,
        [&] { stage->dispatchDeactivate(); },
        [&] { stage->dispatchActivate(); },
        save,
        save,
        [&] { stage->dispatchDeactivate(); },
        [&] { stage->dispatchExiting(); },
    };
    for (const auto& step : steps) {
      if (io.crashed()) break;
      step();
    }
    handlers.clear();
    return out;
  }

  // Reopens as the next start does and checks the record against what the crashed run saved.
  // Returns the number of operations the open took, and in *firstWrite the index of its first
  // write (the end when it wrote nothing): a crash before that is a crash of a read-only open.
  uint64_t reopenAndCheck(const std::string& name, const Outcome& out, uint64_t* firstWrite) {
    auto io = std::make_shared<rt::FaultyIo>(fast());
    newRun(io);
    auto so = MyFileObject::getLocal(name);
    EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0) << "a crash must not leave unreadable copies";
    EXPECT_EQ(so->DENY_FLG, 0);
    const Value seen = so->data.get("saveNo");
    if (seen.isUndefined()) {
      EXPECT_EQ(out.acknowledged, 0) << "save " << out.acknowledged << " was acknowledged and lost";
      EXPECT_FALSE(so->data.has("items"));
    } else {
      const int i = seen.asInt();
      EXPECT_TRUE(holdsSave(so->data, i)) << "the record mixes save " << i << " with another";
      const bool allowed =
          i == out.acknowledged ||
          std::find(out.unconfirmed.begin(), out.unconfirmed.end(), i) != out.unconfirmed.end();
      EXPECT_TRUE(allowed) << "found save " << i << ", last acknowledged " << out.acknowledged;
    }
    if (firstWrite) {
      *firstWrite = io->opCount();
      const auto& trace = io->trace();
      for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].find(".tmp") != std::string::npos ||
            trace[i].find(" remove ") != std::string::npos) {
          *firstWrite = i;
          break;
        }
      }
    }
    return io->opCount();
  }
};

TEST_P(MfoCrashTest, EveryCrashLeavesTheLastAcknowledgedSaveOrTheOneInFlight) {
  const std::string name = GetParam();
  mfo_test::ScratchDir snapshot;

  auto probe = std::make_shared<rt::FaultyIo>(fast());
  newRun(probe);
  const Outcome full = script(name, *probe);
  ASSERT_EQ(full.acknowledged, 12);
  const uint64_t total = probe->opCount();
  ASSERT_GT(total, 50u);

  int repairsCrashed = 0;
  for (uint64_t k = 0; k <= total; ++k) {
    SCOPED_TRACE("crash at operation " + std::to_string(k));
    dir.wipe();
    auto io = crashing(k);
    newRun(io);
    const Outcome out = script(name, *io);

    // Keep the crashed state, to crash again inside the repair the next open makes.
    snapshot.wipe();
    fs::copy(dir.path(), snapshot.path(), fs::copy_options::recursive);
    uint64_t firstWrite = 0;
    const uint64_t openOps = reopenAndCheck(name, out, &firstWrite);
    if (HasFailure()) return;
    for (uint64_t j = firstWrite; j < openOps; ++j) {
      SCOPED_TRACE("second crash at operation " + std::to_string(j) + " of the open");
      dir.wipe();
      fs::copy(snapshot.path(), dir.path(), fs::copy_options::recursive);
      newRun(crashing(j));
      MyFileObject::getLocal(name);
      reopenAndCheck(name, out, nullptr);
      ++repairsCrashed;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(repairsCrashed, 0) << "no crash left a copy for the open to repair";
}

INSTANTIATE_TEST_SUITE_P(Stores, MfoCrashTest, ::testing::Values("mirvo", "bottle1"));

class MfoMergeCrashTest : public mfo_test::StoreTest {};

// The first open of an old layout, and a reserve merge, crashed at every operation: the old
// data must survive into the next start.
TEST_F(MfoMergeCrashTest, OldDataSurvivesACrashAnywhereInItsMerge) {
  struct Case {
    const char* what;
    bool reserve;
  };
  for (const Case c : {Case{"first layout", false}, Case{"reserve file", true}}) {
    SCOPED_TRACE(c.what);
    auto seed = [&] {
      dir.wipe();
      Value old = Value::object();
      old.set("mark", "old");
      old.set("got_wood", Value::array({0, 1}));
      if (c.reserve) {
        writeMaster("mirvo");
        writePrimaryCopy("mirvo", record(4, "current"));
        writeAmf(file("mirvo_reserve1"), old);
      } else {
        writePrimaryCopy("mirvo", old);
      }
    };
    seed();
    auto probe = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
    newRun(probe);
    MyFileObject::getLocal("mirvo");
    const uint64_t total = probe->opCount();
    for (uint64_t k = 0; k <= total; ++k) {
      SCOPED_TRACE("crash at operation " + std::to_string(k));
      seed();
      auto io = std::make_shared<rt::FaultyIo>(std::make_shared<mfo_test::NoSyncIo>());
      io->setDropUnsyncedOnCrash(true);
      io->crashAfter(k);
      newRun(io);
      MyFileObject::getLocal("mirvo");
      newRun();
      auto so = MyFileObject::getLocal("mirvo");
      EXPECT_EQ(so->data.get("mark"), Value("old"));
      EXPECT_EQ(so->data.get("got_wood"), Value::array({0, 1}));
      EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
