#pragma once

#include <string>

// iOS push registration: subscribes the device and sends its token to the push server.
class KvPushIOS {
 public:
  KvPushIOS(std::string appId, std::string clientId, std::string host);
  // Subscribes when the platform supports remote notifications (iOS only); the answer of the
  // push server is ignored.
  void _regist();
  bool subscribed() const { return subscribed_; }

  const std::string appId;
  const std::string clientId;
  const std::string host;

 private:
  bool subscribed_ = false;
};
