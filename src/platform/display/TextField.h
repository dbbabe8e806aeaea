#pragma once

// rt::TextField: a box of text.
//   text()/setText()          plain text; CR, LF and CRLF each break a line
//   htmlText()/setHtmlText()  a small HTML subset: <br>, <p>..</p>, <b>, <font color="#rrggbb"
//                             size="n" face="..">, entities &amp; &lt; &gt; &quot; &apos;
//                             &nbsp; &#n; &#xn;; other tags are ignored
//   defaultTextFormat()/setDefaultTextFormat()  the format of text set afterwards
//   setTextFormat(fmt)        applies fmt's set fields to all current text; getTextFormat()
//   width/height              the box (setting them resizes the box, not the scale)
//   autoSize (None/Left/Center/Right): the box follows the text (Left keeps x, Center the
//   middle, Right the right edge); multiline, wordWrap (wrap at the box width minus the
//   2 px gutters), selectable, background/backgroundColor, border/borderColor
//   textWidth(), textHeight(), numLines()
//   layout()                  positioned runs for the renderer (box coordinates)
//   Any change of what it shows (text, formats, box, background, border, a new layout)
//   gives it a new change mark.
// Lines are laid out with a 2 px gutter on every side; line height = ascent + descent, plus
// the leading between lines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextMeasurer.h"

namespace rt {

enum class TextFieldAutoSize { None, Left, Center, Right };

struct TextRun {
  std::string text;  // UTF-8, no line breaks
  TextStyle style;
  double x = 0;  // left edge in box coordinates
  double width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  double x = 0;         // left edge of the line (after alignment)
  double y = 0;         // top of the line
  double baseline = 0;  // y of the baseline
  double width = 0;
  double height = 0;  // ascent + descent
};

struct TextLayout {
  std::vector<TextLine> lines;
  double textWidth = 0;
  double textHeight = 0;
};

class TextField : public InteractiveObject {
 public:
  static constexpr double kGutter = 2;

  TextField();

  const std::string& text() const;
  void setText(const std::string& t);
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  void appendText(const std::string& t);

  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& f);
  void setTextFormat(const TextFormat& f);
  // The format shared by all text (fields that differ between runs are unset).
  TextFormat getTextFormat() const;

  double width() const override;
  double height() const override;
  void setWidth(double w) override;
  void setHeight(double h) override;

  TextFieldAutoSize autoSize() const { return autoSize_; }
  void setAutoSize(TextFieldAutoSize a);
  bool multiline() const { return multiline_; }
  void setMultiline(bool v);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }
  bool background() const { return background_; }
  void setBackground(bool v);
  uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(uint32_t c);
  bool border() const { return border_; }
  void setBorder(bool v);
  uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(uint32_t c);

  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  const TextLayout& layout() const;

  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;
  void draw(Canvas& canvas) const override;

  // A styled piece of the text as set (may contain line breaks).
  struct Span {
    std::string text;
    TextFormat format;  // resolved over defaultTextFormat at layout time
  };
  const std::vector<Span>& spans() const { return spans_; }

 private:
  void changed();
  void applyAutoSize() const;
  void relayout() const;

  std::vector<Span> spans_;
  mutable std::string plain_;
  mutable bool plainValid_ = true;
  TextFormat defaultFormat_;
  mutable double boxWidth_ = 100, boxHeight_ = 100;
  TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
  bool multiline_ = false, wordWrap_ = false, selectable_ = true;
  bool background_ = false, border_ = false;
  uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0x000000;

  mutable TextLayout layout_;
  mutable bool layoutValid_ = false;
  mutable uint64_t layoutGeneration_ = 0;
};

}  // namespace rt
