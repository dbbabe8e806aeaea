#pragma once

// Small helpers of the catalog's pages: their text look-up, the order views and the cache of
// order pictures each page object keeps. Child look-ups and tap settings are the shared ones
// (growing/ClipUtil.h).

#include <array>
#include <memory>
#include <string>

#include "state/OrderListManager.h"

namespace rt {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace rt
class Main;
class Pro;

namespace catalogpage {

// A text field by name: the child itself, or the field of that name inside it (art places text
// fields inside a holder of the same name).
std::shared_ptr<rt::TextField> textChild(const rt::DisplayObjectContainer& c,
                                         const std::string& name);
void setText(const rt::DisplayObjectContainer& c, const std::string& name, const std::string& text);

// The view of order `index` (1..10) of series `series` (1..5); the empty view outside them.
OrderListManager orderView(const Pro& pro, int series, int index);

// The order an order page shows when filled for `section` and `page`: the series (the section
// clamped to 1..5), the order's place in the series and its number.
struct PageOrder {
  int series = 1;
  int index = 0;
  int no = 0;
};
PageOrder orderOnPage(int section, int page);
// The heading of an order page: the series' pattern (the clip `pattern` inside `info_back`) and
// the series mark on the series' frame, the order's title and "NO." with its number.
void showHeading(const rt::DisplayObjectContainer& page, const std::string& pattern,
                 const PageOrder& at, const std::string& title);
// A side of an order picture drawn for an area that long: whole pixels, at least 1.
int pictureSide(double length);
// "P" followed by the page.
std::string pageLabel(int page);

// Order pictures indexed [series 1..5][index 1..10], drawn once each through a drawing clip
// (`pictureOrigin` holding the bottle display `_terrarium`, and the skin backdrop `bottleBack`)
// and kept for the owner's life.
class OrderPictures {
 public:
  // Adds the bottle display under the clip's pictureOrigin when it has none.
  static void prepare(const std::shared_ptr<rt::MovieClip>& bottles);
  // The picture of (series, index): full-grown in its skin backdrop, or at rank 1 on no
  // backdrop. Null for an order outside the table or without a drawing clip.
  std::shared_ptr<rt::BitmapData> get(const Pro& pro, int series, int index, bool full, int width,
                                      int height, const std::shared_ptr<rt::MovieClip>& bottles);
  // How many pictures have been drawn (for tests and the benchmark).
  int drawn() const { return drawn_; }

 private:
  std::array<std::array<std::shared_ptr<rt::BitmapData>, 11>, 6> cache_{};
  int drawn_ = 0;
};

}  // namespace catalogpage
