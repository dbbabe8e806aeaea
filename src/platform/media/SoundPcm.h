#pragma once

#include <vector>

namespace rt {

// Synthesised audio: mono float samples in [-1, 1].
struct SoundPcm {
  static constexpr int kSampleRate = 44100;
  std::vector<float> samples;
  double lengthMs() const { return samples.size() * 1000.0 / kSampleRate; }
};

}  // namespace rt
