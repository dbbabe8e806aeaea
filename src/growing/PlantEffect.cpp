/*
 * Picks an effect variant from the tables in Pro by the figure's kind, number and rank, then
 * starts it on the slot's effect clip. startMistFor() and startBloomFor() join the two halves: a
 * table lookup gives a holder frame, 0 meaning no effect, and startMist() or startBloom() moves
 * the clip there through variant(). All progress lives in the clips' own current frames, so the
 * start rules read those instead of a flag. Mist and bloom sit on different frames of one clip, so
 * starting one takes the other off display.
 */
#include "growing/PlantEffect.h"

#include <string>

#include "growing/ClipUtil.h"
#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(PlantEffect, {.symbol = "PlantEffect", .frame = 2},
                {.symbol = "PlantEffect", .child = "_in1", .frame = 1},
                {.symbol = "PlantEffect", .child = "_in2", .frame = 2},
                {.symbol = "PlantEffectMist", .child = "_in1", .frame = 2},
                {.symbol = "PlantEffectMist", .child = "_in3", .frame = 3},
                {.symbol = "PlantEffectMist", .child = "_in6", .frame = 6},
                {.symbol = "PlantEffectBloom", .child = "_in1", .frame = 1},
                {.symbol = "PlantEffectBloom", .child = "_in2", .frame = 2},
                {.symbol = "PlantEffectBloom", .child = "_in7", .frame = 7});

namespace plant_effect {

namespace {

// Rows and columns count from 1; index 0, a negative index or a cell beyond a short table or row
// gives 0, which callers take as no effect.
int cell(const Pro::IntTable& t, int row, int col) {
  if (row < 1 || col < 1 || static_cast<size_t>(row) >= t.size()) return 0;
  const auto& r = t[static_cast<size_t>(row)];
  return static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : 0;
}

// The variant of holder `holderName` on the effect frame, after moving both there. A variant
// made by these moves starts running by itself; it is sent to its last frame so that the
// start rules below see it as finished.
std::shared_ptr<rt::MovieClip> variant(rt::MovieClip& effect, int effectFrame,
                                       const char* holderName, int f, const char* variantName) {
  // Whether the variant is new must be noted before the moves, since afterwards the current frames
  // already equal the wanted ones.
  bool fresh = effect.currentFrame() != effectFrame;
  effect.gotoAndStop(effectFrame);
  auto holder = cliputil::childAs<rt::MovieClip>(effect, holderName);
  if (!holder) return nullptr;
  if (holder->currentFrame() != f) fresh = true;
  holder->gotoAndStop(f);
  auto v = cliputil::childAs<rt::MovieClip>(*holder, variantName);
  // Without this a new variant would stand at its start, and startBloom() could take it for a
  // sparkle still running and refuse it.
  if (v && fresh) v->gotoAndStop(v->totalFrames());
  return v;
}

}  // namespace

int mistFrame(const Pro& pro, int kind, int no, int rank) {
  // Rank 5 gets no mist, and rank 0, a figure whose rank has not been set, gets none either.
  if (rank < 1 || rank >= OrnamentBase::RANK_MAX) return 0;
  if (kind == OrnamentBase::FRAME_PLANT) return cell(pro.plant_frame_vec, no, rank);
  if (kind == OrnamentBase::FRAME_WOOD) return cell(pro.wood_shitoshito_frame_vec, no, rank);
  return 0;
}

int sparkleFrame(const Pro& pro, int kind, int no, int rank) {
  if (kind == OrnamentBase::FRAME_PLANT) return cell(pro.plant_frame_vec, no, rank);
  if (kind == OrnamentBase::FRAME_WOOD) return cell(pro.wood_kirakira_frame_vec, no, rank);
  return 0;
}

int bloomFrame(const Pro& pro, int kind, int no) {
  // Column 4 is used although a bloomed figure has rank 5.
  return sparkleFrame(pro, kind, no, 4);
}

void rest(rt::MovieClip& effect) {
  effect.gotoAndStop(1);
  if (auto holder = cliputil::childAs<rt::MovieClip>(effect, "_in1"))
    if (auto v = cliputil::childAs<rt::MovieClip>(*holder, mistVariantName(holder->currentFrame())))
      v->gotoAndStop(v->totalFrames());
}

const char* mistVariantName(int f) {
  // Frames 0 to 2 share the child _in1, and from 3 on each frame has its own, so there is no _in2
  // here. Any f outside 0 to 6 also falls back to _in1.
  static const char* const names[] = {"_in1", "_in1", "_in1", "_in3", "_in4", "_in5", "_in6"};
  return f >= 0 && f <= 6 ? names[f] : "_in1";
}

const char* bloomVariantName(int f) {
  // Here only 0 and 1 share _in1; frame 2 has its own child, unlike in the mist table.
  static const char* const names[] = {"_in1", "_in1", "_in2", "_in3",
                                      "_in4", "_in5", "_in6", "_in7"};
  return f >= 0 && f <= 7 ? names[f] : "_in1";
}

bool startMist(rt::MovieClip& effect, int f) {
  auto v = variant(effect, 1, "_in1", f, mistVariantName(f));
  if (!v) return false;
  // A finished mist starts over at frame 2, while one part way through goes on from its place, so
  // quick repeated sprays do not make it jump back.
  if (v->currentFrame() >= v->totalFrames())
    v->gotoAndPlay(2);
  else
    v->play();
  return true;
}

bool startBloom(rt::MovieClip& effect, int f) {
  auto v = variant(effect, 2, "_in2", f, bloomVariantName(f));
  if (!v) return false;
  v->setVisible(true);
  // A sparkle at frame 2 has only just begun, so restarting it there loses nothing and still
  // reports true. At any other frame before the last it is left alone, and false tells the caller
  // that no new run began.
  if (v->currentFrame() == 2 || v->currentFrame() >= v->totalFrames()) {
    v->gotoAndPlay(2);
    return true;
  }
  return false;
}

bool startMistFor(rt::MovieClip& effect, const Pro& pro, const OrnamentBase& figure) {
  int f = mistFrame(pro, figure.myShurui, figure.myNo, figure.myRank);
  return f > 0 && startMist(effect, f);
}

bool startBloomFor(rt::MovieClip& effect, const Pro& pro, const OrnamentBase& figure) {
  // The bloom flag is tested before the table, because bloomFrame() does not look at the rank and
  // would return a variant for an unbloomed plant too.
  if (!figure._kaika_check()) return false;
  int f = bloomFrame(pro, figure.myShurui, figure.myNo);
  return f > 0 && startBloom(effect, f);
}

}  // namespace plant_effect
