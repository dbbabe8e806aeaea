/*
 * Pins down the helpers for durations, random numbers, trimming, web addresses, brightness,
 * positions and placeholder texts with given inputs and exact results. Some go through state
 * shared by the whole process: the random generator is seeded here, and _review() and _line() need
 * the domain and URL handler set first. Addresses build on the encoder: lineAddress() carries the
 * text of lineMessage() in encoded form as its one query value.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/KUtil.h"
#include "frame/MyUtil.h"
#include "frame/TextReplace.h"
#include "platform/device/Random.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace {

TEST(KUtilTest, DurationTexts) {
  struct Case {
    long long s;
    const char* time;
    const char* total;
  } cases[] = {
      {0, "00秒", "00秒"},
      {-7, "00秒", "00秒"},
      {5, "05秒", "05秒"},
      {45, "45秒", "45秒"},
      {60, "1分00秒", "1分00秒"},
      {125, "2分05秒", "2分05秒"},
      {3599, "59分59秒", "59分59秒"},
      {3600, "1時間00分", "1時間00分"},
      {3605, "1時間00分", "1時間00分"},
      {3660, "1時間01分0秒", "1時間01分"},
      {3725, "1時間02分5秒", "1時間02分"},
      {36000 + 59 * 60 + 59, "10時間59分59秒", "10時間59分"},
      {100LL * 3600, "100時間00分", "100時間00分"},
  };
  for (const Case& c : cases) {
    // 3725 s is 1 h 2 min 5 s. _time_format adds the seconds unpadded, while _total_time_format
    // stops at the minutes. When the minutes are zero, as at 3605, both leave the seconds out, and
    // a negative duration reads as zero.
    EXPECT_EQ(KUtil::_time_format(c.s), c.time) << c.s;
    EXPECT_EQ(KUtil::_total_time_format(c.s), c.total) << c.s;
  }
}

TEST(MyUtilTest, RandomCoversTheClosedRange) {
  rt::random().seed(42);
  std::set<int> seen;
  // With 4000 draws over 20 values, the chance of missing one is negligible, and the seed makes
  // the run repeatable.
  for (int i = 0; i < 4000; ++i) {
    int v = MyUtil::xGetRandom(1, 20);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 20);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 20u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MyUtil::xGetRandom(5, 5), 5);
  // A reversed range gives its first argument.
  EXPECT_EQ(MyUtil::xGetRandom(9, 3), 9);
  // This span holds 2^32 values, more than a 32-bit int can count.
  int wide = MyUtil::xGetRandom(INT32_MIN, INT32_MAX);  // no overflow on the widest span
  (void)wide;
}

TEST(MyUtilTest, TrimKeepsTabs) {
  // Trimming takes spaces, CR and LF and stops at the first other character. A tab is such a
  // character, so both tabs stay.
  EXPECT_EQ(MyUtil::trim(" \r\n\tA B\t\n\r "), "\tA B\t");
  EXPECT_EQ(MyUtil::trim(" \r\n "), "");
  EXPECT_EQ(MyUtil::trim("x"), "x");
}

TEST(MyUtilTest, UrlEncodeLeavesOnlyTheSafeSet) {
  EXPECT_EQ(MyUtil::urlEncode("aZ09@*_-./"), "aZ09@*_-./");
  // '+' would read as a space; & = # ? and spaces would change the query.
  EXPECT_EQ(MyUtil::urlEncode("a+b c&d=e#f?g%"), "a%2Bb%20c%26d%3De%23f%3Fg%25");
  EXPECT_EQ(MyUtil::urlEncode("\n\r"), "%0A%0D");
  // Encoding works on UTF-8 bytes, so each of these characters becomes three escapes.
  EXPECT_EQ(MyUtil::urlEncode("アプリ→"), "%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92");
}

TEST(MyUtilTest, PageAddresses) {
  EXPECT_EQ(MyUtil::reviewAddress("maker.test"), "http://maker.test/api_v1/review.php?app_id=115");
  EXPECT_EQ(MyUtil::lineMessage("maker.test", "hi"),
            "Verdalis\nhi\nアプリ→http://maker.test/qv-mirvo");
  // The port's colon stays plain in the host but becomes %3A inside the message. The empty text
  // still leaves its two line feeds, %0A%0A.
  EXPECT_EQ(MyUtil::lineAddress("maker.test:8080", ""),
            "http://maker.test:8080/api_v1/line_ver2.php?in_msg=Verdalis%0A%0A"
            "%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A//maker.test%3A8080/qv-mirvo");

  // Outside text stays inside the one query value.
  const std::string hostile = "a+b&in_msg=evil#frag x";
  const std::string url = MyUtil::lineAddress("maker.test", hostile);
  const std::string prefix = "http://maker.test/api_v1/line_ver2.php?in_msg=";
  ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0);
  const std::string value = url.substr(prefix.size());
  // Past the prefix no delimiter may remain. A plain & here would end the value and start a second
  // in_msg.
  for (char c : std::string("+&=#? ")) EXPECT_EQ(value.find(c), std::string::npos) << c;

  // A host that is not a plain host never yields an address.
  for (const char* bad : {"", "evil.test/x?", "a b", "h@evil.test", "x#y"}) {
    EXPECT_EQ(MyUtil::reviewAddress(bad), "") << bad;
    EXPECT_EQ(MyUtil::lineAddress(bad, "t"), "") << bad;
  }
}

TEST(MyUtilTest, ReviewAndLineOpenThePagesOnTheSetHost) {
  std::vector<std::string> opened;
  rt::installUrlHandler([&](const std::string& u) { opened.push_back(u); });
  MyUtil::setDomain("maker.test");
  MyUtil::_review();
  MyUtil::_line("在小小的瓶子中建座花园一定很有趣吧？");
  MyUtil::webOpen("javascript:alert(1)");  // refused, silently
  // Two addresses, not three: the javascript one must not reach the handler.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "http://maker.test/api_v1/review.php?app_id=115");
  EXPECT_EQ(opened[1], MyUtil::lineAddress("maker.test", "在小小的瓶子中建座花园一定很有趣吧？"));
}

TEST(MyUtilTest, MeidoChangeKeepsAlphaAndAppliesAtAlphaZero) {
  auto sp = std::make_shared<rt::Sprite>();
  rt::Sprite& s = *sp;
  s.setAlpha(0);
  MyUtil::meidoChange(s, -0.3);
  // Darkening by 0.3 scales the colours to 1 - 0.3 = 0.7 and adds nothing. The alpha multiplier
  // stays 1, so the sprite's own alpha of 0 is left alone.
  EXPECT_DOUBLE_EQ(s.colorTransform().redMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(s.colorTransform().blueMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(s.colorTransform().greenOffset, 0);
  EXPECT_DOUBLE_EQ(s.colorTransform().alphaMultiplier, 1);
  EXPECT_DOUBLE_EQ(s.alpha(), 0);
  MyUtil::meidoChange(s, 0.4);
  EXPECT_DOUBLE_EQ(s.colorTransform().greenMultiplier, 0.6);
  // Brightening by 0.4 scales by 0.6 and adds 0.4 * 255 = 102. The call replaces the earlier
  // darkening instead of adding to it, and 0 brings back the plain colours.
  EXPECT_DOUBLE_EQ(s.colorTransform().redOffset, 102);
  MyUtil::meidoChange(s, 0);
  EXPECT_TRUE(s.colorTransform().isIdentity());
}

TEST(MyUtilTest, GlobalPointOfANestedObject) {
  auto parent = std::make_shared<rt::Sprite>();
  auto child = std::make_shared<rt::Sprite>();
  parent->addChild(child);
  parent->setX(100);
  parent->setY(50);
  child->setX(7);
  child->setY(-3);
  rt::Point p = MyUtil::getGlobalPoint(*child);
  // The child's offset is added to the parent's: 100 + 7 and 50 - 3.
  EXPECT_DOUBLE_EQ(p.x, 107);
  EXPECT_DOUBLE_EQ(p.y, 47);
}

TEST(TextReplaceTest, FirstOccurrenceOnlyAndAlwaysFromTheBase) {
  auto field = std::make_shared<rt::TextField>();
  TextReplace tr(field, "NAME: and NAME: cost VALUE:");
  EXPECT_EQ(tr.replace({{"NAME:", "薔薇"}, {"VALUE:", "30"}}), "薔薇 and NAME: cost 30");
  EXPECT_EQ(field->text(), "薔薇 and NAME: cost 30");
  // Work starts again from the base text, not from the last result, so VALUE: is back when the
  // second call gives nothing for it.
  EXPECT_EQ(tr.replace({{"NAME:", "桜"}}), "桜 and NAME: cost VALUE:");
  EXPECT_EQ(field->text(), "桜 and NAME: cost VALUE:");
}

TEST(TextReplaceTest, EmptyBaseTakesTheFieldsTextAndAGoneFieldIsHarmless) {
  auto field = std::make_shared<rt::TextField>();
  field->setHtmlText("<b>NAME:</b>");
  TextReplace tr(field);
  tr.replace({{"NAME:", "苔"}});
  EXPECT_EQ(field->text(), "苔");
  field.reset();
  // The result is still returned once the field is gone. Searching for x leaves room for the
  // markup taken over from the field.
  EXPECT_NE(tr.replace({{"NAME:", "x"}}).find('x'), std::string::npos);
}

}  // namespace
