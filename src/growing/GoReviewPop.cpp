/*
 * Runs a dialog of three panels, one visible at a time. _set opens it on the first panel and ties
 * each button to a handler that either switches panels through show() or closes the dialog. Each
 * path ends on the thanks panel, whose button is the one that stores review_flg and starts the
 * close.
 */
#include "growing/GoReviewPop.h"

#include "frame/Main.h"
#include "frame/MyUtil.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/MyFileObject.h"

RT_SYMBOL_NEEDS(GoReviewPop, {.symbol = "GoReviewPop", .stop = 16},
                {.symbol = "GoReviewPop", .stop = 22},
                {.symbol = "GoReviewPop", .child = "_in._enquete_in.good_button"},
                {.symbol = "GoReviewPop", .child = "_in._enquete_in.no_good_button1"},
                {.symbol = "GoReviewPop", .child = "_in._enquete_in.no_good_button2"},
                {.symbol = "GoReviewPop", .child = "_in._review_in._to_review"},
                {.symbol = "GoReviewPop", .child = "_in._review_in._to_next"},
                {.symbol = "GoReviewPop", .child = "_in._thunk_in._to_close"});

namespace {

// The order must match PANEL_ENQUETE, PANEL_REVIEW and PANEL_THANKS (0, 1, 2), because show() uses
// the panel number as an index without a range check.
constexpr const char* kPanels[] = {"_enquete_in", "_review_in", "_thunk_in"};

}  // namespace

GoReviewPop::GoReviewPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toGoReview");
}

std::shared_ptr<rt::DisplayObject> GoReviewPop::child(const char* path) const {
  return cliputil::childAt(*this, std::string("_in.") + path);
}

void GoReviewPop::show(int panel) {
  panel_ = panel;
  for (const char* n : kPanels)
    if (auto p = child(n)) p->setVisible(false);
  if (auto p = child(kPanels[panel])) {
    p->setX(0);
    p->setY(0);
    p->setVisible(true);
  }
}

void GoReviewPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  show(PANEL_ENQUETE);
  auto add = [this](const char* path, std::function<void()> fn) {
    auto b = child(path);
    cliputil::noChildTaps(b);
    _addButton(b, [this, fn = std::move(fn)](rt::MouseEvent&) {
      // Every button goes through this test, so a tap while popStat has another value neither
      // switches the panel nor starts a close.
      if (popStat == 2) fn();
    });
  };
  add("_thunk_in._to_close", [this] {
    if (auto m = main.lock(); m && m->so) m->so->data.set("review_flg", 2);
    _startClose(0);
  });
  // The thanks panel follows at once, without waiting to learn what the player did on the review
  // page.
  add("_review_in._to_review", [this] {
    MyUtil::_review();
    show(PANEL_THANKS);
  });
  add("_review_in._to_next", [this] {
    playSE(SoundMaster::SE_WOOD_BUTTON);
    show(PANEL_THANKS);
  });
  for (const char* n : {"_enquete_in.no_good_button1", "_enquete_in.no_good_button2"})
    add(n, [this] {
      playSE(SoundMaster::SE_WOOD_BUTTON);
      show(PANEL_THANKS);
    });
  add("_enquete_in.good_button", [this] {
    playSE(SoundMaster::SE_WOOD_BUTTON);
    show(PANEL_REVIEW);
  });
}

// The result is always 0, so the caller learns nothing of the answer here; the call serves to
// drive the base dialog's loop.
int GoReviewPop::_play_loop_flg() {
  _popLoop();
  return 0;
}
