/*
 * Checks which of the shared screen steps SceneBase takes, by running one probe screen in a
 * launched app under several step settings. Each setting goes through start, leaving, waiting
 * under a pushed screen, and suspend with resume; the tests compare the footer banner, the clock
 * and the saved time with what the setting asked for. Hooking and unhooking the frame must happen
 * in every setting. A last test covers changes requested by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ads/Ad.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SceneBase.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "main_fixture.h"
#include "platform/display/MouseEvent.h"
#include "state/MyFileObject.h"
#include "state/StatusManager.h"

using maintest::AppRun;
using maintest::DataDir;

namespace {

constexpr const char* kProbe = "ProbeScene";
// Written over a time before the step under test; another value afterwards means that the step
// wrote its own.
constexpr double kSentinel = 1;

// A screen that takes only the shared steps it is given, drawn with a stand-in's art, with one
// tap of its own.
class ProbeScene : public SceneBase {
 public:
  explicit ProbeScene(Steps steps) : SceneBase(SceneNames::KISEKAE, steps) {}
  void _start() override {
    SceneBase::_start();
    // Gives the probe a MOUSE_DOWN listener, which the leaving test expects to be gone afterwards.
    if (auto m = main()) m->myClickManager->addEventListener(shared_from_this(), [](auto&) {});
  }
  bool hooked() { return frameHooked(); }
};

struct Case {
  std::string name;
  SceneBase::Steps steps;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SceneBaseSteps : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    app = std::make_unique<AppRun>(dir.path());
    app->toTitle();
    const SceneBase::Steps steps = GetParam().steps;
    // The factory runs later, when the change builds the screen, so it holds the steps by value.
    // settle() then lets the change finish before the probe is fetched.
    app->sc().registScence({kProbe, [steps] { return std::make_shared<ProbeScene>(steps); }});
    app->sc().toScene(kProbe, false);
    app->settle();
    probe = std::dynamic_pointer_cast<ProbeScene>(app->sc().getTargetScene());
    ASSERT_NE(probe, nullptr);
  }
  Main& m() { return *app->main(); }
  double stored(const char* key) { return m().so->data.get(key).asNumber(); }

  DataDir dir;
  std::unique_ptr<AppRun> app;
  std::shared_ptr<ProbeScene> probe;
};

TEST_P(SceneBaseSteps, StartHooksTheFrameAndTakesTheAskedSteps) {
  const auto& s = GetParam().steps;
  EXPECT_TRUE(probe->hooked());
  EXPECT_EQ(m().ad_fotter->isStarted(), s.runsFooterBanner);
  const double before = m().statusManager->_get_loop_timer();
  app->host->step(40);
  EXPECT_EQ(m().statusManager->_get_loop_timer() != before, s.ticksClock);
}

TEST_P(SceneBaseSteps, LeavingDetachesAtOnceAndSavesWhereAsked) {
  m().so->data.set("back_play_time", kSentinel);
  ASSERT_TRUE(probe->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  // There is no settle() before the checks: unhooking, stopping the banner and saving must be done
  // when toScene() returns, not when the new screen is built.
  app->sc().toScene(SceneNames::TITLE, false);
  EXPECT_FALSE(probe->hooked());
  EXPECT_FALSE(probe->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  EXPECT_FALSE(m().ad_fotter->isStarted());
  EXPECT_EQ(stored("back_play_time") != kSentinel, GetParam().steps.savesOnLeave);
}

TEST_P(SceneBaseSteps, WaitingUnderAPushAndReturning) {
  app->sc().addScene(SceneNames::KISEKAE, false);
  EXPECT_FALSE(probe->hooked());
  EXPECT_FALSE(m().ad_fotter->isStarted());
  app->settle();
  app->sc().toTaikiFukki(false);
  app->settle();
  ASSERT_EQ(app->sc().getTargetScene(), probe);
  EXPECT_TRUE(probe->hooked());
  EXPECT_EQ(m().ad_fotter->isStarted(), GetParam().steps.runsFooterBanner);
}

TEST_P(SceneBaseSteps, SuspendSavesAndResumeCatchesUpWhereAsked) {
  const auto& s = GetParam().steps;
  m().so->data.set("back_play_time", kSentinel);
  app->host->deactivate();
  EXPECT_EQ(stored("back_play_time") != kSentinel, s.savesOnSuspend);
  // Set after the suspend, so that a change seen below can come only from the time away or the
  // resume.
  m().statusManager->backMs = kSentinel;
  app->host->awaySeconds(60);
  app->host->activate();
  EXPECT_EQ(m().statusManager->tickBase() != kSentinel, s.catchesUpTimeAway);
}

// The last argument makes Case::name part of the test's name, so the names must differ and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Screens, SceneBaseSteps,
                         ::testing::Values(Case{"NoOptionalSteps", {}},
                                           Case{"FooterBannerOnly", {.runsFooterBanner = true}},
                                           Case{"SavesOnLeaveOnly", {.savesOnLeave = true}},
                                           Case{"EveryStep",
                                                {.ticksClock = true,
                                                 .catchesUpTimeAway = true,
                                                 .runsFooterBanner = true,
                                                 .savesOnLeave = true,
                                                 .savesOnSuspend = true}}),
                         [](const auto& info) { return info.param.name; });

TEST(SceneBaseNames, AScreenAsksForAnotherByItsRegisteredName) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  app.sc().toScene(SceneNames::CATALOG, false);
  app.settle();
  EXPECT_EQ(app.current(), "CatalogScene");
  // An unknown name raises before the change begins, so the current screen stays and no change is
  // left open.
  EXPECT_THROW(app.sc().toScene("NoSuchScene", false), SceneError);
  EXPECT_THROW(app.sc().addScene("NoSuchScene", false), SceneError);
  EXPECT_EQ(app.current(), "CatalogScene");
  EXPECT_FALSE(app.sc().isChanging());
}

}  // namespace
