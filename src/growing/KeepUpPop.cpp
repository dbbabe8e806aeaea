/*
 * Opens a panel comparing two neighbouring wetness-keep levels, with one button that closes it.
 * _set starts the opening and fills the texts, and _play_loop_flg steps the panel but always
 * returns 0, so its poll tells the caller nothing.
 */
#include "growing/KeepUpPop.h"

#include "frame/Main.h"
#include "growing/ClipUtil.h"
#include "growing/DougaRules.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(KeepUpPop, {.symbol = "KeepUpPop", .stop = 16}, {.symbol = "KeepUpPop", .stop = 22},
                {.symbol = "KeepUpPop", .child = "_in.toClose"},
                {.symbol = "KeepUpPop", .child = "_in.beforeText"},
                {.symbol = "KeepUpPop", .child = "_in.afterText"});

KeepUpPop::KeepUpPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toKeepUp");
}

void KeepUpPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  _addButton(cliputil::childAt(*this, "_in.toClose"), [this](rt::MouseEvent& e) { _toClose(e); });
  auto m = main.lock();
  const int k = m && m->saveData ? m->saveData->wet_keep_lv_load() : 1;
  // The store must already hold the new level: a stored 3 shows level 2 as before and 3 as after.
  cliputil::setText(*this, "_in.beforeText", dougarules::keepPercent(k - 1));
  cliputil::setText(*this, "_in.afterText", dougarules::keepPercent(k));
}

int KeepUpPop::_play_loop_flg() {
  _popLoop();
  return 0;
}
