/*
 * Runs the completed-order dialog as a small state machine stepped by calls to _openingAtStop.
 * _set clears animeStatus and canUseCatalog, so it has to come before _set_reward, which fills the
 * icons, writes the game record and puts animeStatus at 1. From there the states run 1 icons, 2
 * pause, 3 and 4 button fade, 5 done. iconCount first indexes the icons and then counts the pause,
 * so each state change resets it to 1. canUseCatalog carries the first completion from _set_reward
 * to the result chosen in onCloseButton.
 */
#include "catalog/RewardPop.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "catalog/OrderRecord.h"
#include "frame/Main.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"

RT_SYMBOL_NEEDS(RewardPop, {.symbol = "RewardPop", .label = "open"},
                {.symbol = "RewardPop", .stop = 16}, {.symbol = "RewardPop", .stop = 22},
                {.symbol = "RewardPop", .child = "_in.toClose"},
                {.symbol = "RewardPop", .child = "_in.ad"},
                {.symbol = "RewardPop", .child = "_in.adBack"},
                {.symbol = "RewardPop", .child = "_in.icon1._in"},
                {.symbol = "RewardPop", .child = "_in.icon4._in2"},
                {.symbol = "RewardPop", .child = "_in.nameText1"},
                {.symbol = "RewardPop", .child = "_in.nameText4"},
                {.symbol = "RewardIcon", .stop = 2}, {.symbol = "RewardIcon", .stop = 29},
                {.symbol = "RewardPlantIcons", .child = "icon1", .frame = 1},
                {.symbol = "RewardPlantIcons", .child = "icon2", .frame = 2},
                {.symbol = "RewardPlantIcons", .child = "icon3", .frame = 3},
                {.symbol = "RewardItemIcons1", .frame = 10},
                {.symbol = "RewardItemIcons2", .frame = 40},
                {.symbol = "RewardItemIcons3", .frame = 50});

namespace cp = cliputil;

RewardPop::RewardPop() : PopUpBase(SYMBOL) {
  // Its backdrop is made at every opening: it is one of the dialogs with the rectangle ad.
  backdropPerOpening_ = true;
}

void RewardPop::onConstruct() {
  PopUpBase::onConstruct();
  setMouseEnabled(false);
  in_ = cp::clipAt(*this, "_in");
  if (!in_) return;
  toClose_ = cp::childAt(*in_, "toClose");
  cp::noChildTaps(toClose_);
  ad_ = cp::childAt(*in_, "ad");
  adBack_ = cp::childAt(*in_, "adBack");
  cp::takeNoTaps(ad_);
  cp::takeNoTaps(adBack_);
  // Entries run from 1 to match the clip names icon1 to icon4; entry 0 stays null.
  for (int i = 1; i <= ICON_COUNT; ++i) {
    icons[i] = cp::clipAt(*in_, "icon" + std::to_string(i));
    nameTexts[i] = cp::textAt(*in_, "nameText" + std::to_string(i));
    cp::takeNoTaps(icons[i]);
    cp::takeNoTaps(nameTexts[i]);
    if (icons[i]) icons[i]->gotoAndPlay(1);
  }
  iconsPositionsX = catalogrules::iconPositionsX(icons[1] ? icons[1]->width() : 0);
}

void RewardPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  canUseCatalog = false;
  animeStatus = 0;
  _startOpen();
  _addButton(toClose_, [this](rt::MouseEvent& e) { onCloseButton(e); });
}

// Expects at most ICON_COUNT items, since their number also picks the row of iconsPositionsX.
// Slots past the last item are hidden along with their names, so nothing of an earlier filling
// stays in view.
void RewardPop::fillIcons(const std::vector<std::pair<int, int>>& items) {
  auto m = main.lock();
  const int c = static_cast<int>(items.size());
  for (int i = 1; i <= ICON_COUNT; ++i) {
    auto icon = icons[i];
    auto name = nameTexts[i];
    if (!icon) continue;
    if (i > c) {
      cp::show(icon, false);
      cp::show(name, false);
      continue;
    }
    const auto [kind, no] = items[i - 1];
    auto picture = cp::clipAt(*icon, "_in");
    cp::gotoAndStop(picture, kind);
    if (picture) cp::gotoAndStop(cp::clipAt(*picture, "icon" + std::to_string(kind)), no);
    cp::gotoAndStop(cp::clipAt(*icon, "_in2"), kind);
    cp::setText(name, m && m->pro ? m->pro->itemName(kind, no) : std::string());
    cp::show(icon, true);
    cp::show(name, true);
    const double x = iconsPositionsX[c][i];
    icon->setX(x);
    // Held here until _openingAtStop plays the icon from ICON_SHOW_FRAME.
    icon->gotoAndStop(ICON_REST_FRAME);
    // Centres the name on the icon's x: a text 80 wide at x 200 starts at 160. The width is read
    // after the text is set.
    if (name) name->setX(x - name->width() / 2);
  }
}

void RewardPop::_set_reward() {
  auto m = main.lock();
  // Read before anything is written: endGrowingOrder below sets `order_no` to 0, and the order
  // could no longer be found.
  const int n = m && m->saveData ? m->saveData->order_no_load() : 0;
  const int s = Pro::orderSeries(n);
  const int o = Pro::orderIndex(n);
  std::vector<std::pair<int, int>> items;
  if (s != 0 && m->pro) {
    OrderListManager order = OrderListManager::forOrder(*m->pro, n);
    items = catalogrules::rewardItems(order);
    if (static_cast<int>(items.size()) < order.rewardCount())
      rt::logWarn("RewardPop", "order " + std::to_string(n) + ": " +
                                   std::to_string(order.rewardCount() - items.size()) +
                                   " reward(s) not shown (no such item, or more than four)");
  } else {
    rt::logError("RewardPop", "no completed order to reward (order_no " + std::to_string(n) + ")");
  }
  bottleNo = s;
  orderNo = o;
  maxIconCount = static_cast<int>(items.size());
  fillIcons(items);
  iconCount = 1;
  passedTime = 0;
  alpha_sp = 0;
  if (toClose_) toClose_->setAlpha(0);
  // Also set when no order was found: with no items the dialog still runs through its pause and
  // fade, so it can be closed.
  animeStatus = 1;
  playSE(SoundMaster::SE_CLEAR);
  if (!m) return;

  // The record changes only for a real order; the collection entry is stored under the series and
  // index taken before the order is ended.
  if (s != 0 && m->saveData && m->so) {
    m->saveData->collection_bottle_save(s, o, 2);
    orderrecord::endGrowingOrder(*m);
    rt::Value d = m->so->data;
    // Only an untouched 0 becomes 1; any other value stays, so later completions do not arm the
    // request again.
    if (savekeys::plainInt(d, "review_flg") == 0) d.set("review_flg", 1);
    // A stage of 2 or less marks the first completion. Storing 3 makes this branch fail next time,
    // so RESULT_FIRST_COMPLETION is not answered again.
    if (catalogrules::tutorialStage(d) <= 2) {
      d.set("tutorial_flg", 3);
      m->saveData->doneTutorialWet();
      canUseCatalog = true;
    }
  }
  // adBack_ fills the ad's place when sinsaCheck refuses; otherwise the ad is only reloaded here
  // and started after the last icon.
  const bool served = m->adManager && m->adManager->sinsaCheck();
  cp::show(adBack_, !served);
  if (served && m->ad_rectan450) m->ad_rectan450->_reload_sec_over();
}

// Works out as 1.2 * alpha_sp + 0.1, so the steps grow: 0.1, 0.22, 0.364, 0.537, 0.744, 0.993,
// 1.29. The seventh is the first past 1.
double RewardPop::nextFade() {
  alpha_sp = alpha_sp / ALPHA_PLUS * (ALPHA_PLUS / 5) + alpha_sp + ALPHA_PLUS;
  return alpha_sp;
}

// Returns true once the dialog may count as open; until then each call advances one step.
bool RewardPop::_openingAtStop() {
  switch (animeStatus) {
    case 1:
      alpha_sp = 0;
      // Past the last icon, or at once when there are none. The ad starts here so that it follows
      // the icons.
      if (iconCount > maxIconCount) {
        animeStatus = 2;
        maxIconCount = PAUSE_FRAMES;
        iconCount = 1;
        if (auto m = main.lock();
            m && m->adManager && m->adManager->sinsaCheck() && m->ad_rectan450)
          m->ad_rectan450->_start(ad_);
      } else if (passedTime >= iconDelay) {
        passedTime = 0;
        if (icons[iconCount]) icons[iconCount]->gotoAndPlay(ICON_SHOW_FRAME);
        ++iconCount;
      } else {
        ++passedTime;
      }
      return false;
    case 2:
      if (iconCount > PAUSE_FRAMES) {
        animeStatus = 3;
        iconCount = 1;
      } else {
        ++iconCount;
      }
      return false;
    case 3:
      animeStatus = 4;
      if (toClose_) toClose_->setAlpha(nextFade());
      return false;
    case 4:
      // Tests the alpha set by the previous call, so the button has reached full alpha before the
      // dialog counts as open.
      if (toClose_ && toClose_->alpha() >= 1) {
        animeStatus = 5;
        return true;
      }
      if (toClose_) toClose_->setAlpha(nextFade());
      // Without a button no alpha could ever reach 1, so the opening ends here instead of waiting
      // forever.
      return !toClose_;
    default:
      // Without a filled dialog there is nothing to wait for.
      return true;
  }
}

void RewardPop::onCloseButton(rt::MouseEvent&) {
  // When _startClose refuses, the ad is left running. The result is fixed now, before _onClosed
  // clears canUseCatalog.
  if (!_startClose(canUseCatalog ? RESULT_FIRST_COMPLETION : RESULT_DONE)) return;
  if (auto m = main.lock(); m && m->ad_rectan450) m->ad_rectan450->_stop();
}

void RewardPop::_onClosed() {
  canUseCatalog = false;
  if (auto m = main.lock(); m && m->ad_fotter) m->ad_fotter->_start();
}
