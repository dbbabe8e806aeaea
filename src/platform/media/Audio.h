#pragma once

#include <string>

namespace rt::audio {

enum class Mode {
  Silent,  // no output; playback follows the installed clock (rt::getTimer)
  Device,  // the SDL audio device; playback follows the device
};

// Chooses where sounds play. Device falls back to Silent when no audio device
// can be opened (see lastError()). Channels already playing carry on in the
// new mode. Without a call, sounds play on the silent device.
Mode init(Mode wanted);
// Closes the audio device, if open; playback continues silently.
void shutdown();
Mode mode();
const std::string& lastError();

// How the app's sound meets other apps' sound. On a phone, Ambient mixes with the music of
// other apps and follows the silent switch; the desktop always mixes, so the mode is only
// recorded (hosts reset it to Media at the start of a run).
enum class PlaybackMode { Media, Ambient };
void setPlaybackMode(PlaybackMode m);
PlaybackMode playbackMode();

}  // namespace rt::audio
