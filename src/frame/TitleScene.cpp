/*
 * Runs the title screen: it sets up the art, starts the music, animates the logo and prompt each
 * frame, and turns a tap into a scene change. onConstruct finds the clips, _start hooks the frame
 * step and the tap listener, and play_loop and onTap do the rest. The application object is held
 * weakly and looked up on each use, so its parts are tested before being called.
 */
#include "frame/TitleScene.h"

#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/InteractiveObject.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(TitleScene, {.symbol = TitleScene::SCENE_NAME},
                {.symbol = TitleScene::SCENE_NAME,
                 .child = "_title_logo",
                 .frames = TitleScene::LOGO_LAST_FRAME},
                {.symbol = TitleScene::SCENE_NAME, .child = "_title_anim"},
                {.symbol = TitleScene::SCENE_NAME, .child = "_test_start"});

namespace {

// Each cast is tried separately, since an object may be interactive without being a container.
void takeNoTaps(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (auto io = std::dynamic_pointer_cast<rt::InteractiveObject>(obj)) io->setMouseEnabled(false);
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj))
    c->setMouseChildren(false);
}

}  // namespace

TitleScene::TitleScene() : SceneBase(SCENE_NAME, {}) {}

TitleScene::~TitleScene() = default;

void TitleScene::onConstruct() {
  // With children out of the way, a tap on any part of the art belongs to the scene itself.
  setMouseChildren(false);
  logo_ = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("_title_logo"));
  anim_ = getChildByName("_title_anim");
  prompt_ = getChildByName("_test_start");
  for (const auto& c : {std::static_pointer_cast<rt::DisplayObject>(logo_), anim_, prompt_})
    if (c) takeNoTaps(c);
  if (logo_) logo_->gotoAndStop(1);
  if (auto m = main_.lock(); m && m->pro) m->pro->resetPropatys();
}

void TitleScene::_start() {
  auto m = main_.lock();
  if (!m) return;
  if (m->soundMaster && m->so) {
    int no = SoundMaster::musicNoOf(m->so->data.get("musicNo"));
    m->soundMaster->playBGM(SoundMaster::BGM_MAIN_VEC[no]);
  }
  hookFrame();
  if (m->sceneController) m->sceneController->push_display();
  // Starts the house full-screen ad only while its counter is still 0.
  if (m->adManager && m->adManager->zengamenCnt == 0) m->adManager->_start_jishaZengamen();
  if (m->myClickManager) {
    auto self = shared_from_this();
    // The listener holds a weak pointer, so the click manager does not keep the scene alive
    // through it.
    std::weak_ptr<TitleScene> w = std::static_pointer_cast<TitleScene>(self);
    m->myClickManager->addEventListener(self, [w](rt::MouseEvent& e) {
      if (auto t = w.lock()) t->onTap(e);
    });
    m->myClickManager->setDownMeido(self, 0);
  }
}

void TitleScene::play_loop(rt::Event&) {
  auto m = main_.lock();
  // While either kind of ad is showing, the logo and prompt both hold still and resume where they
  // stopped.
  if (m && m->adManager &&
      (m->adManager->_is_disp_interAdMC() || m->adManager->_is_disp_jishaZengamen()))
    return;
  if (logo_ && logo_->currentFrame() < LOGO_LAST_FRAME) logo_->nextFrame();
  if (!prompt_) return;
  double a = prompt_->alpha();
  if (muki == 0) {
    a -= PROMPT_STEP;
    // The prompt takes 12 frames of 0.05 from 1 down to 0.4, then 12 back up. The small tolerance
    // is needed because repeated floating-point steps may miss the limits by a hair, which would
    // add an extra step.
    if (a <= PROMPT_LOW + 1e-9) muki = 1;
  } else {
    a += PROMPT_STEP;
    if (a >= 1 - 1e-9) muki = 0;
  }
  prompt_->setAlpha(a);
}

void TitleScene::onTap(rt::MouseEvent&) {
  auto m = main_.lock();
  if (!m || !m->sceneController) return;
  // Set before the change is requested, so the next screen finds it in place.
  if (m->statusManager) m->statusManager->_nextScene = StatusManager::SCENE_KANSHO;
  // A missing store counts as 0 and so leads to BOTTLE_BUY.
  const int tutorial = m->so ? m->so->data.get("tutorial_flg").asInt() : 0;
  if (tutorial > 0)
    m->sceneController->toScene(SceneNames::GAME, true);
  else
    m->sceneController->toScene(SceneNames::BOTTLE_BUY, true);
}
