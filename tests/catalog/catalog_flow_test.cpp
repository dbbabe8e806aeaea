#include "catalog_fixture.h"

namespace {

using catalogtest::CatalogRun;

TEST(CatalogFlow, OpensUnderItsCoverOnTheContentsPage) {
  CatalogRun run;
  run.enter();
  ASSERT_EQ(run.current(), "CatalogScene");
  run.step(3);
  run.shot("cover");
  EXPECT_EQ(run.main()->fps, 24);
  run.stepUntil([&] { return run.scene()->paging().frontPageAnimationManager.state() == 0; });
  run.step(2);
  run.shot("index");
  EXPECT_EQ(run.main()->fps, 20);
  EXPECT_EQ(run.scene()->page_count(), 1);
}

}  // namespace
