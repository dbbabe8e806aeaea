/*
 * Shows an order in a dialog and either starts it or, in the discard form, only reports that the
 * user wants to go on. switchMode assigns the roles of the two buttons and has to come before
 * _set, which binds the handlers to them. setWithPicture chooses the order that
 * startLastSelectedBottle later starts. Order pictures are drawn on first need through a
 * TerrariumALL inside bigBottles_ and then kept in bottleImageList.
 */
#include "catalog/GrowPop.h"

#include <algorithm>
#include <cmath>

#include "catalog/CatalogRules.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(GrowPop, {.symbol = "GrowPop", .label = "open"}, {.symbol = "GrowPop", .stop = 16},
                {.symbol = "GrowPop", .stop = 22},
                {.symbol = "GrowPop", .child = "_in", .frame = 2},
                {.symbol = "GrowPop", .child = "_in.pictureAria"},
                {.symbol = "GrowPop", .child = "_in.titleTexts.titleText"},
                {.symbol = "GrowPop", .child = "_in.titleTexts.numberText"},
                {.symbol = "GrowPop", .child = "_in.bottleIcon"},
                {.symbol = "GrowPop", .child = "_in.toClose"},
                {.symbol = "GrowPop", .child = "_in.growStartButton"},
                {.symbol = GrowPop::BIG_BOTTLES_SYMBOL, .child = "pictureOrigin._terrarium"});

namespace cp = cliputil;

GrowPop::GrowPop() : PopUpBase(SYMBOL) {}

void GrowPop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  if (!in_) return;
  in_->gotoAndStop(1);
  pictureAria_ = cp::childAt(*in_, "pictureAria");
  if (pictureAria_) {
    // Measured before any order picture is added, because these sizes become the size of each
    // picture drawn.
    bottleWidth = pictureAria_->width();
    bottleHeight = pictureAria_->height();
    cp::takeNoTaps(pictureAria_);
  }
  cp::takeNoTaps(cp::childAt(*in_, "titleTexts"));
  cp::takeNoTaps(cp::childAt(*in_, "bottleIcon"));
  cp::noChildTaps(cp::childAt(*in_, "toClose"));
  cp::noChildTaps(cp::childAt(*in_, "growStartButton"));
  // Gives both button pointers a value before the first _set, even if no form is chosen by then.
  switchMode(false);
}

void GrowPop::setBigBottles(std::shared_ptr<rt::MovieClip> clip) {
  bigBottles_ = std::move(clip);
}

void GrowPop::switchMode(bool isDiscard) {
  discardMode = isDiscard;
  if (!in_) return;
  const int frame = isDiscard ? 2 : 1;
  in_->gotoAndStop(frame);
  auto toClose = cp::clipAt(*in_, "toClose");
  auto growStart = cp::clipAt(*in_, "growStartButton");
  // Both buttons change their look with the form, because they swap roles: in the discard form
  // toClose is the one that proceeds.
  cp::gotoAndStop(toClose, frame);
  cp::gotoAndStop(growStart, frame);
  // The discard form proceeds with the button that cancels the normal form.
  closeButton_ = isDiscard ? std::static_pointer_cast<rt::DisplayObject>(growStart) : toClose;
  nextButton_ = isDiscard ? std::static_pointer_cast<rt::DisplayObject>(toClose) : growStart;
}

void GrowPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  // The roles of the two buttons may have swapped since the last opening.
  if (auto cm = clickManager()) {
    cm->removeEventListener(closeButton_);
    cm->removeEventListener(nextButton_);
  }
  _addButton(closeButton_, [this](rt::MouseEvent& e) { _toClose(e); });
  _addButton(nextButton_, [this](rt::MouseEvent& e) { onGrowStartButton(e); });
  playSE(SoundMaster::SE_WOOD_BUTTON);
}

// Shows order n and remembers it for the start button. The old picture goes first, so an invalid
// number or a failed drawing leaves the area empty.
void GrowPop::setWithPicture(int n) {
  if (!in_) return;
  if (pictureAria_)
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(pictureAria_))
      c->removeChildren();
  const int s = Pro::orderSeries(n);
  const int o = Pro::orderIndex(n);
  auto titleText = cp::textAt(*in_, "titleTexts.titleText");
  auto numberText = cp::textAt(*in_, "titleTexts.numberText");
  if (s == 0) {
    // No order to show: nothing can be started from this opening.
    rt::logError("GrowPop", "no order number " + std::to_string(n));
    orderNo = bottleNo = 0;
    cp::setText(titleText, "");
    cp::setText(numberText, "");
    return;
  }
  bottleNo = s;
  orderNo = n;
  needCreateBottleImages(s, o);
  // The entry is still null when the picture could not be drawn; title, number and icon are set
  // all the same.
  if (auto pic = bottleImageList[s][o];
      pic && std::dynamic_pointer_cast<rt::DisplayObjectContainer>(pictureAria_))
    std::static_pointer_cast<rt::DisplayObjectContainer>(pictureAria_)
        ->addChild(std::make_shared<rt::Bitmap>(pic));
  std::string title;
  if (auto m = main.lock(); m && m->pro) title = OrderListManager::forOrder(*m->pro, n).title;
  cp::setText(titleText, title);
  cp::setText(numberText, "NO." + std::to_string(n));
  cp::gotoAndStop(cp::clipAt(*in_, "bottleIcon"), s);
}

// Returns the terrarium in the drawing clip, creating clip and terrarium when they are absent. The
// terrarium is found again by name, so later calls reuse it; nullptr means there is no clip or no
// pictureOrigin in it.
std::shared_ptr<TerrariumALL> GrowPop::bottleDisplay() {
  // A scene that hands in no drawing clip of its own gets the dialog's.
  if (!bigBottles_ && rt::symbols().has(BIG_BOTTLES_SYMBOL)) {
    bigBottles_ = std::make_shared<rt::MovieClip>(BIG_BOTTLES_SYMBOL);
    bigBottles_->initialize();
  }
  if (!bigBottles_) return nullptr;
  auto origin = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      cp::childAt(*bigBottles_, "pictureOrigin"));
  if (!origin) return nullptr;
  auto display = std::dynamic_pointer_cast<TerrariumALL>(origin->getChildByName("_terrarium"));
  if (!display) {
    display = std::make_shared<TerrariumALL>();
    display->initialize();
    display->setName("_terrarium");
    origin->addChild(display);
  }
  return display;
}

void GrowPop::needCreateBottleImages(int s, int o) {
  // Rejects indexes outside the table as well as pictures that already exist, so each order is
  // drawn once per dialog.
  if (s < 1 || s > 5 || o < 1 || o > 10 || bottleImageList[s][o]) return;
  auto m = main.lock();
  auto display = bottleDisplay();
  if (!m || !m->pro || !display) return;
  // Turns series and index back into the order number: series 3, index 4 gives 2 × 10 + 4 = 24.
  OrderListManager order = OrderListManager::forOrder(*m->pro, (s - 1) * 10 + o);
  display->_terrarium_reload_avalable(order, s, 1);
  // Rounds and bounds the measured size, so an area of 0 still gives a bitmap of one pixel and
  // none exceeds 2048 a side.
  const int w = std::clamp(static_cast<int>(std::lround(bottleWidth)), 1, 2048);
  const int h = std::clamp(static_cast<int>(std::lround(bottleHeight)), 1, 2048);
  auto pic = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
  // The whole clip is drawn and not the terrarium alone, so that the place of pictureOrigin inside
  // the clip counts.
  pic->draw(*bigBottles_);
  // Stored only after drawing; an attempt that returned early is made again at the next request.
  bottleImageList[s][o] = pic;
}

void GrowPop::_toClose(rt::MouseEvent&) {
  _startClose(0);
}

void GrowPop::onGrowStartButton(rt::MouseEvent&) {
  // The normal form starts the order without going through _startClose, so the dialog's state has
  // to be checked here.
  if (popStat != 2) return;
  if (discardMode) {
    _startClose(1);
    return;
  }
  // The dialog is not closed in this form, since starting an order changes the scene.
  startLastSelectedBottle();
  playSE(SoundMaster::SE_CLOSE);
}

void GrowPop::startLastSelectedBottle() {
  auto m = main.lock();
  const int s = Pro::orderSeries(orderNo);
  const int o = Pro::orderIndex(orderNo);
  // Everything needed is checked before the first write, so a missing object cannot leave the
  // order half saved.
  if (!m || !m->pro || !m->saveData || !m->statusManager || !m->so || !m->sceneController) return;
  if (s == 0) {
    rt::logError("GrowPop", "no order shown to start");
    return;
  }
  m->pro->isPutBottleAnimation = true;
  // A level other than 0 is what ContentsPage takes for a growing order, and it compares the
  // number saved next with its own.
  m->saveData->order_lv_save(1);
  m->saveData->order_no_save(orderNo);
  m->saveData->order_seicho_point_save(0);
  m->statusManager->_time_reload(1);
  m->statusManager->_nextScene = StatusManager::SCENE_KANSHO;
  m->saveData->collection_bottle_save(s, o, 1);
  // The very first start changes screen without ads.
  bool ads = true;
  // Stage 0 is left by writing the flag before the scene changes, and only this start passes false
  // for ads.
  if (catalogrules::tutorialStage(m->so->data) == 0) {
    m->so->data.set("tutorial_flg", 1);
    ads = false;
  }
  m->sceneController->toScene(SceneNames::GAME, ads);
}
