#pragma once

namespace rt {

// Application-wide lifecycle requests that the host carries out. The events
// themselves (activate, deactivate, exiting) are dispatched on the stage.
namespace lifecycle {

// Whether the device is asked not to sleep while the app runs. The desktop
// host forwards it to the screen saver; headless runs only record it.
void setKeepAwake(bool on);
bool keepAwake();

// Asks the host to close the app after the current frame or event handler
// returns; the host ends its loop and exits with this code. Further requests
// keep the first code.
void requestExit(int code = 0);
bool exitRequested();
int exitCode();
// Hosts call this when they start a run.
void reset();

}  // namespace lifecycle
}  // namespace rt
