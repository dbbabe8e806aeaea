#include <gtest/gtest.h>

#include "platform/display/Display.h"

namespace {

// Fixed widths so layout numbers are easy to check: every character is 10 px, lines are
// 10 + 4 px tall.
class FixedMeasurer : public rt::TextMeasurer {
 public:
  rt::TextExtent measure(std::string_view text, const rt::TextStyle& style) const override {
    size_t n = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++n;
    return {10.0 * double(n) * style.size / 10, 10 * style.size / 10, 4 * style.size / 10};
  }
};

class Text : public ::testing::Test {
 protected:
  void SetUp() override { rt::setTextMeasurer(std::make_shared<FixedMeasurer>()); }
  void TearDown() override { rt::setTextMeasurer(nullptr); }
  std::shared_ptr<rt::TextField> field() {
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat({}, 10.0));
    return tf;
  }
};

TEST_F(Text, EveryLineBreakKindMakesALine) {
  auto tf = field();
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"one", 1},    {"a\rb", 2}, {"a\nb", 2}, {"a\r\nb", 2},
               {"a\r\rb", 3}, {"", 1},     {"end\r", 2}};
  for (const auto& c : cases) {
    tf->setText(c.text);
    EXPECT_EQ(tf->numLines(), c.lines) << c.text;
  }
  tf->setText("ab\r\nxyz");
  EXPECT_EQ(tf->text(), "ab\r\nxyz");
  EXPECT_DOUBLE_EQ(tf->textWidth(), 30);
  EXPECT_DOUBLE_EQ(tf->textHeight(), 28);
}

TEST_F(Text, HtmlSubset) {
  auto tf = field();
  tf->setHtmlText(
      "<p>Hi <b>you</b></p><font color=\"#ff0000\" size='20'>big &amp; red</font><br>x&lt;y&#65;");
  EXPECT_EQ(tf->text(), "Hi you\rbig & red\rx<yA");
  ASSERT_EQ(tf->numLines(), 3);
  const auto& l = tf->layout().lines;
  ASSERT_EQ(l[0].runs.size(), 2u);
  EXPECT_FALSE(l[0].runs[0].style.bold);
  EXPECT_TRUE(l[0].runs[1].style.bold);
  EXPECT_EQ(l[1].runs[0].style.color, 0xFF0000u);
  EXPECT_EQ(l[1].runs[0].style.size, 20);
  EXPECT_EQ(l[2].runs[0].style.color, 0x000000u);
  EXPECT_DOUBLE_EQ(l[1].height, 28);
  // Broken markup never throws and keeps the text it can.
  tf->setHtmlText("<font color=\"#zz\" size=\"-3\">ok</b><unknown attr>&bogus; <");
  EXPECT_EQ(tf->text(), "ok&bogus; <");
}

TEST_F(Text, AlignmentAndAutoSize) {
  auto tf = field();
  tf->setWidth(104);  // 100 px inside the gutters
  tf->setDefaultTextFormat(rt::TextFormat({}, {}, {}, {}, rt::TextAlign::Center));
  tf->setText("abcd");
  EXPECT_DOUBLE_EQ(tf->layout().lines[0].x, 2 + 30);
  tf->setTextFormat(rt::TextFormat({}, {}, 0x00FF00u, {}, rt::TextAlign::Right));
  EXPECT_DOUBLE_EQ(tf->layout().lines[0].x, 2 + 60);
  EXPECT_EQ(tf->layout().lines[0].runs[0].style.color, 0x00FF00u);

  auto a = field();
  a->setX(100);
  a->setWidth(104);
  a->setAutoSize(rt::TextFieldAutoSize::Center);
  a->setText("ab");
  EXPECT_DOUBLE_EQ(a->width(), 24);
  EXPECT_DOUBLE_EQ(a->height(), 18);
  EXPECT_DOUBLE_EQ(a->x(), 140);  // the middle stayed at 152
}

TEST_F(Text, WordWrap) {
  auto tf = field();
  tf->setWidth(64);  // six characters per line
  tf->setWordWrap(true);
  tf->setMultiline(true);
  tf->setText("abc def ghijklmnop");
  ASSERT_EQ(tf->numLines(), 4);
  EXPECT_EQ(tf->layout().lines[0].runs[0].text, "abc");
  EXPECT_EQ(tf->layout().lines[1].runs[0].text, "def");
  EXPECT_EQ(tf->layout().lines[2].runs[0].text, "ghijkl");
  EXPECT_EQ(tf->layout().lines[3].runs[0].text, "mnop");
  tf->setText("点击开始游戏吧朋友");  // CJK breaks between characters
  EXPECT_EQ(tf->numLines(), 2);
}

TEST_F(Text, PunctuationNeverStartsOrEndsAWrappedLine) {
  auto tf = field();
  tf->setWidth(64);  // six characters per line
  tf->setWordWrap(true);
  tf->setMultiline(true);
  auto lines = [&] {
    std::vector<std::string> out;
    for (const auto& l : tf->layout().lines) {
      std::string t;
      for (const auto& r : l.runs) t += r.text;
      out.push_back(t);
    }
    return out;
  };
  struct Case {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      // A closing mark that would start the next line takes the character before it along.
      {"一二三四五六，七", {"一二三四五", "六，七"}},
      {"一二三四五六……", {"一二三四五", "六……"}},
      // An opening mark that would end a line goes down with the character after it.
      {"一二三四五「六」", {"一二三四五", "「六」"}},
      // Latin words keep their closing mark too.
      {"abcde fgh。", {"abcde", "fgh。"}},
      // Text that fits is left as it is.
      {"好的。", {"好的。"}},
  };
  for (const auto& c : cases) {
    tf->setText(c.text);
    EXPECT_EQ(lines(), c.want) << c.text;
  }
}

TEST(TextEstimate, DeterministicWithoutFonts) {
  auto tf = std::make_shared<rt::TextField>();
  tf->setDefaultTextFormat(rt::TextFormat({}, 20.0));
  tf->setText("AB中");
  EXPECT_DOUBLE_EQ(tf->textWidth(), 20 * 0.55 * 2 + 20);
  EXPECT_DOUBLE_EQ(tf->textHeight(), 20);
  tf->setText("\xff\xfe broken utf8");  // invalid bytes measure, never crash
  EXPECT_GT(tf->textWidth(), 0);
}

}  // namespace
