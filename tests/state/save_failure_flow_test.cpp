// Whole runs of the app whose storage goes bad while it plays: a full file system and a
// read-only data folder. The player is told once, the copies on disk stay as they were, and the
// next start saves normally.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "flow_fixture.h"
#include "frame/Main.h"
#include "game/Screens.h"
#include "platform/device/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/store/Amf3.h"
#include "platform/store/FaultInjection.h"
#include "state/MfoSaveNotice.h"

using maintest::DataDir;
using testutil::slurp;

namespace {

// One launch over a data folder reached through the fault backend.
class FaultyRun {
 public:
  FaultyRun(const std::string& dataDir, std::shared_ptr<rt::FaultyIo> io) {
    maintest::loadAppAssets();
    maintest::AppRun::forgetProcessState();
    rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dataDir, std::move(io)));
    rt::HostOptions o;
    o.settings.dataDir = dataDir;
    o.settings.profile = "android";
    host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
  }
  ~FaultyRun() {
    host.reset();
    maintest::AppRun::forgetProcessState();
  }
  void settle() {
    for (int n = 0; Main::getInstance()->sceneController->isChanging() && n < 200; ++n) {
      host->step();
    }
  }
  // Suspend and resume: the suspend handler saves.
  void suspendAndResume() {
    host->deactivate();
    host->step(2);
    host->awaySeconds(30);
    host->activate();
    host->step(5);
  }
  int notices() const {
    int n = 0;
    for (const auto& c : Main::getInstance()->children()) {
      n += c && c->className() == "MfoSaveNotice" && c->visible();
    }
    return n;
  }

  std::unique_ptr<rt::HeadlessHost> host;
};

struct Failure {
  const char* name;
  std::function<void(rt::FaultyIo&)> start;
};
void PrintTo(const Failure& f, std::ostream* os) {
  *os << f.name;
}

class SaveFailureFlow : public ::testing::TestWithParam<Failure> {};

TEST_P(SaveFailureFlow, ThePlayerIsToldOnceAndTheNextStartSaves) {
  DataDir dir;
  const std::string prim = dir.path() + "/mirvo_prim";
  const std::string seco =
      dir.path() + "/" + rt::LocalStore::kFolder + "/" + rt::LocalStore::fileName("mirvo_seco");
  std::vector<uint8_t> primBefore, secoBefore;
  {
    auto io = std::make_shared<rt::FaultyIo>();
    FaultyRun run(dir.path(), io);
    run.settle();
    run.host->step(10);
    run.host->tap(320, 600);
    run.settle();
    run.suspendAndResume();  // both copies written while storage is sound
    primBefore = slurp(prim);
    secoBefore = slurp(seco);
    ASSERT_FALSE(primBefore.empty());
    ASSERT_FALSE(secoBefore.empty());
    EXPECT_EQ(run.notices(), 0);

    rt::LogCapture log;
    GetParam().start(*io);
    for (int i = 0; i < 5; ++i) run.suspendAndResume();
    run.host->tap(320, 600);
    run.settle();
    EXPECT_EQ(run.notices(), 1);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, MyFileObject::LOG_AREA, "could not be saved"));
    // Closed by its button, it does not come back in this run.
    auto notice = std::dynamic_pointer_cast<MfoSaveNotice>(
        Main::getInstance()->getChildByName(MfoSaveNotice::INSTANCE_NAME));
    ASSERT_TRUE(notice);
    run.host->step(20);
    ASSERT_EQ(notice->getPopStat(), 2);
    ASSERT_TRUE(notice->okButton());
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    notice->okButton()->dispatchEvent(click);
    run.host->step(20);
    run.suspendAndResume();
    EXPECT_EQ(run.notices(), 0);
    io->clearFaults();
  }
  EXPECT_EQ(slurp(prim), primBefore);
  EXPECT_EQ(slurp(seco), secoBefore);

  // Space is back: the next start takes the old copies and saves at its first save point.
  {
    flowtest::FlowRun run(dir.path(), 1.7e12 + 3.6e6);
    run.toTitle();
    run.leaveTitle();
    run.host->deactivate();
    run.host->step(2);
  }
  EXPECT_NE(slurp(seco), secoBefore) << "saved again";
  EXPECT_GT(mfo::counterOf(flowtest::reopenMainStore(dir.path())),
            mfo::counterOf(rt::amf3::decode(secoBefore).value));
}

INSTANTIATE_TEST_SUITE_P(Storage, SaveFailureFlow,
                         ::testing::Values(Failure{"FullFileSystem",
                                                   [](rt::FaultyIo& io) {
                                                     io.failAll(rt::IoOp::Write,
                                                                rt::IoErrc::NoSpace, 28);
                                                   }},
                                           Failure{"ReadOnlyFolder",
                                                   [](rt::FaultyIo& io) { io.setReadOnly(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
