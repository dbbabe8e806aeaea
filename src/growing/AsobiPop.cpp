/*
 * Turns pages in two steps: an arrow tap only notes the wanted direction in move_, and _openLoop
 * later applies it, clears it and redraws. _set wires the buttons and puts the page back to 1, so
 * it has to run before taps mean anything. The page number is also the frame number of the page
 * clips, so showPage can redraw the whole view from page_ alone.
 */
#include "growing/AsobiPop.h"

#include <algorithm>

#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(AsobiPop, {.symbol = "AsobiPop", .stop = 16}, {.symbol = "AsobiPop", .stop = 22},
                {.symbol = "AsobiPop", .child = "_in.toClose"},
                {.symbol = "AsobiPop", .child = "_in.arrow_left"},
                {.symbol = "AsobiPop", .child = "_in.arrow_right"},
                {.symbol = "AsobiPop", .child = "_in._now_page"},
                {.symbol = "AsobiPop", .child = "_in._now_view"},
                {.symbol = "AsobiPageMarks", .frame = 3}, {.symbol = "AsobiPages", .frame = 3});

AsobiPop::AsobiPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toAsobikata");
}

std::shared_ptr<rt::DisplayObject> AsobiPop::child(const char* name) const {
  return cliputil::childAt(*this, std::string("_in.") + name);
}

void AsobiPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto add = [this](const char* name, std::function<void(rt::MouseEvent&)> fn) {
    auto b = child(name);
    cliputil::noChildTaps(b);
    _addButton(b, std::move(fn));
  };
  add("toClose", [this](rt::MouseEvent& e) { _toClose(e); });
  add("arrow_left", [this](rt::MouseEvent&) {
    // At any other popStat the tap is dropped, with no move and no sound.
    if (popStat != 2) return;
    move_ = MOVE_BACK;
    playSE(SoundMaster::SE_WOOD_BUTTON);
  });
  add("arrow_right", [this](rt::MouseEvent&) {
    if (popStat != 2) return;
    move_ = MOVE_NEXT;
    playSE(SoundMaster::SE_WOOD_BUTTON);
  });
  page_ = 1;
  // Clears a tap left over from an earlier opening, which would otherwise turn page 1 at once.
  move_ = MOVE_NONE;
  showPage();
}

int AsobiPop::_play_loop_flg() {
  _popLoop();
  return 0;
}

int AsobiPop::_openLoop() {
  if (move_ == MOVE_NONE) return 0;
  // Several taps before this step make one move, and the last one wins. On page 3 a MOVE_NEXT
  // gives clamp(4, 1, 3) = 3, so the page stays in range without help from the hidden arrow.
  page_ = std::clamp(page_ + (move_ == MOVE_NEXT ? 1 : -1), 1, MAX_PAGE);
  move_ = MOVE_NONE;
  showPage();
  return 0;
}

void AsobiPop::showPage() {
  if (auto l = child("arrow_left")) l->setVisible(page_ > 1);
  if (auto r = child("arrow_right")) r->setVisible(page_ < MAX_PAGE);
  for (const char* n : {"_now_page", "_now_view"})
    if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(child(n))) c->gotoAndStop(page_);
}
