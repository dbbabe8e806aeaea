/*
 * Drives a stage with made-up pointer and touch input and checks which object receives it and in
 * what order the events arrive. Scene builds one fixed tree, and the hit-testing table alters a
 * new copy of it for each rule. The event tests send input through the stage, which picks the
 * target by the same hit testing, and Recorder turns what the listeners receive into strings to
 * compare. The last tests cover stage lifecycle events and the limits on stage settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Display.h"

namespace {

using rt::MouseEvent;

// The rectangle is filled because a sprite is hit through what it draws: the panel in Scene draws
// nothing and takes no hit of its own.
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(name);
  s->setX(x);
  s->setY(y);
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

// stage > below (full area)
//       > panel (at 100,100) > button (100x50) > label (text field at 10,10)
//                            > area (hit area candidate at 300,0)
struct Scene {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::Sprite> below, panel, button, area;
  std::shared_ptr<rt::TextField> label;
  // In stage coordinates the button covers 100..200 by 100..150, the label 110..150 by 110..130,
  // and the area 400..450 by 100..150. The points in the tests are chosen from these ranges.
  Scene() {
    below = stage->addChild(box("below", 0, 0, 640, 1120));
    panel = stage->addChild(std::make_shared<rt::Sprite>());
    panel->setName("panel");
    panel->setX(100);
    panel->setY(100);
    button = panel->addChild(box("button", 0, 0, 100, 50));
    label = button->addChild(std::make_shared<rt::TextField>());
    label->setName("label");
    label->setX(10);
    label->setY(10);
    label->setWidth(40);
    label->setHeight(20);
    area = panel->addChild(box("area", 300, 0, 50, 50));
  }
  // The result is used without a null check: where nothing is drawn, the stage itself is the
  // target.
  std::string at(double x, double y) { return stage->hitTarget(x, y)->name(); }
};

TEST(HitTesting, Rules) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
    double x, y;
    const char* expected;
  };
  std::vector<Case> cases = {
      {"text field on top", [](Scene&) {}, 120, 120, "label"},
      {"button outside the label", [](Scene&) {}, 190, 140, "button"},
      {"nothing drawn there", [](Scene& s) { s.stage->removeChild(s.below); }, 600, 600, ""},
      {"label not mouse-enabled passes to the button",
       [](Scene& s) { s.label->setMouseEnabled(false); }, 120, 120, "button"},
      {"mouseChildren false makes the button the target",
       [](Scene& s) { s.button->setMouseChildren(false); }, 120, 120, "button"},
      {"invisible ancestor takes no touch", [](Scene& s) { s.panel->setVisible(false); }, 120, 120,
       "below"},
      {"invisible object takes no touch", [](Scene& s) { s.label->setVisible(false); }, 120, 120,
       "button"},
      {"alpha 0 still takes touch", [](Scene& s) { s.panel->setAlpha(0); }, 120, 120, "label"},
      {"disabled button and label let input through",
       [](Scene& s) {
         // Each flag takes out only its own object. With both off, the hit goes on to the box
         // behind and not up to the panel, which has no drawing at this point.
         s.button->setMouseEnabled(false);
         s.label->setMouseEnabled(false);
       },
       190, 140, "below"},
      {"mouse off (both flags) makes the subtree transparent",
       [](Scene& s) {
         // The point lies on the label. One flag keeps the button from being hit and the other
         // keeps its children out. Turning off mouseChildren alone would make the button the
         // target, as an earlier case shows.
         s.button->setMouseEnabled(false);
         s.button->setMouseChildren(false);
       },
       120, 120, "below"},
      {"a mask clips hits",
       [](Scene& s) {
         // The mask covers x 0..110, so x = 150 is on the button but outside its mask. The hit
         // falls to what lies behind.
         auto m = s.stage->addChild(box("mask", 0, 0, 110, 1120));
         s.button->setMask(m);
       },
       150, 140, "below"},
      {"the mask itself takes none",
       [](Scene& s) {
         // This mask is the topmost object at the tested point and covers the whole stage, yet the
         // box behind it must be hit.
         auto m = s.stage->addChild(box("mask", 0, 0, 640, 1120));
         s.button->setMask(m);
       },
       5, 5, "below"},
      {"hitArea decides where the button is hit", [](Scene& s) { s.button->setHitArea(s.area); },
       420, 120, "button"},
      {"hitArea: the button's own drawing no longer counts",
       [](Scene& s) {
         // Once a hit area is set, 190,140 misses although the button is drawn there. Turning the
         // children off leaves the area as the one way to hit the button.
         s.button->setHitArea(s.area);
         s.button->setMouseChildren(false);
       },
       190, 140, "below"},
      {"hitArea works while invisible",
       [](Scene& s) {
         // A hit area lends its geometry only, so hiding it doesn't switch it off, unlike hiding
         // an object that is hit directly.
         s.button->setHitArea(s.area);
         s.area->setVisible(false);
       },
       420, 120, "button"},
  };
  for (const auto& c : cases) {
    // Each case gets its own scene, since its setup changes flags, masks and children.
    Scene s;
    c.setup(s);
    EXPECT_EQ(s.at(c.x, c.y), c.expected) << c.what;
  }
}

TEST(HitTesting, ShapesBelongToTheirParentAndHitTestPointHonoursShape) {
  Scene s;
  auto holder = s.stage->addChild(std::make_shared<rt::Sprite>());
  holder->setName("holder");
  auto circle = holder->addChild(std::make_shared<rt::Shape>());
  circle->graphics().beginFill(0);
  circle->graphics().drawCircle(500, 500, 50);
  // A plain shape is not a mouse target itself, so a hit on its drawing goes to the sprite that
  // holds it.
  EXPECT_EQ(s.at(500, 500), "holder");
  // From the centre this point is 45 px away on both axes, about 63.6 px in all, which is beyond
  // the radius of 50.
  EXPECT_EQ(s.at(455, 455), "below");  // inside the bounds, outside the circle
  EXPECT_TRUE(circle->hitTestPoint(455, 455, false));
  EXPECT_FALSE(circle->hitTestPoint(455, 455, true));
}

// Logs each event as "name:type" and adds "<target" when it bubbled up from another object. The
// listeners capture this recorder, so it must stay where it is while they are attached; the scoped
// handles in keep detach them when it is destroyed.
struct Recorder {
  std::vector<std::string> log;
  std::vector<rt::ScopedListener> keep;
  void watch(const std::shared_ptr<rt::DisplayObject>& o, std::vector<const char*> types) {
    for (const char* t : types) {
      // The watched object's name is read once, here, so a later rename wouldn't show in the log.
      // The type is kept as a bare pointer and must stay valid as long as the listener does.
      keep.push_back(o->addEventListener(t, [this, t, name = o->name()](rt::Event& e) {
        auto tgt = rt::targetObject(e);
        log.push_back(name + ":" + t + (tgt && tgt->name() != name ? "<" + tgt->name() : ""));
      }));
    }
  }
};

TEST(PointerInput, ClickNeedsDownAndUpOnTheSameObject) {
  Scene s;
  Recorder r;
  r.watch(s.button, {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP});
  s.button->setMouseChildren(false);
  double lx = 0;
  s.button->addEventListener(MouseEvent::CLICK,
                             [&](rt::Event& e) { lx = rt::event_cast<MouseEvent>(e)->localX; });
  s.stage->pointerDown(150, 120);
  s.stage->pointerUp(160, 120);
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"button:mouseDown", "button:mouseUp", "button:click"}));
  // The click reports the release point in the button's own space: 160 - 100 = 60. The press at
  // 150 would give 50.
  EXPECT_DOUBLE_EQ(lx, 60);

  r.log.clear();
  s.stage->pointerDown(150, 120);
  // The release goes to the box behind, so the button sees neither a mouseUp nor a click.
  s.stage->pointerUp(600, 600);  // released elsewhere
  EXPECT_EQ(r.log, (std::vector<std::string>{"button:mouseDown"}));
}

TEST(PointerInput, ObjectRemovedOnMouseUpGetsNoClick) {
  Scene s;
  s.button->setMouseChildren(false);
  int clicks = 0;
  // Both mouseUp and click come out of one pointerUp call, so this listener takes the button off
  // the stage between the two. The click must then be dropped, although press and release hit the
  // same object.
  s.button->addEventListener(MouseEvent::MOUSE_UP,
                             [&](rt::Event&) { s.panel->removeChild(s.button); });
  s.button->addEventListener(MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
  s.stage->pointerDown(150, 120);
  s.stage->pointerUp(150, 120);
  EXPECT_EQ(clicks, 0);
}

TEST(PointerInput, OverOutAndRollEvents) {
  Scene s;
  Recorder r;
  r.watch(s.button, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                     MouseEvent::ROLL_OUT});
  r.watch(s.stage, {rt::Event::MOUSE_LEAVE});
  // Starting over another object gives the next move something to leave. The button has no part in
  // this step, so the log stays empty.
  s.stage->pointerMove(10, 10);    // over "below"
  s.stage->pointerMove(190, 140);  // onto the button
  EXPECT_EQ(r.log, (std::vector<std::string>{"button:rollOver", "button:mouseOver"}));
  r.log.clear();
  s.stage->pointerMove(120, 120);  // onto the label inside it: over/out bubble, no roll
  EXPECT_EQ(r.log, (std::vector<std::string>{"button:mouseOut", "button:mouseOver<label"}));
  r.log.clear();
  // Leaving unwinds from the inside out: the label's mouseOut bubbles to the button, the button
  // rolls out, and the stage reports mouseLeave last.
  s.stage->pointerLeave();
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"button:mouseOut<label", "button:rollOut", ":mouseLeave"}));
}

TEST(TouchInput, TouchesBubbleWithIds) {
  Scene s;
  std::vector<std::pair<std::string, int>> seen;
  // The listeners sit on the stage and the targets lie deeper, so entries appear only if touches
  // bubble. The star marks the primary touch, which is the first one to begin.
  s.stage->addEventListener(rt::TouchEvent::TOUCH_BEGIN, [&](rt::Event& e) {
    auto* t = rt::event_cast<rt::TouchEvent>(e);
    seen.push_back({rt::targetObject(e)->name() + (t->isPrimary ? "*" : ""), t->touchPointID});
  });
  s.stage->addEventListener(rt::TouchEvent::TOUCH_MOVE, [&](rt::Event& e) {
    seen.push_back({"move", rt::event_cast<rt::TouchEvent>(e)->touchPointID});
  });
  s.stage->addEventListener(rt::TouchEvent::TOUCH_END, [&](rt::Event& e) {
    seen.push_back({"end", rt::event_cast<rt::TouchEvent>(e)->touchPointID});
  });
  s.stage->touch(0, rt::TouchPhase::Begin, 190, 140);
  s.stage->touch(1, rt::TouchPhase::Begin, 10, 10);
  s.stage->touch(7, rt::TouchPhase::Move, 10, 10);  // never began: ignored
  s.stage->touch(1, rt::TouchPhase::Move, 12, 10);
  s.stage->touch(1, rt::TouchPhase::End, 12, 10);
  s.stage->touch(1, rt::TouchPhase::End, 12, 10);  // already ended: ignored
  // Six touch calls leave four entries: the move with id 7 and the second end of id 1 add none.
  std::vector<std::pair<std::string, int>> want = {
      {"button*", 0}, {"below", 1}, {"move", 1}, {"end", 1}};
  EXPECT_EQ(seen, want);
}

TEST(StageLifecycle, PrioritiesAroundTheApplication) {
  auto stage = std::make_shared<rt::Stage>();
  for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING}) {
    // The listeners hold a reference to this vector, which lasts for one pass, and they stay on
    // the stage afterwards. Each type must therefore be dispatched only within its own pass.
    std::vector<int> order;
    for (int p : {0, -999999, 99, 999999})
      stage->addEventListener(
          type, [&order, p](rt::Event&) { order.push_back(p); }, p);
    if (std::string(type) == rt::Event::ACTIVATE) stage->dispatchActivate();
    if (std::string(type) == rt::Event::DEACTIVATE) stage->dispatchDeactivate();
    if (std::string(type) == rt::Event::EXITING) stage->dispatchExiting();
    EXPECT_EQ(order, (std::vector<int>{999999, 99, 0, -999999})) << type;
  }
}

TEST(StageLifecycle, SettingsClampAndDefaults) {
  auto stage = std::make_shared<rt::Stage>();
  EXPECT_EQ(stage->stageWidth(), 640);
  EXPECT_EQ(stage->stageHeight(), 1120);
  EXPECT_EQ(stage->visibleRect(), rt::Rectangle(0, 0, 640, 1120));
  stage->setFrameRate(0);
  EXPECT_EQ(stage->frameRate(), 0);
  // A rate that is not a number leaves the value at 0 here, and a huge one is cut to 1000.
  stage->setFrameRate(std::nan(""));
  EXPECT_EQ(stage->frameRate(), 0);
  stage->setFrameRate(1e9);
  EXPECT_EQ(stage->frameRate(), 1000);
  // The visible area may be larger than the stage: this one runs from -40 to 680, 40 px past both
  // sides of a 640 px stage.
  stage->setVisibleRect({-40, 0, 720, 1120});
  EXPECT_EQ(stage->visibleRect().x, -40);
}

}  // namespace
