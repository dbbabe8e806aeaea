/*
 * Exercises MyClickManager through a real Stage: pointer events go in at stage coordinates, and
 * the tests read back handler calls, lightness and records. The fixture puts two boxes on one
 * screen and gives them to the manager with a shared counting handler. Registration comes first in
 * nearly every test, because flags, keys and lightness belong to the record it creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/MyClickManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {

// The filled rectangle gives the sprite an area that the pointer can hit; without it there would
// be nothing to tap. x and y place it in its parent.
std::shared_ptr<rt::Sprite> box(double x, double y, double w = 100, double h = 100) {
  auto s = std::make_shared<rt::Sprite>();
  s->graphics().beginFill(0x808080);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x);
  s->setY(y);
  return s;
}

class ClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage->addChild(screen);
    screen->addChild(a);
    screen->addChild(b);
  }
  // Presses and releases 50 units inside the top left corner, the middle of a default box. The
  // object's own x and y serve as stage coordinates, which holds only while its parent sits at the
  // origin.
  void tapOn(const std::shared_ptr<rt::Sprite>& s) {
    stage->pointerDown(s->x() + 50, s->y() + 50);
    stage->pointerUp(s->x() + 50, s->y() + 50);
  }
  // One colour channel stands for lightness: 1 is unchanged, and a pressed object under the
  // manager's -0.3 reads 1 - 0.3 = 0.7.
  static double red(const rt::DisplayObject& o) { return o.colorTransform().redMultiplier; }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Sprite> a = box(0, 0);
  std::shared_ptr<rt::Sprite> b = box(300, 0);
  MyClickManager cm{-0.3};
  int clicks = 0;
  MyClickManager::Handler count = [this](rt::MouseEvent&) { ++clicks; };
};

struct PointerCase {
  const char* name;
  std::vector<std::pair<char, double>> steps;  // d/m/u at stage x, y fixed at 50
  int clicks;
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class ClickSequence : public ClickTest, public ::testing::WithParamInterface<PointerCase> {};

// Box a covers x 0 to 100 and box b 300 to 400, so x = 200 is over neither. In offAndBack the
// press at 50 is given up on reaching 200, and returning to 50 before the release does not revive
// it.
TEST_P(ClickSequence, TapNeedsPressAndReleaseWithoutLeaving) {
  cm.addEventListener(a, count);
  for (auto [k, x] : GetParam().steps) {
    if (k == 'd') stage->pointerDown(x, 50);
    if (k == 'm') stage->pointerMove(x, 50);
    if (k == 'u') stage->pointerUp(x, 50);
  }
  EXPECT_EQ(clicks, GetParam().clicks);
  EXPECT_DOUBLE_EQ(red(*a), 1.0) << "back at its resting lightness";
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ClickSequence,
    ::testing::Values(PointerCase{"plain", {{'d', 50}, {'u', 50}}, 1},
                      PointerCase{"slideOff", {{'d', 50}, {'m', 200}, {'u', 200}}, 0},
                      PointerCase{"offAndBack", {{'d', 50}, {'m', 200}, {'m', 50}, {'u', 50}}, 0},
                      PointerCase{"pressElsewhere", {{'d', 350}, {'m', 50}, {'u', 50}}, 0},
                      PointerCase{"moveWithin", {{'d', 20}, {'m', 80}, {'u', 80}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClickTest, PressedObjectIsDarkenedUntilRelease) {
  cm.addEventListener(a, count);
  stage->pointerDown(50, 50);
  EXPECT_NEAR(red(*a), 0.7, 1e-12);
  stage->pointerUp(50, 50);
  EXPECT_DOUBLE_EQ(red(*a), 1.0);
}

TEST_F(ClickTest, DisabledButtonNeitherDarkensNorCalls) {
  cm.addEventListener(a, count);
  cm.setClickFlg(a, false);
  stage->pointerDown(50, 50);
  EXPECT_DOUBLE_EQ(red(*a), 1.0);
  stage->pointerUp(50, 50);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(cm.getClickFlg(a));
}

// The flag changes between press and release. The release must still undo the darkening, or the
// button would stay dark while disabled.
TEST_F(ClickTest, DisablingWhilePressedRestoresLightnessWithoutClick) {
  cm.addEventListener(a, count);
  stage->pointerDown(50, 50);
  cm.setClickFlg(a, false);
  stage->pointerUp(50, 50);
  EXPECT_EQ(clicks, 0);
  EXPECT_DOUBLE_EQ(red(*a), 1.0);
}

// Registering the same object again replaces only the handler. The keys, the disabled flag and the
// resting lightness set in between have to survive.
TEST_F(ClickTest, ReRegistrationKeepsKeysFlagAndRestingLightness) {
  cm.addEventListener(a, count);
  cm.setKey(a, 4);
  cm.setKeySUB(a, 9);
  cm.setClickFlg(a, false);
  cm.setDefaultMeido(a, -0.5);
  int other = 0;
  cm.addEventListener(a, [&](rt::MouseEvent& e) {
    ++other;
    EXPECT_EQ(cm.getKey(e), 4);
    EXPECT_EQ(cm.getKeySUB(e), 9);
  });
  EXPECT_FALSE(cm.getClickFlg(a));
  // A resting value of -0.5 leaves a multiplier of 1 - 0.5 = 0.5, even while the button is
  // disabled.
  EXPECT_NEAR(red(*a), 0.5, 1e-12);
  cm.setClickFlg(a, true);
  tapOn(a);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(clicks, 0) << "the handler was replaced";
  EXPECT_NEAR(red(*a), 0.5, 1e-12) << "release goes back to the resting lightness";
}

// An object has one press mode at a time, decided by the latest registration: press only, click
// only, or both.
TEST_F(ClickTest, LastPressModeDecides) {
  int downs = 0;
  cm.addEventListenerDown(a, [&](rt::MouseEvent&) { ++downs; });
  stage->pointerDown(50, 50);
  EXPECT_EQ(downs, 1);
  stage->pointerUp(50, 50);
  cm.addEventListener(a, count);
  tapOn(a);
  EXPECT_EQ(downs, 1) << "a click registration clears the press handler";
  EXPECT_EQ(clicks, 1);
  // This form takes the press handler first and the click handler second, so one tap raises both
  // counters from 1 to 2.
  cm.addEventListenerDownUp(
      a, [&](rt::MouseEvent&) { ++downs; }, count);
  tapOn(a);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ClickTest, DownMeidoOrderAgainstCommonValue) {
  cm.addEventListener(a, count);
  // Registration writes the common pressed lightness into the record, so a value for a single
  // object has to be set after it.
  cm.setDownMeido(a, 0);
  stage->pointerDown(50, 50);
  EXPECT_DOUBLE_EQ(red(*a), 1.0) << "set after registration: stays undarkened";
  stage->pointerUp(50, 50);

  cm.addEventListener(b, count);
  cm.removeEventListener(b);
  cm.setDownMeido(b, 0);  // no record: ignored
  cm.addEventListener(b, count);
  stage->pointerDown(350, 50);
  EXPECT_NEAR(red(*b), 0.7, 1e-12) << "the registration sets the common value";
  stage->pointerUp(350, 50);
}

TEST_F(ClickTest, TransparentObjectKeepsItsColours) {
  a->setAlpha(0);
  cm.addEventListener(a, count);
  stage->pointerDown(50, 50);
  // With the manager's -0.3 a visible box would read 0.7 while pressed; at alpha 0 the transform
  // must stay untouched.
  EXPECT_TRUE(a->colorTransform().isIdentity());
  stage->pointerUp(50, 50);
  EXPECT_EQ(clicks, 1) << "alpha 0 still takes taps";
}

TEST_F(ClickTest, KeysComeFromTheEventTarget) {
  int seen = -1;
  cm.addEventListener(a, [&](rt::MouseEvent& e) { seen = cm.getKey(e); });
  cm.setKey(a, 3);
  tapOn(a);
  EXPECT_EQ(seen, 3);
  int unregistered = -1;
  // This listener is added to the box directly, so the manager has no record of it and both keys
  // read 0. Starting from -1 shows that the listener did run.
  b->addEventListener(rt::MouseEvent::CLICK,
                      [&](rt::Event& e) { unregistered = cm.getKey(e) + cm.getKeySUB(e); });
  tapOn(b);
  EXPECT_EQ(unregistered, 0);
  EXPECT_FALSE(cm.getClickFlg(b));
}

TEST_F(ClickTest, MoveOnlyWhilePressedOverOnEveryEntry) {
  int moves = 0, overs = 0;
  cm.addEventListenerMove(a, [&](rt::MouseEvent&) { ++moves; });
  cm.addEventListenerOver(a, [&](rt::MouseEvent&) { ++overs; });
  stage->pointerMove(50, 50);  // enters, not pressed
  // Still inside the box, so this counts neither as a second entry nor, without a press, as a
  // move.
  stage->pointerMove(60, 50);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(overs, 1);
  stage->pointerDown(60, 50);
  stage->pointerMove(70, 50);
  EXPECT_EQ(moves, 1);
  stage->pointerUp(70, 50);
  cm.setClickFlg(a, false);
  // Leaving first makes the next move a new entry, which is the second roll-over.
  stage->pointerMove(200, 50);
  stage->pointerMove(50, 50);
  EXPECT_EQ(overs, 2) << "roll-over is reported whether or not enabled";
}

TEST_F(ClickTest, RemoveAllDropsDescendantsPresentNow) {
  auto inner = box(0, 200);
  auto gone = box(0, 400);
  screen->addChild(inner);
  screen->addChild(gone);
  cm.addEventListener(screen, count);
  cm.setKey(screen, 5);
  cm.addEventListener(a, count);
  cm.addEventListener(inner, count);
  cm.addEventListener(gone, count);
  screen->removeChild(gone);
  // The box keeps its place on the stage because the screen sits at the origin, so tapOn still
  // hits it.
  stage->addChild(gone);  // taken off the screen before the screen leaves

  cm.removeEventListenerAll(screen);
  EXPECT_FALSE(cm.getClickFlg(a));
  EXPECT_FALSE(cm.getClickFlg(inner));
  EXPECT_TRUE(cm.getClickFlg(gone));
  EXPECT_TRUE(cm.getClickFlg(screen)) << "the target's own record stays listed";
  tapOn(a);
  tapOn(gone);
  // The screen had the same counting handler, so a total of 1 also shows that the tap on a no
  // longer reaches the screen's handler, although the screen's record remains.
  EXPECT_EQ(clicks, 1) << "only the object off the screen still taps";
}

TEST_F(ClickTest, DroppedObjectIsNeverMatchedAgain) {
  auto tmp = box(0, 600);
  screen->addChild(tmp);
  cm.addEventListener(tmp, count);
  cm.setKey(tmp, 7);
  EXPECT_EQ(cm.recordCount(), 1u);
  screen->removeChild(tmp);
  // This drops the last strong reference. The count falls to 0 without a removal call, so the
  // manager must not keep registered objects alive.
  tmp.reset();
  EXPECT_EQ(cm.recordCount(), 0u);
  // New objects, one of which may well sit at the old address, carry no old record.
  for (int i = 0; i < 8; ++i) {
    // None of these boxes is registered, so a flag or a click here could come only from the
    // dropped record.
    auto fresh = box(0, 600);
    screen->addChild(fresh);
    EXPECT_FALSE(cm.getClickFlg(fresh));
    tapOn(fresh);
    screen->removeChild(fresh);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, HandlerMayDropItsOwnRecord) {
  // The record goes away while its own handler is running, so the manager must not depend on it
  // after the call. The second tap then finds nothing to call.
  cm.addEventListener(a, [&](rt::MouseEvent&) {
    ++clicks;
    cm.removeEventListener(a);
  });
  tapOn(a);
  tapOn(a);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cm.recordCount(), 0u);
}

TEST_F(ClickTest, HiddenObjectTakesNoPress) {
  cm.addEventListener(a, count);
  a->setVisible(false);
  tapOn(a);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
