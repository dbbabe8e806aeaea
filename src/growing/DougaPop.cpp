/*
 * Runs the ticket dialog as a state machine on popStat: 1 opening, 2 open, 3 closing, then 4, 5
 * and 6 for the same phases of the reward view, and 0 at rest. _set() and _set_ng() go through
 * open(), which picks the frame of _in and registers the buttons. Repeated calls of
 * _play_loop_flg() drive the states, and a tap on the main buttons starts a close whose code that
 * call returns. mireruFlg, lastVideo_ and nextCheck_ carry the wait between showWait(), stepWait()
 * and pay(), and outClosed_ tells _douga_kanryo() whether a dialog is left to show the reward in.
 */
#include "growing/DougaPop.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/DougaRules.h"
#include "growing/KirifukiMC.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(DougaPop, {.symbol = "DougaPop", .stop = 16}, {.symbol = "DougaPop", .stop = 22},
                {.symbol = "DougaPopIn", .frame = 5}, {.symbol = "DougaPlayButton", .frame = 2},
                {.symbol = "DougaPlayButton", .child = "_min", .frame = 2},
                {.symbol = "DougaPlayButton", .child = "_sec", .frame = 2},
                {.symbol = "DougaPopIn", .child = "toPlay", .frame = 3},
                {.symbol = "DougaPopIn", .child = "toClose", .frame = 4},
                {.symbol = "DougaPopIn", .child = "kirifukiMaxButton", .frame = 1},
                {.symbol = "DougaPopIn", .child = "kirifukiMaxButton.ticketCount", .frame = 3},
                {.symbol = "DougaPopIn", .child = "kirifukiKeepUpButton", .frame = 2},
                {.symbol = "DougaPopIn", .child = "kirifukiKeepButtonBack", .frame = 1},
                {.symbol = "DougaPopIn", .child = "kirifukiKeepBack", .frame = 1},
                {.symbol = "DougaPopIn", .child = "beforeText", .frame = 1},
                {.symbol = "DougaPopIn", .child = "afterText", .frame = 1},
                {.symbol = "DougaPopIn", .child = "afterText2", .frame = 2},
                {.symbol = "DougaPopIn", .child = "keepMaxLabel", .frame = 1},
                {.symbol = "DougaPopIn", .child = "ticketCountText", .frame = 4},
                {.symbol = "DougaPopIn", .child = "dougaDescription1", .frame = 3},
                {.symbol = "DougaPopIn", .child = "dougaDescription2", .frame = 1},
                {.symbol = "DougaDescription", .frame = 2},
                {.symbol = "DougaPopIn", .child = "toClose2", .frame = 5},
                {.symbol = "DougaPopIn", .child = "_kira_anim", .frame = 5},
                {.symbol = "DougaKira", .frame = 49});

namespace {

constexpr const char* kKeepBlock[] = {"kirifukiKeepUpButton",
                                      "kirifukiKeepButtonBack",
                                      "kirifukiKeepBack",
                                      "beforeText",
                                      "afterText",
                                      "afterText2"};

}  // namespace

DougaPop::DougaPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toDouga");
  auto m = app();
  // Read once here, so the form stays the same even when _nextScene changes later. Without a
  // status manager it is the bottle form.
  mist_ = m && m->statusManager && m->statusManager->_nextScene == StatusManager::SCENE_KANSHO;
}

void DougaPop::onConstruct() {
  PopUpBase::onConstruct();
  if (auto in = inner()) in->gotoAndStop(mist_ ? 1 : 3);
}

std::shared_ptr<rt::MovieClip> DougaPop::inner() const {
  return cliputil::clipAt(*this, "_in");
}

std::shared_ptr<rt::DisplayObject> DougaPop::button(const char* name) const {
  auto in = inner();
  return in ? cliputil::childAt(*in, name) : nullptr;
}

// Without a status manager this is 0, and showWait() then reads lastVideo_ as 0 too, so the wait
// comes out at the full 20:00.
double DougaPop::loopClock() const {
  auto m = app();
  return m && m->statusManager ? m->statusManager->_get_loop_timer() : 0;
}

int DougaPop::tickets() const {
  auto m = app();
  return m && m->saveData ? m->saveData->ticket_cnt_load() : 0;
}

void DougaPop::storeTickets(int n) {
  if (auto m = app(); m && m->saveData) m->saveData->ticket_cnt_save(n);
}

void DougaPop::_set(std::function<void()> closeFunc) {
  open(std::move(closeFunc), false);
}

void DougaPop::_set_ng(std::function<void()> closeFunc) {
  open(std::move(closeFunc), true);
}

// The callback is set and the opening started before _in is looked up, so a layout without _in
// still goes that far, only without buttons. The jump to the form's frame comes before the buttons
// are added, because they are found by name among the clips of the frame on show.
void DougaPop::open(std::function<void()> closeFunc, bool ng) {
  PopUpBase::_set(std::move(closeFunc));
  outClosed_ = false;
  _startOpen();
  auto in = inner();
  if (!in) return;
  auto m = app();
  auto add = [this](const char* name, void (DougaPop::*tap)()) {
    auto b = button(name);
    cliputil::noChildTaps(b);
    _addButton(b, [this, tap](rt::MouseEvent&) { (this->*tap)(); });
  };
  if (mist_) {
    in->gotoAndStop(ng ? 2 : 1);
    const int step = m && m->saveData ? m->saveData->wet_keep_lv_load() : 1;
    // At step 2 the block reads keepPercent(2) before and keepPercent(3) after. At step 5 there is
    // no next step to quote, so the block is hidden and keepMaxLabel shows in its place.
    const bool top = step >= dougarules::WET_MAX_KEEP_LV;
    if (auto label = button("keepMaxLabel")) label->setVisible(top);
    for (const char* n : kKeepBlock)
      if (auto c = button(n)) c->setVisible(!top);
    if (!top) {
      cliputil::setText(*in, "beforeText", dougarules::keepPercent(step));
      cliputil::setText(*in, "afterText", dougarules::keepPercent(step + 1));
      cliputil::setText(*in, "afterText2", dougarules::keepPercent(step + 1) + "にUP");
    }
    add("kirifukiKeepUpButton", &DougaPop::tapKeep);
  } else {
    in->gotoAndStop(ng ? 4 : 3);
  }
  // Without a video toPlay gets no listener and showWait() is skipped below, so mireruFlg says
  // nothing about this opening; later code tests ng_ first.
  if (!ng) add("toPlay", &DougaPop::tapPlay);
  add("toClose", &DougaPop::tapClose);
  add("kirifukiMaxButton", &DougaPop::tapSpend);
  ng_ = ng;
  setTicketCount();
  if (!ng) showWait();
  updateEffectDescription();
}

void DougaPop::setTicketCount() {
  if (auto in = inner())
    cliputil::setText(*in, "ticketCountText", "× " + std::to_string(tickets()));
}

bool DougaPop::canUseTicket() const {
  auto m = app();
  const int count = m && m->saveData ? m->saveData->free_bottle_count_load() : 0;
  return dougarules::canUseTicket(mist_, tickets(), count);
}

bool DougaPop::canUseTicketForKeep() const {
  return dougarules::canUseTicketForKeep(tickets());
}

// Sets only how the buttons look: an unaffordable one gets -0.5 in place of 0, while
// onOpenedFully() decides which can be tapped. Without a click manager the descriptions and the
// slot price are still written.
void DougaPop::updateEffectDescription() {
  auto in = inner();
  auto cm = clickManager();
  if (!in) return;
  const int frame = mist_ ? 1 : 2;
  for (const char* n : {"dougaDescription1", "dougaDescription2"})
    if (auto d = cliputil::clipAt(*in, n)) d->gotoAndStop(frame);
  auto look = [&](const char* name, bool affordable) {
    auto b = button(name);
    if (!b || !cm) return;
    cm->setDefaultMeido(b, 0);
    if (!affordable) cm->setDefaultMeido(b, -0.5);
  };
  look("kirifukiMaxButton", canUseTicket());
  if (mist_) {
    look("kirifukiKeepUpButton", canUseTicketForKeep());
  } else {
    auto m = app();
    const int count = m && m->saveData ? m->saveData->free_bottle_count_load() : 0;
    cliputil::setText(*in, "kirifukiMaxButton.ticketCount",
                      std::to_string(dougarules::slotPrice(count)));
  }
}

// The jump to frame 2 comes first, since _min and _sec are filled on that frame. The values shown
// are remembered so that stepWait() rewrites only the text that changed.
void DougaPop::drawPlayWait(int min, int sec) {
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(button("toPlay"));
  if (!play) return;
  play->gotoAndStop(2);
  cliputil::setText(*play, "_min", dougarules::twoDigits(min));
  cliputil::setText(*play, "_sec", dougarules::twoDigits(sec));
  shownMin_ = min;
  shownSec_ = sec;
}

void DougaPop::showWait() {
  auto m = app();
  const double now = loopClock();
  lastVideo_ = 0;
  if (m && m->so) {
    const rt::Value stored = m->so->data.get("douga_backTime");
    lastVideo_ = dougarules::lastVideoTime(stored, now);
    // A stored time of 12:30 read at 12:00 becomes 12:00 and is saved so. Left at 12:30, another
    // opening at 12:10 would show 20 minutes again instead of 10.
    if (m->saveData && dougarules::rewritesStoredTime(stored, lastVideo_))
      m->saveData->douga_backTime_save(lastVideo_);
  }
  const auto w = dougarules::videoWait(now, lastVideo_);
  if (!w.over) {
    drawPlayWait(w.min, w.sec);
    mireruFlg = 0;
  } else {
    if (auto play = std::dynamic_pointer_cast<rt::MovieClip>(button("toPlay")))
      play->gotoAndStop(1);
    mireruFlg = 1;
  }
  nextCheck_ = now + CHECK_MS;
}

// Called from the loop while the dialog is open and the wait still runs. The tap on toPlay is
// enabled here because onOpenedFully() has already run with mireruFlg at 0; setting it to 1 ends
// the calls.
void DougaPop::stepWait() {
  const double now = loopClock();
  if (now < nextCheck_) return;
  nextCheck_ = now + CHECK_MS;
  const auto w = dougarules::videoWait(now, lastVideo_);
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(button("toPlay"));
  if (w.over) {
    if (play) play->gotoAndStop(1);
    if (auto cm = clickManager(); cm && play) cm->setClickFlg(play, true);
    mireruFlg = 1;
    return;
  }
  // From 19:59 to 19:58 only _sec is rewritten; from 19:00 to 18:59 both texts are.
  if (w.sec != shownSec_ || w.min != shownMin_) {
    if (play) {
      cliputil::setText(*play, "_sec", dougarules::twoDigits(w.sec));
      if (w.min != shownMin_) cliputil::setText(*play, "_min", dougarules::twoDigits(w.min));
    }
    shownMin_ = w.min;
    shownSec_ = w.sec;
  }
}

// Taps are decided at the end of the opening, not in open(). toClose is enabled whatever the
// tickets and the wait, so the dialog can be left.
void DougaPop::onOpenedFully() {
  auto cm = clickManager();
  if (!cm) return;
  auto set = [&](const char* name, bool on) {
    if (auto b = button(name)) cm->setClickFlg(b, on);
  };
  if (!ng_) set("toPlay", mireruFlg == 1);
  set("kirifukiMaxButton", canUseTicket());
  set("toClose", true);
  if (mist_) set("kirifukiKeepUpButton", canUseTicketForKeep());
}

void DougaPop::tapPlay() {
  _startClose(FLG_PLAY, SoundMaster::SE_BUY);
}

void DougaPop::tapClose() {
  _startClose(FLG_CLOSE, SoundMaster::SE_CLOSE);
}

// Counts only in state 2, so a tap during the opening or the closing spends nothing. Whether the
// tickets suffice was settled by the click flag from onOpenedFully(); afterSpend() merely keeps
// the count from going below 0.
void DougaPop::tapSpend() {
  if (popStat != 2) return;
  auto m = app();
  if (!m || !m->saveData) return;
  if (mist_) {
    if (m->statusManager) m->statusManager->_max_wet_lv();
    if (auto k = kirifukiMC.lock()) k->_set_max_suiryo();
    storeTickets(dougarules::afterSpend(tickets(), dougarules::MIST_PRICE));
  } else {
    // The deduction is written before the slot count, whose setter flushes: both reach the
    // device together, so a crash can neither give a free slot nor take tickets for nothing.
    const int price = dougarules::slotPrice(m->saveData->free_bottle_count_load());
    // The price was taken before the slot count is saved, so it is the one
    // updateEffectDescription() showed.
    storeTickets(dougarules::afterSpend(tickets(), price));
    m->saveData->free_bottle_count_save(1);
  }
  playSE(SoundMaster::SE_CLEAR);
  _startClose(FLG_CLOSE_USE, SoundMaster::SE_CLOSE);
}

void DougaPop::tapKeep() {
  if (popStat != 2 || !mist_) return;
  auto m = app();
  if (!m || !m->saveData || !m->statusManager) return;
  // Read before the refill and the new step, and handed to updateWetKeepWithPer() after the step
  // is saved, so that call works with the wetness as it stood at the tap.
  const double per = m->statusManager->getWetPer();
  if (auto k = kirifukiMC.lock()) k->_set_max_suiryo();
  const int step = m->saveData->wet_keep_lv_load();
  if (step < dougarules::WET_MAX_KEEP_LV) m->saveData->wet_keep_lv_save(step + 1);
  m->statusManager->updateWetKeepWithPer(per);
  storeTickets(dougarules::afterSpend(tickets(), dougarules::KEEP_PRICE));
  playSE(SoundMaster::SE_CLEAR);
  _startClose(FLG_CLOSE_KEEP, SoundMaster::SE_CLOSE);
}

// Does without _startClose() because the reward view owes the opener no code: state 6 fires the
// close callback itself at its end.
void DougaPop::tapClose2() {
  if (popStat != 5) return;
  popStat = 6;
  gotoAndPlay(closeFrame());
  playSE(SoundMaster::SE_CLOSE);
}

// Marks the dialog closed before the callback is set off, so a watched video reported from then on
// is paid without the view.
void DougaPop::_out_close() {
  _dropButtons();
  outClosed_ = true;
  _close_set(CLOSE_FUNC_START);
}

void DougaPop::payReward(Main& m) {
  if (!m.saveData) return;
  m.saveData->douga_backTime_save(m.statusManager ? m.statusManager->_get_timer() : 0);
  m.saveData->ticket_cnt_save(dougarules::afterReward(m.saveData->ticket_cnt_load()));
}

void DougaPop::pay() {
  auto m = app();
  if (!m) return;
  payReward(*m);
  lastVideo_ = m->statusManager ? m->statusManager->_get_timer() : 0;
  mireruFlg = 0;
}

// Pays before anything else, so the reward is kept even when the dialog is gone. Otherwise state 4
// replays the opening on frame 5 of _in. It is a state of its own so that its end leads to state 5
// and toClose2, not to onOpenedFully().
bool DougaPop::_douga_kanryo() {
  pay();
  if (outClosed_) return false;
  drawPlayWait(static_cast<int>(dougarules::WAIT_MS / 60000), 0);
  if (auto cm = clickManager(); cm && button("toPlay")) cm->setClickFlg(button("toPlay"), false);
  popStat = 4;
  if (auto in = inner()) in->gotoAndStop(5);
  gotoAndPlay(openFrame());
  auto close2 = button("toClose2");
  cliputil::noChildTaps(close2);
  _addButton(close2, [this](rt::MouseEvent&) { tapClose2(); });
  setTicketCount();
  return true;
}

// One call advances the current state by one step. It returns 0 except at the end of state 3,
// where the close code goes out once and is cleared.
int DougaPop::_play_loop_flg() {
  _play_loop();
  switch (popStat) {
    case 1:
      if (_stepOpening()) {
        popStat = 2;
        onOpenedFully();
      }
      return 0;
    case 4:
      if (_stepOpening()) {
        popStat = 5;
        if (auto cm = clickManager(); cm && button("toClose2"))
          cm->setClickFlg(button("toClose2"), true);
      }
      return 0;
    case 2:
      if (!ng_ && mireruFlg == 0) stepWait();
      return 0;
    case 5:
      if (auto kira = cliputil::clipAt(*this, "_in._kira_anim")) {
        if (kira->currentFrame() < KIRA_LAST)
          kira->nextFrame();
        else
          kira->gotoAndStop(2);
      }
      return 0;
    case 3:
    case 6: {
      if (!_stepClosing()) return 0;
      const int was = popStat;
      popStat = 0;
      _dropButtons();
      // The reward view ends the dialog by itself, so the callback fires here. After state 3
      // outClosed_ stays false, which lets _douga_kanryo() bring this dialog back for the reward
      // until _out_close() is called.
      if (was == 6) {
        outClosed_ = true;
        _close_set(CLOSE_FUNC_START);
        return 0;
      }
      const int r = closeResult_;
      closeResult_ = 0;
      return r;
    }
    default:
      return 0;
  }
}
