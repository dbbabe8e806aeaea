/*
 * Points the nested picture clips at a kind, a number and a rank, working from the outside in.
 * _start_set stores kind and number, and _rank_change relies on them, so it has to come second.
 */
#include "growing/ClearPlantBase.h"

#include <algorithm>

#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(ClearPlantBase, {.symbol = "ClearPlantBase", .frame = 17},
                {.symbol = "ClearPlantBase", .stop = 17},
                {.symbol = "ClearPlantBase", .child = "_in", .frame = 17},
                {.symbol = "ClearPlantBase", .child = "_in._in1", .frame = 1});

ClearPlantBase::ClearPlantBase() : rt::MovieClip(SYMBOL) {}
ClearPlantBase::~ClearPlantBase() = default;

std::shared_ptr<rt::MovieClip> ClearPlantBase::in() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_in"));
}

void ClearPlantBase::_start_set(int kind, int no) {
  initialize();
  myShurui = kind == 0 ? OrnamentBase::FRAME_NONE : kind;
  myNo = no;
  // Kind and number are already stored, so they hold even when the art has no _in.
  auto pic = in();
  if (!pic) return;
  pic->gotoAndStop(myShurui);
  if (auto holder = ornamentHolder(*pic, myShurui)) holder->gotoAndStop(myNo);
}

void ClearPlantBase::_rank_change(int rank) {
  if (myShurui != OrnamentBase::FRAME_WOOD && myShurui != OrnamentBase::FRAME_PLANT) return;
  auto pic = in();
  if (!pic) return;
  auto holder = ornamentHolder(*pic, myShurui);
  if (!holder) return;
  // The number frame is set again first, since the item clip is looked up for that number.
  holder->gotoAndStop(myNo);
  // Only the top is capped: rank 3 shows frame 3, rank 7 shows frame 5.
  if (auto item = ornamentItem(*holder, myNo)) item->gotoAndStop(std::min(rank, 5));
}
