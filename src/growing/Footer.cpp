/*
 * Turns taps on the bottom bar into screen changes. onConstruct() fetches and places the buttons,
 * _set() registers their taps, and each tap goes through pressSceneButton(), which asks
 * footerrules what to do and then changes the scene number, the lit button and the screen. The
 * scene number in StatusManager is the shared state: the lit button and the visibility of the
 * video button are both derived from it. A refused press is merely noted, for the owner to collect
 * through _play_loop_flg().
 */
#include "growing/Footer.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/FooterRules.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "state/MyFileObject.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(Footer, {.symbol = "Footer"}, {.symbol = "Footer", .child = "toMain._kakudai"},
                {.symbol = "Footer", .child = "toCatalog._kakudai"},
                {.symbol = "Footer", .child = "toFreeBottle"},
                {.symbol = "Footer", .child = "toDouga.ticket_cnt_text"},
                {.symbol = "Footer", .child = "bottom"}, {.symbol = "Footer", .child = "bottom2"},
                {.symbol = "FooterMainButton", .frame = 2},
                {.symbol = "FooterMainButton", .stop = 1},
                {.symbol = "FooterCatalogButton", .frame = 2},
                {.symbol = "FooterCatalogButton", .stop = 1},
                {.symbol = "FooterFreeBottleButton", .frame = 2});

Footer::Footer()
    : rt::MovieClip(SYMBOL), main_(Main::getInstance()), playSE_(PopUpBase::context().playSE) {
  setName("footer");
}

Footer::~Footer() = default;

void Footer::onConstruct() {
  using namespace cliputil;
  setX(0);
  setY(0);
  setMouseEnabled(false);
  toMain_ = clipAt(*this, "toMain");
  toCatalog_ = clipAt(*this, "toCatalog");
  toFreeBottle_ = clipAt(*this, "toFreeBottle");
  toDouga_ = clipAt(*this, "toDouga");
  for (const auto& b : {toMain_, toCatalog_, toFreeBottle_, toDouga_}) noChildTaps(b);
  auto m = main_.lock();
  // The bar's parts move down by half of the extra display height, so a display 100 taller than
  // the stage shifts them by 50.
  const double d = m ? (m->displayHeight - Main::stageHeight) / 2.0 : 0;
  for (const char* n : {"bottom", "bottom2"}) takeNoTaps(childAt(*this, n));
  if (d != 0)
    for (const char* n : {"toMain", "toCatalog", "toFreeBottle", "toDouga", "bottom", "bottom2"})
      if (auto c = childAt(*this, n)) c->setY(c->y() + d);
}

void Footer::_set() {
  initialize();
  auto m = main_.lock();
  if (m && m->myClickManager) {
    auto& cm = *m->myClickManager;
    // The handlers live in the click manager, so they hold the bar weakly and do nothing once it
    // is gone.
    std::weak_ptr<Footer> w = std::static_pointer_cast<Footer>(shared_from_this());
    const std::pair<std::shared_ptr<rt::MovieClip>, int> buttons[] = {
        {toMain_, SCENE_NO_MAIN},
        {toCatalog_, SCENE_NO_COLLECTION},
        {toFreeBottle_, SCENE_NO_FREE_BOTTLE}};
    for (const auto& [button, key] : buttons) {
      if (!button) continue;
      cm.addEventListener(button, [w, key](rt::MouseEvent&) {
        if (auto f = w.lock()) f->pressSceneButton(key);
      });
      cm.setKey(button, key);
    }
    // An empty handler, because the bar does not know the dialogs; the growing screen registers
    // its own tap on this button after _set().
    if (toDouga_) cm.addEventListener(toDouga_, [](rt::MouseEvent&) {});
  }
  if (toDouga_)
    toDouga_->setVisible(m && m->statusManager &&
                         m->statusManager->_nextScene == StatusManager::SCENE_KANSHO);
  setLooks();
}

// Reading clears the mark, so one refused press is reported once. Several refusals between two
// reads count as one.
int Footer::_play_loop_flg() {
  const bool r = refused_;
  refused_ = false;
  return r ? 1 : 0;
}

void Footer::pressSceneButton(int key) {
  auto m = main_.lock();
  if (!m || !m->statusManager) return;
  const int tutorial = m->so ? m->so->data.get("tutorial_flg").asInt() : 0;
  const int scene = m->statusManager->_nextScene;
  const auto action = footerrules::pressAction(tutorial, scene, key);
  // Sounds before the action is sorted out, so refused presses and presses without effect are
  // heard too.
  if (playSE_) playSE_(SoundMaster::SE_GAMEN_MOVE);
  using A = footerrules::Action;
  switch (action) {
    case A::Refuse:
      refused_ = true;
      return;
    case A::Nothing:
      return;
    case A::SameScene:
      if (sameSceneFunc) sameSceneFunc();
      return;
    default:
      break;
  }
  // Stored before setLooks(), which finds the button to light from this number.
  m->statusManager->_nextScene = footerrules::sceneAfter(action, scene);
  const char* target = action == A::ToMain      ? SceneNames::GAME
                       : action == A::ToCatalog ? SceneNames::CATALOG
                                                : SceneNames::FREE_BOTTLE;
  setLooks();
  if (!m->sceneController) return;
  // A screen without a registration is logged and the change is skipped, leaving the current
  // screen up.
  if (!m->sceneController->isRegistered(target)) {
    rt::logError("footer", "no screen '" + std::string(target) + "' to change to");
    return;
  }
  m->sceneController->toScene(target, true);
}

int Footer::litKey() const {
  auto m = main_.lock();
  return m && m->statusManager ? footerrules::litKey(m->statusManager->_nextScene) : 0;
}

void Footer::setLooks() {
  // Each button goes back to frame 1 first, so at most one stays lit. The video button has no lit
  // state here.
  for (const auto& b : {toMain_, toDouga_, toCatalog_, toFreeBottle_})
    if (b) b->gotoAndStop(1);
  switch (litKey()) {
    case SCENE_NO_MAIN:
      if (toMain_) toMain_->gotoAndStop(2);
      break;
    case SCENE_NO_COLLECTION:
      if (toCatalog_) toCatalog_->gotoAndStop(2);
      break;
    case SCENE_NO_FREE_BOTTLE:
      if (toFreeBottle_) toFreeBottle_->gotoAndStop(2);
      break;
    default:
      break;
  }
}

void Footer::_delete() {
  toMain_.reset();
  toCatalog_.reset();
  toFreeBottle_.reset();
  toDouga_.reset();
}
