/*
 * Shows a bottle by moving one set of ten figures and ten markers into whichever kind frame is on
 * display. Items come from an order view or a stored free bottle and are written into the figures;
 * positions come from Pro through bottle_layout and depend on kind and slot. The lists must exist
 * before _frameChange runs, because it places whatever they hold; canReload records that they do.
 * nowFrame holds the kind shown and lets a change to the same kind be skipped.
 */
#include "growing/TerrariumALL.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "growing/BottleLayout.h"
#include "growing/BottleParts.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(
    TerrariumALL, {.symbol = "TerrariumALL", .frame = 5}, {.symbol = "TerrariumALL", .stop = 1},
    {.symbol = "TerrariumALL", .child = "_in1", .frame = 1},
    {.symbol = "TerrariumALL", .child = "_in2", .frame = 2},
    {.symbol = "TerrariumALL", .child = "_in3", .frame = 3},
    {.symbol = "TerrariumALL", .child = "_in4", .frame = 4},
    {.symbol = "TerrariumALL", .child = "_in5", .frame = 5},
    {.symbol = "BottleIn1", .child = "front_glass"}, {.symbol = "BottleIn1", .child = "rear_glass"},
    {.symbol = "BottleIn1", .child = "dansou"}, {.symbol = "BottleIn1", .child = "shadow"},
    {.symbol = "BottleIn2", .child = "front_glass"},
    {.symbol = "BottleIn3", .child = "front_glass"}, {.symbol = "BottleIn3", .child = "cap"},
    {.symbol = "BottleIn4", .child = "front_glass"},
    {.symbol = "BottleIn5", .child = "front_glass"});

TerrariumALL::TerrariumALL(BottleServices services) : TerrariumALL(SYMBOL, std::move(services)) {}

TerrariumALL::TerrariumALL(const char* symbol, BottleServices services)
    : rt::MovieClip(symbol), services_(std::move(services)) {}

TerrariumALL::~TerrariumALL() = default;

// Stopping here keeps the timeline from running through the kind frames before takeKindFrame picks
// one.
void TerrariumALL::onConstruct() {
  stop();
  setMouseEnabled(false);
}

// Sets the count only while it is still 0, so a value given earlier is kept.
void TerrariumALL::takeSlotCount() {
  if (_secchi_max == 0) _secchi_max = Pro::SECCHI_MAX;
}

// The jump has to come before the lookup, since each kind frame is a child on its own timeline
// frame. With kind 3 the prefix "_in" looks up "_in3" and "_inA" looks up "_inA3". The layers are
// cleared first, so when the art lacks the frame no pointer is left on the previous kind's glass.
void TerrariumALL::takeKindFrame(int kind, const char* prefix) {
  nowFrame = kind;
  gotoAndStop(kind);
  _in = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName(prefix + std::to_string(kind)));
  front_glass = rear_glass = dansou = shadow = nullptr;
  hasCap_ = false;
  if (!_in) {
    rt::logError("TerrariumALL", "kind frame " + std::string(prefix) + std::to_string(kind) +
                                     " missing from the art");
    return;
  }
  std::tie(front_glass, rear_glass, dansou, shadow) = bottleparts::glassLayers(*_in);
  if (auto cap = _in->getChildByName("cap")) {
    hasCap_ = true;
    cliputil::takeNoTaps(cap);
    // capHidden_ outlives the frame, so a cap hidden once is hidden again each time its kind is
    // taken.
    if (capHidden_) cap->setVisible(false);
  }
}

// Both lists get one element more than there are slots, so a slot number is its own index and
// element 0 stays null. Markers start as children of this clip and move into the kind frame in
// _frameChange; figures are added by stackFigures.
void TerrariumALL::buildLists() {
  takeSlotCount();
  _secchi_mc.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  _kit_pos_vec.assign(static_cast<size_t>(_secchi_max) + 1, nullptr);
  for (int i = 1; i <= _secchi_max; ++i) {
    _secchi_mc[static_cast<size_t>(i)] = bottleparts::slotFigure(i);
    auto marker = bottleparts::slotMarker(i);
    addChild(marker);
    _kit_pos_vec[static_cast<size_t>(i)] = marker;
  }
}

void TerrariumALL::fillFromOrder(const OrderListManager& list, int rank) {
  for (int i = 1; i <= _secchi_max && static_cast<size_t>(i) < _secchi_mc.size(); ++i) {
    auto& figure = _secchi_mc[static_cast<size_t>(i)];
    if (!figure) continue;
    // A list too short to reach this slot reads as 0, which is handled as an empty slot.
    int kind = static_cast<size_t>(i) < list.position_shuruis.size()
                   ? list.position_shuruis[static_cast<size_t>(i)]
                   : 0;
    int no = static_cast<size_t>(i) < list.position_patterns.size()
                 ? list.position_patterns[static_cast<size_t>(i)]
                 : 0;
    if (kind > 0) {
      figure->_start_set(kind, no);
      figure->_rank_change(rank);
    } else {
      figure->_start_set(0, 0);
      figure->_rank_change(1);
    }
  }
}

void TerrariumALL::fillFromFreeBottle(int bottle) {
  for (int i = 1; i <= _secchi_max && static_cast<size_t>(i) < _secchi_mc.size(); ++i) {
    auto& figure = _secchi_mc[static_cast<size_t>(i)];
    if (!figure) continue;
    BottleServices::Slot s = services_.slot(bottle, i);
    if (!MainConstants::isItem(s.kind, s.no)) s = {};  // stored records are outside input
    figure->_start_set(s.kind, s.no);
    figure->_rank_change(5);
  }
}

// Only the first call creates figures; later calls reuse them. The lists have to be built before
// the two steps that follow, as both walk them.
void TerrariumALL::_set_variable_arr(const OrderListManager& list, int kind, int rank) {
  if (!canReload) buildLists();
  canReload = true;
  fillFromOrder(list, rank);
  _frameChange(kind);
}

void TerrariumALL::_set_free_bottle(int bottle) {
  if (!canReload) buildLists();
  canReload = true;
  // Kept so that _terrarium_reload can read the same bottle again without being told its number.
  free_bottle_no = bottle;
  for (int i = 1; i <= _secchi_max; ++i) {
    auto& figure = _secchi_mc[static_cast<size_t>(i)];
    BottleServices::Slot s = services_.slot(bottle, i);
    if (!MainConstants::isItem(s.kind, s.no)) s = {};
    figure->_start_set(s.kind, s.no);
    figure->_rank_change(s.kind > 0 ? 5 : 0);
  }
  _frameChange(services_.bottleKind(bottle));
}

// Here the frame changes before the fill, the reverse of the build. Either order works once the
// lists exist, because a slot's point does not depend on its item.
void TerrariumALL::_terrarium_reload_avalable(const OrderListManager& list, int kind, int rank) {
  if (!canReload) return _set_variable_arr(list, kind, rank);
  _frameChange(kind);
  fillFromOrder(list, rank);
}

void TerrariumALL::_terrarium_reload_for_free(int bottle) {
  if (!canReload) return _set_free_bottle(bottle);
  free_bottle_no = bottle;
  _frameChange(services_.bottleKind(bottle));
  fillFromFreeBottle(bottle);
}

void TerrariumALL::_terrarium_reload() {
  // free_bottle_no is 0 until a free bottle has been shown, and then there is nothing to read
  // from.
  if (!canReload || free_bottle_no == 0) return;
  fillFromFreeBottle(free_bottle_no);
}

// Adding a child that is already in the frame moves it to the top, so walking stackOrder from 1 to
// SLOTS leaves the last slot of that order in front. The order is asked for nowFrame, so
// takeKindFrame must have run before.
void TerrariumALL::stackFigures(const std::vector<std::shared_ptr<rt::DisplayObject>>& figures) {
  if (!_in) return;
  auto pro = services_.pro();
  if (!pro) return;
  auto order = bottle_layout::stackOrder(*pro, nowFrame);
  for (int k = 1; k <= bottle_layout::SLOTS; ++k) {
    size_t slot = static_cast<size_t>(order[static_cast<size_t>(k)]);
    if (slot < figures.size() && figures[slot]) _in->addChild(figures[slot]);
  }
  // The figures have just been put above the glass, so it is raised to the last index again: with
  // 18 children that is 17.
  if (front_glass && front_glass->parent() == _in)
    _in->setChildIndex(front_glass, _in->numChildren() - 1);
}

// While the glass is being swapped the flag stays at CHECK_NG, which makes both fade methods
// refuse. The old glass's alpha is carried to the new one, so a glass faded to 0.5 stays at 0.5 in
// the next kind.
void TerrariumALL::_frameChange(int kind) {
  kind = bottle_layout::clampKind(kind);
  if (kind == nowFrame) return;
  _alpha_check_flg = CHECK_NG;
  double glassAlpha = front_glass ? front_glass->alpha() : 1.0;
  takeKindFrame(kind, "_in");
  auto pro = services_.pro();
  if (_in && pro) {
    for (int i = 1; i <= _secchi_max && static_cast<size_t>(i) < _kit_pos_vec.size(); ++i) {
      auto p = bottle_layout::slotPoint(*pro, kind, i);
      if (auto& marker = _kit_pos_vec[static_cast<size_t>(i)]) {
        // Markers go in before stackFigures runs, which leaves them below the figures.
        _in->addChild(marker);
        marker->setX(p.x);
        marker->setY(p.y);
        marker->setLook(kind == 2 || kind == 5 ? 2 : 1);
      }
      if (auto& figure = _secchi_mc[static_cast<size_t>(i)]) {
        figure->setX(p.x);
        figure->setY(p.y + bottle_layout::FIGURE_DROP);
      }
    }
    std::vector<std::shared_ptr<rt::DisplayObject>> figs(_secchi_mc.begin(), _secchi_mc.end());
    stackFigures(figs);
  }
  if (front_glass) front_glass->setAlpha(glassAlpha);
  _alpha_check_flg = CHECK_OK;
}

// From alpha 0 four calls give 0.25, 0.5, 0.75 and 1 and return false; the fifth finds 1 and
// returns true. The cap matters for an alpha off these steps, such as 0.9.
bool TerrariumALL::_front_glass_alpha_plus() {
  if (_alpha_check_flg != CHECK_OK || !front_glass) return false;
  if (front_glass->alpha() < 1) {
    front_glass->setAlpha(std::min(1.0, front_glass->alpha() + 0.25));
    return false;
  }
  return true;
}

// Mirrors the fade in: from 1 the fourth call reaches 0 and the fifth returns true.
bool TerrariumALL::_front_glass_alpha_minus() {
  if (_alpha_check_flg != CHECK_OK || !front_glass) return false;
  if (front_glass->alpha() > 0) {
    front_glass->setAlpha(std::max(0.0, front_glass->alpha() - 0.25));
    return false;
  }
  return true;
}

void TerrariumALL::_kit_pos_vis_all(bool visible) {
  for (size_t i = 1; i < _kit_pos_vec.size(); ++i)
    if (_kit_pos_vec[i]) _kit_pos_vec[i]->setVisible(visible);
}

// Starts at 2, so the marker of slot 1 keeps its state.
void TerrariumALL::_kit_pos_vis_plant(bool visible) {
  for (size_t i = 2; i < _kit_pos_vec.size(); ++i)
    if (_kit_pos_vec[i]) _kit_pos_vec[i]->setVisible(visible);
}

// Has an effect only while kind 3 is shown; on another kind the call is not remembered either.
void TerrariumALL::needVisibleAccessory() {
  if (nowFrame != 3 || !_in) return;
  if (auto cap = _in->getChildByName("cap")) {
    cap->setVisible(false);
    capHidden_ = true;
  }
}
