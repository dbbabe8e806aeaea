/*
 * Stateless helpers for the ad code: random numbers, text and address handling, and the tests that
 * decide whether a loaded page counts as an ad and whether a link leaves it. The page tests build
 * on each other, acceptablePage on acceptableTitle and leavesOwnPage on withoutRandom.
 */
#include "ads/AdUtil.h"

#include "platform/device/Random.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/DisplayObject.h"
#include "platform/net/HttpUrl.h"
#include "platform/web/StageWebView.h"

namespace AdUtil {

int xGetRandom(int min, int max) {
  if (max < min) return min;
  // The span is 64-bit because max - min + 1 can overflow an int. For 1 to 1000 it is 1000, and a
  // random value of 0.5 gives 500 + 1 = 501.
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  auto off = static_cast<int64_t>(rt::mathRandom() * static_cast<double>(span));
  if (off >= span) off = span - 1;
  return static_cast<int>(min + off);
}

std::string trim(std::string_view text) {
  auto ws = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  while (!text.empty() && ws(text.front())) text.remove_prefix(1);
  while (!text.empty() && ws(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string escape(std::string_view value) {
  return rt::http::percentEncode(value);
}

std::string serverUrl(const std::string& host, const std::string& path) {
  if (host.empty() || !rt::http::isValidHost(host)) return {};
  return "http://" + host + path;
}

bool acceptableTitle(const std::string& title) {
  if (title.empty()) return false;
  for (const char* bad : {"404", "Not", "ページが"})
    if (title.find(bad) != std::string::npos) return false;
  return true;
}

bool acceptablePage(const rt::StageWebView& view) {
  return acceptableTitle(view.title()) && view.status() >= 200 && view.status() <= 299;
}

std::string withoutRandom(const std::string& location) {
  if (size_t at = location.find("&xram="); at != std::string::npos && at > 0)
    return location.substr(0, at);
  return location;
}

bool leavesOwnPage(const std::string& current, const std::string& target, const std::string& adUrl,
                   const std::string& adUrl_ram) {
  const std::string cut = withoutRandom(current);
  // Both forms of the address are compared, so a link from page?a=1&xram=37 to itself or to
  // page?a=1 does not count as leaving.
  return cut == adUrl && current != target && cut != target && current == adUrl_ram;
}

void webOpen(const std::string& address) {
  if (!address.empty()) rt::navigateToURL(address);
}

rt::Point getGlobalPoint(const rt::DisplayObject& obj) {
  return obj.localToGlobal(rt::Point{0, 0});
}

}  // namespace AdUtil
