#pragma once

#include <functional>
#include <string>

#include "frame/AnimBase.h"

// The spray over the bottle. A spray opens the overlay (or, while a spray cycle runs, asks for
// one more); the overlay plays spray cycles with their sound until none is asked for, then
// closes. Any number of sprays during one cycle add exactly one more cycle.
//
// The clip rests on frame 2 and carries four labels read by position: open (the resting frame),
// stop (where it waits while cycles run), close and end. Its inner clip `_in` plays one cycle
// and carries three labels read by position: open, spray and close.
class KirifukiAnim : public AnimBase {
 public:
  static constexpr const char* SYMBOL = "KirifukiAnim";
  static constexpr int POPSTAT_INACTIVE = 0;
  static constexpr int POPSTAT_OPEN = 1;
  static constexpr int POPSTAT_ACTIVE = 2;
  static constexpr int POPSTAT_CLOSE = 3;

  KirifukiAnim();

  void _set() override;
  // 0 while busy, 1 while the cycle stands at its spray label, 2 once when closed.
  int _play_loop_bool();

  int popStat = POPSTAT_INACTIVE;
  int _stock = 0;

  int openFrame() const { return open_; }
  int stopFrame() const { return stop_; }
  int closeFrame() const { return close_; }
  int endFrame() const { return end_; }

 protected:
  void onConstruct() override;

 private:
  std::shared_ptr<rt::MovieClip> inner() const;
  void startCycle();

  std::function<void(const std::string&)> playSE_;
  int open_ = 2, stop_ = 11, close_ = 12, end_ = 21;
  int inOpen_ = 1, inSpray_ = 1, inClose_ = 1;
};
