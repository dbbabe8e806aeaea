/*
 * Drives the completion overlay as a state machine that advances once per _play_loop call. _set
 * must come first, because it brings the overlay on stage and loads the order into the bottle;
 * startClearAnime then sets the first phase, without which _play_loop returns 0. Timed phases
 * share count_ and length_, so each transition sets up both for the phase that follows, while the
 * puff and stamp phases wait for their clips to stop playing. The return value tells the caller
 * when to act on the page underneath.
 */
#include "catalog/ContentsClearAnime.h"

#include <cmath>

#include "catalog/CatalogPageParts.h"
#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumAnime.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(ContentsClearAnime,
                {.symbol = "CatalogContentsClearAnime", .child = "picture_origin"},
                {.symbol = "CatalogContentsClearAnime", .child = "picture_aria"},
                {.symbol = "CatalogContentsClearAnime", .child = "bottle_back.bottleSkin"},
                {.symbol = "CatalogContentsClearAnime", .child = "bottle_back.defaultBack"},
                {.symbol = "CatalogContentsClearAnime", .child = "detailBack"},
                {.symbol = "CatalogContentsClearAnime", .child = "fuwaAnime"},
                {.symbol = "CatalogContentsClearAnime", .child = "stampAnime"},
                {.symbol = "CatalogFuwa", .stop = 16}, {.symbol = "CatalogDetailBack", .stop = 10},
                {.symbol = "CatalogStamp", .frame = 43}, {.symbol = "CatalogStamp", .stop = 43});

ContentsClearAnime::ContentsClearAnime() : rt::MovieClip(SYMBOL) {
  setName("clearAnime");
}

std::shared_ptr<rt::MovieClip> ContentsClearAnime::part(const char* name) const {
  return cliputil::childAs<rt::MovieClip>(*this, name);
}

// Parked at x -3000 and hidden until _set moves it to 0. Mouse input is off for the overlay and
// its children, so it takes no clicks meant for the page. If picture_origin is missing, bottle_
// stays null and the phases run without it.
void ContentsClearAnime::onConstruct() {
  setX(-3000);
  setY(0);
  setVisible(false);
  setMouseEnabled(false);
  setMouseChildren(false);
  if (auto fuwa = part("fuwaAnime")) {
    fuwa->setVisible(false);
    fuwa->gotoAndStop(1);
  }
  for (const char* name : {"stampAnime", "detailBack"})
    if (auto c = part(name)) c->gotoAndStop(1);
  // The sound hangs on the clip's own frame, so it follows the stamp's playback and not count_.
  if (auto stamp = part("stampAnime"))
    stamp->addFrameScript(STAMP_SOUND_FRAME, [this] { playSE(SoundMaster::SE_STAMP); });
  if (auto origin = cliputil::childAs<rt::DisplayObjectContainer>(*this, "picture_origin")) {
    bottle_ = std::make_shared<TerrariumAnime>();
    bottle_->initialize();
    bottle_->setName("_terrarium");
    origin->addChild(bottle_);
  }
}

void ContentsClearAnime::trace(const std::string& what) {
  if (onTrace) onTrace(what);
}

// Traces the sound before looking for Main, so the trace is complete even when no sound master
// exists.
void ContentsClearAnime::playSE(const char* id) {
  trace(id);
  if (auto m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE(id);
}

void ContentsClearAnime::_set(int series, int value) {
  setX(0);
  setY(0);
  setVisible(true);
  const int s = std::clamp(series, 1, MainConstants::TERRARIUM_LENGTH);
  // Yields a position within the series that starts at 1. With 10 orders per series, order 13
  // arrives as series 2 and value 14, giving 14 - 10 - 1 = 3, the third order of that series.
  const int o = value - (s - 1) * MainConstants::COLLECTION_COUNT_MAX - 1;
  auto m = Main::getInstance();
  order_ = m && m->pro ? catalogpage::orderView(*m->pro, s, o) : OrderListManager();
  auto back = cliputil::childAs<rt::DisplayObjectContainer>(*this, "bottle_back");
  if (back)
    if (auto skin = cliputil::childAs<rt::MovieClip>(*back, "bottleSkin"))
      skin->gotoAndStop((s - 1) * MainConstants::MAX_SKIN_COUNT + order_.skinNo);
  if (bottle_) {
    bottle_->_set_variable_arr(order_, s, 1);
    trace("_set_variable_arr");
  }
  if (auto stamp = part("stampAnime")) {
    stamp->setVisible(false);
    stamp->gotoAndStop(1);
  }
  if (back)
    if (auto plain = back->getChildByName("defaultBack")) plain->setVisible(true);
}

void ContentsClearAnime::startClearAnime() {
  setAlpha(1);
  setVisible(true);
  if (auto detail = part("detailBack")) {
    detail->setVisible(true);
    detail->gotoAndStop(1);
  }
  phase_ = ANIME_START;
  if (auto stamp = part("stampAnime")) stamp->setVisible(false);
  // An earlier run leaves the backdrop at alpha 0, so it is made opaque again before the bottle
  // grows in front of it.
  if (auto back = cliputil::childAs<rt::DisplayObjectContainer>(*this, "bottle_back"))
    if (auto plain = back->getChildByName("defaultBack")) plain->setAlpha(1);
  count_ = 0;
  length_ = 10;
}

int ContentsClearAnime::_play_loop() {
  auto back = cliputil::childAs<rt::DisplayObjectContainer>(*this, "bottle_back");
  auto plain = back ? back->getChildByName("defaultBack") : nullptr;
  switch (phase_) {
    case ANIME_START:
      // A timed phase takes length_ + 1 calls: here ten calls count up, and the eleventh switches
      // to the next phase.
      if (count_ < length_) {
        ++count_;
        return 1;
      }
      phase_ = ANIME_PLAYING;
      setVisible(true);
      if (auto detail = part("detailBack")) detail->gotoAndPlay(2);
      count_ = 0;
      length_ = 40;
      // Started once on the transition; the bottle is then stepped by hand in the next phase, once
      // per counted call.
      if (bottle_) {
        bottle_->startPlantAnime();
        trace("startPlantAnime");
      }
      return 1;
    case ANIME_PLAYING:
      if (count_ < length_) {
        ++count_;
        // The sine runs from a quarter turn to a half turn, so alpha starts near 1 and drops
        // faster towards the end: at count 20 of 40 it is about 0.71.
        if (plain) plain->setAlpha(std::sin(M_PI / 2 + (M_PI / 2) * count_ / length_));
        if (bottle_) {
          bottle_->_play_loop();
          trace("_play_loop");
        }
        return 1;
      }
      phase_ = ANIME_FINISH;
      // The sine of M_PI is not exactly 0 in floating point, so the end value is set outright.
      if (plain) plain->setAlpha(0);
      count_ = 0;
      length_ = 1;
      return 1;
    case ANIME_FINISH:
      if (count_ < length_) {
        ++count_;
        return 1;
      }
      phase_ = ANIME_FUWA;
      count_ = 0;
      playSE(SoundMaster::SE_HOWA);
      if (auto fuwa = part("fuwaAnime")) {
        fuwa->gotoAndPlay(2);
        fuwa->setVisible(true);
      }
      return 1;
    case ANIME_FUWA: {
      auto fuwa = part("fuwaAnime");
      // The clip was set playing on the previous transition and stops at its frame 16. A missing
      // clip counts as finished, so the sequence cannot hang here.
      if (fuwa && fuwa->isPlaying()) return 1;
      phase_ = ANIME_FADE;
      count_ = 0;
      length_ = 20;
      for (const char* name : {"picture_origin", "picture_aria", "bottle_back"})
        if (auto p = getChildByName(name)) p->setVisible(false);
      if (back)
        if (auto skin = back->getChildByName("bottleSkin")) skin->setVisible(false);
      // Returned on this one call, because phase_ has already moved on. The bottle's parts are
      // hidden by now, so the page's own picture shows through.
      return 2;
    }
    case ANIME_FADE: {
      auto detail = part("detailBack");
      if (count_ < length_) {
        ++count_;
        // Falls in equal steps of 0.05, so count 5 of 20 gives 0.75.
        if (detail) detail->setAlpha(1 - static_cast<double>(count_) / length_);
        return 1;
      }
      phase_ = ANIME_STAMP;
      count_ = 0;
      if (detail) detail->setAlpha(0);
      if (auto stamp = part("stampAnime")) {
        stamp->gotoAndPlay(2);
        stamp->setVisible(true);
      }
      return 1;
    }
    case ANIME_STAMP: {
      auto stamp = part("stampAnime");
      if (stamp && stamp->isPlaying()) return 1;
      phase_ = ANIME_NONE;
      setVisible(false);
      // startClearAnime resets the panel's visibility and frame but not its alpha, so the fade is
      // undone here for the next run. The overlay is already hidden, so the panel does not flash
      // up.
      if (auto detail = part("detailBack")) detail->setAlpha(1);
      return 3;
    }
    default:
      return 0;
  }
}
