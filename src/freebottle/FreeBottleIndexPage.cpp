/*
 * Fills the index page of one section from the save and from the thumbnails handed in.
 * _set_index_list has to come first, since _set_with_page takes the button targets and pictures
 * from what it stored. The fill then walks the buttons and their icons, choosing each icon's look
 * through slotState, and ends with the title and a snapshot for the page turn. The number of
 * enabled buttons is kept in enabledButtons_, which decides later whether a tapped button leads
 * anywhere.
 */
#include "freebottle/FreeBottleIndexPage.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "freebottle/FreeBottlePageMap.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(FreeBottleIndexPage, {.symbol = "FreeBottleIndexPage"},
                {.symbol = "FreeBottleIndexPage", .child = "titleText"},
                {.symbol = "FreeBottleIndexPage", .child = "indexMark"},
                {.symbol = "FreeIndexMark", .frames = 5},
                {.symbol = "FreeBottleIndexPage", .child = "button1.pageText"},
                {.symbol = "FreeBottleIndexPage", .child = "button5.pageText"},
                {.symbol = "FreeSectionIndexButton", .frames = 2},
                {.symbol = "FreeSectionIndexButton", .stop = 1},
                {.symbol = "FreeSectionIndexButton", .child = "dummy"},
                {.symbol = "FreeSectionIndexButton", .child = "icon1.numberText"},
                {.symbol = "FreeSectionIndexButton", .child = "icon1.button"},
                {.symbol = "FreeSectionIndexButton", .child = "icon4.numberText"},
                {.symbol = "FreeSectionIndexButton", .child = "pictureAria1"},
                {.symbol = "FreeSectionIndexButton", .child = "pictureAria4"},
                {.symbol = "FreeSectionIndexIcon", .frames = 5});

namespace cp = cliputil;
namespace fp = freebottlepages;

FreeBottleIndexPage::FreeBottleIndexPage()
    : IndexPageBase(SYMBOL, "freeBottleIndexPage", MAX_BUTTON_COUNT) {}

void FreeBottleIndexPage::onConstruct() {
  park(*this);
  cp::takeNoTaps(cp::childAt(*this, "indexMark"));
  cp::takeNoTaps(cp::childAt(*this, "titleText"));
}

void FreeBottleIndexPage::_set_index_list(
    const std::vector<int>& pages, const std::vector<std::shared_ptr<rt::BitmapData>>& thumbnails) {
  // Both lists are copied. The thumbnails are shared pointers, so a picture renewed in the
  // caller's list afterwards does not show here until the list is set again.
  pages_ = pages;
  thumbnails_ = thumbnails;
}

std::string FreeBottleIndexPage::setFreeBottleNo(int n) {
  return fp::twoDigits(n);
}

bool FreeBottleIndexPage::buttonEnabled(int i) const {
  return i >= 1 && i <= enabledButtons_;
}

std::shared_ptr<rt::BitmapData> FreeBottleIndexPage::_set_with_page(
    int section, int, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  // The page object is reused for all sections, so a tap noted on the previous fill must not count
  // for this one.
  forgetTap();
  auto m = Main::getInstance();
  SaveData* save = m ? m->saveData.get() : nullptr;
  // Without a save the count of 0 is raised to the minimum of 4, so the page shows four empty
  // slots and a buy slot.
  const int n = fp::clampCount(save ? save->free_bottle_count_load() : 0);
  // A section outside 1..5 is shown as section 1, which keeps the frame and the bottle numbers
  // below in range.
  const int k = section < 1 || section > fp::SECTION_COUNT ? 1 : section;
  // The bottles ahead of this section: 40 for section 3, whose first bottle is 41.
  const int before = fp::SECTION_BOTTLE_COUNT * (k - 1);
  enabledButtons_ = fp::enabledIndexButtons(k, n);
  cp::gotoAndStop(cp::clipAt(*this, "indexMark"), k);
  auto clicks = clicks_.lock();
  for (int i = 1; i <= MAX_BUTTON_COUNT; ++i) {
    auto button = cp::clipAt(*this, buttonName(i));
    if (!button) continue;
    cp::noChildTaps(button);
    const int target = targetOf(i);
    // The page is filled many times with the same buttons, so the old listener goes before the
    // button is armed again; otherwise listeners could pile up.
    if (clicks) clicks->removeEventListener(button);
    armButton(button, i);
    auto pageText = cp::childAt(*button, "pageText");
    cp::setText(cp::textAt(*button, "pageText"), fp::pageText(target));
    const bool enabled = i <= enabledButtons_;
    // Taps, frame, page text and icons all follow the same flag, so a greyed button cannot look
    // live or the other way round.
    if (clicks) clicks->setClickFlg(button, enabled);
    button->gotoAndStop(enabled ? 2 : 1);
    cp::show(pageText, enabled);
    for (int j = 1; j <= ICON_COUNT; ++j) {
      const std::string id = std::to_string(j);
      auto icon = cp::clipAt(*button, "icon" + id);
      auto host = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
          cp::childAt(*button, "pictureAria" + id));
      cp::takeNoTaps(host);
      // Hidden at the start for every slot; only a slot with a bottle shows it again. A picture
      // from the section shown before therefore cannot remain on an empty or locked slot.
      cp::show(host, false);
      if (!icon) continue;
      cp::takeNoTaps(icon);
      icon->setVisible(enabled);
      if (!enabled) continue;
      // Section 2, button 3, icon 2 gives 20 + 4 * 2 + 2 = 30, the bottle in slot 2 of page 11.
      const int bottle = before + fp::PAGE_BOTTLE_COUNT * (i - 1) + j;
      const int kind = save ? save->free_bottle_bottleKind_load(bottle) : 0;
      // The text field is looked up at each call, after the icon has gone to its frame, because a
      // frame change can change the children.
      auto number = [&](const std::string& text) {
        cp::setText(cp::textAt(*icon, "numberText"), text);
      };
      // An enabled button can mix states: with 6 slots owned, button 2 shows 5 and 6 as owned, 7
      // as the buy slot and 8 locked.
      switch (fp::slotState(bottle, n, kind)) {
        case fp::SlotState::BuySlot:
          icon->gotoAndStop(ICON_BUY);
          cp::show(cp::childAt(*icon, "button"), false);
          number(setFreeBottleNo(bottle));
          break;
        case fp::SlotState::Locked:
          icon->gotoAndStop(ICON_LOCKED);
          break;
        case fp::SlotState::OwnedEmpty:
          icon->gotoAndStop(ICON_EMPTY);
          cp::show(cp::childAt(*icon, "button"), false);
          number(setFreeBottleNo(bottle));
          break;
        case fp::SlotState::Bottle: {
          icon->gotoAndStop(ICON_BOTTLE);
          cp::show(cp::childAt(*icon, "button"), true);
          number(fp::noTwoDigits(bottle));
          if (!host) break;
          host->removeChildren();
          // The list is indexed by bottle number. A list too short, or a null entry, leaves the
          // icon without a picture.
          const auto& pic = static_cast<size_t>(bottle) < thumbnails_.size()
                                ? thumbnails_[static_cast<size_t>(bottle)]
                                : nullptr;
          if (pic) host->addChild(std::make_shared<rt::Bitmap>(pic, "auto", false));
          host->setVisible(true);
          break;
        }
      }
    }
  }
  cp::setText(cp::textAt(*this, "titleText"), fp::indexTitleText(k));
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}
