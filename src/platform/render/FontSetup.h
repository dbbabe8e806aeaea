#pragma once
// Private to the renderer: the one pango context every text layout uses.

#include <pango/pangocairo.h>

namespace rt::render_detail {

inline constexpr const char* kDefaultFontFamily = "WenQuanYi Micro Hei";

// A context on a font map of its own, independent of the desktop's font
// settings: resolution 72 (a font size is a pixel size), grey antialiasing,
// no hinting, unrounded glyph positions. When the packaged CJK font exists the
// map sees only that font, so layouts are the same on every machine.
PangoContext* textContext();

}  // namespace rt::render_detail
