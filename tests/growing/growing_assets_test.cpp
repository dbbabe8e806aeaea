#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../frame/main_fixture.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Symbol.h"

namespace {

// Every name the bars, the sprayer, the label and the main screen's dialogs look up is in the
// shipped library, with the frames, labels and stops they step to.
TEST(GrowingAssets, ShippedArtHasEverythingTheBarsSprayerAndDialogsLookUp) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetLibrary(rt::packagedAssetsDir(), lib);
  ASSERT_FALSE(err) << err->text();
  const std::set<std::string> owners = {
      "Header",       "SandClockAnimation", "Footer",      "NoCatalogPop",      "KirifukiMC",
      "KirifukiAnim", "CellMenu",           "DougaPop",    "KeepUpPop",         "PopRankUp",
      "OptionPop",    "AsobiPop",           "GoReviewPop", "ManualGSummaryPop", "HouchiPop"};
  std::vector<rt::SymbolNeedsEntry> mine;
  for (const auto& e : rt::registeredSymbolNeeds())
    if (owners.count(e.owner)) mine.push_back(e);
  ASSERT_FALSE(mine.empty());
  for (const auto& problem : rt::checkSymbolNeeds(lib, mine)) ADD_FAILURE() << problem;
  for (const auto& problem : lib.validate()) ADD_FAILURE() << problem;
}

}  // namespace

namespace {

// Each of these clips builds without a complaint from the timeline (a hit area that is not a
// sprite, a goto to a frame that is not there, ...).
TEST(GrowingAssets, TheBarsSprayerAndDialogsBuildWithoutTimelineWarnings) {
  maintest::loadAppAssets();
  rt::LogCapture log;
  for (const char* name : {"Header", "Footer", "KirifukiMC", "KirifukiAnim", "CellMenu",
                           "NoCatalogPop", "DougaPop", "KeepUpPop", "PopRankUp", "OptionPop",
                           "AsobiPop", "GoReviewPop", "ManualGSummaryPop", "HouchiPop"}) {
    auto clip = rt::MovieClip::create(rt::symbols().clip(name));
    for (int f = 1; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
  }
  for (const auto& line : log.lines()) ADD_FAILURE() << line.area << ": " << line.message;
}

}  // namespace
