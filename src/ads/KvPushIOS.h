#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace rt {
class Event;
class HttpRequest;
class RemoteNotifier;
}  // namespace rt
class MyFileObject;

// Registers an iOS device for remote notifications with the maker's push server: reads the
// push environment from the app's descriptor, subscribes, and sends the device token with the
// app's push identity once it arrives. Whoever makes it must keep it until the token has come
// (the screen switcher does). When a store is given, a registration the server did not take
// (no 2xx answer) sets its `pushFlg` back to 0, so a later start tries again.
class KvPushIOS {
 public:
  static constexpr int REGIST_GUARD_SEC = 60;

  KvPushIOS(std::string app_id, std::string client_id, std::string domain,
            std::shared_ptr<MyFileObject> so = nullptr);
  ~KvPushIOS();
  KvPushIOS(const KvPushIOS&) = delete;
  KvPushIOS& operator=(const KvPushIOS&) = delete;

  void _regist();
  // The push environment a descriptor names: "production" (wins when both stand),
  // "development", or "" when it names neither (commented-out entries do not count).
  static std::string pushEnvironment(const std::string& descriptor);
  static std::string registAddress(const std::string& host, const std::string& token,
                                   const std::string& app_id, const std::string& client_id,
                                   const std::string& apn_div);

  const std::string app_id;
  const std::string client_id;
  const std::string domain;
  std::string apn_div;
  double regDate = 0;
  bool subscribed() const { return subscriptions_ > 0; }

 private:
  void onToken(rt::Event& e);
  void onStatus(rt::Event& e);
  void onNotification(rt::Event& e);
  void failed(const std::string& why);

  std::weak_ptr<MyFileObject> so_;
  std::shared_ptr<rt::RemoteNotifier> remoteNot;
  std::vector<std::string> styles_;
  std::shared_ptr<rt::HttpRequest> request_;
  std::vector<rt::ScopedListener> listeners_;
  std::vector<rt::ScopedListener> requestListeners_;
  int subscriptions_ = 0;
};

// The install tracker: it has no behaviour in this game; its flag never rises.
class Nex8Tracking {
 public:
  Nex8Tracking(int appID, std::string domain) : appID(appID), domain(std::move(domain)) {}
  void getSS() {}
  int _isNotified() { return 0; }
  void _setNotified() {}
  void check_start() {}
  void _check_start_loop() {}
  void _complete() {}
  void _abortLoading() {}
  void _error() {}

  bool startSafari = false;
  const int appID;
  const std::string domain;
};
