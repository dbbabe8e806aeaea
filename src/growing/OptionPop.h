#pragma once

#include <functional>
#include <string>

#include "frame/PopUpBase.h"
#include "platform/store/Value.h"

// The settings dialog: all sound on or off, one of the five music tracks, the store-review page
// and a fixed invitation to share, with a picture or to LINE. Every setting is stored in the
// main store and flushed at once. It closes by itself and reports nothing.
class OptionPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "OptionPop";
  static constexpr int FLG_PLAY = 1;
  static constexpr int FLG_CLOSE = 2;
  static constexpr const char* SHARE_TEXT = "在小小的瓶子中建座花园一定很有趣吧？";
  static constexpr const char* SHARE_PICTURE = "SNSImage";

  explicit OptionPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  int _play_loop_flg() override;

  // The track after and before a stored musicNo (read as 1..5, anything else as 1).
  static int nextTrack(const rt::Value& musicNo);
  static int previousTrack(const rt::Value& musicNo);

  // The buttons' actions, as their taps run them.
  void toggleSound();
  void changeTrack(int n);
  void openReview();
  void shareWithPicture();
  void shareToLine();

  std::shared_ptr<rt::DisplayObject> child(const char* path) const;

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent&) override { _startClose(0); }

 private:
  void showSoundLook();
  void showTrack(int n);
  void flush();
};
