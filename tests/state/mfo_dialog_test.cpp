/*
 * Follows the reset dialog from an open that cannot read its store, through one tap that asks and
 * a second that resets, to a new run that saves again. The stores share process-wide flags:
 * RESET_DIALOG_FLG is 1 when the dialog is shown, 2 after the first tap and 3 once the reset has
 * succeeded. The tests call newRun to stand for a restart, tick the stage to stand for a frame,
 * and read the files back to see what reached the disk.
 */
#include <gtest/gtest.h>

#include "mfo_fixture.h"

using mfo_test::slurp;
using mfo_test::spit;
using rt::Value;

namespace {

class MfoDialogTest : public mfo_test::StoreTest {
 protected:
  // A main store whose copies cannot be read: its open asks for the dialog.
  std::shared_ptr<MyFileObject> openBroken(const std::string& name = "mirvo") {
    writeMaster(name);
    spit(file(name + "_prim"), {0x0a, 0x0b, 0x01});
    return MyFileObject::getLocal(name);
  }
  std::shared_ptr<rt::Sprite> addScreen(const char* cls = "Screen") {
    auto s = std::make_shared<rt::Sprite>();
    s->setClassName(cls);
    app->addChild(s);
    return s;
  }
  int indexOf(const std::shared_ptr<rt::DisplayObject>& o) const { return app->getChildIndex(o); }
  int top() const { return app->numChildren() - 1; }
};

TEST_F(MfoDialogTest, ArtworkHasTheChildrenTheDialogUses) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetFile(
      std::string(VERDALIS_SOURCE_DIR) + "/assets/state/mfo_alert_dialog.json", lib);
  ASSERT_FALSE(err) << err->text();
  EXPECT_EQ(lib.validate(), std::vector<std::string>{});
  auto clip = lib.instantiateAs<rt::MovieClip>(MyFileObject::ALERT_SYMBOL);
  ASSERT_TRUE(clip);
  auto dialog = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("dialog"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->totalFrames(), 3);
  ASSERT_TRUE(clip->getChildByName("restart_dialog"));
  auto button = dialog->getChildByName("init_btn");
  ASSERT_TRUE(std::dynamic_pointer_cast<rt::InteractiveObject>(button)) << "takes taps";
  // Starts at 2 because the button was fetched before the clip was moved. The same object must
  // come back, as a listener added to one instance would not hear taps on another.
  for (int frame = 2; frame <= 3; ++frame) {
    dialog->gotoAndStop(frame);
    EXPECT_EQ(dialog->getChildByName("init_btn"), button) << "one button on every frame";
  }
}

TEST_F(MfoDialogTest, TwoTapsResetEveryOpenStoreAndSavingStaysOff) {
  auto bottle = MyFileObject::getLocal("bottle1");
  bottle->data["terrariumSecchi"] = Value::array({0, 1});
  ASSERT_TRUE(bottle->flush());
  // Closed before the dialog opens, so the reset later meets a store that has files on disk but is
  // no longer open.
  auto closed = MyFileObject::getLocal("bottle2");
  closed->data["kept"] = 1;
  ASSERT_TRUE(closed->flush());
  MyFileObject::close("bottle2");

  auto so = openBroken();
  ASSERT_TRUE(so->alertDialog());
  auto dialog = dialogOf(*so);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(so->visible());
  EXPECT_TRUE(dialog->visible());
  EXPECT_EQ(dialog->currentFrame(), 1);
  EXPECT_FALSE(restartOf(*so)->visible());
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 1);
  EXPECT_FALSE(bottle->flush()) << "every store stops writing once the dialog is shown";

  tap(initButtonOf(*so));
  EXPECT_EQ(dialog->currentFrame(), 2);
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 2);
  // Read from disk: 2 is the counter left by the single flush above, and a reset would have
  // brought it down to 1.
  EXPECT_EQ(mfo::counterOf(primary("bottle1")), 2) << "nothing is reset before the confirmation";

  tap(initButtonOf(*so));
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 3);
  EXPECT_TRUE(restartOf(*so)->visible());
  EXPECT_FALSE(dialog->visible());
  for (const char* n : {"mirvo", "bottle1"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(primary(n).keys(), std::vector<std::string>{"savelastIterator"});
    EXPECT_EQ(mfo::counterOf(primary(n)), 1);
    EXPECT_EQ(secondary(n).keys(), std::vector<std::string>{"savelastIterator"});
    EXPECT_EQ(slurp(file(std::string(n) + "_master")), (std::vector<uint8_t>{0, 0, 0, 1}));
  }
  EXPECT_FALSE(std::filesystem::exists(file("mirvo_errorlog")));
  EXPECT_EQ(primary("bottle2").get("kept"), Value(1)) << "a closed store is skipped";
  EXPECT_FALSE(so->flush());
  EXPECT_FALSE(bottle->flush());

  tap(initButtonOf(*so));  // the listener is gone: nothing more happens
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 3);

  // Saving stays off for the rest of the old run; newRun clears the process-wide flags, and the
  // reset files then open without a dialog.
  newRun();
  auto next = MyFileObject::getLocal("mirvo");
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0);
  EXPECT_EQ(next->data.keys(), std::vector<std::string>{"savelastIterator"});
  next->data["ini"] = 1;
  EXPECT_TRUE(next->flush());
}

TEST_F(MfoDialogTest, RefusedResetSaysSoAndTheButtonRetries) {
  auto io = std::make_shared<rt::FaultyIo>();
  newRun(io);
  auto so = openBroken();
  tap(initButtonOf(*so));
  // Set after the first tap, so the fault hits the confirmed reset. The flag then stays at 2,
  // which lets the next tap count as the confirmation again and go straight to 3.
  io->failAll(rt::IoOp::Rename);
  tap(initButtonOf(*so));
  auto dialog = dialogOf(*so);
  EXPECT_EQ(dialog->currentFrame(), 3) << "the failure notice, not the restart notice";
  EXPECT_TRUE(dialog->visible());
  EXPECT_FALSE(restartOf(*so)->visible());
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 2);

  io->clearFaults();
  tap(initButtonOf(*so));
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 3);
  EXPECT_TRUE(restartOf(*so)->visible());
}

TEST_F(MfoDialogTest, DialogStaysOnTopOfLaterScreensAndBelowTheFullScreenAd) {
  auto early = addScreen("left");
  auto so = openBroken();
  EXPECT_EQ(indexOf(so), top()) << "shown on top at once";

  auto curtain = addScreen("Curtain");
  EXPECT_EQ(indexOf(curtain), top());
  stage->tick();
  EXPECT_EQ(indexOf(so), top()) << "a screen added later goes beneath it on the next frame";

  // A screen swap keeps the number of children.
  app->removeChild(curtain);
  // The count is 3 before and after, yet early, Curtain, dialog has become early, dialog,
  // TitleScene, so comparing counts alone would miss that the dialog is covered.
  auto title = addScreen("TitleScene");
  stage->tick();
  EXPECT_EQ(indexOf(so), top());

  auto ad = addScreen("Zengamen");
  stage->tick();
  EXPECT_EQ(indexOf(ad), top()) << "the full-screen ad stays above the dialog";
  EXPECT_EQ(indexOf(so), top() - 1);
  // A second frame shows that the order has settled: with four children the ad holds index 3 and
  // the dialog 2, and they do not trade places.
  stage->tick();
  EXPECT_EQ(indexOf(ad), top());
  EXPECT_EQ(indexOf(so), top() - 1);

  app->removeChild(ad);
  stage->tick();
  EXPECT_EQ(indexOf(so), top());
  EXPECT_TRUE(MyFileObject::isZengamen(*ad));
  EXPECT_FALSE(MyFileObject::isZengamen(*title));
  EXPECT_EQ(indexOf(early), 0);
}

TEST_F(MfoDialogTest, ShownOnceAndOnlyWhenThereIsAnApplication) {
  // Undoes the application set by SetUp, so the request for a dialog is recorded in ALERT_FLG with
  // no parent to show it on.
  MyFileObject::setApplication(nullptr, nullptr);
  auto so = openBroken();
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
  EXPECT_FALSE(so->parent());
  MyFileObject::setApplication(app, stage);
  EXPECT_EQ(so->parent(), app) << "the pending dialog appears with the application";

  auto other = openBroken("bottle1");
  EXPECT_FALSE(other->parent()) << "a second request in the run is ignored";
  EXPECT_EQ(app->numChildren(), 1);
}

}  // namespace
