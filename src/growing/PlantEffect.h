#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

class Pro;
class OrnamentBase;

// The slot effect clip (art only): frame 1 holds the mist effects under the holder _in1,
// frame 2 the bloom sparkles under _in2. A holder's frame picks a variant child, a clip whose
// run is its frames 2 to last. The displays that own a row of these clips start them by the
// two rules below, each given the figure of the clip's slot.
namespace plant_effect {

inline constexpr const char* SYMBOL = "PlantEffect";

// The mist variant (holder frame) for a tree or flower below rank 5, from the tables
// (flowers: plant_kirakira_frame[no][rank], trees: wood_shitoshito_frame[no][rank]); 0 for
// anything else, or when the tables hold no such cell.
int mistFrame(const Pro& pro, int kind, int no, int rank);
// The sparkle variant of a tree or flower at `rank` (plant_kirakira_frame[no][rank] or
// wood_kirakira_frame[no][rank]); 0 for objects, empty slots and missing cells. The rank-up
// dialog sparkles its plants by it too.
int sparkleFrame(const Pro& pro, int kind, int no, int rank);
// The bloom variant for a bloomed tree or flower: its sparkle of column 4.
int bloomFrame(const Pro& pro, int kind, int no);

// Rests a new effect clip: its first variant (made running) at its last frame, so that a new
// row shows nothing until an effect starts.
void rest(rt::MovieClip& effect);

// The variant child a holder shows on frame f.
const char* mistVariantName(int f);
const char* bloomVariantName(int f);

// Starts the mist of variant f on the effect clip: restarted from frame 2 when it stands at
// or past its last frame, else resumed where it stands. A variant that this call brings into
// being counts as finished. False when the art lacks it.
bool startMist(rt::MovieClip& effect, int f);
// Starts the bloom sparkle of variant f: restarted (true) when it stands at frame 2 or at or
// past its last frame; anywhere else it keeps running and the result is false (busy).
bool startBloom(rt::MovieClip& effect, int f);

// The two rules of a figure's slot: the mist of a spray and the sparkle of a bloomed plant.
bool startMistFor(rt::MovieClip& effect, const Pro& pro, const OrnamentBase& figure);
bool startBloomFor(rt::MovieClip& effect, const Pro& pro, const OrnamentBase& figure);

}  // namespace plant_effect
