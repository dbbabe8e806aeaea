#pragma once

#include <memory>
#include <string>

namespace rt {
class BitmapData;
}
class TweetANE;
class TweetANEiOS;

// The game's share front: builds the share message (the display name, the caller's text and
// a link to the app's page on the maker's server), sends it with a picture through the
// maker's iOS or Android share extension, or else opens the web share page in the system
// browser (text only). It also reads the device's advertising id. Nothing fails outward.
class MyTweet {
 public:
  static constexpr const char* WINDOWS_AD_ID = "windows dummy ad_id";

  MyTweet(std::string domain, std::string appName, const std::string& appPrefix);
  ~MyTweet();
  MyTweet(const MyTweet&) = delete;
  MyTweet& operator=(const MyTweet&) = delete;

  void _send_for_image(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture);
  void _send_for_image_movie(const std::string& text,
                             const std::shared_ptr<rt::BitmapData>& picture,
                             const std::string& movieUrl);
  void _send_for_movie(const std::string& text, const std::string& movieUrl);
  std::string get_ad_id();

  // The message for a caller's text.
  std::string shareMessage(const std::string& text) const;
  // The web share page for a message ("" without a usable host).
  std::string webShareAddress(const std::string& message) const;

  const std::string domain;
  const std::string appName;
  const std::string appPrefix;  // "qv-" + the app prefix
  std::unique_ptr<TweetANE> tweetANE;
  std::unique_ptr<TweetANEiOS> tweetANEiOS;

 private:
  void send(const std::string& message, const std::shared_ptr<rt::BitmapData>& picture,
            bool withPicture);
};
