/*
 * Turns sections, pages and orders into what the catalog's pages show: numbers, headings, labels
 * and pictures. OrderPictures poses one bottle display inside a drawing clip, draws that clip into
 * a bitmap and hands out the kept bitmap from then on. The page helpers skip children they cannot
 * find, so a page fills with the parts it has.
 */
#include "catalog/CatalogPageParts.h"

#include <algorithm>
#include <cmath>

#include "frame/MainConstants.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumALL.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

namespace catalogpage {

std::shared_ptr<rt::TextField> textChild(const rt::DisplayObjectContainer& c,
                                         const std::string& name) {
  auto o = c.getChildByName(name);
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(o)) return t;
  return cliputil::childAs<rt::TextField>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o),
                                          name);
}

void setText(const rt::DisplayObjectContainer& c, const std::string& name,
             const std::string& text) {
  if (auto t = textChild(c, name)) t->setText(text);
}

OrderListManager orderView(const Pro& pro, int series, int index) {
  if (series < 1 || series > MainConstants::TERRARIUM_LENGTH || index < 1 ||
      index > MainConstants::COLLECTION_COUNT_MAX)
    return {};
  return OrderListManager::forOrder(pro,
                                    (series - 1) * MainConstants::COLLECTION_COUNT_MAX + index);
}

PageOrder orderOnPage(int section, int page) {
  PageOrder at;
  at.series = std::clamp(section, 1, MainConstants::TERRARIUM_LENGTH);
  // Page 1 is the contents page and each series puts one index page before its ten orders, so
  // section 2, page 15 gives 15 - 10 - 1 - 2 = 2, order 12. The page is not checked: the index
  // lies in 1..10 only for an order page of that section.
  at.index = page - (at.series - 1) * MainConstants::COLLECTION_COUNT_MAX - 1 - at.series;
  at.no = (at.series - 1) * MainConstants::COLLECTION_COUNT_MAX + at.index;
  return at;
}

void showHeading(const rt::DisplayObjectContainer& page, const std::string& pattern,
                 const PageOrder& at, const std::string& title) {
  if (auto info = cliputil::childAs<rt::DisplayObjectContainer>(page, "info_back"))
    if (auto clip = cliputil::childAs<rt::MovieClip>(*info, pattern)) clip->gotoAndStop(at.series);
  if (auto mark = cliputil::childAs<rt::MovieClip>(page, "bottle_mark"))
    mark->gotoAndStop(at.series);
  setText(page, "bottle_title_text", title);
  setText(page, "no_text", "NO." + std::to_string(at.no));
}

int pictureSide(double length) {
  // 99.5 gives 100, while 0.4 rounds to 0 and is raised to 1.
  return std::max(1, static_cast<int>(std::lround(length)));
}

std::string pageLabel(int page) {
  return "P" + std::to_string(page);
}

void OrderPictures::prepare(const std::shared_ptr<rt::MovieClip>& bottles) {
  if (!bottles) return;
  auto origin = cliputil::childAs<rt::DisplayObjectContainer>(*bottles, "pictureOrigin");
  // A clip gets one display only, so repeated calls, such as the one in get, do no harm.
  if (!origin || origin->getChildByName("_terrarium")) return;
  auto t = std::make_shared<TerrariumALL>();
  t->initialize();
  t->setName("_terrarium");
  origin->addChild(t);
}

std::shared_ptr<rt::BitmapData> OrderPictures::get(const Pro& pro, int series, int index, bool full,
                                                   int width, int height,
                                                   const std::shared_ptr<rt::MovieClip>& bottles) {
  if (series < 1 || series > 5 || index < 1 || index > 10 || !bottles) return nullptr;
  // A reference into the cache: assigning to it below is what keeps the picture.
  auto& slot = cache_[static_cast<size_t>(series)][static_cast<size_t>(index)];
  if (slot) return slot;
  prepare(bottles);
  auto origin = cliputil::childAs<rt::DisplayObjectContainer>(*bottles, "pictureOrigin");
  auto terrarium =
      origin ? std::dynamic_pointer_cast<TerrariumALL>(origin->getChildByName("_terrarium"))
             : nullptr;
  OrderListManager order = orderView(pro, series, index);
  const int rank = full ? MainConstants::PLANT_RANK_MAX : 1;
  // All pictures drawn through a clip share its display, so it must be set to this order before
  // the draw.
  if (terrarium) terrarium->_terrarium_reload_avalable(order, series, rank);
  if (auto back = cliputil::childAs<rt::MovieClip>(*bottles, "bottleBack")) {
    back->setVisible(full);
    // Backdrop frames are grouped by series: skin 2 of series 3 is on frame 2 * MAX_SKIN_COUNT +
    // 2.
    if (full) back->gotoAndStop((series - 1) * MainConstants::MAX_SKIN_COUNT + order.skinNo);
  }
  // Keeps a side of 0 or less at 1 and cuts one that is too long to the bitmap limit.
  auto side = [](int v) { return std::clamp(v, 1, rt::BitmapData::kMaxSide); };
  // Transparent and filled with 0, so a picture without a backdrop lets the page show through.
  slot = std::make_shared<rt::BitmapData>(side(width), side(height), true, 0);
  slot->draw(*bottles);
  ++drawn_;
  return slot;
}

}  // namespace catalogpage
