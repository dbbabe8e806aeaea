#include "DesktopExtensions.h"

#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/Log.h"
#include "platform/store/AppDirectory.h"

namespace verdalis {

namespace {

constexpr const char* kAndroidShareId = "ane.quorvane.tweet.TweetANE";
constexpr const char* kIosShareId = "ane.quorvane.tweetiOS.TweetiOSANE";

const std::string* textAt(const std::vector<rt::ExtensionValue>& args, size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// A share saved as "share-<time>-<n>.txt" (the text, and an address on a line of its own) and,
// with a picture, the same name in ".png", in the "shared" folder of the data directory.
rt::ExtensionValue saveShare(const std::string& fn, const std::string& text,
                             const std::vector<uint8_t>* png, const std::string& url) {
  auto dir = rt::AppDirectory::shared()->subdirectory("shared");
  static int serial = 0;
  std::string base = "share-" + std::to_string(rt::nowSeconds()) + "-" + std::to_string(++serial);
  const std::string body = url.empty() ? text : text + "\n" + url;
  if (auto st = dir->write(base + ".txt", body.data(), body.size()); !st)
    throw rt::ExtensionError(fn + ": " + st.message);
  if (png && !png->empty()) {
    if (auto st = dir->write(base + ".png", *png); !st)
      throw rt::ExtensionError(fn + ": " + st.message);
  }
  rt::logInfo("share", "saved as " + dir->root() + "/" + base + ".txt");
  return std::string("saved");
}

const std::vector<uint8_t>* bytesAt(const std::vector<rt::ExtensionValue>& args, size_t i) {
  return i < args.size() ? std::get_if<std::vector<uint8_t>>(&args[i]) : nullptr;
}

// The Android road: "tweet" with the text, and optionally the PNG bytes, width, height, "png".
rt::ExtensionValue androidTweet(const std::vector<rt::ExtensionValue>& args) {
  const std::string* text = textAt(args, 0);
  if (!text) throw rt::ExtensionError("tweet: the first argument must be the text");
  return saveShare("tweet", *text, bytesAt(args, 1), "");
}

// The iOS road: "tweetWithText", "tweetWithTextImage" (text, PNG bytes) and
// "tweetWithTextURL" (text, address).
rt::ExtensionValue iosTweet(const std::string& fn, const std::vector<rt::ExtensionValue>& args) {
  const std::string* text = textAt(args, 0);
  if (!text) throw rt::ExtensionError(fn + ": the first argument must be the text");
  const std::string* url = fn == "tweetWithTextURL" ? textAt(args, 1) : nullptr;
  return saveShare(fn, *text, bytesAt(args, 1), url ? *url : std::string());
}

}  // namespace

void registerDesktopExtensions() {
  rt::ExtensionContext::registerExtension(kAndroidShareId, [] {
    auto ctx = std::make_shared<rt::FunctionExtension>();
    // A desktop has no advertising identifier: "adid_init" and "adid_get" answer nothing.
    ctx->on("adid_func", [](const std::vector<rt::ExtensionValue>&) {
      return rt::ExtensionValue(std::string());
    });
    ctx->on("tweet", androidTweet);
    return ctx;
  });
  rt::ExtensionContext::registerExtension(kIosShareId, [] {
    auto ctx = std::make_shared<rt::FunctionExtension>();
    ctx->on("isSupported",
            [](const std::vector<rt::ExtensionValue>&) { return rt::ExtensionValue(true); });
    for (const char* fn : {"tweetWithText", "tweetWithTextImage", "tweetWithTextURL"}) {
      std::string name = fn;
      ctx->on(name, [name](const std::vector<rt::ExtensionValue>& a) { return iosTweet(name, a); });
    }
    // The advertising identifier may not be read on a desktop.
    ctx->on("isSupportedIDFA",
            [](const std::vector<rt::ExtensionValue>&) { return rt::ExtensionValue(false); });
    ctx->on("getUUID", [](const std::vector<rt::ExtensionValue>&) {
      return rt::ExtensionValue(std::string());
    });
    return ctx;
  });
}

void unregisterDesktopExtensions() {
  rt::ExtensionContext::unregisterExtension(kAndroidShareId);
  rt::ExtensionContext::unregisterExtension(kIosShareId);
}

}  // namespace verdalis
