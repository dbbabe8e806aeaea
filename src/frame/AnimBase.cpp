/*
 * Both constructors bring the clip to the same start: at the origin, hidden and closed to taps.
 */
#include "frame/AnimBase.h"

AnimBase::AnimBase(const std::string& symbolName) : rt::MovieClip(symbolName) {
  setUp();
}

AnimBase::AnimBase(std::shared_ptr<const rt::ClipDefinition> def) : rt::MovieClip(std::move(def)) {
  setUp();
}

void AnimBase::setUp() {
  setMouseEnabled(false);
  setMouseChildren(false);
  setX(0);
  setY(0);
  setVisible(false);
}
