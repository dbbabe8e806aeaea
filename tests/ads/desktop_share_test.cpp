/*
 * Shares a message and a picture through MyTweet under three device profiles and checks that a png
 * and a txt file land in the `shared` folder. SetUp installs the device and the folder root before
 * it registers the desktop extensions, so the share is handled by them under the mobile profiles
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DesktopExtensions.h"
#include "ads/MyTweet.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/BitmapData.h"
#include "platform/store/AppDirectory.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct DesktopShare : ::testing::TestWithParam<const char*> {
  void SetUp() override {
    rt::installDeviceInfo(*rt::DeviceInfo::forProfile(GetParam()));
    rt::AppDirectory::setDefaultRoot(dir.path());
    verdalis::registerDesktopExtensions();
  }
  void TearDown() override { verdalis::unregisterDesktopExtensions(); }
  std::vector<fs::path> saved() const {
    std::vector<fs::path> out;
    fs::path d = fs::path(dir.path()) / "shared";
    if (fs::exists(d))
      for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path());
    // A directory iterator promises no order, so the paths are sorted before the test picks them
    // by index.
    std::sort(out.begin(), out.end());
    return out;
  }
  // A member of the fixture, so each profile starts with its own folder and the count of two files
  // can't include an earlier share.
  testutil::TempDir dir{"verdalis-share"};
};

TEST_P(DesktopShare, SavesTheMessageAndThePictureInTheSharedFolder) {
  MyTweet t("maker.test", "Verdalis", "mirvo");
  t._send_for_image("NO.1「森の瓶」", std::make_shared<rt::BitmapData>(8, 8, true, 0xFF336699));
  auto files = saved();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_EQ(files[1].extension(), ".txt");
  std::ifstream in(files[1]);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), t.shareMessage("NO.1「森の瓶」"));
  EXPECT_EQ(t.get_ad_id(), "") << "a desktop has no advertising identifier";
}

INSTANTIATE_TEST_SUITE_P(Profiles, DesktopShare, ::testing::Values("linux", "android", "ios"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
