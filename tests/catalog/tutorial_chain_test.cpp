// The first completion's chain as the catalog drives it: the reward dialog answers 2, and each
// tutorial panel opens on the frame on which the one before it closed, so no frame ends with no
// dialog open.

#include <gtest/gtest.h>

#include "catalog/RewardPop.h"
#include "catalog/TutorialPanelPop.h"
#include "catalog_fixture.h"
#include "state/MyFileObject.h"
#include "state/SaveDataKeys.h"

using catalogtest::Player;
using maintest::DataDir;

namespace {

TEST(TutorialChain, EachPanelOpensOnTheFrameThePreviousClosed) {
  DataDir dir;
  flowtest::FlowRun run(dir.path(), 1.7e12);
  run.toTitle();
  auto m = run.main();
  m->so->data.set("order_no", 1);
  m->so->data.set("tutorial_flg", 2);

  auto reward = std::make_shared<RewardPop>();
  std::vector<std::shared_ptr<TutorialPanelPop>> panels = {std::make_shared<UseCatalogPop>(),
                                                           std::make_shared<ManualPSummaryPop>(),
                                                           std::make_shared<MilestonePop>()};
  for (const std::shared_ptr<PopUpBase>& p :
       {std::static_pointer_cast<PopUpBase>(reward), std::static_pointer_cast<PopUpBase>(panels[0]),
        std::static_pointer_cast<PopUpBase>(panels[1]),
        std::static_pointer_cast<PopUpBase>(panels[2])}) {
    p->initialize();
    m->addChild(p);
  }
  // The opener's record of the open dialog: 0 none, 1 the reward dialog, 2..4 panel 1..3.
  int open = 1;
  auto closed = [&] { open = 0; };
  reward->_set(closed);
  reward->_set_reward();

  std::vector<int> openedAt;  // frame of each panel's opening
  int frameNo = 0;
  Player player{*run.host};
  while (frameNo < 400 && !(open == 0 && openedAt.size() == 3)) {
    run.host->step();
    ++frameNo;
    if (open == 1) {
      if (reward->_play_loop_int() == RewardPop::RESULT_FIRST_COMPLETION) {
        ASSERT_EQ(open, 0) << "the callback ran before the result";
        open = 2;
        panels[0]->_set(closed);
        openedAt.push_back(frameNo);
      }
    } else if (open >= 2) {
      auto& panel = panels[static_cast<size_t>(open - 2)];
      const int next = open + 1;
      if (panel->_play_loop_flg() == 1) {
        ASSERT_EQ(open, 0);
        if (next <= 4) {
          open = next;
          panels[static_cast<size_t>(next - 2)]->_set(closed);
          openedAt.push_back(frameNo);
        }
      }
    }
    if (openedAt.size() < 3 || open != 0) {
      ASSERT_NE(open, 0) << "frame " << frameNo << " ended without a dialog";
    }
    // The player closes whatever is open as soon as it can be closed.
    if (open == 1 && reward->getPopStat() == 2) player.tap(reward->closeButton());
    if (open >= 2 && panels[static_cast<size_t>(open - 2)]->getPopStat() == 2)
      player.tap(panels[static_cast<size_t>(open - 2)]->closeButton());
  }
  ASSERT_EQ(openedAt.size(), 3u);
  EXPECT_EQ(open, 0) << "the last panel's close ends the chain";
  EXPECT_LT(openedAt[0], openedAt[1]);
  EXPECT_LT(openedAt[1], openedAt[2]);
  EXPECT_EQ(savekeys::plainInt(m->so->data, "tutorial_flg"), 3);
}

}  // namespace
