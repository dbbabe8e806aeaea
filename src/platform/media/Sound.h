#pragma once

#include <memory>
#include <string>

#include "platform/media/SoundPcm.h"

namespace rt {

class SoundChannel;

// A packaged sound. Many plays of one sound may run at once, each on its own
// channel.
class Sound {
 public:
  // From the shared SoundLibrary; null for a class name it does not know.
  static std::shared_ptr<Sound> create(const std::string& className);

  Sound(std::string className, std::shared_ptr<const SoundPcm> pcm);

  const std::string& className() const { return className_; }
  double length() const { return pcm_->lengthMs(); }  // ms
  const SoundPcm& pcm() const { return *pcm_; }

  // Starts a play `startMs` into the sound. `loops` is the number of plays
  // (below 1 counts as 1); every repeat starts again at `startMs`. The
  // channel sends Event::SOUND_COMPLETE once, after the last play. A start
  // at or past the end completes on the next poll. Volume below 0 is 0.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1.0);

 private:
  std::string className_;
  std::shared_ptr<const SoundPcm> pcm_;
};

}  // namespace rt
