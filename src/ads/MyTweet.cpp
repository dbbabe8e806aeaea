/*
 * Builds a share text and sends it by the first route that fits: the iOS extension where
 * supported, the other extension on a device that is neither iOS nor Windows, and otherwise the
 * web page. The picture forms go through send; the movie form makes the same choice on its own.
 * Standard exceptions on the way are caught and logged, so a caller gets no word of a failed
 * share.
 */
#include "ads/MyTweet.h"

#include <exception>
#include <utility>

#include "ads/AdUtil.h"
#include "ads/ServerText.h"
#include "ads/TweetANE.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Log.h"

namespace {

bool has(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

// The parameter hides the member in the initialisers, so "abc" is stored as "qv-abc", and the
// share link uses the stored form.
MyTweet::MyTweet(std::string domain, std::string appName, const std::string& appPrefix)
    : domain(std::move(domain)),
      appName(std::move(appName)),
      appPrefix("qv-" + appPrefix),
      tweetANE(std::make_unique<TweetANE>()),
      tweetANEiOS(std::make_unique<TweetANEiOS>()) {}

MyTweet::~MyTweet() = default;

std::string MyTweet::shareMessage(const std::string& text) const {
  return appName + "\n" + text + "\n应用→" + AdUtil::serverUrl(domain, "/" + appPrefix);
}

std::string MyTweet::webShareAddress(const std::string& message) const {
  const std::string base = AdUtil::serverUrl(domain, "/api_v1/tw_common.php");
  // The message holds line breaks and non-ASCII text, so it is encoded before it goes into the
  // query.
  return base.empty() ? base : base + "?in_msg=" + ServerText::urlEncode(message);
}

void MyTweet::send(const std::string& message, const std::shared_ptr<rt::BitmapData>& picture,
                   bool withPicture) {
  const auto& d = rt::deviceInfo();
  try {
    if (tweetANEiOS->isSupported()) {
      tweetANEiOS->tweet_img(message, withPicture ? picture : nullptr);
      return;
    }
    // An iOS device whose extension is unsupported fails this test as well and falls to the web
    // page, where the picture is left out.
    if (!d.isIOS() && !has(d.os, "Windows")) {
      if (withPicture)
        tweetANE->tweet_img(message, picture);
      else
        tweetANE->tweet_text(message);
      return;
    }
    AdUtil::webOpen(webShareAddress(message));
  } catch (const std::exception& e) {
    rt::logDebug("MyTweet", std::string("share dropped: ") + e.what());
  }
}

void MyTweet::_send_for_image(const std::string& text,
                              const std::shared_ptr<rt::BitmapData>& picture) {
  send(shareMessage(text), picture, true);
}

void MyTweet::_send_for_image_movie(const std::string& text,
                                    const std::shared_ptr<rt::BitmapData>& picture,
                                    const std::string& movieUrl) {
  send(shareMessage(text) + "\n\n" + movieUrl, picture, true);
}

void MyTweet::_send_for_movie(const std::string& text, const std::string& movieUrl) {
  const std::string message = shareMessage(text) + "\n\n";
  const auto& d = rt::deviceInfo();
  try {
    if (tweetANEiOS->isSupported()) {
      // The iOS call takes the movie address apart from the text; the other two routes join them.
      tweetANEiOS->tweet_url(message, movieUrl);
      return;
    }
    if (!d.isIOS() && !has(d.os, "Windows")) {
      tweetANE->tweet_text(message + movieUrl);
      return;
    }
    AdUtil::webOpen(webShareAddress(message + movieUrl));
  } catch (const std::exception& e) {
    rt::logDebug("MyTweet", std::string("share dropped: ") + e.what());
  }
}

std::string MyTweet::get_ad_id() {
  const auto& d = rt::deviceInfo();
  // Windows is tested first, so neither extension is asked there.
  if (has(d.os, "Windows")) return WINDOWS_AD_ID;
  if (!d.isIOS()) return tweetANE->get_adid();
  return tweetANEiOS->get_adid();
}
