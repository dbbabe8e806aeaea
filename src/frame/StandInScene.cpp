/*
 * Switches on SceneBase's shared behaviours for a placeholder screen and adds two optional steps,
 * music on start and increaseTama on removal.
 */
#include "frame/StandInScene.h"

#include "frame/Main.h"
#include "frame/SoundMaster.h"
#include "state/Pro.h"

StandInScene::StandInScene(const char* sceneName, Options options)
    : SceneBase(sceneName, {.ticksClock = true,
                            .catchesUpTimeAway = true,
                            .runsFooterBanner = true,
                            .savesOnLeave = true,
                            .savesOnSuspend = true}),
      options_(options) {}

StandInScene::~StandInScene() = default;

// The base step runs first; a missing application object or sound front just means no music.
void StandInScene::_start() {
  SceneBase::_start();
  auto m = main();
  if (options_.playsMainTrack && m && m->soundMaster)
    m->soundMaster->playBGM(m->soundMaster->mainBGM());
}

void StandInScene::_remove() {
  SceneBase::_remove();
  if (auto m = main(); options_.increasesTama && m && m->pro) m->pro->increaseTama();
}
