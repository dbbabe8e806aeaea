/*
 * Plays the opening in which the player taps a box through its frames, reads a line of talk after
 * each tap, then picks a bottle series and confirms it in a dialog. Taps change animationStatus,
 * and play_loop advances that state once per frame until it returns to NONE and the next tap is
 * accepted. The tap on the box's last frame opens the cover and leads to SELECT_BOTTLE. A bottle
 * tap then records a request in _click_flg, which summonDialog turns into the open dialog noted in
 * _popup_flg.
 */
#include "catalog/BottleBuyScene.h"

#include "catalog/GrowPop.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/MovieClip.h"
#include "state/MyFileObject.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(BottleBuyScene, {.symbol = "BottleBuyScene", .child = "op_box"},
                {.symbol = "BottleBuyScene", .child = "op_box.frontPage.frontPageAnimation"},
                {.symbol = "BottleBuyScene", .child = "op_box.backPage"},
                {.symbol = "BottleBuyScene", .child = "op_box.dummy"},
                {.symbol = "BottleBuyScene", .child = "talkMC.talkAria.talkText"},
                {.symbol = "BottleBuyScene", .child = "talkMC.tapMark"},
                {.symbol = "BottleBuyScene", .child = "selectBox.button1"},
                {.symbol = "BottleBuyScene", .child = "selectBox.button5"},
                {.symbol = "BottleBuyScene", .child = "bigBottles.pictureOrigin"},
                {.symbol = "OpBox", .frame = 16}, {.symbol = "OpBox", .stop = 1},
                {.symbol = "OpBox", .stop = 14}, {.symbol = "OpBox", .stop = 15},
                {.symbol = "OpBox", .stop = 16}, {.symbol = "OpTalkText", .frame = 5},
                {.symbol = "OpTalkAria", .frame = 10});

namespace cp = cliputil;

// It ticks no clock, saves nothing on suspend and catches up no time away; leaving it saves.
BottleBuyScene::BottleBuyScene() : SceneBase(SCENE_NAME, {}) {}

BottleBuyScene::~BottleBuyScene() = default;

void BottleBuyScene::onConstruct() {
  setMouseChildren(true);
  opBox_ = cp::clipAt(*this, "op_box");
  if (opBox_) {
    cp::noChildTaps(opBox_);
    frontPageAnimation_ = cp::clipAt(*opBox_, "frontPage.frontPageAnimation");
    backPage_ = cp::childAt(*opBox_, "backPage");
  }
  // The cover is held on its first frame until onOPBox plays it.
  cp::gotoAndStop(frontPageAnimation_, 1);
  selectBox_ = cp::childAt(*this, "selectBox");
  cp::show(selectBox_, false);
  talkMC_ = cp::childAt(*this, "talkMC");
  cp::takeNoTaps(talkMC_);
  talkAria_ = cp::clipAt(*this, "talkMC.talkAria");
  talkText_ = cp::clipAt(*this, "talkMC.talkAria.talkText");
  tapMark_ = cp::childAt(*this, "talkMC.tapMark");
  cp::show(tapMark_, false);
  if (selectBox_) {
    for (int i = 1; i <= SERIES_COUNT; ++i) {
      bottleButtons[i] = cp::childAt(*selectBox_, "button" + std::to_string(i));
      cp::noChildTaps(bottleButtons[i]);
    }
  }
  bigBottles_ = cp::clipAt(*this, "bigBottles");
  cp::takeNoTaps(bigBottles_);
  growPop_ = std::make_shared<GrowPop>();
  growPop_->setName("growPop");
  growPop_->initialize();
  addChild(growPop_);
  // The dialog works with this screen's own bigBottles clip, so the clip must be found before this
  // call.
  growPop_->setBigBottles(bigBottles_);
}

std::shared_ptr<rt::DisplayObject> BottleBuyScene::bottleButton(int series) const {
  // Series count from 1, so slot 0 stays unused; a number outside the range gives null instead of
  // reading past the array.
  return series >= 1 && series <= SERIES_COUNT ? bottleButtons[series] : nullptr;
}

void BottleBuyScene::_start() {
  auto m = main();
  if (!m) return;
  // The opening always plays the first track, whatever the saved choice.
  if (m->soundMaster) m->soundMaster->playBGM(SoundMaster::BGM_MAIN_VEC[1]);
  SceneBase::_start();
  if (m->myClickManager && opBox_) {
    std::weak_ptr<BottleBuyScene> w = std::static_pointer_cast<BottleBuyScene>(shared_from_this());
    m->myClickManager->addEventListener(opBox_, [w](rt::MouseEvent& e) {
      if (auto s = w.lock()) s->onOPBox(e);
    });
    m->myClickManager->setDownMeido(opBox_, 0);
    // The box is registered now but takes no clicks until START_ANIMATION sees the first balloon
    // finish.
    m->myClickManager->setClickFlg(opBox_, false);
  }
  animationStatus = START_ANIMATION;
}

// The dialog is stepped only while no animation state is active, which is why onBottleButton sets
// NONE. Summoning comes last, so a newly opened dialog gets its first step on the next frame.
void BottleBuyScene::play_loop(rt::Event&) {
  if (animationStatus > NONE)
    stepAnimation();
  else if (_popup_flg != POPUP_NONE && growPop_)
    growPop_->_play_loop_flg();  // the start changes screen; a cancel needs nothing
  summonDialog();
}

void BottleBuyScene::stepAnimation() {
  auto m = main();
  // True once the balloon has stopped or when there is none. While it plays, the text hidden by
  // nextLine is shown again on TALK_TEXT_FRAME; that frame must come before the balloon's stop,
  // since a stopped balloon returns first.
  auto balloonDone = [&] {
    if (!talkAria_ || !talkAria_->isPlaying()) return true;
    if (talkAria_->currentFrame() == TALK_TEXT_FRAME) cp::show(talkText_, true);
    return false;
  };
  switch (animationStatus) {
    case START_ANIMATION:
      if (!balloonDone()) break;
      if (m && m->myClickManager && opBox_) m->myClickManager->setClickFlg(opBox_, true);
      animationStatus = NONE;
      cp::show(tapMark_, true);
      break;
    case OP_ANIMATION:
      // The box plays up to its next stop before the balloon starts, so the talk follows the
      // picture.
      if (opBox_ && opBox_->isPlaying()) break;
      animationStatus = TALK_ANIMATION;
      cp::show(talkAria_, true);
      if (talkAria_) talkAria_->gotoAndPlay(2);
      break;
    case TALK_ANIMATION:
      if (!balloonDone()) break;
      animationStatus = NONE;
      cp::show(tapMark_, true);
      break;
    case OPEN_BOOK:
      // With animationTime at 27, the first 27 steps only count up and the 28th goes on to the
      // selection.
      if (passedTime < animationTime) {
        ++passedTime;
        break;
      }
      passedTime = 0;
      cp::show(opBox_, false);
      // This state has no case of its own, so the screen waits here until a bottle is tapped.
      animationStatus = SELECT_BOTTLE;
      cp::show(selectBox_, true);
      if (talkAria_) talkAria_->gotoAndPlay(2);
      // The text is shown at once because balloonDone, which otherwise reveals it, does not run in
      // this state.
      cp::show(talkText_, true);
      cp::show(talkAria_, true);
      if (m && m->myClickManager) {
        std::weak_ptr<BottleBuyScene> w =
            std::static_pointer_cast<BottleBuyScene>(shared_from_this());
        // The buttons are already visible while the cover turns, but they get their listeners only
        // here, so no series can be chosen early. The key tells the shared handler which button
        // was tapped.
        for (int i = 1; i <= SERIES_COUNT; ++i) {
          if (!bottleButtons[i]) continue;
          m->myClickManager->addEventListener(bottleButtons[i], [w](rt::MouseEvent& e) {
            if (auto s = w.lock()) s->onBottleButton(e);
          });
          m->myClickManager->setKey(bottleButtons[i], i);
        }
      }
      break;
    default:
      break;
  }
}

void BottleBuyScene::summonDialog() {
  if (_click_flg <= 0) return;
  const int wanted = _click_flg;
  // Cleared before the checks, so a dropped request is not retried after the dialog closes.
  _click_flg = POPUP_NONE;
  // One dialog at a time: a request made while one is open is dropped.
  if (_popup_flg != POPUP_NONE || !growPop_) return;
  if (wanted == POPUP_GROW_POP) {
    _popup_flg = POPUP_GROW_POP;
    growPop_->switchMode(false);
    std::weak_ptr<BottleBuyScene> w = std::static_pointer_cast<BottleBuyScene>(shared_from_this());
    growPop_->_set([w] {
      if (auto s = w.lock()) s->_popup_close_function();
    });
    // Each series spans ten picture numbers and its first one is shown: series 1 gives 1, series 3
    // gives 21.
    growPop_->setWithPicture((selectedBottleNo - 1) * 10 + 1);
  }
}

void BottleBuyScene::nextLine() {
  // The line advances while hidden, so the player sees the new text only when the balloon brings
  // it back. Call this once per accepted tap, or a line is skipped.
  if (talkText_) talkText_->nextFrame();
  cp::show(talkText_, false);
  cp::show(tapMark_, false);
  cp::show(talkAria_, false);
}

void BottleBuyScene::onOPBox(rt::MouseEvent&) {
  // Taps during a running step are ignored, which keeps the box and the talk in step.
  if (animationStatus != NONE || !opBox_) return;
  auto m = main();
  if (m && m->soundMaster) m->soundMaster->playSE(SoundMaster::SE_TAP);
  if (opBox_->currentFrame() >= OP_BOX_LAST_FRAME) {
    if (frontPageAnimation_) frontPageAnimation_->gotoAndPlay(1);
    cp::show(backPage_, false);
    cp::show(selectBox_, true);
    animationStatus = OPEN_BOOK;
    animationTime = 27;
    passedTime = 0;
    nextLine();
    if (m && m->soundMaster) m->soundMaster->playSE(SoundMaster::SE_ALBUM_MEKURI);
    return;
  }
  animationStatus = OP_ANIMATION;
  // Playing starts one frame past the stop where the box rests. With the stops listed above, a tap
  // at frame 1 plays from 2 to 14, and the next one moves to 15.
  opBox_->gotoAndPlay(opBox_->currentFrame() + 1);
  nextLine();
}

void BottleBuyScene::onBottleButton(rt::MouseEvent& e) {
  auto m = main();
  // Without a click manager the key is 0, which the range check rejects. This check also keeps
  // selectedBottleNo valid for the picture number in summonDialog.
  const int key = m && m->myClickManager ? m->myClickManager->getKey(e) : 0;
  if (key < 1 || key > SERIES_COUNT) return;
  selectedBottleNo = key;
  animationStatus = NONE;
  _click_flg = POPUP_GROW_POP;
}

void BottleBuyScene::_popup_close_function() {
  _popup_flg = POPUP_NONE;
}

void BottleBuyScene::_remove() {
  detach();
  auto m = main();
  if (!m) return;
  // No time spent before the first order counts as time away on the growing screen.
  if (m->statusManager) m->statusManager->_gameStart();
  // Saved after _gameStart so that its changes are included, then flushed to storage.
  savePoint();
  if (m->so) m->so->flush();
}

void BottleBuyScene::_delete() {
  // The dialog is dropped before the base class deletes the screen that holds it.
  if (growPop_) growPop_->_remove();
  SceneBase::_delete();
}

void BottleBuyScene::_taiki() {
  SceneBase::_taiki();
  if (auto m = main(); m && m->soundMaster) m->soundMaster->stopBGM();
}
