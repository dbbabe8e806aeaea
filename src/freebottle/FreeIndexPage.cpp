/*
 * Fills the album's opening page from the number of owned slots: it works out how many sections
 * are open, then labels and arms their buttons and blanks the rest. leads() answers from the count
 * of the latest fill, so a change in the owned slots needs another fill before it shows here.
 */
#include "freebottle/FreeIndexPage.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "freebottle/FreeBottlePageMap.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(FreeIndexPage, {.symbol = "FreeIndexPage"},
                {.symbol = "FreeIndexPage", .child = "button1.index_title_text"},
                {.symbol = "FreeIndexPage", .child = "button1.index_count_text"},
                {.symbol = "FreeIndexPage", .child = "button5.index_title_text"},
                {.symbol = "FreeIndexPage", .child = "button5.index_count_text"},
                {.symbol = "FreeIndexButton", .frames = 2},
                {.symbol = "FreeIndexPage", .child = "indexMark1"},
                {.symbol = "FreeIndexPage", .child = "indexMark5"});

namespace cp = cliputil;
namespace fp = freebottlepages;

FreeIndexPage::FreeIndexPage() : IndexPageBase(SYMBOL, "freeIndexPage", MAX_BUTTON_COUNT) {}

void FreeIndexPage::onConstruct() {
  park(*this);
}

std::shared_ptr<rt::BitmapData> FreeIndexPage::_set_with_page(
    int, int, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  forgetTap();
  auto m = Main::getInstance();
  const int n = fp::clampCount(m && m->saveData ? m->saveData->free_bottle_count_load() : 0);
  enabled_ = fp::enabledSections(n);
  auto clicks = clicks_.lock();
  for (int i = 1; i <= MAX_BUTTON_COUNT; ++i) {
    const std::string id = std::to_string(i);
    auto button = cp::clipAt(*this, buttonName(i));
    auto mark = cp::childAt(*this, "indexMark" + id);
    if (!button) continue;
    cp::noChildTaps(button);
    // Comes before the enabled check, so that a section found closed in this fill keeps no
    // listener from an earlier one.
    if (clicks) clicks->removeEventListener(button);
    if (i > enabled_) {
      button->gotoAndStop(2);
      cp::setText(cp::textAt(*button, "index_title_text"), "");
      cp::setText(cp::textAt(*button, "index_count_text"), "");
      cp::show(mark, false);
      continue;
    }
    button->gotoAndStop(1);
    armButton(button, i);
    // The page handed in through _set_index_list wins; a list too short to hold element i, such as
    // an empty one, falls back to the fixed page map.
    const int target = static_cast<size_t>(i) < pages_.size() ? pages_[static_cast<size_t>(i)]
                                                              : fp::INDEX_PAGES[i];
    cp::setText(cp::textAt(*button, "index_count_text"), fp::pageText(target));
    cp::setText(cp::textAt(*button, "index_title_text"), fp::sectionRangeText(i));
    cp::show(mark, true);
  }
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}
