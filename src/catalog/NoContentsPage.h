#pragma once

// The page of a locked order: its title and number and what opens it ("NAME:" becomes the
// series word, "VALUE:" the number of the series' orders to complete first).

#include <memory>

#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"

class TextReplace;

class NoContentsPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "CatalogNoContentsPage";

  NoContentsPage();
  ~NoContentsPage() override;

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override { return 0; }
  int _page_no() const override { return pageNo_; }
  int _page_direction() const override { return 0; }
  int _jump_page_no() const override { return 0; }
  void _remove() override {}
  void _pause() override { park(*this); }

 protected:
  void onConstruct() override;

 private:
  int pageNo_ = 0;
  std::unique_ptr<TextReplace> condition_;
};
