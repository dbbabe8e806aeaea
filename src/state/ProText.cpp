#include "state/ProText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "state/ProCell.h"

namespace protext {
namespace {

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// ASCII white space plus the no-break and ideographic spaces that editors leave in tables.
std::string_view trimSpace(std::string_view s) {
  for (;;) {
    if (!s.empty() && isAsciiSpace(s.front())) {
      s.remove_prefix(1);
    } else if (s.starts_with("\xC2\xA0")) {
      s.remove_prefix(2);
    } else if (s.starts_with("\xE3\x80\x80")) {
      s.remove_prefix(3);
    } else {
      break;
    }
  }
  for (;;) {
    if (!s.empty() && isAsciiSpace(s.back())) {
      s.remove_suffix(1);
    } else if (s.ends_with("\xC2\xA0")) {
      s.remove_suffix(2);
    } else if (s.ends_with("\xE3\x80\x80")) {
      s.remove_suffix(3);
    } else {
      break;
    }
  }
  return s;
}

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
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::string_view s = trimSpace(text);
  if (s.empty()) return 0.0;
  bool negative = false;
  std::string_view body = s;
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return kNaN;
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    body.remove_prefix(2);
    double v = 0;
    for (char c : body) {
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return kNaN;
      }
      v = v * 16 + d;
    }
    return negative ? -v : v;
  }
  // from_chars also reads "inf" and "nan" words; a table number is digits only.
  for (char c : body) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) {
      return kNaN;
    }
  }
  if (body.front() == '+' || body.front() == '-') return kNaN;
  double v = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (ec != std::errc() || ptr != body.data() + body.size()) return kNaN;
  return negative ? -v : v;
}

int32_t clampToInt(double value) {
  if (std::isnan(value)) return 0;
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
    if (v <= int64_t{1} << 32) v = v * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return clampToInt(static_cast<double>(negative ? -v : v));
}

}  // namespace protext

ProCell::ProCell(std::string text) : text_(std::move(text)) {
  if (text_.find(',') != std::string::npos) {
    parts_ = protext::split(text_, ',');
    parts_.insert(parts_.begin(), std::string());
  }
}

std::vector<std::string> ProCell::entries() const {
  if (isList()) return parts_;
  return {std::string(), text_};
}
