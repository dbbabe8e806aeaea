/*
 * Taps objects by name or dotted path in a small display tree on a headless host and checks where
 * the press lands, or that none happens. The scene's factory fills the tree when a host is built
 * from it, and a listener on the stage stores the position of each mouse press in a list the tests
 * read afterwards. Tests therefore create the scene first and the host second, and touch the
 * scene's objects after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostScript.h"

namespace {

std::shared_ptr<rt::Sprite> box(const char* name, double x, double y, double w, double h) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(name);
  s->graphics().beginFill(0x336699, 1);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x);
  s->setY(y);
  return s;
}

// panel (at 40, 60) holds: button (100 x 100 at 60, 140 inside the panel), hidden, empty,
// offstage, a half-visible strip at the right edge, and a wide figure whose hit area is a small
// box at its foot.
struct Scene {
  // Null until a host has run the factory.
  std::shared_ptr<rt::Sprite> panel, button, figure;
  std::vector<rt::Point> downs;
  // Holds the listener handle beyond the factory call, so presses are still recorded while the
  // test runs.
  std::vector<rt::ScopedListener> keep;

  rt::ApplicationFactory factory() {
    // The lambda captures this scene by pointer, so the scene has to stay at the same address and
    // outlive the host that uses it.
    return [this](rt::Stage& stage) {
      panel = std::make_shared<rt::Sprite>();
      panel->setName("panel");
      panel->setX(40);
      panel->setY(60);
      button = panel->addChild(box("button", 60, 140, 100, 100));
      auto hidden = panel->addChild(box("hidden", 0, 0, 50, 50));
      hidden->setVisible(false);
      // The child "inside" is not hidden itself, so refusing it requires a look at its parents as
      // well.
      auto shut = panel->addChild(std::make_shared<rt::Sprite>());
      shut->setName("shut");
      shut->setVisible(false);
      shut->addChild(box("inside", 0, 0, 30, 30));
      auto empty = std::make_shared<rt::Sprite>();
      empty->setName("empty");
      panel->addChild(empty);
      panel->addChild(box("offstage", 2000, 0, 50, 50));
      panel->addChild(box("edge", 560, 300, 80, 40));  // stage x 600..680, visible to 640
      figure = panel->addChild(box("figure", 200, 400, 300, 300));
      // A child of the figure, 40 x 50 at its lower left. On the stage it covers x 240..280 and y
      // 710..760.
      auto hit = figure->addChild(box("hit", 0, 250, 40, 50));
      figure->setHitArea(hit);
      stage.addChild(panel);
      keep.emplace_back(stage.addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
        auto* m = rt::event_cast<rt::MouseEvent>(e);
        if (m) downs.push_back({m->stageX, m->stageY});
      }));
    };
  }
};

TEST(TapOn, PressesAtTheCentreOfTheObjectsVisibleArea) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  int clicks = 0;
  auto l = sc.button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
  std::string err;
  ASSERT_TRUE(host.tapOn("panel.button", &err)) << err;
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(sc.downs.size(), 1u);
  // The button starts at 40 + 60 = 100 across and 60 + 140 = 200 down on the stage. Half of its
  // 100 x 100 size more gives 150, 250.
  EXPECT_DOUBLE_EQ(sc.downs[0].x, 150);
  EXPECT_DOUBLE_EQ(sc.downs[0].y, 250);
  ASSERT_TRUE(host.tapOn("button", &err)) << err;  // below the application root
  EXPECT_EQ(clicks, 2);
}

TEST(TapOn, AnObjectWithAHitAreaIsPressedOnItsHitArea) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  std::string err;
  ASSERT_TRUE(host.tapOn("panel.figure", &err)) << err;
  ASSERT_EQ(sc.downs.size(), 1u);
  // The centre of the figure's own 300 x 300 box would be 390, 610, so a press at 260, 735 can
  // come from the hit area alone.
  EXPECT_DOUBLE_EQ(sc.downs[0].x, 40 + 200 + 20);
  EXPECT_DOUBLE_EQ(sc.downs[0].y, 60 + 400 + 250 + 25);
}

TEST(TapOn, OnlyThePartOnTheStageCounts) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  std::string err;
  ASSERT_TRUE(host.tapOn("panel.edge", &err)) << err;
  // The visible part runs from 600 to 640, centre 620. The centre of the whole strip would be 640,
  // right on the stage's edge.
  EXPECT_DOUBLE_EQ(sc.downs.at(0).x, 620);
}

struct Refusal {
  const char* name;
  const char* path;
  const char* says;
};
class TapOnRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(TapOnRefuses, WithAClearErrorAndNoTapAnywhere) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  std::string err;
  EXPECT_FALSE(host.tapOn(GetParam().path, &err));
  EXPECT_NE(err.find(GetParam().path), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
  EXPECT_TRUE(sc.downs.empty());
}

// The last argument names each case after its first field. gtest accepts just letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapOnRefuses,
    ::testing::Values(Refusal{"Missing", "panel.nothing", "no object"},
                      Refusal{"MissingDeeper", "panel.button.deeper", "no object"},
                      Refusal{"Hidden", "panel.hidden", "hidden"},
                      Refusal{"UnderAHiddenParent", "panel.shut.inside", "(shut) is hidden"},
                      Refusal{"NoArea", "panel.empty", "no visible area"},
                      Refusal{"OffTheStage", "panel.offstage", "no visible area"},
                      Refusal{"AHitArea", "panel.figure.hit", "hit area"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapOn, AScriptStopsAtAPathThatNamesNothing) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  std::string err;
  // The frames step comes after the failing tap, so a frame count of 0 shows that the script
  // stopped there, while the one recorded press shows that the first step did run.
  auto steps = rt::parseScript(R"([{"tap_on": "panel.button"}, {"tap_on": "panel.gone"},
      {"frames": 3}])",
                               "run.json", &err);
  ASSERT_TRUE(steps) << err;
  std::ostringstream out;
  EXPECT_FALSE(rt::runScript(host, *steps, out, &err));
  EXPECT_NE(err.find("panel.gone"), std::string::npos) << err;
  EXPECT_EQ(sc.downs.size(), 1u);
  EXPECT_EQ(host.framesRun(), 0u);
}

TEST(TapOn, TheTreeShowsStageBoundsBesideLocalPositions) {
  Scene sc;
  rt::HeadlessHost host(sc.factory());
  const std::string tree = host.tree();
  // The first pair is the position inside the panel, the second the position on the stage with the
  // panel's 40, 60 added. An object that draws nothing has no bounds and shows a dash.
  EXPECT_NE(tree.find("button Sprite visible 60,140 @ 100,200 100x100\n"), std::string::npos)
      << tree;
  EXPECT_NE(tree.find("empty Sprite visible 0,0 @ -\n"), std::string::npos) << tree;
}

}  // namespace
