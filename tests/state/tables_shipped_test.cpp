/*
 * Loads the shipped tables once through Pro and holds both the raw bytes and the parsed values to
 * fixed shapes, ranges and cross references. The fixture builds the file texts and one loaded Pro
 * before its first test, and the tests share them read-only, so they can run in any order. Parsed
 * rows and cells count from 1, with a filler at index 0, which is why sizes are compared with one
 * more than the real count. Orders are read two ways, from a fresh parse of their table and
 * through OrderListManager, and the two must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/MainConstants.h"
#include "pro_fake_record.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/ProText.h"

// Checks every shipped table in textfile/ against the rules its readers rely on.
namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(VERDALIS_SOURCE_DIR) / "textfile";

// This list also drives loading: the fixture reads exactly these names. A new table needs an entry
// here, or the directory count fails, and a row in ShapesAreExact to have its size checked.
const char* const kShipped[] = {
    "order_bottle_1.txt",      "order_text.txt",
    "order_seicho_time.txt",   "obj_effect.txt",
    "plant_name_setsumei.txt", "wood_name_setsumei.txt",
    "bottle_name.txt",         "plant_seicho_time.txt",
    "wood_seicho_time.txt",    "plant_seicho_bonus.txt",
    "wood_seicho_bonus.txt",   "plant_kirakira_frame.txt",
    "wood_kirakira_frame.txt", "wood_shitoshito_frame.txt",
    "wood_get_point.txt",      "terrarium1_pos.txt",
    "terrarium2_pos.txt",      "terrarium3_pos.txt",
    "terrarium4_pos.txt",      "terrarium5_pos.txt",
};
// The directory count would already fail if one of these appeared; the list makes the failure name
// the file.
const char* const kAbsent[] = {
    "plant_kaihou.txt",     "plant_get_point.txt",        "wood_kaihou.txt",
    "kirifuki_kaisu.txt",   "kirifuki_seichou_kaisu.txt", "plant_seicho_kaisu.txt",
    "wood_seicho_kaisu.txt"};

// A file that cannot be opened gives an empty string and no error, so absence has to be tested
// separately. Binary mode keeps CR bytes for the line-end checks.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Raw lines of a file (LF or CR LF), without the line end; nothing trimmed.
std::vector<std::string> rawLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no extra line: "a\nb\n" gives two lines, as does "a\nb". Blank lines in
  // between are kept.
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte gives the sequence length. For 0xE6, 0xE6 >> 4 is 14, so n is 3; a stray
    // continuation byte (0x80 to 0xBF) matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Catches a sequence cut off at the end of the text, and keeps the loop below from reading
    // past it.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

// A text the player reads: Chinese (at least one CJK ideograph), no Latin letters, no tabs.
bool isChineseText(const std::string& s) {
  // Validity has to be settled first, because the loop below trusts the lead bytes and reads the
  // following ones without a bounds check. Empty text is refused, so callers test optional cells
  // for emptiness before calling.
  if (s.empty() || !validUtf8(s)) return false;
  bool cjk = false;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if (std::isalpha(c) || c == '\t') return false;
      ++i;
      continue;
    }
    size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (n == 3) {
      // Joins 4 + 6 + 6 payload bits. For E6 B5 B7 that is 0x6000 + 0xD40 + 0x37 = 0x6D77, inside
      // the ideograph range. Chinese punctuation such as U+3002 is accepted but does not count as
      // an ideograph.
      unsigned cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      if (cp >= 0x4E00 && cp <= 0x9FFF) cjk = true;
    }
    i += n;
  }
  return cjk;
}

bool isWhole(double v) {
  // The finite test is needed because infinity equals its own floor.
  return std::isfinite(v) && v == std::floor(v);
}

class ShippedTables : public ::testing::Test {
 protected:
  // Runs once for the whole suite and asserts nothing; a table that failed to load shows up in the
  // tests that read it.
  static void SetUpTestSuite() {
    texts_ = new std::map<std::string, std::string>;
    for (const char* name : kShipped) (*texts_)[name] = readFile(kDir / name);
    pro_ = new Pro;
    pro_->onCompleteLoader(*texts_);
  }
  static void TearDownTestSuite() {
    delete pro_;
    delete texts_;
  }
  // Uses at(), so a name that is not in kShipped throws instead of quietly reading as an empty
  // table.
  static const std::string& text(const std::string& name) { return texts_->at(name); }
  static const Pro& pro() { return *pro_; }

  static std::map<std::string, std::string>* texts_;
  static Pro* pro_;
};
std::map<std::string, std::string>* ShippedTables::texts_ = nullptr;
Pro* ShippedTables::pro_ = nullptr;

TEST_F(ShippedTables, TwentyFilesShipAndTheSevenOthersDoNot) {
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    // Has to stop the test: a missing file was loaded as an empty string, which would pass the two
    // checks below.
    ASSERT_TRUE(fs::is_regular_file(kDir / name));
    EXPECT_TRUE(validUtf8(text(name)));
    // The byte order mark is itself valid UTF-8, so the check above lets it through.
    EXPECT_FALSE(text(name).starts_with("\xEF\xBB\xBF"));
  }
  for (const char* name : kAbsent) EXPECT_FALSE(fs::exists(kDir / name)) << name;
  // Counts every directory entry, subfolders included. With the loop above this proves that the
  // folder holds the listed files and nothing else.
  size_t files = std::distance(fs::directory_iterator(kDir), fs::directory_iterator());
  EXPECT_EQ(files, std::size(kShipped));
}

// Exact rows x cells of every table, counted on the parse of the file itself.
TEST_F(ShippedTables, ShapesAreExact) {
  struct Shape {
    const char* name;
    size_t rows, cells;
  };
  const Shape shapes[] = {
      {"plant_name_setsumei.txt", 40, 4},   {"obj_effect.txt", 50, 6},
      {"wood_name_setsumei.txt", 10, 4},    {"order_text.txt", 50, 5},
      {"wood_get_point.txt", 10, 1},        {"plant_seicho_time.txt", 40, 4},
      {"wood_seicho_time.txt", 10, 4},      {"bottle_name.txt", 5, 3},
      {"plant_kirakira_frame.txt", 40, 4},  {"wood_kirakira_frame.txt", 10, 4},
      {"wood_shitoshito_frame.txt", 10, 4}, {"plant_seicho_bonus.txt", 40, 4},
      {"wood_seicho_bonus.txt", 10, 4},     {"order_bottle_1.txt", 51, 9},
      {"order_seicho_time.txt", 50, 4},     {"terrarium1_pos.txt", 10, 2},
      {"terrarium2_pos.txt", 10, 2},        {"terrarium3_pos.txt", 10, 2},
      {"terrarium4_pos.txt", 10, 2},        {"terrarium5_pos.txt", 10, 2},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Pro::TextTable t = Pro::_textSetVecVecString(text(s.name));
    // Stops here on a wrong row count, since the loop below indexes rows 1 to s.rows.
    ASSERT_EQ(t.size(), s.rows + 1);
    for (size_t j = 1; j <= s.rows; ++j) EXPECT_EQ(t[j].size(), s.cells + 1) << "row " << j;
    // A file with CR LF line ends parses the same.
    std::string crlf;
    // Rewrites the text in memory, so both line-end styles are tested from one set of files. The
    // comparison covers every cell, which would expose a CR left on the last cell of a row.
    for (char c : text(s.name)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Pro::_textSetVecVecString(crlf), t);
  }
}

TEST_F(ShippedTables, NameTablesHoldChineseNamesAndTexts) {
  struct Table {
    const Pro::TextTable* rows;
    size_t count;
  };
  for (auto [rows, count] : {Table{&pro().plantTextVec, 40}, Table{&pro().woodTextVec, 10}}) {
    // A set, so a repeated name leaves it smaller than the row count.
    std::set<std::string> names;
    int emptyLast = 0;
    for (size_t n = 1; n <= count; ++n) {
      const auto& r = (*rows)[n];
      SCOPED_TRACE(r[Pro::TEXT_NO_NAME]);
      EXPECT_TRUE(isChineseText(r[Pro::TEXT_NO_NAME]));
      // size() counts bytes and an ideograph takes three, so the limit is 15 bytes.
      EXPECT_LE(r[Pro::TEXT_NO_NAME].size(), 5u * 3);  // fits the item label: five characters
      EXPECT_TRUE(isChineseText(r[Pro::TEXT_NO_SETSUMEI_A]));
      EXPECT_TRUE(isChineseText(r[Pro::TEXT_NO_SETSUMEI_B]));
      if (r[Pro::TEXT_NO_SETSUMEI_C].empty()) {
        ++emptyLast;
      } else {
        EXPECT_TRUE(isChineseText(r[Pro::TEXT_NO_SETSUMEI_C]));
      }
      names.insert(r[Pro::TEXT_NO_NAME]);
    }
    EXPECT_EQ(names.size(), count);
    EXPECT_LE(emptyLast, 3);
  }

  std::set<std::string> objNames;
  for (int n = 1; n <= 50; ++n) {
    const ProRow& r = pro().objEffectArray[n];
    SCOPED_TRACE(n);
    // A cell can be a list or a single text; these must all be single, as the checks below read
    // them with text().
    for (size_t k = 1; k <= 6; ++k) EXPECT_FALSE(r[k].isList());
    EXPECT_TRUE(isChineseText(r[Pro::TEXT_NO_NAME].text()));
    EXPECT_LE(r[Pro::TEXT_NO_NAME].text().size(), 5u * 3);
    EXPECT_FALSE(r[2].text().empty());
    EXPECT_FALSE(r[3].text().empty());
    EXPECT_EQ(r[4].text(), std::to_string(n));  // the object's number equals its row
    EXPECT_TRUE(isWhole(protext::toNumber(r[5].text())));
    EXPECT_TRUE(isWhole(protext::toNumber(r[6].text())));
    objNames.insert(r[Pro::TEXT_NO_NAME].text());
  }
  EXPECT_EQ(objNames.size(), 50u);

  for (int k = 1; k <= 5; ++k) {
    const auto& r = pro().bottleTextVec[k];
    EXPECT_TRUE(r[1].starts_with(Pro::BOTTLE_PREFIX[k])) << r[1];
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(isChineseText(r[c])) << r[c];
  }
}

TEST_F(ShippedTables, StoriesHaveFiveLines) {
  int emptyFifth = 0;
  for (int n = 1; n <= 50; ++n) {
    const auto& r = pro().orderTextVec[n];
    // The row must keep its empty last cell, or r[5] below would be out of range.
    ASSERT_EQ(r.size(), 6u) << n;
    for (int line = 1; line <= 4; ++line) EXPECT_TRUE(isChineseText(r[line])) << n << ":" << line;
    if (r[5].empty()) {
      ++emptyFifth;
    } else {
      EXPECT_TRUE(isChineseText(r[5])) << n;
    }
  }
  // The fifth line is often empty, and the parse keeps it as a fifth cell.
  EXPECT_GT(emptyFifth, 25);
  EXPECT_LT(emptyFifth, 50);
}

TEST_F(ShippedTables, TreePointsAreWrittenWithATrailingSpace) {
  // Reads the raw lines because the trailing space is no longer visible in the parsed numbers: "15
  // " must load as 15.
  std::vector<std::string> lines = rawLines(text("wood_get_point.txt"));
  ASSERT_EQ(lines.size(), 10u);
  for (const std::string& l : lines) EXPECT_TRUE(l == "15 " || l == "30 ") << "[" << l << "]";
  EXPECT_EQ(lines[0], "15 ");
  EXPECT_EQ(pro().woodGetPointVec[1], 15);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_TRUE(pro().woodGetPointVec[n] == 15 || pro().woodGetPointVec[n] == 30);
    EXPECT_EQ(pro().get_shutoku_point_wood(n), pro().woodGetPointVec[n]);
  }
  for (const std::string& l : rawLines(text("wood_seicho_time.txt"))) {
    for (const std::string& cell : protext::split(l, '\t')) EXPECT_TRUE(cell.ends_with(" "));
  }
}

TEST_F(ShippedTables, GrowthTablesHoldPositiveNumbers) {
  for (const Pro::NumberTable* t : {&pro().plantSeichoTimeVec, &pro().woodSeichoTimeVec,
                                    &pro().plant_seicho_bonus, &pro().wood_seicho_bonus}) {
    for (size_t j = 1; j < t->size(); ++j) {
      for (size_t k = 1; k < (*t)[j].size(); ++k) {
        // Infinity would pass the comparison with zero alone, hence the finite test.
        EXPECT_TRUE(std::isfinite((*t)[j][k]) && (*t)[j][k] > 0) << j << "," << k;
      }
    }
  }
}

// Flower mist frames 1..5 by rank and bloom sparkle (column 4) from 1, 2, 3, 5; tree mist from
// 1, 4, 5, 6 and tree sparkle 4..7: every one of them played by some item.
TEST_F(ShippedTables, EffectFramesStayInTheirRanges) {
  // Each set gathers the frames in use and is compared for equality, which proves both that no
  // other frame occurs and that each listed one does.
  std::set<int> flowerMist, flowerSparkle, treeMist, treeSparkle;
  for (int n = 1; n <= 40; ++n) {
    for (int r = 1; r <= 4; ++r) flowerMist.insert(pro().plant_frame_vec[n][r]);
    // Column 4 goes into both flower sets, as the fourth rank's mist and as the sparkle. Since 4
    // is absent from the sparkle set, mist frame 4 has to come from columns 1 to 3.
    flowerSparkle.insert(pro().plant_frame_vec[n][4]);
  }
  for (int n = 1; n <= 10; ++n) {
    for (int r = 1; r <= 4; ++r) {
      treeMist.insert(pro().wood_shitoshito_frame_vec[n][r]);
      EXPECT_GE(pro().wood_kirakira_frame_vec[n][r], 4) << n << "," << r;
      EXPECT_LE(pro().wood_kirakira_frame_vec[n][r], 7) << n << "," << r;
    }
    treeSparkle.insert(pro().wood_kirakira_frame_vec[n][4]);
  }
  EXPECT_EQ(flowerMist, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(flowerSparkle, (std::set<int>{1, 2, 3, 5}));
  EXPECT_EQ(treeMist, (std::set<int>{1, 4, 5, 6}));
  EXPECT_EQ(treeSparkle, (std::set<int>{4, 5, 6, 7}));
}

TEST_F(ShippedTables, SlotPositionsLieInsideTheBottles) {
  EXPECT_DOUBLE_EQ(pro().terrarium1_pos[1][1], -99.5);
  EXPECT_DOUBLE_EQ(pro().terrarium1_pos[1][2], 20.55);
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    const Pro::NumberTable& pos = pro().terrariumPos(kind);
    ASSERT_EQ(pos.size(), 11u);
    int fractional = 0;
    for (int s = 1; s <= 10; ++s) {
      double x = pos[s][1], y = pos[s][2];
      EXPECT_TRUE(x >= -204 && x <= 185) << s << ": " << x;
      EXPECT_TRUE(y >= 9 && y <= 151) << s << ": " << y;
      // Adds 0, 1 or 2 per slot, so a bottle can reach 20; at least 15 of its coordinates must
      // have a fraction.
      fractional += !isWhole(x) + !isWhole(y);
      // Figures must not stand on each other.
      for (int t = 1; t < s; ++t) {
        // Compares each slot with the earlier ones, 45 pairs per bottle. An offset of 18 by 24 is
        // a distance of exactly 30 and still passes.
        EXPECT_GE(std::hypot(x - pos[t][1], y - pos[t][2]), 30) << s << " and " << t;
      }
    }
    EXPECT_GE(fractional, 15);  // written as decimals
  }
}

// Row 1 of the order table: the seventeen default unlocks.
TEST_F(ShippedTables, DefaultUnlocksAreTheSeventeen) {
  ProArray t = Pro::_textSetArray(text("order_bottle_1.txt"));
  for (int c = 2; c <= 9; ++c) EXPECT_EQ(t[1][c].text(), "") << c;
  const std::vector<std::string> expected = {"",     "1_1",  "1_5",  "2_1",  "2_2",  "2_3",
                                             "2_6",  "2_8",  "3_1",  "3_2",  "3_14", "3_17",
                                             "3_21", "3_22", "3_33", "3_40", "3_41", "3_44"};
  EXPECT_EQ(pro().default_plant_list, expected);

  FakeProRecord record;
  // A separate Pro, because attaching a record changes it and the fixture's instance is shared by
  // the other tests.
  Pro p;
  p.onCompleteLoader(*texts_);
  p.setRecord(&record);
  p.add_default_plants();
  // The part before the underscore picks the list and the part after it is the number: "1_1" and
  // "1_5" become woods 1 and 5 behind the filler 0. The lists hold 2 + 5 + 10 = 17 items.
  EXPECT_EQ(record.woods, (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(record.flowers, (std::vector<int>{0, 1, 2, 3, 6, 8}));
  EXPECT_EQ(record.objs, (std::vector<int>{0, 1, 2, 14, 17, 21, 22, 33, 40, 41, 44}));
}

// Kind 1 is a tree, 2 a flower, 3 an object, and 0 marks an empty slot. The defaulted comparison
// lets it serve as a map and set key.
struct Item {
  int kind, no;
  auto operator<=>(const Item&) const = default;
};

// Parses "k_n" strictly, as the tables write it.
bool strictRef(const std::string& s, Item* out) {
  size_t u = s.find('_');
  if (u == std::string::npos || u == 0 || u + 1 == s.size()) return false;
  std::string a = s.substr(0, u), b = s.substr(u + 1);
  // The split is at the first underscore, so "1_2_3" fails here on "2_3". The digit test also
  // keeps signs and spaces from reaching stoi, which would accept them. On failure *out is left
  // untouched.
  if (!std::all_of(a.begin(), a.end(), ::isdigit) || !std::all_of(b.begin(), b.end(), ::isdigit)) {
    return false;
  }
  out->kind = std::stoi(a);
  out->no = std::stoi(b);
  return true;
}

bool exists(const Item& i) {
  const int counts[] = {0, MainConstants::WOOD_TYPE_MAX, MainConstants::PLANT_TYPE_MAX,
                        MainConstants::OBJ_TYPE_MAX};
  // The kind is checked first because it then indexes counts.
  return i.kind >= 1 && i.kind <= 3 && i.no >= 1 && i.no <= counts[i.kind];
}

// Column 2, 3 or 4 as item -> count.
std::map<int, int> needs(const ProCell& cell) {
  // The reference parser is reused with other meanings: in "6_2" the item number 6 lands in kind
  // and the count 2 in no, giving m[6] = 2. The item's real kind is known only from the column, so
  // the caller has to add it.
  std::map<int, int> m;
  std::vector<std::string> e = cell.entries();
  for (size_t j = 1; j < e.size(); ++j) {
    Item ref{};
    EXPECT_TRUE(strictRef(e[j], &ref)) << e[j];
    EXPECT_EQ(m.count(ref.kind), 0u) << "listed twice: " << e[j];
    m[ref.kind] = ref.no;  // "n_c": number then count
  }
  return m;
}

TEST_F(ShippedTables, OrdersFollowTheirRules) {
  // Growth time by position within the series, for series 1 and 2 here and the later ones below.
  // The two differ only at the sixth order, 200 against 400.
  const int seichoLow[] = {60, 80, 100, 120, 160, 200, 500, 600, 1000, 10000};
  const int seichoHigh[] = {60, 80, 100, 120, 160, 400, 500, 600, 1000, 10000};
  ProArray t = Pro::_textSetArray(text("order_bottle_1.txt"));
  // The filler, the default unlock row and fifty orders.
  ASSERT_EQ(t.size(), 52u);

  std::set<std::string> titles;
  // Filled across all orders and judged only after the loop, when each reward has been seen.
  std::map<Item, int> rewardedBy;
  for (int orderNo = 1; orderNo <= 50; ++orderNo) {
    SCOPED_TRACE("order " + std::to_string(orderNo));
    // Row 1 holds the default unlocks, so order 1 is row 2 and order 50 is row 51.
    const ProRow& r = t[orderNo + 1];  // rows are in order-number order
    // Each series has ten orders: order 27 is series 3, index 7.
    int kind = Pro::orderSeries(orderNo), index = Pro::orderIndex(orderNo);
    EXPECT_EQ(r[Pro::ORDER_NO_NECESSARY_BOTTLE].text(), std::to_string(kind));
    EXPECT_EQ(pro().orderBottle(kind)[index][Pro::ORDER_NO_NAME].text(),
              r[Pro::ORDER_NO_NAME].text());

    const std::string& title = r[Pro::ORDER_NO_NAME].text();
    EXPECT_TRUE(isChineseText(title)) << title;
    EXPECT_LE(title.size(), 8u * 3) << title;  // fits the index page's name field
    EXPECT_FALSE(r[Pro::ORDER_NO_NAME].isList());
    titles.insert(title);

    std::string skin = r[Pro::ORDER_NO_DIFFICULTY].text();
    EXPECT_TRUE(skin == "1" || skin == "2" || skin == "3") << skin;
    EXPECT_EQ(r[Pro::ORDER_NO_GET_SEICHO_TIME].text(),
              std::to_string(kind <= 2 ? seichoLow[index - 1] : seichoHigh[index - 1]));

    // The layout: exactly ten entries, "0" or an existing item; trees only in slot 1.
    const ProCell& layoutCell = r[Pro::ORDER_NO_POSITION];
    ASSERT_TRUE(layoutCell.isList());
    ASSERT_EQ(layoutCell.list().size(), 11u);
    std::map<Item, int> placed;
    // Eleven entries, so that slots[s] matches the layout's own numbering; untouched ones stay {0,
    // 0} and read as empty.
    std::vector<Item> slots(11, Item{0, 0});
    for (int s = 1; s <= 10; ++s) {
      const std::string& e = layoutCell.list()[s];
      if (e == "0") continue;
      Item it{};
      ASSERT_TRUE(strictRef(e, &it)) << e;
      EXPECT_TRUE(exists(it)) << e;
      if (it.kind == 1) {
        EXPECT_EQ(s, 1) << e;
      }
      slots[s] = it;
      ++placed[it];
    }
    // Slot 1 holds the tree; without one it stays empty, except in the ninth forest order,
    // which puts a flower there.
    if (orderNo == 9) {
      EXPECT_EQ(slots[1].kind, 2);
    } else {
      EXPECT_TRUE(slots[1].kind == 0 || slots[1].kind == 1);
    }

    // Columns 2 to 4 count exactly what the layout places.
    std::map<int, int> flowers = needs(r[Pro::ORDER_NO_NECESSARY_FLOWER]);
    std::map<int, int> objs = needs(r[Pro::ORDER_NO_NECESSARY_OBJ]);
    std::map<int, int> tree;
    if (!r[Pro::ORDER_NO_NECESSARY_WOOD].text().empty()) {
      EXPECT_FALSE(r[Pro::ORDER_NO_NECESSARY_WOOD].isList());
      tree = needs(r[Pro::ORDER_NO_NECESSARY_WOOD]);
    }
    // Holds in both directions: the tree column is filled exactly when slot 1 has a tree.
    EXPECT_EQ(tree.empty(), slots[1].kind != 1);
    EXPECT_FALSE(flowers.empty());
    EXPECT_TRUE(r[Pro::ORDER_NO_NECESSARY_OBJ].isList());
    // Puts the kind back that the columns leave out. Comparing whole maps catches a missing item,
    // an extra one and a wrong count alike. For order 1 the keys are 2_6, 3_1, 3_2 and 3_3.
    std::map<Item, int> counted;
    for (auto [no, c] : tree) counted[{1, no}] += c;
    for (auto [no, c] : flowers) counted[{2, no}] += c;
    for (auto [no, c] : objs) counted[{3, no}] += c;
    EXPECT_EQ(counted, placed);
    for (auto [no, c] : tree) EXPECT_EQ(c, 1);
    // The catalog page shows at most eight needed-item icons.
    EXPECT_LE(counted.size(), 8u);

    // Rewards: one to three items, each one of the layout's.
    std::vector<std::string> rewards = r[Pro::ORDER_NO_GET_OBJ].entries();
    // The size includes the filler, so 2 to 4 means one to three rewards.
    EXPECT_GE(rewards.size(), 2u);
    EXPECT_LE(rewards.size(), 4u);
    for (size_t j = 1; j < rewards.size(); ++j) {
      Item it{};
      ASSERT_TRUE(strictRef(rewards[j], &it)) << rewards[j];
      EXPECT_TRUE(placed.count(it)) << "reward not in the layout: " << rewards[j];
      ++rewardedBy[it];
    }

    // The decoded view agrees with the columns.
    OrderListManager v = OrderListManager::forOrder(pro(), orderNo);
    EXPECT_EQ(v.title, title);
    EXPECT_EQ(v.skinNo, std::stoi(skin));
    EXPECT_EQ(v.rewardCount(), static_cast<int>(rewards.size()) - 1);
    // The used list has one entry per different item, however many slots that item fills.
    EXPECT_EQ(v.used_shurui_list.size(), counted.size());
    for (int s = 1; s <= 10; ++s) {
      EXPECT_EQ(v.position_shuruis[s], slots[s].kind);
      EXPECT_EQ(v.position_patterns[s], slots[s].no);
    }
  }
  EXPECT_EQ(titles.size(), 50u);

  // Every item that is not unlocked from the start is the reward of exactly one order.
  std::set<Item> defaults;
  for (size_t j = 1; j < pro().default_plant_list.size(); ++j) {
    Item it{};
    ASSERT_TRUE(strictRef(pro().default_plant_list[j], &it));
    defaults.insert(it);
  }
  EXPECT_EQ(defaults.size(), 17u);
  for (int kind = 1; kind <= 3; ++kind) {
    const int count = kind == 1 ? 10 : kind == 2 ? 40 : 50;
    for (int no = 1; no <= count; ++no) {
      Item it{kind, no};
      // operator[] gives 0 for an item that was never rewarded, which is right for the defaults
      // and a failure for the rest. Of 100 items 17 are defaults, so the orders hand out 83
      // rewards in total.
      EXPECT_EQ(rewardedBy[it], defaults.count(it) ? 0 : 1) << kind << "_" << no;
    }
  }
}

TEST_F(ShippedTables, NamedOrdersSitWhereTheScreensLookForThem) {
  // Order 27 is the seventh of the third kind.
  EXPECT_EQ(&pro().orderRow(27), &pro().order_bottle3[7]);
  // The ninth forest order has a flower, not a tree, in slot 1.
  OrderListManager ninth(pro().order_bottle1[9]);
  EXPECT_EQ(ninth.position_shuruis[1], MainConstants::FRAME_PLANT_FLOWER);
  // The share-text example of the completed-order page.
  EXPECT_EQ(OrderListManager::forOrder(pro(), 12).title, "海滩的幽会");
  // The first order is the forest order of the decoding example.
  OrderListManager first = OrderListManager::forOrder(pro(), 1);
  // The two lists run in parallel and, unlike the tables, have no filler: entry 0 is flower 6,
  // followed by objects 1, 2 and 3.
  EXPECT_EQ(first.used_shurui_list, (std::vector<int>{2, 3, 3, 3}));
  EXPECT_EQ(first.used_pattern_list, (std::vector<int>{6, 1, 2, 3}));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(pro().orderBottle(k).size(), 11u);
}

TEST_F(ShippedTables, OrderGrowthTableMatchesTheOrders) {
  Pro::NumberTable t = Pro::_textSetVecVecNumber(text("order_seicho_time.txt"));
  for (int n = 1; n <= 50; ++n) {
    // An order has a single growth time, and the separate table must repeat it in all four rank
    // columns. A change to one file therefore has to be made in the other too.
    double perRank = OrderListManager::forOrder(pro(), n).get_seichou_time;
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(t[n][r], perRank) << n;
  }
}

}  // namespace
