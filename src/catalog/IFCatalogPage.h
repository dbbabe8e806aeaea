#pragma once

// The page contract of the book screens (the catalog and the free-bottle album). A book shows
// exactly one live page object at a time, at its screen's origin over the book artwork; page
// changes animate snapshot pictures of pages, never the live pages (see BookPaging).
//
//   _set_with_page(section, page, marker)  fill the page for that section and page number, show
//       it at (0, 0), register its taps and return a new snapshot: a transparent picture of the
//       marker's size holding the area of that size directly right of the marker (the open
//       book's right-hand page). The marker is the screen's `book_position`, which has the size
//       and place of the left-hand page.
//   _play_loop()      polled once per frame while no page action is pending: a CatalogStatus
//                     action code once per user action (forgotten as it is returned), else 0
//   _page_no()        the page number of the latest fill
//   _page_direction() kept for the contract; no screen reads it
//   _jump_page_no()   the target of a JUMP_PAGE action, read right after every poll
//   _remove()         drop the page's taps when the screen ends
//   _pause()          hide the page and park it at x -3000, where it takes no taps

#include <memory>

namespace rt {
class BitmapData;
class DisplayObject;
}  // namespace rt

class IFCatalogPage {
 public:
  static constexpr double PARK_X = -3000;

  virtual ~IFCatalogPage() = default;

  virtual std::shared_ptr<rt::BitmapData> _set_with_page(
      int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) = 0;
  virtual int _play_loop() = 0;
  virtual int _page_no() const = 0;
  virtual int _page_direction() const = 0;
  virtual int _jump_page_no() const = 0;
  virtual void _remove() = 0;
  virtual void _pause() = 0;

  // The contract's snapshot of `page`: the right-hand page next to `marker`, on a transparent
  // picture of the marker's size. A marker without size gives a 1 x 1 picture.
  static std::shared_ptr<rt::BitmapData> snapshot(const rt::DisplayObject& page,
                                                  const rt::DisplayObject& marker);
  // Hides `page` and parks it off the stage.
  static void park(rt::DisplayObject& page);
  // Shows `page` at the screen's origin.
  static void show(rt::DisplayObject& page);
};
