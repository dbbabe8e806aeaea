// A free bottle whose store was damaged on the device (both copies zero-filled), met as a player
// meets it on the executable's own application: the album shows the reset dialog for that
// bottle, and confirming it empties that bottle alone; the main store and the other bottles
// keep every key and go on saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_test.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "platform/display/TextField.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"
#include "state/RuleConstants.h"
#include "state/SaveData.h"

namespace {

namespace fs = std::filesystem;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;

class DamagedBottle : public gametest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    host_->step(40);
  }

  // The game is started again on the same device, up to the title.
  void restart() {
    ASSERT_TRUE(host_->restart()) << host_->buildError();
    host_->step(40);
  }
  void tap(const std::string& path, int frames) {
    std::string err;
    ASSERT_TRUE(host_->tapOn(path, &err)) << err;
    host_->step(frames);
  }
  // From the title through the growing screen's album button to the page of bottles 1 to 4.
  void openAlbumPage() {
    host_->tap(320, 600);
    host_->step(80);
    tap("main.GameScene.footer.toFreeBottle", 90);
    tap("main.FreeBottleScene.freeIndexPage.button1", 30);
    tap("main.FreeBottleScene.freeBottleIndexPage.button1", 30);
  }
  // The reset dialog on the application object, or a part of it.
  static std::string dialogPath(const std::string& part = "") {
    return std::string("main.") + MyFileObject::DIALOG_NAME + part;
  }
  std::shared_ptr<rt::DisplayObject> dialog() const {
    auto d = host_->find(dialogPath());
    return d && d->visible() && d->parent() ? d : nullptr;
  }
  std::string namesShown() const {
    auto f = std::dynamic_pointer_cast<rt::TextField>(
        host_->find(dialogPath(".alert.dialog.text.names")));
    return f ? f->text() : "(no names line)";
  }
  static SaveData& save() { return *Main::getInstance()->saveData; }
  static rt::Value bottleRecord(int n) {
    return (*Main::getInstance()->freeBottleSO)[static_cast<size_t>(n)]->data;
  }
};

TEST_F(DamagedBottle, ConfirmingTheResetEmptiesThatBottleAloneAndTheGameGoesOnSaving) {
  // Earlier days: past the first order, 30 tickets, two dressed bottles.
  auto m = Main::getInstance();
  m->so->data.set("tutorial_flg", 3);
  save().ticket_cnt_save(30);
  save().free_bottle_bottleKind_save(1, 2);
  save().free_bottle_bottleKind_save(2, 3);
  save().free_secchi_ornament_save(1, 2, FLOWER, 1);
  save().free_secchi_ornament_save(2, 3, FLOWER, 2);
  save().free_bottle_skin_save(2, 8);
  ASSERT_TRUE(m->so->flush());
  const rt::Value mainBefore = m->so->data.deepCopy();
  const rt::Value bottle2Before = bottleRecord(2).deepCopy();
  m.reset();
  for (const fs::path& f : {fs::path(dir_.path()) / "bottle1_prim",
                            fs::path(dir_.path()) / rt::LocalStore::kFolder / "bottle1_seco.sol"}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    testutil::spit(f.string(), std::vector<uint8_t>(fs::file_size(f), 0));
  }

  restart();
  openAlbumPage();
  ASSERT_TRUE(dialog()) << "the album shows the reset dialog";
  EXPECT_EQ(namesShown(), "第1号自由瓶");
  EXPECT_EQ(MyFileObject::flags().ALERT_FLG, 0) << "the other stores keep saving";
  tap(dialogPath(".alert.dialog.init_btn"), 5);
  tap(dialogPath(".alert.dialog.init_btn"), 5);
  EXPECT_EQ(namesShown(), "第1号自由瓶") << "the player is told which bottle was reset";
  tap(dialogPath(".alert.dialog.init_btn"), 5);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(Main::getInstance()->sceneController->getTargetScene()->name(), "FreeBottleScene");

  m = Main::getInstance();
  auto check = [&](const char* when, int tickets) {
    SCOPED_TRACE(when);
    auto so = Main::getInstance()->so;
    for (const std::string& key : mainBefore.keys()) EXPECT_TRUE(so->data.has(key)) << key;
    EXPECT_EQ(save().ticket_cnt_load(), tickets);
    EXPECT_EQ(so->data.get("tutorial_flg"), rt::Value(3));
    EXPECT_EQ(save().free_bottle_bottleKind_load(1), 2) << "the bottle keeps its place";
    EXPECT_EQ(save().free_bottle_bottleKind_load(2), 3);
    EXPECT_EQ(save().free_bottle_skin_load(2), 8);
    EXPECT_EQ(bottleRecord(2).get("terrariumSecchi"), bottle2Before.get("terrariumSecchi"));
    for (int slot = 1; slot <= 10; ++slot)
      EXPECT_EQ(save().free_secchi_ornament_load(1, slot).at(2).asInt(), 0) << slot;
  };
  check("after the reset", 30);
  // The next saves land: the main store's on the suspend, the reset bottle's with a background.
  save().free_bottle_skin_save(1, 5);
  save().ticket_cnt_save(31);
  const int counter = m->so->loaded_iterator;
  host_->deactivate();
  EXPECT_GT(m->so->loaded_iterator, counter);
  EXPECT_EQ(m->so->LAST_WRITE_NO, mfo::COPY_SECONDARY);
  host_->activate();
  m.reset();

  restart();
  openAlbumPage();
  EXPECT_FALSE(dialog()) << "nothing is left to reset";
  check("after a restart", 31);
  EXPECT_EQ(save().free_bottle_skin_load(1), 5);
}

}  // namespace
