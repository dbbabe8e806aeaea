#pragma once

#include <array>
#include <memory>
#include <vector>

#include "growing/TerrariumALL.h"

class ClearPlantBase;

// The steps of a rank-up run over the ten slots, apart from any clip: which slot grows on a
// step and when the run ends. A run plays every tree and flower slot in slot order, one every
// second step, then waits `closingWait` steps more: with m trees and flowers the k-th plays on
// step 2k and the run ends (true) on step 2m + closingWait + 1.
class RankUpRun {
 public:
  static constexpr int ANIME_NONE = 0;
  static constexpr int ANIME_PLANT = 1;
  static constexpr int ANIME_DELAY = 2;
  static constexpr int SLOTS = 10;

  // `growing[i]`: slot i holds a tree or flower (element 0 unused).
  void start(const std::array<bool, SLOTS + 1>& growing, int closingWait);
  // One step: the slot that grows now (0 for none), and whether the run ended on this step.
  struct Step {
    int slot = 0;
    bool ended = false;
  };
  Step step();

  int animeStatus = ANIME_NONE;
  int currentAnimeNo = 1;
  int animeInterval = 1;
  int currentAnimeIntervalCount = 0;

 private:
  void skipStill();
  std::array<bool, SLOTS + 1> growing_{};
  int closingWait_ = 12;
};

// The rank-up variant of the bottle display: each tree and flower slot, in slot order, bursts
// into its next rank with a puff of smoke ("seSmoke"), objects and empty slots stay still.
// Its kind frames are _inA1.._inA5, each holding the glass layers and ten rank-up figures
// _ornament1.._ornament10 (ClearPlantBase); it shows no markers.
//
//   _set_variable_arr(order, kind, rank)  build for a run, re-reading everything each time:
//                                         occupied slots shown at `rank`, empty ones hidden,
//                                         each figure resting on its last frame, stacked by y
//   startPlantAnime()                     start a run (again from the first slot when running)
//   _play_loop()                          one step; true on the one step that ends a run
// A slot grows to the growing order's stored rank plus 1, read when it plays. A layout with
// no tree or flower ends its run after the closing wait without playing any slot.
class TerrariumAnime : public TerrariumALL {
 public:
  static constexpr const char* SYMBOL = "TerrariumAnime";
  static constexpr int ANIME_NONE = RankUpRun::ANIME_NONE;
  static constexpr int ANIME_PLANT = RankUpRun::ANIME_PLANT;
  static constexpr int ANIME_DELAY = RankUpRun::ANIME_DELAY;

  explicit TerrariumAnime(BottleServices services = BottleServices::fromMain());
  ~TerrariumAnime() override;

  void _set_variable_arr(const OrderListManager& list, int kind, int rank) override;
  void _frameChange(int kind) override;
  void startPlantAnime();
  bool _play_loop();

  const RankUpRun& run() const { return run_; }

  std::vector<std::shared_ptr<ClearPlantBase>> _secchi_mc_a;  // 1..10, element 0 empty
  std::vector<std::shared_ptr<rt::MovieClip>> smokeMCs;       // 1 tree smoke, 2..10 flower

 protected:
  void onConstruct() override;

 private:
  RankUpRun run_;
};
