#include "ads/MyTweet.h"

#include <utility>

#include "ads/ServerText.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/BitmapData.h"
#include "platform/render/Png.h"

namespace {

bool has(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

std::string textOf(const rt::ExtensionValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

bool trueOf(const rt::ExtensionValue& v) {
  auto* b = std::get_if<bool>(&v);
  return b && *b;
}

}  // namespace

MyTweet::MyTweet(std::string host, std::string appName, std::string prefix)
    : host(std::move(host)), appName(std::move(appName)), prefix(std::move(prefix)) {}

std::string MyTweet::get_ad_id() const {
  const auto& d = rt::deviceInfo();
  try {
    if (has(d.os, "Windows")) return WINDOWS_AD_ID;
    if (has(d.manufacturer, "iOS")) {
      auto ctx = rt::ExtensionContext::create(IOS_EXTENSION);
      if (!ctx || !trueOf(ctx->call("isSupportedIDFA"))) return {};
      return textOf(ctx->call("getUUID"));
    }
    auto ctx = rt::ExtensionContext::create(ANDROID_EXTENSION);
    return ctx ? textOf(ctx->call("adid_func")) : std::string();
  } catch (const rt::ExtensionError&) {
    return {};
  }
}

std::string MyTweet::shareMessage(const std::string& text) const {
  std::string link = host.empty() ? std::string() : "http://" + host + "/qv-" + prefix;
  return appName + "\n" + text + "\n应用→" + link;
}

void MyTweet::_send_for_image(const std::string& text,
                              const std::shared_ptr<rt::BitmapData>& picture) {
  const std::string msg = shareMessage(text);
  const auto& d = rt::deviceInfo();
  try {
    if (auto ios = rt::ExtensionContext::create(IOS_EXTENSION);
        ios && trueOf(ios->call("isSupported"))) {
      std::vector<uint8_t> png;
      if (picture) png = rt::encodePng(*picture);
      ios->call("tweetWithTextImage", msg, std::move(png));
      return;
    }
    if (!has(d.manufacturer, "iOS") && !has(d.os, "Windows")) {
      if (auto android = rt::ExtensionContext::create(ANDROID_EXTENSION)) {
        std::vector<uint8_t> png;
        if (picture) png = rt::encodePng(*picture);
        android->call("tweet", msg, std::move(png));
        return;
      }
    }
  } catch (const rt::ExtensionError&) {
    return;
  }
  if (host.empty()) return;
  rt::navigateToURL("http://" + host +
                    "/api_v1/tw_common.php?in_msg=" + ServerText::urlEncode(msg));
}
