#pragma once

// rt::TextMeasurer: how wide and tall a run of text is in a style. The renderer installs a
// font-backed one with setTextMeasurer(); until then a deterministic estimate is used
// (ASCII 0.55 em, wide CJK glyphs 1 em, others 0.6 em, bold x1.1; ascent 0.8 em, descent
// 0.2 em), so display tests need no fonts. Installing another measurer invalidates every
// text layout.
//   setTextMeasurer(shared_ptr), textMeasurer() (never null), textMeasurerGeneration()

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/display/TextFormat.h"

namespace rt {

struct TextExtent {
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // `text` is UTF-8 without line breaks. For empty text: width 0 and the style's ascent
  // and descent (the height of an empty line).
  virtual TextExtent measure(std::string_view text, const TextStyle& style) const = 0;
};

class EstimateTextMeasurer final : public TextMeasurer {
 public:
  TextExtent measure(std::string_view text, const TextStyle& style) const override;
};

void setTextMeasurer(std::shared_ptr<TextMeasurer> m);  // null restores the estimate
const TextMeasurer& textMeasurer();
uint64_t textMeasurerGeneration();

}  // namespace rt
