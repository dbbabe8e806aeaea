#pragma once

// rt::RemoteNotifier: remote (push) notifications, as a phone gives them.
//   supportedNotificationStyles()  what the device can show ("alert", "badge", "sound"); none
//                                  on the desktop, where remote notifications do not exist
//   subscribe(options)             asks the platform for a device token; it arrives later as
//                                  RemoteNotificationEvent::TOKEN (with the token text), or a
//                                  StatusEvent::STATUS tells why not
//   unsubscribe()
// Events: TOKEN, NOTIFICATION (a notification arrived while the app ran), STATUS.
//
// What stands behind every notifier is the installed RemoteNotificationService: none by
// default (unsupported), a recording fake in tests. Like the native extensions it belongs to the
// device a test builds: a test that installs one removes it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"

namespace rt {

class RemoteNotificationEvent : public Event {
 public:
  static constexpr const char* TOKEN = "token";
  static constexpr const char* NOTIFICATION = "notification";
  RemoteNotificationEvent(std::string type, std::string tokenId,
                          std::map<std::string, std::string> data = {})
      : Event(std::move(type)), tokenId(std::move(tokenId)), data(std::move(data)) {}
  std::string tokenId;
  std::map<std::string, std::string> data;
};

class StatusEvent : public Event {
 public:
  static constexpr const char* STATUS = "status";
  StatusEvent(std::string code, std::string level)
      : Event(STATUS), code(std::move(code)), level(std::move(level)) {}
  std::string code;
  std::string level;
};

struct RemoteNotifierSubscribeOptions {
  std::vector<std::string> notificationStyles;
};

class RemoteNotifier;

// The platform's side of remote notifications.
class RemoteNotificationService {
 public:
  virtual ~RemoteNotificationService() = default;
  virtual std::vector<std::string> supportedNotificationStyles() const = 0;
  // Called once per subscribe; the service answers later through deliver* below.
  virtual void subscribe(const std::shared_ptr<RemoteNotifier>& notifier,
                         const RemoteNotifierSubscribeOptions& options) = 0;
  virtual void unsubscribe(RemoteNotifier& notifier) = 0;
};

class RemoteNotifier : public EventDispatcher, public std::enable_shared_from_this<RemoteNotifier> {
 public:
  static std::vector<std::string> supportedNotificationStyles();
  void subscribe(const RemoteNotifierSubscribeOptions& options);
  void unsubscribe();

  // The installed service (null: remote notifications are not supported here).
  static void installService(std::shared_ptr<RemoteNotificationService> s);
  static std::shared_ptr<RemoteNotificationService> service();

  // What a service calls to answer.
  void deliverToken(const std::string& token);
  void deliverNotification(const std::map<std::string, std::string>& data);
  void deliverStatus(const std::string& code, const std::string& level);

  std::shared_ptr<EventDispatcher> keepAlive() override { return weak_from_this().lock(); }
};

}  // namespace rt
