/*
 * Works out page, section and order numbers for a book split by index pages. sectionOf scans the
 * index list, the catalog functions convert between orders and pages on top of it, and the
 * bookmark functions compare the shown page with the growing order's page. Apart from the constant
 * catalog map no state is kept, and a page or order of 0 means none.
 */
#include "catalog/BookPageMap.h"

#include <cstddef>

#include "state/Pro.h"

int BookPageMap::sectionOf(int page) const {
  int section = 0;
  // The last match wins, which relies on ascending index pages: page 14 in {1, 2, 13, 24, 35, 46}
  // gives section 2.
  for (std::size_t i = 0; i < indexPages.size(); ++i)
    if (page >= indexPages[i]) section = static_cast<int>(i);
  return section;
}

bool BookPageMap::isIndexPage(int page) const {
  for (int p : indexPages)
    if (p == page) return true;
  return false;
}

int BookPageMap::tabTarget(int tab) const {
  if (tab < 1 || tab > tabCount()) return 0;
  return indexPages[static_cast<std::size_t>(tab - 1)];
}

BookPageMap::Arrows BookPageMap::arrowsOn(int page) const {
  return {page > 1, page < maxPage};
}

namespace catalogpages {

const BookPageMap& map() {
  static const BookPageMap m{{CONTENTS_INDEX.begin(), CONTENTS_INDEX.end()}, MAX_PAGE_COUNT};
  return m;
}

int pageOfOrder(int orderNo) {
  int s = Pro::orderSeries(orderNo);
  // The 1 skips the contents page and s the index pages so far: order 11 in series 2 is on page
  // 14.
  return s == 0 ? 0 : orderNo + 1 + s;
}

int orderOfPage(int page) {
  if (page < 1 || page > MAX_PAGE_COUNT || map().isIndexPage(page)) return 0;
  // The inverse of pageOfOrder: page 14 in section 2 gives 14 - 1 - 2 = 11.
  return page - 1 - map().sectionOf(page);
}

std::vector<int> bottlesIndex(int series) {
  std::vector<int> pages{1};
  if (series < 1 || series > SERIES_COUNT) return pages;
  for (int o = 1; o <= ORDERS_PER_SERIES; ++o)
    pages.push_back(pageOfOrder((series - 1) * ORDERS_PER_SERIES + o));
  return pages;
}

}  // namespace catalogpages

namespace bookmark {

namespace {
int pageOf(int growing) {
  return catalogpages::pageOfOrder(growing);
}
}  // namespace

Look onPageChange(int growing, int page, bool forward) {
  if (pageOf(growing) == 0) return {false, 2};
  const int pg = pageOf(growing);
  Look look{true, page == pg ? 1 : 2};
  if (page > pg) look.visible = false;
  if (!forward && page == pg) look.visible = false;
  return look;
}

Look afterTurn(int growing, int page, Look shown) {
  const int pg = pageOf(growing);
  if (pg != 0 && page <= pg) shown.visible = true;
  return shown;
}

int tapTarget(int growing, int shownPage) {
  const int pg = pageOf(growing);
  return pg == 0 || pg == shownPage ? 0 : pg;
}

}  // namespace bookmark
