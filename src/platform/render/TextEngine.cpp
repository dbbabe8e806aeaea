/*
 * Turns single-line text into pango layouts and remembers them with their metrics in one cache for
 * the whole process. runLayout normalises the size, builds a key and returns the stored run, or
 * makes and stores a new one; the measurer copies its numbers from the same entry. When the cache
 * is full it is emptied as a whole, which ends every reference handed out before.
 */
#include "platform/render/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/FontSetup.h"

namespace rt::render_detail {

namespace {

// Bounded: captions change every frame in some screens (counters, timers).
constexpr size_t kMaxCachedLayouts = 4096;

// Holds one reference to each layout and releases it in clear().
struct Cache {
  std::unordered_map<std::string, RunLayout> entries;
  ~Cache() { clear(); }
  void clear() {
    for (auto& [key, run] : entries) g_object_unref(run.layout);
    entries.clear();
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

double clampedSize(double size) {
  // NaN and infinity become 12; finite sizes are limited, so 0.2 gives 1 and 900 gives 512.
  if (!std::isfinite(size)) return 12;
  return std::clamp(size, kMinFontSize, kMaxFontSize);
}

// Bold "Hi" in Sans at 12 gives "Sans", "12.000000b" and "Hi", split by the separator byte. It
// takes the clamped size, so requests for 600 and 900 share an entry.
std::string cacheKey(std::string_view text, const TextStyle& style, double size) {
  std::string key;
  key.reserve(text.size() + style.font.size() + 24);
  key += style.font;
  key += '\x1f';
  key += std::to_string(size);
  key += style.bold ? "b" : "r";
  key += '\x1f';
  key += text;
  return key;
}

PangoFontDescription* describe(const TextStyle& style, double size) {
  PangoFontDescription* d = pango_font_description_new();
  // Any family the art names falls back to the CJK font for missing glyphs.
  std::string family =
      style.font.empty() ? std::string(kDefaultFontFamily) : style.font + "," + kDefaultFontFamily;
  pango_font_description_set_family(d, family.c_str());
  // An absolute size is in device units, not points, so the font resolution does not affect it.
  // Size 12 is passed as 12 * PANGO_SCALE.
  pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
  pango_font_description_set_weight(d, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return d;
}

}  // namespace

const RunLayout& runLayout(std::string_view text, const TextStyle& style) {
  double size = clampedSize(style.size);
  std::string key = cacheKey(text, style, size);
  Cache& c = cache();
  auto it = c.entries.find(key);
  if (it != c.entries.end()) return it->second;
  // Checked only after a miss, so a hit never invalidates earlier references.
  if (c.entries.size() >= kMaxCachedLayouts) c.clear();

  PangoLayout* layout = pango_layout_new(textContext());
  PangoFontDescription* d = describe(style, size);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  // Keeps a line break in the text from starting a second line, which would spoil the height and
  // baseline.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  // Text comes from data and markup; pango wants valid UTF-8.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);

  PangoRectangle logical;
  // Logical extents, not ink, so spaces count towards the width.
  pango_layout_get_extents(layout, nullptr, &logical);
  RunLayout run;
  run.layout = layout;
  run.width = static_cast<double>(logical.width) / PANGO_SCALE;
  run.ascent = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  // A height of 20 with the baseline at 15 gives ascent 15 and descent 5.
  run.descent = static_cast<double>(logical.height) / PANGO_SCALE - run.ascent;
  // The map takes over the layout's reference. Later insertions do not move stored entries, so the
  // returned reference lasts until a clear.
  return c.entries.emplace(std::move(key), run).first->second;
}

TextExtent PangoTextMeasurer::measure(std::string_view text, const TextStyle& style) const {
  const RunLayout& run = runLayout(text, style);
  return {run.width, run.ascent, run.descent};
}

}  // namespace rt::render_detail
