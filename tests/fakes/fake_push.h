#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/push/RemoteNotifier.h"

namespace fakes {

// Remote notifications as a phone gives them: the styles it supports, the subscriptions it
// was asked for, and a token delivered when the test says.
class FakePush : public rt::RemoteNotificationService {
 public:
  std::vector<std::string> styles{"alert", "badge", "sound"};
  int subscribes = 0;

  std::vector<std::string> supportedNotificationStyles() const override { return styles; }
  void subscribe(const std::shared_ptr<rt::RemoteNotifier>& n,
                 const rt::RemoteNotifierSubscribeOptions&) override {
    ++subscribes;
    notifiers_.push_back(n);
  }
  void unsubscribe(rt::RemoteNotifier&) override {}

  // Hands the token to every subscriber still alive; how many got it.
  int deliverToken(const std::string& token) {
    int n = 0;
    for (auto& w : notifiers_)
      if (auto s = w.lock()) {
        s->deliverToken(token);
        ++n;
      }
    return n;
  }

  // Installs a fresh fake for the life of the guard.
  struct Installed {
    std::shared_ptr<FakePush> push = std::make_shared<FakePush>();
    Installed() { rt::RemoteNotifier::installService(push); }
    ~Installed() { rt::RemoteNotifier::installService(nullptr); }
    FakePush* operator->() { return push.get(); }
  };

 private:
  std::vector<std::weak_ptr<rt::RemoteNotifier>> notifiers_;
};

}  // namespace fakes
