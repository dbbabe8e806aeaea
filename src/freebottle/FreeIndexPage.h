#pragma once

// Page 1 of the album: one button per section of 20 bottles ("NO.1 ~ NO.20", "P2"), with a mark
// beside it. Only the sections that hold owned slots take taps; a tap turns to that section's
// index page.

#include <memory>
#include <vector>

#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"

class MyClickManager;

class FreeIndexPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "FreeIndexPage";
  static constexpr int MAX_BUTTON_COUNT = 5;

  FreeIndexPage();

  // Element i (1..5): the index page of section i (element 0: this page).
  void _set_index_list(const std::vector<int>& pages) { pages_ = pages; }
  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override;
  int _page_no() const override { return 1; }
  int _page_direction() const override { return pending_; }
  int _jump_page_no() const override { return jump_; }
  void _remove() override;
  void _pause() override;

  // The sections whose buttons took taps at the latest fill.
  int enabledSections() const { return enabled_; }

 protected:
  void onConstruct() override;

 private:
  void onButton(int key);

  std::weak_ptr<MyClickManager> clicks_;
  std::vector<int> pages_;
  int pending_ = 0;
  int jump_ = 0;
  int enabled_ = 0;
};
