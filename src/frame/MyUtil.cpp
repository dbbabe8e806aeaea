#include "frame/MyUtil.h"

#include <cmath>
#include <cstdint>

#include "frame/MainConstants.h"
#include "platform/device/Random.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"

namespace {

std::string& domainOverride() {
  static std::string s;
  return s;
}

bool isEdge(char c) {
  return c == ' ' || c == '\n' || c == '\r';
}

std::string appPageLink(const std::string& host) {
  return "http://" + host + "/" + std::string(MainConstants::push_app_id);
}

}  // namespace

int MyUtil::xGetRandom(int min, int max) {
  if (max < min) return min;
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  auto off = static_cast<int64_t>(rt::mathRandom() * static_cast<double>(span));
  if (off >= span) off = span - 1;  // guards the rounding of r close to 1 on wide spans
  return static_cast<int>(min + off);
}

std::string MyUtil::trim(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && isEdge(text[b])) ++b;
  size_t e = text.size();
  while (e > b && isEdge(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

void MyUtil::meidoChange(rt::DisplayObject& clip, double l) {
  rt::ColorTransform ct;
  if (l < 0) {
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 + l;
  } else {
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - l;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * l;
  }
  const rt::ColorTransform& old = clip.colorTransform();
  ct.alphaMultiplier = old.alphaMultiplier;
  ct.alphaOffset = old.alphaOffset;
  clip.setColorTransform(ct);
}

void MyUtil::meidoChange(const std::shared_ptr<rt::DisplayObject>& clip, double l) {
  if (clip) meidoChange(*clip, l);
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& obj) {
  return obj.localToGlobal(rt::Point{0, 0});
}

void MyUtil::webOpen(const std::string& address) {
  if (!address.empty()) rt::navigateToURL(address);
}

void MyUtil::_review() {
  webOpen(reviewAddress(domain()));
}

void MyUtil::_line(const std::string& text) {
  webOpen(lineAddress(domain(), text));
}

std::string MyUtil::domain() {
  if (!domainOverride().empty()) return domainOverride();
  return rt::settings().serverHost;
}

void MyUtil::setDomain(std::string host) {
  domainOverride() = std::move(host);
}

bool MyUtil::isPlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':';
    if (!ok) return false;
  }
  return true;
}

std::string MyUtil::reviewAddress(const std::string& host) {
  if (!isPlainHost(host)) return "";
  return "http://" + host + "/api_v1/review.php?app_id=" + std::to_string(MainConstants::appID);
}

std::string MyUtil::lineMessage(const std::string& host, const std::string& text) {
  return std::string(MainConstants::appName) + "\n" + text + "\nアプリ→" + appPageLink(host);
}

std::string MyUtil::lineAddress(const std::string& host, const std::string& text) {
  if (!isPlainHost(host)) return "";
  return "http://" + host + "/api_v1/line_ver2.php?in_msg=" + urlEncode(lineMessage(host, text));
}

std::string MyUtil::urlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '@' || c == '*' || c == '_' || c == '-' || c == '.' || c == '/';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}
