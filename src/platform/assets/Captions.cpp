/*
 * Turns one caption object into a TextSpec whose box already accounts for vertical alignment. The
 * fields are read and checked first, because placing the text means building a temporary text
 * field from the finished spec and measuring it. Bad values leave through the reader's fail, so a
 * returned spec has passed every check.
 */
#include "platform/assets/Captions.h"

#include <algorithm>

#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace rt::assets_detail {

TextSpec parseCaption(const JsonReader& r, const Rectangle& defaultBox,
                      const std::string& defaultName) {
  r.onlyKeys({"text", "html", "box", "size", "color", "bold", "font", "align", "valign", "wrap",
              "leading", "name", "comment"});
  TextSpec spec;
  spec.text = r.string("text");
  spec.html = r.boolean("html", false);
  spec.name = r.string("name", defaultName);
  Rectangle box = defaultBox;
  if (r.has("box")) {
    auto b = r.numbers("box", 4, 4);
    box = {b[0], b[1], b[2], b[3]};
  } else if (defaultBox.isEmpty()) {
    r.fail("box", "missing field (the symbol draws nothing to centre the caption on)");
  }
  // numbers() checks only count and range, so a box such as [0, 0, 0, 40] gets this far and is
  // stopped here.
  if (box.width <= 0 || box.height <= 0) r.fail("box", "width and height must be positive");

  double size = r.number("size", 24);
  if (!(size >= 1 && size <= 512)) r.fail("size", "expected a size from 1 to 512");
  spec.format.size = size;
  spec.format.color = r.color("color", 0x000000);
  spec.format.bold = r.boolean("bold", false);
  // Font and leading are set only when given, so the format otherwise keeps its own defaults.
  if (r.has("font")) spec.format.font = r.string("font");
  if (r.has("leading")) spec.format.leading = r.number("leading");
  std::string align = r.string("align", "center");
  if (align == "left")
    spec.format.align = TextAlign::Left;
  else if (align == "center")
    spec.format.align = TextAlign::Center;
  else if (align == "right")
    spec.format.align = TextAlign::Right;
  else
    r.fail("align", "expected \"left\", \"center\" or \"right\", found \"" + align + "\"");
  std::string valign = r.string("valign", "middle");
  if (valign != "top" && valign != "middle" && valign != "bottom") {
    r.fail("valign", "expected \"top\", \"middle\" or \"bottom\", found \"" + valign + "\"");
  }
  spec.wordWrap = spec.multiline = r.boolean("wrap", false);
  spec.x = box.x;
  spec.y = box.y;
  spec.width = box.width;
  spec.height = box.height;

  if (valign != "top") {
    // Measure as the instance will: same field settings, the renderer's fonts.
    installRenderHooks();
    // The spec must be complete by now, since size, font, width and wrapping all affect the
    // measured height.
    auto tf = makeTextField(spec);
    // Text taller than the box is limited to the box height, which leaves no slack and keeps y at
    // the top of the box.
    double h = std::min(box.height, tf->textHeight() + 2 * TextField::kGutter);
    double slack = box.height - h;
    // In a box 100 high with h at 30 the slack is 70, so y moves down by 35 for middle and by 70
    // for bottom.
    spec.y = box.y + (valign == "middle" ? slack / 2 : slack);
    spec.height = h;
  }
  return spec;
}

}  // namespace rt::assets_detail
