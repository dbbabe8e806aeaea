#pragma once

#include <memory>
#include <string>

namespace rt {
class BitmapData;
}

// The share front: the advertising identifier and picture shares.
class MyTweet {
 public:
  static constexpr const char* ANDROID_EXTENSION = "ane.quorvane.tweet.TweetANE";
  static constexpr const char* IOS_EXTENSION = "ane.quorvane.tweet.TweetIOS";
  static constexpr const char* WINDOWS_AD_ID = "windows-dummy-ad-id";

  MyTweet(std::string host, std::string appName, std::string prefix);

  // Never fails: an empty text when the platform gives none.
  std::string get_ad_id() const;
  // The share message for a text.
  std::string shareMessage(const std::string& text) const;
  // Shares a picture with a message; every failure is ignored.
  void _send_for_image(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture);

  const std::string host;
  const std::string appName;
  const std::string prefix;
};
