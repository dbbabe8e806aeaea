#include "game/Screens.h"

#include "catalog/BottleBuyScene.h"
#include "catalog/CatalogScene.h"
#include "frame/Main.h"
#include "frame/TitleScene.h"
#include "freebottle/FreeBottleScene.h"
#include "freebottle/KisekaeScene.h"
#include "growing/GameScene.h"

const std::vector<SceneKind>& Screens::kinds() {
  static const std::vector<SceneKind> all = {
      SceneKind::of<GameScene>(),    SceneKind::of<TitleScene>(),
      SceneKind::of<KisekaeScene>(), SceneKind::of<BottleBuyScene>(),
      SceneKind::of<CatalogScene>(), SceneKind::of<FreeBottleScene>(),
  };
  return all;
}

std::shared_ptr<Main> Screens::launch(rt::Stage& stage) {
  return Main::launch(stage, kinds());
}
