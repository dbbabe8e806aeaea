#pragma once

#include <cstdint>
#include <random>

namespace rt {

// Seeded uniform random numbers (the runtime's Math.random()).
class Random {
 public:
  explicit Random(uint64_t seed = 1) : eng_(seed) {}
  void seed(uint64_t s) { eng_.seed(s); }
  // Uniform in [0, 1).
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(eng_); }
  // Uniform integer in [lo, hi], both included.
  int64_t range(int64_t lo, int64_t hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int64_t>(lo, hi)(eng_);
  }

 private:
  std::mt19937_64 eng_;
};

Random& random();
inline double mathRandom() {
  return random().next();
}
// Uniform integer in [min, max], both included, from one mathRandom() draw (min + floor(r * span));
// min when max < min.
inline int randomInt(int min, int max) {
  if (max < min) return min;
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  auto off = static_cast<int64_t>(mathRandom() * static_cast<double>(span));
  if (off >= span) off = span - 1;  // guards the rounding of r close to 1 on wide spans
  return static_cast<int>(min + off);
}

}  // namespace rt
