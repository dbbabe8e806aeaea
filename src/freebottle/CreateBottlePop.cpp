/*
 * Lets the player pick one of several bottle kinds and confirm it. _set opens the pop-up, wires
 * the buttons and clears the choice; an icon tap records the kind and enables Create; the Create
 * button closes the pop-up and marks the result. selectedIconNo, where 0 means no choice, and
 * isCreate carry the outcome.
 */
#include "freebottle/CreateBottlePop.h"

#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(CreateBottlePop, {.symbol = "CreateBottlePop", .label = "open"},
                {.symbol = "CreateBottlePop", .stop = 1}, {.symbol = "CreateBottlePop", .stop = 16},
                {.symbol = "CreateBottlePop", .stop = 22},
                {.symbol = "CreateBottlePop", .child = "_in.toClose"},
                {.symbol = "CreateBottlePop", .child = "_in.toCreate"},
                {.symbol = "CreateBottlePop", .child = "_in.icon1._select"},
                {.symbol = "CreateBottlePop", .child = "_in.icon5._select"},
                {.symbol = "CreateBottleIcon", .frames = 5});

namespace cp = cliputil;

CreateBottlePop::CreateBottlePop() : PopUpBase(SYMBOL) {
  setName("toCreateBottle");
}

void CreateBottlePop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  // Without the inner clip the icons stay null and button() returns null, which the later steps
  // check for.
  if (!in_) return;
  cp::noChildTaps(cp::childAt(*in_, "toClose"));
  cp::noChildTaps(cp::childAt(*in_, "toCreate"));
  for (int k = 1; k <= KIND_COUNT; ++k)
    icons_[static_cast<size_t>(k)] = cp::clipAt(*in_, "icon" + std::to_string(k));
}

// Kinds count from 1 and index the array directly, so slot 0 is never handed out; anything out of
// range gives null.
std::shared_ptr<rt::MovieClip> CreateBottlePop::icon(int kind) const {
  return kind >= 1 && kind <= KIND_COUNT ? icons_[static_cast<size_t>(kind)] : nullptr;
}

std::shared_ptr<rt::DisplayObject> CreateBottlePop::button(const char* name) const {
  return in_ ? cp::childAt(*in_, name) : nullptr;
}

// Changes the look and the click flag together, so a greyed Create button does not still take
// taps.
void CreateBottlePop::setCreateLive(bool live) {
  auto create = button("toCreate");
  auto cm = clickManager();
  if (!create || !cm) return;
  cm->setDefaultMeido(create, live ? 0 : GREYED);
  cm->setClickFlg(create, live);
}

void CreateBottlePop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  _addButton(button("toClose"), [this](rt::MouseEvent& e) { _toClose(e); });
  _addButton(button("toCreate"), [this](rt::MouseEvent&) { onCreateButton(); });
  // Comes after Create has been registered as a button, so the disabled state is applied to a
  // known button.
  setCreateLive(false);
  for (int k = 1; k <= KIND_COUNT; ++k) {
    const auto& ic = icons_[static_cast<size_t>(k)];
    if (!ic) continue;
    cp::noChildTaps(ic);
    cp::show(cp::childAt(*ic, "_select"), false);
    // The icon clip has one frame per kind, so kind 3 shows frame 3.
    ic->gotoAndStop(k);
    _addButton(ic, [this, k](rt::MouseEvent&) { onBottleIcon(k); });
    if (auto cm = clickManager()) cm->setKey(ic, k);
  }
  selectedIconNo = 0;
  isCreate = false;
}

void CreateBottlePop::_onOpened() {
  // Create waits for a kind.
  if (selectedIconNo == 0) setCreateLive(false);
}

// Taps count only while popStat is 2. If 3 is tapped first, Create goes live and 3 is marked;
// tapping 5 then unmarks 3 and marks 5. Tapping the chosen icon again hides and reshows its mark,
// so a choice can be moved but not cleared.
void CreateBottlePop::onBottleIcon(int kind) {
  if (popStat != 2 || kind < 1 || kind > KIND_COUNT) return;
  if (selectedIconNo == 0)
    setCreateLive(true);
  else if (const auto& was = icon(selectedIconNo))
    cp::show(cp::childAt(*was, "_select"), false);
  selectedIconNo = kind;
  if (const auto& ic = icon(kind)) cp::show(cp::childAt(*ic, "_select"), true);
  playSE(SoundMaster::SE_ICON_CLICK);
}

void CreateBottlePop::onCreateButton() {
  if (selectedIconNo == 0) return;
  // isCreate is set only when _startClose accepts the request, so a refused close does not count
  // as a confirmation.
  if (_startClose(1, SoundMaster::SE_GAMEN_MOVE)) isCreate = true;
}
