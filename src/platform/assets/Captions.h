#pragma once
// Private to the asset loader: caption texts of shapes and bitmaps.

#include <memory>
#include <string>

#include "platform/assets/JsonReader.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Symbol.h"

namespace rt {
class TextField;
}

namespace rt::assets_detail {

// A caption element; `defaultBox` serves when it gives no "box" (empty: "box" is required).
// Vertical alignment inside the box is resolved here, with the renderer's font metrics.
TextSpec parseCaption(const JsonReader& r, const Rectangle& defaultBox,
                      const std::string& defaultName);

}  // namespace rt::assets_detail
