#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/CommandLine.h"
#include "platform/host/HeadlessHost.h"

namespace rt {

// Runs the application in an SDL2 window: the visible area scaled to fit
// with show-all margins, frames paced at the stage's frame rate on the
// system clock.
//
// Input: the left mouse button is touch 0 and the single pointer; while Ctrl
// is held a second touch (id 1) mirrors the first about the stage centre, for
// pinching. Window focus loss or minimising is deactivate, restoring or
// refocusing is activate, closing the window is deactivate then exiting, then
// the loop ends. Reaching the frame limit ends the run the same way, after the
// last frame's screenshot and tree. At frame rate 0 no frame is ticked or
// drawn; events are still polled and between-frame work runs every 50 ms.
// A frame is presented only when it shows something new or the window lost
// what it showed (exposed, resized, shown again); nothing is drawn or
// presented while the window is hidden or minimised. How frames reach the
// window: WindowPresenter.h.
class DesktopHost {
 public:
  struct Options {
    HostOptions host;
    std::optional<int64_t> maxFrames;   // stop by itself after so many frames
    std::vector<RunOptions::Tap> taps;  // injected just before their frame
    std::string shotPath;               // PNG after the last frame
    bool printTree = false;             // display tree after the last frame
    // Runs after each frame is drawn, with the frame number: tests queue
    // window events from here.
    std::function<void(uint64_t)> afterFrame;
    // Runs after each present, with the number of the frame shown.
    std::function<void(uint64_t)> presented;
  };

  DesktopHost(ApplicationFactory build, Options opts);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Runs until the window closes, the frame limit is reached or the
  // application asks to exit. Returns the exit code; a failure to start (no
  // video driver, application build error) leaves a message in `error`.
  int run(std::string* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
