#pragma once

#include <functional>

#include "frame/PopUpBase.h"

// The review request after a completed order: a short questionnaire that leads a pleased player
// to the store-review page, then thanks. Closing the thanks marks the request as answered
// (review_flg 2, saved with the screen's next save point).
class GoReviewPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "GoReviewPop";
  static constexpr int PANEL_ENQUETE = 0;
  static constexpr int PANEL_REVIEW = 1;
  static constexpr int PANEL_THANKS = 2;

  explicit GoReviewPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  int _play_loop_flg() override;

  int panel() const { return panel_; }
  std::shared_ptr<rt::DisplayObject> child(const char* path) const;

 private:
  void show(int panel);

  int panel_ = PANEL_ENQUETE;
};
