#pragma once

// The page of an open or growing order: its picture at rank 1 (full-grown when completed), the
// growth time, rewards and needed items, and the start button, which is disabled on the page
// of the order that grows.
//
// needIconRow(n, x, w) places the needed-item row: each of the eight places left empty moves it
// right by half an icon pitch (w / 16), so a short row is centred; more than eight needed items
// show the first eight.

#include <memory>
#include <vector>

#include "catalog/CatalogPageParts.h"
#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"
#include "state/OrderListManager.h"

class MyClickManager;

class ContentsPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "CatalogContentsPage";
  static constexpr int NO_GROWING = 0;
  static constexpr int IS_GROWING = 1;
  static constexpr int ANOTHER_GROWING = 2;
  static constexpr int REWARD_ICONS = 3;
  static constexpr int CONTENT_ICONS = 8;

  ContentsPage();

  void _set_index_list(const std::vector<int>& pages, const std::vector<int>& states);

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override;
  int _page_no() const override { return pageNo_; }
  int _page_direction() const override { return 0; }
  int _jump_page_no() const override { return 0; }
  void _remove() override {}
  void _pause() override { park(*this); }

  // The scene's drawing clip of order pictures.
  std::shared_ptr<rt::MovieClip> bottles;
  int growingStatus = NO_GROWING;
  const OrderListManager& order() const { return order_; }
  const catalogpage::OrderPictures& pictures() const { return pictures_; }

  // The row's x for n needed items (laid out at x, eight places w wide).
  static double needIconRow(int n, double x, double w);
  // The two growth-time texts for t growth-seconds per rank: the whole order and "(t×4)".
  static std::pair<std::string, std::string> needTimeTexts(double t);

 protected:
  void onConstruct() override;

 private:
  void onCreate();
  std::weak_ptr<MyClickManager> clicks_;
  std::vector<int> states_;
  OrderListManager order_;
  int pageNo_ = 0;
  int latch_ = 0;
  double rowX_ = 0, rowW_ = 0;
  int pictureW_ = 1, pictureH_ = 1;
  catalogpage::OrderPictures pictures_;
};
