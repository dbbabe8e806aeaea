#include "ads/KvPushIOS.h"

#include <utility>

#include "platform/device/DeviceInfo.h"

KvPushIOS::KvPushIOS(std::string appId, std::string clientId, std::string host)
    : appId(std::move(appId)), clientId(std::move(clientId)), host(std::move(host)) {}

void KvPushIOS::_regist() {
  // Remote notifications exist only on iOS; there, the device token arrives from the system's
  // notification service, which this build does not reach, so nothing is sent.
  subscribed_ = rt::deviceInfo().manufacturer.find("iOS") != std::string::npos;
}
