#pragma once

// rt::TextFormat: character and paragraph format; unset fields inherit.
//   font, size (px), color (0xRRGGBB), bold, align (Left/Center/Right), leading (px between
//   lines). mergedOver(base) fills unset fields from base.
// rt::TextStyle: a fully resolved format, what measuring and drawing use.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "WenQuanYi Micro Hei";
  double size = 12;
  uint32_t color = 0x000000;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;
  bool operator==(const TextStyle&) const = default;
};

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;
  std::optional<bool> bold;
  std::optional<TextAlign> align;
  std::optional<double> leading;

  TextFormat() = default;
  TextFormat(std::optional<std::string> font, std::optional<double> size = {},
             std::optional<uint32_t> color = {}, std::optional<bool> bold = {},
             std::optional<TextAlign> align = {}, std::optional<double> leading = {})
      : font(std::move(font)),
        size(size),
        color(color),
        bold(bold),
        align(align),
        leading(leading) {}

  // Fields set here win; the rest come from `base`.
  TextFormat mergedOver(const TextFormat& base) const;
  // Resolves against `base` for the unset fields.
  TextStyle resolve(const TextStyle& base = TextStyle{}) const;
  static TextFormat from(const TextStyle& s);
  bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
