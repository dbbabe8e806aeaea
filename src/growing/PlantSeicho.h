#pragma once

#include <cstdint>
#include <functional>

// The growth-ready check of the growing screen and the spirits' growth bonus. The check runs at
// most once a second of the runtime's timer; once growth is ready it latches and reports
// nothing more until _fast_reset. Growth is ready when the growing order's points have reached
// the target of its rank, below rank 5; with no order growing it never is.
//
//   _seichou_checker_flg()  0 nothing (or latched, or too soon); TIME_ZERO_BELLING_FLG when
//                           ready and not yet announced (it marks the alert), else
//                           TIME_ZERO_TUCHI_FLG
//   _kodama_plus(n)         5 growth-seconds per burst spirit
class PlantSeicho {
 public:
  static constexpr int ONE_SEC = 1000;
  static constexpr int KIRIFUKI_PLUS = 5;
  static constexpr int TIME_ZERO_BELLING_FLG = 1;
  static constexpr int TIME_ZERO_TUCHI_FLG = 3;

  // What the check reads and writes; fromMain() reaches the game state through the
  // application object. Empty entries read as nothing growing.
  struct Source {
    std::function<int64_t()> timer;  // the runtime's monotonic ms
    std::function<int()> orderNo;
    std::function<int()> rank;
    std::function<double()> points;
    std::function<double()> target;
    std::function<bool()> alerted;  // isSeichoAlert of the values between screens
    std::function<void()> markAlerted;
    std::function<void(int)> addGrowth;  // growth-seconds at no wet rate
    static Source fromMain();
  };

  static bool isReady(double points, double target, int rank, int orderNo);

  explicit PlantSeicho(Source source = Source::fromMain());

  void _set();
  int _seichou_checker_flg();
  void _fast_reset() { isZeroTime = false; }
  void _kodama_plus(int count);
  void _remove() { source_ = {}; }

  bool isZeroTime = false;
  int64_t cool_time = 0;
  double seichou_cnt_now = 0;
  double seichou_cnt_max = 0;

 private:
  Source source_;
};
