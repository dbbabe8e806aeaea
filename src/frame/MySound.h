#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

class MySoundManager;

// One registered sound: makes its own repeats, remembers where it was paused and steps fades
// on 100 ms steps of playback.
class MySound {
 public:
  MySound(MySoundManager& manager, std::string soundClass, double startTime, int loops,
          double defVol);
  ~MySound();
  MySound(const MySound&) = delete;
  MySound& operator=(const MySound&) = delete;

  // Prepares the sound; a class name the library does not know leaves it absent, and every play
  // of it is then silent and immediately idle.
  void _create();
  // Plays from the start offset (or from the paused position when a resume is pending),
  // fading in over msec when msec >= 1 and not muted.
  void _play(int msec = 0);
  void _stop();
  void _stop_fade(int msec);
  void _chudan();
  void _rePlay();
  // One fade step, taken when playback has entered a new 100 ms step.
  void sound_loop();

  // Sets the channel's volume, if any, and remembers it.
  void applyVolume(double v);
  double currentVolume() const;
  double position() const;  // -1 without a channel

  MySoundManager& mySoundManager;
  std::string SoundClass;
  std::shared_ptr<rt::Sound> sound;
  std::shared_ptr<rt::SoundChannel> soundChannel;
  double soundTran = 0;
  double defVol;
  double startTime;
  int loops;
  int offFlg = 0;
  int playFlg = 0;
  int rePlayFlg = 0;
  double chudan_position = -1;
  int loop_cnt = 0;
  int chudanFlg = 0;
  int fadeFlg = 0;  // 0 none, 1 out, 2 in
  double fadeVol = 0;
  int fadeLen = 0;
  int fadeCnt = 0;
  std::vector<double> fadeArray;
  int nowPos = 0;

 private:
  void start(int msec, bool repeat);
  void onComplete();
  void dropChannel();
  double fadeEntry(int i) const;
  static std::vector<double> fadeTable(double vol, int len, bool rising);

  rt::ScopedListener completeListener_;
};
