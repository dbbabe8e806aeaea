/*
 * Places a live page at the origin, parks it off the stage, or draws the part beside the marker
 * into a new picture.
 */
#include "catalog/IFCatalogPage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

std::shared_ptr<rt::BitmapData> IFCatalogPage::snapshot(const rt::DisplayObject& page,
                                                        const rt::DisplayObject& marker) {
  auto side = [](double v) {
    return std::isfinite(v)
               ? std::clamp(static_cast<int>(std::lround(v)), 1, rt::BitmapData::kMaxSide)
               : 1;
  };
  auto pic = std::make_shared<rt::BitmapData>(side(marker.width()), side(marker.height()), true, 0);
  // Shifts the area right of the marker to the picture's corner: with a marker at x 40 and width
  // 300, page x 340 lands at 0.
  rt::Matrix m(1, 0, 0, 1, -(marker.x() + marker.width()), -marker.y());
  pic->draw(page, m);
  return pic;
}

void IFCatalogPage::park(rt::DisplayObject& page) {
  page.setVisible(false);
  page.setX(PARK_X);
  page.setY(0);
}

void IFCatalogPage::show(rt::DisplayObject& page) {
  page.setX(0);
  page.setY(0);
  page.setVisible(true);
}
