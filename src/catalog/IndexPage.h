#pragma once

// The contents page, page 1 of the catalog: five series buttons leading to the series index
// pages ("P2", "P13", "P24", "P35", "P46").

#include <memory>
#include <vector>

#include "catalog/IndexPageBase.h"

class IndexPage : public IndexPageBase {
 public:
  static constexpr const char* SYMBOL = "CatalogIndexPage";
  static constexpr int BUTTON_COUNT = 5;

  IndexPage();

  // Element i (1..5): the page of series i's index page (element 0: the contents page).
  void _set_index_list(const std::vector<int>& pages) { pages_ = pages; }

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;

 protected:
  void onConstruct() override;
};
