/*
 * Turns a call to play a sound into a mixer voice and a channel that controls it. The channel
 * holds the voice's id while it plays; an id of 0 means it is over, and the position then comes
 * from the stored end value. Start times and volumes are cleaned up here before the mixer sees
 * them.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <cmath>

#include "platform/media/Mixer.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundLibrary.h"

namespace rt {

namespace {
// Volumes come from game tables: keep them finite and non-negative.
float saneVolume(double v) {
  // NaN and infinity become silence as well as negative values; 20 is cut to 16.
  if (!std::isfinite(v) || v < 0) return 0.0f;
  return static_cast<float>(std::min(v, 16.0));
}
}  // namespace

std::shared_ptr<Sound> Sound::create(const std::string& className) {
  return SoundLibrary::shared().create(className);
}

Sound::Sound(std::string className, std::shared_ptr<const SoundPcm> pcm)
    : className_(std::move(className)),
      pcm_(pcm ? std::move(pcm) : std::make_shared<const SoundPcm>()) {}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
  // Uses new because the constructor is private, out of reach of make_shared.
  std::shared_ptr<SoundChannel> ch(new SoundChannel);
  if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
  startMs = std::min(startMs, length());
  // A start of 500 ms becomes frame 22050.
  auto startFrame = static_cast<size_t>(std::llround(startMs * SoundPcm::kSampleRate / 1000.0));
  float vol = saneVolume(volume);
  ch->transform_.volume = vol;
  ch->endPosition_ = startMs;
  // The mixer takes the channel as a weak pointer, so it does not keep it alive.
  ch->voice_ = audio::detail::Mixer::get().start(pcm_, startFrame, loops, vol, ch);
  return ch;
}

SoundChannel::~SoundChannel() {
  // Only forgets the channel; the voice plays on to its end.
  if (voice_ != 0) audio::detail::Mixer::get().detach(voice_);
}

double SoundChannel::position() const {
  if (voice_ == 0) return endPosition_;
  return audio::detail::Mixer::get().position(voice_) * 1000.0 / SoundPcm::kSampleRate;
}

void SoundChannel::setVolume(double v) {
  float vol = saneVolume(v);
  transform_.volume = vol;
  if (voice_ != 0) audio::detail::Mixer::get().setVolume(voice_, vol);
}

void SoundChannel::stop() {
  if (voice_ == 0) return;
  size_t pos = audio::detail::Mixer::get().stop(voice_);
  voice_ = 0;
  endPosition_ = pos * 1000.0 / SoundPcm::kSampleRate;
}

}  // namespace rt
