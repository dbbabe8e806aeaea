#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../frame/player_run.h"
#include "dress_up_hands.h"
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
class KisekaeRun : public DressUpHands<maintest::PlayerRun> {
 public:
  // Bottle `bottle` of glass `kind` with the given slot items, as an earlier visit saved them.
  void makeBottle(int bottle, int kind, const std::vector<std::array<int, 3>>& items = {},
                  int skin = 0) {
    main()->so->data.set("tutorial_flg", 3);
    save().free_bottle_bottleKind_save(bottle, kind);
    for (const auto& [slot, k, no] : items) save().free_secchi_ornament_save(bottle, slot, k, no);
    if (skin > 0) save().free_bottle_skin_save(bottle, skin);
  }

  // The album, once its cover has opened and its rate is back to 20, then the dress-up screen
  // over it.
  void enter(int bottle, bool view) {
    auto m = main();
    m->statusManager->_nextScene = StatusManager::SCENE_FREE_BOTTLE;
    m->sceneController->toScene(SceneNames::FREE_BOTTLE, true);
    app.settle();
    stepUntil([&] { return m->fps == 20; });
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
  std::shared_ptr<KisekaeScene> dressUp() const override { return scene(); }
  TerrariumALL& bottle() const { return *scene()->terrarium(); }
  // The slot as a new reader of the bottle's files finds it.
  std::array<int, 2> stored(int bottle, int slot) {
    save().close_free_secchi(bottle);
    rt::Value rec = save().free_secchi_ornament_load(bottle, slot);
    return {rec.at(1).asInt(), rec.at(2).asInt()};
  }
};

}  // namespace fbtest
