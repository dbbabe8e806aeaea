/*
 * Drives the install report, push registration, sharing and advertising id against a local server,
 * a fake push service and extensions that record their calls. The online tests install the
 * application descriptor first, then build an AdsRun on a data folder. A second AdsRun on the same
 * folder plays the next start, because the saved `install` and `pushFlg` values carry over, while
 * the server and the fake push keep counting across both. The share tests need no server: they
 * swap the device and the URL handler and look at what was called or opened.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ads/KvPushIOS.h"
#include "ads/MyDB.h"
#include "ads/MyTweet.h"
#include "ads/TweetANE.h"
#include "ads_fixture.h"
#include "fakes/fake_push.h"
#include "fakes/recording_extension.h"
#include "frame/MainShori.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Audio.h"
#include "state/MyFileObject.h"

namespace {

using adstest::AdsRun;
using adstest::targets;

// The production entry is commented out and the development entry is padded with spaces, so
// reading the environment takes both dropping comments and removing blanks. The registration
// address below then has to say `apn_div=development`.
const char* kDescriptor = R"xml(<application>
  <iPhone><Entitlements><![CDATA[
    <key>aps-environment</key>
    <!--<string>production</string>-->
    <string> development </string>
  ]]></Entitlements></iPhone>
</application>)xml";

class Online : public ::testing::Test {
 protected:
  void SetUp() override { rt::installApplicationDescriptor(kDescriptor); }
  void TearDown() override { rt::installApplicationDescriptor(""); }
  // Belongs to the fixture and not to a run, so that a second run in the same test finds what the
  // first one saved.
  maintest::DataDir dir;
  maker::MakerServer server;
};

struct InstallCase {
  const char* name;
  int status;  // 0: the server answers normally
  bool counted;
};

class InstallReport : public Online, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallReport, OnlyA2xxAnswerCountsAndOtherwiseTheNextStartSendsAgain) {
  if (GetParam().status) server.setFault("/install/", maker::Fault::withStatus(GetParam().status));
  {
    // The inner scope ends the first run before the next one opens the same data folder.
    AdsRun run(server, dir.path());
    EXPECT_EQ(run.main()->so->data.get("install").asInt(), GetParam().counted ? 1 : 0);
  }
  server.clearFaults();
  {
    AdsRun again(server, dir.path());
    // The server counts both runs. After a counted answer the second start sends nothing, so the
    // total stays 1; after a 404 or 500 it sends again, 1 + 1 = 2.
    EXPECT_EQ(server.count("/install/"), GetParam().counted ? 1u : 2u);
    EXPECT_EQ(again.main()->so->data.get("install").asInt(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, InstallReport,
                         ::testing::Values(InstallCase{"Ok", 0, true},
                                           InstallCase{"NotFound", 404, false},
                                           InstallCase{"ServerError", 500, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Online, InstallReportOnIosSaysSo) {
  AdsRun run(server, dir.path(), "ios");
  auto t = targets(server, "/install/");
  ASSERT_EQ(t.size(), 1u);
  // regex_match has to cover the whole address, so a further parameter after `os=1` would fail.
  // The `ram` value changes from run to run and is checked just for its one to five digits.
  EXPECT_TRUE(
      std::regex_match(t[0], std::regex(R"(/install/mirvo_install\.php\?ram=\d{1,5}&os=1)")));
  EXPECT_TRUE(MainShori::tracking) << "the install tracker is made on iOS while install is 0";
  EXPECT_FALSE(MainShori::tracking->startSafari);
  EXPECT_EQ(rt::audio::playbackMode(), rt::audio::PlaybackMode::Ambient);
}

TEST_F(Online, PushRegistrationOnIosSendsTheTokenOnce) {
  fakes::FakePush::Installed push;
  {
    AdsRun run(server, dir.path(), "ios");
    run.toTitle();
    EXPECT_EQ(push->subscribes, 1);
    // The flag is already 1 before a token has arrived. If the server then refuses the
    // registration it ends at 0, which lets the next start subscribe again.
    EXPECT_EQ(run.main()->so->data.get("pushFlg").asInt(), 1);
    EXPECT_EQ(run.ads().zengamenCnt, 1) << "the prompt's start shows no full-screen ad";
    EXPECT_FALSE(run.ads()._is_disp_jishaZengamen());
    EXPECT_EQ(push->deliverToken("ab+c/d=="), 1) << "the registration is still alive";
    run.wire();
    // The token is escaped completely: `+` becomes %2B, `/` becomes %2F and `=` becomes %3D. The
    // slash is treated differently here than in the web share address, where it stays as it is.
    EXPECT_EQ(targets(server, "/APN/regist.php"),
              std::vector<std::string>{"/APN/regist.php?registration_id=ab%2Bc%2Fd%3D%3D"
                                       "&app_id=qv-mirvo&client_id=1&apn_div=development"});
    EXPECT_EQ(run.main()->so->data.get("pushFlg").asInt(), 1);
  }
  AdsRun again(server, dir.path(), "ios");
  again.toTitle();
  EXPECT_EQ(push->subscribes, 1) << "once per install";
  EXPECT_TRUE(again.ads()._is_disp_jishaZengamen());
}

TEST_F(Online, RegistrationTheServerRefusedIsTriedAgainNextStart) {
  fakes::FakePush::Installed push;
  server.setFault("/APN/", maker::Fault::withStatus(500));
  {
    AdsRun run(server, dir.path(), "ios");
    run.toTitle();
    push->deliverToken("tok");
    run.wire();
    EXPECT_EQ(server.count("/APN/regist.php"), 1u);
    EXPECT_EQ(run.main()->so->data.get("pushFlg").asInt(), 0);
  }
  server.clearFaults();
  AdsRun again(server, dir.path(), "ios");
  again.toTitle();
  // The refused registration left the flag at 0, so this start subscribes once more on the same
  // fake: 1 + 1 = 2.
  EXPECT_EQ(push->subscribes, 2);
}

TEST_F(Online, NoPushOnAndroidNorWithoutNotificationStyles) {
  fakes::FakePush::Installed push;
  {
    AdsRun run(server, dir.path(), "android");
    run.toTitle();
    EXPECT_EQ(push->subscribes, 0);
    EXPECT_EQ(run.main()->so->data.get("pushFlg").asInt(), 0);
  }
  // A fresh folder keeps the Android run's save out of the iOS run, so the empty list of styles is
  // what prevents the subscription.
  maintest::DataDir other;
  push->styles.clear();
  AdsRun ios(server, other.path(), "ios");
  ios.toTitle();
  EXPECT_EQ(push->subscribes, 0) << "a platform without notification styles";
}

struct EnvCase {
  const char* name;
  const char* descriptor;
  const char* env;
};

class PushEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(PushEnvironment, ComesFromTheDescriptor) {
  EXPECT_EQ(KvPushIOS::pushEnvironment(GetParam().descriptor), GetParam().env);
}

// Production wins when both entries are active, although it stands second here. Blanks are removed
// even inside a word, so "pro duc\ntion" reads as "production", and the three bytes E3 80 80
// (U+3000 in UTF-8) count as a blank too. An unknown or commented-out value gives an empty string.
// The ideographic case is split into two literals because the `d` of "development" is a hex digit
// and would otherwise be read as part of the \x80 escape.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, PushEnvironment,
    ::testing::Values(EnvCase{"ProductionCommentedOut",
                              "<!--<string>production</string>--><string>development</string>",
                              "development"},
                      EnvCase{"BothActive",
                              "<string>development</string><string>production</string>",
                              "production"},
                      EnvCase{"SpacesInside", "<string>\t pro duc\ntion\r </string>", "production"},
                      EnvCase{"IdeographicSpace",
                              "<string>\xE3\x80\x80"
                              "development</string>",
                              "development"},
                      EnvCase{"Neither", "<string>staging</string>", ""},
                      EnvCase{"OnlyComments", "<!--<string>development</string>-->", ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PushGuard, SecondRegistWithinAMinuteSubscribesNothing) {
  rt::installApplicationDescriptor("<string>production</string>");
  fakes::FakePush::Installed push;
  rt::ManualClock clock;
  rt::installClock(&clock);
  KvPushIOS k("qv-mirvo", "1", "127.0.0.1:1");
  k._regist();
  // The manual clock hasn't moved since the first call, so this one falls within the minute and is
  // dropped.
  k._regist();
  EXPECT_EQ(push->subscribes, 1);
  // Exactly 60000 ms later is already late enough for a new subscription.
  clock.advance(60000);
  k._regist();
  EXPECT_EQ(push->subscribes, 2);
  // The clock is a local of this test, so the installed pointer has to be taken back before it
  // goes out of scope.
  rt::installClock(nullptr);
  rt::installApplicationDescriptor("");
}

// -- share --

struct ShareRun {
  explicit ShareRun(const std::string& profile) {
    // The current device is copied before it is replaced, so that the destructor can put it back
    // for the tests that follow.
    saved = rt::deviceInfo();
    rt::installDeviceInfo(*rt::DeviceInfo::forProfile(profile));
    rt::installUrlHandler([this](const std::string& u) { opened.push_back(u); });
  }
  ~ShareRun() {
    // The handler captures `this` and writes to `opened`, so it has to be removed before the
    // members are destroyed.
    rt::installUrlHandler(nullptr);
    rt::installDeviceInfo(saved);
  }
  rt::DeviceInfo saved;
  std::vector<std::string> opened;
  // Both extensions are present under each profile, so a test can also show that the other
  // platform's extension was left alone.
  fakes::RecordingExtension android{TweetANE::EXTENSION_ID};
  fakes::RecordingExtension ios{TweetANEiOS::EXTENSION_ID};
};

TEST(Share, MessageHoldsBothLineBreaksEvenForAnEmptyText) {
  MyTweet t("maker.test:8080", "Verdalis", "mirvo");
  // The message is title, line break, text, line break, link. With an empty text the two breaks
  // simply meet, and no part is dropped.
  EXPECT_EQ(t.shareMessage(""), "Verdalis\n\n应用→http://maker.test:8080/qv-mirvo");
  EXPECT_EQ(t.shareMessage("NO.3「森の瓶」\n育成中！"),
            "Verdalis\nNO.3「森の瓶」\n育成中！\n应用→http://maker.test:8080/qv-mirvo");
}

TEST(Share, WebSharePageEncodesEverythingButTheSafeCharacters) {
  MyTweet t("maker.test", "Verdalis", "mirvo");
  // Space becomes %20 and not `+`, while a real plus becomes %2B, so the two stay distinct. The é
  // is escaped as its two UTF-8 bytes, C3 and A9; `@ * _ - . /` pass unchanged.
  EXPECT_EQ(t.webShareAddress("a+b c@d*_-./é\n"),
            "http://maker.test/api_v1/tw_common.php?in_msg=a%2Bb%20c@d*_-./%C3%A9%0A");
}

TEST(Share, AndroidSendsTheMessageAndThePictureAsPng) {
  ShareRun r("android");
  r.android.answer("tweet", std::string("ok"));
  // Set before MyTweet is built, because the id request is the first call recorded, ahead of the
  // share and before the test asks for the id itself.
  r.android.answer("adid_func", std::string("id-1"));
  MyTweet t("maker.test", "Verdalis", "mirvo");
  auto pic = std::make_shared<rt::BitmapData>(4, 3, true, 0xFF00FF00);
  t._send_for_image("", pic);
  ASSERT_EQ(r.android.names(), (std::vector<std::string>{"adid_func", "tweet"}));
  EXPECT_EQ(fakes::text(r.android.calls()[0].args.at(0)), "adid_init");
  const auto& args = r.android.calls()[1].args;
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(fakes::text(args[0]), t.shareMessage(""));
  const auto& png = std::get<std::vector<uint8_t>>(args[1]);
  ASSERT_GT(png.size(), 8u);
  // A PNG file starts with an eight-byte signature whose second to fourth bytes spell "PNG"; the
  // size check above asks for more than that signature.
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(std::get<double>(args[2]), 4);
  EXPECT_EQ(std::get<double>(args[3]), 3);
  EXPECT_EQ(fakes::text(args[4]), "png");
  EXPECT_TRUE(r.ios.calls().empty());
  EXPECT_TRUE(r.opened.empty());
  EXPECT_EQ(t.get_ad_id(), "id-1");
}

TEST(Share, IosWithTheExtensionSendsThePicture) {
  ShareRun r("ios");
  r.ios.answer("isSupported", true);
  r.ios.answer("tweetWithTextImage", std::string("ok"));
  MyTweet t("maker.test", "Verdalis", "mirvo");
  t._send_for_image("x", std::make_shared<rt::BitmapData>(2, 2));
  ASSERT_EQ(r.ios.names(), (std::vector<std::string>{"isSupported", "tweetWithTextImage"}));
  // The iOS call carries two arguments, where the Android one also passes width, height and
  // format.
  EXPECT_EQ(r.ios.calls()[1].args.size(), 2u);
  EXPECT_TRUE(r.opened.empty());
}

TEST(Share, IosWithoutTheExtensionOpensTheWebPageWithoutPicture) {
  ShareRun r("ios");
  r.ios.answer("isSupported", false);
  MyTweet t("maker.test", "Verdalis", "mirvo");
  t._send_for_image("x", std::make_shared<rt::BitmapData>(2, 2));
  ASSERT_EQ(r.opened.size(), 1u);
  EXPECT_EQ(r.opened[0], t.webShareAddress(t.shareMessage("x")));
  // Now the support query itself fails instead of answering false, and the picture is null. Both
  // still lead to the web page, so the list grows from 1 to 2.
  r.ios.fail("isSupported");
  t._send_for_image("x", nullptr);
  EXPECT_EQ(r.opened.size(), 2u) << "a failing extension is as good as none";
}

TEST(Share, WindowsOpensTheWebPageAndHasADummyId) {
  ShareRun r("windows");
  MyTweet t("maker.test", "Verdalis", "mirvo");
  t._send_for_image("x", std::make_shared<rt::BitmapData>(2, 2));
  EXPECT_EQ(r.opened.size(), 1u);
  EXPECT_EQ(t.get_ad_id(), "windows dummy ad_id");
}

TEST(Share, IosAdIdOnlyWhenTheIdentifierMayBeRead) {
  ShareRun r("ios");
  r.ios.answer("isSupportedIDFA", false);
  r.ios.answer("getUUID", std::string("uuid"));
  MyTweet t("maker.test", "Verdalis", "mirvo");
  EXPECT_EQ(t.get_ad_id(), "");
  EXPECT_EQ(r.ios.names(), std::vector<std::string>{"isSupportedIDFA"}) << "getUUID not called";
  // The earlier refusal isn't remembered: the same MyTweet asks again and now gets the identifier.
  r.ios.answer("isSupportedIDFA", true);
  EXPECT_EQ(t.get_ad_id(), "uuid");
}

TEST_F(Online, AdvertisingIdIsEscapedInEveryAdAddress) {
  // Declared before the run, so the extension can answer during the launch and outlives the game
  // that calls it.
  fakes::RecordingExtension android{TweetANE::EXTENSION_ID};
  android.answer("adid_func", std::string("a&b=c d#e"));
  AdsRun run(server, dir.path(), "android");
  run.toTitle();
  // The id is kept raw and escaped when an address is built. Unescaped, its `&` would end the
  // parameter and its `#` would cut off the rest of the address; escaped, the server reads back
  // the same string.
  EXPECT_EQ(run.ads().ad_id, "a&b=c d#e");
  run.main()->ad_fotter->_start();
  run.wire();
  auto t = targets(server, "/ad/mirvo/mirvo_fotter.php");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NE(t[0].find("&ad_id=a%26b%3Dc%20d%23e"), std::string::npos) << t[0];
  EXPECT_EQ(server.requests("/ad/mirvo/mirvo_fotter.php")[0].value("ad_id"), "a&b=c d#e");
}

}  // namespace
