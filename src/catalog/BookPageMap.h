#pragma once

// The page arithmetic of the book screens, as plain values and functions: which section a page
// belongs to, where the jump tabs lead, which arrows show, and (the catalog's) where each order's
// page is and when the bookmark to the growing order shows.
//
// A book's pages are numbered from 1. Its index pages (`indexPages`, 0-based: element 0 is the
// contents page 1, element k the index page of section k) split it into sections; jump tab k
// (1-based) leads to indexPages[k - 1].

#include <array>
#include <vector>

struct BookPageMap {
  std::vector<int> indexPages;  // ascending; indexPages[0] is 1
  int maxPage = 1;              // the last page that may be shown

  // The largest section i with page >= indexPages[i] (getBottleNo); 0 for pages before the
  // first index page.
  int sectionOf(int page) const;
  bool isIndexPage(int page) const;
  // The page jump tab k (1..) leads to; 0 for a tab the book does not have.
  int tabTarget(int tab) const;
  // The tab that shows the section of `page` (section + 1).
  int tabOfPage(int page) const { return sectionOf(page) + 1; }
  int tabCount() const { return static_cast<int>(indexPages.size()); }

  struct Arrows {
    bool left = false;
    bool right = false;
    bool operator==(const Arrows&) const = default;
  };
  // On the first page only the right arrow shows, on the last only the left one.
  Arrows arrowsOn(int page) const;
};

// The catalog's 56 pages: the contents page, then per series an index page and its ten orders.
namespace catalogpages {

constexpr int MAX_PAGE_COUNT = 56;
constexpr int ORDER_COUNT = 50;
constexpr int SERIES_COUNT = 5;
constexpr int ORDERS_PER_SERIES = 10;
// Element 0 the contents page, element s the index page of series s (INDEX_PAGES too).
constexpr std::array<int, 6> CONTENTS_INDEX = {1, 2, 13, 24, 35, 46};

const BookPageMap& map();

// Order N (1..50) is on page N + 1 + series(N); 0 for any other N.
int pageOfOrder(int orderNo);
// The order shown on page p (p - 1 - section); 0 for the contents and index pages and pages
// outside the book.
int orderOfPage(int page);
// BOTTLES_INDEX[s]: [1, then the pages of the series' orders at places 1..10]; series outside
// 1..5 give the contents page alone.
std::vector<int> bottlesIndex(int series);

}  // namespace catalogpages

// The bookmark to the growing order's page. `growing` is the order the scene knows as growing
// (0 for none); its page P(G) = G + 1 + ceil(G / 10).
namespace bookmark {

struct Look {
  bool visible = false;
  int frame = 2;  // 1 lying in the growing order's own page, 2 standing out of the book
  bool operator==(const Look&) const = default;
};

// The bookmark after a change to page p. It shows on the pages up to the growing order's
// page, on that page as frame 1; a backward change landing on it keeps it hidden until the
// turn has ended.
Look onPageChange(int growing, int page, bool forward);
// The end-of-turn rule: shown again on the pages up to the growing order's page. `shown` is
// the look before; the frame is kept.
Look afterTurn(int growing, int page, Look shown);
// Where a tap on it leads: the growing order's page, or 0 (nothing) when that page is shown or
// nothing grows.
int tapTarget(int growing, int shownPage);

}  // namespace bookmark
