/*
 * Fills and runs the card of one free bottle. An opening goes through _set, which clears the last
 * press and hooks up the buttons, and through _set_bottle, which can be called again on an open
 * card to refresh it. A tap on edit or view only notes the choice in selectedButton; _openLoop
 * takes it from there, writes the mode into Pro and answers 1. The share tap goes straight to the
 * sender with the picture that _set_bottle drew last.
 */
#include "freebottle/EditBottlePop.h"

#include <algorithm>

#include "ads/MyTweet.h"
#include "frame/Main.h"
#include "frame/SoundMaster.h"
#include "freebottle/FreeBottlePageMap.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "state/Pro.h"
#include "state/SaveData.h"

// The methods below find these children by the same names, written as strings, so renaming a part
// means changing it in both places.
RT_SYMBOL_NEEDS(EditBottlePop, {.symbol = "EditBottlePop", .label = "open"},
                {.symbol = "EditBottlePop", .stop = 23}, {.symbol = "EditBottlePop", .stop = 29},
                {.symbol = "EditBottlePop", .child = "_in.toClose"},
                {.symbol = "EditBottlePop", .child = "_in.toEdit"},
                {.symbol = "EditBottlePop", .child = "_in.toView"},
                {.symbol = "EditBottlePop", .child = "_in.toTwitter"},
                {.symbol = "EditBottlePop", .child = "_in_bottle.bottleBack"},
                {.symbol = "EditBottlePop", .child = "_in_bottle._terrarium"},
                {.symbol = "EditBottlePop", .child = "_in_bottle.numberText"},
                {.symbol = "EditBottlePop", .child = "_in_bottle.tweetDummy.bottleBack"},
                {.symbol = "EditBottlePop", .child = "_in_bottle.tweetDummy.picture_aria"},
                {.symbol = "FreeCardBackground", .frames = 15},
                {.symbol = "FreeShareBackground", .frames = 15});

namespace cp = cliputil;

EditBottlePop::EditBottlePop() : PopUpBase(SYMBOL) {
  setName("toEditPop");
}

void EditBottlePop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  if (in_)
    for (const char* b : {"toClose", "toEdit", "toView", "toTwitter"})
      cp::noChildTaps(cp::childAt(*in_, b));
  if (auto part = bottlePart()) {
    cp::takeNoTaps(part);
    cp::show(cp::childAt(*part, "tweetDummy"), false);
  }
}

std::shared_ptr<rt::DisplayObject> EditBottlePop::button(const char* name) const {
  return in_ ? cp::childAt(*in_, name) : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> EditBottlePop::bottlePart() const {
  return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cp::childAt(*this, "_in_bottle"));
}

std::shared_ptr<TerrariumALL> EditBottlePop::terrarium() const {
  auto part = bottlePart();
  return part ? std::dynamic_pointer_cast<TerrariumALL>(cp::childAt(*part, "_terrarium")) : nullptr;
}

void EditBottlePop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  // A press left from an earlier opening would otherwise be answered by _openLoop as soon as this
  // one runs.
  selectedButton = NON;
  _startOpen();
  _addButton(button("toClose"), [this](rt::MouseEvent& e) { _toClose(e); });
  _addButton(button("toEdit"), [this](rt::MouseEvent&) { onEditButton(); });
  _addButton(button("toView"), [this](rt::MouseEvent&) { onViewButton(); });
  _addButton(button("toTwitter"), [this](rt::MouseEvent&) { onTweetButton(); });
}

void EditBottlePop::_set_bottle(const std::shared_ptr<rt::BitmapData>& picture, int bottle) {
  auto part = bottlePart();
  auto m = main.lock();
  // Out-of-range numbers are pulled to the nearest bottle, 0 to 1 and 130 to 100, before they
  // reach the save, the display and the number text. This comes ahead of the check on the part, so
  // bottleNo() is right even when nothing can be drawn.
  bottle_ = std::clamp(bottle, 1, freebottlepages::BOTTLE_COUNT);
  const int skin = m && m->saveData ? m->saveData->free_bottle_skin_load(bottle_) : 1;
  if (!part) return;
  cp::gotoAndStop(cp::clipAt(*part, "bottleBack"), skin);
  if (auto t = terrarium()) t->_terrarium_reload_for_free(bottle_);
  auto frame =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cp::childAt(*part, "tweetDummy"));
  if (frame) {
    auto area =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cp::childAt(*frame, "picture_aria"));
    // The frame and its picture area stay hidden between fills, so both are shown for measuring
    // and drawing and hidden again afterwards.
    frame->setVisible(true);
    if (area) {
      area->setVisible(true);
      // Without this a refresh would stack the new picture on the old one.
      area->removeChildren();
      if (picture) area->addChild(std::make_shared<rt::Bitmap>(picture, "auto", true));
    }
    cp::gotoAndStop(cp::clipAt(*frame, "bottleBack"), skin);
    const auto side = [](double v) {
      return std::clamp(static_cast<int>(v), 1, rt::BitmapData::kMaxSide);
    };
    // Each fill draws into a new bitmap, so a picture already handed on keeps its content. The
    // size is read after the picture and background are in place and is at least 1 pixel a side.
    auto pic =
        std::make_shared<rt::BitmapData>(side(frame->width()), side(frame->height()), true, 0);
    pic->draw(*frame);
    tweetBitmapdata = pic;
    cp::show(area, false);
    frame->setVisible(false);
    if (m && m->pro) m->pro->lastFreeBottleBitmapData = pic;
  }
  cp::setText(cp::textAt(*part, "numberText"), freebottlepages::noText(bottle_));
}

void EditBottlePop::onEditButton() {
  if (popStat != 2) return;
  selectedButton = CREATE_BUTTON;
  playSE(SoundMaster::SE_GAMEN_MOVE);
}

void EditBottlePop::onViewButton() {
  if (popStat != 2) return;
  selectedButton = VIEW_BUTTON;
  playSE(SoundMaster::SE_GAMEN_MOVE);
}

void EditBottlePop::onTweetButton() {
  // Sharing leaves selectedButton alone, so the owner gets no answer of 1 for it.
  if (popStat != 2 || !tweetBitmapdata) return;
  if (auto m = main.lock(); m && m->myTW) m->myTW->_send_for_image("", tweetBitmapdata);
}

int EditBottlePop::_openLoop() {
  const int pressed = selectedButton;
  if (pressed != CREATE_BUTTON && pressed != VIEW_BUTTON) return 0;
  // Cleared before answering, so one tap gives one answer. If edit and view are both tapped before
  // this runs, the later tap wins.
  selectedButton = NON;
  if (auto m = main.lock(); m && m->pro) m->pro->isViewForFreeBottle = pressed == VIEW_BUTTON;
  return 1;
}
