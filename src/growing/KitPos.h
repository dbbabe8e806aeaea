#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

// The slot marker: a ring on the soil with a bobbing arrow, and a hidden tap box (_kakudai,
// its hit area). The bottle displays make it hidden, stopped and with untappable children at
// each slot's point; the dress-up edit panel shows it, registers it, and plays the chosen one.
//   setLook(frame)   the ring's look: 1 green (bottle kinds 1, 3, 4), 2 blue (kinds 2, 5)
//   stopAnim()       stops the _anim child (the displays do this when taken down)
class KitPos : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "KitPos";

  KitPos();
  ~KitPos() override;

  void setLook(int frame);
  void stopAnim();
  std::shared_ptr<rt::MovieClip> anim() const;
};
