// The first run played from the title to the first completed order by the scripted steps a
// tester runs by hand (tests/growing/road/first_order.json), without its screenshots.
#include <gtest/gtest.h>

#include "game/Screens.h"
#include "growing_fixture.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"

namespace {

TEST(FirstOrderRoad, TheScriptPlaysTheFirstOrderToTheCatalog) {
  maintest::DataDir dir;
  maintest::AppRun run(dir.path());
  ASSERT_NO_FATAL_FAILURE(growingtest::playRoad(run, "first_order.json"));
  EXPECT_EQ(run.current(), "CatalogScene");
  auto& data = run.main()->so->data;
  EXPECT_GE(data.get("tutorial_flg").asInt(), 2);
  EXPECT_FALSE(run.main()->saveData->isTutorialWetPop())
      << "the hint went once the wetness was full";
  // The order reached rank 5 and unlocked its rewards (the catalog then records it).
  const auto rewards = OrderListManager::forOrder(*run.main()->pro, 1);
  ASSERT_GT(rewards.rewardCount(), 0);
  const int kind = rewards.get_obj_shuruis[1], no = rewards.get_obj_patterns[1];
  rt::Value list = kind == 1   ? run.main()->saveData->sorting_wood_list_load()
                   : kind == 2 ? run.main()->saveData->sorting_flower_list_load()
                               : run.main()->saveData->sorting_obj_list_load();
  bool found = false;
  for (size_t i = 1; i < list.length(); ++i) found |= list.at(i).asInt() == no;
  EXPECT_TRUE(found);
}

}  // namespace
