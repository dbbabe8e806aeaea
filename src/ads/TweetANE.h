#pragma once

#include <memory>
#include <string>

namespace rt {
class BitmapData;
class ExtensionContext;
}  // namespace rt

// The maker's Android share extension: the advertising id and a share with a picture. Every
// error (no extension on this platform included) becomes a plain answer.
class TweetANE {
 public:
  static constexpr const char* EXTENSION_ID = "ane.quorvane.tweet.TweetANE";

  TweetANE();  // opens the context and calls "adid_func" with "adid_init"
  std::string get_adid();
  std::string tweet_text(const std::string& text);
  std::string tweet_img(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture);

 private:
  std::shared_ptr<rt::ExtensionContext> context_;
};

// The maker's iOS share extension.
class TweetANEiOS {
 public:
  static constexpr const char* EXTENSION_ID = "ane.quorvane.tweetiOS.TweetiOSANE";

  TweetANEiOS();
  bool isSupported();
  std::string tweet_text(const std::string& text);
  std::string tweet_img(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture);
  std::string tweet_url(const std::string& text, const std::string& url);
  bool isSupportedIDFA();
  std::string get_adid();

 private:
  std::shared_ptr<rt::ExtensionContext> context_;
};
