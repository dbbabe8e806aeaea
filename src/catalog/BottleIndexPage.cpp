/*
 * Dresses ten order buttons for one series at a time and returns a picture of the finished page.
 * Setup finds the hidden drawing clip and measures one button's picture area; _set_index_list then
 * stores the page list and order states, which _set_with_page reads, so new states must be handed
 * over before the page is filled. The buttons are reused from series to series, so each filling
 * resets what the previous one left on them.
 */
#include "catalog/BottleIndexPage.h"

#include <algorithm>
#include <cmath>

#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Symbol.h"
#include "state/CatalogStatus.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(BottleIndexPage, {.symbol = "CatalogBottleIndexPage", .child = "titleMC"},
                {.symbol = "CatalogSeriesTitle", .frame = 5},
                {.symbol = "CatalogBottleIndexPage", .child = "selectedMark"},
                {.symbol = "CatalogBottleIndexPage", .child = "bottles.pictureOrigin"},
                {.symbol = "CatalogBottleIndexPage", .child = "bottles.bottleBack"},
                {.symbol = "CatalogSkinBack", .frame = 15},
                {.symbol = "CatalogBottleIndexPage", .child = "button1.pictureAria"},
                {.symbol = "CatalogBottleIndexPage", .child = "button1.bottleBack"},
                {.symbol = "CatalogBottleIndexPage", .child = "button1.pageText.pageText"},
                {.symbol = "CatalogBottleIndexPage", .child = "button1.nameText.nameText"},
                {.symbol = "CatalogBottleIndexPage", .child = "button10.pictureAria"},
                {.symbol = "CatalogOrderButton", .frame = 2}, {.symbol = "NoBottleIcon"});

BottleIndexPage::BottleIndexPage() : IndexPageBase(SYMBOL, "bottleIndexPage", BUTTON_COUNT) {}

void BottleIndexPage::onConstruct() {
  park(*this);
  cliputil::takeNoTaps(getChildByName("titleMC"));
  cliputil::takeNoTaps(getChildByName("selectedMark"));
  if (auto mark = getChildByName("selectedMark")) mark->setVisible(false);
  bottles_ = cliputil::childAs<rt::MovieClip>(*this, "bottles");
  if (bottles_) {
    bottles_->setVisible(false);
    cliputil::takeNoTaps(bottles_);
    catalogpage::OrderPictures::prepare(bottles_);
  }
  // The first button stands for all ten: their pictures share one size. Without its area both
  // sides keep their default of 1.
  if (auto b1 = cliputil::childAs<rt::DisplayObjectContainer>(*this, "button1")) {
    if (auto aria = b1->getChildByName("pictureAria")) {
      pictureW_ = catalogpage::pictureSide(aria->width());
      pictureH_ = catalogpage::pictureSide(aria->height());
    }
  }
}

// Only stores the lists; the buttons change at the next _set_with_page.
void BottleIndexPage::_set_index_list(const std::vector<int>& pages,
                                      const std::vector<int>& states) {
  pages_ = pages;
  states_ = states;
}

// The page argument is not read: the section alone, clamped to the known series, decides what is
// shown.
std::shared_ptr<rt::BitmapData> BottleIndexPage::_set_with_page(
    int section, int, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  forgetTap();
  const int s = std::clamp(section, 1, MainConstants::TERRARIUM_LENGTH);
  auto mark = getChildByName("selectedMark");
  if (mark) mark->setVisible(false);
  auto m = Main::getInstance();
  for (int i = 1; i <= BUTTON_COUNT; ++i) {
    auto button = cliputil::childAs<rt::MovieClip>(*this, buttonName(i));
    if (!button) continue;
    // Order numbers run on across the series: section 3, button 4 is (3 - 1) * 10 + 4 = 24.
    const int n = (s - 1) * MainConstants::COLLECTION_COUNT_MAX + i;
    // A number beyond the list reads as locked, which also covers a page filled before any list
    // was set.
    const int state = static_cast<size_t>(n) < states_.size() ? states_[static_cast<size_t>(n)]
                                                              : CatalogStatus::ORDER_NOT_SELECTED;
    std::shared_ptr<rt::BitmapData> picture;
    if (m && m->pro)
      picture = pictures_.get(*m->pro, s, i, state == CatalogStatus::ORDER_CLEARED, pictureW_,
                              pictureH_, bottles_);
    armButton(button, i);
    catalogpage::setText(*button, "pageText", catalogpage::pageLabel(targetOf(i)));
    catalogpage::setText(*button, "nameText",
                         m && m->pro ? catalogpage::orderView(*m->pro, s, i).title : "");
    // Back to frame 1 first, or a button left on frame 2 by a completed order of another series
    // would keep that look.
    button->gotoAndStop(1);
    auto aria = cliputil::childAs<rt::DisplayObjectContainer>(*button, "pictureAria");
    if (!aria) continue;
    // The area still holds the picture of the previous filling; without this they would pile up.
    aria->removeChildren();
    std::shared_ptr<rt::Bitmap> shown;
    if (state == CatalogStatus::ORDER_NOT_SELECTED) {
      shown = std::make_shared<rt::Bitmap>(rt::symbols().bitmapData(LOCKED_PICTURE));
      // The locked picture covers the backdrop, not the picture area. As a child of the area it
      // needs the difference of the two positions: a backdrop at x 10 and an area at x 25 give
      // -15.
      if (auto back = button->getChildByName("bottleBack"); back && shown->bitmapData()) {
        shown->setWidth(back->width());
        shown->setHeight(back->height());
        shown->setX(back->x() - aria->x());
        shown->setY(back->y() - aria->y());
      }
    } else {
      if (state == CatalogStatus::ORDER_CLEARED) button->gotoAndStop(2);
      // The mark was hidden before the loop, so it shows only in the series that holds the growing
      // order.
      if (state == CatalogStatus::ORDER_SELECTED && mark) {
        mark->setX(button->x());
        mark->setY(button->y());
        mark->setVisible(true);
      }
      shown = std::make_shared<rt::Bitmap>(picture);
    }
    // Only the locked picture is stretched to another size; order pictures were drawn for the
    // area's own size.
    shown->setSmoothing(state == CatalogStatus::ORDER_NOT_SELECTED);
    aria->addChild(shown);
  }
  if (auto title = cliputil::childAs<rt::MovieClip>(*this, "titleMC")) title->gotoAndStop(s);
  // Moved to the end of the child list so that no button covers it.
  if (mark) setChildIndex(mark, numChildren() - 1);
  // Taken last, so the picture includes the title and the mark; without a book position there is
  // none.
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}
