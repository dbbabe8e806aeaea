/*
 * Holds the one server host setting and turns it, with a path and query, into request URLs whose
 * outside text is percent-encoded. url() goes through buildUrl(), which checks the scheme and host
 * before it writes anything, and an empty string is the failure result of both. toValidUtf8()
 * stands apart from this: it repairs received bytes for HttpEvent::text().
 */
#include "platform/net/HttpUrl.h"

#include <cctype>
#include <cstdint>

#include "platform/device/ProcessState.h"
#include "platform/net/HttpEvent.h"

namespace rt {

std::string HttpEvent::text() const {
  return http::toValidUtf8(*bytes_);
}

namespace http {

namespace {
std::string g_host;

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool isNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}
}  // namespace

void setHost(std::string h) {
  g_host = std::move(h);
}
// Refers to the setting itself, so a later setHost() shows through it; copy the string to keep a
// value.
const std::string& host() {
  return g_host;
}

bool isValidHost(std::string_view h) {
  if (h.empty() || h.size() > 255) return false;
  std::string_view name = h;
  std::string_view port;
  if (h.front() == '[') {
    size_t close = h.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (unsigned char c : h.substr(1, close - 1))
      if (!(std::isxdigit(c) || c == ':' || c == '.')) return false;
    std::string_view rest = h.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    name = {};
  } else {
    // The split is at the first colon, so a second one lands in the port and fails its digit
    // check: "a:1:2" gives port "1:2". An IPv6 address therefore needs the brackets.
    size_t colon = h.find(':');
    if (colon != std::string_view::npos) {
      name = h.substr(0, colon);
      port = h.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (name.empty()) return false;
    for (unsigned char c : name)
      if (!isNameChar(c)) return false;
  }
  if (!port.empty()) {
    // Five digits keep the value at 99999 or below, so it can't overflow before the range test,
    // which then turns down 70000.
    if (port.size() > 5) return false;
    unsigned value = 0;
    for (unsigned char c : port) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value == 0 || value > 65535) return false;
  }
  return true;
}

// '%' is encoded too, so pass raw text: a space becomes "%20", but "%20" becomes "%2520".
std::string percentEncode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string buildUrl(std::string_view scheme, std::string_view h, std::string_view path,
                     const Query& query) {
  if (scheme != "http" && scheme != "https") return {};
  if (!isValidHost(h)) return {};
  std::string out(scheme);
  out += "://";
  out += h;
  // Keep the segment structure of the path, encode everything inside a segment.
  size_t i = 0;
  if (!path.empty() && path.front() == '/') i = 1;
  out += '/';
  // `<=` gives a trailing slash its last, empty segment, and an empty path one pass that adds
  // nothing. "/a b/" comes out as "/a%20b/".
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view seg = path.substr(i, slash - i);
    // Dot segments would be resolved away by the client and climb the path.
    if (seg == ".")
      out += "%2E";
    else if (seg == "..")
      out += "%2E%2E";
    else
      out += percentEncode(seg);
    if (slash < path.size()) out += '/';
    i = slash + 1;
  }
  char sep = '?';
  for (const auto& [k, v] : query) {
    out += sep;
    out += percentEncode(k);
    out += '=';
    out += percentEncode(v);
    sep = '&';
  }
  return out;
}

std::string url(std::string_view path, const Query& query, std::string_view scheme) {
  if (!networkOn()) return {};
  return buildUrl(scheme, host(), path, query);
}

// The lead byte gives the length, then the following bytes are checked one at a time. E2 82 41
// lacks its third byte, so E2 82 becomes one U+FFFD and 41 is kept as 'A'. ED A0 80, a surrogate,
// fails at its second byte and gives three.
std::string toValidUtf8(std::string_view b) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(b.size());
  size_t i = 0;
  const size_t n = b.size();
  auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(b[k]) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t len = 0;
    // Allowed range of the second byte excludes overlongs, surrogates and
    // code points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t k = i + 1;
    bool ok =
        k < n && static_cast<unsigned char>(b[k]) >= lo && static_cast<unsigned char>(b[k]) <= hi;
    if (ok) {
      ++k;
      while (k < i + len && cont(k)) ++k;
      ok = (k == i + len);
    }
    if (ok) {
      out.append(b.substr(i, len));
    } else {
      out += kReplacement;  // one replacement per maximal invalid subpart
    }
    // `k` is past the good sequence or at the first byte that did not fit, which is looked at
    // again as a possible start. It is at least i + 1, so the loop moves on.
    i = k;
  }
  return out;
}

namespace {
const ProcessReset kProcessReset("server host", ResetOrder::Services, [] { setHost(""); });
}  // namespace

}  // namespace http
}  // namespace rt
