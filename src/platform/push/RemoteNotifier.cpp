/*
 * Passes calls from notifiers to one process-wide service and turns the service's answers into
 * events. Requests go through service(), and without an installed service they quietly do nothing;
 * answers come back through the deliver methods, which dispatch before they return.
 */
#include "platform/push/RemoteNotifier.h"

#include <utility>

namespace rt {

namespace {
std::shared_ptr<RemoteNotificationService>& serviceSlot() {
  static std::shared_ptr<RemoteNotificationService> s;
  return s;
}
}  // namespace

void RemoteNotifier::installService(std::shared_ptr<RemoteNotificationService> s) {
  serviceSlot() = std::move(s);
}

std::shared_ptr<RemoteNotificationService> RemoteNotifier::service() {
  return serviceSlot();
}

std::vector<std::string> RemoteNotifier::supportedNotificationStyles() {
  auto s = service();
  return s ? s->supportedNotificationStyles() : std::vector<std::string>{};
}

void RemoteNotifier::subscribe(const RemoteNotifierSubscribeOptions& options) {
  // shared_from_this() needs a notifier already owned by a shared_ptr; it throws for one on the
  // stack.
  if (auto s = service()) s->subscribe(shared_from_this(), options);
}

void RemoteNotifier::unsubscribe() {
  if (auto s = service()) s->unsubscribe(*this);
}

void RemoteNotifier::deliverToken(const std::string& token) {
  RemoteNotificationEvent e(RemoteNotificationEvent::TOKEN, token);
  dispatchEvent(e);
}

void RemoteNotifier::deliverNotification(const std::map<std::string, std::string>& data) {
  RemoteNotificationEvent e(RemoteNotificationEvent::NOTIFICATION, "", data);
  dispatchEvent(e);
}

void RemoteNotifier::deliverStatus(const std::string& code, const std::string& level) {
  StatusEvent e(code, level);
  dispatchEvent(e);
}

}  // namespace rt
