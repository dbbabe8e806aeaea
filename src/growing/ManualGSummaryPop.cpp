/*
 * Opens the note and wires its single button, whose tap goes through _toClose() to start closing
 * with the value 1.
 */
#include "growing/ManualGSummaryPop.h"

#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(ManualGSummaryPop, {.symbol = "ManualGSummaryPop", .stop = 16},
                {.symbol = "ManualGSummaryPop", .stop = 22},
                {.symbol = "ManualGSummaryPop", .child = "_in.toClose"});

ManualGSummaryPop::ManualGSummaryPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {}

std::shared_ptr<rt::DisplayObject> ManualGSummaryPop::closeButton() const {
  return cliputil::childAt(*this, "_in.toClose");
}

void ManualGSummaryPop::_set(std::function<void()> closeFunc) {
  // The base class receives the close callback before the opening starts; closeFunc has been moved
  // from and must not be used below this line.
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto close = closeButton();
  cliputil::noChildTaps(close);
  _addButton(close, [this](rt::MouseEvent& e) { _toClose(e); });
}
