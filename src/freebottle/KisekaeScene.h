#pragma once

#include "frame/SceneBase.h"
#include "frame/SceneNames.h"

// The dress-up screen, pushed over the album. Until its own screen lands it shows a labelled
// placeholder that keeps the screen contract and runs the footer banner.
class KisekaeScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::KISEKAE;

  KisekaeScene() : SceneBase(SCENE_NAME, {.runsFooterBanner = true}) {}
};
