#pragma once

#include <array>
#include <memory>
#include <vector>

#include "growing/BottleServices.h"
#include "platform/display/MovieClip.h"

class KitPos;
class OrnamentBase;
class TamaManager;

// The growing screen's own bottle: the growing order's bottle kind with its ten figures at the
// stored rank, stacked in slot order (slot 10 in front), the spirits above it (tamaManager), the
// figures' squash when sprayed with the mist effects, and random bloom sparkles once plants
// have bloomed. Built once per visit of the screen (creation then _set) and never refilled.
//
//   _set()                 figures, hidden markers, the tree slot's tap box for the rank and the
//                          spirits for the order's kind (kind 1, empty slots and hidden spirits
//                          while no order grows)
//   _rank_up_change()      every figure to the stored rank (the tap box keeps its height)
//   _kirifuki_set()        squash every tree and flower below rank 5 and start its mist
//   _kirifuki_play_loop()  one frame of squashes, or else of the sparkle countdown: a try every
//                          17 frames after a sparkle started, every 50 after one that did not
//   _kodama_loop()         one frame of the spirits: the number that finished bursting
//   _tamaSaving(), _setRankUpMode(on), updateTamaCount(), _kit_pos_vis_plant(v), _remove()
// The effect row (ten slot effect clips in front of the glass, slot 1's clip in front) is made
// by the first spray at the figures' points, or by the first sparkle 10 px higher, and stays.
class TerrariumMain : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "TerrariumMain";
  // Tap-box heights of the tree slot by rank 0..5.
  static constexpr std::array<double, 6> woodCellHs = {0, 165, 230, 360, 420, 445};
  static constexpr int _in2_frame_max = 49;

  explicit TerrariumMain(BottleServices services = BottleServices::fromMain());
  ~TerrariumMain() override;

  void _set();
  void _rank_up_change();
  void _kirifuki_set();
  void _kirifuki_play_loop();
  int _kodama_loop();
  void _tamaSaving();
  void _setRankUpMode(bool on);
  void updateTamaCount();
  void _kit_pos_vis_plant(bool visible);
  void _remove();
  void _delete() {}

  int orderNo() const { return order_; }
  int kind() const { return kind_; }

  std::shared_ptr<rt::MovieClip> current_bottle;
  std::shared_ptr<rt::DisplayObject> front_glass, rear_glass, dansou, shadow;
  std::shared_ptr<TamaManager> tamaManager;
  int _secchi_max = 0;
  std::vector<std::shared_ptr<OrnamentBase>> _secchi_mc;  // 1..10
  std::vector<std::shared_ptr<KitPos>> _kit_pos_vec;      // 1..10
  int kirifuki_flg = 0;
  std::vector<std::shared_ptr<rt::MovieClip>> plant_effect_vec;  // 1..10
  int plant_effect_add_flg = 0;
  int kirakira_cnt = 0;
  std::vector<int> _random_vec;

 protected:
  void onConstruct() override;

 private:
  void takeKindFrame(int kind);
  void makeEffectRow(double lift);
  void sparkleTry();

  BottleServices services_;
  int order_ = 0;
  int kind_ = 1;
};
