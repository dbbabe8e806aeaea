#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

// The rank-up figure: the slot figure's pictures (its child _in carries the same four kind
// frames and holders) inside a 17-frame growth burst. It rests hidden; the rank-up bottle
// shows it on its last frame (17) and plays it from frame 2 when the slot grows.
//
//   _start_set(kind, no)   the kind frame of _in (0 reads as 4) and the holder's number frame
//   _rank_change(rank)     trees and flowers: the item clip to the rank (above 5 shows 5),
//                          always redrawn; other kinds: nothing
//   _get_shurui()          the kind
class ClearPlantBase : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "ClearPlantBase";
  static constexpr int LAST_FRAME = 17;

  ClearPlantBase();
  ~ClearPlantBase() override;

  void _start_set(int kind, int no);
  void _rank_change(int rank);
  int _get_shurui() const { return myShurui; }

  std::shared_ptr<rt::MovieClip> in() const;

  int myShurui = 4;
  int myNo = 0;
};
