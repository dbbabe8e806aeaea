/*
 * Checks the catalog's rules as plain function calls, with no app running: page arithmetic, the
 * bookmark, order states, growth-time texts and reward places. Orders are numbered from 1 and run
 * series by series, ten places to a series, and a 0 result stands for no order or no page. The
 * page map comes first because the bookmark's expected pages rest on it. The later tables pair an
 * input with its exact result, so a changed layout or unlock rule has to be changed here too.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalog/BookPageMap.h"
#include "catalog/CatalogOrderStates.h"
#include "catalog/ContentsClearPage.h"
#include "catalog/ContentsPage.h"
#include "state/CatalogStatus.h"
#include "state/Pro.h"

namespace {

using namespace catalogpages;

// Every order's page leads back to that order, and the pages in between are the contents and
// the five series index pages.
TEST(CatalogPageMap, OrdersAndPagesRoundTrip) {
  // One slot more than there are pages, so a page number indexes it directly; 0 marks a page no
  // order has claimed.
  std::vector<int> orderOnPage(MAX_PAGE_COUNT + 1, 0);
  for (int n = 1; n <= ORDER_COUNT; ++n) {
    const int p = pageOfOrder(n);
    // These bounds are asserted, not just expected, because p indexes orderOnPage below and a bad
    // page would write outside the vector. Page 3 is the lowest possible, after the contents and
    // the first index page.
    ASSERT_GE(p, 3) << n;
    ASSERT_LE(p, MAX_PAGE_COUNT) << n;
    EXPECT_EQ(orderOfPage(p), n) << "page " << p;
    EXPECT_EQ(map().sectionOf(p), Pro::orderSeries(n)) << "order " << n;
    // The per-series page list is a separate way to the same page, so it must agree with
    // pageOfOrder. Order 30, place 10 of series 3, is on page 34 by both.
    EXPECT_EQ(bottlesIndex(Pro::orderSeries(n))[Pro::orderIndex(n)], p) << "order " << n;
    EXPECT_EQ(orderOnPage[p], 0) << "two orders on page " << p;
    orderOnPage[p] = n;
  }
  std::vector<int> others;
  for (int p = 1; p <= MAX_PAGE_COUNT; ++p)
    if (orderOnPage[p] == 0) others.push_back(p);
  EXPECT_EQ(others, (std::vector<int>{1, 2, 13, 24, 35, 46}));
  for (int p : others) EXPECT_EQ(orderOfPage(p), 0) << p;
  // Numbers just outside the valid range give 0 in both directions instead of a neighbouring page.
  for (int bad : {0, -1, 51}) EXPECT_EQ(pageOfOrder(bad), 0) << bad;
  for (int bad : {0, 57}) EXPECT_EQ(orderOfPage(bad), 0) << bad;
}

TEST(CatalogPageMap, SectionsTabsAndArrows) {
  const BookPageMap& m = map();
  // The first and last page of each section. The contents page is section 0; a series takes eleven
  // pages, its index and ten orders, so series 2 runs from 13 to 23.
  const std::map<int, int> sections = {{1, 0},  {2, 1},  {12, 1}, {13, 2}, {23, 2}, {24, 3},
                                       {34, 3}, {35, 4}, {45, 4}, {46, 5}, {56, 5}};
  for (const auto& [page, section] : sections) EXPECT_EQ(m.sectionOf(page), section) << page;
  // Slot 0 is filler so that k indexes directly. Tab 1 is the contents and tab k the index page of
  // series k - 1, so tab 4 leads to 24.
  const int tabs[] = {0, 1, 2, 13, 24, 35, 46};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(m.tabTarget(k), tabs[k]) << "tab " << k;
  EXPECT_EQ(m.tabTarget(7), 0);
  // The first flag is off only on the first page and the second only on the last, where there is
  // nothing further to turn to.
  EXPECT_EQ(m.arrowsOn(1), (BookPageMap::Arrows{false, true}));
  EXPECT_EQ(m.arrowsOn(30), (BookPageMap::Arrows{true, true}));
  EXPECT_EQ(m.arrowsOn(56), (BookPageMap::Arrows{true, false}));
}

// The bookmark to order 30 (page 34): on pages up to 34, frame 1 on 34 itself, hidden beyond;
// a backward change landing on 34 keeps it hidden until the turn has ended.
TEST(CatalogBookmark, ShowsOnThePagesUpToTheGrowingOrders) {
  struct Row {
    const char* name;
    int growing, page;
    bool forward;
    bookmark::Look change, afterTurn;
  };
  const Row rows[] = {
      {"before its page", 30, 20, true, {true, 2}, {true, 2}},
      {"on its page going forward", 30, 34, true, {true, 1}, {true, 1}},
      {"on its page going backward", 30, 34, false, {false, 1}, {true, 1}},
      {"on the next index page", 30, 35, true, {false, 2}, {false, 2}},
      {"beyond it going backward", 30, 40, false, {false, 2}, {false, 2}},
      {"nothing grows", 0, 1, false, {false, 2}, {false, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const bookmark::Look change = bookmark::onPageChange(r.growing, r.page, r.forward);
    EXPECT_EQ(change, r.change);
    // The look from the page change is fed back in, since the end of the turn may only correct it:
    // on page 34 going backward, hidden at frame 1 becomes shown at frame 1.
    EXPECT_EQ(bookmark::afterTurn(r.growing, r.page, change), r.afterTurn);
  }
  EXPECT_EQ(bookmark::tapTarget(30, 12), 34);
  EXPECT_EQ(bookmark::tapTarget(30, 34), 0) << "its page shown: nothing";
  EXPECT_EQ(bookmark::tapTarget(0, 5), 0) << "nothing grows: nothing";
}

// Places 1 and 2 are always open; place o needs OPEN_CONDITION_COUNT[o] completed orders at
// lower places of its series; the growing order shows as growing wherever it stands.
TEST(CatalogOrderStates, UnlockByCompletedOrdersBelow) {
  using S = CatalogStatus;
  struct Row {
    const char* name;
    std::map<int, int> progress;  // order -> stored progress
    int growing;
    std::map<int, int> expect;  // order -> state
    int selected;
  };
  // In the second row, place 3 opens with two completed below it and place 5 with three, but three
  // are too few for place 6. Series 1 has no completions there, so order 3 stays locked: series
  // don't help each other.
  const Row rows[] = {
      {"a new game",
       {},
       0,
       {{1, S::ORDER_CAN_SELECT},
        {2, S::ORDER_CAN_SELECT},
        {3, S::ORDER_NOT_SELECTED},
        {11, S::ORDER_CAN_SELECT},
        {50, S::ORDER_NOT_SELECTED}},
       0},
      {"places 1, 2 and 4 of series 2 completed",
       {{11, 2}, {12, 2}, {14, 2}},
       0,
       {{11, S::ORDER_CLEARED},
        {12, S::ORDER_CLEARED},
        {13, S::ORDER_CAN_SELECT},
        {14, S::ORDER_CLEARED},
        {15, S::ORDER_CAN_SELECT},
        {16, S::ORDER_NOT_SELECTED},
        {20, S::ORDER_NOT_SELECTED},
        {3, S::ORDER_NOT_SELECTED}},
       0},
      {"a started order stays open, the growing one grows",
       {{1, 1}, {2, 2}},
       1,
       {{1, S::ORDER_SELECTED},
        {2, S::ORDER_CLEARED},
        {3, S::ORDER_CAN_SELECT},
        {4, S::ORDER_NOT_SELECTED}},
       1},
      {"a growing order at a locked place shows as growing",
       {},
       10,
       {{10, S::ORDER_SELECTED}, {9, S::ORDER_NOT_SELECTED}},
       10},
      {"completions above a place do not count for it",
       {{5, 2}, {6, 2}, {7, 2}},
       0,
       {{3, S::ORDER_NOT_SELECTED}, {4, S::ORDER_NOT_SELECTED}, {5, S::ORDER_CLEARED}},
       0},
      {"a completed order recorded as growing shows as completed",
       {{1, 2}},
       1,
       {{1, S::ORDER_CLEARED}, {3, S::ORDER_CAN_SELECT}},
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int selected = 0;
    std::vector<int> states = orderstates::build(
        [&](int s, int o) {
          // Turns series and place back into an order number: series 2, place 4 is 14. Orders
          // missing from the row read as progress 0, never started.
          auto it = r.progress.find((s - 1) * 10 + o);
          return it == r.progress.end() ? 0 : it->second;
        },
        r.growing, selected);
    // Fifty orders plus an unused slot 0, so states[n] is order n; asserted because the next loop
    // indexes by it.
    ASSERT_EQ(states.size(), 51u);
    for (const auto& [n, state] : r.expect) EXPECT_EQ(states[n], state) << "order " << n;
    EXPECT_EQ(selected, r.selected);
  }
}

// The growth-time texts of an order page for the table's values.
TEST(ContentsPageTexts, GrowthTimeWholeAndPerRank) {
  // The input is the seconds of one rank, and the total is four times that. From an hour up the
  // seconds are dropped: 1000 gives 4000 seconds, 1 hour 6 minutes 40, shown as 1時間06分.
  const std::pair<double, std::pair<std::string, std::string>> rows[] = {
      {60, {"4分00秒", "(1分00秒×4)"}},         {80, {"5分20秒", "(1分20秒×4)"}},
      {100, {"6分40秒", "(1分40秒×4)"}},        {120, {"8分00秒", "(2分00秒×4)"}},
      {160, {"10分40秒", "(2分40秒×4)"}},       {200, {"13分20秒", "(3分20秒×4)"}},
      {400, {"26分40秒", "(6分40秒×4)"}},       {500, {"33分20秒", "(8分20秒×4)"}},
      {600, {"40分00秒", "(10分00秒×4)"}},      {1000, {"1時間06分", "(16分40秒×4)"}},
      {10000, {"11時間06分", "(2時間46分×4)"}},
  };
  for (const auto& [t, texts] : rows) EXPECT_EQ(ContentsPage::needTimeTexts(t), texts) << t;
}

// Each needed item fewer than eight moves the row right by half a pitch; more than eight show
// the first eight where eight stand.
TEST(ContentsPageTexts, NeededItemRowIsCentred) {
  // Eight places across 512 give a pitch of 64, so each missing item shifts the row by 32: four
  // items start at 64 + 128 = 192. Without the cap at eight, eleven items would start at -32.
  const double x = 64, w = 512;
  EXPECT_DOUBLE_EQ(ContentsPage::needIconRow(8, x, w), 64);
  EXPECT_DOUBLE_EQ(ContentsPage::needIconRow(4, x, w), 64 + 4 * 32);
  EXPECT_DOUBLE_EQ(ContentsPage::needIconRow(1, x, w), 64 + 7 * 32);
  EXPECT_DOUBLE_EQ(ContentsPage::needIconRow(11, x, w), 64) << "more than eight: as eight";
}

// The index is the stand and the value the reward shown on it, 0 for an empty stand; slot 0 is
// unused. A single reward goes on stand 3, not stand 1, while two fill stands 1 and 2.
TEST(ContentsClearPageRewards, StandsByRewardCount) {
  EXPECT_EQ(ContentsClearPage::standsFor(1), (std::array<int, 4>{0, 0, 0, 1}));
  EXPECT_EQ(ContentsClearPage::standsFor(2), (std::array<int, 4>{0, 1, 2, 0}));
  EXPECT_EQ(ContentsClearPage::standsFor(3), (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(ContentsClearPage::standsFor(0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(ContentsClearPage::standsFor(4), (std::array<int, 4>{0, 1, 2, 3}))
      << "more than three: the first three";
}

}  // namespace
