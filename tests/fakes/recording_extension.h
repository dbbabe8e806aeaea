/*
 * Replaces a native extension in tests. Construction registers a factory under the given id, and
 * each context it makes points back to the recorder, so calls through different contexts share one
 * call list and one answer table. A call is recorded before its answer is looked up, so failed
 * calls are listed too. Answers must be set before the tested code makes the call.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ExtensionContext.h"

namespace fakes {

// A native extension that records every call and answers from a table: a value, or an error
// when the function is told to fail (or has no answer at all).
class RecordingExtension {
 public:
  struct Call {
    std::string name;
    std::vector<rt::ExtensionValue> args;
  };

  explicit RecordingExtension(std::string id) : id_(std::move(id)) {
    rt::ExtensionContext::registerExtension(id_, [this] {
      auto ctx = std::make_shared<Context>();
      ctx->owner = this;
      return ctx;
    });
  }
  ~RecordingExtension() { rt::ExtensionContext::unregisterExtension(id_); }
  // The factory captures this object's address, and a copy's destructor would unregister the id
  // while the first recorder still needs it.
  RecordingExtension(const RecordingExtension&) = delete;
  RecordingExtension& operator=(const RecordingExtension&) = delete;

  void answer(const std::string& name, rt::ExtensionValue v) { answers_[name] = std::move(v); }
  void fail(const std::string& name) { answers_.erase(name); }
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.name);
    return out;
  }
  int contexts() const { return contexts_; }

 private:
  struct Context : rt::ExtensionContext {
    // Not owned: the recorder must outlive every context on which a call is still made.
    RecordingExtension* owner = nullptr;
    rt::ExtensionValue callWith(const std::string& name,
                                const std::vector<rt::ExtensionValue>& args) override {
      owner->calls_.push_back({name, args});
      auto it = owner->answers_.find(name);
      if (it == owner->answers_.end()) throw rt::ExtensionError(name + " failed");
      return it->second;
    }
  };

  std::string id_;
  std::map<std::string, rt::ExtensionValue> answers_;
  std::vector<Call> calls_;
  int contexts_ = 0;
};

inline std::string text(const rt::ExtensionValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return "<not text>";
}

}  // namespace fakes
