/*
 * Finds the marker's nested clips by name at each use and keeps no pointer to them, so a missing
 * child turns setLook() and stopAnim() into calls that do nothing.
 */
#include "growing/KitPos.h"

#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(KitPos, {.symbol = "KitPos", .child = "_anim"},
                {.symbol = "KitPos", .child = "_in1"}, {.symbol = "KitPos", .child = "_kakudai"},
                {.symbol = "KitPos", .child = "_anim._in2"}, {.symbol = "KitPosLook", .frame = 2});

KitPos::KitPos() : rt::MovieClip(SYMBOL) {}
KitPos::~KitPos() = default;

std::shared_ptr<rt::MovieClip> KitPos::anim() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_anim"));
}

void KitPos::setLook(int frame) {
  // _in2 sits inside _anim, so it is reached in two steps, and only once initialize() has run.
  initialize();
  auto a = anim();
  if (!a) return;
  if (auto look = std::dynamic_pointer_cast<rt::MovieClip>(a->getChildByName("_in2")))
    look->gotoAndStop(frame);
}

void KitPos::stopAnim() {
  if (auto a = anim()) a->stop();
}
