#include <gtest/gtest.h>

#include <memory>

#include "freebottle/MoveAssist.h"
#include "platform/display/Sprite.h"

namespace {

struct GlideCase {
  const char* name;
  rt::Point anchor;  // on the stage, before the glide
  double h;          // downward offset of the goal
  double target;     // scale at the end
  int steps;
};

// The goal of the figure assist: the label's place.
constexpr rt::Point kGoal{320, 371};

class Glide : public testing::TestWithParam<GlideCase> {};

// The glide takes 4 steps when the anchor has less than 80 px to go right and down (a move to the
// left or upwards of any length counts as less), else 8, and ends with the anchor on the goal
// (lowered by h) at the target scale.
TEST_P(Glide, TakesFourStepsOnlyWhenBothMovesAreShortAndEndsOnTheGoal) {
  const GlideCase& c = GetParam();
  auto pan = std::make_shared<rt::Sprite>();
  rt::Sprite& view = *pan;
  auto anchor = std::make_shared<rt::Sprite>();
  anchor->setX(c.anchor.x);
  anchor->setY(c.anchor.y);
  view.addChild(anchor);
  MoveAssist a;
  a.start(view, *anchor, kGoal, c.h, c.target);
  int moves = 0;
  while (a.running() && moves < 20)
    if (!a.step(view)) ++moves;
  EXPECT_EQ(moves, c.steps);
  EXPECT_EQ(a.moveAssistFlg, 2) << "finished, waiting to be acknowledged";
  const rt::Point at = anchor->localToGlobal({0, 0});
  EXPECT_NEAR(at.x, kGoal.x, 1e-9);
  EXPECT_NEAR(at.y, kGoal.y + c.h, 1e-9);
  EXPECT_NEAR(view.scaleX(), c.target, 1e-12);
  EXPECT_NEAR(view.scaleY(), c.target, 1e-12);
}

const GlideCase kGlides[] = {
    {"ShortBothWays", {300, 350}, 0, 2.5, 4},
    {"ShortRightFarDown", {300, 100}, 0, 2.5, 8},
    {"FarRightShortDown", {100, 350}, 0, 2.5, 8},
    {"FarLeftCountsAsShort", {600, 350}, 0, 2.5, 4},
    {"FarUpCountsAsShort", {300, 900}, 0, 2.0, 4},
    {"FarLeftButFarDown", {600, 100}, 0, 2.0, 8},
    {"TheOffsetCountsInTheDownwardMove", {300, 350}, 200, 2.0, 8},
};

INSTANTIATE_TEST_SUITE_P(MoveAssist, Glide, testing::ValuesIn(kGlides),
                         [](const testing::TestParamInfo<GlideCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
