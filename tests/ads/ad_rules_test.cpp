/*
 * Checks the ad rules that need no server and no running game: splitting the link list, judging
 * page titles, escaping values, building addresses, and the state of slots made by an AdManager.
 * The manager gets either a TallHost, which supplies display sizes, or an empty host pointer where
 * sizes do not matter. No frames are stepped, so a slot test looks at the address, the rectangle
 * and the flags that a call leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AD_NG.h"
#include "ads/Ad.h"
#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "ads/AdUtil.h"
#include "ads/MyDB.h"
#include "platform/display/Sprite.h"

namespace {

struct SplitCase {
  const char* name;
  std::string answer;
  std::vector<std::string> entries;
};

class NgListAnswer : public ::testing::TestWithParam<SplitCase> {};

TEST_P(NgListAnswer, SplitsAtCrLfAfterTrimming) {
  EXPECT_EQ(AD_NG::entriesOf(GetParam().answer), GetParam().entries);
}

// Trimming comes first, so the line end after b.test leaves no empty last entry and an answer of
// blanks gives no entries. Just the pair CR LF splits: a lone line feed stays inside its entry.
// Two pairs in a row give an empty entry in the middle, and tabs are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Answers, NgListAnswer,
    ::testing::Values(SplitCase{"TwoLines", "a.test\r\nb.test\r\n", {"a.test", "b.test"}},
                      SplitCase{"OnlySpacesAndLineEnds", "  \r\n \n\r ", {}},
                      SplitCase{"BareLineFeeds", "a.test\nb.test", {"a.test\nb.test"}},
                      SplitCase{"EmptyEntryBetween", "a\r\n\r\nb", {"a", "", "b"}},
                      SplitCase{"TabsStay", "\ta\t\r\nb", {"\ta\t", "b"}}),
    [](const auto& i) { return std::string(i.param.name); });

struct TitleCase {
  const char* name;
  const char* title;
  bool ok;
};

class AdTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(AdTitle, FailsOnAnErrorWordAnywhere) {
  EXPECT_EQ(AdUtil::acceptableTitle(GetParam().title), GetParam().ok);
}

// The error words are matched with their case and inside longer words: "Nothing" fails through its
// "Not", while "note" passes.
INSTANTIATE_TEST_SUITE_P(Titles, AdTitle,
                         ::testing::Values(TitleCase{"Plain", "Verdalis 推荐", true},
                                           TitleCase{"Empty", "", false},
                                           TitleCase{"Begins404", "404", false},
                                           TitleCase{"BeginsNot", "Not Found", false},
                                           TitleCase{"Nothing", "Nothing", false},
                                           TitleCase{"LowerCaseNot", "note", true},
                                           TitleCase{"Japanese", "このページが", false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AdEscape, AnIdCanOnlyBeItsOwnValue) {
  // A value with & or = would otherwise add parameters of its own to the address. A space becomes
  // %20 and a plus %2B, so a decoder cannot mix them up.
  EXPECT_EQ(AdUtil::escape("a&b=c d#e/f?g+h"), "a%26b%3Dc%20d%23e%2Ff%3Fg%2Bh");
  EXPECT_EQ(AdUtil::escape("2F0A-11._~"), "2F0A-11._~");
}

TEST(AdAddresses, ServerPagesNeedAPlainHost) {
  EXPECT_EQ(AdUtil::serverUrl("maker.test:8080", "/x"), "http://maker.test:8080/x");
  EXPECT_EQ(AdUtil::serverUrl("", "/x"), "");
  // A host carrying a path and a question mark would turn the page's own path into a query string,
  // so it is refused with an empty address.
  EXPECT_EQ(AdUtil::serverUrl("evil.test/y?", "/x"), "");
  EXPECT_EQ(MyDB::installAddress("h.test", "mirvo", 99999, 1),
            "http://h.test/install/mirvo_install.php?ram=99999&os=1");
  EXPECT_EQ(MyMovie::movieAddress("h.test", 7, 115),
            "http://h.test/api_v1/get_movie_urlstall.php?ram=7&app_id=115");
}

// A host with a display of its own size and nothing else.
struct TallHost : AdHost {
  // The defaults equal the 640 by 1120 stage, so the display has no extra height and no room is
  // kept for the footer; tests set h and room to change that. The layer and stage below are null,
  // so a slot has nothing to show its view on.
  int w = 640, h = 1120, room = 0;
  std::shared_ptr<rt::DisplayObjectContainer> adLayer() override { return nullptr; }
  std::shared_ptr<rt::Stage> adStage() override { return nullptr; }
  int adDisplayWidth() const override { return w; }
  int adDisplayHeight() const override { return h; }
  int adFotterRoom() const override { return room; }
  int adFps() const override { return 20; }
  bool adSuspended() const override { return false; }
  void call_zengamen_ok() override {}
  void call_zengamen_ng() override {}
  void call_zengamen_stop(int) override {}
  void call_appJisha_stop(int) override {}
  void call_clickreword_click() override {}
  void call_clickreword_stop() override {}
  void adPauseMusic() override {}
  void adResumeMusic() override {}
  void adAddTap(const std::shared_ptr<rt::DisplayObject>&,
                std::function<void(rt::MouseEvent&)>) override {}
  void adRemoveTap(const std::shared_ptr<rt::DisplayObject>&) override {}
  void adVideoSuspend() override {}
  void adVideoResume() override {}
  bool adSoundOff() const override { return false; }
  std::shared_ptr<AdManager> adManagerRef() override { return nullptr; }
};

TEST(AdSlots, FactoriesSizeTheirSlots) {
  auto host = std::make_shared<TallHost>();
  auto ads = std::make_shared<AdManager>(host, "maker.test", 115, "mirvo", "1.0.0");
  // The braces run the factories from top to bottom, so seven slots exist before the checks start.
  // A rectangle keeps the 600 by 500 shape of its page: 450 * 500 / 600 = 375, and a width of 100
  // gives 83.3, held as 83.
  struct {
    std::shared_ptr<Ad> slot;
    int w, h;
    const char* page;
  } cases[] = {
      {ads->addRectangle(), 600, 500, "/ad/mirvo/mirvo_600_500.php"},
      {ads->addRectangle(450), 450, 375, "/ad/mirvo/mirvo_600_500.php"},
      {ads->addRectangle(100), 100, 83, "/ad/mirvo/mirvo_600_500.php"},
      {ads->addNativeWide(), 150, 90, "/ad/mirvo/mirvo_300_180.php"},
      {ads->addIcon(), 100, 100, "/ad/mirvo/mirvo_icon.php"},
      {ads->addInFeed(), 420, 100, "/ad/mirvo/mirvo_feed.php"},
      {ads->addFotter(), 640, 100, "/ad/mirvo/mirvo_fotter.php"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.slot->url_width, c.w) << c.page;
    EXPECT_EQ(c.slot->url_height, c.h) << c.page;
    EXPECT_EQ(c.slot->adUrl.find(std::string("http://maker.test") + c.page +
                                 "?app_id=115&s_h=1120&s_w=640&d_h=1120&d_w=640"),
              0u)
        << c.slot->adUrl;
    EXPECT_NE(c.slot->adUrl.find("&v_no=1.0.0"), std::string::npos);
  }
  EXPECT_EQ(ads->adArr.size(), 7u) << "every slot made is registered";
  // The address kept in the slot has no xram or ad_id; the requests a server sees end with them,
  // so they are added when a page is asked for.
  EXPECT_EQ(ads->addIcon()->adUrl,
            "http://maker.test/ad/mirvo/mirvo_icon.php?app_id=115&s_h=1120&s_w=640&d_h=1120"
            "&d_w=640&width=100&bgcolor=000000&icon_no=1&v_no=1.0.0");
}

TEST(AdSlots, AReloadPeriodUnderThirtySecondsIsRefused) {
  auto ads = std::make_shared<AdManager>(std::weak_ptr<AdHost>(), "", 115, "mirvo", "1.0.0");
  try {
    Ad a({}, nullptr, ads, "http://x/", 29, 10, 10);
    // Reached only if the constructor did not throw; without it the test would pass with no
    // exception at all.
    FAIL() << "29 s accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "AD ERROR:リロード秒数は30秒以上にしてください");
  }
  EXPECT_NO_THROW(Ad({}, nullptr, ads, "http://x/", 30, 10, 10));
}

TEST(AdSlots, FooterOnATallDisplayTruncatesTowardZero) {
  auto host = std::make_shared<TallHost>();
  host->h = 1137;
  auto ads = std::make_shared<AdManager>(host, "", 115, "mirvo", "1.0.0");
  auto f = ads->addFotter();
  EXPECT_EQ(f->adX, 0);
  // The 17 pixels over 1120 are split in half, so the bottom edge is at 1120 + 8.5 = 1128.5 and
  // the footer's top 100 above it, at 1028.5.
  EXPECT_EQ(f->adY, 1028) << "1028.5";
  EXPECT_EQ(f->adW, 640);
  EXPECT_EQ(f->adH, 100);
}

TEST(AdSlots, FooterGoesIntoTheRoomKeptForItBelowTheDisplay) {
  auto host = std::make_shared<TallHost>();
  host->h = 1137;
  host->room = 100;
  auto ads = std::make_shared<AdManager>(host, "", 115, "mirvo", "1.0.0");
  auto f = ads->addFotter();
  EXPECT_EQ(f->adY, 1128) << "1128.5, the display's bottom edge";
  EXPECT_EQ(f->adH, 100);
}

TEST(AdSlots, ANeverPlacedRectangleDoesNotStart) {
  auto ads = std::make_shared<AdManager>(std::weak_ptr<AdHost>(), "", 115, "mirvo", "1.0.0");
  auto r = ads->addRectangle(450);
  r->_start();
  EXPECT_FALSE(r->isStarted());
  EXPECT_EQ(r->timerFlg, 0);
  EXPECT_EQ(r->ngFlg, 99) << "nothing loads";
  // Off screen placeholders do not start either.
  auto parked = std::make_shared<rt::Sprite>();
  parked->graphics().beginFill(0);
  parked->graphics().drawRect(0, 0, 450, 375);
  // The size is that of a normal placeholder; the position alone refuses the start.
  parked->setX(-3000);
  r->_start(parked);
  EXPECT_FALSE(r->isStarted());
}

// A slot starts only over a rectangle within the limits: x and y from -200 on, at least one
// pixel each way; a rectangle beyond them (a placeholder parked off screen) starts nothing.
TEST(AdSlots, StartsOnlyOverARectangleWithinTheLimits) {
  struct Case {
    double x, y, w, h;
    bool starts;
  };
  // The limits are tried from both sides: -200 starts and -201 does not, on either axis, and a
  // width or height of 0 is refused while 1 by 1 starts.
  const Case cases[] = {
      {-200, -200, 450, 375, true}, {-201, 0, 450, 375, false}, {0, -201, 450, 375, false},
      {0, 0, 1, 1, true},           {0, 0, 0, 375, false},      {0, 0, 450, 0, false},
  };
  for (const Case& c : cases) {
    auto ads = std::make_shared<AdManager>(std::weak_ptr<AdHost>(), "", 115, "mirvo", "1.0.0");
    auto r = ads->addRectangle(450);
    auto placeholder = std::make_shared<rt::Sprite>();
    placeholder->graphics().beginFill(0);
    placeholder->graphics().drawRect(0, 0, c.w, c.h);
    placeholder->setX(c.x);
    placeholder->setY(c.y);
    r->_start(placeholder);
    EXPECT_EQ(r->isStarted(), c.starts) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    EXPECT_EQ(r->timerFlg, c.starts ? 1 : 0);
  }
}

TEST(AdSlots, PausingANeverStartedSlotDoesNotMarkItPaused) {
  auto ads = std::make_shared<AdManager>(std::weak_ptr<AdHost>(), "", 115, "mirvo", "1.0.0");
  auto f = ads->addFotter();
  // The slot's timer is not running yet, so there is nothing to pause. A mark set here could let a
  // later resume start a slot that had not been started.
  ads->_adChudanAll();
  EXPECT_FALSE(f->isPaused());
  f->_start();
  EXPECT_TRUE(f->isStarted());
  ads->_adChudanAll();
  EXPECT_TRUE(f->isPaused()) << "its timer runs now";
  ads->_adActiveAll();
  EXPECT_FALSE(f->isPaused());
}

TEST(AdSlots, OverlayStartsDoNothingWhenNotBuilt) {
  auto ads = std::make_shared<AdManager>(std::weak_ptr<AdHost>(), "", 115, "mirvo", "1.0.0");
  auto f = ads->addFotter();
  f->_start();
  // The footer is started before these calls, so an overlay that paused the other slots without
  // being built would show in isPaused below.
  ads->_start_jishaZengamen();
  ads->_start_jishaWall();
  EXPECT_EQ(ads->zengamenCnt, 0);
  EXPECT_FALSE(f->isPaused());
  EXPECT_FALSE(ads->_start_interAdMC());
}

}  // namespace
