/*
 * Prepares the pieces of a bottle display so that taps land where they should: glass layers let
 * them through, while a figure or marker answers as one target. The figures and markers are
 * returned without a parent or a position, which the caller has to give them.
 */
#include "growing/BottleParts.h"

#include <string>

#include "growing/ClipUtil.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"

namespace bottleparts {

// All four members have the same type, so the compiler won't catch a mix-up; the order is front,
// rear, dansou, shadow.
std::tuple<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>,
           std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>
glassLayers(const rt::DisplayObjectContainer& kindFrame) {
  auto front = kindFrame.getChildByName("front_glass");
  auto rear = kindFrame.getChildByName("rear_glass");
  auto dansou = kindFrame.getChildByName("dansou");
  auto shadow = kindFrame.getChildByName("shadow");
  for (const auto& layer : {front, rear, dansou, shadow})
    if (layer) cliputil::takeNoTaps(layer);
  return {front, rear, dansou, shadow};
}

std::shared_ptr<OrnamentBase> slotFigure(int slot) {
  auto figure = std::make_shared<OrnamentBase>();
  figure->initialize();
  // The slot number is part of the name, so slot 3 gives "figure3" and its marker "kitPos3".
  figure->setName("figure" + std::to_string(slot));
  cliputil::noChildTaps(figure);
  return figure;
}

std::shared_ptr<KitPos> slotMarker(int slot) {
  auto marker = std::make_shared<KitPos>();
  marker->initialize();
  marker->setName("kitPos" + std::to_string(slot));
  marker->setVisible(false);
  marker->stop();
  marker->stopAnim();
  cliputil::noChildTaps(marker);
  return marker;
}

}  // namespace bottleparts
