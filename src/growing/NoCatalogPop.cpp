/*
 * Opens the notice and wires its single button, whose tap starts closing with the value 0.
 */
#include "growing/NoCatalogPop.h"

#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(NoCatalogPop, {.symbol = "NoCatalogPop", .stop = 1},
                {.symbol = "NoCatalogPop", .stop = 16}, {.symbol = "NoCatalogPop", .stop = 22},
                {.symbol = "NoCatalogPop", .child = "_in.toClose"});

NoCatalogPop::NoCatalogPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("noCatalogPop");
}

std::shared_ptr<rt::DisplayObject> NoCatalogPop::closeButton() const {
  return cliputil::childAt(*this, "_in.toClose");
}

void NoCatalogPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto close = closeButton();
  cliputil::noChildTaps(close);
  _addButton(close, [this](rt::MouseEvent& e) { _toClose(e); });
}

int NoCatalogPop::_play_loop_flg() {
  // The base loop still has to run on each call, but its outcome is dropped: the caller gets 0 at
  // every stage, so it cannot learn from this value that the notice has closed.
  _popLoop();
  return 0;
}
