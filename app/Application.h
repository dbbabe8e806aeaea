#pragma once

#include "platform/device/Settings.h"
#include "platform/host/HeadlessHost.h"

namespace rt {
class Stage;
}

namespace verdalis {

// Builds the application on the stage. Until the game's Main exists this is
// the demo stage from the asset library; Main replaces it here, in one place.
void buildApplication(rt::Stage& stage, const rt::Settings& settings);

// buildApplication bound to the run's settings, for the hosts.
rt::ApplicationFactory applicationFactory(const rt::Settings& settings);

// Where the asset library is read from: the assets_dir setting, else
// $VERDALIS_ASSETS_DIR, else the source tree's assets/.
std::string assetsDirectory(const rt::Settings& settings);

}  // namespace verdalis
