#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"

namespace rt {
class DisplayObject;
}

// One ad slot, a web view over the stage. Until the ad layer serves pages a slot records that
// it was started, paused or stopped and never shows.
class Ad : public rt::EventDispatcher {
 public:
  static constexpr const char* DISPLAY_OK = "displayOk";
  static constexpr const char* DISPLAY_NG = "displayNg";

  Ad(int width, int height, int reloadSec) : width(width), height(height), reloadSec(reloadSec) {}

  // With a placeholder, the slot would be placed over its rectangle.
  void _start(const std::shared_ptr<rt::DisplayObject>& placeholder = nullptr);
  void _stop();
  void _chudan();
  void _active();
  void _reload_sec_over() {}

  bool isStarted() const { return started_; }
  bool isPaused() const { return paused_; }
  bool isDisplayed() const { return false; }

  const int width;
  const int height;
  const int reloadSec;

 private:
  bool started_ = false;
  bool paused_ = false;
};
