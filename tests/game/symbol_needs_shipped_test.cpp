// The shipped symbol library against every name the game's code looks up in it (each list is
// registered beside the code, RT_SYMBOL_NEEDS). This executable links the game libraries
// whole, so every list registered in them is here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "  " + l + "\n";
  return s;
}

bool hasOwner(const char* owner) {
  for (const auto& e : rt::registeredSymbolNeeds())
    if (e.owner == owner) return true;
  return false;
}

TEST(ShippedAssets, HaveEverySymbolChildLabelFrameAndStopTheCodeLooksUp) {
  // Every library that looks names up registered its list, whether or not a test uses it.
  for (const char* owner :
       {"SceneController", "Main", "TitleScene", "BitmapDataMaster", "MyFileObject", "Screens"})
    EXPECT_TRUE(hasOwner(owner)) << owner << " registered no list";
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetLibrary(rt::packagedAssetsDir(), lib);
  ASSERT_FALSE(err) << err->text();
  auto problems = rt::checkSymbolNeeds(lib, rt::registeredSymbolNeeds());
  EXPECT_TRUE(problems.empty()) << "the shipped assets lack:\n" << joined(problems);
}

// A copy of the shipped assets with one text replaced in one file.
struct EditedAssets : testutil::TempDir {
  EditedAssets(const std::string& file, const std::string& from, const std::string& to)
      : testutil::TempDir("verdalis-assets") {
    fs::copy(rt::packagedAssetsDir(), path(), fs::copy_options::recursive);
    const std::string target = (fs::path(path()) / file).string();
    auto bytes = testutil::slurp(target);
    std::string text(bytes.begin(), bytes.end());
    const auto at = text.find(from);
    found = at != std::string::npos;
    if (found) text.replace(at, from.size(), to);
    testutil::spit(target, {text.begin(), text.end()});
  }
  bool found = false;
};

TEST(ShippedAssets, ARenamedChildInACopyFailsTheCheckNamingTheOwner) {
  EditedAssets copy("frame/main.json", "\"_title_logo\"", "\"_title_logo2\"");
  ASSERT_TRUE(copy.found);
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetLibrary(copy.path(), lib);
  ASSERT_FALSE(err) << err->text();
  auto problems = rt::checkSymbolNeeds(lib, rt::registeredSymbolNeeds());
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(joined(problems).find("TitleScene: symbol \"TitleScene\" child \"_title_logo\""),
            std::string::npos)
      << joined(problems);
}

}  // namespace
