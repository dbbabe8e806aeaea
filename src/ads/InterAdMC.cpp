#include "ads/InterAdMC.h"

#include "platform/device/Clock.h"

InterAdMC::InterAdMC() {
  setClassName("InterAdMC");
  setName("interAdMC");
  lastCMTime = rt::nowSeconds();
}

void InterAdMC::setHouchiDispSec(int sec, int fps) {
  houchiFrames = sec * fps;
  lastCMTime = rt::nowSeconds();
}

void InterAdMC::setSceneChangeOn(bool on) {
  sceneChangeOn_ = on;
  if (!on) {
    kirikaeCntNow = 0;
    lastCMTime = rt::nowSeconds();
  }
}

void InterAdMC::clear() {
  kirikaeCntNow = 0;
  lastCMTime = rt::nowSeconds();
  houchiCnt = 0;
}
