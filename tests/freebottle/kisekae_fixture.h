#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../frame/main_fixture.h"
#include "frame/MyMultiDraggable.h"
#include "freebottle/KisekaePop.h"
#include "freebottle/KisekaeScene.h"
#include "freebottle/KisekaeUIGroup.h"
#include "growing/CellMenu.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"
#include "platform/display/Display.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace fbtest {

// A player past the tutorial with free bottles; the dress-up screen is pushed over the album
// for one bottle as the bottle card does it.
class KisekaeRun {
 public:
  KisekaeRun() : app(dir.path()) { app.toTitle(); }

  std::shared_ptr<Main> main() const { return app.main(); }
  SaveData& save() const { return *main()->saveData; }
  rt::HeadlessHost& host() const { return *app.host; }
  void step(int n = 1) { app.host->step(n); }
  int stepUntil(const std::function<bool()>& done, int limit = 400) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }

  // Bottle `bottle` of glass `kind` with the given slot items, as an earlier visit saved them.
  void makeBottle(int bottle, int kind, const std::vector<std::array<int, 3>>& items = {},
                  int skin = 0) {
    main()->so->data.set("tutorial_flg", 3);
    save().free_bottle_bottleKind_save(bottle, kind);
    for (const auto& [slot, k, no] : items) save().free_secchi_ornament_save(bottle, slot, k, no);
    if (skin > 0) save().free_bottle_skin_save(bottle, skin);
  }

  // The album, then the dress-up screen over it.
  void enter(int bottle, bool view) {
    auto m = main();
    m->statusManager->_nextScene = StatusManager::SCENE_FREE_BOTTLE;
    m->sceneController->toScene(SceneNames::FREE_BOTTLE, true);
    app.settle();
    step(3);
    m->pro->selectFreeBottleNo = bottle;
    m->pro->isViewForFreeBottle = view;
    m->sceneController->addScene(SceneNames::KISEKAE, false);
    app.settle();
  }
  // An edit entry, until the panel is open.
  void edit(int bottle) {
    enter(bottle, false);
    stepUntil([&] { return scene() && scene()->gameStat == KisekaeScene::GAME_KISEKAE; });
    step(20);  // the panel's showing part
  }

  std::shared_ptr<KisekaeScene> scene() const {
    return std::dynamic_pointer_cast<KisekaeScene>(main()->sceneController->getTargetScene());
  }
  KisekaePop& pop() const { return *scene()->kisekae(); }
  TerrariumALL& bottle() const { return *scene()->terrarium(); }
  std::shared_ptr<OrnamentBase> figure(int s) const {
    return bottle()._secchi_mc[static_cast<size_t>(s)];
  }
  std::shared_ptr<KitPos> marker(int s) const {
    return bottle()._kit_pos_vec[static_cast<size_t>(s)];
  }
  std::string current() const { return app.current(); }

  void tapChild(const std::shared_ptr<rt::DisplayObject>& obj) {
    ASSERT_TRUE(obj) << "nothing to tap";
    rt::Rectangle r = obj->getBounds(host().stage());
    host().tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Taps a figure at its tap box.
  void tapFigure(int s) {
    auto f = figure(s);
    ASSERT_TRUE(f);
    auto box = f->tapBox();
    rt::Rectangle r = (box ? std::static_pointer_cast<rt::DisplayObject>(box)
                           : std::static_pointer_cast<rt::DisplayObject>(f))
                          ->getBounds(host().stage());
    host().tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  void tapMarker(int s) { tapChild(marker(s)); }
  void tapIcon(int row, int col) { tapChild(pop().icon(row, col)); }
  // Drags the open list up by `dy` pixels as a finger does, slowly, and lets it settle.
  void dragList(double dy) {
    const double x = 320, y0 = 960;
    host().pointerDown(x, y0);
    step();
    for (double d = 0; d < dy; d += 6) {
      host().pointerMove(x, y0 - d);
      step();
    }
    host().pointerMove(x, y0 - dy);
    step(3);
    host().pointerUp(x, y0 - dy);
    step(40);
  }
  void tapTab(int tab) {
    tapChild(pop().tabButton(tab));
    step();
  }
  // Waits for the placement effect of the last tap.
  void waitEffect() {
    stepUntil([&] { return !pop().isPutAnimation; });
  }
  // The slot as a new reader of the bottle's files finds it.
  std::array<int, 2> stored(int bottle, int slot) {
    save().close_free_secchi(bottle);
    rt::Value rec = save().free_secchi_ornament_load(bottle, slot);
    return {rec.at(1).asInt(), rec.at(2).asInt()};
  }
  // Screenshots go to $VERDALIS_SHOTS when it is set.
  void shot(const std::string& name) {
    if (const char* d = std::getenv("VERDALIS_SHOTS"))
      host().shot(std::string(d) + "/" + name + ".png");
  }

  maintest::DataDir dir;
  maintest::AppRun app;
};

}  // namespace fbtest
