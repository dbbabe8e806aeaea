// The bottle side of the edit panel: markers, placing, selecting, removing, the close-save.
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "freebottle/KisekaePop.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/PutDownClips.h"
#include "growing/TerrariumALL.h"
#include "state/SaveData.h"

namespace {

constexpr int TREE = RuleConstants::FRAME_PLANT_WOOD;
constexpr int OBJ = RuleConstants::FRAME_OBJ;
constexpr int NONE = RuleConstants::FRAME_NONE;

}  // namespace

// Slot numbers start at 1, so element 0 is refused like a number past the end. Null also stands
// for a bottle that is gone, as the panel holds it weakly.
std::shared_ptr<OrnamentBase> KisekaePop::figure(int slot) const {
  auto t = terrarium_.lock();
  if (!t || slot < 1 || slot >= static_cast<int>(t->_secchi_mc.size())) return nullptr;
  return t->_secchi_mc[static_cast<size_t>(slot)];
}

std::shared_ptr<KitPos> KisekaePop::marker(int slot) const {
  auto t = terrarium_.lock();
  if (!t || slot < 1 || slot >= static_cast<int>(t->_kit_pos_vec.size())) return nullptr;
  return t->_kit_pos_vec[static_cast<size_t>(slot)];
}

// Built from the figures, not from the save, so the rules see a placement as soon as _start_set
// has changed the figure.
secchi::Slots KisekaePop::slots() const {
  secchi::Slots s;
  for (int i = 1; i <= secchi::SLOT_COUNT; ++i)
    if (auto f = figure(i)) s[i] = secchi::Item::of(f->myShurui, f->myNo);
  return s;
}

void KisekaePop::figureTakesTaps(int slot, bool take) {
  if (auto f = figure(slot)) {
    f->setMouseEnabled(take);
    if (auto c = clicks()) c->setClickFlg(f, take);
  }
}

void KisekaePop::figuresTakeTaps(bool take) {
  for (int s = 1; s <= secchi::SLOT_COUNT; ++s) figureTakesTaps(s, take);
}

void KisekaePop::markersTakeTaps(bool take) {
  auto c = clicks();
  for (int s = 1; s <= secchi::SLOT_COUNT; ++s) {
    auto k = marker(s);
    if (!k) continue;
    k->setMouseEnabled(take);
    if (c) c->setClickFlg(k, take);
  }
}

void KisekaePop::hideAllMarkers() {
  if (auto t = terrarium_.lock()) t->_kit_pos_vis_all(false);
}

void KisekaePop::showMarkersFor(int kind) {
  if (kind == TREE)
    pos_vis_blanc_for_wood(true);
  else
    pos_vis_blanc_for_flower(true);
}

// One call settles the marker of each slot, hiding as well as showing: with true, free slots other
// than the tree's appear, while filled ones and the tree slot disappear. Objects come through here
// too, by way of showMarkersFor.
void KisekaePop::pos_vis_blanc_for_flower(bool visible) {
  const secchi::Slots s = slots();
  for (int i = 1; i <= secchi::SLOT_COUNT; ++i)
    if (auto k = marker(i)) k->setVisible(i != secchi::TREE_SLOT && !s.holds(i) && visible);
}

void KisekaePop::pos_vis_blanc_for_wood(bool visible) {
  const secchi::Slots s = slots();
  for (int i = 1; i <= secchi::SLOT_COUNT; ++i)
    if (auto k = marker(i)) k->setVisible(i == secchi::TREE_SLOT && !s.holds(i) && visible);
}

void KisekaePop::registerMarkersForPlacing() {
  auto c = clicks();
  if (!c) return;
  std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
  for (int s = 1; s <= secchi::SLOT_COUNT; ++s) {
    auto k = marker(s);
    if (!k) continue;
    k->setMouseChildren(false);
    c->addEventListener(k, [w, s](rt::MouseEvent&) {
      if (auto p = w.lock()) p->_toSecchi(s);
    });
    c->setKey(k, s);
    // Copies the marker's present state instead of enabling it: after _tab_reload_to_obj_plant has
    // switched the markers off, they hold a listener but wait for armPlacing.
    c->setClickFlg(k, k->mouseEnabled());
  }
}

// The saved record, not the figure, decides which slots can be selected, so a change must reach
// the save before this runs. Kind 2 with number 5 gets a listener; kind 2 with number 0 loses it.
void KisekaePop::_shoji_bottle_update() {
  auto m = app();
  auto c = clicks();
  std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
  for (int s = 1; s <= secchi::SLOT_COUNT; ++s) {
    auto f = figure(s);
    if (!f) continue;
    int kind = 0, no = 0;
    if (m && m->saveData) {
      rt::Value rec = m->saveData->free_secchi_ornament_load(free_bottle_no, s);
      kind = rec.at(SaveData::PLANT_OBJ_SHURUI).asInt();
      no = rec.at(SaveData::PLANT_OBJ_BANGOU).asInt();
    }
    f->setAlpha(1);
    if (no > 0 && kind >= 1 && kind <= 3 && c) {
      c->addEventListener(f, [w, s](rt::MouseEvent&) {
        if (auto p = w.lock()) p->_toSelect_obj_plant_field(s);
      });
      c->setKey(f, s);
      c->setKeySUB(f, s);
      f->setMouseEnabled(true);
      c->setClickFlg(f, true);
    } else if (c) {
      c->removeEventListener(f);
    }
  }
}

// Markers take the taps and figures give them up, so a tap in the bottle places instead of
// selecting. _toSecchi insists on secchi_flg being 1; selecting a movable item sets it to 2.
void KisekaePop::armPlacing(const secchi::Item& item) {
  markersTakeTaps(true);
  figuresTakeTaps(false);
  showMarkersFor(item.kind);
  secchi_flg = 1;
  placing_.choose(slots(), item);
}

// Turns a tap on a marker into a placement: the rule judges it, then the figure is set up, saved
// and hidden while the effect plays in its place. Taps during an effect are dropped, since one
// putAnimation_ and one animationNo track it.
void KisekaePop::_toSecchi(int slot) {
  if (isPutAnimation || secchi_flg != 1 || !placing_.armed) return;
  secchi::Slots s = slots();
  const secchi::Item item = placing_.chosen;
  const secchi::PlaceTap tap = placing_.tap(s, slot);
  if (tap == secchi::PlaceTap::Ignored) return;
  if (auto before = marker(mySecchi)) before->stop();
  if (auto k = marker(slot)) k->play();
  mySecchi = slot;
  auto f = figure(slot);
  if (!f) return;
  std::shared_ptr<rt::MovieClip> effect;
  if (item.kind == OBJ) {
    putAnimeForObj_->setObject(item.no);
    effect = putAnimeForObj_;
  } else {
    putAnimeForPlant_->setPlant(item.kind, item.no);
    effect = putAnimeForPlant_;
  }
  // The save below reads the figure back, so the figure changes first, and cancelSelectedPlant
  // comes later still because it looks at the saved record. showMarkersFor must follow as well, or
  // the slot just filled would count as free and keep its marker.
  f->_start_set(item.kind, item.no);
  f->_rank_change(OrnamentBase::RANK_MAX);
  if (auto m = app(); m && m->saveData)
    m->saveData->free_secchi_ornament_save(free_bottle_no, slot, f->myShurui, f->myNo);
  f->setVisible(false);
  effect->setX(f->x());
  effect->setY(f->y());
  effect->setVisible(true);
  effect->gotoAndPlay(2);
  if (auto t = terrarium_.lock(); t && t->_in) t->_in->addChild(effect);  // on top again
  isPutAnimation = true;
  animationNo = slot;
  putAnimation_ = effect;
  showMarkersFor(item.kind);
  if (tap == secchi::PlaceTap::PlacedLast) cancelSelectedPlant();
}

// Changes nothing while the clip still plays, so it can be polled. A clip that no longer exists
// counts as finished; otherwise the figure would stay hidden and further placing stay blocked.
void KisekaePop::endPutAnimation() {
  if (!isPutAnimation) return;
  auto effect = putAnimation_.lock();
  if (effect && effect->isPlaying()) return;
  if (effect) effect->setVisible(false);
  if (auto f = figure(animationNo)) f->setVisible(true);
  isPutAnimation = false;
  placing_.effectEnded();
}

void KisekaePop::_toSelect_obj_plant_field(int slot) {
  auto f = figure(slot);
  if (!f || secchi::Item::of(f->myShurui, f->myNo).empty()) return;
  hideHighlight();
  mySelect_shoji_no = slot;
  playSE(SoundMaster::SE_ICON_CLICK);
  const int kind = f->myShurui;
  // Trees can be removed but not moved, so they skip this part and the figures stay tappable. For
  // the rest, move_ reaches the screen's _plant_move, which points the markers at _toMove and
  // shows the free ones.
  if (kind != TREE) {
    markersTakeTaps(true);
    figuresTakeTaps(false);
    placing_.cancel();
    if (move_) move_(slot);
    secchi_flg = 2;
  }
  rejectShow(kind == OBJ ? 2 : 1);
  // A copy of the item is laid over the chosen figure, and a tap on it undoes the selection. The
  // figure of a movable item could not take that tap, having just been switched off.
  if (ornamentFlashAnime_) {
    if (auto in =
            std::dynamic_pointer_cast<OrnamentBase>(ornamentFlashAnime_->getChildByName("_in"))) {
      in->_start_set(kind, f->myNo);
      in->_rank_change(OrnamentBase::RANK_MAX);
    }
    ornamentFlashAnime_->setX(f->x());
    ornamentFlashAnime_->setY(f->y());
    ornamentFlashAnime_->setVisible(true);
    ornamentFlashAnime_->setMouseEnabled(true);
    if (auto c = clicks()) {
      std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
      c->addEventListener(ornamentFlashAnime_, [w](rt::MouseEvent&) {
        if (auto p = w.lock()) p->onSameOrnament();
      });
      c->setClickFlg(ornamentFlashAnime_, true);
    }
  }
}

void KisekaePop::onSameOrnament() {
  deselectPlaced();
}

void KisekaePop::deselectPlaced() {
  mySelect_shoji_no = 0;
  hideAllMarkers();
  markersTakeTaps(false);
  if (ornamentFlashAnime_) {
    ornamentFlashAnime_->setVisible(false);
    ornamentFlashAnime_->setMouseEnabled(false);
  }
  figuresTakeTaps(true);
  _shoji_bottle_update();
  rejectHide();
}

// With a placed item selected the button removes it, otherwise it drops the choice made in the
// list. Slot and sound are settled before pull_, because the screen's _plant_pull empties the
// figure and resets mySelect_shoji_no.
void KisekaePop::_toReject() {
  if (my_tab_no != TAB_PLANT && my_tab_no != TAB_OBJECT) return;
  if (mySelect_shoji_no > 0) {
    const int slot = mySelect_shoji_no;
    auto f = figure(slot);
    playSE(f && f->myShurui == OBJ ? SoundMaster::SE_OKIMONO_HAZUSHI : SoundMaster::SE_PUT_PLANT);
    if (pull_) pull_(slot);
    rejectHide();
    if (auto c = clicks(); c && toReject_) c->setClickFlg(toReject_, false);
    return;
  }
  if (placing_.armed || mySelect_group > 0) cancelSelectedPlant();
}

void KisekaePop::cancelSelectedPlant() {
  rejectHide();
  hideAllMarkers();
  markersTakeTaps(false);
  hideHighlight();
  placing_.cancel();
  mySelect_group = mySelect_no = 0;
  if (toReject_)
    if (auto in = std::dynamic_pointer_cast<rt::MovieClip>(toReject_->getChildByName("_in")))
      in->gotoAndStop(3);
  figuresTakeTaps(true);
  _shoji_bottle_update();
}

// Returns the panel to nothing chosen after a removal or a move. mySelect_shoji_no is tested
// before it is zeroed, as it tells whether the button and the copy may be showing. The last step
// gives the markers their placing listener again, since a move ends by removing the listeners they
// had.
void KisekaePop::_tab_reload_to_obj_plant() {
  hideHighlight();
  figuresTakeTaps(true);
  markersTakeTaps(false);
  hideAllMarkers();
  if (my_tab_no != TAB_PLANT && my_tab_no != TAB_OBJECT) return;
  _shoji_bottle_update();
  if (mySelect_shoji_no > 0) {
    rejectHide();
    if (ornamentFlashAnime_) {
      ornamentFlashAnime_->setVisible(false);
      ornamentFlashAnime_->setMouseEnabled(false);
    }
  }
  placing_.cancel();
  mySelect_group = mySelect_no = 0;
  mySelect_shoji_no = 0;
  registerMarkersForPlacing();
}

void KisekaePop::backMoveRejectButton() {
  rejectHide();
  if (ornamentFlashAnime_) {
    ornamentFlashAnime_->setVisible(false);
    ornamentFlashAnime_->setMouseEnabled(false);
  }
}

void KisekaePop::rejectShow(int face) {
  if (!toReject_) return;
  if (auto c = clicks()) c->setClickFlg(toReject_, true);
  rejectShown_ = true;
  toReject_->setVisible(true);
  toReject_->setMouseEnabled(true);
  toReject_->gotoAndPlay(2);
  if (auto in = std::dynamic_pointer_cast<rt::MovieClip>(toReject_->getChildByName("_in")))
    in->gotoAndStop(face);
}

void KisekaePop::rejectHide() {
  if (!toReject_) return;
  // Only a shown button plays its hide part; a hidden one stays as it is.
  if (rejectShown_) toReject_->gotoAndPlay(21);
  rejectShown_ = false;
  toReject_->setMouseEnabled(false);
}

// _set runs before the fields are read, so the values stored are those the figure holds after it.
// Empty figures are written too, which overwrites whatever a vacated slot had in the save.
void KisekaePop::_secchi_saving() {
  auto m = app();
  for (int s = 1; s <= secchi::SLOT_COUNT; ++s) {
    auto f = figure(s);
    if (!f) continue;
    f->_set();
    const int kind = f->myShurui == NONE ? NONE : f->myShurui;
    if (m && m->saveData) m->saveData->free_secchi_ornament_save(free_bottle_no, s, kind, f->myNo);
  }
}
