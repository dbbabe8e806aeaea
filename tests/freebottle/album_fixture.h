#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../catalog/book_run.h"
#include "catalog/BookPaging.h"
#include "dress_up_hands.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "freebottle/CreateBottlePop.h"
#include "freebottle/EditBottlePop.h"
#include "freebottle/FreeBottleIndexPage.h"
#include "freebottle/FreeBottleScene.h"
#include "freebottle/FreeContentsPage.h"
#include "freebottle/FreeIndexPage.h"
#include "freebottle/KisekaePop.h"
#include "freebottle/KisekaeScene.h"
#include "freebottle/KisekaeUIGroup.h"
#include "growing/ClipUtil.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"
#include "platform/display/Display.h"
#include "platform/display/TextField.h"
#include "platform/host/HeadlessHost.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace albumtest {

// A player past the first completed order, on the album as the footer's album button opens it.
class AlbumRun : public fbtest::DressUpHands<booktest::BookRun<FreeBottleScene>> {
 public:
  // The slot count and the bottles (number, glass kind, items [slot, kind, number], skin) as
  // earlier visits saved them.
  struct Bottle {
    int no;
    int kind;
    std::vector<std::array<int, 3>> items = {};
    int skin = 0;
  };
  void seed(int slots, const std::vector<Bottle>& bottles = {}) {
    auto m = main();
    m->so->data.set("tutorial_flg", 3);
    m->so->data.set("free_bottle_count", slots);
    for (const Bottle& b : bottles) {
      save().free_bottle_bottleKind_save(b.no, b.kind);
      for (const auto& [slot, k, no] : b.items) save().free_secchi_ornament_save(b.no, slot, k, no);
      if (b.skin > 0) save().free_bottle_skin_save(b.no, b.skin);
    }
    m->so->flush();
  }

  // The footer's way in, then until the cover has opened.
  void open() {
    auto m = main();
    m->statusManager->_nextScene = StatusManager::SCENE_FREE_BOTTLE;
    m->sceneController->toScene(SceneNames::FREE_BOTTLE, true);
    app.settle();
    stepUntil([&] { return scene() && scene()->paging().frontPageAnimationManager.state() == 0; });
    step(2);
  }

  std::shared_ptr<FreeBottleScene> scene() const override {
    auto s = main()->sceneController->getTargetScene();
    if (auto a = std::dynamic_pointer_cast<FreeBottleScene>(s)) return a;
    return std::dynamic_pointer_cast<FreeBottleScene>(main()->sceneController->getTaikiScene());
  }
  std::shared_ptr<KisekaeScene> kisekae() const {
    return std::dynamic_pointer_cast<KisekaeScene>(main()->sceneController->getTargetScene());
  }
  std::shared_ptr<KisekaeScene> dressUp() const override { return kisekae(); }

  void turnRight() {
    tapNamed("right_arrow");
    settlePages();
  }
  void turnLeft() {
    tapNamed("left_arrow");
    settlePages();
  }
  // Slot s (1..4) of the shown bottle page.
  std::shared_ptr<rt::MovieClip> slot(int s) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(
        scene()->contentsPage->getChildByName("bottleBack" + std::to_string(s)));
  }
  void tapSlot(int s) { tapChild(slot(s)); }
  // A dialog button (inside its _in) once the dialog takes taps.
  void press(const std::shared_ptr<PopUpBase>& dialog, const std::string& name) {
    ASSERT_TRUE(dialog);
    stepUntil([&] { return dialog->getPopStat() == 2; }, 60);
    ASSERT_EQ(dialog->getPopStat(), 2) << name;
    auto in = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(dialog->getChildByName("_in"));
    ASSERT_TRUE(in);
    tapChild(in->getChildByName(name));
  }
  // Creates a bottle of `kind` in slot s of the shown page: tap, pick, Create; the card opens.
  void create(int s, int kind) {
    tapSlot(s);
    step(2);
    auto pop = scene()->toCreateBottle;
    stepUntil([&] { return pop->getPopStat() == 2; }, 60);
    tapChild(pop->icon(kind));
    press(pop, "toCreate");
    stepUntil([&] { return scene()->_popup_flg == FreeBottleScene::POPUP_EDIT_BOTTLE; }, 60);
  }
  // The process ends without warning and the game is started again on the same device.
  void restart() {
    app.host.reset();
    maintest::AppRun::forgetProcessState();
    rt::HostOptions o;
    o.settings.dataDir = dir.path();
    o.settings.profile = "linux";
    app.host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
    app.toTitle();
  }
};

}  // namespace albumtest
