/*
 * Shows the card of one object. Construction finds the inner clip and its close button, _set2
 * fills in the name, picture and stand, and _set opens the card and registers the tap that closes
 * it. _set2 looks the children up again on each call, and _set uses the toClose found last.
 */
#include "catalog/ZukanObjPop.h"

#include "frame/Main.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(ZukanObjPop, {.symbol = "ZukanObjPop", .label = "open"},
                {.symbol = "ZukanObjPop", .stop = 16}, {.symbol = "ZukanObjPop", .stop = 22},
                {.symbol = "ZukanObjPop", .child = "_in._namae"},
                {.symbol = "ZukanObjPop", .child = "_in.toClose"},
                {.symbol = "ZukanObjPop", .child = "_in.obj_mc"},
                {.symbol = "ZukanObjPop", .child = "_in.objStand"},
                {.symbol = "ZukanObjPictures", .frame = 50},
                {.symbol = "ZukanObjStands", .frame = 5});

namespace cp = cliputil;

ZukanObjPop::ZukanObjPop() : PopUpBase(SYMBOL) {
  backdropPerOpening_ = true;
}

void ZukanObjPop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  if (in_) toClose = cp::childAt(*in_, "toClose");
}

void ZukanObjPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  _addButton(toClose, [this](rt::MouseEvent& e) { _toClose(e); });
}

void ZukanObjPop::_set2(int series, int no) {
  // Without an inner clip there is nothing to fill, and bottle_no keeps its old value.
  if (!in_) return;
  bottle_no = series;
  _namae = cp::textAt(*in_, "_namae");
  toClose = cp::childAt(*in_, "toClose");
  obj_mc = cp::clipAt(*in_, "obj_mc");
  objStand = cp::clipAt(*in_, "objStand");
  cp::takeNoTaps(_namae);
  cp::takeNoTaps(obj_mc);
  cp::noChildTaps(toClose);
  // Stays empty for an unknown number, and also when main or its pro is gone.
  std::string name;
  auto m = main.lock();
  const bool known = RuleConstants::isItem(RuleConstants::FRAME_OBJ, no);
  if (known && m && m->pro) name = m->pro->itemName(RuleConstants::FRAME_OBJ, no);
  if (!known) rt::logError("ZukanObjPop", "no object " + std::to_string(no));
  cp::setText(_namae, name);
  // The stand is the series of the page the card was opened from; a bad one shows the first.
  cp::gotoAndStop(objStand, series >= 1 && series <= RuleConstants::TERRARIUM_LENGTH ? series : 1);
  // An unknown number parks the picture on frame 1 and hides it, leaving a card with a stand but
  // neither name nor picture.
  cp::gotoAndStop(obj_mc, known ? no : 1);
  cp::show(obj_mc, known);
}

void ZukanObjPop::_toClose(rt::MouseEvent&) {
  _startClose(1);
}
