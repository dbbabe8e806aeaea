/*
 * Keeps one process-wide measurer and estimates text sizes from character classes until another is
 * installed.
 */
#include "platform/display/TextMeasurer.h"

#include "platform/display/Utf8.h"

namespace rt {

namespace {

struct MeasurerSlot {
  std::shared_ptr<TextMeasurer> installed;
  EstimateTextMeasurer estimate;
  uint64_t generation = 1;
};

MeasurerSlot& slot() {
  static MeasurerSlot s;
  return s;
}

}  // namespace

TextExtent EstimateTextMeasurer::measure(std::string_view text, const TextStyle& style) const {
  double em = style.size;
  double w = 0;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = utf8::next(text, i);
    if (cp < 0x80)
      w += 0.55 * em;
    else if (utf8::isWide(cp))
      w += 1.0 * em;
    else
      w += 0.6 * em;
  }
  // Bold "A" at size 20 gives 0.55 * 20 * 1.1 = 12.1.
  if (style.bold) w *= 1.1;
  return {w, 0.8 * em, 0.2 * em};
}

void setTextMeasurer(std::shared_ptr<TextMeasurer> m) {
  slot().installed = std::move(m);
  // Bumped even for null or the same measurer. Counting starts at 1, so a stored 0 marks a layout
  // that was not yet measured.
  ++slot().generation;
}

const TextMeasurer& textMeasurer() {
  auto& s = slot();
  if (s.installed) return *s.installed;
  return s.estimate;
}

uint64_t textMeasurerGeneration() {
  return slot().generation;
}

}  // namespace rt
