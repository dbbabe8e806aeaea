/*
 * Plays one sound, repeating, pausing and fading it by its own counters. start is the single way
 * into playback: _play, _rePlay and the repeats from onComplete all pass through it and differ
 * only in the flags set beforehand. sound_loop must be called regularly for a fade to advance.
 * playFlg and soundChannel together tell whether the sound is running.
 */
#include "frame/MySound.h"

#include <algorithm>
#include <cmath>

#include "frame/MySoundManager.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

MySound::MySound(MySoundManager& manager, std::string soundClass, double start, int count,
                 double vol)
    : mySoundManager(manager),
      SoundClass(std::move(soundClass)),
      defVol(vol),
      startTime(start),
      loops(std::max(1, count)) {}

MySound::~MySound() {
  // The listener goes first, so that no completion can call back into an object being destroyed.
  completeListener_.reset();
  if (soundChannel) soundChannel->stop();
}

void MySound::_create() {
  if (!sound) sound = rt::Sound::create(SoundClass);
}

void MySound::_play(int msec) {
  start(msec, false);
}

std::vector<double> MySound::fadeTable(double vol, int len, bool rising) {
  // A fade under 100 ms has no steps; its single entry is where the fade ends (no division by
  // a zero length).
  if (len <= 0) return {rising ? vol : 0.0};
  std::vector<double> t(static_cast<size_t>(len) + 1);
  for (int i = 0; i <= len; ++i) {
    // For volume 0.8 and 4 steps, rising gives 0, 0.2, 0.4, 0.6, 0.8, and falling gives the same
    // values in reverse.
    double part = vol * i / len;
    t[i] = rising ? std::min(part, vol) : std::max(vol - part, 0.0);
  }
  return t;
}

double MySound::fadeEntry(int i) const {
  if (fadeArray.empty()) return fadeFlg == 1 ? 0.0 : fadeVol;
  i = std::clamp(i, 0, static_cast<int>(fadeArray.size()) - 1);
  return fadeArray[i];
}

void MySound::start(int msec, bool repeat) {
  _create();
  if (soundChannel) dropChannel();  // a cut play is no completed play
  // Only a fresh play clears these; a repeat must keep its count or it would never reach loops.
  if (!repeat && !rePlayFlg) {
    loop_cnt = 0;
    chudanFlg = 0;
  }
  double vol;
  if (offFlg) {
    vol = 0;
  } else {
    if (!rePlayFlg) nowPos = 0;
    if (msec > 0) {
      vol = 0;
      fadeFlg = 2;
      fadeCnt = 0;
      fadeVol = defVol;
      fadeLen = msec / 100;
      // The table has one step per full 100 ms, so 450 ms makes 4 steps.
      fadeArray = fadeTable(fadeVol, fadeLen, true);
    } else if (fadeFlg != 0) {
      // A repeat or a resume in the middle of a fade goes on at the volume the fade had reached.
      vol = fadeEntry(fadeCnt);
    } else {
      vol = defVol;
    }
  }
  const double from = rePlayFlg && chudan_position >= 0 ? chudan_position : startTime;
  // The resume position serves one start only; later repeats begin at startTime.
  rePlayFlg = 0;
  soundTran = vol;
  if (!sound) {
    playFlg = 0;
    return;
  }
  soundChannel = sound->play(from, 1, vol);
  completeListener_ = soundChannel->addEventListener(rt::Event::SOUND_COMPLETE,
                                                     [this](rt::Event&) { onComplete(); });
  playFlg = 1;
}

void MySound::onComplete() {
  ++loop_cnt;
  // With loops at 3, the first two completions start again and the third leaves the sound idle.
  if (loop_cnt >= loops) {
    completeListener_.reset();
    soundChannel.reset();
    playFlg = 0;
  } else {
    start(0, true);
  }
}

void MySound::dropChannel() {
  completeListener_.reset();
  if (soundChannel) soundChannel->stop();
  soundChannel.reset();
}

void MySound::_stop() {
  playFlg = 0;
  chudanFlg = 0;
  loop_cnt = 0;
  fadeFlg = 0;
  if (soundChannel) {
    // The position has to be read before the channel is dropped, since _rePlay depends on it.
    chudan_position = soundChannel->position();
    dropChannel();
  }
}

void MySound::_chudan() {
  // _stop clears both fadeFlg and chudanFlg, so the fade is saved before it and the pause is
  // marked after it.
  const int fade = fadeFlg;
  _stop();
  chudanFlg = 1;
  fadeFlg = fade;
}

void MySound::_rePlay() {
  if (chudanFlg != 1) return;
  chudanFlg = 0;
  if (chudan_position >= 0) rePlayFlg = 1;
  start(0, false);
}

void MySound::_stop_fade(int msec) {
  if (!soundChannel) {
    _stop();
    return;
  }
  fadeFlg = 1;
  fadeCnt = 0;
  // Fades from the volume heard now, so stopping halfway through a fade-in makes no jump.
  fadeVol = soundChannel->volume();
  fadeLen = std::max(msec, 0) / 100;
  fadeArray = fadeTable(fadeVol, fadeLen, false);
}

void MySound::sound_loop() {
  if (!soundChannel) return;
  // Position 230 ms gives step 3; further calls before 300 ms give 3 again and change nothing.
  const int s = static_cast<int>(std::ceil(soundChannel->position() / 100.0));
  if (s == nowPos) return;
  if (offFlg) {
    if (soundChannel->volume() > 0) applyVolume(0);
    return;  // a fade waits while sound is muted
  }
  nowPos = s;
  if (fadeFlg == 1) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      // Going through the manager also clears nowBGM; otherwise startBGM would ignore a later
      // request for the same id.
      if (mySoundManager.currentBGM() == this)
        mySoundManager.stopBGM();
      else
        _stop();
    } else {
      applyVolume(fadeEntry(fadeCnt));
    }
  } else if (fadeFlg == 2) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      applyVolume(fadeVol);
      fadeFlg = 0;
    } else {
      applyVolume(fadeEntry(fadeCnt));
    }
  }
}

void MySound::applyVolume(double v) {
  soundTran = v;
  if (soundChannel) soundChannel->setVolume(v);
}

double MySound::currentVolume() const {
  return soundChannel ? soundChannel->volume() : 0.0;
}

double MySound::position() const {
  return soundChannel ? soundChannel->position() : -1.0;
}
