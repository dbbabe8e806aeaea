#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "growing/KirifukiMC.h"
#include "state/StatusManager.h"

namespace {

using gametest::GameSceneTest;

TEST_F(GameSceneTest, ASprayTapSpraysTheBottle) {
  auto s = enter(1, 2);
  ASSERT_TRUE(s);
  ASSERT_TRUE(tapOn("_kirifukiButtons.toKirihuki"));
  EXPECT_EQ(s->_kirifuki_flg, 1);
}

}  // namespace
