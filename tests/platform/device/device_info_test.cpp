/*
 * Checks the texts that four device profiles carry and the stage area worked out from a device's
 * operating system and screen size. The first test looks devices up by profile name, while the
 * last builds them by hand, so the size rule is tried apart from the profiles.
 */
#include <gtest/gtest.h>

#include "platform/device/DeviceInfo.h"

namespace {

TEST(DeviceInfo, ProfilesCarryThePlatformTextsGameCodeTestsFor) {
  struct Row {
    const char* profile;
    const char* osHas;
    const char* manufacturerHas;
  };
  const Row rows[] = {
      {"ios", "iOS", "iOS"},
      {"android", "Android", "Android"},
      {"windows", "Windows", "Windows"},
      {"linux", "Linux", "Linux"},
  };
  for (const auto& r : rows) {
    auto d = rt::DeviceInfo::forProfile(r.profile);
    ASSERT_TRUE(d) << r.profile;
    EXPECT_NE(d->os.find(r.osHas), std::string::npos) << r.profile;
    EXPECT_NE(d->manufacturer.find(r.manufacturerHas), std::string::npos) << r.profile;
    EXPECT_GT(d->screenResolutionX, 0);
    EXPECT_GT(d->screenResolutionY, 0);
    // Only the iOS road may see "iOS" in the manufacturer text.
    EXPECT_EQ(d->manufacturer.find("iOS") != std::string::npos, std::string(r.profile) == "ios");
  }
  // Profile names match by exact case, and an empty name gives no device rather than the default.
  EXPECT_FALSE(rt::DeviceInfo::forProfile("Linux"));
  EXPECT_FALSE(rt::DeviceInfo::forProfile(""));
}

TEST(DeviceInfo, DefaultIsTheLinuxDesktopShowingTheWholeStage) {
  EXPECT_EQ(rt::deviceInfo().profile, "linux");
  EXPECT_EQ(rt::visibleStageSize(rt::deviceInfo()), (rt::StageSize{640, 1120}));
}

TEST(DeviceInfo, VisibleAreaFollowsTheScreenAspect) {
  struct Row {
    const char* os;
    int x, y;
    rt::StageSize want;
  };
  // A phone screen taller than 640:1120 gains height, so 1170 x 2532 gives 640 * 2532 / 1170 =
  // 1385; a wider one gains width. Windows keeps 640 x 1120 even at 3 x 4.
  const Row rows[] = {
      {"Android 14", 9, 16, {640, 1137}},  // 640 * 16 / 9 = 1137.7, truncated
      {"Android 14", 3, 4, {840, 1120}},   // 1120 * 3 / 4
      {"Android 14", 640, 1120, {640, 1120}},
      {"Android 14", 1280, 2240, {640, 1120}},
      {"iOS 17.0", 1170, 2532, {640, 1385}},
      {"Windows 10", 1920, 1080, {640, 1120}},
      {"Windows 10", 3, 4, {640, 1120}},
      {"Linux", 0, 0, {640, 1120}},  // an unknown screen keeps the stage
  };
  for (const auto& r : rows) {
    rt::DeviceInfo d{"x", r.os, "m", r.x, r.y};
    EXPECT_EQ(rt::visibleStageSize(d), r.want) << r.os << " " << r.x << "x" << r.y;
  }
}

}  // namespace
