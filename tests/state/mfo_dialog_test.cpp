/*
 * Opens stores whose copies cannot be read, taps the button of the reset dialog that appears, and
 * checks the display, the flags and the files after each step. The damaged files have to be
 * planted before the open, because getLocal() reads the copies and asks for the dialog itself.
 * Damage to the main store moves RESET_DIALOG_FLG from 1 to 3 and stops every store, while a
 * bottle opened with Damage::OwnRecord uses its own frames and stops only itself. The flags belong
 * to the process, so newRun() stands for a restart, and the stacking order is put right on a stage
 * tick.
 */
#include <gtest/gtest.h>

#include "mfo_fixture.h"
#include "platform/display/TextField.h"

using mfo_test::slurp;
using mfo_test::spit;
using rt::Value;

namespace {

class MfoDialogTest : public mfo_test::StoreTest {
 protected:
  // A main store whose copies cannot be read: its open asks for the dialog.
  std::shared_ptr<MyFileObject> openBroken(const std::string& name = "mirvo") {
    // The master file marks the store as created earlier. With no files at all, an open would set
    // up a fresh store and show no dialog.
    writeMaster(name);
    // No secondary is written, so this one damaged primary leaves the open without a copy to take.
    spit(file(name + "_prim"), {0x0a, 0x0b, 0x01});
    return MyFileObject::getLocal(name);
  }
  std::shared_ptr<rt::Sprite> addScreen(const char* cls = "Screen") {
    auto s = std::make_shared<rt::Sprite>();
    s->setClassName(cls);
    app->addChild(s);
    return s;
  }
  // A free bottle's store whose two copies are zero-filled: its open asks for the dialog.
  std::shared_ptr<MyFileObject> openZeroFilledBottle(int n) {
    // Must match the name built in openBottle(), or the damage would be planted for a store that
    // is not opened.
    const std::string name = "bottle" + std::to_string(n);
    writeMaster(name);
    // Both copies have to be damaged: one intact copy would be taken and used to repair the other,
    // and no dialog would appear.
    spit(file(name + "_prim"), std::vector<uint8_t>(64, 0));
    spit(localStoreFile(name + "_seco"), std::vector<uint8_t>(64, 0));
    return openBottle(n);
  }
  static std::shared_ptr<MyFileObject> openBottle(int n) {
    // OwnRecord keeps the damage to this bottle, and the last argument is the label the dialog
    // lists: openBottle(3) shows up as 第3号自由瓶.
    return MyFileObject::getLocal("bottle" + std::to_string(n), MyFileObject::Damage::OwnRecord,
                                  "第" + std::to_string(n) + "号自由瓶");
  }
  // Call it only for a store whose dialog exists. The line is looked up afresh on each call
  // because the "names" child is present only from FRAME_OWN_OFFER on.
  static std::string namesShown(const MyFileObject& so) {
    auto text =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(dialogOf(so)->getChildByName("text"));
    auto field =
        text ? std::dynamic_pointer_cast<rt::TextField>(text->getChildByName("names")) : nullptr;
    // The fallback text turns a missing line into a readable mismatch instead of a null access.
    return field ? field->text() : "(no names line)";
  }
  int indexOf(const std::shared_ptr<rt::DisplayObject>& o) const { return app->getChildIndex(o); }
  // Children with a higher index are drawn in front, so the last index is the topmost one.
  int top() const { return app->numChildren() - 1; }
};

TEST_F(MfoDialogTest, ArtworkHasTheChildrenTheDialogUses) {
  // A library of its own, so that validate() reports on this asset file alone.
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetFile(
      std::string(VERDALIS_SOURCE_DIR) + "/assets/state/mfo_alert_dialog.json", lib);
  ASSERT_FALSE(err) << err->text();
  EXPECT_EQ(lib.validate(), std::vector<std::string>{});
  auto clip = lib.instantiateAs<rt::MovieClip>(MyFileObject::ALERT_SYMBOL);
  ASSERT_TRUE(clip);
  auto dialog = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("dialog"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->totalFrames(), MyFileObject::FRAME_OWN_DONE);
  ASSERT_TRUE(clip->getChildByName("restart_dialog"));
  // Taken on frame 1 and compared on the later ones. A tap listener sits on one object, so a frame
  // that built a new button would no longer react.
  auto button = dialog->getChildByName("init_btn");
  ASSERT_TRUE(std::dynamic_pointer_cast<rt::InteractiveObject>(button)) << "takes taps";
  for (int frame = 2; frame <= MyFileObject::FRAME_OWN_DONE; ++frame) {
    dialog->gotoAndStop(frame);
    EXPECT_EQ(dialog->getChildByName("init_btn"), button) << "one button on every frame";
    // The faces of a reset of single stores name them.
    auto text =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(dialog->getChildByName("text"));
    ASSERT_TRUE(text) << frame;
    // Comparing two booleans checks both directions: the names line is there from FRAME_OWN_OFFER
    // on and absent before it.
    EXPECT_EQ(text->getChildByName("names") != nullptr, frame >= MyFileObject::FRAME_OWN_OFFER)
        << frame;
  }
}

TEST_F(MfoDialogTest, TwoTapsResetEveryOpenStoreAndSavingStaysOff) {
  auto bottle = MyFileObject::getLocal("bottle1");
  bottle->data["terrariumSecchi"] = Value::array({0, 1});
  // This save raises the counter from the initial 1 to 2, the value that later shows the first tap
  // reset nothing.
  ASSERT_TRUE(bottle->flush());
  auto closed = MyFileObject::getLocal("bottle2");
  closed->data["kept"] = 1;
  ASSERT_TRUE(closed->flush());
  // Left with its file on disk but not open, which is what keeps it out of the reset below.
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
  EXPECT_EQ(mfo::counterOf(primary("bottle1")), 2) << "nothing is reset before the confirmation";

  tap(initButtonOf(*so));
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 3);
  EXPECT_TRUE(restartOf(*so)->visible());
  EXPECT_FALSE(dialog->visible());
  // A reset store looks like one just created: the counter key alone, counter 1 in both copies,
  // and the master file present.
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

  // Saving stays off for the rest of the run even after the reset, so only a restart can show that
  // the store works again.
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
  // Renames fail only from here on, so the open and the first tap succeed and the reset itself is
  // what fails.
  io->failAll(rt::IoOp::Rename);
  tap(initButtonOf(*so));
  auto dialog = dialogOf(*so);
  EXPECT_EQ(dialog->currentFrame(), 3) << "the failure notice, not the restart notice";
  EXPECT_TRUE(dialog->visible());
  EXPECT_FALSE(restartOf(*so)->visible());
  // Staying at 2 keeps the confirmation in force, so one more tap repeats the reset and goes on to
  // 3.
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
  auto title = addScreen("TitleScene");
  stage->tick();
  EXPECT_EQ(indexOf(so), top());

  auto ad = addScreen("Zengamen");
  stage->tick();
  EXPECT_EQ(indexOf(ad), top()) << "the full-screen ad stays above the dialog";
  EXPECT_EQ(indexOf(so), top() - 1);
  // A second tick with nothing changed shows that the order is stable and that the dialog and the
  // ad do not trade places on each frame.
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
  MyFileObject::setApplication(nullptr, nullptr);
  auto so = openBroken();
  // The request is recorded without an application; only the display waits for one.
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
  EXPECT_FALSE(so->parent());
  MyFileObject::setApplication(app, stage);
  EXPECT_EQ(so->parent(), app) << "the pending dialog appears with the application";

  auto other = openBroken("bottle1");
  EXPECT_FALSE(other->parent()) << "a second request in the run is ignored";
  EXPECT_EQ(app->numChildren(), 1);
}

// A free bottle that cannot be read costs only that bottle: the other stores go on saving while
// the dialog is up and after it, and the reset empties that bottle alone and names it.
TEST_F(MfoDialogTest, AnUnreadableBottleIsResetAloneAndEveryOtherStoreKeepsSaving) {
  auto so = MyFileObject::getLocal("mirvo");
  so->data["ticket_cnt"] = 30;
  ASSERT_TRUE(so->flush());
  auto kept = openBottle(2);
  kept->data["skinNo"] = 4;
  ASSERT_TRUE(kept->flush());

  auto broken = openZeroFilledBottle(1);
  EXPECT_EQ(broken->DENY_FLG, 1);
  // The refusal sits in the bottle's own DENY_FLG. The process-wide ALERT_FLG and ERROR_FLG stay
  // 0, which is why the other stores can still save.
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0);
  EXPECT_EQ(MyFileObject::flags().ERROR_FLG, 0);
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 1);
  ASSERT_EQ(broken->parent(), app);
  EXPECT_EQ(dialogOf(*broken)->currentFrame(), MyFileObject::FRAME_OWN_OFFER);
  EXPECT_EQ(namesShown(*broken), "第1号自由瓶");
  so->data["ticket_cnt"] = 40;
  EXPECT_TRUE(so->flush()) << "the main store saves while the dialog is up";
  EXPECT_TRUE(kept->flush());
  EXPECT_FALSE(broken->flush()) << "the unreadable bottle does not save over its copies";

  tap(initButtonOf(*broken));
  EXPECT_EQ(dialogOf(*broken)->currentFrame(), MyFileObject::FRAME_OWN_CONFIRM);
  EXPECT_EQ(namesShown(*broken), "第1号自由瓶");
  EXPECT_EQ(slurp(file("bottle1_prim")), std::vector<uint8_t>(64, 0)) << "not yet reset";

  tap(initButtonOf(*broken));
  EXPECT_EQ(dialogOf(*broken)->currentFrame(), MyFileObject::FRAME_OWN_DONE);
  EXPECT_EQ(namesShown(*broken), "第1号自由瓶") << "the player is told which bottle was reset";
  EXPECT_FALSE(restartOf(*broken)->visible()) << "no restart is needed";
  EXPECT_EQ(primary("bottle1").keys(), std::vector<std::string>{"savelastIterator"});
  EXPECT_FALSE(std::filesystem::exists(file("bottle1_errorlog")));
  EXPECT_EQ(primary("mirvo").get("ticket_cnt"), Value(40)) << "the main store is not reset";
  EXPECT_EQ(primary("bottle2").get("skinNo"), Value(4));
  broken->data["skinNo"] = 2;
  EXPECT_TRUE(broken->flush()) << "the bottle, now empty, saves again";

  // A third tap ends this flow and takes the flag back to 0, whereas the main store's flow stays
  // at 3 until a restart.
  tap(initButtonOf(*broken));
  EXPECT_FALSE(broken->parent()) << "the notice closes";
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 0);
  so->data["ticket_cnt"] = 50;
  EXPECT_TRUE(so->flush());

  newRun();
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("ticket_cnt"), Value(50));
  EXPECT_EQ(openBottle(1)->data.get("skinNo"), Value(2));
  EXPECT_EQ(openBottle(2)->data.get("skinNo"), Value(4));
  EXPECT_EQ(MyFileObject::flags().RESET_DIALOG_FLG, 0);
}

// Bottles that cannot be read are named together by the one dialog up; a main store that
// cannot be read still stops every store and resets them all.
TEST_F(MfoDialogTest, BottlesFoundUnreadableWhileTheDialogIsUpAreNamedAndResetTogether) {
  auto first = openZeroFilledBottle(3);
  auto second = openZeroFilledBottle(7);
  EXPECT_FALSE(second->parent()) << "one dialog";
  EXPECT_EQ(namesShown(*first), "第3号自由瓶、第7号自由瓶");
  // The taps go to the first bottle's button only, yet both bottles must come out writable.
  tap(initButtonOf(*first));
  tap(initButtonOf(*first));
  EXPECT_EQ(namesShown(*first), "第3号自由瓶、第7号自由瓶");
  EXPECT_EQ(first->DENY_FLG, 0);
  EXPECT_EQ(second->DENY_FLG, 0);

  // The main store's own failure takes over a dialog up for bottles.
  openZeroFilledBottle(9);
  auto so = openBroken();
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 1);
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(so->parent(), app);
  EXPECT_EQ(dialogOf(*so)->currentFrame(), MyFileObject::FRAME_OFFER);
  // This bottle could save again after its own reset, so the refusal now comes from the main
  // store's failure.
  EXPECT_FALSE(first->flush()) << "every store stops saving";
}

}  // namespace
