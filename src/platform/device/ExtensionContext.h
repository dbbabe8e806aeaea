#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rt {

// A value crossing the native-extension bridge: nothing, a Boolean, a number,
// a text, or bytes (pictures travel as PNG).
using ExtensionValue =
    std::variant<std::monostate, bool, double, std::string, std::vector<uint8_t>>;

// What a native side raises; callers turn it into a plain answer.
class ExtensionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One open native extension. Calls are synchronous and run on the main thread.
class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;

  // Calls the function `name`; throws ExtensionError when the native side
  // fails or has no such function.
  virtual ExtensionValue callWith(const std::string& name,
                                  const std::vector<ExtensionValue>& args) = 0;

  template <class... A>
  ExtensionValue call(const std::string& name, A&&... args) {
    return callWith(name, std::vector<ExtensionValue>{ExtensionValue(std::forward<A>(args))...});
  }

  // The context of extension `id`, or null when this platform has none.
  static std::shared_ptr<ExtensionContext> create(const std::string& id);

  using Factory = std::function<std::shared_ptr<ExtensionContext>()>;
  // Makes `id` available (replacing an earlier registration); tests register
  // recording fakes, the desktop its own implementations.
  static void registerExtension(const std::string& id, Factory f);
  static void unregisterExtension(const std::string& id);
  static void unregisterAll();
};

// A context made of named functions, for desktop implementations and fakes.
class FunctionExtension final : public ExtensionContext {
 public:
  using Fn = std::function<ExtensionValue(const std::vector<ExtensionValue>&)>;
  FunctionExtension& on(const std::string& name, Fn fn);
  ExtensionValue callWith(const std::string& name,
                          const std::vector<ExtensionValue>& args) override;

 private:
  std::vector<std::pair<std::string, Fn>> fns_;
};

}  // namespace rt
