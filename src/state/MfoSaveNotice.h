#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace rt {
class DisplayObjectContainer;
}

// The notice that the game could not be saved, shown by the store once per run when a save
// fails. It looks and moves like the frame's dialogs (a dim backdrop, the panel growing in from
// the open frame to the stop frame, shrinking away from the close frame to the end frame) but
// stands on its own, as the reset dialog does: the store shows it on the application object
// whenever a save fails, before any screen exists as well as above the screens, and keeps it on
// top of them, beneath the reset dialog and a full-screen ad.
class MfoSaveNotice : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "MFO_SAVE_NOTICE";
  static constexpr const char* OK_BUTTON = "ok_btn";
  static constexpr const char* PANEL = "panel";
  // Its name among the application's children.
  static constexpr const char* INSTANCE_NAME = "mfoSaveNotice";

  // Null (and logged) when the library has no such artwork.
  static std::shared_ptr<MfoSaveNotice> create();

  MfoSaveNotice();  // use create
  ~MfoSaveNotice() override;

  // Shows the notice on top of the application's children and plays it open.
  void _set(const std::shared_ptr<rt::DisplayObjectContainer>& app);
  // Takes it off the application and drops its listeners.
  void _remove();

  // 0 closed, 1 opening, 2 open (the button takes taps), 3 closing.
  int getPopStat() const { return popStat_; }
  std::shared_ptr<rt::DisplayObject> okButton() const;

 private:
  void readLabels();
  void _play_loop();
  void _toClose();
  void keepOnTop();

  std::weak_ptr<rt::DisplayObjectContainer> app_;
  int popStat_ = 0;
  int openFrame_ = 1, stopFrame_ = 1, closeFrame_ = 1, endFrame_ = 1;
  rt::ScopedListener onFrame_, onOk_;
};
