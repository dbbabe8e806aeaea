/*
 * Shows the card of one tree or flower and pages its picture through the growth stages. _set2
 * picks the layout for the kind, finds that layout's children, fills the texts from the matching
 * table and selects the clip that holds the stages. The arrows then change now_page, and
 * updatePage brings the picture and the arrows in line with it. _set opens the card and registers
 * the close tap, which starts the closing with 1.
 */
#include "catalog/ZukanPlantPop.h"

#include <algorithm>

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(ZukanPlantPop, {.symbol = "ZukanPlantPop", .label = "open"},
                {.symbol = "ZukanPlantPop", .stop = 16}, {.symbol = "ZukanPlantPop", .stop = 22},
                {.symbol = "ZukanPlantPop", .child = "_in.arrow_left"},
                {.symbol = "ZukanPlantPop", .child = "_in.arrow_right"},
                {.symbol = "ZukanPlantPop", .child = "_in.toClose"},
                {.symbol = "ZukanPlantPop", .child = "_in._namae", .frame = 1},
                {.symbol = "ZukanPlantPop", .child = "_in._setsumei", .frame = 2},
                {.symbol = "ZukanPlantPop", .child = "_in._setsumei_waku", .frame = 2},
                {.symbol = "ZukanPlantPop", .child = "_in.plant_mc", .frame = 1},
                {.symbol = "ZukanPlantPop", .child = "_in.plant_mc", .frame = 2},
                {.symbol = "ZukanFlowerPictures", .frame = 40},
                {.symbol = "ZukanTreePictures", .frame = 10},
                {.symbol = "ZukanFlowerPictures", .child = "_in40", .frame = 40},
                {.symbol = "ZukanTreePictures", .child = "_in10", .frame = 10});

namespace cp = cliputil;

namespace {

// Row `no` of a name table, or nothing when the table lacks it.
const std::vector<std::string>* rowOf(const Pro::TextTable& table, int no) {
  // Row 0 counts as missing: a table of 41 rows answers for 1 to 40, while 0 and 41 give null.
  if (no < 1 || static_cast<size_t>(no) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(no)];
}

// A null row or one too short gives an empty string, so a gap in the table shows as blank text
// instead of a read past the end.
std::string cellOf(const std::vector<std::string>* row, int column) {
  return row && static_cast<size_t>(column) < row->size() ? (*row)[static_cast<size_t>(column)]
                                                          : std::string();
}

}  // namespace

ZukanPlantPop::ZukanPlantPop() : PopUpBase(SYMBOL) {
  backdropPerOpening_ = true;
}

void ZukanPlantPop::onConstruct() {
  PopUpBase::onConstruct();
  in_ = cp::clipAt(*this, "_in");
  if (!in_) return;
  // The arrows are looked up only here, with frame 1 showing; _set2 looks up the other children
  // again after it changes the frame.
  in_->gotoAndStop(1);
  arrow_left = cp::childAt(*in_, "arrow_left");
  arrow_right = cp::childAt(*in_, "arrow_right");
  cp::noChildTaps(arrow_left);
  cp::noChildTaps(arrow_right);
  toClose = cp::childAt(*in_, "toClose");
}

void ZukanPlantPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  _addButton(toClose, [this](rt::MouseEvent& e) { _toClose(e); });
}

void ZukanPlantPop::_set2(int kind, int no) {
  if (!in_) return;
  plant_now_flg = kind;
  const bool tree = kind == RuleConstants::FRAME_PLANT_WOOD;
  // The frame is chosen before the lookups below, because they must find the children of the
  // layout now showing and not those of the last card.
  in_->gotoAndStop(tree ? 2 : 1);
  _namae = cp::textAt(*in_, "_namae");
  _setsumei = cp::textAt(*in_, "_setsumei");
  _setsumei_waku = cp::childAt(*in_, "_setsumei_waku");
  toClose = cp::childAt(*in_, "toClose");
  auto pictures = cp::clipAt(*in_, "plant_mc");
  for (const auto& o : {std::static_pointer_cast<rt::DisplayObject>(_namae),
                        std::static_pointer_cast<rt::DisplayObject>(_setsumei), _setsumei_waku,
                        std::static_pointer_cast<rt::DisplayObject>(pictures)})
    cp::takeNoTaps(o);
  cp::noChildTaps(toClose);
  _addButton(arrow_left, [this](rt::MouseEvent& e) { _page_move_left(e); });
  _addButton(arrow_right, [this](rt::MouseEvent& e) { _page_move_right(e); });

  const std::vector<std::string>* row = nullptr;
  if (auto m = main.lock(); m && m->pro)
    row = rowOf(tree ? m->pro->woodTextVec : m->pro->plantTextVec, no);
  if (!row)
    rt::logError("ZukanPlantPop",
                 "no " + std::string(tree ? "tree " : "flower ") + std::to_string(no));
  cp::setText(_namae, cellOf(row, Pro::TEXT_NO_NAME));
  cp::setText(_setsumei, cellOf(row, Pro::TEXT_NO_SETSUMEI_A) + "\r" +
                             cellOf(row, Pro::TEXT_NO_SETSUMEI_B) + "\r" +
                             cellOf(row, Pro::TEXT_NO_SETSUMEI_C));

  // Cleared first, so that a number the pictures lack does not leave the arrows paging the plant
  // of an earlier call.
  plant_mc = nullptr;
  if (pictures) {
    // The number picks both the frame and the child on it: 7 goes to frame 7 and takes the clip
    // _in7. A number with a frame but no table row still gets its clip, though the pictures are
    // hidden.
    const bool known = no >= 1 && no <= pictures->totalFrames();
    pictures->gotoAndStop(known ? no : 1);
    pictures->setVisible(known && row);
    if (known) plant_mc = cp::clipAt(*pictures, "_in" + std::to_string(no));
  }
  now_page = MIN_PAGE;
  updatePage();
  // Needs the text already set, since its width decides the place: with _setsumei_waku at x 320
  // and text 200 wide, the field goes to 220.
  if (_setsumei && _setsumei_waku)
    _setsumei->setX(_setsumei_waku->x() - _setsumei->textWidth() / 2);
}

// Must follow each change of now_page. On page 1 the left arrow is hidden, on page 5 the right
// one, and on 2 to 4 both show.
void ZukanPlantPop::updatePage() {
  cp::gotoAndStop(plant_mc, now_page);
  cp::show(arrow_left, now_page != MIN_PAGE);
  cp::show(arrow_right, now_page != MAX_PAGE);
}

void ZukanPlantPop::_page_move_left(rt::MouseEvent&) {
  // The limit is tested before the step, which keeps now_page at 1 or above even if a tap arrives
  // on a hidden arrow; a refused tap makes no sound.
  if (popStat != 2 || now_page <= MIN_PAGE) return;
  --now_page;
  updatePage();
  playSE(SoundMaster::SE_WOOD_BUTTON);
}

void ZukanPlantPop::_page_move_right(rt::MouseEvent&) {
  if (popStat != 2 || now_page >= MAX_PAGE) return;
  ++now_page;
  updatePage();
  playSE(SoundMaster::SE_WOOD_BUTTON);
}

void ZukanPlantPop::_toClose(rt::MouseEvent&) {
  _startClose(1);
}
