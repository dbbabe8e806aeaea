/*
 * Turns a recipe into samples. The buffer gets its full size first, from the given length or the
 * latest end of the parts; then each part is added into it at its own start, and the overall gain
 * and clamp come last. Tones and notes share one oscillator loop, while noise has its own with a
 * filter. Nothing here depends on the clock or on outside state.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/media/SoundRecipe.h"

namespace rt {

namespace {

constexpr double kRate = SoundPcm::kSampleRate;

double beatMs(const SoundRecipe::Part& p) {
  return 60000.0 / p.tempo;
}

double totalBeats(const SoundRecipe::Part& p) {
  double b = 0;
  for (const auto& n : p.notes) b += n.beats;
  return b;
}

double partEnd(const SoundRecipe::Part& p) {
  // Notes end with their last slot; a release that runs past it does not lengthen the sound.
  if (p.kind == SoundRecipe::Kind::Notes) return p.start + totalBeats(p) * beatMs(p);
  return p.start + p.duration + p.envelope.release;
}

// Level of an ADSR envelope `t` ms after the part began.
double envelopeAt(const SoundRecipe::Envelope& e, double duration, double t) {
  // With attack 10, decay 20 and sustain 0.5, 20 ms is halfway through the decay and gives 0.75. A
  // zero attack or decay fails its comparison, so nothing is divided by zero.
  auto held = [&](double u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
    return e.sustain;
  };
  if (t < 0) return 0;
  if (t < duration) return held(t);
  if (e.release <= 0) return 0;
  double r = (t - duration) / e.release;
  // The fade starts from the level reached at the end of the duration. A 5 ms part with a 10 ms
  // attack fades from 0.5, without a jump to full level.
  return r >= 1 ? 0 : held(duration) * (1.0 - r);
}

// Expects a phase from 0 up to but not including 1. The triangle runs from -1 at 0 to 1 at 0.5 and
// back.
double waveAt(SoundRecipe::Wave w, double phase, double duty) {
  switch (w) {
    case SoundRecipe::Wave::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case SoundRecipe::Wave::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case SoundRecipe::Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case SoundRecipe::Wave::Saw:
      return 2.0 * phase - 1.0;
  }
  return 0;
}

size_t toFrame(double ms) {
  return static_cast<size_t>(std::llround(std::max(0.0, ms) * kRate / 1000.0));
}

void addTone(std::vector<float>& out, SoundRecipe::Wave wave, double duty, double f0, double f1,
             double start, double duration, double gain, const SoundRecipe::Envelope& env) {
  size_t first = toFrame(start);
  // Cuts the tone at the end of the buffer; if it starts beyond that, the loop does not run.
  size_t last = std::min(out.size(), toFrame(start + duration + env.release));
  double phase = 0;
  // A sweep from 200 to 800 Hz passes 400 Hz at half its duration.
  bool sweep = f1 > 0 && f1 != f0;
  for (size_t i = first; i < last; ++i) {
    double t = (i - first) * 1000.0 / kRate;
    double a = envelopeAt(env, duration, t);
    out[i] += static_cast<float>(gain * a * waveAt(wave, phase, duty));
    // Exponential sweep: equal pitch steps per unit of time, held after the duration.
    double f = sweep ? f0 * std::pow(f1 / f0, std::min(1.0, t / duration)) : f0;
    // The phase is accumulated step by step, so the wave stays continuous while the frequency
    // changes.
    phase += f / kRate;
    phase -= std::floor(phase);
  }
}

// Biquad filter coefficients after the usual analogue prototypes.
struct Biquad {
  // These defaults pass the input straight through, which is what Filter::None relies on.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Biquad(SoundRecipe::Filter kind, double cutoff, double q) {
    if (kind == SoundRecipe::Filter::None) return;
    // The cutoff is held below half the sample rate: 20000 Hz becomes 19845.
    double w = 2 * std::numbers::pi * std::min(cutoff, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    switch (kind) {
      case SoundRecipe::Filter::LowPass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case SoundRecipe::Filter::HighPass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      case SoundRecipe::Filter::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
      case SoundRecipe::Filter::None:
        break;
    }
    // Dividing by a0 here lets step() leave it out.
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double step(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be shifted before the newer ones are overwritten.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

void addNoise(std::vector<float>& out, const SoundRecipe::Part& p) {
  size_t first = toFrame(p.start);
  size_t last = std::min(out.size(), toFrame(partEnd(p)));
  uint32_t s = p.seed == 0 ? 0x9E3779B9u : p.seed;  // xorshift must not start at 0
  Biquad f(p.filter, p.cutoff, p.q);
  for (size_t i = first; i < last; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state to the range from -1 to 1.
    double white = static_cast<double>(s) / 2147483648.0 - 1.0;
    double t = (i - first) * 1000.0 / kRate;
    out[i] += static_cast<float>(p.gain * envelopeAt(p.envelope, p.duration, t) * f.step(white));
  }
}

void addNotes(std::vector<float>& out, const SoundRecipe::Part& p) {
  double at = p.start;
  double beat = beatMs(p);
  for (const auto& n : p.notes) {
    double slot = n.beats * beat;
    // At tempo 120, 1.5 beats make a slot of 750 ms, and a gate of 0.9 sounds 675 ms of it before
    // the release.
    if (n.freq > 0) addTone(out, p.wave, p.duty, n.freq, 0, at, slot * p.gate, p.gain, p.envelope);
    // Rests move the time on too, and a long release may overlap the next note.
    at += slot;
  }
}

}  // namespace

double SoundRecipe::naturalLength() const {
  double end = 0;
  // Parts can overlap, so the latest end counts, not the sum.
  for (const auto& p : parts) end = std::max(end, partEnd(p));
  return end;
}

SoundPcm synthesise(const SoundRecipe& r) {
  SoundPcm pcm;
  double length = r.length > 0 ? r.length : r.naturalLength();
  // A length shorter than the parts cuts them off; a longer one leaves silence at the end.
  pcm.samples.assign(toFrame(length), 0.0f);
  for (const auto& p : r.parts) {
    switch (p.kind) {
      case SoundRecipe::Kind::Tone:
        addTone(pcm.samples, p.wave, p.duty, p.freq, p.freqEnd, p.start, p.duration, p.gain,
                p.envelope);
        break;
      case SoundRecipe::Kind::Noise:
        addNoise(pcm.samples, p);
        break;
      case SoundRecipe::Kind::Notes:
        addNotes(pcm.samples, p);
        break;
    }
  }
  // Sums may pass 1 while parts are being added; the gain is applied before the clamp, so a low
  // gain can bring them back in range.
  for (float& s : pcm.samples) s = std::clamp(static_cast<float>(s * r.gain), -1.0f, 1.0f);
  return pcm;
}

}  // namespace rt
