/*
 * Pins down how table text becomes cells, numbers and lists. The ProText tests cover the
 * conversion of a single cell, and the ProParsers tests cover the splitting of whole texts into
 * rows that use those conversions. Parsed tables, rows and lists are one-based: element 0 is a
 * placeholder, which is why the expected values begin with an empty row, an empty string or 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/Pro.h"
#include "state/ProText.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

struct NumberCase {
  const char* text;
  double number;  // NaN: no number
  int32_t integer;
};

TEST(ProText, ConvertsCellTexts) {
  // The integer is the number cut toward zero and clamped to the 32-bit range, with 0 for text
  // that is no number: "-2.9" gives -2 and "1e20" gives the maximum. The literal with the wide
  // space is split because a hex escape would otherwise swallow the digit 8.
  const NumberCase cases[] = {
      {"", 0, 0},
      {"15 ", 15, 15},
      {" \t42\t ", 42, 42},
      {"1.5", 1.5, 1},
      {"-2.9", -2.9, -2},
      {"+3", 3, 3},
      {".5", 0.5, 0},
      {"1e3", 1000, 1000},
      {"0x1A", 26, 26},
      {"\xE3\x80\x80"
       "8",
       8, 8},  // ideographic space before the digit
      {"abc", kNaN, 0},
      {"1_3", kNaN, 0},
      {"1,2", kNaN, 0},
      {"12abc", kNaN, 0},
      {"inf", kNaN, 0},
      {"nan", kNaN, 0},
      {"-", kNaN, 0},
      {"+-1", kNaN, 0},
      {"1e20", 1e20, kIntMax},
      {"-1e20", -1e20, kIntMin},
      {"1e999", std::numeric_limits<double>::infinity(), kIntMax},  // overflow reads as infinity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double n = protext::toNumber(c.text);
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(n)) << n;
    } else {
      EXPECT_DOUBLE_EQ(n, c.number);
    }
    EXPECT_EQ(protext::toInt(c.text), c.integer);
  }
}

// Unlike toInt, which gives 0 for a text with a tail, this stops at the first character that is
// not a digit, so "2_5" gives 2. A sign must touch its digits: "- 4" gives 0.
TEST(ProText, LeadingIntegerReadsDigitsBeforeAnythingElse) {
  const std::pair<const char*, int32_t> cases[] = {
      {"2_5", 2},
      {" 12abc", 12},
      {"-3_1", -3},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"_5", 0},
      {"- 4", 0},
      {"1.9", 1},
      {"99999999999", kIntMax},
      {"-99999999999", kIntMin},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(protext::leadingInt(text), value) << text;
}

// Every line-end style and the loader's trimming give the same rows.
TEST(ProParsers, LineEndsAndEdgesDoNotChangeTheRows) {
  const Pro::TextTable expected = {{}, {"", "a", "b"}, {"", "c", "d"}};
  // The byte order mark stands in a separate literal because the "a" after it would be read as
  // another hex digit.
  const char* texts[] = {
      "a\tb\rc\td",
      "a\tb\r\nc\td",
      "a\tb\nc\td",
      "a\tb\r\nc\td\r\n",
      "\n\n  a\tb\nc\td \n\n",
      "\xEF\xBB\xBF"
      "a\tb\nc\td",
  };
  for (const char* text : texts) EXPECT_EQ(Pro::_textSetVecVecString(text), expected) << text;
}

TEST(ProParsers, EmptyTextGivesOneEmptyRow) {
  // Empty text still yields row 1 with cell 1, so a reader may index them; the number tables hold
  // 0 there, not NaN.
  EXPECT_EQ(Pro::_textSetVecVecString(""), (Pro::TextTable{{}, {"", ""}}));
  EXPECT_EQ(Pro::_textSetVecVecNumber(""), (Pro::NumberTable{{}, {0, 0}}));
  EXPECT_EQ(Pro::_textSetVecVecInt(""), (Pro::IntTable{{}, {0, 0}}));
  EXPECT_EQ(Pro::_textSetVecNumber(""), (Pro::NumberList{0, 0}));
  EXPECT_EQ(Pro::_textSetVecInt(""), (Pro::IntList{0, 0}));
  ProArray a = Pro::_textSetArray("");
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(a[1].size(), 2u);
  EXPECT_FALSE(a[1][1].isList());
  EXPECT_EQ(a[1][1].text(), "");
}

TEST(ProParsers, RowsKeepTheirCellsAsWritten) {
  // A line without a tab is a one-cell row; tabs at the edges keep their empty cells.
  EXPECT_EQ(Pro::_textSetVecVecString("abc\n\tx\t"),
            (Pro::TextTable{{}, {"", "abc"}, {"", "", "x", ""}}));
  // A story row with an empty fifth line keeps five cells.
  EXPECT_EQ(Pro::_textSetVecVecString("a\tb\tc\td\t")[1].size(), 6u);
  Pro::NumberTable n = Pro::_textSetVecVecNumber("30 \t60 \nx\t1.25");
  EXPECT_EQ(n[1], (std::vector<double>{0, 30, 60}));
  // Bad text stays visible as NaN in a number table, while the integer table below turns "q" into
  // 0.
  EXPECT_TRUE(std::isnan(n[2][1]));
  EXPECT_EQ(n[2][2], 1.25);
  EXPECT_EQ(Pro::_textSetVecVecInt("1\t2.7\t-2.7\tq"), (Pro::IntTable{{}, {0, 1, 2, -2, 0}}));
}

TEST(ProParsers, SingleColumnReadsTheWholeLine) {
  EXPECT_EQ(Pro::_textSetVecNumber("15 \n30 \n15 "), (Pro::NumberList{0, 15, 30, 15}));
  Pro::NumberList n = Pro::_textSetVecNumber("1\t2\n3");
  EXPECT_TRUE(std::isnan(n[1]));  // tabs are not split
  EXPECT_EQ(n[2], 3);
  // "1\t2" is taken as one text that is no number, hence 0, and the final line end adds no further
  // row.
  EXPECT_EQ(Pro::_textSetVecInt("1\t2\n3.9\n"), (Pro::IntList{0, 0, 3}));
}

TEST(ProParsers, UntypedCellsWithACommaBecomeLists) {
  ProArray a = Pro::_textSetArray("6_3\t\t1_3,2_1,3_1\ta,,b,");
  const ProRow& row = a[1];
  ASSERT_EQ(row.size(), 5u);
  EXPECT_FALSE(row[1].isList());
  EXPECT_EQ(row[1].text(), "6_3");
  EXPECT_FALSE(row[2].isList());
  ASSERT_TRUE(row[3].isList());
  // Entries are one-based too, and empty ones between or after commas are kept so that positions
  // hold.
  EXPECT_EQ(row[3].list(), (std::vector<std::string>{"", "1_3", "2_1", "3_1"}));
  EXPECT_EQ(row[3].text(), "1_3,2_1,3_1");
  EXPECT_EQ(row[4].list(), (std::vector<std::string>{"", "a", "", "b", ""}));
  // A cell without a comma offers the same one-based shape, so callers can loop over both forms
  // alike.
  EXPECT_EQ(row[1].entries(), (std::vector<std::string>{"", "6_3"}));
}

}  // namespace
