/*
 * Decides what a footer press means from the tutorial flag, the current scene and the button's
 * key, and maps scenes to actions and lit buttons. pressAction() comes first and sceneAfter()
 * turns its answer into a scene number.
 */
#include "growing/FooterRules.h"

#include "state/StatusManager.h"

namespace footerrules {

Action pressAction(int tutorialFlg, int sceneNo, int key) {
  // Values 0 to 2 refuse the catalog and the album, even when that screen is already showing; from
  // 3 on they open. The main button is not held back by it.
  const bool firstOrderDone = tutorialFlg > 2;
  switch (key) {
    case SCENE_NO_MAIN:
      return sceneNo == StatusManager::SCENE_KANSHO ? Action::Nothing : Action::ToMain;
    case SCENE_NO_COLLECTION:
      if (!firstOrderDone) return Action::Refuse;
      return sceneNo == StatusManager::SCENE_CATALOG ? Action::SameScene : Action::ToCatalog;
    case SCENE_NO_FREE_BOTTLE:
      if (!firstOrderDone) return Action::Refuse;
      return sceneNo == StatusManager::SCENE_FREE_BOTTLE ? Action::SameScene : Action::ToFreeBottle;
    default:
      return Action::Nothing;
  }
}

int sceneAfter(Action a, int sceneNo) {
  switch (a) {
    case Action::ToMain:
      return StatusManager::SCENE_KANSHO;
    case Action::ToCatalog:
      return StatusManager::SCENE_CATALOG;
    case Action::ToFreeBottle:
      return StatusManager::SCENE_FREE_BOTTLE;
    default:
      // Refuse, Nothing and SameScene leave the number as it is.
      return sceneNo;
  }
}

int litKey(int sceneNo) {
  switch (sceneNo) {
    case StatusManager::SCENE_KANSHO:
      return SCENE_NO_MAIN;
    case StatusManager::SCENE_CATALOG:
      return SCENE_NO_COLLECTION;
    case StatusManager::SCENE_FREE_BOTTLE:
      return SCENE_NO_FREE_BOTTLE;
    default:
      return 0;
  }
}

}  // namespace footerrules
