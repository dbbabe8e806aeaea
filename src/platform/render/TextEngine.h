#pragma once
// Private to the renderer: pango layouts of single-line text runs, shared by
// measuring and drawing so both see the same glyphs.

#include <pango/pangocairo.h>

#include <string>
#include <string_view>

#include "platform/display/TextFormat.h"
#include "platform/display/TextMeasurer.h"

namespace rt::render_detail {

struct RunLayout {
  PangoLayout* layout = nullptr;  // owned by the cache
  double width = 0;
  double ascent = 0;  // baseline below the layout's top
  double descent = 0;
};

// The layout of `text` (no line breaks) in `style` (colour and alignment do
// not matter here). Valid until the next call that misses the cache.
const RunLayout& runLayout(std::string_view text, const TextStyle& style);

// Font sizes outside this range are clamped: sizes come from data and markup.
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 512;

class PangoTextMeasurer final : public TextMeasurer {
 public:
  TextExtent measure(std::string_view text, const TextStyle& style) const override;
};

}  // namespace rt::render_detail
