/*
 * Presents an order with its needs and rewards and reports presses of its create button to a
 * polling caller. _set_index_list has to come before _set_with_page, which uses the kept states to
 * choose between the two forms of the picture. _set_with_page also derives growingStatus from the
 * save data. A press is latched by onCreate, and the next _play_loop turns it into a result that
 * depends on whether another order is growing.
 */
#include "catalog/ContentsPage.h"

#include <algorithm>
#include <cmath>

#include "frame/KUtil.h"
#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "frame/MyClickManager.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "state/CatalogStatus.h"
#include "state/Pro.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(ContentsPage, {.symbol = "CatalogContentsPage", .child = "newMark"},
                {.symbol = "CatalogContentsPage", .child = "bottle_title_text.bottle_title_text"},
                {.symbol = "CatalogContentsPage", .child = "no_text.no_text"},
                {.symbol = "CatalogContentsPage", .child = "bottle_mark"},
                {.symbol = "CatalogSeriesMark", .frame = 5},
                {.symbol = "CatalogContentsPage", .child = "info_back.pattern"},
                {.symbol = "CatalogInfoPattern", .frame = 5},
                {.symbol = "CatalogContentsPage", .child = "need_time_text.need_time_text"},
                {.symbol = "CatalogContentsPage",
                 .child = "need_time_quad_text.need_time_quad_text"},
                {.symbol = "CatalogContentsPage", .child = "reward_icon3"},
                {.symbol = "CatalogContentsPage", .child = "contentIcons.content_icon8"},
                {.symbol = "CatalogItemIcon", .child = "icon1", .frame = 1},
                {.symbol = "CatalogItemIcon", .child = "icon2", .frame = 2},
                {.symbol = "CatalogItemIcon", .child = "icon3", .frame = 3},
                {.symbol = "CatalogIconsTree", .frame = 10},
                {.symbol = "CatalogIconsFlower", .frame = 40},
                {.symbol = "CatalogIconsObj", .frame = 50},
                {.symbol = "CatalogContentsPage", .child = "create_button"},
                {.symbol = "CatalogCreateButton", .frame = 2},
                {.symbol = "CatalogContentsPage", .child = "picture_aria"},
                {.symbol = "CatalogContentsPage", .child = "picture_origin"});

namespace {

// An item icon: frame = kind, its child of that kind on the item's frame.
void showItem(const std::shared_ptr<rt::MovieClip>& icon, int kind, int no) {
  if (!icon) return;
  // An icon is hidden when the pair names no item, since it would otherwise go on showing the item
  // of the previous order.
  if (!MainConstants::isItem(kind, no)) {
    icon->setVisible(false);
    return;
  }
  icon->setVisible(true);
  // The outer frame comes first because the child looked up next belongs to that kind: kind 2 with
  // number 7 goes to frame 2, then sends icon2 to frame 7.
  icon->gotoAndStop(kind);
  if (auto inner = cliputil::childAs<rt::MovieClip>(*icon, "icon" + std::to_string(kind)))
    inner->gotoAndStop(no);
}

std::string timeText(double seconds) {
  const auto s = static_cast<int64_t>(std::floor(std::max(0.0, seconds)));
  return s > 3600 ? KUtil::_total_time_format(s) : KUtil::_time_format(s);
}

}  // namespace

ContentsPage::ContentsPage() : rt::MovieClip(SYMBOL) {
  setName("contentsPage");
  if (auto m = Main::getInstance()) clicks_ = m->myClickManager;
}

void ContentsPage::onConstruct() {
  park(*this);
  for (const char* name :
       {"bottle_title_text", "no_text", "info_back", "newMark", "bottle_mark", "need_time_text",
        "need_time_quad_text", "contentIcons", "picture_aria", "picture_origin"})
    cliputil::takeNoTaps(getChildByName(name));
  for (int i = 1; i <= REWARD_ICONS; ++i)
    cliputil::takeNoTaps(getChildByName("reward_icon" + std::to_string(i)));
  // Only a position marker: _set_with_page reads its coordinates to place the picture.
  if (auto origin = getChildByName("picture_origin")) origin->setVisible(false);
  if (auto row = getChildByName("contentIcons")) {
    // The laid-out position and width are kept because _set_with_page moves the row; starting from
    // its current x would add up the shifts from page to page.
    rowX_ = row->x();
    rowW_ = row->width();
  }
  if (auto aria = getChildByName("picture_aria")) {
    pictureW_ = catalogpage::pictureSide(aria->width());
    pictureH_ = catalogpage::pictureSide(aria->height());
  }
}

// Keeps a copy, which _set_with_page indexes by order number.
void ContentsPage::_set_index_list(const std::vector<int>&, const std::vector<int>& states) {
  states_ = states;
}

double ContentsPage::needIconRow(int n, double x, double w) {
  // With x = 10, w = 320 and three items the result is 10 + 5 × 20 = 110. Clamping keeps the row
  // from moving left of x when n is above eight.
  n = std::clamp(n, 0, CONTENT_ICONS);
  return x + (CONTENT_ICONS - n) * (w / 16);
}

// The two texts choose their format separately: for t = 1200 the whole is 4800 seconds and takes
// the total format, while the part in brackets, 1200, takes the plain one.
std::pair<std::string, std::string> ContentsPage::needTimeTexts(double t) {
  return {timeText(t * 4), "(" + timeText(t) + "×4)"};
}

// Refills all parts for the order at this place in the book; the object is reused, so whatever an
// earlier order hid or disabled has to be set again here.
std::shared_ptr<rt::BitmapData> ContentsPage::_set_with_page(
    int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  // Drops a press not yet polled, which would otherwise count for the order shown now.
  latch_ = 0;
  pageNo_ = page;
  const catalogpage::PageOrder at = catalogpage::orderOnPage(section, page);
  const int s = at.series, o = at.index, n = at.no;
  auto m = Main::getInstance();
  auto button = cliputil::childAs<rt::MovieClip>(*this, "create_button");
  auto clicks = clicks_.lock();
  if (button && clicks) {
    cliputil::noChildTaps(button);
    // Captured weakly, so that the registered listener does not keep the page alive.
    std::weak_ptr<ContentsPage> self = std::static_pointer_cast<ContentsPage>(shared_from_this());
    clicks->addEventListener(button, [self](rt::MouseEvent&) {
      if (auto p = self.lock()) p->onCreate();
    });
  }
  order_ = m && m->pro ? catalogpage::orderView(*m->pro, s, o) : OrderListManager();
  catalogpage::showHeading(*this, "pattern", at, order_.title);

  int progress = 0;
  // Progress is stored by series and then by index within the series. Without save data it stays 0
  // and the order is marked as new.
  if (m && m->saveData && o >= 1 && o <= 10) {
    rt::Value lists = m->saveData->collection_bottle_list_load();
    progress = lists.at(static_cast<size_t>(s)).at(static_cast<size_t>(o)).asInt();
  }
  if (auto mark = getChildByName("newMark")) mark->setVisible(progress == 0);

  auto [whole, perRank] = needTimeTexts(order_.get_seichou_time);
  catalogpage::setText(*this, "need_time_text", whole);
  catalogpage::setText(*this, "need_time_quad_text", perRank);

  for (int i = 1; i <= REWARD_ICONS; ++i) {
    auto icon = cliputil::childAs<rt::MovieClip>(*this, "reward_icon" + std::to_string(i));
    if (!icon) continue;
    // Icons beyond the reward count are hidden, not left alone, because an order shown before may
    // have had more rewards.
    if (i <= order_.rewardCount())
      showItem(icon, order_.get_obj_shuruis[static_cast<size_t>(i)],
               order_.get_obj_patterns[static_cast<size_t>(i)]);
    else
      icon->setVisible(false);
  }

  const int needed = static_cast<int>(order_.used_shurui_list.size());
  if (needed > CONTENT_ICONS)
    rt::logWarn("ContentsPage", "order " + std::to_string(n) + " needs " + std::to_string(needed) +
                                    " items; the page shows the first eight");
  const int shownNeeds = std::min(needed, CONTENT_ICONS);
  if (auto row = cliputil::childAs<rt::DisplayObjectContainer>(*this, "contentIcons")) {
    for (int i = 1; i <= CONTENT_ICONS; ++i) {
      auto icon = cliputil::childAs<rt::MovieClip>(*row, "content_icon" + std::to_string(i));
      if (!icon) continue;
      // The needed-item lists are read from index 0, unlike the reward arrays above, which are
      // read from index 1.
      if (i <= shownNeeds)
        showItem(icon, order_.used_shurui_list[static_cast<size_t>(i - 1)],
                 order_.used_pattern_list[static_cast<size_t>(i - 1)]);
      else
        icon->setVisible(false);
    }
    row->setX(needIconRow(shownNeeds, rowX_, rowW_));
  }

  growingStatus = NO_GROWING;
  bool enabled = true;
  int frame = 1;
  // A saved level of 0 means that nothing grows, whatever the saved number is. Otherwise, on the
  // page of order 12, a saved 12 disables the button and shows its frame 2, while a saved 7 leaves
  // it enabled with ANOTHER_GROWING.
  if (m && m->saveData && m->saveData->order_lv_load() != 0) {
    const int growing = m->saveData->order_no_load();
    if (growing == n) {
      growingStatus = IS_GROWING;
      frame = 2;
      enabled = false;
    } else if (growing > 0) {
      growingStatus = ANOTHER_GROWING;
    }
  }
  if (button) {
    button->gotoAndStop(frame);
    // Set on every call, since a page shown earlier may have disabled the button.
    if (clicks) clicks->setClickFlg(button, enabled);
  }

  // An order number beyond the list, or a list never handed in, counts as not completed.
  const bool cleared = static_cast<size_t>(n) < states_.size() &&
                       states_[static_cast<size_t>(n)] == CatalogStatus::ORDER_CLEARED;
  if (auto aria = cliputil::childAs<rt::DisplayObjectContainer>(*this, "picture_aria")) {
    aria->removeChildren();
    std::shared_ptr<rt::BitmapData> picture =
        m && m->pro ? pictures_.get(*m->pro, s, o, cleared, pictureW_, pictureH_, bottles)
                    : nullptr;
    if (picture) {
      auto shown = std::make_shared<rt::Bitmap>(picture);
      shown->setSmoothing(true);
      if (auto origin = getChildByName("picture_origin")) {
        // The picture becomes a child of picture_aria, so the marker's position is made relative
        // to it: 80 and 50 give 30.
        shown->setX(origin->x() - aria->x());
        shown->setY(origin->y() - aria->y());
      }
      aria->addChild(shown);
    }
  }
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}

// The first press stands until it is polled. The latch is 1 when some order is growing and 2 when
// none is.
void ContentsPage::onCreate() {
  if (latch_ != 0) return;
  latch_ = growingStatus != NO_GROWING ? 1 : 2;
}

// Reads and clears the latch, so a press gives at most one result. A latch of 1 with IS_GROWING
// gives no action, because the order is already the growing one.
int ContentsPage::_play_loop() {
  const int latch = latch_;
  latch_ = 0;
  if (latch == 1 && growingStatus == ANOTHER_GROWING) return CatalogStatus::DISCARD_AND_NEW;
  if (latch == 2) return CatalogStatus::SELECT_ORDER;
  return CatalogStatus::NO_ACTION;
}
