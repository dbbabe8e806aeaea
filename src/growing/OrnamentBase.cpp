/*
 * Shows one slot's item by nested frames: the figure's frame is the kind, the holder's frame the
 * item number and the item's frame the rank. _start_set() must come before _rank_change(), because
 * the rank is drawn for the kind and number recorded there. The dress-up preview changes the
 * picture at once but keeps its choice in the _reserve fields until _set() copies it over. The
 * spray squash is a separate counter that _kirifuki_set() starts and repeated calls of
 * _kirifuki_play() advance.
 */
#include "growing/OrnamentBase.h"

#include <algorithm>
#include <string>

#include "frame/MainConstants.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(OrnamentBase, {.symbol = "OrnamentBase", .frame = 4},
                {.symbol = "OrnamentBase", .stop = 1}, {.symbol = "OrnamentBase", .stop = 4},
                {.symbol = "OrnamentBase", .child = "_in1", .frame = 1},
                {.symbol = "OrnamentBase", .child = "_in2", .frame = 2},
                {.symbol = "OrnamentBase", .child = "_in3", .frame = 3},
                {.symbol = "OrnamentBase", .child = "_kakudai", .frame = 4},
                {.symbol = "OrnWoodHolder", .frame = 10},
                {.symbol = "OrnWoodHolder", .child = "_in10", .frame = 10},
                {.symbol = "OrnFlowerHolder", .frame = 40},
                {.symbol = "OrnFlowerHolder", .child = "_in40", .frame = 40},
                {.symbol = "OrnObjHolder", .frame = 50}, {.symbol = "Wood1", .frame = 5},
                {.symbol = "Wood10", .frame = 5}, {.symbol = "Flower1", .frame = 5},
                {.symbol = "Flower40", .frame = 5});

std::shared_ptr<rt::MovieClip> ornamentHolder(rt::MovieClip& figure, int kind) {
  // The empty slot's frame 4 has no holder, so it gives null just like any kind out of range.
  if (kind < OrnamentBase::FRAME_WOOD || kind > OrnamentBase::FRAME_OBJ) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(
      figure.getChildByName("_in" + std::to_string(kind)));
}

std::shared_ptr<rt::MovieClip> ornamentItem(rt::MovieClip& holder, int no) {
  return std::dynamic_pointer_cast<rt::MovieClip>(
      holder.getChildByName("_in" + std::to_string(no)));
}

OrnamentBase::OrnamentBase() : rt::MovieClip(SYMBOL) {}
OrnamentBase::~OrnamentBase() = default;

void OrnamentBase::onConstruct() {
  gotoAndStop(FRAME_NONE);
  setMouseEnabled(false);
  setMouseChildren(false);
}

std::shared_ptr<rt::Sprite> OrnamentBase::tapBox() const {
  return std::dynamic_pointer_cast<rt::Sprite>(getChildByName("_kakudai"));
}

std::shared_ptr<rt::MovieClip> OrnamentBase::showItem(int kind, int no) {
  // The kind frame has to be shown before the lookup, since each holder is a child of its own
  // frame.
  gotoAndStop(kind);
  auto holder = ornamentHolder(*this, kind);
  if (holder) holder->gotoAndStop(no);
  return holder;
}

void OrnamentBase::_start_set(int kind, int no) {
  initialize();
  // Rank 0 means that no rank is drawn yet; it differs from ranks 1 to 5, so the next
  // _rank_change() with one of those gets past its equality test.
  myRank = 0;
  kaika_flg = 0;
  myNo = no;
  myShurui = kind == 0 ? FRAME_NONE : kind;
  _reserveShurui = 0;
  _reserveNo = 0;
  showItem(myShurui, myNo);
}

void OrnamentBase::_rank_change(int rank) {
  initialize();
  if (myShurui != FRAME_WOOD && myShurui != FRAME_PLANT) {
    myRank = rank;
    return;
  }
  // The cap comes before the comparison, so a plant already at 5 that is given 7 counts as
  // unchanged and returns early.
  rank = std::min(rank, RANK_MAX);
  if (rank == myRank) return;
  if (auto holder = ornamentHolder(*this, myShurui)) {
    holder->gotoAndStop(myNo);
    if (auto item = ornamentItem(*holder, myNo)) item->gotoAndStop(rank);
  }
  // The flag is only raised here; a later drop in rank leaves it set, and _start_set() is what
  // clears it.
  if (rank == RANK_MAX) kaika_flg = 1;
  myRank = rank;
}

bool OrnamentBase::_kounyu_checker() const {
  return myShurui >= FRAME_WOOD && myShurui <= FRAME_OBJ && myNo > 0;
}

bool OrnamentBase::_preview_and_check(int kind, int no) {
  initialize();
  bool chosen;
  // Choosing the same item twice cancels it: a first (2, 7) previews flower 7 and returns true, a
  // second (2, 7) shows the empty slot and returns false.
  if (kind == _reserveShurui && no == _reserveNo) {
    _reserveShurui = FRAME_NONE;
    _reserveNo = 0;
    chosen = false;
  } else {
    _reserveShurui = no == 0 ? FRAME_NONE : kind;
    _reserveNo = no;
    chosen = true;
  }
  _prevFlg = 1;
  showItem(_reserveShurui, _reserveNo);
  return chosen;
}

void OrnamentBase::_set() {
  // Without a preview since the last commit there is nothing to take over, and the current item
  // stays. A commit changes kind and number only, not myRank or kaika_flg.
  if (_prevFlg != 1) return;
  myShurui = _reserveShurui;
  myNo = _reserveShurui == FRAME_NONE ? 0 : _reserveNo;
  _prevFlg = 0;
}

bool OrnamentBase::_kirifuki_set() {
  if (!_kounyu_checker()) return false;
  if (myShurui != FRAME_WOOD && myShurui != FRAME_PLANT) return false;
  if (myRank >= RANK_MAX) return false;
  // The steps below are added to the current scale, so a spray that interrupts a running squash
  // must start again from exactly 1.
  setScaleX(1);
  setScaleY(1);
  kirifuki_cnt = 1;
  kirifuki_flg = 1;
  return true;
}

bool OrnamentBase::_kirifuki_play() {
  if (kirifuki_flg != 1) return true;
  ++kirifuki_cnt;
  double dx = 0, dy = 0;
  // The counter starts at 1 and is raised first, so this range covers 2 to 7, six steps. X runs 1
  // to 0.902, then 1.05, 0.99 and back to 1; Y runs 1 to 0.925, then 1.03, 0.99 and 1.
  if (kirifuki_cnt <= 7) {
    dx = -scale_saX_1;
    dy = -scale_saY_1;
  } else if (kirifuki_cnt <= 10) {
    dx = scale_saX_2;
    dy = scale_saY_2;
  } else if (kirifuki_cnt <= 13) {
    dx = -scale_saX_3;
    dy = -scale_saY_3;
  } else if (kirifuki_cnt <= 18) {
    dx = dy = scale_sa_4;
  } else {
    // The call that brings the counter to 19 sets the scale to exactly 1, which removes the
    // rounding left by the added steps.
    setScaleX(1);
    setScaleY(1);
    kirifuki_cnt = 0;
    kirifuki_flg = 0;
    return true;
  }
  setScaleX(scaleX() + dx);
  setScaleY(scaleY() + dy);
  return false;
}
