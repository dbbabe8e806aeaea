#pragma once

#include <string>

// What the header bar shows, as plain functions of the stored order and the game clock.
namespace headerrules {

constexpr int SEICHOU_MAX = 80;  // last frame of the growth gauge

struct Gauge {
  int frame = 0;    // 0..80 of the pre-rendered growth gauge
  int percent = 0;  // 0..100 over the five ranks
};

// The share of the rank's step done: points / target, 0 when the target is 0, within 0..1.
double progress(double points, double target);
// Each rank owns a stretch of the gauge (1: 0-19, 2: 19-40, 3: 40-61, 4: 61-80); rank 5 and any
// rank the store should not hold show it full. A rank-1 bottle with any growth at all shows at
// least the first sliver.
Gauge growthGauge(int rank, double p);

// "距离成长 …" while growth is still to come, "可以成长啦" once it is ready, "完成啦！" at rank 5.
std::string timeToGrowText(int rank, double secondsLeft);
// "(还差…)": what the rank still needs plus the whole steps after it; at rank 5 the zero form.
std::string totalTimeText(int rank, double secondsLeft, double secondsPerRank);
// The second the hourglass follows: floor(t) mod 60 of the time left (0 or more).
int shownSecond(double secondsLeft);

// The hourglass. One turn and its fall take about one growth-second at the wetness's rate:
// floor(20 / rate) frames, less the turn itself and a 5-frame rest. Zero or less: no fall.
int fallLength(double rate, int clipFrames);
// Frames into a fall after its length changes from oldLen to newLen, at the same fraction.
int carriedFrames(int passed, int oldLen, int newLen);

}  // namespace headerrules
