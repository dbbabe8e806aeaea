#pragma once

#include <string>
#include <vector>

#include "platform/media/SoundPcm.h"

namespace rt {

// A sound as the asset files describe it; SoundLibrary reads and checks it,
// synthesise() turns it into PCM. Times are in milliseconds.
struct SoundRecipe {
  enum class Wave { Sine, Triangle, Square, Saw };
  enum class Filter { None, LowPass, HighPass, BandPass };
  enum class Kind { Tone, Noise, Notes };

  struct Envelope {
    double attack = 2;    // rise to full level
    double decay = 0;     // fall to the sustain level
    double sustain = 1;   // level held until the part's duration ends
    double release = 10;  // fade to silence after the duration
  };

  struct Note {
    double freq = 0;  // 0 is a rest
    double beats = 1;
  };

  struct Part {
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    double freq = 440;
    double freqEnd = 0;  // 0: no sweep
    double duty = 0.5;   // square waves
    double start = 0;
    double duration = 100;
    double gain = 1;
    Envelope envelope;
    // Noise.
    Filter filter = Filter::None;
    double cutoff = 1000;
    double q = 0.707;
    uint32_t seed = 1;
    // Notes: played one after another from `start`.
    double tempo = 120;  // beats per minute
    double gate = 0.9;   // sounding share of each note's beats
    std::vector<Note> notes;
  };

  double gain = 1;
  double length = 0;  // 0: until the last part has faded
  std::vector<Part> parts;

  // Where the sound ends when no length is given.
  double naturalLength() const;
};

// Deterministic: the same recipe gives the same samples on every run.
SoundPcm synthesise(const SoundRecipe& recipe);

}  // namespace rt
