#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

class Main;
class MyClickManager;
class DummySprite;

// What every dialog reaches of the application object. The application fills it in once it
// has built its tap registry and sound catalogue; a dialog copies it when it is built.
struct PopUpContext {
  std::weak_ptr<Main> main;
  std::weak_ptr<MyClickManager> clickManager;
  std::function<void(const std::string& seId)> playSE;
};

// Base of every dialog: an editor clip that waits parked off the stage, opens with _set and a
// close callback, fades a dim backdrop in behind its opening animation, takes taps while open,
// fades the backdrop out while it closes, parks itself again and calls the callback.
//
// The clip's four frame labels, in frame order, are its open, stop, close and end frames; the
// clip data stops it on frame 1, the stop frame and the end frame. Each dialog lists those
// labels and stops of its symbol, and the children it takes, beside its own code
// (RT_SYMBOL_NEEDS), so the shipped art is held to them.
class PopUpBase : public rt::MovieClip {
 public:
  static constexpr int CLOSE_FUNC_START = 1;
  static constexpr int CLOSE_FUNC_STOP = 2;
  static constexpr double PARK_X = -3000;

  static PopUpContext& context();

  explicit PopUpBase(const std::string& symbolName, PopUpContext ctx = context());
  explicit PopUpBase(std::shared_ptr<const rt::ClipDefinition> def, PopUpContext ctx = context());
  ~PopUpBase() override;

  virtual void _set(std::function<void()> closeFunc);
  virtual void _play_loop() {}
  // The owner's per-frame poll: 0 until the frame the dialog has closed, which returns the
  // closing's result after the close callback has run.
  virtual int _play_loop_flg() { return _popLoop(); }
  virtual int _play_loop_int() { return _popLoop(); }
  virtual void _remove();
  virtual void _delete() {}

  int getPopStat() const { return popStat; }
  const std::shared_ptr<DummySprite>& getDummySprite() const { return dummySprite; }
  int openFrame() const { return openFrame_; }
  int stopFrame() const { return stopFrame_; }
  int closeFrame() const { return closeFrame_; }
  int endFrame() const { return endFrame_; }

 protected:
  virtual void _toClose(rt::MouseEvent&) {}
  virtual void _toOk(rt::MouseEvent&) {}

  void _dummySprite_on(int flag = 1);
  void _close_set(int flag = CLOSE_FUNC_START);

  // ---- the dialog protocol, shared by the dialogs ----
  // Reads the label frames (at the first opening only) and plays from the open frame.
  void _startOpen();
  // Registers a button for this opening: any earlier registration of it is dropped first, and
  // it stays disabled until the dialog is fully open.
  void _addButton(const std::shared_ptr<rt::DisplayObject>& button,
                  std::function<void(rt::MouseEvent&)> handler);
  void _enableButtons();
  void _dropButtons();
  // A button's first step: only while open; starts the closing, plays its sound ("close"
  // unless told otherwise; none for an empty id) and keeps `result` for the closing's last
  // frame. False when the dialog was not open.
  bool _startClose(int result = 0, const std::string& seId = "close");
  // The open dialog's own work each frame (popStat 2 and the dialog's own states from 4).
  virtual int _openLoop() { return 0; }
  // Called on each frame the opening stands on the stop frame: the dialog becomes open (and its
  // buttons live) on the first frame this answers true. Dialogs whose opening goes on on the
  // stop frame (items shown one by one) answer false until that work is done.
  virtual bool _openingAtStop() { return true; }
  // Runs once the opening has reached the stop frame, after the buttons are enabled.
  virtual void _onOpened() {}
  // Runs on the closing's last frame after the buttons are dropped, before the dialog parks
  // and calls the close callback.
  virtual void _onClosed() {}
  // One frame of opening, open work or closing.
  int _popLoop();
  // The two animated halves of the machine, for dialogs that add views of their own (states
  // from 4) with their own opening and closing: one frame of an opening, where the dim backdrop
  // follows the clip toward the stop frame (true on the frame the clip stands on it), and one
  // frame of a closing, where it fades toward the end frame (true on the end frame).
  bool _stepOpening();
  bool _stepClosing();

  void onConstruct() override;

  std::shared_ptr<MyClickManager> clickManager() const { return ctx_.clickManager.lock(); }
  void playSE(const std::string& id) const;

  std::weak_ptr<Main> main;
  // 0 closed, 1 opening, 2 open, 3 closing; dialogs with a second view add states from 4.
  int popStat = 0;
  std::shared_ptr<DummySprite> dummySprite;
  // The backdrop: 1 the dim one (the rule), 2 the hidden catcher, 0 none. A kept backdrop is
  // made when the clip is built (onConstruct; a subclass override calls the base first).
  // Dialogs that place the rectangle ad make theirs at every opening instead and drop it at the
  // end of every closing.
  int backdropKind_ = 1;
  bool backdropPerOpening_ = false;
  int closeResult_ = 0;

 private:
  void park();
  void readLabels();

  PopUpContext ctx_;
  int dimFlg_ = 0;
  std::function<void()> closeFunc_;
  bool labelsRead_ = false;
  int openFrame_ = 1, stopFrame_ = 1, closeFrame_ = 1, endFrame_ = 1;
  std::vector<std::weak_ptr<rt::DisplayObject>> buttons_;
};
