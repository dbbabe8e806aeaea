/*
 * Shows a notice clip over the app until its button is tapped. _set attaches it, starts the
 * opening and connects the listeners; _play_loop then follows the playhead, and _toClose starts
 * the closing part. popStat_ links them: 1 while opening, 2 while waiting for the tap, 3 while
 * closing and 0 once _remove has taken the notice down.
 */
#include "state/MfoSaveNotice.h"

#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"

RT_SYMBOL_NEEDS(MfoSaveNotice, {.symbol = MfoSaveNotice::SYMBOL},
                {.symbol = MfoSaveNotice::SYMBOL, .label = "open"},
                {.symbol = MfoSaveNotice::SYMBOL, .label = "stop"},
                {.symbol = MfoSaveNotice::SYMBOL, .label = "close"},
                {.symbol = MfoSaveNotice::SYMBOL, .label = "end"},
                {.symbol = MfoSaveNotice::SYMBOL, .stop = 1},
                {.symbol = MfoSaveNotice::SYMBOL, .child = "panel.ok_btn"});

namespace {

// What may stay above the notice: the reset dialog's holder and the full-screen ad.
bool staysAbove(const rt::DisplayObject& o) {
  return o.className() == "MyFileObject" || MyFileObject::isZengamen(o);
}

}  // namespace

// A SymbolError from the constructor is logged and turned into null, so callers must check the
// result.
std::shared_ptr<MfoSaveNotice> MfoSaveNotice::create() {
  try {
    return std::make_shared<MfoSaveNotice>();
  } catch (const rt::SymbolError& e) {
    rt::logError("MfoSaveNotice", e.what());
    return nullptr;
  }
}

MfoSaveNotice::MfoSaveNotice() : rt::MovieClip(SYMBOL) {
  setClassName("MfoSaveNotice");
  setName(INSTANCE_NAME);
  setVisible(false);
}

MfoSaveNotice::~MfoSaveNotice() = default;

void MfoSaveNotice::readLabels() {
  // The four labels in frame order are the open, stop, close and end frames, as on every
  // dialog of the frame.
  const auto& labels = currentLabels();
  // With fewer than four labels the frame numbers keep the values they had.
  if (labels.size() < 4) return;
  openFrame_ = labels[0].frame;
  stopFrame_ = labels[1].frame;
  closeFrame_ = labels[2].frame;
  endFrame_ = labels[3].frame;
}

// Null when the panel is missing, is not a container or has no such button; _set then connects no
// click.
std::shared_ptr<rt::DisplayObject> MfoSaveNotice::okButton() const {
  auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName(PANEL));
  return panel ? panel->getChildByName(OK_BUTTON) : nullptr;
}

void MfoSaveNotice::_set(const std::shared_ptr<rt::DisplayObjectContainer>& app) {
  if (!app) return;
  initialize();
  readLabels();
  app_ = app;
  // Held before leaving the old parent, which may own the last other reference.
  auto self = shared_from_this();
  if (auto p = parent()) p->removeChild(*this);
  app->addChild(self);
  setX(0);
  setY(0);
  setVisible(true);
  popStat_ = 1;
  gotoAndPlay(openFrame_);
  // The listeners are kept in the notice's own fields, so they hold it weakly; a shared pointer
  // there would let the notice keep itself alive.
  std::weak_ptr<MfoSaveNotice> w = std::static_pointer_cast<MfoSaveNotice>(self);
  onFrame_ = addEventListener(rt::Event::ENTER_FRAME, [w](rt::Event&) {
    if (auto s = w.lock()) s->_play_loop();
  });
  if (auto button = okButton()) {
    onOk_ = button->addEventListener(rt::MouseEvent::CLICK, [w](rt::Event&) {
      if (auto s = w.lock()) s->_toClose();
    });
  }
  keepOnTop();
}

void MfoSaveNotice::_play_loop() {
  keepOnTop();
  // The test is "at or past", so a frame skipped between two calls still moves the state on.
  if (popStat_ == 1 && currentFrame() >= stopFrame_) {
    popStat_ = 2;
  } else if (popStat_ == 3 && currentFrame() >= endFrame_) {
    _remove();
  }
}

void MfoSaveNotice::_toClose() {
  // Taps count only once the notice stands still.
  if (popStat_ != 2) return;
  popStat_ = 3;
  gotoAndPlay(closeFrame_);
}

// Reached from the frame listener, whose locked pointer keeps the notice alive while its parent
// lets go of it.
void MfoSaveNotice::_remove() {
  onFrame_.reset();
  onOk_.reset();
  popStat_ = 0;
  stop();
  setVisible(false);
  if (auto p = parent()) p->removeChild(*this);
}

void MfoSaveNotice::keepOnTop() {
  auto app = app_.lock();
  if (!app || parent() != app) return;
  // Just above the highest child that may not lie above it.
  const int at = app->getChildIndex(*this);
  // With children game, notice, shop, ad, the ad may stay above, but the shop at index 2 may not,
  // so the notice moves to 2 and the order becomes game, shop, notice, ad.
  for (int i = app->numChildren() - 1; i > at; --i) {
    auto above = app->getChildAt(i);
    if (above && !staysAbove(*above)) {
      app->setChildIndex(shared_from_this(), i);
      return;
    }
  }
}
