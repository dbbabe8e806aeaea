#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

// One spirit's clip: frame 1 the spirit idle or flying (its child _in1 held on frame 33),
// frame 3 the burst (_in1 the burst animation, played from its frame 1; its frame 14 is the
// moment of the burst sound). Each of the first three frames makes the hidden _kakudai its
// hit area; the spirit takes touches as a whole.
class KodamaMove : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "KodamaMove";
  static constexpr int FRAME_IDLE = 1;
  static constexpr int FRAME_BURST = 3;
  static constexpr int IDLE_IN_FRAME = 33;
  static constexpr int BURST_SOUND_FRAME = 14;

  KodamaMove();
  ~KodamaMove() override;

  void showIdle();
  void startBurst();
  std::shared_ptr<rt::MovieClip> in1() const;

 protected:
  void onConstruct() override;
};
