// The whole road of the game as a player meets it on a fresh device, replayed from the scripted
// run a tester plays by hand (tools/play/whole_road.json, written by make_whole_road.py beside
// it) on the executable's own application: title, opening, the first order to its completion,
// the catalog's completion and tutorial, browsing, the next order, a video, time away, the
// album and the dress-up screen, and a restart. Each of the script's screenshots marks a stage;
// here, instead of a picture, the state that matters at that stage is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_test.h"
#include "catalog/CatalogScene.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostScript.h"
#include "state/CatalogStatus.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

namespace fs = std::filesystem;

// The state of the game record and the screen at one stage of the road.
struct Seen {
  std::string screen;
  int orderNo = 0, rank = 0, tutorial = 0, tickets = 0;
  int order1Progress = 0, order2Progress = 0;  // catalog progress of the forest's first two
  int freeKind = 0, freeSkin = 0;              // free bottle 1
  std::vector<std::pair<int, int>> freeSlots;  // its filled slots: kind, item number
  bool growthReady = false;
  std::vector<int> forestShown;  // the catalog's states of the forest's first four orders
};

Seen look() {
  Seen s;
  auto m = Main::getInstance();
  if (!m) return s;
  if (auto sc = m->sceneController ? m->sceneController->getTargetScene() : nullptr) {
    s.screen = sc->name();
    if (auto cat = std::dynamic_pointer_cast<CatalogScene>(sc);
        cat && cat->contentsStatusList.size() > 4)
      s.forestShown.assign(cat->contentsStatusList.begin() + 1,
                           cat->contentsStatusList.begin() + 5);
  }
  if (!m->saveData) return s;  // before the first screen swap
  auto& d = *m->saveData;
  s.orderNo = d.order_no_load();
  s.rank = d.order_lv_load();
  s.tutorial = m->so->data.get("tutorial_flg").asInt();
  s.tickets = d.ticket_cnt_load();
  rt::Value forest = d.collection_bottle_list_load().at(1);
  s.order1Progress = forest.at(1).asInt();
  s.order2Progress = forest.at(2).asInt();
  s.freeKind = d.free_bottle_bottleKind_load(1);
  s.freeSkin = d.free_bottle_skin_load(1);
  for (int slot = 1; slot <= 10; ++slot) {
    rt::Value r = d.free_secchi_ornament_load(1, slot);
    if (r.at(2).asInt() > 0) s.freeSlots.emplace_back(r.at(1).asInt(), r.at(2).asInt());
  }
  s.growthReady = m->statusManager && s.orderNo > 0 && m->statusManager->_get_time_limit() <= 0;
  return s;
}

class WholeRoad : public gametest::AppTest {
 protected:
  // Plays the script; at each screenshot step records what the game shows instead.
  void play(std::map<std::string, Seen>& seen) {
    std::string err;
    auto steps = rt::loadScript(
        (fs::path(VERDALIS_SOURCE_DIR) / "tools/play/whole_road.json").string(), &err);
    ASSERT_TRUE(steps) << err;
    std::ostringstream out;
    for (const auto& step : *steps) {
      if (step.kind == rt::ScriptStep::Kind::Shot) {
        // "wr-NN-stage.png" -> "stage"
        std::string name = step.path.substr(6, step.path.size() - 6 - 4);
        seen[name] = look();
        continue;
      }
      ASSERT_TRUE(rt::runScript(*host_, {step}, out, &err)) << err;
    }
  }
};

TEST_F(WholeRoad, TheScriptedRunPlaysEveryStageToTheRestart) {
  rt::LogCapture log;
  std::map<std::string, Seen> seen;
  play(seen);
  if (HasFatalFailure()) return;
  auto at = [&](const char* stage) -> const Seen& {
    static const Seen none;
    auto it = seen.find(stage);
    EXPECT_NE(it, seen.end()) << "the script has no stage " << stage;
    return it == seen.end() ? none : it->second;
  };

  // Title and the opening scene of a first run; the first order starts from it.
  EXPECT_EQ(at("title").screen, "TitleScene");
  EXPECT_EQ(at("opening").screen, "BottleBuyScene");
  EXPECT_EQ(at("opening").tutorial, 0);
  EXPECT_EQ(at("opening").tickets, 10) << "a new player holds ten tickets";
  const Seen& put = at("putdown");
  EXPECT_EQ(put.screen, "GameScene");
  EXPECT_EQ(put.orderNo, 1);
  EXPECT_EQ(put.rank, 1);
  EXPECT_GE(put.tutorial, 1);
  EXPECT_LE(put.tutorial, 2);
  // Four rank-ups, each rank stored once its dialog has closed, then the completed bottle.
  EXPECT_EQ(at("r2-d-dialog").rank, 1);
  EXPECT_EQ(at("r3-a-ready").rank, 2);
  EXPECT_EQ(at("r4-a-ready").rank, 3);
  EXPECT_EQ(at("r5-a-ready").rank, 4);
  EXPECT_EQ(at("p0-complete").rank, 5);
  EXPECT_EQ(at("p0-complete").order1Progress, 1) << "growing, not yet completed";
  // The catalog completes it: the reward dialog closes the order and ends the tutorial.
  EXPECT_EQ(at("p2-catalog").screen, "CatalogScene");
  const Seen& reward = at("reward-ready");
  EXPECT_EQ(reward.orderNo, 0);
  EXPECT_EQ(reward.rank, 1);
  EXPECT_EQ(reward.order1Progress, 2);
  EXPECT_EQ(reward.tutorial, 3);
  // The catalog opens on the order's completed page; once the reward dialog has closed the
  // order, the next place of its series is open too.
  using CS = CatalogStatus;
  EXPECT_EQ(at("p2-catalog").forestShown,
            (std::vector<int>{CS::ORDER_CLEARED, CS::ORDER_CAN_SELECT, CS::ORDER_NOT_SELECTED,
                              CS::ORDER_NOT_SELECTED}));
  EXPECT_EQ(at("completed-page").screen, "CatalogScene");
  EXPECT_EQ(at("completed-page").forestShown,
            (std::vector<int>{CS::ORDER_CLEARED, CS::ORDER_CAN_SELECT, CS::ORDER_CAN_SELECT,
                              CS::ORDER_NOT_SELECTED}));
  // The next order, started from its page.
  const Seen& next = at("order2-growing");
  EXPECT_EQ(next.screen, "GameScene");
  EXPECT_EQ(next.orderNo, 2);
  EXPECT_EQ(next.rank, 1);
  EXPECT_EQ(next.order2Progress, 1);
  EXPECT_FALSE(next.growthReady);
  EXPECT_EQ(at("video-dialog").tickets, 10);
  EXPECT_EQ(at("video-paid").tickets, 20) << "a watched video pays ten tickets";
  // Ten minutes away: the growth of those minutes came in on the resume.
  EXPECT_EQ(at("resumed").screen, "GameScene");
  EXPECT_TRUE(at("resumed").growthReady);
  // The album: slot 1 empty, then a seaside bottle in it, dressed up and saved.
  EXPECT_EQ(at("album-page3").screen, "FreeBottleScene");
  EXPECT_EQ(at("album-page3").freeKind, 0);
  EXPECT_EQ(at("bottle-card").freeKind, 2);
  EXPECT_EQ(at("dressup").screen, "KisekaeScene");
  EXPECT_EQ(at("dressup-placed").freeSlots.size(), 3u);
  const std::vector<std::pair<int, int>> dressed = {{2, 1}, {3, 1}, {2, 1}};
  const Seen& saved = at("card-saved");
  EXPECT_EQ(saved.screen, "FreeBottleScene");
  EXPECT_EQ(saved.freeSlots, dressed) << "a daisy, the pebble, the daisy that moved";
  EXPECT_EQ(saved.freeSkin, 2);
  // After the restart everything is as it was left.
  const Seen& again = at("restart-title");
  EXPECT_EQ(again.screen, "TitleScene");
  for (const char* stage : {"restart-title", "restart-album"}) {
    const Seen& s = at(stage);
    EXPECT_EQ(s.orderNo, 2) << stage;
    EXPECT_EQ(s.tutorial, 3) << stage;
    EXPECT_EQ(s.tickets, 20) << stage;
    EXPECT_EQ(s.order1Progress, 2) << stage;
    EXPECT_EQ(s.freeKind, 2) << stage;
    EXPECT_EQ(s.freeSkin, 2) << stage;
    EXPECT_EQ(s.freeSlots, dressed) << stage;
  }
  EXPECT_EQ(at("restart-growing").screen, "GameScene");
  EXPECT_TRUE(at("restart-growing").growthReady);
  EXPECT_EQ(at("restart-album").screen, "FreeBottleScene");
  // The whole road logs no warning and no error.
  for (const auto& l : log.lines())
    EXPECT_LT(l.level, rt::LogLevel::Warn) << l.area << ": " << l.message;
}

}  // namespace
