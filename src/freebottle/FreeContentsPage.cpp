/*
 * Fills one four-slot page of the album from the save data and turns taps on it into action codes.
 * A fill works out the page's first bottle, settles what the slots are, renders the pictures of
 * real bottles through one shared display, and arms the tappable slots. A tap just records a slot
 * and a pending code; the next _play_loop hands the code over, while the slot stays readable
 * through the selection methods. A paused page needs another fill before it takes taps again.
 */
#include "freebottle/FreeContentsPage.h"

#include <algorithm>
#include <cmath>

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "freebottle/FreeBottlePageMap.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "state/CatalogStatus.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(FreeContentsPage, {.symbol = "FreeContentsPage"},
                {.symbol = "FreeContentsPage", .child = "bottleBack1.numberText"},
                {.symbol = "FreeContentsPage", .child = "bottleBack4.numberText"},
                {.symbol = "FreeContentsPage", .child = "bottleBack1.bottleBack", .frame = 1},
                {.symbol = "FreeSlotBack", .frames = 4},
                {.symbol = "FreeSlotBackground", .frames = 15},
                {.symbol = "FreeContentsPage", .child = "picture_aria1"},
                {.symbol = "FreeContentsPage", .child = "picture_aria4"},
                {.symbol = "FreeContentsPage", .child = "gaku1"},
                {.symbol = "FreeContentsPage", .child = "gaku4"},
                {.symbol = "FreeContentsPage", .child = "indexMark"},
                {.symbol = "FreeContentsPage", .child = "no_text"},
                {.symbol = "FreeContentsPage", .child = "picture_origin._terrarium"});

namespace cp = cliputil;
namespace fp = freebottlepages;

namespace {

std::string id(int s) {
  return std::to_string(s);
}

}  // namespace

FreeContentsPage::FreeContentsPage() : rt::MovieClip(SYMBOL) {
  setName("contentsPage");
  if (auto m = Main::getInstance()) clicks_ = m->myClickManager;
}

void FreeContentsPage::onConstruct() {
  park(*this);
  for (const char* name : {"indexMark", "no_text", "picture_origin"})
    cp::takeNoTaps(cp::childAt(*this, name));
  if (auto origin = cp::childAt(*this, "picture_origin")) origin->setVisible(false);
  if (auto t = terrarium()) t->setVisible(false);
  for (int s = 1; s <= PAGE_BOTTLE_COUNT; ++s) {
    auto area = cp::childAt(*this, "picture_aria" + id(s));
    if (area) {
      // The sizes seen here are already reduced by AREA_SCALE, so dividing gives the full drawing
      // size: 120 shown becomes 200 pixels, with any fraction dropped. A missing area keeps size
      // 0, which drawBottle raises to 1.
      const double k = 1 / AREA_SCALE;
      areaSize_[static_cast<size_t>(s)] = {static_cast<int>(area->width() * k),
                                           static_cast<int>(area->height() * k)};
    }
    cp::takeNoTaps(area);
    cp::takeNoTaps(cp::childAt(*this, "gaku" + id(s)));
  }
}

std::shared_ptr<TerrariumALL> FreeContentsPage::terrarium() const {
  return std::dynamic_pointer_cast<TerrariumALL>(cp::childAt(*this, "picture_origin._terrarium"));
}

std::shared_ptr<rt::BitmapData> FreeContentsPage::_set_with_page(
    int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  pending_ = TAP_NONE;
  page_ = page;
  // Indexed by bottle number, with element 0 unused. Starting from nulls drops the pictures of the
  // previously shown page, so pictureOf answers for this page alone.
  pictures_.assign(fp::BOTTLE_COUNT + 1, nullptr);
  auto m = Main::getInstance();
  SaveData* save = m ? m->saveData.get() : nullptr;
  const int n = fp::clampCount(save ? save->free_bottle_count_load() : 0);
  // Takes off the opening index page and the index pages of the sections up to this one, then
  // counts in fours. Page 3 in section 1 gives 1; page 9 in section 2 gives (9 - 2 - 2) * 4 + 1 =
  // 21.
  first_ = (page - section - 2) * PAGE_BOTTLE_COUNT + 1;
  cp::setText(cp::textAt(*this, "no_text"), fp::noText(first_) + " ~ " + fp::noText(first_ + 3));
  cp::gotoAndStop(cp::clipAt(*this, "indexMark"), std::clamp(section, 1, fp::SECTION_COUNT));
  auto display = terrarium();
  // The display is turned on for the drawing calls in the loop and off again before the page
  // snapshot.
  if (display) display->setVisible(true);
  auto clicks = clicks_.lock();
  std::weak_ptr<FreeContentsPage> self =
      std::static_pointer_cast<FreeContentsPage>(shared_from_this());
  for (int s = 1; s <= PAGE_BOTTLE_COUNT; ++s) {
    const int bottle = first_ - 1 + s;
    auto slot = cp::clipAt(*this, "bottleBack" + id(s));
    auto area = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        cp::childAt(*this, "picture_aria" + id(s)));
    auto frame = cp::childAt(*this, "gaku" + id(s));
    // Hidden before the state is known, so a slot that showed a bottle at the last fill doesn't
    // keep that picture when it is now empty, for sale or locked.
    cp::show(area, false);
    cp::show(frame, false);
    if (!slot) continue;
    cp::noChildTaps(slot);
    // The slot clips are reused from fill to fill, so the old listener goes first; a slot that is
    // now locked ends up with none.
    if (clicks) clicks->removeEventListener(slot);
    const bool inBook = bottle >= 1 && bottle <= fp::BOTTLE_COUNT;
    const int kind = inBook && save ? save->free_bottle_bottleKind_load(bottle) : 0;
    const fp::SlotState state = inBook ? fp::slotState(bottle, n, kind) : fp::SlotState::Locked;
    int tap = TAP_NONE;
    switch (state) {
      case fp::SlotState::OwnedEmpty:
        slot->gotoAndStop(SLOT_EMPTY);
        cp::setText(cp::textAt(*slot, "numberText"), fp::twoDigits(bottle));
        tap = TAP_CREATE;
        break;
      case fp::SlotState::Bottle: {
        slot->gotoAndStop(SLOT_BOTTLE);
        cp::setText(cp::textAt(*slot, "numberText"), fp::noText(bottle));
        cp::gotoAndStop(cp::clipAt(*slot, "bottleBack"),
                        save ? save->free_bottle_skin_load(bottle) : 1);
        auto pic = drawBottle(bottle, s);
        pictures_[static_cast<size_t>(bottle)] = pic;
        if (area) {
          area->removeChildren();
          if (pic) area->addChild(std::make_shared<rt::Bitmap>(pic, "auto", true));
        }
        cp::show(area, true);
        cp::show(frame, true);
        tap = TAP_OPEN;
        break;
      }
      case fp::SlotState::BuySlot:
        slot->gotoAndStop(SLOT_BUY);
        cp::setText(cp::textAt(*slot, "numberText"), fp::twoDigits(bottle));
        tap = TAP_BUY;
        break;
      case fp::SlotState::Locked:
        slot->gotoAndStop(SLOT_LOCKED);
        break;
    }
    if (tap != TAP_NONE && clicks) {
      // The tap code is captured at fill time, so a change in what a slot holds needs a new fill
      // before taps report it. The weak pointer keeps the listener from holding the page alive.
      clicks->addEventListener(slot, [self, s, tap](rt::MouseEvent&) {
        if (auto p = self.lock()) p->onSlot(s, tap);
      });
      clicks->setKey(slot, s);
    }
  }
  if (display) display->setVisible(false);
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}

// The bottle is loaded into the display just before the drawing, since the other slots reuse the
// same display. The bitmap starts transparent, and its sides are held within 1..kMaxSide. Returns
// null if the art lacks the display or its origin.
std::shared_ptr<rt::BitmapData> FreeContentsPage::drawBottle(int bottle, int slot) {
  auto display = terrarium();
  auto origin = cp::childAt(*this, "picture_origin");
  if (!display || !origin) return nullptr;
  display->_terrarium_reload_for_free(bottle);
  const auto& size = areaSize_[static_cast<size_t>(slot)];
  const int w = std::clamp(size[0], 1, rt::BitmapData::kMaxSide);
  const int h = std::clamp(size[1], 1, rt::BitmapData::kMaxSide);
  auto pic = std::make_shared<rt::BitmapData>(w, h, true, 0);
  pic->draw(*origin);
  return pic;
}

void FreeContentsPage::onSlot(int slot, int tap) {
  if (auto m = Main::getInstance(); m && m->soundMaster)
    m->soundMaster->playSE(SoundMaster::SE_WOOD_BUTTON);
  pending_ = tap;
  selected_ = slot;
}

// Reading the tap clears it, so one tap gives one action. Two taps between steps leave the later
// one, as onSlot overwrites both the code and the slot.
int FreeContentsPage::_play_loop() {
  const int tap = pending_;
  pending_ = TAP_NONE;
  switch (tap) {
    case TAP_CREATE:
      return CatalogStatus::CREATE;
    case TAP_BUY:
      return CatalogStatus::EXTEND;
    case TAP_OPEN:
      return CatalogStatus::EDIT;
    default:
      return CatalogStatus::NO_ACTION;
  }
}

std::shared_ptr<rt::BitmapData> FreeContentsPage::pictureOf(int bottle) const {
  if (bottle < 1 || static_cast<size_t>(bottle) >= pictures_.size()) return nullptr;
  return pictures_[static_cast<size_t>(bottle)];
}

// With first_ at 21 and slot 3 selected this asks for bottle 23. Before the first fill it asks for
// bottle 0 and gets null.
std::shared_ptr<rt::BitmapData> FreeContentsPage::_selectedBottlePicture() const {
  return pictureOf(first_ - 1 + selected_);
}

void FreeContentsPage::_remove() {
  auto clicks = clicks_.lock();
  if (!clicks) return;
  for (int s = 1; s <= PAGE_BOTTLE_COUNT; ++s)
    if (auto b = cp::childAt(*this, "bottleBack" + id(s))) clicks->removeEventListener(b);
}

void FreeContentsPage::_pause() {
  park(*this);
  _remove();
}
