/*
 * Plays sounds as voices that move forward either in the SDL callback or, in Silent mode, by the
 * time elapsed on the clock. Both routes go through advance(), which queues the ids of ended
 * voices in finished_; poll() later collects them on the main thread and sends the completion
 * events. The mutex mu_ guards the voices and the silent clock state, while the channel table
 * belongs to the main thread and is used outside the lock. Switching modes brings the voices up to
 * date first, then closes the old device, then sets the new mode.
 */
#include "platform/media/Mixer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/device/Clock.h"
#include "platform/device/MainLoop.h"
#include "platform/device/ProcessState.h"
#include "platform/media/SoundChannel.h"

namespace rt {

// The mixer's way into a channel's private state.
struct SoundChannelAccess {
  static uint64_t voice(const SoundChannel& c) { return c.voice_; }
  // The voice is cleared and the position stored before dispatch, so a listener already sees
  // playing() false and a frozen position().
  static void complete(SoundChannel& c, double endMs) {
    c.voice_ = 0;
    c.endPosition_ = endMs;
    Event e(Event::SOUND_COMPLETE);
    c.dispatchEvent(e);
  }
};

namespace audio {

namespace detail {

namespace {
constexpr uint64_t kRate = SoundPcm::kSampleRate;

double framesToMs(size_t f) {
  return f * 1000.0 / kRate;
}

void sdlCallback(void* user, Uint8* stream, int len) {
  auto* m = static_cast<Mixer*>(user);
  // SDL gives the length in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  m->render(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)));
}
}  // namespace

// Never destroyed: the device thread and static objects' destructors may
// still reach it while the program exits.
Mixer& Mixer::get() {
  static Mixer* m = [] {
    auto* mx = new Mixer;
    // Registered once, when the mixer is first asked for; without this poller no completion would
    // be sent.
    mainloop::addPoller([mx] { mx->poll(); });
    return mx;
  }();
  return *m;
}

void Mixer::rebaseSilent() {
  silentBaseMs_ = getTimer();
  silentFrames_ = 0;
  silentStarted_ = true;
}

void Mixer::syncSilent() {
  if (mode_ != Mode::Silent) return;
  int64_t now = getTimer();
  // A clock installed or swapped may go backwards; playback never does.
  if (!silentStarted_ || now < silentBaseMs_) rebaseSilent();
  // The total is counted from the base each time, so rounding does not add up: after 10 ms it is
  // 441 frames, after 15 ms 661, and the second call advances by 220.
  uint64_t total = static_cast<uint64_t>(now - silentBaseMs_) * kRate / 1000;
  size_t frames = static_cast<size_t>(total - silentFrames_);
  silentFrames_ = total;
  for (auto& [id, v] : voices_) advance(id, v, nullptr, frames);
}

// Moves one voice on by up to `frames`, adding to `out` unless it is null. With start 100, 1000
// samples and two plays, reaching 1000 jumps back to 100 once; the next time it marks the voice
// done.
void Mixer::advance(uint64_t id, Voice& v, float* out, size_t frames) {
  const auto& s = v.pcm->samples;
  const size_t len = s.size();
  size_t i = 0;
  while (!v.done) {
    if (v.pos >= len) {
      // A start at the very end leaves nothing to repeat, so such a voice finishes at once
      // whatever plays remain.
      if (--v.playsLeft > 0 && v.start < len) {
        v.pos = v.start;
      } else {
        v.pos = len;
        v.done = true;
        finished_.push_back(id);
        break;
      }
    }
    // Tested after the end check, so a voice that ends exactly on the last frame is finished in
    // this call, not the next.
    if (i == frames) break;
    size_t n = std::min(frames - i, len - v.pos);
    if (out != nullptr) {
      for (size_t k = 0; k < n; ++k) {
        float x = s[v.pos + k] * v.volume;
        out[2 * (i + k)] += x;
        out[2 * (i + k) + 1] += x;
      }
    }
    v.pos += n;
    i += n;
  }
}

void Mixer::render(float* out, size_t frames) {
  // Voices add to the buffer, so it has to begin as silence.
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lk(mu_);
  for (auto& [id, v] : voices_) advance(id, v, out, frames);
  // Clamped after all voices are summed, since several loud ones together can leave [-1, 1].
  for (size_t k = 0; k < 2 * frames; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

uint64_t Mixer::start(std::shared_ptr<const SoundPcm> pcm, size_t startFrame, int plays,
                      float volume, std::weak_ptr<SoundChannel> channel) {
  uint64_t id = next_++;
  std::lock_guard lk(mu_);
  syncSilent();  // time before this moment belongs to the other voices only
  Voice v;
  v.pcm = std::move(pcm);
  // Reads v.pcm because the parameter was moved from on the line before.
  v.start = std::min(startFrame, v.pcm->samples.size());
  v.pos = v.start;
  v.playsLeft = std::max(1, plays);
  v.volume = volume;
  voices_.emplace(id, std::move(v));
  channels_[id] = std::move(channel);
  return id;
}

size_t Mixer::position(uint64_t voice) {
  std::lock_guard lk(mu_);
  syncSilent();
  auto it = voices_.find(voice);
  // A voice that has ended but not been polled is still in the map and reports its end position;
  // an unknown one reports 0.
  return it == voices_.end() ? 0 : it->second.pos;
}

size_t Mixer::stop(uint64_t voice) {
  channels_.erase(voice);
  std::lock_guard lk(mu_);
  syncSilent();
  size_t pos = 0;
  if (auto it = voices_.find(voice); it != voices_.end()) {
    pos = it->second.pos;
    voices_.erase(it);
  }
  // The voice may have ended during the sync above or earlier, so its queued id goes too.
  std::erase(finished_, voice);
  return pos;
}

void Mixer::setVolume(uint64_t voice, float volume) {
  std::lock_guard lk(mu_);
  syncSilent();  // the old volume applied up to now
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void Mixer::detach(uint64_t voice) {
  // The voice itself stays in voices_; when it ends, poll() finds no channel for it and sends
  // nothing.
  channels_.erase(voice);
}

size_t Mixer::voiceCount() {
  std::lock_guard lk(mu_);
  return voices_.size();
}

void Mixer::poll() {
  std::vector<std::pair<uint64_t, size_t>> done;
  {
    // The lock covers only the collecting. Listeners run after it is released because they may
    // call start() or stop(), which take the same non-recursive mutex.
    std::lock_guard lk(mu_);
    syncSilent();
    for (uint64_t id : finished_) {
      auto it = voices_.find(id);
      if (it == voices_.end()) continue;
      done.emplace_back(id, it->second.pos);
      voices_.erase(it);
    }
    finished_.clear();
  }
  // A listener may stop, start or drop other channels: look each one up afresh.
  for (auto [id, pos] : done) {
    auto it = channels_.find(id);
    if (it == channels_.end()) continue;
    // The strong reference keeps the channel alive while its listeners run.
    auto ch = it->second.lock();
    channels_.erase(it);
    if (!ch || SoundChannelAccess::voice(*ch) != id) continue;
    SoundChannelAccess::complete(*ch, framesToMs(pos));
  }
}

void Mixer::closeDevice() {
  if (device_ == 0) return;
  // Call this without holding mu_: the callback takes that mutex in render(), so waiting for it
  // here would deadlock.
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

Mode Mixer::init(Mode wanted) {
  {
    std::lock_guard lk(mu_);
    syncSilent();  // bring voices up to now before the clock changes hands
  }
  closeDevice();
  lastError_.clear();
  Mode got = Mode::Silent;
  if (wanted == Mode::Device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      lastError_ = std::string("audio init failed: ") + SDL_GetError();
    } else {
      SDL_AudioSpec want{};
      SDL_AudioSpec have{};
      want.freq = static_cast<int>(kRate);
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      want.samples = 1024;
      want.callback = &sdlCallback;
      want.userdata = this;
      // No changes allowed: SDL converts to whatever the device wants.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_ == 0) {
        lastError_ = std::string("audio device failed: ") + SDL_GetError();
        // Balances the init above by hand, because closeDevice() does nothing while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        got = Mode::Device;
      }
    }
  }
  {
    std::lock_guard lk(mu_);
    mode_ = got;
    if (got == Mode::Silent) rebaseSilent();
  }
  // SDL opens a device paused. It starts only now that mode_ is Device, so the clock and the
  // callback do not both advance the voices.
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  return got;
}

void Mixer::shutdown() {
  closeDevice();
  std::lock_guard lk(mu_);
  mode_ = Mode::Silent;
  rebaseSilent();
}

Mode Mixer::mode() {
  std::lock_guard lk(mu_);
  return mode_;
}

}  // namespace detail

Mode init(Mode wanted) {
  return detail::Mixer::get().init(wanted);
}
void shutdown() {
  detail::Mixer::get().shutdown();
}
Mode mode() {
  return detail::Mixer::get().mode();
}
const std::string& lastError() {
  return detail::Mixer::get().lastError();
}

namespace {
PlaybackMode& playbackModeSlot() {
  static PlaybackMode m = PlaybackMode::Media;
  return m;
}
const ProcessReset kPlaybackModeReset("audio playback mode", ResetOrder::Device,
                                      [] { playbackModeSlot() = PlaybackMode::Media; });
}  // namespace

void setPlaybackMode(PlaybackMode m) {
  playbackModeSlot() = m;
}
PlaybackMode playbackMode() {
  return playbackModeSlot();
}

}  // namespace audio
}  // namespace rt
