/*
 * Builds one bottle and then drives it frame by frame. Construction fixes the order and the kind
 * and takes the matching kind frame; `_set` then fills that frame with markers and figures and
 * starts the spirits. The figure, marker and effect lists share one index, the slot number, with
 * element 0 left empty. The spray and sparkle steps work on those lists, so they do nothing until
 * `_set` has run and again after `_remove`.
 */
#include "growing/TerrariumMain.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "frame/MyUtil.h"
#include "growing/BottleLayout.h"
#include "growing/BottleParts.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantEffect.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Symbol.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

// Names what the code below finds by string: the first and last kind frames with their `_in`
// clips, `tamaManager` on both, and the effect clip.
RT_SYMBOL_NEEDS(TerrariumMain, {.symbol = "TerrariumMain", .frame = 5},
                {.symbol = "TerrariumMain", .child = "_in1", .frame = 1},
                {.symbol = "TerrariumMain", .child = "_in5", .frame = 5},
                {.symbol = "TerrariumMain", .child = "tamaManager", .frame = 1},
                {.symbol = "TerrariumMain", .child = "tamaManager", .frame = 5},
                {.symbol = "PlantEffect"});

TerrariumMain::TerrariumMain(BottleServices services)
    : rt::MovieClip(SYMBOL), services_(std::move(services)) {}

TerrariumMain::~TerrariumMain() = default;

void TerrariumMain::onConstruct() {
  setMouseEnabled(false);
  order_ = services_.orderNo();
  if (Pro::orderSeries(order_) == 0) order_ = 0;  // a number outside the orders reads as none
  kind_ = order_ > 0 ? Pro::orderSeries(order_) : 1;
  tamaManager = std::dynamic_pointer_cast<TamaManager>(getChildByName("tamaManager"));
  // Must come before `_set`, whose spirits are placed from the count read through these services.
  if (tamaManager) tamaManager->useServices(services_);
  takeKindFrame(kind_);
}

void TerrariumMain::takeKindFrame(int kind) {
  gotoAndStop(kind);
  current_bottle =
      std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_in" + std::to_string(kind)));
  // `current_bottle` is null from here on, and the methods that add children test it before they
  // touch the bottle.
  if (!current_bottle) {
    rt::logError("TerrariumMain", "kind frame _in" + std::to_string(kind) + " missing");
    return;
  }
  std::tie(front_glass, rear_glass, dansou, shadow) = bottleparts::glassLayers(*current_bottle);
}

void TerrariumMain::_set() {
  initialize();
  _secchi_max = Pro::SECCHI_MAX;
  _secchi_mc.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  _kit_pos_vec.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  auto pro = services_.pro();
  OrderListManager view;
  int rank = 0;
  if (order_ > 0 && pro) {
    view = OrderListManager::forOrder(*pro, order_);
    // The held rank also indexes `woodCellHs` further down, so a negative stored rank must not get
    // through.
    rank = std::clamp(services_.rank(), 0, OrnamentBase::RANK_MAX);
    if (tamaManager) tamaManager->setVisible(true);
  } else if (tamaManager) {
    tamaManager->setVisible(false);
  }
  if (currentFrame() != kind_) takeKindFrame(kind_);
  // Leaves the slot lists at full length but with null entries, which is why later loops test each
  // entry.
  if (!current_bottle) return;
  for (int i = 1; i <= _secchi_max; ++i) {
    const size_t s = static_cast<size_t>(i);
    auto figure = bottleparts::slotFigure(i);
    figure->_start_set(view.position_shuruis[s], view.position_patterns[s]);
    if (rank > 0) figure->_rank_change(rank);
    _secchi_mc[s] = figure;
    auto marker = bottleparts::slotMarker(i);
    bottle_layout::Point p =
        pro ? bottle_layout::slotPoint(*pro, kind_, i) : bottle_layout::Point{};
    marker->setX(p.x);
    marker->setY(p.y);
    // Marker first, then figure: each figure covers its own marker, and a later slot covers the
    // earlier ones.
    current_bottle->addChild(marker);
    _kit_pos_vec[s] = marker;
    figure->setX(p.x);
    figure->setY(p.y + bottle_layout::FIGURE_DROP);
    current_bottle->addChild(figure);
  }
  if (auto box = _secchi_mc[1]->tapBox()) box->setHeight(woodCellHs[static_cast<size_t>(rank)]);
  // The figures were added on top of the glass, so it is moved back to the front once they are all
  // in.
  if (front_glass) current_bottle->setChildIndex(front_glass, current_bottle->numChildren() - 1);
  if (tamaManager) tamaManager->_set(kind_);
}

void TerrariumMain::_rank_up_change() {
  int rank = services_.rank();
  if (rank <= 0) return;
  for (size_t i = 1; i < _secchi_mc.size(); ++i)
    if (_secchi_mc[i]) _secchi_mc[i]->_rank_change(rank);
}

// Needs a filled `_secchi_mc`; both callers return early on an empty list. The row is made once,
// so the `lift` of the first call holds for good and later values are ignored.
void TerrariumMain::makeEffectRow(double lift) {
  if (plant_effect_add_flg == 1 || !current_bottle) return;
  plant_effect_vec.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  for (int i = 1; i <= _secchi_max; ++i) {
    auto effect = rt::symbols().instantiateAs<rt::MovieClip>(plant_effect::SYMBOL);
    if (!effect) continue;
    plant_effect::rest(*effect);
    cliputil::takeNoTaps(effect);
    const auto& f = _secchi_mc[static_cast<size_t>(i)];
    effect->setX(f->x());
    effect->setY(f->y() - lift);
    // Each new clip goes just above the glass, so slot 1's ends in front.
    int at = front_glass ? current_bottle->getChildIndex(front_glass) + 1
                         : current_bottle->numChildren();
    current_bottle->addChildAt(effect, at);
    plant_effect_vec[static_cast<size_t>(i)] = effect;
  }
  plant_effect_add_flg = 1;
}

void TerrariumMain::_kirifuki_set() {
  if (!current_bottle || _secchi_mc.empty()) return;
  makeEffectRow(0);
  auto pro = services_.pro();
  for (int i = 1; i <= _secchi_max; ++i) {
    auto& f = _secchi_mc[static_cast<size_t>(i)];
    // The squash call stands first in the condition so that a figure is squashed even when there
    // is no effect clip or no `pro` for its mist.
    if (f && f->_kirifuki_set() && pro && plant_effect_vec[static_cast<size_t>(i)])
      plant_effect::startMistFor(*plant_effect_vec[static_cast<size_t>(i)], *pro, *f);
  }
  kirifuki_flg = 1;
}

// Every figure is stepped on each frame, with no early exit, so all squashes advance together. The
// sparkle countdown stands still until the last one reports done.
void TerrariumMain::_kirifuki_play_loop() {
  if (_secchi_mc.empty()) return;
  if (kirifuki_flg == 1) {
    bool allDone = true;
    for (size_t i = 1; i < _secchi_mc.size(); ++i)
      if (_secchi_mc[i] && !_secchi_mc[i]->_kirifuki_play()) allDone = false;
    if (allDone) kirifuki_flg = 0;
    return;
  }
  // The try comes when the count drops below 0, one frame later than the stored value: 49 / 3 = 16
  // gives the 17th frame, 49 the 50th. Starting from 0, the first call already tries.
  --kirakira_cnt;
  if (kirakira_cnt < 0) sparkleTry();
}

// Draws slots from the back of a shuffled list that is kept between tries, so no slot comes up
// twice before the list is dealt again. If three slots without bloom are drawn and the fourth
// sparkles, six remain for the next try. A try that uses up the list without a sparkle does not
// refill it; the next one does.
void TerrariumMain::sparkleTry() {
  if (_random_vec.empty()) {
    for (int i = 1; i <= 10; ++i) _random_vec.push_back(i);
    for (size_t p = 0; p < _random_vec.size(); ++p)
      std::swap(_random_vec[p], _random_vec[static_cast<size_t>(MyUtil::xGetRandom(0, 9))]);
  }
  auto pro = services_.pro();
  bool started = false;
  const size_t tries = _random_vec.size();
  for (size_t k = 0; k < tries && !started; ++k) {
    const int slot = _random_vec.back();
    _random_vec.pop_back();
    if (slot < 1 || static_cast<size_t>(slot) >= _secchi_mc.size()) continue;
    auto& f = _secchi_mc[static_cast<size_t>(slot)];
    if (!f || !f->_kaika_check() || !pro) continue;
    // Reached only for a bloomed slot, so a bottle without blooms or sprays never gets an effect
    // row.
    makeEffectRow(10);
    if (auto& e = plant_effect_vec[static_cast<size_t>(slot)])
      started = plant_effect::startBloomFor(*e, *pro, *f);
  }
  kirakira_cnt = started ? _in2_frame_max / 3 : _in2_frame_max;
}

int TerrariumMain::_kodama_loop() {
  return tamaManager ? tamaManager->_play_loop() : 0;
}

void TerrariumMain::_tamaSaving() {
  if (tamaManager) tamaManager->_tama_saving();
}

void TerrariumMain::_setRankUpMode(bool on) {
  if (tamaManager) tamaManager->unableTap = on;
}

void TerrariumMain::updateTamaCount() {
  if (order_ > 0 && tamaManager) tamaManager->updateTamaCount(kind_);
}

void TerrariumMain::_kit_pos_vis_plant(bool visible) {
  for (size_t i = 2; i < _kit_pos_vec.size(); ++i)
    if (_kit_pos_vec[i]) _kit_pos_vec[i]->setVisible(visible);
}

// Markers are stopped while the list still reaches them. Emptying the lists turns later spray,
// sparkle and rank calls into no-ops.
void TerrariumMain::_remove() {
  for (auto& m : _kit_pos_vec)
    if (m) m->stopAnim();
  _secchi_mc.clear();
  _kit_pos_vec.clear();
  if (tamaManager) tamaManager->_remove();
}
