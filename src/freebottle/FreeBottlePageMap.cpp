/*
 * Turns slot counts, pages and bottle numbers into one another by plain arithmetic, with no state
 * of its own. The functions build on two helpers, ceilDiv and sectionOf, and on clampCount, which
 * the count functions apply themselves, so callers may pass a raw count. Page and bottle lookups
 * answer 0 for input outside the album.
 */
#include "freebottle/FreeBottlePageMap.h"

#include <algorithm>

namespace freebottlepages {

namespace {

// Rounds up for positive a, so 5 over 4 gives 2. Zero and negative values give 0, which is what a
// section lying wholly beyond the owned slots needs.
int ceilDiv(int a, int b) {
  return a <= 0 ? 0 : (a + b - 1) / b;
}

bool validSection(int section) {
  return section >= 1 && section <= SECTION_COUNT;
}

}  // namespace

std::vector<int> bottlesIndex(int section) {
  std::vector<int> pages = {1};
  if (!validSection(section)) return pages;
  for (int i = 0; i < PAGES_PER_SECTION; ++i)
    pages.push_back(FREE_CONTENTS_INDEX[static_cast<size_t>(section)] + i);
  return pages;
}

BookPageMap bookMap(int count) {
  return BookPageMap{{INDEX_PAGES.begin(), INDEX_PAGES.end()}, maxPageCount(count)};
}

int sectionOf(int page) {
  int section = 0;
  // The index pages ascend, so the last match is the largest. Page 9 passes 1, 2 and 8 and ends at
  // section 2.
  for (size_t i = 0; i < INDEX_PAGES.size(); ++i)
    if (page >= INDEX_PAGES[i]) section = static_cast<int>(i);
  return section;
}

bool isIndexPage(int page) {
  return std::find(INDEX_PAGES.begin(), INDEX_PAGES.end(), page) != INDEX_PAGES.end();
}

bool isBottlePage(int page) {
  return page >= 1 && page <= MAX_PAGE_COUNT && !isIndexPage(page);
}

int firstBottleOf(int page) {
  if (!isBottlePage(page)) return 0;
  // Takes off the contents page and the index pages so far: page 9 in section 2 gives (9 - 2 - 2)
  // * 4 + 1 = 21.
  return (page - 2 - sectionOf(page)) * PAGE_BOTTLE_COUNT + 1;
}

int bottleOf(int page, int slot) {
  if (slot < 1 || slot > PAGE_BOTTLE_COUNT) return 0;
  const int first = firstBottleOf(page);
  return first == 0 ? 0 : first - 1 + slot;
}

int pageOfBottle(int bottle) {
  if (bottle < 1 || bottle > BOTTLE_COUNT) return 0;
  const int k = ceilDiv(bottle, SECTION_BOTTLE_COUNT);
  // The inverse of bottleOf. Bottle 30 is in section 2, so 2 + 6 + ceil(10 / 4) = 11.
  return 2 + (PAGES_PER_SECTION + 1) * (k - 1) +
         ceilDiv(bottle - SECTION_BOTTLE_COUNT * (k - 1), PAGE_BOTTLE_COUNT);
}

int slotOfBottle(int bottle) {
  if (bottle < 1 || bottle > BOTTLE_COUNT) return 0;
  return (bottle - 1) % PAGE_BOTTLE_COUNT + 1;
}

int clampCount(int count) {
  return std::clamp(count, PAGE_BOTTLE_COUNT, BOTTLE_COUNT);
}

int maxPageCount(int count) {
  const int n = clampCount(count);
  // With 20 slots the buy slot is bottle 21, so 6 + 1 + 2 = 9, the first bottle page of section 2.
  // With 100 the sum is 33 and the limit of 31 applies.
  return std::min(MAX_PAGE_COUNT,
                  ceilDiv(n + 1, PAGE_BOTTLE_COUNT) + 1 + ceilDiv(n + 1, SECTION_BOTTLE_COUNT));
}

int maxIndexCount(int count) {
  return ceilDiv(maxPageCount(count) - 1, PAGES_PER_SECTION + 1) + 1;
}

int enabledSections(int count) {
  return ceilDiv(clampCount(count), SECTION_BOTTLE_COUNT);
}

int enabledIndexButtons(int section, int count) {
  if (!validSection(section)) return 0;
  // The extra 1 counts the buy slot. With 20 slots, section 2 gets 21 - 20 = 1 and so one button,
  // while section 3 gets -19 and none.
  const int c = clampCount(count) + 1 - SECTION_BOTTLE_COUNT * (section - 1);
  return std::clamp(ceilDiv(c, PAGE_BOTTLE_COUNT), 0, PAGES_PER_SECTION);
}

SlotState slotState(int bottle, int count, int kind) {
  const int n = clampCount(count);
  if (bottle <= n) return kind == 0 ? SlotState::OwnedEmpty : SlotState::Bottle;
  if (bottle == n + 1) return SlotState::BuySlot;
  return SlotState::Locked;
}

std::array<TabLook, TAB_COUNT + 1> jumpButtons(int section, int count) {
  std::array<TabLook, TAB_COUNT + 1> tabs{};
  const int enabled = maxIndexCount(count);
  const int shown = std::clamp(section, 0, SECTION_COUNT) + 1;
  for (int i = 1; i <= TAB_COUNT; ++i) {
    TabLook& t = tabs[static_cast<size_t>(i)];
    // The shown tab is tested first, so it stays enabled even beyond the limit. Element 0 is
    // unused.
    if (i == shown)
      t = {2, true};
    else if (i > enabled)
      t = {3, false};
  }
  return tabs;
}

Arrows arrowsOn(int page, int maxPage) {
  if (page <= 1) return {false, true};
  if (page >= maxPage) return {true, false};
  return {true, true};
}

std::string twoDigits(int n) {
  std::string s = std::to_string(n);
  // Only 0 to 9 get a leading zero; 100 and negative numbers stay as they are.
  return n >= 0 && n < 10 ? "0" + s : s;
}

std::string noText(int n) {
  return "NO." + std::to_string(n);
}

std::string noTwoDigits(int n) {
  return "NO." + twoDigits(n);
}

std::string sectionRangeText(int section) {
  const int a = SECTION_BOTTLE_COUNT * (section - 1) + 1;
  return noText(a) + " ~ " + noText(a + SECTION_BOTTLE_COUNT - 1);
}

std::string indexTitleText(int section) {
  const int b = SECTION_BOTTLE_COUNT * (section - 1);
  return noText(b + 1) + "~" + noText(b + SECTION_BOTTLE_COUNT);
}

std::string pageRangeText(int page) {
  const int f = firstBottleOf(page);
  return noText(f) + " ~ " + noText(f + PAGE_BOTTLE_COUNT - 1);
}

std::string pageText(int page) {
  return "P" + std::to_string(page);
}

}  // namespace freebottlepages
