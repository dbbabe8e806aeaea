/*
 * Offers static helpers for random numbers, text, clip tinting and opening server pages. The page
 * helpers form a chain: domain() picks the host, an address builder turns it into a URL or an
 * empty string, and webOpen ignores the empty one. The only state kept here is the host override,
 * which setDomain writes and the process reset at the end clears.
 */
#include "frame/MyUtil.h"

#include <cmath>
#include <cstdint>

#include "ads/ServerText.h"
#include "frame/MainConstants.h"
#include "platform/device/ProcessState.h"
#include "platform/device/Random.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"

namespace {

// A function-local static is built on first use, so it is ready even if another file's static
// initialiser calls in early.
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
  return rt::randomInt(min, max);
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
    // With l = 0.4 the multiplier is 0.6 and the offset 102, so a channel of 0 becomes 102 and one
    // of 255 stays 255. The range is not clamped: an l above 1 makes the multipliers negative.
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - l;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * l;
  }
  // The new transform starts from defaults, so alpha must be copied across or a faded clip would
  // lose its fade.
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
  // An empty override counts as none, which is how setDomain("") restores the setting.
  if (!domainOverride().empty()) return domainOverride();
  return rt::settings().serverHost;
}

void MyUtil::setDomain(std::string host) {
  domainOverride() = std::move(host);
}

bool MyUtil::isPlainHost(std::string_view host) {
  return ServerText::isPlainHost(host);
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
  // The message holds line breaks and a link of its own, so it is encoded whole as a single query
  // value; an & in the text becomes %26 and cannot begin another parameter.
  return "http://" + host + "/api_v1/line_ver2.php?in_msg=" + urlEncode(lineMessage(host, text));
}

std::string MyUtil::urlEncode(std::string_view text) {
  return ServerText::urlEncode(text);
}

namespace {
const rt::ProcessReset kProcessReset("server host override", rt::ResetOrder::Game,
                                     [] { MyUtil::setDomain(""); });
}  // namespace
