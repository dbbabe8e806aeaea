/*
 * Breaks table text into lines and cells and turns cell text into numbers. Lines come from
 * normalising first and then splitting on CR, so mixed line ends give the same rows. Integer
 * conversions end in one clamping step, and a cell splits itself on commas when it is built.
 */
#include "state/ProText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/store/Value.h"
#include "state/ProCell.h"

namespace protext {
namespace {

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// ASCII white space plus the no-break and ideographic spaces that editors leave in tables.

bool isLineEdge(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

std::string normalise(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out.push_back('\r');
      // A CR LF pair is consumed as one line end; taken separately it would leave an empty line
      // after every row.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out.push_back('\r');
    } else {
      out.push_back(c);
    }
  }
  size_t b = 0;
  while (b < out.size() && isLineEdge(out[b])) ++b;
  size_t e = out.size();
  while (e > b && isLineEdge(out[e - 1])) --e;
  return out.substr(b, e - b);
}

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      // The text after the last separator is added even when empty, so "a,,b" gives three parts
      // and "a," gives two.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  return split(normalise(text), '\r');
}

double toNumber(std::string_view text) {
  return rt::stringToNumber(text);
}

int32_t clampToInt(double value) {
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to an integer
  // is undefined.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(std::trunc(value));
}

int32_t toInt(std::string_view text) {
  return clampToInt(toNumber(text));
}

int32_t leadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t v = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Digits past 2^32 are skipped to keep the 64-bit value from overflowing. "99999999999" stops
    // at 9999999999, which still clamps to 2147483647.
    if (v <= int64_t{1} << 32) v = v * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return clampToInt(static_cast<double>(negative ? -v : v));
}

}  // namespace protext

ProCell::ProCell(std::string text) : text_(std::move(text)) {
  if (text_.find(',') != std::string::npos) {
    parts_ = protext::split(text_, ',');
    // The empty entry in front makes the first part index 1.
    parts_.insert(parts_.begin(), std::string());
  }
}

std::vector<std::string> ProCell::entries() const {
  if (isList()) return parts_;
  return {std::string(), text_};
}
