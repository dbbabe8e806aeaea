/*
 * Runs a dialog's open, wait and close cycle as a state machine on popStat. _set brings the parked
 * clip on stage in state 1 but does not play it; _startOpen does that. The owner's per-frame poll
 * then moves 1 to 2 at the stop frame, _startClose moves 2 to 3, and the end frame returns the
 * state to 0, parks the clip and runs the close callback. Buttons follow the same cycle:
 * registered disabled, enabled in state 2, dropped at the end.
 */
#include "frame/PopUpBase.h"

#include <algorithm>

#include "frame/DummySprite.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "platform/device/ProcessState.h"

PopUpContext& PopUpBase::context() {
  static PopUpContext c;
  return c;
}

// main is declared before ctx_, so it is copied out of ctx before the move empties it.
PopUpBase::PopUpBase(const std::string& symbolName, PopUpContext ctx)
    : rt::MovieClip(symbolName), main(ctx.main), ctx_(std::move(ctx)) {
  park();
  setMouseChildren(false);
}

PopUpBase::PopUpBase(std::shared_ptr<const rt::ClipDefinition> def, PopUpContext ctx)
    : rt::MovieClip(std::move(def)), main(ctx.main), ctx_(std::move(ctx)) {
  park();
  setMouseChildren(false);
}

PopUpBase::~PopUpBase() = default;

void PopUpBase::park() {
  setX(PARK_X);
  setY(0);
  setVisible(false);
}

// The backdrop is made here and not in the constructor because _dummySprite_on calls
// shared_from_this, which needs an owning shared_ptr to exist already.
void PopUpBase::onConstruct() {
  if (!backdropPerOpening_ && backdropKind_ != 0) _dummySprite_on(backdropKind_ == 1 ? 1 : 2);
}

void PopUpBase::_dummySprite_on(int flag) {
  if (dummySprite) dummySprite->_remove();
  dummySprite = std::make_shared<DummySprite>();
  auto self = std::static_pointer_cast<rt::MovieClip>(shared_from_this());
  if (flag == 1) {
    dimFlg_ = 1;
    dummySprite->_start_usugurai(self);
  } else {
    dimFlg_ = 0;
    dummySprite->_start(self);
  }
}

void PopUpBase::_set(std::function<void()> closeFunc) {
  initialize();
  if (backdropPerOpening_ && backdropKind_ != 0) _dummySprite_on(backdropKind_ == 1 ? 1 : 2);
  closeFunc_ = std::move(closeFunc);
  // A reopening starts clean even when the last opening was parked before it ended.
  closeResult_ = 0;
  setX(0);
  setMouseChildren(true);
  setVisible(true);
  popStat = 1;
  // The dim backdrop starts transparent; _stepOpening then drives it frame by frame.
  if (dummySprite && dimFlg_ == 1) dummySprite->setAlpha(0);
}

void PopUpBase::_remove() {
  _dropButtons();
  if (dummySprite) {
    dummySprite->_remove();
    dummySprite.reset();
  }
  main.reset();
}

void PopUpBase::_close_set(int flag) {
  setVisible(false);
  park();
  setMouseEnabled(false);
  setMouseChildren(false);
  // The callback is taken out of the member before it runs, so it may call _set on this same
  // dialog and the new callback is kept. With any other flag it is discarded without running.
  auto fn = std::move(closeFunc_);
  closeFunc_ = nullptr;
  if (flag == CLOSE_FUNC_START && fn) fn();
}

void PopUpBase::readLabels() {
  // Missing labels fall back to a dialog that opens at once and closes at its last frame, so
  // faulty art cannot leave a dialog waiting for a frame it never reaches.
  const auto& labels = currentLabels();
  // The lower bound of 1 keeps the clamp range valid for a clip that reports no frames.
  int last = std::max(1, totalFrames());
  auto at = [&](size_t i, int fallback) {
    return i < labels.size() ? std::clamp(labels[i].frame, 1, last) : fallback;
  };
  // Each fallback builds on the value before it, so the order matters. With only two labels, at 1
  // and 10 in a 20-frame clip, open is 1, stop is 10, close falls back to 10 and end to 20.
  openFrame_ = at(0, 1);
  stopFrame_ = at(1, openFrame_);
  closeFrame_ = at(2, stopFrame_);
  endFrame_ = at(3, last);
  labelsRead_ = true;
}

void PopUpBase::_startOpen() {
  if (!labelsRead_) readLabels();
  gotoAndPlay(openFrame_);
}

void PopUpBase::_addButton(const std::shared_ptr<rt::DisplayObject>& button,
                           std::function<void(rt::MouseEvent&)> handler) {
  auto cm = clickManager();
  if (!button || !cm) return;
  cm->removeEventListener(button);
  // The registry outlives dialogs: a handler never reaches a dialog that is gone.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  cm->addEventListener(button, [self, h = std::move(handler)](rt::MouseEvent& e) {
    if (auto alive = self.lock(); alive && h) h(e);
  });
  cm->setClickFlg(button, false);
  // Pruning dead and repeated entries keeps one entry per button, however often the dialog
  // reopens.
  std::erase_if(buttons_, [&](const auto& w) { return w.expired() || w.lock() == button; });
  buttons_.push_back(button);
}

void PopUpBase::_enableButtons() {
  auto cm = clickManager();
  if (!cm) return;
  for (const auto& w : buttons_)
    if (auto b = w.lock()) cm->setClickFlg(b, true);
}

void PopUpBase::_dropButtons() {
  auto cm = clickManager();
  for (const auto& w : buttons_)
    if (auto b = w.lock(); b && cm) cm->removeEventListener(b);
  buttons_.clear();
}

bool PopUpBase::_startClose(int result, const std::string& seId) {
  // A second tap during the closing finds state 3 and is refused, so the first result stands.
  // Dialogs in their own states from 4 are refused as well.
  if (popStat != 2) return false;
  popStat = 3;
  closeResult_ = result;
  gotoAndPlay(closeFrame_);
  if (!seId.empty()) playSE(seId);
  return true;
}

void PopUpBase::playSE(const std::string& id) const {
  if (ctx_.playSE) ctx_.playSE(id);
}

bool PopUpBase::_stepOpening() {
  // The cast avoids integer division: frame 5 of a stop frame 10 gives 0.5, not 0. stopFrame_ is
  // at least 1, so the divisor is never zero.
  if (dummySprite && dimFlg_ == 1)
    dummySprite->_alpha_plus_loop(double(currentFrame()) / stopFrame_);
  return currentFrame() == stopFrame_;
}

bool PopUpBase::_stepClosing() {
  // With close frame 11 and end frame 20, frame 15 passes 0.75 and a span of 9.
  if (dummySprite && dimFlg_ == 1)
    dummySprite->_alpha_minus_loop(double(currentFrame()) / endFrame_, endFrame_ - closeFrame_);
  return currentFrame() == endFrame_;
}

int PopUpBase::_popLoop() {
  // This hook runs on every poll, even while the dialog is closed.
  _play_loop();
  if (popStat <= 0) return 0;
  if (popStat == 1) {
    if (_stepOpening() && _openingAtStop()) {
      // The state changes before the hook runs, so _onOpened may call _startClose and have it
      // accepted.
      popStat = 2;
      _enableButtons();
      _onOpened();
    }
    return 0;
  }
  if (popStat == 3) {
    if (!_stepClosing()) return 0;
    popStat = 0;
    _dropButtons();
    if (backdropPerOpening_ && dummySprite) {
      dummySprite->_remove();
      dummySprite.reset();
    }
    _onClosed();
    // Read after _onClosed, which may still change the result, and before the callback, which may
    // reopen the dialog through _set and clear it.
    const int result = closeResult_;
    closeResult_ = 0;
    _close_set(CLOSE_FUNC_START);
    return result;
  }
  return _openLoop();
}

namespace {
// Clears the shared context only; dialogs already built keep their own copies.
const rt::ProcessReset kProcessReset("dialog context", rt::ResetOrder::Game,
                                     [] { PopUpBase::context() = {}; });
}  // namespace
