#include "DesktopExtensions.h"

#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/Log.h"
#include "platform/store/AppDirectory.h"

namespace verdalis {

namespace {

constexpr const char* kShareExtensionId = "ane.quorvane.tweet.TweetANE";

// "tweet" with the text, and optionally the PNG bytes, width, height, "png".
rt::ExtensionValue saveShare(const std::vector<rt::ExtensionValue>& args) {
  if (args.empty() || !std::holds_alternative<std::string>(args[0]))
    throw rt::ExtensionError("tweet: the first argument must be the text");
  auto dir = rt::AppDirectory::shared()->subdirectory("shared");
  static int serial = 0;
  std::string base = "share-" + std::to_string(rt::nowSeconds()) + "-" + std::to_string(++serial);
  const auto& text = std::get<std::string>(args[0]);
  if (auto st = dir->write(base + ".txt", text.data(), text.size()); !st)
    throw rt::ExtensionError("tweet: " + st.message);
  if (args.size() > 1 && std::holds_alternative<std::vector<uint8_t>>(args[1])) {
    if (auto st = dir->write(base + ".png", std::get<std::vector<uint8_t>>(args[1])); !st)
      throw rt::ExtensionError("tweet: " + st.message);
  }
  rt::logInfo("share", "saved as " + dir->root() + "/" + base + ".txt");
  return std::string("saved");
}

}  // namespace

void registerDesktopExtensions() {
  rt::ExtensionContext::registerExtension(kShareExtensionId, [] {
    auto ctx = std::make_shared<rt::FunctionExtension>();
    // A desktop has no advertising identifier.
    ctx->on("adid_func", [](const std::vector<rt::ExtensionValue>&) {
      return rt::ExtensionValue(std::string());
    });
    ctx->on("tweet", saveShare);
    return ctx;
  });
}

}  // namespace verdalis
