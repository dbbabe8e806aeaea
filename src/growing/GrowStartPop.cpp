/*
 * Runs a card through show, OK fade and close as a small state machine. The start methods jump the
 * clip and set animationStatus, and play_loop moves on only once the clip has stopped playing, so
 * the owner has to keep polling for the OK to go live or the close to be reported. The OK's tap
 * flag, alpha and visibility change together in setOkLive, except during the fade. Without a card
 * the animation methods do nothing.
 */
#include "growing/GrowStartPop.h"

#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(GrowStartPop, {.symbol = "GrowStartCard", .label = "showGrowStart"},
                {.symbol = "GrowStartCard", .label = "closeGrowStart"},
                {.symbol = "GrowStartCard", .stop = 1}, {.symbol = "GrowStartCard", .stop = 9},
                {.symbol = "GrowStartCard", .stop = 14},
                {.symbol = "GrowStartCard", .child = "_in.okButton", .frame = 9});

GrowStartPop::GrowStartPop(std::shared_ptr<rt::MovieClip> c, std::weak_ptr<MyClickManager> clicks,
                           std::function<void(const std::string&)> playSE)
    : card(std::move(c)), clicks_(std::move(clicks)), playSE_(std::move(playSE)) {
  if (!card) return;
  card->initialize();
  _in = cliputil::clipAt(*card, "_in");
  okButton = _in ? _in->getChildByName("okButton") : nullptr;
  cliputil::noChildTaps(okButton);
  // Only the OK takes taps: the card's picture lets them through to the bottle below.
  cliputil::noTaps(card);
  cliputil::noTaps(_in);
  if (_in)
    for (const auto& c : _in->children())
      if (c != okButton) cliputil::noTaps(c);
}

GrowStartPop::~GrowStartPop() = default;

void GrowStartPop::setClickEvent() {
  auto cm = clicks_.lock();
  if (!cm || !okButton) return;
  // The handler keeps a raw this, so it checks the alive_ token first. The token goes with the
  // object or in _remove, and a tap delivered after that does nothing.
  std::weak_ptr<bool> alive = alive_;
  cm->addEventListener(okButton, [this, alive](rt::MouseEvent&) {
    if (alive.lock()) onCloseButton();
  });
  // An idle, hidden card starts with its OK off; a card already showing or animating keeps the
  // button state it has.
  if (animationStatus == NONE && !(card && card->visible())) setOkLive(false);
}

void GrowStartPop::_remove() {
  alive_.reset();
  if (auto cm = clicks_.lock(); cm && okButton) cm->removeEventListener(okButton);
}

void GrowStartPop::setOkLive(bool live) {
  if (auto cm = clicks_.lock(); cm && okButton) cm->setClickFlg(okButton, live);
  if (okButton) {
    okButton->setAlpha(live ? 1 : 0);
    okButton->setVisible(live);  // a clear OK must not stand over the figures
  }
}

void GrowStartPop::startShowAnimation() {
  if (!card) return;
  card->gotoAndPlay(SHOW_LABEL);
  animationStatus = SHOW;
  card->setVisible(true);
  setOkLive(false);
}

void GrowStartPop::startRapidShowAnimation() {
  if (!card) return;
  card->gotoAndStop(SHOWN_FRAME);
  animationStatus = NONE;
  card->setVisible(true);
  setOkLive(true);
}

void GrowStartPop::showWaiting() {
  if (!card) return;
  card->gotoAndStop(WAITING_FRAME);
  card->setVisible(true);
  setOkLive(false);  // an OK left live by an earlier rank-up of the visit must not take taps
}

void GrowStartPop::startCloseAnimation() {
  if (!card) return;
  card->gotoAndPlay(CLOSE_LABEL);
  animationStatus = CLOSE;
}

void GrowStartPop::onCloseButton() {
  startCloseAnimation();
  if (playSE_) playSE_(SoundMaster::SE_WOOD_BUTTON);
}

int GrowStartPop::play_loop() {
  if (!card || animationStatus == NONE || card->isPlaying()) return 0;
  switch (animationStatus) {
    case SHOW:
      animationStatus = SHOW_BUTTON;
      return 0;
    case SHOW_BUTTON:
      // After the clip stops, one poll enters this state, the next five raise alpha from 0.2 to 1,
      // and the one after finds 5 >= 5 and makes the OK live. Until then the tap flag stays off,
      // as startShowAnimation left it.
      if (passedAnimation >= animationTime) {
        passedAnimation = 0;
        animationStatus = NONE;
        setOkLive(true);
      } else {
        ++passedAnimation;
        if (okButton) {
          okButton->setVisible(true);
          okButton->setAlpha(double(passedAnimation) / animationTime);
        }
      }
      return 0;
    case CLOSE:
      card->setVisible(false);
      // Going back to NONE here is what limits the 1 to a single poll.
      animationStatus = NONE;
      return 1;
    default:
      return 0;
  }
}
