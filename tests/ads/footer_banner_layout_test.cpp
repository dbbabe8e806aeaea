// The footer banner and the game's own controls on every device profile: the banner lies over
// none of the footer's buttons, and the buttons change screens with the banner up, never
// sending the tap to the advertiser.

#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "growing/GameScene.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"

namespace {

using adstest::AdsRun;

class FooterBannerLayout : public ::testing::TestWithParam<std::string> {
 protected:
  maintest::DataDir dir;
  maker::MakerServer server;
};

TEST_P(FooterBannerLayout, CoversNoFooterButtonAndEveryButtonChangesScreens) {
  AdsRun run(server, dir.path(), GetParam());
  run.toGrowing();
  run.main()->so->data.set("tutorial_flg", 3);  // the catalog and the album are open
  auto& banner = *run.main()->ad_fotter;
  ASSERT_TRUE(banner.isShown());
  const rt::Rectangle shown = run.host->stage().visibleRect();
  const rt::Rectangle at = banner.view()->viewPort();
  EXPECT_TRUE(shown.containsRect(at)) << "the banner is in sight";
  EXPECT_EQ(at.width, run.main()->displayWidth);
  run.shot("footer_banner_" + GetParam());

  struct Step {
    const char* screen;  // where the tap is made
    const char* button;
    const char* to;
  } steps[] = {{"GameScene", "toCatalog", "CatalogScene"},
               {"CatalogScene", "toFreeBottle", "FreeBottleScene"},
               {"FreeBottleScene", "toMain", "GameScene"},
               {"GameScene", "toFreeBottle", "FreeBottleScene"},
               {"FreeBottleScene", "toCatalog", "CatalogScene"},
               {"CatalogScene", "toMain", "GameScene"}};
  for (const auto& s : steps) {
    const std::string footer = std::string("main.") + s.screen + ".footer.";
    ASSERT_EQ(run.current(), s.screen);
    ASSERT_TRUE(banner.isShown()) << s.screen;
    for (const char* b : {"toMain", "toCatalog", "toFreeBottle", "toDouga"}) {
      auto button = run.host->find(footer + b);
      ASSERT_TRUE(button) << footer << b;
      if (!button->visible()) continue;
      EXPECT_FALSE(button->getBounds(run.host->stage()).intersects(at)) << footer << b;
    }
    std::string err;
    ASSERT_TRUE(run.host->tapOn(footer + s.button, &err)) << err;
    run.settle(40);
    if (run.ads()._is_disp_interAdMC()) {  // a change may bring the interstitial: closed
      auto close = run.ads().interAdMC->getChildByName("close_btn");
      ASSERT_TRUE(close);
      const rt::Point p = close->localToGlobal({0, 0});
      run.tap(p.x, p.y);
      run.settle();
    }
    run.frames(40);  // the screen's own opening
    EXPECT_EQ(run.current(), s.to) << footer << s.button;
    run.shot("footer_banner_" + GetParam() + "_" + s.to);
    EXPECT_TRUE(run.host->openedUrls().empty())
        << footer << s.button << " opened " << run.host->openedUrls().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, FooterBannerLayout,
                         ::testing::Values("linux", "ios", "android", "windows"),
                         [](const auto& info) { return info.param; });

}  // namespace
