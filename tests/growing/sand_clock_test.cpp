/*
 * Checks the header sand clock by stepping its clip and its controller together and reading the
 * two sand masks. startAnimation puts the controller into ROTATING, the finished turn leads to
 * FALLING, and the end of the fall returns it to NONE_ANIMATION. The masks' y positions show how
 * much sand is drawn, so the tests compare them with fractions of the mask height h. The speed
 * level sets how many frames a fall takes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../frame/main_fixture.h"
#include "growing/SandClockAnimation.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace {

class SandClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    maintest::loadAppAssets();
    clip = rt::MovieClip::create(rt::symbols().clip("HeaderSandClock"));
    stage->addChild(clip);
    sand = std::make_unique<SandClockAnimation>(clip);
    h = sand->maskHeight();
    // A zero height would make the mask positions equal and let the comparisons below pass without
    // proving anything.
    ASSERT_GT(h, 0);
  }
  // One frame as the bar runs it: the timeline advances, then the controller steps.
  void frame(bool paused = false) {
    // The controller steps after the clip has moved, so it sees the turn's current frame. Swapping
    // the two calls would shift the frame counts the tests rely on.
    stage->tick();
    sand->play_loop(paused);
  }
  // Starts a turn and runs frames until the fall begins. The limit of 40 stops a turn that never
  // finishes from hanging the test, and the assertion then reports it.
  void turn() {
    sand->startAnimation();
    for (int i = 0; i < 40 && sand->state() == SandClockAnimation::ROTATING; ++i) frame();
    ASSERT_EQ(sand->state(), SandClockAnimation::FALLING);
  }
  double upY() const { return sand->upMask()->y(); }
  double downY() const { return sand->downMask()->y(); }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::shared_ptr<rt::MovieClip> clip;
  std::unique_ptr<SandClockAnimation> sand;
  double h = 0;
};

TEST_F(SandClockTest, RestsWithTheLastThirdAboveAndFullBelow) {
  EXPECT_EQ(sand->state(), SandClockAnimation::NONE_ANIMATION);
  EXPECT_DOUBLE_EQ(upY(), h * 2 / 3);
  EXPECT_DOUBLE_EQ(downY(), 0);
}

TEST_F(SandClockTest, TurnsThenFallsForOneGrowthSecondAtLevelOne) {
  sand->startAnimation();
  EXPECT_EQ(clip->currentFrame(), 2);
  turn();
  EXPECT_EQ(clip->currentFrame(), 1) << "back upright once turned";
  EXPECT_EQ(sand->animationTime(), 100 - clip->totalFrames() - 5);
  EXPECT_DOUBLE_EQ(upY(), 0) << "upper sand full";
  EXPECT_DOUBLE_EQ(downY(), h) << "lower sand empty";
  const int len = sand->animationTime();
  // The last counted frame still belongs to the fall: the lower mask is at h / 2. One more frame
  // ends the fall and snaps it to 0.
  for (int i = 1; i <= len; ++i) frame();
  EXPECT_EQ(sand->framesPassed(), len);
  EXPECT_DOUBLE_EQ(upY(), h * 2 / 3);
  EXPECT_DOUBLE_EQ(downY(), h / 2);
  frame();
  EXPECT_EQ(sand->state(), SandClockAnimation::NONE_ANIMATION);
  EXPECT_DOUBLE_EQ(downY(), 0);
}

TEST_F(SandClockTest, PausedSandStandsStill) {
  turn();
  frame();
  frame();
  const double up = upY();
  for (int i = 0; i < 10; ++i) frame(true);
  EXPECT_EQ(sand->framesPassed(), 2);
  EXPECT_DOUBLE_EQ(upY(), up);
}

TEST_F(SandClockTest, SpeedChangeMidFallKeepsTheShareDone) {
  turn();
  const int len1 = sand->animationTime();
  for (int i = 0; i < len1 / 2; ++i) frame();
  const double shareBefore = double(sand->framesPassed()) / len1;
  sand->switchFallingSpeed(3);
  const int len3 = sand->animationTime();
  EXPECT_EQ(len3, 50 - clip->totalFrames() - 5);
  // The frames done are scaled and cut to a whole number. With a 10-frame clip, len1 is 85 and 42
  // frames are run; len3 is 35, so int(35 * 42 / 85) gives 17.
  EXPECT_EQ(sand->framesPassed(), int(len3 * shareBefore));
  // The rest runs at the new length.
  int rest = 0;
  while (sand->state() == SandClockAnimation::FALLING && rest < 200) {
    frame();
    ++rest;
  }
  // The extra 1 is the frame that leaves FALLING. In the same example, 35 - 17 + 1 gives 18.
  EXPECT_EQ(rest, len3 - int(len3 * shareBefore) + 1);
  // Back to a slower level in the next fall lengthens it again.
  sand->switchFallingSpeed(1);
  EXPECT_EQ(sand->animationTime(), len1);
}

TEST_F(SandClockTest, SameLevelChangesNothingAndHidesWithoutAnOrder) {
  turn();
  frame();
  sand->switchFallingSpeed(1);
  EXPECT_EQ(sand->framesPassed(), 1);
  bool grows = false;
  // The lambda holds a reference to grows, so changing the variable changes the answer at the next
  // switchFallingSpeed, which updates visibility even when the level stays the same.
  sand->orderGrows = [&] { return grows; };
  sand->switchFallingSpeed(1);
  EXPECT_FALSE(clip->visible());
  grows = true;
  sand->switchFallingSpeed(2);
  EXPECT_TRUE(clip->visible());
}

TEST_F(SandClockTest, FastestLevelFallsBrieflyAndAStoredLevelOutOfRangeIsClamped) {
  sand->switchFallingSpeed(9);
  EXPECT_EQ(sand->speedLevel(), 4);
  turn();
  const int len = sand->animationTime();
  EXPECT_EQ(len, 20 - clip->totalFrames() - 5);
  for (int i = 0; i <= len; ++i) frame();
  EXPECT_EQ(sand->state(), SandClockAnimation::NONE_ANIMATION);
  sand->switchFallingSpeed(0);
  EXPECT_EQ(sand->speedLevel(), 1);
}

TEST_F(SandClockTest, ANewTurnRestartsFromAnyState) {
  turn();
  for (int i = 0; i < 5; ++i) frame();
  sand->startAnimation();
  EXPECT_EQ(sand->state(), SandClockAnimation::ROTATING);
  EXPECT_DOUBLE_EQ(upY(), h * 2 / 3);
  turn();
  EXPECT_EQ(sand->framesPassed(), 0);
}

}  // namespace
