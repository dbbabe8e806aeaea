/*
 * Fills the catalog book's pages and its completion animation by direct calls, so no page has to
 * be turned to reach the state under test. A test first writes the stored progress, opens the
 * catalog, takes a page from the scene and fills it, then reads the child clips and texts. The
 * start button is also tapped and the page polled for the action. The animation is polled once per
 * stage tick, and its returned codes and traced events are compared with a timetable. Filling one
 * page object twice shows whether anything is left over from the first fill.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "catalog_book_fixture.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"

namespace {

using catalogbook::CatalogRun;

// One row sets the stored order and the page, then gives the expected button. In AnotherOrderGrows
// order 7 is stored at level 3 and the page shows order 5, so the button stands on frame 1, takes
// taps and answers DISCARD_AND_NEW.
struct StartCase {
  const char* name;
  int lv, no;  // stored order level and number
  int n;       // the order of the page
  int frame;   // create_button's frame
  bool enabled;
  int action;  // the poll after a tap on the button
};

// GoogleTest builds the test's name from this, so a row's name has to be unique and made of
// letters, digits and underscores.
std::string nameOf(const testing::TestParamInfo<StartCase>& info) {
  return info.param.name;
}

class StartButton : public testing::TestWithParam<StartCase> {};

// The open-order page's start button by the stored growing order: frame, whether it takes taps
// and the action a tap gives (two taps before a poll give one action).
TEST_P(StartButton, ShowsAndAnswersByTheGrowingOrder) {
  const StartCase& c = GetParam();
  CatalogRun run;
  // Stored before the catalog opens, so both the opening and the later page fill see this order.
  run.main()->so->data.set("order_lv", c.lv);
  run.main()->so->data.set("order_no", c.no);
  run.open();
  auto page = run.scene()->contentsPage;
  page->_set_with_page(Pro::orderSeries(c.n), catalogpages::pageOfOrder(c.n),
                       run.scene()->getChildByName("book_position"));
  auto button = std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("create_button"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentFrame(), c.frame);
  EXPECT_EQ(run.main()->myClickManager->getClickFlg(button), c.enabled);
  run.tapChild(button);
  run.tapChild(button);
  EXPECT_EQ(page->_play_loop(), c.action);
  // The first poll used up the action, although the button was tapped twice. On a disabled row
  // both polls give NO_ACTION.
  EXPECT_EQ(page->_play_loop(), CatalogStatus::NO_ACTION);
}

// The order number decides each row: 0 lets the order be selected, the page's own number disables
// the button, and another number asks for a discard. The level varies between 0 and 4 without
// changing the outcome.
const StartCase kStartCases[] = {
    {"BeforeAnyOrderEverStarted", 0, 0, 5, 1, true, CatalogStatus::SELECT_ORDER},
    {"NothingGrowsAfterADiscard", 1, 0, 5, 1, true, CatalogStatus::SELECT_ORDER},
    {"TheGrowingOrdersOwnPage", 1, 5, 5, 2, false, CatalogStatus::NO_ACTION},
    {"TheGrowingOrderAtRankFour", 4, 5, 5, 2, false, CatalogStatus::NO_ACTION},
    {"AnotherOrderGrows", 3, 7, 5, 1, true, CatalogStatus::DISCARD_AND_NEW},
    {"AnotherSeriesGrows", 1, 42, 5, 1, true, CatalogStatus::DISCARD_AND_NEW},
    {"LevelZeroWithAnOrderReadsAsLevelOne", 0, 7, 5, 1, true, CatalogStatus::DISCARD_AND_NEW},
};

INSTANTIATE_TEST_SUITE_P(ContentsPage, StartButton, testing::ValuesIn(kStartCases), nameOf);

TEST(ContentsPage, ShowsTheOrdersNumberTitleAndNewMark) {
  catalogbook::Progress p;
  p.started = {12};
  CatalogRun run(p);
  run.open();
  auto page = run.scene()->contentsPage;
  auto marker = run.scene()->getChildByName("book_position");
  page->_set_with_page(2, catalogpages::pageOfOrder(12), marker);
  EXPECT_EQ(catalogpage::textChild(*page, "no_text")->text(), "NO.12");
  EXPECT_EQ(catalogpage::textChild(*page, "bottle_title_text")->text(),
            OrderListManager::forOrder(*run.main()->pro, 12).title);
  EXPECT_FALSE(page->getChildByName("newMark")->visible()) << "started once: no longer new";
  // The same page object is filled again, so the mark hidden for order 12 has to come back for
  // order 50, which is not in the started list.
  page->_set_with_page(5, catalogpages::pageOfOrder(50), marker);
  EXPECT_EQ(catalogpage::textChild(*page, "no_text")->text(), "NO.50");
  EXPECT_TRUE(page->getChildByName("newMark")->visible());
}

TEST(NoContentsPage, NamesTheSeriesAndTheOrdersToCompleteFirst) {
  CatalogRun run;
  run.open();
  auto page = run.scene()->noContentsPage;
  auto marker = run.scene()->getChildByName("book_position");
  auto field = catalogpage::textChild(*page, "open_detail_text");
  // With nothing completed, order 3, the third of series 1, asks for 1 order, while order 40, the
  // tenth of series 4, asks for 8.
  page->_set_with_page(1, catalogpages::pageOfOrder(3), marker);
  EXPECT_NE(field->text().find("森"), std::string::npos);
  EXPECT_NE(field->text().find("1个"), std::string::npos) << field->text();
  page->_set_with_page(4, catalogpages::pageOfOrder(40), marker);
  EXPECT_NE(field->text().find("砂漠"), std::string::npos) << "starts again from the laid-out text";
  EXPECT_NE(field->text().find("8个"), std::string::npos) << field->text();
  EXPECT_EQ(field->text().find("NAME:"), std::string::npos);
}

// The series index page: locked orders show the locked picture, completed ones frame 2, the
// growing one carries the mark; every picture is drawn once per visit.
TEST(BottleIndexPage, ShowsEachOrdersStateAndDrawsEachPictureOnce) {
  catalogbook::Progress p;
  p.completed = {{1, 2}};
  p.growing = 2;
  CatalogRun run(p);
  run.open();
  auto scene = run.scene();
  auto page = scene->bottleIndexPage;
  auto marker = scene->getChildByName("book_position");
  // The list supplies the orders' states that the following fill shows, so it is set before the
  // fill when the series changes.
  page->_set_index_list(catalogpages::bottlesIndex(1), scene->contentsStatusList);
  page->_set_with_page(1, 2, marker);
  auto button = [&](int i) {
    return std::dynamic_pointer_cast<rt::MovieClip>(
        page->getChildByName("button" + std::to_string(i)));
  };
  EXPECT_EQ(button(1)->currentFrame(), 2);
  EXPECT_EQ(button(2)->currentFrame(), 1);
  auto mark = page->getChildByName("selectedMark");
  EXPECT_TRUE(mark->visible());
  EXPECT_EQ(mark->x(), button(2)->x());
  // The contents are page 1 and the series index is page 2, so order 1 starts at page 3 and order
  // 3 is on page 5.
  EXPECT_EQ(catalogpage::textChild(*button(3), "pageText")->text(), "P5");
  EXPECT_EQ(page->pictures().drawn(), 10);
  page->_set_with_page(1, 2, marker);
  EXPECT_EQ(page->pictures().drawn(), 10) << "a second fill reuses the pictures";
  page->_set_index_list(catalogpages::bottlesIndex(3), scene->contentsStatusList);
  page->_set_with_page(3, 24, marker);
  EXPECT_FALSE(mark->visible()) << "no growing order in series 3";
  // The count runs on across series: 10 for series 1, none for its second fill, 10 more for series
  // 3. Drawing at every fill would give 30.
  EXPECT_EQ(page->pictures().drawn(), 20);
}

// The completion animation's steps as the scene polls it: nothing before it starts, then the
// bottle starts growing on the 11th call and steps 40 times, the puff ("seHowa") on the 54th,
// 2 once when the puff has gone, the detail panel's 20-step fade, the stamp with its sound once,
// 3 once, and nothing after.
TEST(ContentsClearAnime, PlaysItsPhasesInOrder) {
  CatalogRun run;
  run.open();
  auto anime = run.scene()->clearAnime;
  std::vector<std::pair<int, std::string>> trace;
  int call = 0;
  // The callback captures the counter by reference, so an event is filed under the poll during
  // which it fired. Call 0 stands for everything before the polling loop.
  anime->onTrace = [&](const std::string& what) { trace.emplace_back(call, what); };
  // The arguments 3 and 24 select order 23, not 24, as the title check confirms.
  anime->_set(3, 24);
  EXPECT_EQ(anime->order().title, OrderListManager::forOrder(*run.main()->pro, 23).title);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(anime->_play_loop(), 0) << "before the start";
  anime->startClearAnime();
  std::vector<int> results;
  // Stops at the first 3; the limit of 400 ends the loop if the animation gets stuck.
  for (call = 1; call <= 400 && (results.empty() || results.back() != 3); ++call) {
    results.push_back(anime->_play_loop());
    run.host().stage().tick();
  }
  EXPECT_EQ(anime->_play_loop(), 0) << "idle after the end";
  EXPECT_FALSE(anime->visible());
  // Turns an index into a call number counted from 1, so a result at index 60 belongs to call 61.
  // A missing result gives the size plus one, which the comparison of three with the size would
  // catch.
  const auto firstOf = [&](int r) {
    return static_cast<int>(std::find(results.begin(), results.end(), r) - results.begin()) + 1;
  };
  EXPECT_EQ(std::count(results.begin(), results.end(), 2), 1);
  EXPECT_EQ(std::count(results.begin(), results.end(), 3), 1);
  EXPECT_EQ(std::count(results.begin(), results.end(), 0), 0);
  const int two = firstOf(2), three = firstOf(3);
  EXPECT_GT(two, 54);
  EXPECT_EQ(three, static_cast<int>(results.size()));
  std::vector<std::pair<int, std::string>> want = {{0, "_set_variable_arr"},
                                                   {11, "startPlantAnime"}};
  // Calls 12 to 51 inclusive are the bottle's 40 growing steps.
  for (int c = 12; c <= 51; ++c) want.emplace_back(c, "_play_loop");
  want.emplace_back(54, SoundMaster::SE_HOWA);
  // Checked before the comparison below, which takes the first 43 trace entries and would run past
  // the end of a shorter trace. The exact size, 44 with the stamp, is asserted afterwards.
  ASSERT_GE(trace.size(), want.size() + 1);
  EXPECT_EQ(std::vector(trace.begin(), trace.begin() + want.size()), want);
  ASSERT_EQ(trace.size(), want.size() + 1);
  EXPECT_EQ(trace.back().second, SoundMaster::SE_STAMP);
  EXPECT_GT(trace.back().first, two + 21) << "the stamp after the 20-step fade";
  EXPECT_LT(trace.back().first, three);
}

}  // namespace
