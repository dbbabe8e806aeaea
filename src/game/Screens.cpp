#include "game/Screens.h"

#include "catalog/BottleBuyScene.h"
#include "catalog/CatalogScene.h"
#include "frame/Main.h"
#include "frame/TitleScene.h"
#include "freebottle/FreeBottleScene.h"
#include "freebottle/FreeBottleSymbols.h"
#include "freebottle/KisekaeScene.h"
#include "growing/GameScene.h"
#include "growing/GrowingSymbols.h"
#include "platform/assets/SymbolNeeds.h"

// Every screen is built from the symbol of its registered name (SceneBase).
RT_SYMBOL_NEEDS(Screens, {.symbol = GameScene::SCENE_NAME}, {.symbol = TitleScene::SCENE_NAME},
                {.symbol = KisekaeScene::SCENE_NAME}, {.symbol = BottleBuyScene::SCENE_NAME},
                {.symbol = CatalogScene::SCENE_NAME}, {.symbol = FreeBottleScene::SCENE_NAME});

const std::vector<SceneKind>& Screens::kinds() {
  static const std::vector<SceneKind> all = {
      SceneKind::of<GameScene>(),    SceneKind::of<TitleScene>(),
      SceneKind::of<KisekaeScene>(), SceneKind::of<BottleBuyScene>(),
      SceneKind::of<CatalogScene>(), SceneKind::of<FreeBottleScene>(),
  };
  return all;
}

std::shared_ptr<Main> Screens::launch(rt::Stage& stage) {
  // The art of every screen may place the growing screen's bottle pieces.
  registerGrowingSymbols();
  registerFreeBottleSymbols();
  return Main::launch(stage, kinds());
}
