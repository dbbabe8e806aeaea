/*
 * Drives the rank-up dialog from its preparation through a staged opening to sharing and closing.
 * _set_rankup works out order_, orderNo_ and rank_, which the bottle displays, sparkles, time
 * texts and share picture then read, so it has to run before the opening reaches its stop frame.
 * _set starts the opening and registers the buttons; from the stop frame on, restStep carries the
 * opening forward one small step a call until it returns true. tapOk starts the closing, and the
 * footer ad that _set stopped resumes in _onClosed. Nothing here writes the new rank to the save
 * data.
 */
#include "growing/PopRankUp.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/MyTweet.h"
#include "frame/KUtil.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/MyUtil.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantEffect.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Symbol.h"
#include "state/Pro.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(PopRankUp, {.symbol = "PopRankUp", .stop = 16}, {.symbol = "PopRankUp", .stop = 22},
                {.symbol = "PopRankUp", .child = "_in.toClose"},
                {.symbol = "PopRankUp", .child = "_in.toTwitter"},
                {.symbol = "PopRankUp", .child = "_in.toLine"},
                {.symbol = "PopRankUp", .child = "_in.next_time._timeText"},
                {.symbol = "PopRankUp", .child = "_in.next_time._totalTimeText"},
                {.symbol = "PopRankUp", .child = "_in._terrarium"},
                {.symbol = "PopRankUp", .child = "_in.bottles.pictureOrigin._terrarium"},
                {.symbol = "PopRankUp", .child = "_in.bottles.bottleBack"},
                {.symbol = "RankUpBottleBack", .frame = 15},
                {.symbol = "PopRankUp", .child = "_in.ad_450"},
                {.symbol = "PopRankUp", .child = "_in.adBack"},
                {.symbol = "KirakiraList", .frame = 13});

namespace {

// These three fade in together as the last part of the opening, and _set turns off taps on their
// children.
constexpr const char* kButtons[] = {"toClose", "toTwitter", "toLine"};

}  // namespace

PopRankUp::PopRankUp(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("popRankUp");
  backdropPerOpening_ = true;
}

void PopRankUp::onConstruct() {
  PopUpBase::onConstruct();
  // Out of pointer hits until it opens; _set lets its children take taps again.
  setMouseEnabled(false);
  // This child is only the source that sharePicture draws into a bitmap, so it stays off the
  // screen.
  if (auto bottles = child("bottles")) bottles->setVisible(false);
  // Slots count from 1, so element 0 stays null. If the symbol has no clip the loop below ends at
  // once and the entries stay null, which _set_rankup skips.
  sparkles_.assign(Main::TERRARIUM_SET_MAX + 1, nullptr);
  for (int i = 1; i <= Main::TERRARIUM_SET_MAX; ++i) {
    if (!rt::symbols().clip(SPARKLE)) break;
    auto s = rt::MovieClip::create(rt::symbols().clip(SPARKLE));
    s->setName("kirakira" + std::to_string(i));
    s->setScaleX(0.5);
    s->setScaleY(0.5);
    cliputil::takeNoTaps(s);
    s->gotoAndStop(1);
    s->setVisible(false);
    sparkles_[i] = s;
  }
}

std::shared_ptr<rt::DisplayObject> PopRankUp::child(const char* path) const {
  return cliputil::childAt(*this, std::string("_in.") + path);
}

std::shared_ptr<rt::MovieClip> PopRankUp::sparkle(int slot) const {
  return slot >= 1 && slot < static_cast<int>(sparkles_.size()) ? sparkles_[slot] : nullptr;
}

// Fills a bottle from order_, orderNo_ and rank_ as they stand, so those must be set first. The
// dialog's own bottle passes hideCap, the one for the share picture does not.
void PopRankUp::bringDisplay(const std::shared_ptr<TerrariumALL>& display, bool hideCap) {
  if (!display) return;
  const int kind = Pro::orderSeries(orderNo_);
  display->_terrarium_reload_avalable(order_, kind, rank_);
  if (hideCap) display->needVisibleAccessory();
}

// The plant's sparkle at the new rank.
int PopRankUp::sparkleFrame(int kind, int item) const {
  auto m = main.lock();
  return m && m->pro ? plant_effect::sparkleFrame(*m->pro, kind, item, rank_) : 0;
}

void PopRankUp::_set_rankup() {
  initialize();
  auto m = main.lock();
  if (!m || !m->saveData || !m->pro) return;
  orderNo_ = m->saveData->order_no_load();
  // The save data still holds the old rank here: a stored 1 gives 2, and a stored maximum stays at
  // the maximum.
  rank_ = std::min(m->saveData->order_lv_load() + 1, Main::PLANT_RANK_MAX);
  order_ = OrderListManager::forOrder(*m->pro, orderNo_);
  auto display = std::dynamic_pointer_cast<TerrariumALL>(child("_terrarium"));
  bringDisplay(display, true);

  if (auto next = child("next_time")) next->setVisible(rank_ < Main::PLANT_RANK_MAX);
  if (rank_ < Main::PLANT_RANK_MAX) {
    // One rank step takes get_seichou_time, and the total multiplies it by the steps left. With a
    // maximum of 5, rank 2 and a step of 3600, the texts format 3600 and 3 * 3600 = 10800.
    const auto step = static_cast<int64_t>(order_.get_seichou_time);
    cliputil::setText(*this, "_in.next_time._timeText", KUtil::_time_format(step));
    cliputil::setText(*this, "_in.next_time._totalTimeText",
                      KUtil::_time_format(step * (Main::PLANT_RANK_MAX - rank_)));
  }
  for (int i = 1; i <= Main::TERRARIUM_SET_MAX; ++i) {
    auto s = sparkle(i);
    if (!s) continue;
    // Hidden before any of the checks, so a sparkle from an earlier rank cannot linger on a slot
    // that now has no plant or no sparkle frame.
    s->setVisible(false);
    if (!display || !display->_in || rank_ >= Main::PLANT_RANK_MAX) continue;
    std::shared_ptr<OrnamentBase> figure =
        static_cast<size_t>(i) < display->_secchi_mc.size() ? display->_secchi_mc[i] : nullptr;
    const int frame = figure ? sparkleFrame(figure->myShurui, figure->myNo) : 0;
    if (frame <= 0) continue;
    s->setX(figure->x());
    s->setY(figure->y());
    display->_in->addChild(s);
    s->gotoAndStop(frame);
    s->setVisible(true);
  }
  // restStep takes an alpha of 1 as faded in, so without this reset a second opening would skip
  // its fades.
  for (const char* n :
       {"next_time._timeText", "next_time._totalTimeText", "toClose", "toTwitter", "toLine"})
    if (auto c = child(n)) c->setAlpha(0);
  // Arms restStep, which does nothing and returns false while this is 0.
  subStep_ = 1;
  if (m->ad_rectan450) m->ad_rectan450->_reload_sec_over();
}

void PopRankUp::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto m = main.lock();
  const bool ads = m && m->adManager && m->adManager->sinsaCheck();
  if (auto back = child("adBack")) back->setVisible(!ads);
  // The buttons are registered while they are still at alpha 0. The two share actions therefore
  // check popStat themselves, and tapOk goes by the result of _startClose.
  _addButton(child("toClose"), [this](rt::MouseEvent&) { tapOk(); });
  _addButton(child("toTwitter"), [this](rt::MouseEvent&) { tapShare(); });
  _addButton(child("toLine"), [this](rt::MouseEvent&) {
    if (popStat == 2) MyUtil::_line("");
  });
  for (const char* n : kButtons) cliputil::noChildTaps(child(n));
  if (m && m->ad_rectan450) m->ad_rectan450->_reload_sec_over();
  if (m && m->ad_fotter) m->ad_fotter->_stop();
}

// Steps 1 to 4 start the ad, clear the fade, fade in the texts and fade in the buttons. It returns
// true once, on the call that moves to 5, and false on later calls. A missing _timeText or toClose
// counts as faded in, so absent art cannot hold the opening up.
bool PopRankUp::restStep() {
  auto m = main.lock();
  switch (subStep_) {
    case 1:
      if (m && m->adManager && m->adManager->sinsaCheck() && m->ad_rectan450)
        m->ad_rectan450->_start(child("ad_450"));
      subStep_ = 2;
      break;
    case 2:
      fade_ = 0;
      subStep_ = 3;
      break;
    case 3: {
      auto time = child("next_time._timeText");
      auto total = child("next_time._totalTimeText");
      if (!time || time->alpha() >= 1) {
        fade_ = 0;
        subStep_ = 4;
        break;
      }
      // Two fade steps a call keep the total a little ahead of the step time: 0.1 and 0.22, then
      // 0.364 and 0.537, then 0.744 and 0.993. The fourth call takes both past 1 and the fifth
      // moves on.
      fade_ = fadeStep(fade_);
      time->setAlpha(fade_);
      fade_ = fadeStep(fade_);
      if (total) total->setAlpha(fade_);
      break;
    }
    case 4: {
      auto ok = child("toClose");
      if (!ok || ok->alpha() >= 1) {
        subStep_ = 5;
        return true;
      }
      // One fade step a call: 0.1, 0.22, 0.364, 0.537, 0.744, 0.993, 1.29. The eighth call finds
      // the button opaque and ends the opening.
      fade_ = fadeStep(fade_);
      for (const char* n : kButtons)
        if (auto b = child(n)) b->setAlpha(fade_);
      break;
    }
    default:
      break;
  }
  return false;
}

bool PopRankUp::_openingAtStop() {
  return restStep();
}

void PopRankUp::_onClosed() {
  if (auto m = main.lock(); m && m->ad_fotter) m->ad_fotter->_start();
}

void PopRankUp::tapOk() {
  // The 1 is the value the poll reports after closing. When the close is refused, the rectangle ad
  // keeps running.
  if (!_startClose(1, SoundMaster::SE_CLOSE)) return;
  if (auto m = main.lock(); m && m->ad_rectan450) m->ad_rectan450->_stop();
}

std::string PopRankUp::shareText() const {
  return "NO." + std::to_string(orderNo_) + "「" + order_.title + "」" + "\n育成中！";
}

std::shared_ptr<rt::BitmapData> PopRankUp::sharePicture() {
  auto display = std::dynamic_pointer_cast<TerrariumALL>(child("bottles.pictureOrigin._terrarium"));
  bringDisplay(display, false);
  auto back = cliputil::clipAt(*this, "_in.bottles.bottleBack");
  auto bottles = child("bottles");
  if (!back || !bottles) return nullptr;
  const int kind = std::max(Pro::orderSeries(orderNo_), 1);
  // The background frames are grouped by bottle kind, one run of skins after another. With 3 skins
  // a kind, skin 2 of kind 3 is frame 2 + 2 * 3 = 8. Raising the kind to at least 1 keeps the
  // offset from going negative.
  back->gotoAndStop(order_.skinNo + (kind - 1) * Main::MAX_SKIN_COUNT);
  // Measured after the frame is chosen, since the size is that of the frame shown. The lower bound
  // of 1 avoids an empty bitmap.
  const int w = std::max(1, static_cast<int>(back->width()));
  const int h = std::max(1, static_cast<int>(back->height()));
  auto picture = std::make_shared<rt::BitmapData>(w, h, true, 0);
  picture->draw(*bottles);
  return picture;
}

void PopRankUp::tapShare() {
  if (popStat != 2) return;
  auto m = main.lock();
  if (!m || !m->myTW) return;
  m->myTW->_send_for_image(shareText(), sharePicture());
}
