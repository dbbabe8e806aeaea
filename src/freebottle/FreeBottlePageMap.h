#pragma once

// The album's page arithmetic as plain functions: which page shows which bottle, which slot a
// bottle is in, the last page and the enabled tabs for a slot count, the states of the slots and
// the number texts the pages write.
//
// The album has at most 31 pages. Page 1 is the contents page; then five sections of 20 bottles,
// each an index page followed by five bottle pages of four slots:
//
//   page   1         contents                         section 0
//   pages  2 | 3-7   index | bottles 1-20             section 1
//   pages  8 | 9-13  index | bottles 21-40            section 2
//   pages 14 | 15-19 index | bottles 41-60            section 3
//   pages 20 | 21-25 index | bottles 61-80            section 4
//   pages 26 | 27-31 index | bottles 81-100           section 5
//
// With N owned slots (4 to 100), bottle m is a bottle when m <= N and its glass kind is not 0,
// owned empty when m <= N and its kind is 0, the buy slot when m = N + 1 and locked beyond. The
// last page is the one holding the buy slot, or page 31 once all 100 slots are owned.

#include <array>
#include <string>
#include <vector>

#include "catalog/BookPageMap.h"

namespace freebottlepages {

constexpr int MAX_PAGE_COUNT = 31;
constexpr int SECTION_COUNT = 5;
constexpr int PAGE_BOTTLE_COUNT = 4;
constexpr int PAGES_PER_SECTION = 5;  // bottle pages; MAX_BUTTON_COUNT of the index pages
constexpr int SECTION_BOTTLE_COUNT = PAGE_BOTTLE_COUNT * PAGES_PER_SECTION;
constexpr int BOTTLE_COUNT = SECTION_BOTTLE_COUNT * SECTION_COUNT;
constexpr int TAB_COUNT = 6;

// Element 0 the contents page, element k the index page of section k. Jump tab i leads to
// element i - 1, the contents page's section button k to element k.
constexpr std::array<int, 6> INDEX_PAGES = {1, 2, 8, 14, 20, 26};
// Element k the first bottle page of section k.
constexpr std::array<int, 6> FREE_CONTENTS_INDEX = {1, 3, 9, 15, 21, 27};

// BOTTLES_INDEX[k]: [1, then the five bottle pages of section k]; the index page's button i
// leads to element i. A section outside 1..5 gives [1] alone.
std::vector<int> bottlesIndex(int section);

// The album as the shared paging takes it: its index pages and the last page for N slots.
BookPageMap bookMap(int count);

// The largest section i in 0..5 with page >= INDEX_PAGES[i] (getBottleNo).
int sectionOf(int page);
bool isIndexPage(int page);  // the contents page or a section's index page
bool isBottlePage(int page);

// The bottle in slot s (1..4) of bottle page p: (p - 2 - section) * 4 + s; 0 when p is not a
// bottle page of the album or s is outside 1..4.
int bottleOf(int page, int slot);
// The first bottle of bottle page p, 0 for any other page.
int firstBottleOf(int page);
// The page and the slot (1..4) of bottle m (1..100); 0 outside.
int pageOfBottle(int bottle);
int slotOfBottle(int bottle);

// The slot count held within what the album can show: 4 to 100.
int clampCount(int count);
// The last page for N owned slots: min(31, ceil((N + 1) / 4) + 1 + ceil((N + 1) / 20)).
int maxPageCount(int count);
// The jump tabs that lead somewhere (maxIndexCount): ceil((last page - 1) / 6) + 1.
int maxIndexCount(int count);
// The sections of the contents page with owned slots: ceil(N / 20).
int enabledSections(int count);
// How many page buttons of section k's index page lead to an owned slot or the buy slot:
// ceil((N + 1 - 20 (k - 1)) / 4), within 0..5.
int enabledIndexButtons(int section, int count);

enum class SlotState { Bottle, OwnedEmpty, BuySlot, Locked };
// `kind` is the bottle's glass kind (0 while its slot holds no bottle).
SlotState slotState(int bottle, int count, int kind);

// The looks of the six jump tabs (index 1..6) on a page of `section`: frame 1 normal and
// enabled, 2 the shown section's (enabled), 3 disabled beyond maxIndexCount.
struct TabLook {
  int frame = 1;
  bool enabled = true;
  bool operator==(const TabLook&) const = default;
};
std::array<TabLook, TAB_COUNT + 1> jumpButtons(int section, int count);

struct Arrows {
  bool left = false;
  bool right = false;
  bool operator==(const Arrows&) const = default;
};
// On page 1 only the right arrow, on the last page only the left one, else both.
Arrows arrowsOn(int page, int maxPage);

// Number texts: "07" (at least two digits), "NO.7", "NO.07".
std::string twoDigits(int n);
std::string noText(int n);
std::string noTwoDigits(int n);
// "NO.1 ~ NO.20": the contents page's section button k.
std::string sectionRangeText(int section);
// "NO.21~NO.40": the title of section k's index page.
std::string indexTitleText(int section);
// "NO.1 ~ NO.4": the range of bottle page p.
std::string pageRangeText(int page);
// "P" followed by the page number.
std::string pageText(int page);

}  // namespace freebottlepages
