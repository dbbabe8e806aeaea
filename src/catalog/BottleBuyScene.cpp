#include "catalog/BottleBuyScene.h"

#include "frame/Main.h"
#include "state/StatusManager.h"

BottleBuyScene::BottleBuyScene() : SceneBase(SCENE_NAME, {}) {}

BottleBuyScene::~BottleBuyScene() = default;

void BottleBuyScene::_remove() {
  detach();
  if (auto m = main(); m && m->statusManager) m->statusManager->_gameStart();
  savePoint();
}
