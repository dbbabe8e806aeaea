#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

// What the device says about itself. Game code branches on these texts
// ("iOS", "Android", "Windows"), so every profile gives the texts of the
// platform it stands for and tests can walk every road on one machine.
struct DeviceInfo {
  std::string profile;        // "linux", "ios", "android", "windows"
  std::string os;             // operating-system text
  std::string manufacturer;   // manufacturer text
  int screenResolutionX = 0;  // pixels
  int screenResolutionY = 0;

  // The game's one test for an iOS device: its manufacturer text names iOS.
  bool isIOS() const { return manufacturer.find("iOS") != std::string::npos; }

  // Known profiles; nullopt for any other name.
  static std::optional<DeviceInfo> forProfile(const std::string& name);
  static const std::vector<std::string>& profiles();
};

// The installed device facts (the "linux" profile until a host installs others).
const DeviceInfo& deviceInfo();
void installDeviceInfo(const DeviceInfo& d);

struct StageSize {
  int width = 0;
  int height = 0;
  bool operator==(const StageSize&) const = default;
};

// The visible part of a stage of `stage` logical pixels on this device: the
// stage widened (or lengthened) to the screen's aspect ratio, truncated to
// whole pixels. A Windows desktop shows the stage alone whatever the screen.
StageSize visibleStageSize(const DeviceInfo& d, StageSize stage = {640, 1120});

}  // namespace rt
