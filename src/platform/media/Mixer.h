#pragma once

// Private to rt_media: the voices behind SoundChannels and the output that
// drives them (the SDL device's callback thread, or the clock when silent).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/Audio.h"
#include "platform/media/SoundPcm.h"

namespace rt {
class SoundChannel;
}

namespace rt::audio::detail {

class Mixer {
 public:
  static Mixer& get();

  uint64_t start(std::shared_ptr<const SoundPcm> pcm, size_t startFrame, int plays, float volume,
                 std::weak_ptr<SoundChannel> channel);
  size_t position(uint64_t voice);  // frames into the sound
  size_t stop(uint64_t voice);      // returns the position it stopped at
  void setVolume(uint64_t voice, float volume);
  void detach(uint64_t voice);  // its channel is gone; the voice plays on unheard-of

  Mode init(Mode wanted);
  void shutdown();
  Mode mode();
  const std::string& lastError() const { return lastError_; }

  // Audio thread: mixes `frames` stereo float frames into `out`.
  void render(float* out, size_t frames);
  size_t voiceCount();

 private:
  struct Voice {
    std::shared_ptr<const SoundPcm> pcm;
    size_t start = 0;
    size_t pos = 0;
    int playsLeft = 1;
    float volume = 1;
    bool done = false;
  };

  Mixer() = default;
  void poll();
  void advance(uint64_t id, Voice& v, float* out, size_t frames);  // holds mu_
  void syncSilent();                                               // holds mu_
  void rebaseSilent();                                             // holds mu_
  void closeDevice();

  std::mutex mu_;
  std::map<uint64_t, Voice> voices_;  // ordered: completions in order of start
  std::vector<uint64_t> finished_;
  Mode mode_ = Mode::Silent;
  int64_t silentBaseMs_ = 0;
  uint64_t silentFrames_ = 0;
  bool silentStarted_ = false;

  // Main thread only.
  std::unordered_map<uint64_t, std::weak_ptr<SoundChannel>> channels_;
  uint64_t next_ = 1;
  uint32_t device_ = 0;
  std::string lastError_;
};

}  // namespace rt::audio::detail
