/*
 * Holds styled text as a list of spans and turns it into positioned lines for drawing, measuring
 * and auto sizing. Text, from plain strings or a small HTML subset, passes through changed(),
 * which drops the cached plain text and layout. The next layout() call rebuilds the lines: spans
 * are split at line breaks, wrapped into atoms if needed, merged into runs and placed. Auto sizing
 * feeds the measured text back into the box, so even const getters may update the box and layout.
 * Code that reads the box size should therefore call layout() first.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/display/Canvas.h"
#include "platform/display/Utf8.h"

namespace rt {

namespace {

// A piece of one hard line in one style.
struct Piece {
  std::string text;
  TextStyle style;
};
using HardLine = std::vector<Piece>;

// Splits the spans at "\r", "\n" or "\r\n", so "a\r\nb" gives two lines. A line may continue
// across spans and then holds one piece per style. Every line returned has at least one piece,
// possibly empty, so later steps can always find a style for it.
std::vector<HardLine> splitLines(const std::vector<TextField::Span>& spans, const TextStyle& base) {
  std::vector<HardLine> lines(1);
  for (const auto& sp : spans) {
    TextStyle st = sp.format.resolve(base);
    std::string cur;
    const std::string& t = sp.text;
    for (size_t i = 0; i < t.size(); ++i) {
      char ch = t[i];
      if (ch == '\r' || ch == '\n') {
        if (!cur.empty()) lines.back().push_back({cur, st});
        cur.clear();
        // An empty piece carries the style of an empty line.
        if (lines.back().empty()) lines.back().push_back({"", st});
        lines.emplace_back();
        if (ch == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      } else {
        cur += ch;
      }
    }
    if (!cur.empty()) lines.back().push_back({cur, st});
  }
  // Covers empty text and text ending in a break: the last line is still real and takes the style
  // of the last span.
  if (lines.back().empty()) {
    TextStyle st = spans.empty() ? base : spans.back().format.resolve(base);
    lines.back().push_back({"", st});
  }
  return lines;
}

// Punctuation that never starts a line (it stays with the character before it) and that
// never ends one (it goes with the character after it), as CJK text is set.
bool noBreakBefore(char32_t cp) {
  static constexpr char32_t kClosing[] = {U'。', U'，', U'、', U'．', U'！', U'？', U'；', U'：',
                                          U'）', U'」', U'』', U'】', U'》', U'〉', U'”',  U'’',
                                          U'…',  U'～', U'ー', U'・', U'％', U'）', U'］', U'｝'};
  for (char32_t c : kClosing)
    if (cp == c) return true;
  return false;
}
bool noBreakAfter(char32_t cp) {
  static constexpr char32_t kOpening[] = {U'（', U'「', U'『', U'【', U'《',
                                          U'〈', U'“',  U'‘',  U'［', U'｛'};
  for (char32_t c : kOpening)
    if (cp == c) return true;
  return false;
}

// Break opportunities: after a run of spaces, and around wide (CJK) characters, except before
// closing and after opening punctuation.
std::vector<Piece> atomsOf(const HardLine& line) {
  std::vector<Piece> atoms;
  bool glueNext = false;  // the last atom ends in opening punctuation
  for (const auto& p : line) {
    std::string cur;
    bool sawSpace = false;
    size_t i = 0;
    while (i < p.text.size()) {
      size_t start = i;
      char32_t cp = utf8::next(p.text, i);
      std::string ch = p.text.substr(start, i - start);
      if (noBreakBefore(cp) && !cur.empty() && !sawSpace) {
        cur += ch;  // stays with the word it closes
        // A wide closing mark ends the atom, because a break is allowed after it.
        if (utf8::isWide(cp)) {
          atoms.push_back({cur, p.style});
          cur.clear();
        }
        glueNext = false;
        continue;
      }
      // Here the character before is already a finished atom, so the mark is added to that one. An
      // atom carries a single style, hence the style test.
      if (noBreakBefore(cp) && cur.empty() && !atoms.empty() && atoms.back().style == p.style) {
        atoms.back().text += ch;  // stays with the character it closes
        sawSpace = false;
        glueNext = false;
        continue;
      }
      if (glueNext && cur.empty() && !atoms.empty() && atoms.back().style == p.style) {
        // The character after opening punctuation joins it.
        glueNext = false;
        if (utf8::isWide(cp)) {
          atoms.back().text += ch;
          // A run of opening marks keeps gluing until an ordinary character has joined.
          glueNext = noBreakAfter(cp);
          sawSpace = false;
          continue;
        }
        // A narrow character may start a longer word, so the opening mark is taken back out and
        // becomes the start of that word; the whole word then stays with it.
        cur = atoms.back().text;
        atoms.pop_back();
      }
      glueNext = false;
      if (utf8::isWide(cp)) {
        if (!cur.empty()) atoms.push_back({cur, p.style});
        cur.clear();
        atoms.push_back({ch, p.style});
        glueNext = noBreakAfter(cp);
        sawSpace = false;
        continue;
      }
      if (cp == ' ') {
        sawSpace = true;
        cur += ch;
        continue;
      }
      // The first character after a run of spaces closes the atom that holds them.
      if (sawSpace && !cur.empty()) {
        atoms.push_back({cur, p.style});
        cur.clear();
      }
      sawSpace = false;
      cur += ch;
    }
    // An empty piece yields an empty atom, which keeps the style and so the height of a blank
    // line.
    if (!cur.empty() || p.text.empty()) atoms.push_back({cur, p.style});
  }
  return atoms;
}

std::string rtrimSpaces(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Works byte by byte; only ASCII characters are replaced, so multi-byte UTF-8 passes through
// intact. Quotes are escaped because htmlText() puts the font name inside a quoted attribute.
std::string escapeHtml(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '&':
        o += "&amp;";
        break;
      case '<':
        o += "&lt;";
        break;
      case '>':
        o += "&gt;";
        break;
      case '"':
        o += "&quot;";
        break;
      default:
        o += c;
    }
  }
  return o;
}

std::string lower(std::string s) {
  // The cast is needed because tolower is undefined for negative char values. The length in bytes
  // stays the same, which attribute() relies on.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void decodeEntity(const std::string& name, std::string& out) {
  if (name == "amp")
    out += '&';
  else if (name == "lt")
    out += '<';
  else if (name == "gt")
    out += '>';
  else if (name == "quot")
    out += '"';
  else if (name == "apos")
    out += '\'';
  else if (name == "nbsp")
    utf8::append(out, 0xA0);
  else if (!name.empty() && name[0] == '#') {
    // Reads a decimal or hexadecimal code: "#x41" gives 4, then 4 * 16 + 1 = 65, the letter A. The
    // loop stops once the value passes 0x10FFFF, so v can't overflow however many digits follow.
    // Zero, bad digits and too large values put the entity back as written.
    unsigned long v = 0;
    bool ok = name.size() > 1;
    bool hex = ok && (name[1] == 'x' || name[1] == 'X');
    for (size_t i = hex ? 2 : 1; ok && i < name.size(); ++i) {
      char c = name[i];
      int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
              : hex && std::isxdigit(static_cast<unsigned char>(c))
                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                  : -1;
      if (d < 0) ok = false;
      v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d < 0 ? 0 : d);
      if (v > 0x10FFFF) ok = false;
    }
    if (ok && v > 0)
      utf8::append(out, static_cast<char32_t>(v));
    else
      out += "&" + name + ";";
  } else {
    out += "&" + name + ";";
  }
}

// Attribute value of `attr` in the inside of a tag (`font color="#ff0000" size='12'`).
bool attribute(const std::string& tag, const std::string& attr, std::string& value) {
  // Names are searched in the lowered copy but values are cut from the original tag at the same
  // positions, so a font name keeps its case.
  std::string lt = lower(tag);
  size_t pos = 0;
  while ((pos = lt.find(attr, pos)) != std::string::npos) {
    // Requires a space before the name, so "color" does not match inside "bgcolor".
    bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(lt[pos - 1]));
    size_t p = pos + attr.size();
    while (p < lt.size() && std::isspace(static_cast<unsigned char>(lt[p]))) ++p;
    if (startOk && p < lt.size() && lt[p] == '=') {
      ++p;
      while (p < lt.size() && std::isspace(static_cast<unsigned char>(lt[p]))) ++p;
      if (p >= lt.size()) return false;
      char q = tag[p];
      if (q == '"' || q == '\'') {
        size_t e = tag.find(q, p + 1);
        if (e == std::string::npos) return false;
        value = tag.substr(p + 1, e - p - 1);
      } else {
        // An unquoted value runs to the next space or the end of the tag.
        size_t e = p;
        while (e < tag.size() && !std::isspace(static_cast<unsigned char>(tag[e]))) ++e;
        value = tag.substr(p, e - p);
      }
      return true;
    }
    pos = p;
  }
  return false;
}

std::string fmtNum(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

TextField::TextField() {
  setClassName("TextField");
  // Starts with one empty span so that the text has a format before any is set.
  spans_.push_back({"", defaultFormat_});
}

const std::string& TextField::text() const {
  if (!plainValid_) {
    plain_.clear();
    for (const auto& s : spans_) plain_ += s.text;
    plainValid_ = true;
  }
  return plain_;
}

void TextField::setText(const std::string& t) {
  // All earlier spans and their formats go; the new text takes the current default format.
  spans_.assign(1, Span{t, defaultFormat_});
  changed();
}

void TextField::appendText(const std::string& t) {
  // Extends the last span when the formats match, which keeps repeated appends from growing the
  // list.
  if (!spans_.empty() && spans_.back().format == defaultFormat_)
    spans_.back().text += t;
  else
    spans_.push_back({t, defaultFormat_});
  changed();
}

std::string TextField::htmlText() const {
  std::string o;
  TextStyle base;
  for (const auto& s : spans_) {
    TextStyle st = s.format.resolve(base);
    // Room for "#", six digits and the terminator; the mask below keeps the number within six
    // digits.
    char color[8];
    std::snprintf(color, sizeof color, "#%06X", st.color & 0xFFFFFF);
    o += "<font face=\"" + escapeHtml(st.font) + "\" size=\"" + fmtNum(st.size) + "\" color=\"" +
         color + "\">";
    if (st.bold) o += "<b>";
    std::string body;
    for (size_t i = 0; i < s.text.size(); ++i) {
      char c = s.text[i];
      if (c == '\r' || c == '\n') {
        body += "<br>";
        if (c == '\r' && i + 1 < s.text.size() && s.text[i + 1] == '\n') ++i;
      } else {
        body += escapeHtml(std::string(1, c));
      }
    }
    o += body;
    if (st.bold) o += "</b>";
    o += "</font>";
  }
  return o;
}

void TextField::setHtmlText(const std::string& html) {
  // stack[0] is the default format and each open tag adds one entry, so stack is always one longer
  // than tagStack. The top entry is the format of the text being gathered in cur.
  std::vector<TextFormat> stack{defaultFormat_};
  std::vector<std::string> tagStack;
  std::vector<Span> spans;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) {
      if (!spans.empty() && spans.back().format == stack.back())
        spans.back().text += cur;
      else
        spans.push_back({cur, stack.back()});
    }
    cur.clear();
  };
  size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      size_t e = html.find('>', i + 1);
      // With no closing ">", the rest of the input is kept as plain text.
      if (e == std::string::npos) {
        cur += html.substr(i);
        break;
      }
      std::string inside = html.substr(i + 1, e - i - 1);
      i = e + 1;
      bool closing = !inside.empty() && inside[0] == '/';
      std::string body = closing ? inside.substr(1) : inside;
      size_t nameEnd = 0;
      while (nameEnd < body.size() && std::isalnum(static_cast<unsigned char>(body[nameEnd])))
        ++nameEnd;
      std::string name = lower(body.substr(0, nameEnd));
      bool selfClosing = !body.empty() && body.back() == '/';
      if (name == "br") {
        cur += '\r';
        continue;
      }
      if (name == "p") {
        // Paragraphs end in a line break.
        if (closing) cur += '\r';
        continue;
      }
      // Other tags are dropped while the text between them stays.
      if (name != "b" && name != "font") continue;
      if (closing) {
        // Close the innermost matching tag.
        for (size_t k = tagStack.size(); k-- > 0;) {
          if (tagStack[k] == name) {
            // The gathered text must be stored before the stack shrinks, or it would get the outer
            // format. Tags opened inside the closed one end with it: in "<b><font>x</b>" the
            // closing tag at k = 0 empties tagStack and leaves only the default format. A closing
            // tag without a match does nothing.
            flush();
            tagStack.resize(k);
            stack.resize(k + 1);
            break;
          }
        }
        continue;
      }
      if (selfClosing) continue;
      flush();
      TextFormat f = stack.back();
      if (name == "b") {
        f.bold = true;
      } else {
        std::string v;
        if (attribute(body, "color", v) && !v.empty()) {
          if (v[0] == '#') v = v.substr(1);
          char* endp = nullptr;
          unsigned long col = std::strtoul(v.c_str(), &endp, 16);
          // Parsed as hexadecimal. More than six characters, or characters left over after the
          // number, leave the inherited colour in place.
          if (endp && *endp == 0 && v.size() <= 6) f.color = static_cast<uint32_t>(col);
        }
        if (attribute(body, "size", v)) {
          char* endp = nullptr;
          double sz = std::strtod(v.c_str(), &endp);
          // Trailing text is allowed, so "12px" gives 12; sizes outside the open range 0 to 1000
          // are ignored.
          if (endp != v.c_str() && std::isfinite(sz) && sz > 0 && sz < 1000) f.size = sz;
        }
        if (attribute(body, "face", v) && !v.empty()) f.font = v;
      }
      stack.push_back(f);
      tagStack.push_back(name);
      continue;
    }
    if (c == '&') {
      size_t e = html.find(';', i + 1);
      // Looks at most 10 bytes ahead for the semicolon, so a plain "&" in running text stays as it
      // is. "&amp;" has a distance of 4.
      if (e != std::string::npos && e - i <= 10) {
        decodeEntity(html.substr(i + 1, e - i - 1), cur);
        i = e + 1;
        continue;
      }
    }
    cur += c;
    ++i;
  }
  flush();
  // A closing paragraph at the very end adds no empty line.
  if (!spans.empty() && !spans.back().text.empty() && spans.back().text.back() == '\r')
    spans.back().text.pop_back();
  if (spans.empty()) spans.push_back({"", defaultFormat_});
  spans_ = std::move(spans);
  changed();
}

// Affects only text set or appended later; existing spans keep their formats.
void TextField::setDefaultTextFormat(const TextFormat& f) {
  defaultFormat_ = f.mergedOver(defaultFormat_);
}

// Changes the spans alone, so a later setText() goes back to the default format.
void TextField::setTextFormat(const TextFormat& f) {
  for (auto& s : spans_) s.format = f.mergedOver(s.format);
  changed();
}

// Reports what all spans agree on: sizes 12 and 14 in one font return that font with the size
// unset. Values are compared after resolving, so an unset field equals an explicit one of the same
// value.
TextFormat TextField::getTextFormat() const {
  if (spans_.empty()) return TextFormat::from(defaultFormat_.resolve());
  TextStyle first = spans_.front().format.resolve();
  TextFormat r = TextFormat::from(first);
  for (const auto& s : spans_) {
    TextStyle st = s.format.resolve();
    if (st.font != first.font) r.font.reset();
    if (st.size != first.size) r.size.reset();
    if (st.color != first.color) r.color.reset();
    if (st.bold != first.bold) r.bold.reset();
    if (st.align != first.align) r.align.reset();
    if (st.leading != first.leading) r.leading.reset();
  }
  return r;
}

void TextField::changed() {
  plainValid_ = false;
  layoutValid_ = false;
  markChanged();
  if (autoSize_ == TextFieldAutoSize::None) return;
  // Read before the box is refitted, since the difference keeps the anchor in place. Shrinking
  // from 100 to 60 moves x by 40 for right alignment and by 20 for centre, times the horizontal
  // scale; other modes keep the left edge.
  double oldW = boxWidth_;
  applyAutoSize();
  double dx = 0;
  if (autoSize_ == TextFieldAutoSize::Center) dx = (oldW - boxWidth_) / 2;
  if (autoSize_ == TextFieldAutoSize::Right) dx = oldW - boxWidth_;
  if (dx * scaleX_ != 0) {
    x_ += dx * scaleX_;
    markPlacementChanged();
  }
}

void TextField::setBackground(bool v) {
  if (v == background_) return;
  background_ = v;
  markChanged();
}
void TextField::setBackgroundColor(uint32_t c) {
  if (c == backgroundColor_) return;
  backgroundColor_ = c;
  markChanged();
}
void TextField::setBorder(bool v) {
  if (v == border_) return;
  border_ = v;
  markChanged();
}
void TextField::setBorderColor(uint32_t c) {
  if (c == borderColor_) return;
  borderColor_ = c;
  markChanged();
}

void TextField::applyAutoSize() const {
  if (autoSize_ == TextFieldAutoSize::None) return;
  const TextLayout& l = layout();
  bool widthChanges = !wordWrap_;
  const double oldW = boxWidth_, oldH = boxHeight_;
  // Rounded up so that a fractional text width still fits. With word wrap the width is the
  // caller's and only the height follows the text.
  if (widthChanges) boxWidth_ = std::ceil(l.textWidth) + 2 * kGutter;
  boxHeight_ = std::ceil(l.textHeight) + 2 * kGutter;
  if (boxWidth_ != oldW || boxHeight_ != oldH) markChanged();
  if (widthChanges) {
    // Alignment is relative to the new box.
    layoutValid_ = false;
    relayout();
  }
}

void TextField::setAutoSize(TextFieldAutoSize a) {
  autoSize_ = a;
  changed();
}
void TextField::setMultiline(bool v) {
  multiline_ = v;
  changed();
}
void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  changed();
}

double TextField::width() const {
  layout();
  return DisplayObject::width();
}
double TextField::height() const {
  layout();
  return DisplayObject::height();
}

void TextField::setWidth(double w) {
  if (!std::isfinite(w)) return;
  // The box is in unscaled units, so the requested width is divided by the scale: 100 at scale 2
  // gives a box of 50. A scale near zero counts as 1 to avoid a huge result.
  double s = std::abs(scaleX_) > 1e-9 ? std::abs(scaleX_) : 1;
  const double old = boxWidth_;
  boxWidth_ = std::max(0.0, w / s);
  if (boxWidth_ != old) markChanged();
  layoutValid_ = false;
  // Without word wrap this replaces the width just set by the fitted one; with it, the new width
  // changes the wrapping and so the height.
  if (autoSize_ != TextFieldAutoSize::None) applyAutoSize();
}

void TextField::setHeight(double h) {
  if (!std::isfinite(h)) return;
  double s = std::abs(scaleY_) > 1e-9 ? std::abs(scaleY_) : 1;
  const double old = boxHeight_;
  boxHeight_ = std::max(0.0, h / s);
  if (boxHeight_ != old) markChanged();
  layoutValid_ = false;
}

double TextField::textWidth() const {
  return layout().textWidth;
}
double TextField::textHeight() const {
  return layout().textHeight;
}
int TextField::numLines() const {
  return static_cast<int>(layout().lines.size());
}

const TextLayout& TextField::layout() const {
  if (!layoutValid_ || layoutGeneration_ != textMeasurerGeneration()) {
    // Must be worked out before relayout() overwrites both values. A new measurer arrives without
    // any setter being called, so the box is refitted here. For an already invalid layout the flag
    // stays false, which also keeps applyAutoSize() from calling back into itself.
    bool measurerChanged = layoutValid_ && layoutGeneration_ != textMeasurerGeneration();
    relayout();
    if (measurerChanged && autoSize_ != TextFieldAutoSize::None) applyAutoSize();
  }
  return layout_;
}

void TextField::relayout() const {
  const TextMeasurer& m = textMeasurer();
  layoutGeneration_ = textMeasurerGeneration();
  // Set early, so a layout() call from here on finds the layout current.
  layoutValid_ = true;
  markChanged();  // also when only the measurer changed
  TextStyle base;
  auto hard = splitLines(spans_, base);
  double avail = std::max(0.0, boxWidth_ - 2 * kGutter);

  // Each output line is a list of pieces; merged into runs afterwards.
  std::vector<std::vector<Piece>> outLines;
  for (const auto& hl : hard) {
    if (!wordWrap_) {
      outLines.push_back(hl);
      continue;
    }
    std::vector<Piece> line;
    double lineW = 0;
    for (const auto& atom : atomsOf(hl)) {
      double w = m.measure(atom.text, atom.style).width;
      double wNoSpace = m.measure(rtrimSpaces(atom.text), atom.style).width;
      // The fit ignores trailing spaces. With 100 available, an atom 52 wide followed by one of
      // 52, or 48 without its space, stays on one line because 52 + 48 is not over 100.
      if (!line.empty() && lineW + wNoSpace > avail) {
        outLines.push_back(std::move(line));
        line.clear();
        lineW = 0;
      }
      if (line.empty() && wNoSpace > avail && atom.text.size() > 1) {
        // A word wider than the box breaks between characters.
        std::string part;
        size_t i = 0;
        while (i < atom.text.size()) {
          size_t s = i;
          utf8::next(atom.text, i);
          std::string ch = atom.text.substr(s, i - s);
          // The test for an empty part puts at least one character on each line, so the loop ends
          // even when no width is available. With 30 available and characters 10 wide, "abcdefgh"
          // gives "abc" and "def".
          if (!part.empty() && m.measure(part + ch, atom.style).width > avail) {
            outLines.push_back({Piece{part, atom.style}});
            part.clear();
          }
          part += ch;
        }
        // The remainder, "gh" in that case, starts a line that following atoms can still join.
        line.push_back({part, atom.style});
        lineW = m.measure(part, atom.style).width;
        continue;
      }
      line.push_back(atom);
      lineW += w;
    }
    if (line.empty()) line.push_back({"", hl.empty() ? base : hl.front().style});
    outLines.push_back(std::move(line));
  }

  layout_ = TextLayout{};
  double y = kGutter;
  for (size_t li = 0; li < outLines.size(); ++li) {
    auto& pieces = outLines[li];
    // Trailing spaces would otherwise count as width and shift centred or right-aligned lines.
    if (wordWrap_ && !pieces.empty()) pieces.back().text = rtrimSpaces(pieces.back().text);
    TextLine line;
    double asc = 0, desc = 0;
    for (const auto& p : pieces) {
      // Neighbouring pieces of one style become one run and are measured as a whole.
      if (!line.runs.empty() && line.runs.back().style == p.style) {
        line.runs.back().text += p.text;
      } else {
        TextRun r;
        r.text = p.text;
        r.style = p.style;
        line.runs.push_back(std::move(r));
      }
    }
    double x = 0;
    for (auto& r : line.runs) {
      TextExtent e = m.measure(r.text, r.style);
      r.x = x;
      r.width = e.width;
      x += e.width;
      asc = std::max(asc, e.ascent);
      desc = std::max(desc, e.descent);
    }
    line.width = x;
    line.height = asc + desc;
    line.y = y;
    line.baseline = y + asc;
    // The first run decides alignment and leading for the whole line.
    const TextStyle& para = line.runs.empty() ? base : line.runs.front().style;
    double slack = avail - line.width;
    double off = para.align == TextAlign::Center  ? slack / 2
                 : para.align == TextAlign::Right ? slack
                                                  : 0;
    line.x = kGutter + std::max(0.0, off);
    for (auto& r : line.runs) r.x += line.x;
    layout_.textWidth = std::max(layout_.textWidth, line.width);
    y += line.height;
    // Leading goes between lines only: two lines of 15 with leading 2 make a text height of 32.
    if (li + 1 < outLines.size()) y += para.leading;
    layout_.lines.push_back(std::move(line));
  }
  layout_.textHeight = y - kGutter;
}

Rectangle TextField::contentBounds(bool) const {
  layout();
  return {0, 0, boxWidth_, boxHeight_};
}

void TextField::draw(Canvas& canvas) const {
  // Taken first because laying out may resize the box and mark the field as changed; the box and
  // the change mark passed on below then match these lines.
  const TextLayout& l = layout();
  TextBox box;
  box.rect = Rectangle(0, 0, boxWidth_, boxHeight_);
  box.background = background_;
  box.backgroundColor = backgroundColor_;
  box.border = border_;
  box.borderColor = borderColor_;
  canvas.drawText(box, l, changeMark());
}

bool TextField::hitTestContent(double x, double y, bool) const {
  layout();
  // The whole box counts as hit, edges included, whether or not there is text under the point.
  return x >= 0 && y >= 0 && x <= boxWidth_ && y <= boxHeight_;
}

}  // namespace rt
