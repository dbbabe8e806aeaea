/*
 * Combines partly set text formats field by field. Merging keeps gaps as gaps, while resolving
 * yields a complete style and drops unusable values.
 */
#include "platform/display/TextFormat.h"

namespace rt {

TextFormat TextFormat::mergedOver(const TextFormat& base) const {
  TextFormat r = base;
  if (font) r.font = font;
  if (size) r.size = size;
  if (color) r.color = color;
  if (bold) r.bold = bold;
  if (align) r.align = align;
  if (leading) r.leading = leading;
  return r;
}

TextStyle TextFormat::resolve(const TextStyle& base) const {
  TextStyle s = base;
  if (font && !font->empty()) s.font = *font;
  // A size of 0, 1000, beyond either or NaN leaves the base size.
  if (size && *size > 0 && *size < 1000) s.size = *size;
  if (color) s.color = *color & 0xFFFFFF;
  if (bold) s.bold = *bold;
  if (align) s.align = *align;
  // Leading may be negative, which pulls lines together.
  if (leading && *leading > -1000 && *leading < 1000) s.leading = *leading;
  return s;
}

TextFormat TextFormat::from(const TextStyle& s) {
  return TextFormat(s.font, s.size, s.color, s.bold, s.align, s.leading);
}

}  // namespace rt
