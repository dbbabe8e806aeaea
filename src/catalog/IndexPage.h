#pragma once

// The contents page, page 1 of the catalog: five series buttons leading to the series index
// pages ("P2", "P13", "P24", "P35", "P46").

#include <memory>
#include <vector>

#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"

class MyClickManager;

class IndexPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "CatalogIndexPage";
  static constexpr int BUTTON_COUNT = 5;

  IndexPage();

  // Element i (1..5): the page of series i's index page (element 0: the contents page).
  void _set_index_list(const std::vector<int>& pages) { pages_ = pages; }

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override;
  int _page_no() const override { return 1; }
  int _page_direction() const override { return pending_; }
  int _jump_page_no() const override { return jump_; }
  void _remove() override;
  void _pause() override;

 protected:
  void onConstruct() override;

 private:
  void onButton(int key);
  std::weak_ptr<MyClickManager> clicks_;
  std::vector<int> pages_;
  int pending_ = 0;
  int jump_ = 0;
};
