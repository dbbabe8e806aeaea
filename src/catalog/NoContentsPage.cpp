/*
 * Shows a locked order and the condition that opens it. A fill turns section and page into series
 * and index, looks the order up, and sets the heading and the condition text. The snapshot is
 * taken last so that it holds the new texts.
 */
#include "catalog/NoContentsPage.h"

#include <algorithm>
#include <string>

#include "catalog/CatalogPageParts.h"
#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "frame/TextReplace.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(NoContentsPage,
                {.symbol = "CatalogNoContentsPage", .child = "open_detail_text.open_detail_text"},
                {.symbol = "CatalogNoContentsPage", .child = "info_back.pattern_bottle"},
                {.symbol = "CatalogNoContentsPage", .child = "bottle_title_text.bottle_title_text"},
                {.symbol = "CatalogNoContentsPage", .child = "no_text.no_text"},
                {.symbol = "CatalogNoContentsPage", .child = "bottle_mark"});

NoContentsPage::NoContentsPage() : rt::MovieClip(SYMBOL) {
  setName("noContentsPage");
}

// Defined here because the unique_ptr needs the full TextReplace to destroy it, and the header
// only declares that class.
NoContentsPage::~NoContentsPage() = default;

void NoContentsPage::onConstruct() {
  park(*this);
  setMouseChildren(false);
  condition_ = std::make_unique<TextReplace>(catalogpage::textChild(*this, "open_detail_text"));
}

std::shared_ptr<rt::BitmapData> NoContentsPage::_set_with_page(
    int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  pageNo_ = page;
  const catalogpage::PageOrder at = catalogpage::orderOnPage(section, page);
  const int s = at.series, o = at.index;
  auto m = Main::getInstance();
  // Without a running game the page still fills, with a default-built order in place of the
  // looked-up one.
  OrderListManager order = m && m->pro ? catalogpage::orderView(*m->pro, s, o) : OrderListManager();
  catalogpage::showHeading(*this, "pattern_bottle", at, order.title);
  // The series picks the word directly, so it has to be a valid index of BOTTLE_PREFIX.
  if (condition_)
    condition_->replace({{"NAME:", std::string(Pro::BOTTLE_PREFIX[static_cast<size_t>(s)])},
                         {"VALUE:", std::to_string(Pro::getOpenConditionCount(o))}});
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}
