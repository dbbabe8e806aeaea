/*
 * Switches one clip between its idle and burst pictures by moving the outer timeline first and
 * then the child _in1. Only showIdle() runs initialize() itself; startBurst() does not.
 */
#include "growing/KodamaMove.h"

#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(KodamaMove, {.symbol = "KodamaMove", .frame = 3},
                {.symbol = "KodamaMove", .stop = 1}, {.symbol = "KodamaMove", .stop = 3},
                {.symbol = "KodamaMove", .child = "_in1", .frame = 1},
                {.symbol = "KodamaMove", .child = "_in1", .frame = 3},
                {.symbol = "KodamaMove", .child = "_kakudai", .frame = 3},
                {.symbol = "KodamaIdle", .frame = 33}, {.symbol = "KodamaBurst", .frame = 14});

KodamaMove::KodamaMove() : rt::MovieClip(SYMBOL) {}
KodamaMove::~KodamaMove() = default;

void KodamaMove::onConstruct() {
  setMouseChildren(false);
}

std::shared_ptr<rt::MovieClip> KodamaMove::in1() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_in1"));
}

void KodamaMove::showIdle() {
  initialize();
  gotoAndStop(FRAME_IDLE);
  // _in1 is fetched after the frame move because frames 1 and 3 hold different art under that
  // name; a pointer taken earlier could belong to the frame just left.
  if (auto in = in1()) in->gotoAndStop(IDLE_IN_FRAME);
}

void KodamaMove::startBurst() {
  gotoAndStop(FRAME_BURST);
  if (auto in = in1()) in->gotoAndPlay(1);
}
