#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bottle_fixture.h"
#include "growing/GrowingSymbols.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"

namespace {

// The shipped art holds every name the growing screen's pieces look up.
TEST(GrowingSymbols, ShippedArtMeetsTheNeedsOfTheGrowingPieces) {
  rt::SymbolLibrary lib;  // data only: the code classes would hide their children
  auto err = rt::loadAssetLibrary(rt::packagedAssetsDir(), lib);
  ASSERT_FALSE(err) << err->text();
  const std::set<std::string> mine = {
      "OrnamentBase",     "ClearPlantBase", "KitPos",         "PlantEffect",   "ObjSecchiEffect",
      "PutAnimeForPlant", "TerrariumALL",   "TerrariumAnime", "TerrariumMain", "TamaManager",
      "KodamaMove",       "GameScene",      "GrowStartPop",   "PlantSeicho"};
  std::vector<rt::SymbolNeedsEntry> entries;
  for (const auto& e : rt::registeredSymbolNeeds())
    if (mine.count(e.owner)) entries.push_back(e);
  ASSERT_FALSE(entries.empty());
  auto problems = rt::checkSymbolNeeds(lib, entries);
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_TRUE(lib.validate().empty());
}

}  // namespace
