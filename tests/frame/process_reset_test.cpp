/*
 * Checks that resetting the process state clears the game's static values while a run is still up,
 * and that the registered resets come in an order where game state goes before the stores and the
 * stores before their folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/MainShori.h"
#include "frame/MyUtil.h"
#include "frame/PopUpBase.h"
#include "main_fixture.h"
#include "platform/device/ProcessState.h"
#include "platform/device/Settings.h"
#include "platform/store/AppDirectory.h"
#include "state/MyFileObject.h"

using maintest::AppRun;
using maintest::DataDir;

namespace {

TEST(ProcessReset, ALaunchLeavesNothingBehindAfterTheReset) {
  // Declared outside the block so that the folder outlives the run, which ends before the last
  // check.
  DataDir dir;
  {
    AppRun app(dir.path());
    app.toTitle();
    MainShori::isPlayingVideo = true;
    MyUtil::setDomain("maker.test");
    ASSERT_NE(rt::AppDirectory::shared(), nullptr);
    ASSERT_FALSE(PopUpBase::context().main.expired());
    rt::resetProcessState();
    // The game's own process state goes with the reset, while the run is still up.
    EXPECT_FALSE(MainShori::isPlayingVideo);
    EXPECT_EQ(MyUtil::domain(), rt::settings().serverHost);
    EXPECT_TRUE(PopUpBase::context().main.expired());
    EXPECT_TRUE(PopUpBase::context().clickManager.expired());
  }
  EXPECT_EQ(rt::settings().dataDir, "");
}

TEST(ProcessReset, GameStateGoesBeforeTheStoresAndTheStoresBeforeTheirFolder) {
  const auto names = rt::processResetNames();
  // Position of a name in the reset order. A missing name fails the test and yields names.size(),
  // as if it came last.
  auto at = [&](const char* n) {
    auto it = std::find(names.begin(), names.end(), n);
    EXPECT_NE(it, names.end()) << n;
    return it - names.begin();
  };
  EXPECT_LT(at("store files"), at("local stores"));
  EXPECT_LT(at("local stores"), at("store folder"));
  for (const char* game : {"suspend flags", "dialog context", "server host override"})
    EXPECT_LT(at(game), at("local stores")) << game;
  EXPECT_LT(at("server host"), at("clock"));
}

}  // namespace
