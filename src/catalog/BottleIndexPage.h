#pragma once

// A series index page (pages 2, 13, 24, 35, 46): the ten orders of a series as buttons with
// the order's bottle picture, title, page number and state; a tap leads to the order's page.
// One object serves the five series; its picture cache keeps every series already shown.

#include <memory>
#include <vector>

#include "catalog/CatalogPageParts.h"
#include "catalog/IndexPageBase.h"

class BottleIndexPage : public IndexPageBase {
 public:
  static constexpr const char* SYMBOL = "CatalogBottleIndexPage";
  static constexpr const char* LOCKED_PICTURE = "NoBottleIcon";
  static constexpr int BUTTON_COUNT = 10;

  BottleIndexPage();

  // The series' page list ([1, then the pages of its orders 1..10]) and the order states by
  // order number 1..50.
  void _set_index_list(const std::vector<int>& pages, const std::vector<int>& states);

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;

  const catalogpage::OrderPictures& pictures() const { return pictures_; }

 protected:
  void onConstruct() override;

 private:
  std::vector<int> states_;
  int pictureW_ = 1, pictureH_ = 1;
  std::shared_ptr<rt::MovieClip> bottles_;
  catalogpage::OrderPictures pictures_;
};
