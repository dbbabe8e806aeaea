/*
 * Plays a rank-up slot by slot. RankUpRun only counts steps and names the slot that is due, and
 * TerrariumAnime turns that into a playing figure, a puff of smoke and a sound. The figures are
 * taken from the kind frame's own art, not created. A build with _set_variable_arr comes first,
 * then startPlantAnime, then _play_loop once per step until it returns true.
 */
#include "growing/TerrariumAnime.h"

#include <string>

#include "frame/SoundMaster.h"
#include "growing/BottleLayout.h"
#include "growing/ClearPlantBase.h"
#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(TerrariumAnime, {.symbol = "TerrariumAnime", .frame = 5},
                {.symbol = "TerrariumAnime", .child = "_inA1", .frame = 1},
                {.symbol = "TerrariumAnime", .child = "_inA5", .frame = 5},
                {.symbol = "BottleInA1", .child = "_ornament1"},
                {.symbol = "BottleInA1", .child = "_ornament10"},
                {.symbol = "BottleInA1", .child = "front_glass"},
                {.symbol = "BottleInA5", .child = "_ornament10"},
                {.symbol = "WoodSmoke", .stop = 1}, {.symbol = "FlowerSmoke", .stop = 1});

// Resets every counter, so a call in the middle of a run begins again at the first growing slot.
void RankUpRun::start(const std::array<bool, SLOTS + 1>& growing, int closingWait) {
  growing_ = growing;
  closingWait_ = closingWait;
  animeStatus = ANIME_PLANT;
  currentAnimeIntervalCount = 0;
  animeInterval = 1;
  currentAnimeNo = 1;
  skipStill();
  // Nothing to grow: straight to the closing wait, never looking past slot 10.
  if (currentAnimeNo > SLOTS) {
    animeStatus = ANIME_DELAY;
    animeInterval = closingWait_;
  }
}

// Can leave currentAnimeNo at 11, which means no slot is left. The bound is tested before the
// array is read, so element 11 is never touched.
void RankUpRun::skipStill() {
  while (currentAnimeNo <= SLOTS && !growing_[static_cast<size_t>(currentAnimeNo)])
    ++currentAnimeNo;
}

// With slots 1 and 3 growing and a closing wait of 12, step 1 only counts, step 2 gives slot 1,
// step 3 counts and step 4 gives slot 3. Steps 5 to 16 count the wait, and step 17 reports the
// end.
RankUpRun::Step RankUpRun::step() {
  Step s;
  if (animeStatus == ANIME_PLANT) {
    if (currentAnimeIntervalCount < animeInterval) {
      ++currentAnimeIntervalCount;
      return s;
    }
    s.slot = currentAnimeNo;
    ++currentAnimeNo;
    currentAnimeIntervalCount = 0;
    skipStill();
    if (currentAnimeNo > SLOTS) {
      animeStatus = ANIME_DELAY;
      currentAnimeIntervalCount = 0;
      animeInterval = closingWait_;
    }
  } else if (animeStatus == ANIME_DELAY) {
    if (currentAnimeIntervalCount < animeInterval) {
      ++currentAnimeIntervalCount;
      return s;
    }
    // Back at ANIME_NONE, further steps return slot 0 and ended false until start is called, so
    // the end is reported once.
    animeStatus = ANIME_NONE;
    currentAnimeIntervalCount = 0;
    currentAnimeNo = 1;
    animeInterval = 1;
    s.ended = true;
  }
  return s;
}

TerrariumAnime::TerrariumAnime(BottleServices services)
    : TerrariumALL(SYMBOL, std::move(services)) {}

TerrariumAnime::~TerrariumAnime() = default;

void TerrariumAnime::onConstruct() {
  TerrariumALL::onConstruct();
  smokeMCs.assign(RankUpRun::SLOTS + 1, nullptr);
  for (int i = 1; i <= RankUpRun::SLOTS; ++i) {
    // The smoke clips are made here but get a parent only when their slot plays. One that cannot
    // be made stays null, and its slot then grows without smoke.
    auto smoke = rt::symbols().instantiateAs<rt::MovieClip>(i == 1 ? "WoodSmoke" : "FlowerSmoke");
    if (smoke) {
      smoke->gotoAndStop(1);
      cliputil::takeNoTaps(smoke);
    }
    smokeMCs[static_cast<size_t>(i)] = smoke;
  }
}

// Places nothing, unlike the base version: after a change _secchi_mc_a still holds the figures of
// the earlier kind frame until the next build.
void TerrariumAnime::_frameChange(int kind) {
  // The rank-up bottle changes kind only as part of a build.
  kind = bottle_layout::clampKind(kind);
  if (kind != nowFrame) takeKindFrame(kind, "_inA");
}

void TerrariumAnime::_set_variable_arr(const OrderListManager& list, int kind, int rank) {
  takeSlotCount();
  // Read before takeKindFrame, which clears front_glass and takes the new one.
  double glassAlpha = front_glass ? front_glass->alpha() : 1.0;
  kind = bottle_layout::clampKind(kind);
  takeKindFrame(kind, "_inA");
  _secchi_mc_a.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  for (int i = 1; i <= _secchi_max; ++i) {
    // A child that is missing or of another class gives null, and its slot is then passed over in
    // the build and in the run.
    auto figure = _in ? std::dynamic_pointer_cast<ClearPlantBase>(
                            _in->getChildByName("_ornament" + std::to_string(i)))
                      : nullptr;
    _secchi_mc_a[static_cast<size_t>(i)] = figure;
    if (!figure) continue;
    size_t si = static_cast<size_t>(i);
    int k = si < list.position_shuruis.size() ? list.position_shuruis[si] : 0;
    int n = si < list.position_patterns.size() ? list.position_patterns[si] : 0;
    if (k > 0) {
      figure->_start_set(k, n);
      figure->setVisible(true);
      figure->_rank_change(rank);
    } else {
      figure->_start_set(0, 0);
      figure->setVisible(false);
      figure->_rank_change(1);
    }
    cliputil::takeNoTaps(figure);
  }
  canReload = true;
  // Placing, also when the kind did not change.
  auto pro = services_.pro();
  std::vector<std::shared_ptr<rt::DisplayObject>> figs(_secchi_mc_a.begin(), _secchi_mc_a.end());
  for (int i = 1; i <= _secchi_max; ++i) {
    auto& figure = _secchi_mc_a[static_cast<size_t>(i)];
    if (!figure || !_in) continue;
    if (pro) {
      // This point is used as it is, whereas the base class adds FIGURE_DROP to slotPoint.
      auto p = bottle_layout::figurePoint(*pro, kind, i);
      figure->setX(p.x);
      figure->setY(p.y);
    }
    figure->gotoAndStop(ClearPlantBase::LAST_FRAME);
    // Moves the figure to the top, giving slot order for now. stackFigures then sorts by the
    // layout, or returns at once without a Pro, and slot order stands.
    _in->addChild(figure);
  }
  stackFigures(figs);
  if (front_glass) front_glass->setAlpha(glassAlpha);
  _alpha_check_flg = CHECK_OK;
}

// An object or empty slot stays false and takes no steps in the run.
void TerrariumAnime::startPlantAnime() {
  std::array<bool, RankUpRun::SLOTS + 1> growing{};
  for (size_t i = 1; i < _secchi_mc_a.size() && i <= RankUpRun::SLOTS; ++i) {
    auto& f = _secchi_mc_a[i];
    growing[i] = f && (f->_get_shurui() == OrnamentBase::FRAME_WOOD ||
                       f->_get_shurui() == OrnamentBase::FRAME_PLANT);
  }
  int frames = ClearPlantBase::LAST_FRAME;
  // The closing wait follows the length of slot 1's timeline, taken as the measure for all slots:
  // 17 frames would give a wait of 12 steps.
  if (_secchi_mc_a.size() > 1 && _secchi_mc_a[1]) frames = _secchi_mc_a[1]->totalFrames();
  run_.start(growing, frames - 5);
}

bool TerrariumAnime::_play_loop() {
  RankUpRun::Step s = run_.step();
  // Slot 0 means nothing is due on this step.
  if (s.slot > 0 && static_cast<size_t>(s.slot) < _secchi_mc_a.size()) {
    auto& figure = _secchi_mc_a[static_cast<size_t>(s.slot)];
    if (figure) {
      figure->gotoAndPlay(2);
      // The stored rank is read as each slot plays: stored rank 2 shows rank 3. It must not be
      // raised before the run ends, or the slots still to come would go one rank too far.
      figure->_rank_change(services_.rank() + 1);
      auto& smoke = smokeMCs[static_cast<size_t>(s.slot)];
      if (smoke && _in) {
        // Added last, the smoke lies above the figures and the front glass. It can take the
        // figure's x and y unchanged because both have the same parent.
        _in->addChild(smoke);
        smoke->setX(figure->x());
        smoke->setY(figure->y());
        smoke->gotoAndPlay(2);
      }
      services_.se(SoundMaster::SE_SMOKE);
    }
  }
  return s.ended;
}
