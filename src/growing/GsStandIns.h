#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/PopUpBase.h"
#include "platform/display/MovieClip.h"

// Stand-ins that hold the places of the growing screen's pieces still to be built (the rank-up
// dialog, the settings, how-to-play and review dialogs, the tutorial summary and the item
// label), so that the screen's dialog queue runs complete. Each shows a labelled panel with one
// button; they give way to the real pieces as those land.

// A dialog with a title, a text and one button that closes it; its poll reports `result` on
// the frame it has closed.
class GsNotePop : public PopUpBase {
 public:
  GsNotePop(const std::string& symbol, int result, PopUpContext ctx = context());
  void _set(std::function<void()> closeFunc) override;
  std::shared_ptr<rt::DisplayObject> okButton() const;
  void setTexts(const std::string& title, const std::string& body);

 protected:
  void _toOk(rt::MouseEvent&) override { _startClose(result_, "close"); }

 private:
  int result_;
};

// The rank-up dialog's stand-in: _set_rankup(rank) names the new rank; its poll returns 1
// once, at the end of its close animation, after the close callback.
class GsRankUpPop : public GsNotePop {
 public:
  static constexpr const char* SYMBOL = "GsRankUpPop";
  explicit GsRankUpPop(PopUpContext ctx = context()) : GsNotePop(SYMBOL, 1, std::move(ctx)) {}
  void _set_rankup(int rank);
  int rank = 0;
};

// The tutorial summary's stand-in: result 1 on closing (the screen then shows the wetness hint).
class GsSummaryPop : public GsNotePop {
 public:
  static constexpr const char* SYMBOL = "GsSummaryPop";
  explicit GsSummaryPop(PopUpContext ctx = context()) : GsNotePop(SYMBOL, 1, std::move(ctx)) {}
};

// The item label's stand-in: the tapped item's name on a card.
class GsCellMenu : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "GsCellMenu";
  GsCellMenu();
  void _set_stat(int slot, int kind, int no);
  void _remove() {}
  int slot = 0, kind = 0, no = 0;
};

void registerGrowingStandIns();
