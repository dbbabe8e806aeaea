#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace rt {

// One play of a Sound. Event::SOUND_COMPLETE comes on the main thread, during
// rt::mainloop::runBetweenFrames(), when the last play has run to its end;
// a stopped channel sends nothing. A channel nobody holds plays on to its end.
class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
 public:
  ~SoundChannel() override;

  // Milliseconds into the sound (not since the play began); frozen once the
  // channel is stopped or complete.
  double position() const;
  double volume() const { return transform_.volume; }
  void setVolume(double v);
  SoundTransform soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& t) { setVolume(t.volume); }
  // Ends the play at once; no completion follows. Stopping twice is harmless.
  void stop();
  bool playing() const { return voice_ != 0; }

  std::shared_ptr<EventDispatcher> keepAlive() override { return weak_from_this().lock(); }

 private:
  friend class Sound;
  friend struct SoundChannelAccess;
  SoundChannel() = default;

  uint64_t voice_ = 0;
  double endPosition_ = 0;
  SoundTransform transform_;
};

}  // namespace rt
