#pragma once

#include <memory>
#include <vector>

#include "frame/IFScene.h"

namespace rt {
class Stage;
}
class Main;

// The composition of the game: the one place that knows every screen. Screens ask the
// switcher for each other by their registered names (SceneNames) and never include each other.
struct Screens {
  // The six screen kinds, in the order start-up registers them: GameScene, TitleScene,
  // KisekaeScene, BottleBuyScene, CatalogScene, FreeBottleScene.
  static const std::vector<SceneKind>& kinds();
  // Builds the application object on the stage with the six screens (Main::launch).
  static std::shared_ptr<Main> launch(rt::Stage& stage);
};
