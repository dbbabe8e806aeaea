/*
 * Runs a one-button panel for whichever symbol the constructor is given: construction finds the
 * _in.toClose button, _set opens the panel before it registers the tap, and the tap starts the
 * closing with 1.
 */
#include "catalog/TutorialPanelPop.h"

#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

// The base class learns its symbol only at run time, so the needs of the three panels are listed
// together here.
RT_SYMBOL_NEEDS(TutorialPanelPop, {.symbol = "UseCatalogPop", .child = "_in.toClose"},
                {.symbol = "UseCatalogPop", .stop = 16}, {.symbol = "UseCatalogPop", .stop = 22},
                {.symbol = "ManualPSummaryPop", .child = "_in.toClose"},
                {.symbol = "ManualPSummaryPop", .stop = 16},
                {.symbol = "ManualPSummaryPop", .stop = 22},
                {.symbol = "MilestonePop", .child = "_in.toClose"},
                {.symbol = "MilestonePop", .stop = 16}, {.symbol = "MilestonePop", .stop = 22});

TutorialPanelPop::TutorialPanelPop(const std::string& symbol) : PopUpBase(symbol) {}

void TutorialPanelPop::onConstruct() {
  PopUpBase::onConstruct();
  toClose_ = cliputil::childAt(*this, "_in.toClose");
  cliputil::noChildTaps(toClose_);
}

void TutorialPanelPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  _addButton(toClose_, [this](rt::MouseEvent& e) { _toClose(e); });
}

void TutorialPanelPop::_toClose(rt::MouseEvent&) {
  _startClose(1);
}
