#pragma once

namespace rt {

// Per-channel output settings. A volume is a gain: 1 plays the sound as
// made, above 1 amplifies (the mix is clipped, not wrapped).
struct SoundTransform {
  double volume = 1.0;
};

}  // namespace rt
