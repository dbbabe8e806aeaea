/*
 * Sets the pictures and sounds of the two put-down clips. Each clip hooks its sound to a frame
 * while it is constructed, so playing through that frame triggers it, and the setters only choose
 * what _in shows. Starting and placing the clips is left to the caller.
 */
#include "growing/PutDownClips.h"

#include "frame/SoundMaster.h"
#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(ObjSecchiEffect, {.symbol = "ObjSecchiEffect", .frame = 9},
                {.symbol = "ObjSecchiEffect", .stop = 1}, {.symbol = "ObjSecchiEffect", .stop = 9},
                {.symbol = "ObjSecchiEffect", .child = "_in"},
                {.symbol = "SecchiItem", .frame = 50});
RT_SYMBOL_NEEDS(PutAnimeForPlant, {.symbol = "PutAnimeForPlant", .frame = 19},
                {.symbol = "PutAnimeForPlant", .stop = 1},
                {.symbol = "PutAnimeForPlant", .stop = 19},
                {.symbol = "PutAnimeForPlant", .child = "_in"});

ObjSecchiEffect::ObjSecchiEffect(BottleServices services)
    : rt::MovieClip(SYMBOL), services_(std::move(services)) {}

void ObjSecchiEffect::onConstruct() {
  addFrameScript(SOUND_FRAME, [this] { services_.se(SoundMaster::SE_PUT); });
}

std::shared_ptr<rt::MovieClip> ObjSecchiEffect::in() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_in"));
}

void ObjSecchiEffect::setObject(int no) {
  initialize();
  // The object number is used directly as the frame; without an _in child the call changes
  // nothing.
  if (auto pic = in()) pic->gotoAndStop(no);
}

PutAnimeForPlant::PutAnimeForPlant(BottleServices services)
    : rt::MovieClip(SYMBOL), services_(std::move(services)) {}

void PutAnimeForPlant::onConstruct() {
  addFrameScript(SOUND_FRAME, [this] { services_.se(SoundMaster::SE_WEED_OUT); });
}

std::shared_ptr<rt::MovieClip> PutAnimeForPlant::in() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_in"));
}

void PutAnimeForPlant::setPlant(int kind, int no) {
  initialize();
  auto pic = in();
  if (!pic) return;
  // Each level is set before the one inside it is looked up. For flower 7, _in goes to frame 2,
  // its holder to frame 7 and the item to RANK_MAX; a missing level ends the chain there.
  pic->gotoAndStop(kind);
  if (auto holder = ornamentHolder(*pic, kind)) {
    holder->gotoAndStop(no);
    if (auto item = ornamentItem(*holder, no)) item->gotoAndStop(OrnamentBase::RANK_MAX);
  }
}
