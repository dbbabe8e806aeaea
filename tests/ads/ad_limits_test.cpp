// What a hostile ad server can make of the ad pages, and what the slots do with no server:
// pictures held within their budget, pages that refresh themselves at once, the network off.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads_fixture.h"
#include "catalog/CatalogScene.h"
#include "growing/GameScene.h"
#include "platform/device/Log.h"
#include "platform/web/blank_png.h"

#if defined(__SANITIZE_ADDRESS__)
#define VERDALIS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERDALIS_ASAN 1
#endif
#endif

namespace {

using adstest::AdsRun;

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 where there is none.
long statusBytes(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1)) * 1024;
  return 0;
}

class AdLimits : public ::testing::Test {
 protected:
  maintest::DataDir dir;
  maker::MakerServer server;
};

class HugePictures : public AdLimits, public ::testing::WithParamInterface<int> {};

TEST_P(HugePictures, OnTheBannerAreNotDecodedAndTheGameGoesOn) {
  const int count = GetParam();
  std::string page = "<!DOCTYPE html><html><head><title>Verdalis 推荐</title></head><body>";
  for (int i = 1; i <= count; ++i) page += "<img src=\"/img/huge" + std::to_string(i) + ".png\">";
  server.setFault("/ad/mirvo/mirvo_fotter.php", maker::Fault::body(page + "</body></html>"));
  // 8192 x 8192 pixels each, 256 MB decoded, a few kilobytes on the wire.
  server.setFault("/img/huge", maker::Fault::body(webtest::blankPng(8192, 8192)));
  AdsRun run(server, dir.path());
  [[maybe_unused]] const long before = statusBytes("VmRSS");
  run.toGrowing();
  run.touching(30);
  auto& f = *run.main()->ad_fotter;
  EXPECT_TRUE(f.isShown()) << "the page shows without its pictures";
  EXPECT_EQ(server.count("/img/huge"), static_cast<size_t>(count)) << "each asked for once";
  EXPECT_EQ(f.view()->picturePixels(), 0);
  EXPECT_LE(rt::StageWebView::peakProcessPicturePixels(), rt::StageWebView::kProcessPictureBudget);
#if !defined(VERDALIS_ASAN)
  // Decoding one of them alone would take 256 MB, twice over while it is copied. (The address
  // sanitizer keeps freed memory resident: there the pixel count above tells.)
  const long grown = statusBytes("VmHWM") - before;
  EXPECT_LT(grown, 200L << 20) << "peak resident memory grew by " << (grown >> 20) << " MB";
#endif
  run.sc().toScene<CatalogScene>();
  run.settle();
  run.frames(10);
  EXPECT_EQ(run.current(), "CatalogScene") << "the game goes on";
  EXPECT_TRUE(f.isShown());
}

INSTANTIATE_TEST_SUITE_P(Pages, HugePictures, ::testing::Values(1, 6, 32));

TEST_F(AdLimits, ABannerThatRefreshesItselfAtOnceIsFetchedOnlyEveryFewSeconds) {
  server.setFault("/ad/mirvo/mirvo_fotter.php",
                  maker::Fault::body("<!DOCTYPE html><html><head><title>Verdalis 推荐</title>"
                                     "<meta http-equiv=\"refresh\" content=\"0\"></head>"
                                     "<body>免费下载</body></html>"));
  AdsRun run(server, dir.path());
  run.toGrowing();
  run.touching(72);  // 1440 frames
  const size_t fetched = server.count("/ad/mirvo/mirvo_fotter.php");
  EXPECT_GE(fetched, 3u) << "the refresh goes on";
  // One every 5 s besides the first load, its first refresh and the slot's own reload (17),
  // and one to spare.
  EXPECT_LE(fetched, 4 + 72000 / rt::StageWebView::kMinSelfNavigationMs);
  EXPECT_TRUE(run.main()->ad_fotter->isShown());
}

TEST(AdsOffline, SlotsAskForNothingWithTheNetworkOff) {
  maintest::DataDir dir;
  rt::LogCapture log;
  maintest::AppRun run(dir.path());
  run.toTitle();
  run.sc().toScene<GameScene>();
  run.settle();
  run.host->step(20 * 65);  // past six retries of a failed slot
  auto m = run.main();
  EXPECT_TRUE(m->ad_fotter->isStarted());
  EXPECT_EQ(m->ad_fotter->ngFlg, 1) << "failed, as a page that cannot load";
  EXPECT_FALSE(m->ad_fotter->isShown());
  for (const auto& slot :
       {m->ad_fotter, m->ad_rectan450, m->adManager->interAdMC->ad1, m->adManager->interAdMC->ad2})
    EXPECT_EQ(slot->view()->location(), "") << "the view was never asked for a page";
  for (const auto& l : log.lines())  // a slot's page address ends in "&xram=N&ad_id=..."
    EXPECT_EQ(l.message.find("&ad_id="), std::string::npos) << l.area << ": " << l.message;
}

}  // namespace
