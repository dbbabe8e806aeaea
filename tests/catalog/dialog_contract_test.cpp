// The dialog contract, held once over every dialog of the game built on the dialog base: taps do
// nothing until the dialog is fully open and nothing once it closes; the result comes once, on
// the closing's last frame, after the close callback; a reopened dialog starts clean.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalog/DiscardPop.h"
#include "catalog/GrowPop.h"
#include "catalog/RewardPop.h"
#include "catalog/TutorialPanelPop.h"
#include "catalog/ZukanObjPop.h"
#include "catalog/ZukanPlantPop.h"
#include "catalog_fixture.h"
#include "frame/PopUpBase.h"
#include "growing/AsobiPop.h"
#include "growing/DougaPop.h"
#include "growing/GoReviewPop.h"
#include "growing/KeepUpPop.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/PopRankUp.h"
#include "platform/display/DisplayTree.h"
#include "state/MyFileObject.h"

namespace {

using Pop = std::shared_ptr<PopUpBase>;
using Obj = std::shared_ptr<rt::DisplayObject>;

// One way through a dialog: how it is opened and filled, which button closes it, and the result.
struct Road {
  // Receives the close callback and passes it to the dialog's own opening call, together with
  // whatever the dialog needs to be filled.
  std::function<void(PopUpBase&, std::function<void()>)> open;
  // A lookup instead of a pointer, because the table is built before any dialog exists.
  std::function<Obj(PopUpBase&)> button;
  // Expected from the poll on the frame the closing ends. It may be 0, which is also the answer of
  // an idle poll, so the end is recognised by the dialog's state and not by this value.
  int result;
  // Buttons tapped first, once the dialog is open, that lead to the closing one.
  std::vector<const char*> before = {};
};

// A dialog with two ways through it. The first test takes the first road; the second test takes
// both on the same object, so where the roads differ, a leftover from the first opening shows up
// in the second.
struct DialogCase {
  const char* name;
  std::function<Pop()> make;
  std::function<int(PopUpBase&)> poll;
  Road first;
  Road second;  // taken on the reopening
  // Set for a dialog whose closing hands its result to the opener, which then parks it and so
  // fires the close callback (the video-ticket dialog's _out_close).
  std::function<void(PopUpBase&)> openerParks = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DialogCase. Failures then show the row's name instead of the struct's bytes.
void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.name;
}

// The cast is unchecked: a road that names a dialog type may be used only in rows whose maker
// creates that type.
template <class T>
T& as(PopUpBase& p) {
  return static_cast<T&>(p);
}
Obj at(PopUpBase& p, const char* path) {
  return rt::findByPath(p, path);
}
int flg(PopUpBase& p) {
  return p._play_loop_flg();
}
// The reward and rank-up dialogs are polled through this call, the others in the table through the
// flag call above.
int intPoll(PopUpBase& p) {
  return p._play_loop_int();
}

// The form swaps the meaning of the buttons. In the discard form toClose goes on with 1 and
// growStartButton cancels with 0; in the normal form toClose cancels with 0. The form is chosen
// before the dialog opens and the picture is set after.
Road growRoad(bool discard, const char* button, int result) {
  return {[discard](PopUpBase& p, std::function<void()> cb) {
            as<GrowPop>(p).switchMode(discard);
            p._set(std::move(cb));
            as<GrowPop>(p).setWithPicture(14);
          },
          [button](PopUpBase& p) { return at(p, button); }, result};
}

// The discard button gives 2 when an order is to be grown next and 1 when not; toClose gives 0 in
// the plain form.
Road discardRoad(bool grow, const char* button, int result) {
  return {[grow](PopUpBase& p, std::function<void()> cb) {
            p._set(std::move(cb));
            as<DiscardPop>(p).setWithGrow(grow);
          },
          [button](PopUpBase& p) { return at(p, button); }, result};
}

// The reward dialog closes order 3; the stored tutorial stage decides the result.
Road rewardRoad(int tutorialStage, int result) {
  // Everything is stored again at each opening, because the reward dialog closes the order and a
  // reopening would otherwise find none. Stage 0 leads to result 2 and stage 3 to result 1.
  return {[tutorialStage](PopUpBase& p, std::function<void()> cb) {
            auto m = Main::getInstance();
            m->so->data.set("order_no", 3);
            m->so->data.set("tutorial_flg", tutorialStage);
            p._set(std::move(cb));
            as<RewardPop>(p)._set_reward();
          },
          [](PopUpBase& p) { return at(p, "_in.toClose"); }, result};
}

// Shared by the three tutorial panels, which need no filling after they open.
Road panelRoad() {
  return {[](PopUpBase& p, std::function<void()> cb) { p._set(std::move(cb)); },
          [](PopUpBase& p) { return at(p, "_in.toClose"); }, 1};
}

// The two openings of the plant dialog use different plants, 2/7 and then 1/3, so the second fill
// has to replace the first.
Road plantRoad(int kind, int no) {
  return {[kind, no](PopUpBase& p, std::function<void()> cb) {
            p._set(std::move(cb));
            as<ZukanPlantPop>(p)._set2(kind, no);
          },
          [](PopUpBase& p) { return at(p, "_in.toClose"); }, 1};
}

Road objRoad(int series, int no) {
  return {[series, no](PopUpBase& p, std::function<void()> cb) {
            p._set(std::move(cb));
            as<ZukanObjPop>(p)._set2(series, no);
          },
          [](PopUpBase& p) { return at(p, "_in.toClose"); }, 1};
}

// For dialogs opened by _set alone. The review dialog's roads borrow just its opening function and
// supply their own button and steps.
Road plainRoad(const char* button, int result) {
  return {[](PopUpBase& p, std::function<void()> cb) { p._set(std::move(cb)); },
          [button](PopUpBase& p) { return at(p, button); }, result};
}

// The video-ticket dialog off the growing screen is in its bottle form; without a video it
// shows its close button alone.
Road dougaRoad() {
  // Opens through _set_ng instead of _set, and asks the dialog itself for its button instead of
  // searching by path.
  return {[](PopUpBase& p, std::function<void()> cb) { as<DougaPop>(p)._set_ng(std::move(cb)); },
          [](PopUpBase& p) { return as<DougaPop>(p).button("toClose"); }, DougaPop::FLG_CLOSE};
}

// The rank-up dialog for order 4 growing at rank 2.
Road rankUpRoad() {
  // The order and its rank are stored before the dialog opens and is filled, and again on the
  // reopening.
  return {[](PopUpBase& p, std::function<void()> cb) {
            auto m = Main::getInstance();
            m->so->data.set("order_no", 4);
            m->so->data.set("order_lv", 2);
            p._set(std::move(cb));
            as<PopRankUp>(p)._set_rankup();
          },
          [](PopUpBase& p) { return at(p, "_in.toClose"); }, 1};
}

// Gives a factory, not a dialog, so that each test creates its own object in SetUp and shares no
// state with another row.
template <class T>
std::function<Pop()> maker() {
  return [] { return std::make_shared<T>(); };
}

// Each row runs through both tests below, and its name becomes part of the test's name. The review
// rows reach the same thanks panel by two routes: directly after no_good_button1, or through
// good_button and then the review panel's _to_next.
const DialogCase kDialogs[] = {
    {"GrowPopDiscardFormProceedsThenNormalFormCancels", maker<GrowPop>(), flg,
     growRoad(true, "_in.toClose", 1), growRoad(false, "_in.toClose", 0)},
    {"GrowPopDiscardFormCancels", maker<GrowPop>(), flg, growRoad(true, "_in.growStartButton", 0),
     growRoad(true, "_in.toClose", 1)},
    {"DiscardPopGrowFormThenPlain", maker<DiscardPop>(), flg,
     discardRoad(true, "_in.discardButton", 2), discardRoad(false, "_in.discardButton", 1)},
    {"DiscardPopCancelsThenDiscards", maker<DiscardPop>(), flg,
     discardRoad(false, "_in.toClose", 0), discardRoad(true, "_in.discardButton", 2)},
    {"RewardPopFirstCompletionThenLater", maker<RewardPop>(), intPoll, rewardRoad(0, 2),
     rewardRoad(3, 1)},
    {"UseCatalogPop", maker<UseCatalogPop>(), flg, panelRoad(), panelRoad()},
    {"ManualPSummaryPop", maker<ManualPSummaryPop>(), flg, panelRoad(), panelRoad()},
    {"MilestonePop", maker<MilestonePop>(), flg, panelRoad(), panelRoad()},
    {"ZukanPlantPopFlowerThenTree", maker<ZukanPlantPop>(), flg, plantRoad(2, 7), plantRoad(1, 3)},
    {"ZukanObjPop", maker<ZukanObjPop>(), flg, objRoad(2, 9), objRoad(5, 50)},
    {"KeepUpPop", maker<KeepUpPop>(), flg, plainRoad("_in.toClose", 0),
     plainRoad("_in.toClose", 0)},
    {"NoCatalogPop", maker<NoCatalogPop>(), flg, plainRoad("_in.toClose", 0),
     plainRoad("_in.toClose", 0)},
    {"DougaPopBottleFormWithoutVideo", maker<DougaPop>(), flg, dougaRoad(), dougaRoad(),
     [](PopUpBase& p) { as<DougaPop>(p)._out_close(); }},
    {"AsobiPop", maker<AsobiPop>(), flg, plainRoad("_in.toClose", 0), plainRoad("_in.toClose", 0)},
    {"OptionPop", maker<OptionPop>(), flg, plainRoad("_in.toClose", 0),
     plainRoad("_in.toClose", 0)},
    {"ManualGSummaryPop", maker<ManualGSummaryPop>(), flg,
     plainRoad("_in.toClose", ManualGSummaryPop::FLG_PLAY),
     plainRoad("_in.toClose", ManualGSummaryPop::FLG_PLAY)},
    {"GoReviewPopThroughItsThanks", maker<GoReviewPop>(), flg,
     Road{plainRoad("_in._thunk_in._to_close", 0).open,
          [](PopUpBase& p) { return at(p, "_in._thunk_in._to_close"); },
          0,
          {"_in._enquete_in.no_good_button1"}},
     Road{plainRoad("_in._thunk_in._to_close", 0).open,
          [](PopUpBase& p) { return at(p, "_in._thunk_in._to_close"); },
          0,
          {"_in._enquete_in.good_button", "_in._review_in._to_next"}}},
    {"PopRankUp", maker<PopRankUp>(), intPoll, rankUpRoad(), rankUpRoad()},
};

class DialogContract : public catalogtest::DialogRun,
                       public ::testing::WithParamInterface<DialogCase> {
 protected:
  // The base set-up comes first because the run it prepares is used here to put the dialog on the
  // stage.
  void SetUp() override {
    DialogRun::SetUp();
    pop = GetParam().make();
    pop->initialize();
    run->main()->addChild(pop);
  }
  catalogtest::Player player() { return catalogtest::Player{*run->host}; }
  // One frame as the opener sees it: the host advances first, then the dialog is polled exactly
  // once. Polling more often would lose a result that is given a single time.
  int frame() {
    run->host->step();
    return GetParam().poll(*pop);
  }
  // The counter restarts here, so a count of 1 after the second closing belongs to the second
  // opening alone. The callback also notes the dialog's state at that moment, which has to be 0.
  void open(const Road& road) {
    calls = 0;
    road.open(*pop, [this] {
      ++calls;
      statAtCallback = pop->getPopStat();
    });
  }
  // Frames until the dialog is open; taps on its button on the way do nothing.
  void openFully(const Road& road) {
    // The states are 1 opening, 2 open, 3 closing and 0 closed. The limit of 200 frames ends a
    // stuck opening, and the final assertion then reports it. A fatal assertion leaves just this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    for (int i = 0; i < 200 && pop->getPopStat() == 1; ++i) {
      player().tap(road.button(*pop));
      ASSERT_EQ(pop->getPopStat(), 1) << "a tap before the dialog is open does nothing";
      ASSERT_EQ(frame(), 0);
    }
    ASSERT_EQ(pop->getPopStat(), 2);
  }
  // Closes through the road's button; the frames until the result.
  int close(const Road& road) {
    // Steps inside the dialog, such as an answer in the review dialog, must not start the closing.
    // A frame passes after each tap before the next button is looked up.
    for (const char* path : road.before) {
      player().tap(at(*pop, path));
      EXPECT_EQ(pop->getPopStat(), 2) << path << " keeps the dialog open";
      frame();
    }
    player().tap(road.button(*pop));
    EXPECT_EQ(pop->getPopStat(), 3);
    player().tap(road.button(*pop));  // a second tap acts no more
    for (int i = 0; i < 60; ++i) {
      // Taken before the frame, so that a 0 here and a 1 afterwards prove the callback ran in the
      // very frame that ended the closing, neither earlier nor later.
      const int before = calls;
      const int r = frame();
      if (pop->getPopStat() == 0) {
        EXPECT_EQ(before, 0);
        // Here the closing alone must not fire the callback. The count is still 0 when the result
        // is out and becomes 1 once the opener parks the dialog.
        if (GetParam().openerParks) {
          EXPECT_EQ(calls, 0) << "the opener parks it";
          GetParam().openerParks(*pop);
        }
        EXPECT_EQ(calls, 1) << "the callback runs once the closing has ended, before the result "
                               "is acted on";
        return r;
      }
      // While the closing is still playing, the result must not come out early.
      EXPECT_EQ(r, 0);
    }
    // ADD_FAILURE is used because FAIL returns without a value and cannot stand in a function that
    // returns int.
    ADD_FAILURE() << "the dialog never closed";
    return -1;
  }

  Pop pop;
  int calls = 0;
  // Stays at -1 until a callback has run, so a missing callback cannot pass for state 0.
  int statAtCallback = -1;
};

TEST_P(DialogContract, TakesTapsOnlyWhileOpenAndHandsItsResultOutOnceAfterTheCallback) {
  const DialogCase& c = GetParam();
  // Before its first opening the dialog is already hidden and parked at PARK_X, the same resting
  // place it has to return to after closing.
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(pop->x(), PopUpBase::PARK_X);
  open(c.first);
  EXPECT_EQ(pop->getPopStat(), 1);
  EXPECT_EQ(pop->x(), 0);
  ASSERT_NO_FATAL_FAILURE(openFully(c.first));
  // Being open means the timeline has halted on the stop frame, not merely that the state has
  // changed.
  EXPECT_EQ(pop->currentFrame(), pop->stopFrame());
  EXPECT_EQ(close(c.first), c.first.result);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(statAtCallback, 0);
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(pop->x(), PopUpBase::PARK_X);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(), 0) << "the result comes once";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(run->current(), "TitleScene") << "no tap reached the screen behind";
}

TEST_P(DialogContract, AReopenedDialogStartsClean) {
  const DialogCase& c = GetParam();
  open(c.first);
  ASSERT_NO_FATAL_FAILURE(openFully(c.first));
  // Kept to compare with the reopened dialog: a second opening must find the same four frames.
  const int labels[] = {pop->openFrame(), pop->stopFrame(), pop->closeFrame(), pop->endFrame()};
  ASSERT_EQ(close(c.first), c.first.result);
  // The same object is opened again without being rebuilt, and has to be back on its opening frame
  // at once. In the first grow row the roads expect 1 and then 0, so a result kept from the first
  // round would fail.
  open(c.second);
  EXPECT_EQ(pop->currentFrame(), pop->openFrame());
  ASSERT_NO_FATAL_FAILURE(openFully(c.second));
  EXPECT_EQ(close(c.second), c.second.result) << "the second opening answers for itself";
  EXPECT_EQ(calls, 1);
  const int again[] = {pop->openFrame(), pop->stopFrame(), pop->closeFrame(), pop->endFrame()};
  EXPECT_TRUE(std::equal(std::begin(labels), std::end(labels), std::begin(again)));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogContract, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
