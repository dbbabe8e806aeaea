#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "state/RuleConstants.h"

// The slot figure: one tree, flower or object at one slot of a bottle.
//
// Its clip has four kind frames (1 tree, 2 flower, 3 object, 4 empty slot). On the first three
// a holder child (_in1, _in2, _in3) shows the item number as its frame; a tree's or flower's
// holder frame holds the item clip "_in" + number, whose frame is the rank (5: bloomed). Every
// kind frame stops and makes its hidden child _kakudai the figure's hit area.
//
//   _start_set(kind, no)   set-up: the kind (0 reads as 4) and number shown, rank 0, bloom off,
//                          no pending choice; the rank picture follows with _rank_change
//   _rank_change(rank)     trees and flowers: the rank picture (above 5 shows 5), unless the
//                          rank equals myRank; other kinds only record the rank, unclamped
//   _kaika_check()         bloomed (shown at rank 5 since the last set-up)
//   _kounyu_checker()      holds an item (kind 1..3 with a number above 0)
//   _preview_and_check(kind, no) / _set()   the dress-up preview and its commit
//   _kirifuki_set() / _kirifuki_play()      the 18-frame squash of a spray (trees and flowers
//                          below rank 5 only); _kirifuki_play is true once no squash runs
//
// A new figure shows the empty slot and takes no taps (nor do its children); callers enable
// taps on it when they register it. Callers read myShurui, myNo and myRank directly.
class OrnamentBase : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "OrnamentBase";
  static constexpr int FRAME_WOOD = 1;
  static constexpr int FRAME_PLANT = 2;
  static constexpr int FRAME_OBJ = 3;
  static constexpr int FRAME_NONE = 4;
  static constexpr int RANK_MAX = RuleConstants::PLANT_RANK_MAX;

  // Squash steps per frame, by the ranges of the step counter.
  static constexpr double scale_saX_1 = 0.098 / 6, scale_saY_1 = 0.075 / 6;
  static constexpr double scale_saX_2 = 0.148 / 3, scale_saY_2 = 0.105 / 3;
  static constexpr double scale_saX_3 = 0.06 / 3, scale_saY_3 = 0.04 / 3;
  static constexpr double scale_sa_4 = 0.002;

  OrnamentBase();
  ~OrnamentBase() override;

  void _start_set(int kind, int no);
  void _rank_change(int rank);
  bool _kaika_check() const { return kaika_flg == 1; }
  bool _kounyu_checker() const;
  bool _preview_and_check(int kind, int no);
  void _set();
  bool _kirifuki_set();
  bool _kirifuki_play();
  void _play_loop() {}
  void _remove() {}

  // The tap box of the kind frame shown (the figure's hit area).
  std::shared_ptr<rt::Sprite> tapBox() const;

  int myShurui = FRAME_NONE;
  int myNo = 0;
  int myRank = 0;
  int kaika_flg = 0;
  int _reserveShurui = 0;
  int _reserveNo = 0;
  int _prevFlg = 0;
  int kirifuki_cnt = 0;
  int kirifuki_flg = 0;

 protected:
  void onConstruct() override;

 private:
  // The kind frame and holder frame of (kind, no); the holder of kinds 1..3, else null.
  std::shared_ptr<rt::MovieClip> showItem(int kind, int no);
};

// The figure's holder for the kind shown, and a tree's or flower's item clip (frame = rank).
std::shared_ptr<rt::MovieClip> ornamentHolder(rt::MovieClip& figure, int kind);
std::shared_ptr<rt::MovieClip> ornamentItem(rt::MovieClip& holder, int no);
