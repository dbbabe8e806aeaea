#pragma once

#include <array>
#include <memory>

#include "catalog/CatalogRules.h"
#include "frame/PopUpBase.h"

namespace rt {
class TextField;
}

// The order-completed dialog. _set_reward fills it for the order recorded in `order_no` and
// closes that order in the game record (completed, no order growing, the review request armed
// and, at the first completion, the tutorial finished). Once open on its stop frame it shows the
// reward items one after the other, then the rectangle ad, then fades its close button in; only
// then is it open. _play_loop_int answers 2 on the closing's last frame after the first
// completion, 1 after any other, else 0.
//
// The order table is outside input here: rewards that name no item are skipped and at most four
// show; an order number that names no order fills nothing and writes nothing.
class RewardPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "RewardPop";
  static constexpr int ICON_COUNT = catalogrules::MAX_REWARD_ICONS;
  static constexpr int ICON_REST_FRAME = 2;
  static constexpr int ICON_SHOW_FRAME = 3;
  static constexpr int PAUSE_FRAMES = 15;
  static constexpr double ALPHA_PLUS = 0.1;
  static constexpr int RESULT_DONE = 1;
  static constexpr int RESULT_FIRST_COMPLETION = 2;

  RewardPop();

  void _set(std::function<void()> closeFunc) override;
  void _set_reward();

  int bottleNo = 0;
  int orderNo = 0;
  int maxIconCount = 0;
  int iconCount = 1;
  int passedTime = 0;
  int iconDelay = 5;
  int animeStatus = 0;
  double alpha_sp = 0;
  bool canUseCatalog = false;
  catalogrules::IconPositions iconsPositionsX;
  std::array<std::shared_ptr<rt::MovieClip>, ICON_COUNT + 1> icons{};
  std::array<std::shared_ptr<rt::TextField>, ICON_COUNT + 1> nameTexts{};

  std::shared_ptr<rt::DisplayObject> closeButton() const { return toClose_; }

 protected:
  void onConstruct() override;
  bool _openingAtStop() override;
  void _onClosed() override;

 private:
  void onCloseButton(rt::MouseEvent& e);
  void fillIcons(const std::vector<std::pair<int, int>>& items);
  double nextFade();

  std::shared_ptr<rt::MovieClip> in_;
  std::shared_ptr<rt::DisplayObject> toClose_, ad_, adBack_;
};
