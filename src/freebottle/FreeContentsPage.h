#pragma once

// A bottle page of the album: four slots, each a bottle (its picture over its background,
// "NO.7"), an owned empty slot ("07", tap to create), the buy slot ("05", tap to buy) or a lock.
// Every fill draws the pictures of its bottles afresh from their stores through one hidden
// bottle display; the slot of the last tap is kept from one fill to the next.

#include <array>
#include <memory>
#include <vector>

#include "catalog/IFCatalogPage.h"
#include "platform/display/MovieClip.h"

class MyClickManager;
class TerrariumALL;

class FreeContentsPage : public rt::MovieClip, public IFCatalogPage {
 public:
  static constexpr const char* SYMBOL = "FreeContentsPage";
  static constexpr int PAGE_BOTTLE_COUNT = 4;
  // Slot clip frames.
  static constexpr int SLOT_BOTTLE = 1;
  static constexpr int SLOT_BUY = 2;
  static constexpr int SLOT_EMPTY = 3;
  static constexpr int SLOT_LOCKED = 4;
  // Pending taps.
  static constexpr int TAP_NONE = 0;
  static constexpr int TAP_CREATE = 1;
  static constexpr int TAP_BUY = 2;
  static constexpr int TAP_OPEN = 3;
  // The picture areas are shown at this scale; a picture is drawn at the area's size over it.
  static constexpr double AREA_SCALE = 0.6;

  FreeContentsPage();

  std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) override;
  int _play_loop() override;
  int _page_no() const override { return page_; }
  int _page_direction() const override { return 0; }
  int _jump_page_no() const override { return 0; }
  void _remove() override;
  void _pause() override;

  // The slot (1..4) of the last tap on the page.
  int _selectedBottleNo() const { return selected_; }
  // That slot's bottle picture from the latest fill; null when it holds no bottle.
  std::shared_ptr<rt::BitmapData> _selectedBottlePicture() const;
  // Bottle m's picture from the latest fill (null when m is not a bottle of this page).
  std::shared_ptr<rt::BitmapData> pictureOf(int bottle) const;

  // The bottle display the pictures are drawn through.
  std::shared_ptr<TerrariumALL> terrarium() const;

 protected:
  void onConstruct() override;

 private:
  void onSlot(int slot, int tap);
  std::shared_ptr<rt::BitmapData> drawBottle(int bottle, int slot);

  std::weak_ptr<MyClickManager> clicks_;
  int page_ = 0;
  int first_ = 0;
  int pending_ = TAP_NONE;
  int selected_ = 1;
  std::vector<std::shared_ptr<rt::BitmapData>> pictures_;
  // Each picture area's size as the art draws it, taken before any picture replaced its content.
  std::array<std::array<int, 2>, PAGE_BOTTLE_COUNT + 1> areaSize_{};
};
