#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "freebottle/FreeBottlePageMap.h"

namespace {

using namespace freebottlepages;

// What the album shows for one slot count N.
struct AlbumCase {
  int count;
  int lastPage;
  int tabs;                         // enabled jump tabs
  int sections;                     // enabled section buttons of the contents page
  std::array<int, 6> indexButtons;  // enabled page buttons of section k's index page (1..5)
  int buyPage, buySlot;             // where the buy slot N + 1 is (0: none)
  const char* buyText;              // the buy slot's number
  const char* lastOwnedNo;          // "NO." + N on its bottle page
  const char* lastOwnedIndexNo;     // "NO." + N in two digits on its index page
};

class AlbumArithmetic : public testing::TestWithParam<AlbumCase> {};

TEST_P(AlbumArithmetic, PagesTabsButtonsAndTexts) {
  const AlbumCase& c = GetParam();
  const int n = c.count;
  EXPECT_EQ(maxPageCount(n), c.lastPage);
  EXPECT_EQ(maxIndexCount(n), c.tabs);
  EXPECT_EQ(enabledSections(n), c.sections);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(enabledIndexButtons(k, n), c.indexButtons[static_cast<size_t>(k)]) << "section " << k;

  // The buy slot, and the slot states around it.
  if (c.buyPage == 0) {
    EXPECT_EQ(pageOfBottle(n + 1), 0);
  } else {
    EXPECT_EQ(pageOfBottle(n + 1), c.buyPage);
    EXPECT_EQ(slotOfBottle(n + 1), c.buySlot);
    EXPECT_EQ(bottleOf(c.buyPage, c.buySlot), n + 1);
    EXPECT_EQ(c.buyPage, c.lastPage) << "the last page holds the buy slot";
    EXPECT_EQ(slotState(n + 1, n, 0), SlotState::BuySlot);
  }
  EXPECT_EQ(slotState(n, n, 0), SlotState::OwnedEmpty);
  EXPECT_EQ(slotState(n, n, 3), SlotState::Bottle);
  EXPECT_EQ(slotState(n + 2, n, 0), SlotState::Locked);

  // Every owned slot and the buy slot lie within the book, and the round trips hold.
  for (int m = 1; m <= std::min(n + 1, BOTTLE_COUNT); ++m) {
    const int p = pageOfBottle(m);
    EXPECT_LE(p, c.lastPage) << "bottle " << m;
    EXPECT_TRUE(isBottlePage(p));
    EXPECT_EQ(bottleOf(p, slotOfBottle(m)), m);
  }
  for (int p = 1; p <= c.lastPage; ++p)
    for (int s = 1; s <= PAGE_BOTTLE_COUNT; ++s)
      if (isBottlePage(p)) {
        EXPECT_EQ(pageOfBottle(bottleOf(p, s)), p) << p << "/" << s;
      }

  // Tabs on the contents page: tab 1 current, the enabled ones normal, the rest disabled.
  auto tabs = jumpButtons(0, n);
  EXPECT_EQ(tabs[1], (TabLook{2, true}));
  for (int i = 2; i <= 6; ++i)
    EXPECT_EQ(tabs[static_cast<size_t>(i)], (i <= c.tabs ? TabLook{1, true} : TabLook{3, false}))
        << "tab " << i;

  // Arrows at the two ends and before the last page.
  EXPECT_EQ(arrowsOn(1, c.lastPage), (Arrows{false, true}));
  EXPECT_EQ(arrowsOn(c.lastPage, c.lastPage), (Arrows{true, false}));
  EXPECT_EQ(arrowsOn(c.lastPage - 1, c.lastPage), (Arrows{true, true}));

  // The shared paging reads the same book from its map.
  const BookPageMap book = bookMap(n);
  EXPECT_EQ(book.maxPage, c.lastPage);
  for (int i = 1; i <= TAB_COUNT; ++i)
    EXPECT_EQ(book.tabTarget(i), INDEX_PAGES[static_cast<size_t>(i - 1)]);
  for (int p = 1; p <= c.lastPage; ++p) {
    EXPECT_EQ(book.sectionOf(p), sectionOf(p)) << p;
    const BookPageMap::Arrows a = book.arrowsOn(p);
    EXPECT_EQ((Arrows{a.left, a.right}), arrowsOn(p, c.lastPage)) << p;
  }

  EXPECT_EQ(twoDigits(n + 1), c.buyText);
  EXPECT_EQ(noText(n), c.lastOwnedNo);
  EXPECT_EQ(noTwoDigits(n), c.lastOwnedIndexNo);
}

INSTANTIATE_TEST_SUITE_P(
    SlotCounts, AlbumArithmetic,
    testing::Values(AlbumCase{4, 4, 2, 1, {0, 2, 0, 0, 0, 0}, 4, 1, "05", "NO.4", "NO.04"},
                    AlbumCase{19, 7, 2, 1, {0, 5, 0, 0, 0, 0}, 7, 4, "20", "NO.19", "NO.19"},
                    AlbumCase{20, 9, 3, 1, {0, 5, 1, 0, 0, 0}, 9, 1, "21", "NO.20", "NO.20"},
                    AlbumCase{21, 9, 3, 2, {0, 5, 1, 0, 0, 0}, 9, 2, "22", "NO.21", "NO.21"},
                    AlbumCase{24, 10, 3, 2, {0, 5, 2, 0, 0, 0}, 10, 1, "25", "NO.24", "NO.24"},
                    AlbumCase{99, 31, 6, 5, {0, 5, 5, 5, 5, 5}, 31, 4, "100", "NO.99", "NO.99"},
                    AlbumCase{100, 31, 6, 5, {0, 5, 5, 5, 5, 5}, 0, 0, "101", "NO.100", "NO.100"}),
    [](const testing::TestParamInfo<AlbumCase>& i) { return "N" + std::to_string(i.param.count); });

TEST(AlbumPages, SectionsAndPageLists) {
  EXPECT_EQ(sectionOf(1), 0);
  EXPECT_EQ(sectionOf(2), 1);
  EXPECT_EQ(sectionOf(7), 1);
  EXPECT_EQ(sectionOf(8), 2);
  EXPECT_EQ(sectionOf(31), 5);
  EXPECT_EQ(bottlesIndex(2), (std::vector<int>{1, 9, 10, 11, 12, 13}));
  EXPECT_EQ(bottlesIndex(5), (std::vector<int>{1, 27, 28, 29, 30, 31}));
  EXPECT_EQ(bottlesIndex(0), (std::vector<int>{1}));
  // Index pages hold no bottles; pages outside the book neither.
  for (int p : {1, 2, 8, 14, 20, 26, 0, 32}) EXPECT_EQ(bottleOf(p, 1), 0) << p;
  EXPECT_EQ(bottleOf(3, 5), 0);
  EXPECT_EQ(firstBottleOf(9), 21);
  // A stored count outside 4..100 is read within it.
  EXPECT_EQ(maxPageCount(0), maxPageCount(4));
  EXPECT_EQ(maxPageCount(1000), 31);
}

TEST(AlbumPages, NumberTexts) {
  EXPECT_EQ(twoDigits(7), "07");
  EXPECT_EQ(noText(7), "NO.7");
  EXPECT_EQ(noTwoDigits(7), "NO.07");
  EXPECT_EQ(noText(100), "NO.100");
  EXPECT_EQ(sectionRangeText(2), "NO.21 ~ NO.40");
  EXPECT_EQ(indexTitleText(5), "NO.81~NO.100");
  EXPECT_EQ(pageRangeText(9), "NO.21 ~ NO.24");
  EXPECT_EQ(pageText(26), "P26");
}

TEST(AlbumPages, TabOfTheShownSectionStaysEnabled) {
  // N = 4 on page 3 (section 1): tab 2 current, tab 1 normal, 3..6 disabled.
  auto tabs = jumpButtons(1, 4);
  EXPECT_EQ(tabs[1], (TabLook{1, true}));
  EXPECT_EQ(tabs[2], (TabLook{2, true}));
  EXPECT_EQ(tabs[3], (TabLook{3, false}));
}

}  // namespace
