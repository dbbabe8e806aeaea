#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PopUpBase.h"
#include "state/OrderListManager.h"

class TerrariumALL;

// The rank-up dialog for ranks 2 to 4: the bottle at its new rank with sparkles on its plants,
// the growth time of the next step and until completion, the rectangle ad, and buttons to share
// the bottle's picture, to share to LINE and to confirm. The growing screen applies the new rank
// when the dialog reports that it has closed (1).
class PopRankUp : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "PopRankUp";
  static constexpr const char* SPARKLE = "KirakiraList";

  explicit PopRankUp(PopUpContext ctx = context());

  // Prepares the dialog for the rank the growing bottle is about to reach (stored rank + 1).
  void _set_rankup();
  void _set(std::function<void()> closeFunc) override;
  // Its poll (_play_loop_int or _play_loop_flg) gives 1 once, on the frame the closing ends
  // (after the close callback), else 0.

  int newRank() const { return rank_; }
  int subStep() const { return subStep_; }
  // The picture and text a share hands over (the share button's work without the share).
  std::string shareText() const;
  std::shared_ptr<rt::BitmapData> sharePicture();
  std::shared_ptr<rt::DisplayObject> child(const char* path) const;
  std::shared_ptr<rt::MovieClip> sparkle(int slot) const;
  static double fadeStep(double v) { return 1.2 * v + 0.1; }

 protected:
  void onConstruct() override;
  // On the stop frame the opening goes on: the ad, then the time texts and the buttons fade in.
  bool _openingAtStop() override;
  void _onClosed() override;

 private:
  void bringDisplay(const std::shared_ptr<TerrariumALL>& display, bool hideCap);
  int sparkleFrame(int kind, int item) const;
  // One step of the opening on the stop frame; true on the step that ends it.
  bool restStep();
  void tapOk();
  void tapShare();

  int rank_ = 0;
  OrderListManager order_;
  int orderNo_ = 0;
  int subStep_ = 0;
  double fade_ = 0;
  std::vector<std::shared_ptr<rt::MovieClip>> sparkles_;  // 1..10, element 0 empty
};
