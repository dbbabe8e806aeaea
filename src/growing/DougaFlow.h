#pragma once

#include <functional>
#include <memory>

class DougaPop;
class Main;

// The opener's side of the video-ticket dialog, as the growing screen and the album run it:
// open it in the video or the no-video form, step it every frame, start the video on its play
// result and close it once the video has ended, and turn a watched video into the reward view,
// a save point and fresh ticket displays.
//
// The video network reports a watched video between frames, possibly after it reported the
// video's end and the dialog was closed, possibly after the screen itself is gone (a resume
// after a long absence returns to the title). The reward handler given to the video wrapper is
// bound to this object weakly: while it lives the dialog shows its reward view if it is still
// on screen, and otherwise the tickets are paid without a view and the screen's record is left
// alone; once this object is gone the tickets are paid into the store and saved, and nothing of
// the old screen is touched.
class DougaFlow {
 public:
  // The screen's dialog records while this dialog is its open one.
  enum class Stage {
    None,     // not open
    Open,     // the dialog is open (record 5)
    Playing,  // the video plays (record 6)
    Reward,   // the reward view (record 7)
  };

  explicit DougaFlow(std::shared_ptr<DougaPop> pop);
  ~DougaFlow();
  DougaFlow(const DougaFlow&) = delete;
  DougaFlow& operator=(const DougaFlow&) = delete;

  // Opens the dialog (the no-video form when no video can be played now). `onClosed` is the
  // screen's close callback; it runs whenever the dialog is parked.
  void open(std::function<void()> onClosed);
  // One frame while the dialog is the screen's open one; returns the dialog's result code on
  // the frame it reports one (FLG_CLOSE_USE and FLG_CLOSE_KEEP after the tickets changed), else 0.
  int step();
  Stage stage() const { return stage_; }
  bool isOpen() const { return stage_ != Stage::None; }
  // The screen's dialog record for the stage: 5, 6 or 7 while open, 0 when not.
  static constexpr int RECORD_OPEN = 5;
  static constexpr int RECORD_PLAYING = 6;
  static constexpr int RECORD_REWARD = 7;
  int record() const;

  // Refreshes the screen's ticket displays after the tickets changed.
  std::function<void()> onTicketsChanged;

  // What a watched video does, given the flow (if it still lives).
  static void reward(const std::weak_ptr<DougaFlow*>& link);

 private:
  void onReward();

  std::shared_ptr<DougaPop> pop_;
  std::function<void()> onClosed_;
  Stage stage_ = Stage::None;
  // Revoked with this object; the reward handler holds it weakly.
  std::shared_ptr<DougaFlow*> link_;
};
