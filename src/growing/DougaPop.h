#pragma once

#include <functional>
#include <memory>

#include "frame/PopUpBase.h"

class KirifukiMC;
class Main;

// The video-ticket dialog: one rewarded video at a time (20 minutes apart), 10 tickets for a
// watched one, and what tickets buy. Its form is fixed when it is built: on the growing screen
// the mist form (full wetness with a full sprayer for 10, a wetness-keep step for 100), anywhere
// else the bottle form (one more free-bottle slot for its price).
//
// It closes in two steps: its closing animation ends with a result code (play, close, used,
// kept) and the opener then calls _out_close, which parks it and fires the close callback. After
// a watched video the opener calls _douga_kanryo, which pays and shows the reward view in the
// same dialog; the reward view closes by itself.
//
// _in's frames: 1 mist form with video, 2 mist form without, 3 bottle form with video, 4 bottle
// form without, 5 the reward view.
class DougaPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "DougaPop";
  static constexpr int FLG_PLAY = 1;
  static constexpr int FLG_CLOSE = 2;
  static constexpr int FLG_CLOSE_USE = 3;
  static constexpr int FLG_CLOSE_KEEP = 4;
  static constexpr double CHECK_MS = 500;
  static constexpr int KIRA_LAST = 49;

  explicit DougaPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  void _set_ng(std::function<void()> closeFunc);
  int _play_loop_flg() override;
  void _out_close();
  // A watched video: restarts the wait and pays 10 tickets. While the dialog is still on
  // screen it shows the reward view and returns true; once the opener has closed it (the video's
  // end was reported before it counted as watched) it pays without the view and returns false,
  // so no view runs out of sight holding the opener's record.
  bool _douga_kanryo();

  // Records a watched video in the store (the wait restarts now, 10 tickets up to 1000) without
  // any dialog; what _douga_kanryo stores, for a reward that comes when no dialog is left.
  static void payReward(Main& main);

  void setTicketCount();
  void updateEffectDescription();
  bool canUseTicket() const;
  bool canUseTicketForKeep() const;

  // The growing screen's sprayer, refilled by the mist form's purchases.
  std::weak_ptr<KirifukiMC> kirifukiMC;
  int mireruFlg = 0;

  bool isMistForm() const { return mist_; }
  bool isNoVideo() const { return ng_; }
  std::shared_ptr<rt::MovieClip> inner() const;
  std::shared_ptr<rt::DisplayObject> button(const char* name) const;

 protected:
  void onConstruct() override;

 private:
  std::shared_ptr<Main> app() const { return main.lock(); }
  void open(std::function<void()> closeFunc, bool ng);
  void showWait();
  void stepWait();
  void drawPlayWait(int min, int sec);
  void onOpenedFully();
  void tapPlay();
  void tapClose();
  void tapSpend();
  void tapKeep();
  void tapClose2();
  int tickets() const;
  void storeTickets(int n);
  void pay();
  double loopClock() const;

  bool mist_ = false;
  bool ng_ = false;
  bool outClosed_ = true;
  double lastVideo_ = 0;
  int shownMin_ = -1, shownSec_ = -1;
  double nextCheck_ = 0;
};
