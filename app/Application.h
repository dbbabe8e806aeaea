#pragma once

#include "platform/device/Settings.h"
#include "platform/host/HeadlessHost.h"

namespace rt {
class Stage;
}

namespace verdalis {

// Builds the application on the stage: the game's Main, or the runtime's demo
// stage when $VERDALIS_DEMO is set (to anything but "" or "0").
void buildApplication(rt::Stage& stage, const rt::Settings& settings);
bool demoRequested();
// The demo stage from the asset library (the library must be loaded).
void buildDemo(rt::Stage& stage);

// buildApplication bound to the run's settings, for the hosts.
rt::ApplicationFactory applicationFactory(const rt::Settings& settings);

// Where the asset library is read from: the assets_dir setting, else
// $VERDALIS_ASSETS_DIR, else the source tree's assets/.
std::string assetsDirectory(const rt::Settings& settings);

}  // namespace verdalis
