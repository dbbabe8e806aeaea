/*
 * Wraps two native share extensions behind methods that answer with plain strings and booleans.
 * Each object opens its context once, in its constructor; the methods go through guarded, which
 * turns a null context into the same kind of error as a failed call, and textOf or trueOf reduces
 * the answer. The share methods return the error's text in place of an answer, while the id and
 * support queries log it and answer empty or false.
 */
#include "ads/TweetANE.h"

#include <stdexcept>
#include <vector>

#include "platform/device/DeviceInfo.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/render/Png.h"

namespace {

// An answer of another type becomes the empty string, so a caller can't tell it from an empty
// answer.
std::string textOf(const rt::ExtensionValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// Only a bool holding true counts; an answer of another type is false.
bool trueOf(const rt::ExtensionValue& v) {
  auto* b = std::get_if<bool>(&v);
  return b && *b;
}

// One guarded call: a missing context is an error like any other.
template <class Fn>
auto guarded(const std::shared_ptr<rt::ExtensionContext>& ctx, const char* what, Fn&& fn)
    -> decltype(fn(*ctx)) {
  if (!ctx) throw rt::ExtensionError(std::string("no extension for ") + what);
  return fn(*ctx);
}

}  // namespace

TweetANE::TweetANE() : context_(rt::ExtensionContext::create(EXTENSION_ID)) {
  try {
    guarded(context_, "adid_func",
            [](rt::ExtensionContext& c) { return c.call("adid_func", "adid_init"); });
  } catch (const std::exception& e) {
    // A failed adid_init is only logged: construction goes on, and later calls still use the same
    // context.
    rt::logDebug("TweetANE", std::string("adid_init: ") + e.what());
  }
}

std::string TweetANE::get_adid() {
  try {
    return textOf(guarded(context_, "adid_func",
                          [](rt::ExtensionContext& c) { return c.call("adid_func", "adid_get"); }));
  } catch (const std::exception& e) {
    rt::logDebug("TweetANE", std::string("adid_get: ") + e.what());
    return {};
  }
}

std::string TweetANE::tweet_text(const std::string& text) {
  try {
    return textOf(
        guarded(context_, "tweet", [&](rt::ExtensionContext& c) { return c.call("tweet", text); }));
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string TweetANE::tweet_img(const std::string& text,
                                const std::shared_ptr<rt::BitmapData>& picture) {
  try {
    // Thrown inside the try, so a null picture comes back as text like other failures; the test
    // must precede the dereference for encodePng.
    if (!picture) throw rt::ExtensionError("tweet: no picture");
    std::vector<uint8_t> png = rt::encodePng(*picture);
    const double w = picture->width(), h = picture->height();
    return textOf(guarded(context_, "tweet", [&](rt::ExtensionContext& c) {
      // guarded runs the lambda at most once, so png can be moved out of the capture.
      return c.call("tweet", text, std::move(png), w, h, std::string("png"));
    }));
  } catch (const std::exception& e) {
    return e.what();
  }
}

TweetANEiOS::TweetANEiOS() : context_(rt::ExtensionContext::create(EXTENSION_ID)) {}

bool TweetANEiOS::isSupported() {
  if (!rt::deviceInfo().isIOS()) return false;
  try {
    return trueOf(guarded(context_, "isSupported",
                          [](rt::ExtensionContext& c) { return c.call("isSupported"); }));
  } catch (const std::exception& e) {
    rt::logDebug("TweetANEiOS", std::string("isSupported: ") + e.what());
    return false;
  }
}

std::string TweetANEiOS::tweet_text(const std::string& text) {
  try {
    return textOf(guarded(context_, "tweetWithText",
                          [&](rt::ExtensionContext& c) { return c.call("tweetWithText", text); }));
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string TweetANEiOS::tweet_img(const std::string& text,
                                   const std::shared_ptr<rt::BitmapData>& picture) {
  try {
    return textOf(guarded(context_, "tweetWithTextImage", [&](rt::ExtensionContext& c) {
      // Here a null picture is no error: the text is sent alone, whereas TweetANE::tweet_img
      // answers with an error text.
      if (!picture) return c.call("tweetWithTextImage", text);
      return c.call("tweetWithTextImage", text, rt::encodePng(*picture));
    }));
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string TweetANEiOS::tweet_url(const std::string& text, const std::string& url) {
  try {
    return textOf(guarded(context_, "tweetWithTextURL", [&](rt::ExtensionContext& c) {
      return c.call("tweetWithTextURL", text, url);
    }));
  } catch (const std::exception& e) {
    return e.what();
  }
}

bool TweetANEiOS::isSupportedIDFA() {
  if (!rt::deviceInfo().isIOS()) return false;
  try {
    return trueOf(guarded(context_, "isSupportedIDFA",
                          [](rt::ExtensionContext& c) { return c.call("isSupportedIDFA"); }));
  } catch (const std::exception& e) {
    rt::logDebug("TweetANEiOS", std::string("isSupportedIDFA: ") + e.what());
    return false;
  }
}

std::string TweetANEiOS::get_adid() {
  // isSupportedIDFA is itself a call into the extension, so one request can make two calls;
  // getUUID is reached only after it answered true.
  if (!rt::deviceInfo().isIOS() || !isSupportedIDFA()) return {};
  try {
    return textOf(
        guarded(context_, "getUUID", [](rt::ExtensionContext& c) { return c.call("getUUID"); }));
  } catch (const std::exception& e) {
    rt::logDebug("TweetANEiOS", std::string("getUUID: ") + e.what());
    return {};
  }
}
