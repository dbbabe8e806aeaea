/*
 * Fills the contents buttons, arming each through the shared base and labelling it with the page
 * it leads to, then returns a snapshot of the result.
 */
#include "catalog/IndexPage.h"

#include "catalog/CatalogPageParts.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(IndexPage, {.symbol = "CatalogIndexPage", .child = "button1.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button2.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button3.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button4.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button5.index_text.index_text"});

IndexPage::IndexPage() : IndexPageBase(SYMBOL, "indexPage", BUTTON_COUNT) {}

void IndexPage::onConstruct() {
  park(*this);
}

std::shared_ptr<rt::BitmapData> IndexPage::_set_with_page(
    int, int, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  // A tap left from an earlier visit would otherwise be reported as a jump at the next poll.
  forgetTap();
  for (int i = 1; i <= BUTTON_COUNT; ++i) {
    auto button = cliputil::childAs<rt::DisplayObjectContainer>(*this, buttonName(i));
    if (!button) continue;
    armButton(button, i);
    // Label and jump read the same list, so the list has to be set before the fill; an index
    // beyond it is labelled from page 0.
    catalogpage::setText(*button, "index_text", catalogpage::pageLabel(targetOf(i)));
  }
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}
