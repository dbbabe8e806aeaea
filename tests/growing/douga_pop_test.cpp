/*
 * Exercises the dialog that offers tickets for a watched video and sells sprayer refills, longer
 * wetness or a bottle slot. The first tests play the dialog's opener themselves: they write the
 * store, call _set, step frames until the pop state is 2, tap, read a close code and finish with
 * _out_close. The later ones hand that role to DougaFlow and script what the fake video network
 * reports after a play. Both share the store of the running app, so balances and times have to be
 * written before the opening that should show them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiMC.h"
#include "growing_fixture.h"

namespace {

using cliputil::textIn;
using rt::FakeVideoNetwork;

// The dialog is driven here without DougaFlow, so each test has to do the opener's part, including
// the final _out_close after a close code.
class DougaPopTest : public growingtest::GrowingApp {
 protected:
  // The scene is set before the dialog is built, and it decides the form: the growing screen gives
  // the mist form, the free-bottle screen the one that sells slots. Only the mist form gets a
  // sprayer, so kirifuki stays null otherwise.
  std::shared_ptr<DougaPop> makePop(int scene = StatusManager::SCENE_KANSHO) {
    clock()._nextScene = scene;
    auto p = add(std::make_shared<DougaPop>());
    if (scene == StatusManager::SCENE_KANSHO) {
      kirifuki = add(std::make_shared<KirifukiMC>());
      p->kirifukiMC = kirifuki;
      // The sprayer was added after the dialog, so the dialog is moved back to the last index to
      // lie above it.
      main()->setChildIndex(p, main()->numChildren() - 1);
    }
    return p;
  }
  // Steps the dialog as its opener does; the codes it returned.
  std::vector<int> step(DougaPop& p, int n) {
    std::vector<int> codes;
    for (int i = 0; i < n; ++i) {
      frames();
      // Zero means nothing to report and is dropped, so the result holds just the real codes in
      // the order they came.
      if (int r = p._play_loop_flg()) codes.push_back(r);
    }
    return codes;
  }
  // Buttons stay disabled until state 2, so tests call this before tapping. It gives up after 40
  // steps and discards any codes seen on the way. The assertion ends this helper alone; the
  // calling test runs on.
  void openFully(DougaPop& p) {
    for (int i = 0; i < 40 && p.getPopStat() != 2; ++i) step(p, 1);
    ASSERT_EQ(p.getPopStat(), 2);
  }
  // Returns the first nonzero code and stops stepping there, leaving the dialog for the caller to
  // close. A result of 0 means that 40 frames passed without a code.
  int closeCode(DougaPop& p) {
    for (int i = 0; i < 40; ++i) {
      frames();
      if (int r = p._play_loop_flg()) return r;
    }
    return 0;
  }
  bool enabled(DougaPop& p, const char* name) { return taps().getClickFlg(p.button(name)); }
  // Red stands in for overall brightness: 1 is a button at full light, 0.5 a dimmed one.
  double lightness(DougaPop& p, const char* name) {
    return p.button(name)->colorTransform().redMultiplier;
  }
  // Stores the time of the last video as loop-timer milliseconds, so a larger msAgo means less
  // waiting left. An open dialog keeps the time it read, hence the call before _set.
  void setLastVideo(double msAgo) {
    main()->so->data.set("douga_backTime", clock()._get_loop_timer() - msAgo);
  }

  std::shared_ptr<KirifukiMC> kirifuki;
  int closed = 0;
  // Counts how often the dialog hands control back, which lets tests tell a reported close code
  // from a finished close.
  std::function<void()> onClose = [this] { ++closed; };
};

TEST_F(DougaPopTest, FirstRunOffersTheVideoAtOnce) {
  auto p = makePop();
  EXPECT_TRUE(p->isMistForm());
  p->_set(onClose);
  EXPECT_EQ(p->inner()->currentFrame(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(p->button("toPlay"))->currentFrame(), 1);
  EXPECT_FALSE(enabled(*p, "toPlay")) << "disabled while opening";
  openFully(*p);
  EXPECT_TRUE(enabled(*p, "toPlay"));
  EXPECT_TRUE(enabled(*p, "toClose"));
}

TEST_F(DougaPopTest, CountdownShowsMinutesAndSecondsAndTurnsReadyWithinHalfASecond) {
  // Of 1200000 ms, 1199500 remain. Cut to whole seconds that is 1199, or 19 minutes and 59
  // seconds; rounding up would show 20:00.
  setLastVideo(500);  // 19 min 59.5 s left
  auto p = makePop();
  p->_set(onClose);
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(p->button("toPlay"));
  EXPECT_EQ(play->currentFrame(), 2);
  EXPECT_EQ(textIn(*play, "_min"), "19");
  EXPECT_EQ(textIn(*play, "_sec"), "59");
  openFully(*p);
  EXPECT_FALSE(enabled(*p, "toPlay"));
  // Jump to a moment exactly 20 minutes after the video, with the dialog open.
  setLastVideo(DougaPop::CHECK_MS + 1200000 - 1);
  p->_set(onClose);  // reopened: it reads the stored time at opening
  openFully(*p);
  int waited = 0;
  while (p->mireruFlg == 0 && waited < 40) {
    step(*p, 1);
    ++waited;
  }
  EXPECT_EQ(p->mireruFlg, 1);
  // Each step is counted as 50 ms, so the limit of 550 allows at most 11 steps: one half-second
  // check plus one frame.
  EXPECT_LE(waited * 50, 500 + 50);
  EXPECT_EQ(play->currentFrame(), 1);
  EXPECT_TRUE(enabled(*p, "toPlay"));
}

// The balances sit on both sides of the two prices: 9 and 10 around the refill's 10, 99 and 100
// around the longer wetness at 100.
TEST_F(DougaPopTest, TicketsEnableWhatTheyCanBuy) {
  struct Case {
    int tickets;
    bool spend, keep;
  } cases[] = {{9, false, false}, {10, true, false}, {99, true, false}, {100, true, true}};
  // One dialog serves all four cases. Every round therefore has to close it completely, which the
  // closed count of 4 confirms, and the next _set has to work out the buttons again from the new
  // balance.
  auto p = makePop();
  for (const auto& c : cases) {
    save().ticket_cnt_save(c.tickets);
    p->_set(onClose);
    openFully(*p);
    EXPECT_EQ(enabled(*p, "kirifukiMaxButton"), c.spend) << c.tickets;
    EXPECT_EQ(enabled(*p, "kirifukiKeepUpButton"), c.keep) << c.tickets;
    EXPECT_EQ(lightness(*p, "kirifukiMaxButton"), c.spend ? 1 : 0.5) << c.tickets;
    EXPECT_EQ(lightness(*p, "kirifukiKeepUpButton"), c.keep ? 1 : 0.5) << c.tickets;
    EXPECT_EQ(textIn(*p->inner(), "ticketCountText"), "× " + std::to_string(c.tickets));
    tap(p->button("toClose"));
    EXPECT_EQ(closeCode(*p), DougaPop::FLG_CLOSE);
    p->_out_close();
  }
  EXPECT_EQ(closed, 4);
}

TEST_F(DougaPopTest, KeepStepTextsAndTheTopStepHidesTheBlock) {
  auto p = makePop();
  p->_set(onClose);
  EXPECT_EQ(textIn(*p->inner(), "beforeText"), "100%");
  EXPECT_EQ(textIn(*p->inner(), "afterText"), "150%");
  EXPECT_EQ(textIn(*p->inner(), "afterText2"), "150%にUP");
  EXPECT_FALSE(p->button("keepMaxLabel")->visible());
  // Step 5 is the last one, with no higher percentage to offer, so the raise button and its text
  // give way to the label. Ten tickets are enough to show that the refill beside it is still for
  // sale.
  save().wet_keep_lv_save(5);
  save().ticket_cnt_save(10);
  p->_set(onClose);
  EXPECT_TRUE(p->button("keepMaxLabel")->visible());
  EXPECT_FALSE(p->button("kirifukiKeepUpButton")->visible());
  EXPECT_FALSE(p->button("afterText")->visible());
  openFully(*p);
  tap(p->button("kirifukiMaxButton"));
  EXPECT_EQ(closeCode(*p), DougaPop::FLG_CLOSE_USE) << "the spend still works at the top step";
}

// Starts from low wetness, almost no time left and a used sprayer, so that each of the three
// effects is visible. The price of 10 leaves 2 of the 12 tickets.
TEST_F(DougaPopTest, FullWetnessForTenTicketsFillsWetnessAndSprayer) {
  save().ticket_cnt_save(12);
  save().wet_lv_save(1);
  clock().wet_time_limit = 1;
  auto p = makePop();
  const double t = clock()._get_timer();
  // Spraying first matters: on an untouched sprayer, the fullTime() of 0 expected below would
  // prove nothing.
  for (int i = 0; i < 30; ++i) kirifuki->_kirifuki(t);
  p->_set(onClose);
  openFully(*p);
  tap(p->button("kirifukiMaxButton"));
  EXPECT_EQ(count(SoundMaster::SE_CLEAR), 1);
  EXPECT_EQ(save().ticket_cnt_load(), 2);
  EXPECT_EQ(save().wet_lv_load(), 4);
  EXPECT_TRUE(clock().isMaxWetTime());
  EXPECT_EQ(kirifuki->fullTime(), 0) << "the sprayer is full";
  // Reporting the code and running the callback are separate steps. The count stays 0 until
  // _out_close, which also hides the dialog.
  EXPECT_EQ(closeCode(*p), DougaPop::FLG_CLOSE_USE);
  EXPECT_EQ(closed, 0) << "the opener closes it";
  p->_out_close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(p->visible());
}

// A raise keeps the share of time left, not the amount. At 200 % the full duration is 60, so at
// 150 % it is 45, and the half that remained grows from 22.5 to 30.
TEST_F(DougaPopTest, KeepUpFromStepTwoWithHalfLeftLeavesHalfOfTheLongerDuration) {
  save().ticket_cnt_save(130);
  save().wet_keep_lv_save(2);
  save().wet_lv_save(2);
  clock().wet_time_limit = pro().getWetMaxTime(2) / 2;
  auto p = makePop();
  p->_set(onClose);
  openFully(*p);
  tap(p->button("kirifukiKeepUpButton"));
  EXPECT_EQ(save().wet_keep_lv_load(), 3);
  EXPECT_EQ(save().ticket_cnt_load(), 30);
  // getWetMaxTime follows the stored keep step, so the same expression that set the limit above
  // now yields half of the longer duration.
  EXPECT_NEAR(clock()._get_wet_time_limit(), pro().getWetMaxTime(2) / 2, 1e-9);
  EXPECT_NEAR(pro().getWetMaxTime(2), 2 * 30, 1e-9) << "step 3 is 200 %";
  EXPECT_EQ(closeCode(*p), DougaPop::FLG_CLOSE_KEEP);
  p->_out_close();

  // The follow-up dialog is given no percentages. It works from the step already raised to 3,
  // showing step 2 as before and step 3 as after, so it must be opened after the spend.
  auto keep = add(std::make_shared<KeepUpPop>());
  keep->_set([] {});
  EXPECT_EQ(textIn(*keep, "_in.beforeText"), "150%");
  EXPECT_EQ(textIn(*keep, "_in.afterText"), "200%");
}

// With step 5 stored, the earlier value is that of step 4, 250 %, and the later one is the top,
// 300 %.
TEST_F(DougaPopTest, KeepUpPopAfterARaiseFromStepFourShows250And300) {
  save().wet_keep_lv_save(5);
  auto keep = add(std::make_shared<KeepUpPop>());
  keep->_set([] {});
  EXPECT_EQ(textIn(*keep, "_in.beforeText"), "250%");
  EXPECT_EQ(textIn(*keep, "_in.afterText"), "300%");
  EXPECT_EQ(keep->_play_loop_flg(), 0);
}

TEST_F(DougaPopTest, BottleFormSellsASlotAndTheDeductionReachesTheDeviceWithIt) {
  const int slots = save().free_bottle_count_load();
  // One ticket short of the price of 30, so the button is disabled and dimmed. The second opening,
  // with exactly 30, makes the sale and leaves 0.
  save().ticket_cnt_save(29);
  auto p = makePop(StatusManager::SCENE_FREE_BOTTLE);
  EXPECT_FALSE(p->isMistForm());
  p->_set(onClose);
  EXPECT_EQ(p->inner()->currentFrame(), 3);
  EXPECT_EQ(textIn(*p->inner(), "kirifukiMaxButton.ticketCount"), "30");
  openFully(*p);
  EXPECT_FALSE(enabled(*p, "kirifukiMaxButton"));
  EXPECT_EQ(lightness(*p, "kirifukiMaxButton"), 0.5);
  tap(p->button("toClose"));
  closeCode(*p);
  p->_out_close();

  save().ticket_cnt_save(30);
  p->_set(onClose);
  openFully(*p);
  tap(p->button("kirifukiMaxButton"));
  EXPECT_EQ(save().free_bottle_count_load(), slots + 1);
  EXPECT_EQ(save().ticket_cnt_load(), 0);
  // As a crash right now would leave the device: both the slot and the price are on it.
  const rt::Value onDisk = onDevice();
  EXPECT_EQ(onDisk.get("free_bottle_count").asInt(), slots + 1);
  EXPECT_EQ(onDisk.get("ticket_cnt").asInt(), 0) << "no free slot from a crash";
}

TEST_F(DougaPopTest, NoVideoFormRegistersNoPlayButton) {
  auto p = makePop();
  p->_set(onClose);
  // Held on to because the no-video form no longer returns a toPlay button. The old object is
  // needed to check that its tap registration went away as well.
  auto oldPlay = p->button("toPlay");
  openFully(*p);
  tap(p->button("toClose"));
  closeCode(*p);
  p->_out_close();
  p->_set_ng(onClose);
  EXPECT_EQ(p->inner()->currentFrame(), 2);
  EXPECT_FALSE(p->button("toPlay"));
  EXPECT_FALSE(taps().getClickFlg(oldPlay));
  openFully(*p);
  tap(p->button("toClose"));
  EXPECT_EQ(closeCode(*p), DougaPop::FLG_CLOSE);
  p->_out_close();
  EXPECT_EQ(closed, 2);
}

// The reward of 10 would make 1005, but the balance stops at 1000. FLG_PLAY is no close: the
// dialog stays up until _douga_kanryo turns it into the reward view, whose states run from 4 while
// opening to 5 when open and 6 when closing.
TEST_F(DougaPopTest, RewardAt995GivesThousandAndTheRewardViewClosesItself) {
  save().ticket_cnt_save(995);
  auto p = makePop();
  p->_set(onClose);
  openFully(*p);
  tap(p->button("toPlay"));
  EXPECT_EQ(count(SoundMaster::SE_BUY), 1);
  EXPECT_EQ(closeCode(*p), DougaPop::FLG_PLAY);
  EXPECT_TRUE(p->visible()) << "the dialog waits for the video on screen";
  EXPECT_TRUE(p->_douga_kanryo());
  EXPECT_EQ(save().ticket_cnt_load(), 1000);
  EXPECT_EQ(p->getPopStat(), 4);
  EXPECT_EQ(p->inner()->currentFrame(), 5);
  for (int i = 0; i < 40 && p->getPopStat() != 5; ++i) step(*p, 1);
  ASSERT_EQ(p->getPopStat(), 5);
  step(*p, 5);
  tap(p->button("toClose2"));
  EXPECT_EQ(p->getPopStat(), 6);
  // No _out_close is called here. Unlike the offer, the reward view runs the callback and hides
  // the dialog by itself.
  step(*p, 20);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(p->visible());
  // The next opening counts down the 20 minutes from the reward, two seconds ago.
  p->_set(onClose);
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(p->button("toPlay"));
  EXPECT_EQ(play->currentFrame(), 2);
  EXPECT_EQ(textIn(*play, "_min"), "19");
  EXPECT_EQ(textIn(*play, "_sec"), "58");
}

// ---------------------------------------------------------------- the opener's flow

class DougaFlowTest : public DougaPopTest {
 protected:
  // The fake network is in place before the dialog and the flow are made, so no test reaches a
  // real one.
  void SetUp() override {
    DougaPopTest::SetUp();
    fake = installFakeVideo();
    pop = makePop();
    flow = std::make_unique<DougaFlow>(pop);
    flow->onTicketsChanged = [this] { ++ticketRefreshes; };
  }
  // Use this in place of step() while a flow exists: the flow is the opener now, and it moves on
  // only when stepped after the frames.
  void frame() {
    frames();
    flow->step();
  }
  // Goes from opening to a running video. The script in afterPlay, the balance and the sound
  // setting must be in place before the call, since the play starts inside it.
  void untilPlaying() {
    flow->open(onClose);
    for (int i = 0; i < 40 && pop->getPopStat() != 2; ++i) frame();
    tap(pop->button("toPlay"));
    for (int i = 0; i < 40 && flow->stage() == DougaFlow::Stage::Open; ++i) frame();
    ASSERT_EQ(flow->stage(), DougaFlow::Stage::Playing);
  }
  std::shared_ptr<FakeVideoNetwork> fake;
  std::shared_ptr<DougaPop> pop;
  std::unique_ptr<DougaFlow> flow;
  int ticketRefreshes = 0;
};

TEST_F(DougaFlowTest, WithoutAVideoTheDialogOpensInItsNoVideoForm) {
  fake->available = false;
  flow->open(onClose);
  EXPECT_TRUE(pop->isNoVideo());
}

TEST_F(DougaFlowTest, ViewedBeforeFinishedShowsTheRewardViewAndPaysOnce) {
  save().ticket_cnt_save(20);
  // The viewed report comes first, so the reward view is already up when the video finishes. That
  // second report must neither close the view nor pay again: 20 tickets become 30 and stay there.
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(1),
                     FakeVideoNetwork::finished(2)};
  untilPlaying();
  EXPECT_EQ(fake->plays.size(), 1u);
  EXPECT_TRUE(fake->plays[0].sound);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::Reward);
  EXPECT_EQ(save().ticket_cnt_load(), 30);
  EXPECT_EQ(ticketRefreshes, 1);
  EXPECT_EQ(onDevice().get("ticket_cnt").asInt(), 30) << "the reward is saved at once";
  for (int i = 0; i < 40 && pop->getPopStat() != 5; ++i) frame();
  tap(pop->button("toClose2"));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::None);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(save().ticket_cnt_load(), 30);
}

TEST_F(DougaFlowTest, FinishedFramesBeforeViewedClosesThenPaysWithoutAStrandedView) {
  save().ticket_cnt_save(20);
  // Here the reports arrive the other way round. The finish closes the dialog within the first
  // three frames, and the viewed report follows in the next five, when there is no open dialog
  // left to turn into a reward view.
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::finished(1),
                     FakeVideoNetwork::viewed(4)};
  untilPlaying();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::None) << "the end of the video closed the dialog";
  EXPECT_EQ(closed, 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(save().ticket_cnt_load(), 30) << "the late report still pays";
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::None) << "and no reward view holds the screen";
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(closed, 1);
  // The wait restarted: the next opening counts down.
  flow->open(onClose);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(pop->button("toPlay"))->currentFrame(), 2);
}

TEST_F(DougaFlowTest, AVideoEndedEarlyPaysNothingAndKeepsTheWaitOver) {
  save().ticket_cnt_save(20);
  // A viewed report alone does not pay; this one belongs to a video that was cut short. The play
  // button on frame 1 at the next opening shows that no new wait was started either.
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(0, 10, 30),
                     FakeVideoNetwork::finished(1)};
  untilPlaying();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::None);
  EXPECT_EQ(save().ticket_cnt_load(), 20);
  flow->open(onClose);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(pop->button("toPlay"))->currentFrame(), 1);
}

TEST_F(DougaFlowTest, AVideoThatCannotStartClosesTheDialog) {
  flow->open(onClose);
  for (int i = 0; i < 40 && pop->getPopStat() != 2; ++i) frame();
  // Withdrawn after the opening, so the dialog is in its normal form and the tap is accepted. With
  // nothing to play, the flow has to close it rather than wait for reports that never come.
  fake->available = false;  // none ready any more
  tap(pop->button("toPlay"));
  for (int i = 0; i < 40 && flow->isOpen(); ++i) frame();
  EXPECT_FALSE(flow->isOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(fake->plays.empty());
}

TEST_F(DougaFlowTest, ARewardAfterTheScreenIsGoneIsPaidIntoTheStore) {
  save().ticket_cnt_save(20);
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(3)};
  untilPlaying();
  // Flow and dialog are both let go while the viewed report is still pending, so the payment
  // cannot depend on either of them being alive.
  flow.reset();  // the screen was left (a long absence returned to the title)
  main()->removeChild(pop);
  pop.reset();
  // Plain frames() is needed, because frame() would step the flow that was just destroyed.
  for (int i = 0; i < 6; ++i) frames();
  EXPECT_EQ(save().ticket_cnt_load(), 30);
  EXPECT_EQ(onDevice().get("ticket_cnt").asInt(), 30);
}

TEST_F(DougaFlowTest, MutedPlayersWatchMutedVideos) {
  // Muting changes the sound flag alone; the play is still requested as a rewarded one.
  main()->so->data.set("soundNg", 1);
  untilPlaying();
  EXPECT_FALSE(fake->plays[0].sound);
  EXPECT_TRUE(fake->plays[0].rewarded);
}

}  // namespace
