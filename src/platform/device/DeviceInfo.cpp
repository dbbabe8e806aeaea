#include "platform/device/DeviceInfo.h"

#include "platform/device/ProcessState.h"

namespace rt {

namespace {

// Phones report their panel in portrait pixels. The Linux desktop reports the
// default window, the logical stage itself, so a desktop run shows exactly it.
const DeviceInfo kProfiles[] = {
    {"linux", "Linux", "Linux", 640, 1120},
    {"ios", "iOS 17.0", "Apple iOS", 1170, 2532},
    {"android", "Android 14", "Google Android", 1080, 2400},
    {"windows", "Windows 10", "Microsoft Windows", 1920, 1080},
};

DeviceInfo& installed() {
  static DeviceInfo d = kProfiles[0];
  return d;
}

}  // namespace

std::optional<DeviceInfo> DeviceInfo::forProfile(const std::string& name) {
  for (const auto& p : kProfiles)
    if (p.profile == name) return p;
  return std::nullopt;
}

const std::vector<std::string>& DeviceInfo::profiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& p : kProfiles) v.push_back(p.profile);
    return v;
  }();
  return names;
}

const DeviceInfo& deviceInfo() {
  return installed();
}
void installDeviceInfo(const DeviceInfo& d) {
  installed() = d;
}

StageSize visibleStageSize(const DeviceInfo& d, StageSize stage) {
  if (d.os.find("Windows") != std::string::npos) return stage;
  const long long x = d.screenResolutionX, y = d.screenResolutionY;
  if (x <= 0 || y <= 0 || stage.width <= 0 || stage.height <= 0) return stage;
  // Compare y/x with h/w exactly, in integers.
  const long long lhs = y * stage.width, rhs = stage.height * x;
  if (lhs == rhs) return stage;
  StageSize out = stage;
  if (lhs < rhs) {
    out.width = static_cast<int>(x * stage.height / y);  // relatively wider screen
  } else {
    out.height = static_cast<int>(y * stage.width / x);
  }
  return out;
}

namespace {
const ProcessReset kProcessReset("device info", ResetOrder::Device,
                                 [] { installDeviceInfo(kProfiles[0]); });
}  // namespace

}  // namespace rt
