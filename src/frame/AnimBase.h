#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

// Base of the overlay animations that their owner drives frame by frame, like a dialog but
// without a backdrop and without taps.
class AnimBase : public rt::MovieClip {
 public:
  explicit AnimBase(const std::string& symbolName);
  explicit AnimBase(std::shared_ptr<const rt::ClipDefinition> def);

  virtual void _set() {}
  virtual void _play_loop() {}
  virtual void _remove() {}
  virtual void _delete() {}

  int getAnimStat() const { return animStat; }

 protected:
  int animStat = 0;

 private:
  void setUp();
};
