#pragma once

// Page 1 of the album: one button per section of 20 bottles ("NO.1 ~ NO.20", "P2"), with a mark
// beside it. Only the sections that hold owned slots take taps; a tap turns to that section's
// index page.

#include <memory>
#include <vector>

#include "catalog/IndexPageBase.h"

class FreeIndexPage : public IndexPageBase {
 public:
  static constexpr const char* SYMBOL = "FreeIndexPage";
  static constexpr int MAX_BUTTON_COUNT = 5;

  FreeIndexPage();

  // Element i (1..5): the index page of section i (element 0: this page).
  void _set_index_list(const std::vector<int>& pages) { pages_ = pages; }
  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;

  // The sections whose buttons took taps at the latest fill.
  int enabledSections() const { return enabled_; }

 protected:
  void onConstruct() override;
  bool leads(int i) const override { return i <= enabled_; }

 private:
  int enabled_ = 0;
};
