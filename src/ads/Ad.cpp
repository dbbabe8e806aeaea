#include "ads/Ad.h"

void Ad::_start(const std::shared_ptr<rt::DisplayObject>&) {
  started_ = true;
  paused_ = false;
}

void Ad::_stop() {
  started_ = false;
  paused_ = false;
}

void Ad::_chudan() {
  if (started_) paused_ = true;
}

void Ad::_active() {
  paused_ = false;
}
