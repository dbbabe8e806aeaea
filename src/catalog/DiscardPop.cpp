/*
 * Asks for confirmation before the growing order is thrown away and leaves the discard itself to
 * the opener. setWithGrow chooses the form, the confirm button closes with the result of that
 * form, and _onClosed resets the flags. The order ends only when discardGrowingOrder is called.
 */
#include "catalog/DiscardPop.h"

#include "catalog/OrderRecord.h"
#include "frame/Main.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/MovieClip.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(DiscardPop, {.symbol = "DiscardPop", .label = "open"},
                {.symbol = "DiscardPop", .stop = 16}, {.symbol = "DiscardPop", .stop = 22},
                {.symbol = "DiscardPop", .child = "_in", .frame = 2},
                {.symbol = "DiscardPop", .child = "_in.discardButton"},
                {.symbol = "DiscardPop", .child = "_in.toClose"});

namespace cp = cliputil;

DiscardPop::DiscardPop() : PopUpBase(SYMBOL) {}

void DiscardPop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  if (!in_) return;
  in_->gotoAndStop(1);
  cp::noChildTaps(cp::childAt(*in_, "discardButton"));
  cp::noChildTaps(cp::childAt(*in_, "toClose"));
}

void DiscardPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  isDiscard = false;
  _startOpen();
  if (in_) {
    _addButton(cp::childAt(*in_, "toClose"), [this](rt::MouseEvent& e) { _toClose(e); });
    _addButton(cp::childAt(*in_, "discardButton"),
               [this](rt::MouseEvent& e) { onDiscardButton(e); });
  }
  playSE(SoundMaster::SE_OUT_CHECK);
}

void DiscardPop::setWithGrow(bool isGrowing) {
  isGrow = isGrowing;
  if (!in_) return;
  const int frame = isGrowing ? 2 : 1;
  in_->gotoAndStop(frame);
  // The button has frames of its own, which have to follow the form.
  cp::gotoAndStop(cp::clipAt(*in_, "discardButton"), frame);
}

void DiscardPop::_toClose(rt::MouseEvent&) {
  _startClose(0);
}

void DiscardPop::onDiscardButton(rt::MouseEvent&) {
  // The flag is set only when _startClose accepts the request, so a tap it refuses does not count
  // as a confirmed discard.
  if (_startClose(isGrow ? RESULT_DISCARD_AND_GROW : RESULT_DISCARD, SoundMaster::SE_DISCARD))
    isDiscard = true;
}

// After a cancel isGrow keeps its value, so the form stays chosen until setWithGrow is called
// again.
void DiscardPop::_onClosed() {
  // The result is already kept; a confirmed discard clears both flags.
  if (isDiscard) isGrow = false;
  isDiscard = false;
}

void DiscardPop::discardGrowingOrder(Main& m) {
  orderrecord::endGrowingOrder(m);
  if (m.pro) m.pro->isSeichoAlert = false;
}
