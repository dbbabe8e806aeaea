#pragma once

// The index page of one section of 20 bottles: five page buttons, one per bottle page of the
// section, each showing its four slots as small icons (a bottle's thumbnail with "NO.05", an
// owned empty slot or the buy slot with "05", a lock) and its page ("P3"). A button leads to its
// page when the first slot there is owned or the buy slot.

#include <memory>
#include <vector>

#include "catalog/IndexPageBase.h"

class FreeBottleIndexPage : public IndexPageBase {
 public:
  static constexpr const char* SYMBOL = "FreeBottleIndexPage";
  static constexpr int MAX_BUTTON_COUNT = 5;
  static constexpr int ICON_COUNT = 4;
  // Icon frames.
  static constexpr int ICON_BUY = 2;
  static constexpr int ICON_EMPTY = 3;
  static constexpr int ICON_LOCKED = 4;
  static constexpr int ICON_BOTTLE = 5;

  FreeBottleIndexPage();

  // `pages`: [1, then the section's five bottle pages]; `thumbnails`: the album's thumbnails by
  // bottle number (101 entries; those of this section renewed just before).
  void _set_index_list(const std::vector<int>& pages,
                       const std::vector<std::shared_ptr<rt::BitmapData>>& thumbnails);
  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;

  // A bottle number with at least two digits ("07").
  static std::string setFreeBottleNo(int n);

  // Whether page button i (1..5) took taps at the latest fill.
  bool buttonEnabled(int i) const;

 protected:
  void onConstruct() override;
  bool leads(int i) const override { return buttonEnabled(i); }

 private:
  std::vector<std::shared_ptr<rt::BitmapData>> thumbnails_;
  int enabledButtons_ = 0;
};
