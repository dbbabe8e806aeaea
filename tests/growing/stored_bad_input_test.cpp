/*
 * Loads damaged save values, opens the panels and dialogs that read them, and checks that what
 * they show stays within its limits. Each case fills six stored keys before the clock and the
 * displays are built, because the displays take their values from there. The sprayer is built
 * first and handed to the DougaPop. Most checks read the text or frame a player would see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "growing/ClipUtil.h"
#include "growing/DougaPop.h"
#include "growing/Header.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiMC.h"
#include "growing/OptionPop.h"
#include "growing_fixture.h"

namespace {

using cliputil::clipAt;
using cliputil::textIn;

// Values a damaged or hand-edited save can hold. The bars, the sprayer and the dialogs read them
// as the nearest sensible value, never index a table with them and never divide by them.
struct BadStore {
  const char* name;
  rt::Value wetLv, wetKeepLv, tickets, dougaBackTime, musicNo, suiryou;
};

// Joins the running app fixture with the value table, so the test body runs once per BadStore row.
class StoredBadInput : public growingtest::GrowingApp,
                       public ::testing::WithParamInterface<BadStore> {};

TEST_P(StoredBadInput, PanelsAndDialogsShowSensibleValues) {
  const auto& c = GetParam();
  growOrder(6, 2);
  auto& d = main()->so->data;
  d.set("wet_lv", c.wetLv);
  d.set("wet_keep_lv", c.wetKeepLv);
  d.set("ticket_cnt", c.tickets);
  d.set("douga_backTime", c.dougaBackTime);
  d.set("musicNo", c.musicNo);
  d.set("suiryou_max_time", c.suiryou);
  // Must follow the writes above, so that the clock starts from the damaged values and not from
  // the ones growOrder left.
  clock()._time_initialize();

  auto k = add(std::make_shared<KirifukiMC>());
  const int level = clipAt(*k, "wet.nameMC")->currentFrame();
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 4);
  EXPECT_GE(k->shownWetFrame(), 0);
  EXPECT_LE(k->shownWetFrame(), 20);
  // std::stoi throws on text that does not begin with a number, so a label reading "NaN" fails the
  // test here as well.
  const int left = std::stoi(textIn(*k, "suiryouChecker.kaisu"));
  EXPECT_GE(left, 0);
  EXPECT_LE(left, 200);
  EXPECT_LE(std::stoi(textIn(*k, "suiryouChecker.min")), 30);

  auto h = add(std::make_shared<Header>());
  h->_set({}, {}, {});
  // Runs the header for 25 frames, since a bad value may do harm only once the bars are stepped.
  for (int i = 0; i < 25; ++i) {
    frames();
    h->_play_loop();
  }

  auto p = add(std::make_shared<DougaPop>());
  p->kirifukiMC = k;
  p->_set([] {});
  const std::string before = textIn(*p->inner(), "beforeText");
  EXPECT_TRUE(before == "100%" || before == "150%" || before == "200%" || before == "250%" ||
              before.empty())
      << before;
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(p->button("toPlay"));
  // The minutes are read only when the button is on frame 2, the frame that shows a wait.
  if (play->currentFrame() == 2) {
    EXPECT_LE(std::stoi(textIn(*play, "_min")), 20) << "the wait never exceeds 20 minutes";
  }
  const std::string owned = textIn(*p->inner(), "ticketCountText");
  // Takes the number after the first space. Without a space, find gives npos, and adding 1 wraps
  // to 0, so the whole text is parsed.
  const int tickets = std::stoi(owned.substr(owned.find(' ') + 1));
  EXPECT_GE(tickets, 0);
  EXPECT_LE(tickets, 1000);

  auto keep = add(std::make_shared<KeepUpPop>());
  keep->_set([] {});
  EXPECT_FALSE(textIn(*keep, "_in.beforeText").empty());
  EXPECT_NE(textIn(*keep, "_in.beforeText"), "0%");

  auto o = add(std::make_shared<OptionPop>());
  const int track = clipAt(*o, "_in.music_btn_back._in")->currentFrame();
  EXPECT_GE(track, 1);
  EXPECT_LE(track, 5);
}

const double kFuture = 1.7e12 + 3e11;
// The NaN and infinity rows matter because NaN fails ordinary comparisons and can slip through a
// simple clamp, and converting either to int is undefined in C++. Row names become test names, so
// they hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Growing, StoredBadInput,
    ::testing::Values(BadStore{"Zeros", 0, 0, 0, 0, 0, 0},
                      BadStore{"BeyondTheTables", 9, 6, 5000, kFuture, 99, kFuture},
                      BadStore{"Negative", -3, -1, -40, -5, -2, -1e9},
                      BadStore{"NotNumbers", rt::Value("x"), rt::Value("5"), rt::Value(),
                               rt::Value("soon"), rt::Value(true), rt::Value("full")},
                      BadStore{"NotANumber", NAN, NAN, NAN, NAN, NAN, NAN},
                      BadStore{"Infinite", INFINITY, -INFINITY, INFINITY, INFINITY, INFINITY,
                               INFINITY}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
