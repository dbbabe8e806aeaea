/*
 * Maps extension ids to factories, and lets a context be assembled from named functions. create()
 * runs the factory on each call, so whether contexts are shared is up to the factory.
 */
#include "platform/device/ExtensionContext.h"

#include <map>

namespace rt {

namespace {
std::map<std::string, ExtensionContext::Factory>& registry() {
  static std::map<std::string, ExtensionContext::Factory> r;
  return r;
}
}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& id) {
  auto it = registry().find(id);
  // An id registered with an empty factory counts as absent, because calling an empty
  // std::function would throw.
  if (it == registry().end() || !it->second) return nullptr;
  return it->second();
}

void ExtensionContext::registerExtension(const std::string& id, Factory f) {
  registry()[id] = std::move(f);
}

void ExtensionContext::unregisterExtension(const std::string& id) {
  registry().erase(id);
}
void ExtensionContext::unregisterAll() {
  registry().clear();
}

FunctionExtension& FunctionExtension::on(const std::string& name, Fn fn) {
  // Replacing in place keeps each name unique, so the first match in callWith() is the only one.
  for (auto& [n, f] : fns_) {
    if (n == name) {
      f = std::move(fn);
      return *this;
    }
  }
  fns_.emplace_back(name, std::move(fn));
  return *this;
}

ExtensionValue FunctionExtension::callWith(const std::string& name,
                                           const std::vector<ExtensionValue>& args) {
  for (auto& [n, f] : fns_) {
    if (n != name) continue;
    auto fn = f;  // the function may replace itself
    return fn(args);
  }
  throw ExtensionError("the extension has no function \"" + name + "\"");
}

}  // namespace rt
