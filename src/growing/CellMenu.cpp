/*
 * Fills the item label from a kind and a number. Construction leaves the clip parked, hidden and
 * closed to taps; each _set_stat call then picks the label's frame, the icon's picture and the
 * name, but does not show the label. The application object is held weakly and looked up at each
 * use, so without it the name is empty and the rank counts as 0.
 */
#include "growing/CellMenu.h"

#include "frame/BitmapDataMaster.h"
#include "frame/Main.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/Pro.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(CellMenu, {.symbol = "CellMenu", .frame = 3}, {.symbol = "CellMenu", .stop = 1},
                {.symbol = "CellMenu", .child = "flowerName"},
                {.symbol = "CellMenu", .child = "icon.icon1", .frame = 1},
                {.symbol = "CellMenu", .child = "_shitaji"},
                {.symbol = "CellMenuIcon", .child = "icon1", .frame = 1},
                {.symbol = "CellMenuIcon", .child = "icon2", .frame = 2},
                {.symbol = "CellMenuIcon", .child = "icon3", .frame = 3},
                {.symbol = "CellMenuIcon", .child = "_select_anim"},
                {.symbol = "CellMenuWoodIcons", .frame = 10},
                {.symbol = "CellMenuFlowerIcons", .frame = 40},
                {.symbol = "CellMenuObjIcons", .frame = 50},
                {.symbol = "CellMenuSelect", .frame = 2});

CellMenu::CellMenu(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("cellMenu");
  backdropKind_ = 2;  // an invisible hit rectangle, not the dim backdrop
}

void CellMenu::onConstruct() {
  PopUpBase::onConstruct();
  setMouseEnabled(false);
  setMouseChildren(false);
  setX(PARK_X);
  setY(0);
  setVisible(false);
  for (const char* n : {"flowerName", "icon", "_shitaji"})
    cliputil::takeNoTaps(cliputil::childAt(*this, n));
  if (auto sel = cliputil::clipAt(*this, "icon._select_anim")) {
    sel->gotoAndStop(2);
    sel->setVisible(false);
  }
  if (auto m = main.lock(); m && m->bitmapDataMaster)
    digits_ = m->bitmapDataMaster->numMiniBitmapdata_cash();
}

void CellMenu::_set_stat(int /*slot*/, int kind, int item) {
  auto m = main.lock();
  // Fetches the digit pictures again after _remove has dropped them, or when construction found no
  // bitmap master.
  if (m && m->bitmapDataMaster && digits_.empty())
    digits_ = m->bitmapDataMaster->numMiniBitmapdata_cash();
  const std::string name = m && m->pro ? m->pro->itemName(kind, item) : std::string();
  auto icon = cliputil::clipAt(*this, "icon");
  if (kind == Main::FRAME_PLANT_FLOWER || kind == Main::FRAME_PLANT_WOOD) {
    const int rank = m && m->saveData ? m->saveData->order_lv_load() : 0;
    const bool bloomed = rank >= Main::PLANT_RANK_MAX;
    gotoAndStop(bloomed ? 2 : 1);
    setMouseChildren(bloomed);
    if (icon) {
      // The icon goes to the kind's frame before its holder is looked up, as each holder belongs
      // to its own frame. Flower 7 gives icon frame 2, then icon2 at frame 7; a number below 1
      // shows frame 1.
      icon->gotoAndStop(kind);
      if (auto pictures =
              cliputil::clipAt(*icon, kind == Main::FRAME_PLANT_FLOWER ? "icon2" : "icon1"))
        pictures->gotoAndStop(std::max(item, 1));
    }
  } else {
    // Every kind other than tree or flower lands here, the empty kind 4 included.
    gotoAndStop(3);
    if (icon) {
      icon->gotoAndStop(3);
      if (auto pictures = cliputil::clipAt(*icon, "icon3"))
        pictures->gotoAndStop(std::max(item, 1));
    }
  }
  cliputil::setText(*this, "flowerName", name);
  // Done after the icon has changed frame, so each fill ends with the selection clip hidden and
  // stopped.
  if (auto sel = cliputil::clipAt(*this, "icon._select_anim")) {
    sel->setVisible(false);
    sel->gotoAndStop(2);
  }
}

void CellMenu::_remove() {
  digits_.clear();
}
