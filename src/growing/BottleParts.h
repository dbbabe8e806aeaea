#pragma once

// The parts both bottle displays (the growing screen's and everyone else's) build alike: the
// glass layers of a kind frame, and each slot's figure and marker.

#include <memory>
#include <tuple>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt
class KitPos;
class OrnamentBase;

namespace bottleparts {

// The kind frame's front glass, rear glass, soil layers and shadow (null where the art lacks
// one), none of which takes taps.
std::tuple<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>,
           std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>
glassLayers(const rt::DisplayObjectContainer& kindFrame);

// Slot `slot`'s figure ("figure<slot>"), empty; it takes taps as a whole.
std::shared_ptr<OrnamentBase> slotFigure(int slot);
// Slot `slot`'s marker ("kitPos<slot>"), hidden and still; it takes taps as a whole.
std::shared_ptr<KitPos> slotMarker(int slot);

}  // namespace bottleparts
