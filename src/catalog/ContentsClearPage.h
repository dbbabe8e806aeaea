#pragma once

// The page of a completed order: its full-grown picture in a frame, its story, its rewards on
// three stands (a tap opens the reward's picture-book card) and the share button. The completion
// animation hands over to this page: the scene hides the picture, the stamp and the share button
// while it plays and shows them again one after the other.
//
// Rewards by count r: one on the middle stand (stand 3), two on stands 1 and 2, three on all;
// no reward leaves every stand empty and hidden, more than three show the first three.

#include <array>
#include <memory>
#include <vector>

#include "catalog/CatalogPageParts.h"
#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"
#include "state/OrderListManager.h"

class MyClickManager;
class OrnamentBase;
namespace rt {
class Sprite;
}

class ContentsClearPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "CatalogContentsClearPage";
  static constexpr int STANDS = 3;
  static constexpr double TREE_SCALE = 0.4;
  // The figures' holder: the stands are laid out for figures at this size.
  static constexpr double FIGURE_SCALE = 0.6;

  ContentsClearPage();

  void _set_index_list(const std::vector<int>& pages, const std::vector<int>& states);

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override;
  int _page_no() const override { return pageNo_; }
  int _page_direction() const override { return 0; }
  int _jump_page_no() const override { return 0; }
  void _remove() override;
  void _pause() override;

  // Kind and number of the selected reward; 0 when none is selected.
  int _rewardShurui() const;
  int _rewardPattern() const;
  void setVisibleForContent(bool visible);
  void setVisibleForClear(bool visible);

  std::shared_ptr<rt::MovieClip> bottles;
  std::shared_ptr<rt::MovieClip> stampAnime;
  const OrderListManager& order() const { return order_; }
  // The reward figure on stand i (1..3).
  std::shared_ptr<OrnamentBase> ornament(int i) const;
  // Which stands show a reward, by reward count (index 1..3; 0 none).
  static std::array<int, 4> standsFor(int rewardCount);

 protected:
  void onConstruct() override;

 private:
  void onStand(int key);
  void share();
  void gatherPictureGroup();
  std::weak_ptr<MyClickManager> clicks_;
  OrderListManager order_;
  int pageNo_ = 0;
  int selected_ = 0;
  bool rewardTapped_ = false;
  int pictureW_ = 1, pictureH_ = 1;
  std::shared_ptr<rt::Sprite> pictureGroup_;
  catalogpage::OrderPictures pictures_;
};
