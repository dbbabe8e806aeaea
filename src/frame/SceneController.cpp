/*
 * Runs a screen change as a state machine driven by ENTER_FRAME. toScene, addScene and
 * toTaikiFukki rearrange the current and waiting slots at once, then beginChange raises the
 * curtain and hooks frameStep. That step waits for the swap frame, where swap frees the screens
 * left behind and builds or re-attaches the next one; it then measures the frame rate and lets
 * interAdDecision put an ad in the way before startScene calls _start or _fukki. Between a replace
 * or push request and its swap the target is null, which the request methods allow for.
 */
#include "frame/SceneController.h"

#include <cmath>
#include <utility>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "ads/KvPushIOS.h"
#include "frame/Main.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Clock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Log.h"
#include "platform/device/MemoryRelease.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"

// The curtain and the side pieces of the application object that the switcher keeps on top.
RT_SYMBOL_NEEDS(SceneController, {.symbol = SceneController::LOADING_SYMBOL, .frames = 18},
                {.symbol = SceneController::LOADING_SYMBOL, .stop = 1},
                {.symbol = SceneController::LOADING_SYMBOL, .stop = 18},
                {.symbol = Main::SYMBOL, .child = "left"},
                {.symbol = Main::SYMBOL, .child = "right"});

namespace {

constexpr const char* kPushTwiceError = "★ERROR:addSceneは二回まで！！！";
constexpr const char* kNoWaitingError = "★ERROR:toTaikiFukkiで戻る画面がありません！！";

std::string unregisteredError(const std::string& name) {
  return "★ERROR:" + (name.empty() ? std::string("(unnamed)") : name) +
         "はシーンコントローラーに登録されていません！！";
}

}  // namespace

SceneController::SceneController(std::weak_ptr<rt::DisplayObjectContainer> root,
                                 std::shared_ptr<AdManager> adManager, Hooks hooks)
    : root_(std::move(root)), adManager_(std::move(adManager)), hooks_(std::move(hooks)) {
  loading = rt::symbols().instantiateAs<rt::MovieClip>(LOADING_SYMBOL);
  if (!loading) throw SceneError(std::string("the curtain symbol is missing: ") + LOADING_SYMBOL);
  loading->setName("loading");
  loading->stop();
  loading->setVisible(false);
  loading->setX(PARK_X);
}

SceneController::~SceneController() = default;

void SceneController::registScence(const SceneKind& kind) {
  if (kind.empty() || !kind.make) return;
  // The first registration of a name wins; a later one is ignored.
  if (registered(kind.name)) return;
  sceneArr.push_back(kind);
}

// The pointer goes into sceneArr, so a later registration may invalidate it: use it at once or
// copy the kind.
const SceneKind* SceneController::registered(const std::string& name) const {
  for (const auto& k : sceneArr)
    if (k.name == name) return &k;
  return nullptr;
}

bool SceneController::isRegistered(const std::string& name) const {
  return registered(name) != nullptr;
}

SceneKind SceneController::kindNamed(std::string_view name) const {
  if (const SceneKind* k = registered(std::string(name))) return *k;
  return {std::string(name), {}};
}

void SceneController::requireRegistered(const SceneKind& kind) const {
  if (!registered(kind.name)) throw SceneError(unregisteredError(kind.name));
}

void SceneController::countChange(bool interAD) {
  if (!adManager_ || !adManager_->interAdMC) return;
  if (adManager_->interAdMC->getSceneChangeOn() && interAD) adManager_->interAdMC->interAdCntAdd();
}

void SceneController::leave(std::shared_ptr<IFScene> scene) {
  if (!scene) return;
  // Held here until the swap frame: _remove runs now, but _delete and the removal from the display
  // wait until the curtain covers the stage.
  leaving_.push_back(scene);
  scene->_remove();
}

void SceneController::toScene(const SceneKind& kind, bool interAD) {
  requireRegistered(kind);
  changeDiv = CHANGE_REPLACE;
  interAD_display = interAD;
  // No target means the first screen, or a request made before the previous one was built; neither
  // counts as a change.
  if (targetScene) countChange(interAD);
  leave(std::exchange(targetScene, nullptr));
  leave(std::exchange(taikiScene, nullptr));
  leave(std::exchange(taikiScene2, nullptr));
  taikiClass = taikiClass2 = {};
  targetClass = kind;
  beginChange();
}

void SceneController::addScene(const SceneKind& kind, bool interAD) {
  if (taikiScene2) throw SceneError(kPushTwiceError);
  requireRegistered(kind);
  changeDiv = CHANGE_PUSH;
  interAD_display = interAD;
  countChange(interAD);
  // Shifts the stack down: with B over a waiting A, pushing C leaves B in taikiScene and A in
  // taikiScene2. Without a target the waiting screens keep their slots and only the kind to build
  // is replaced.
  if (targetScene) {
    taikiScene2 = std::exchange(taikiScene, nullptr);
    taikiClass2 = taikiClass;
    taikiScene = std::exchange(targetScene, nullptr);
    taikiClass = targetClass;
    taikiScene->_taiki();
  }
  targetClass = kind;
  beginChange();
}

void SceneController::toTaikiFukki(bool interAD) {
  if (!taikiScene) throw SceneError(kNoWaitingError);
  // A push whose screen is not built yet leaves nothing to return from: let it finish.
  if (!targetScene) return;
  changeDiv = CHANGE_RETURN;
  interAD_display = interAD;
  countChange(interAD);
  leave(std::exchange(targetScene, nullptr));
  // The restored screen becomes the target right away, so build only has to put it back on the
  // display. With C over B over A, B is restored and A moves up, ready for a second return.
  targetScene = std::exchange(taikiScene, nullptr);
  targetClass = taikiClass;
  taikiScene = std::exchange(taikiScene2, nullptr);
  taikiClass = taikiClass2;
  taikiClass2 = {};
  beginChange();
}

void SceneController::beginChange() {
  is_start = false;
  swapped_ = false;
  changing_ = true;
  if (adManager_ && adManager_->interAdMC && adManager_->interAdMC->getSceneChangeOn() &&
      interAD_display) {
    adManager_->_stop_jishaZengamen();
    adManager_->_stop_jishaWall();
    adManager_->_stop_interAdMC();
  }
  fpsCheckTime = rt::getTimer();
  fpsCnt = 0;
  // A one-time value above 0 overrides the default for this change; startScene clears it.
  use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
  use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
  // A request made during another change reuses the live listener; the gate and the curtain simply
  // start over.
  if (!frameHook_.handle().active()) {
    frameHook_ =
        frameSource_.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { frameStep(); });
  }
  // The step listens on a dispatcher of its own, which ENTER_FRAME reaches by broadcast.
  if (auto r = root()) {
    r->addChild(loading);
    loading->setVisible(true);
    loading->setX(CURTAIN_X);
    loading->setY(CURTAIN_Y);
  }
  // Frame 1 carries a stop, so the curtain starts from the frame after it.
  loading->gotoAndPlay(2);
}

void SceneController::frameStep() {
  ++fpsCnt;
  if (!swapped_) {
    if (loading->currentFrame() < SWAP_FRAME) return;
    if (!swap()) return;
  }
  const int fps = hooks_.fps ? hooks_.fps() : 20;
  // At 20 fps with 0.5 s and 0.8 this is floor(10) * 0.8 = 8 frames, which must arrive within 500
  // ms. Frames are counted from the request, so those spent before the swap are included.
  const double need = std::floor(fps * use_fps_ok_sec) * use_fps_ok_per;
  if (fpsCnt < need) return;
  if (static_cast<double>(rt::getTimer() - fpsCheckTime) <= 1000.0 * use_fps_ok_sec) {
    // While an ad stands, the count and the clock run on, so the window expires and restarts; the
    // ad's closing is noticed the next time the gate passes.
    if (adManager_ && adManager_->_is_disp_interAdMC()) {
      loading->gotoAndStop(HOLD_FRAME);
      return;
    }
    if (interAdDecision()) {
      loading->gotoAndStop(HOLD_FRAME);
      if (auto r = root()) r->addChild(adManager_->interAdMC);
      return;
    }
    startScene();
  } else {
    // Too slow: measure again over a fresh window.
    fpsCnt = 0;
    fpsCheckTime = rt::getTimer();
  }
}

bool SceneController::swap() {
  if (changeDiv != CHANGE_RETURN && firstLoadFlg == 0 && hooks_.readyToBuild &&
      !hooks_.readyToBuild()) {
    // Start-up's tables are still arriving: keep the stage covered.
    loading->gotoAndStop(SWAP_FRAME);
    // Nothing has been swapped, so frameStep tries again on the next frame.
    return false;
  }
  freeLeaving();
  // A screen was left: what only it used goes before the next one is built.
  if (firstLoadFlg != 0) rt::releaseMemory();
  build();
  // Adding a child again is what raises it, so the order here sets the layers: screen, side
  // pieces, curtain, then any interstitial.
  if (auto r = root()) {
    for (const char* side : {"left", "right"})
      if (auto piece = r->getChildByName(side)) r->addChild(piece);
    r->addChild(loading);
    if (adManager_ && adManager_->_is_disp_interAdMC()) r->addChild(adManager_->interAdMC);
  }
  loading->gotoAndStop(HOLD_FRAME);
  swapped_ = true;
  return true;
}

void SceneController::dropFromDisplay(const std::shared_ptr<IFScene>& scene) {
  if (!scene) return;
  if (auto p = scene->parent()) p->removeChild(scene);
}

void SceneController::freeLeaving() {
  // Moved out first, so a screen left during a _delete call joins the new list instead of changing
  // the one being walked.
  auto gone = std::move(leaving_);
  leaving_.clear();
  for (auto& s : gone) {
    s->_delete();
    dropFromDisplay(s);
  }
  // Waiting screens come off the display but stay alive through their slots.
  if (changeDiv == CHANGE_PUSH) {
    dropFromDisplay(taikiScene);
    dropFromDisplay(taikiScene2);
  }
}

void SceneController::build() {
  auto r = root();
  if (changeDiv == CHANGE_RETURN) {
    if (targetScene && r) r->addChild(targetScene);
    return;
  }
  const SceneKind* kind = registered(targetClass.name);
  if (!kind) throw SceneError(unregisteredError(targetClass.name));
  if (firstLoadFlg == 0) {
    // Set before the hook runs, so the hook cannot run a second time.
    firstLoadFlg = 1;
    if (hooks_.firstBuild) hooks_.firstBuild();
  }
  targetScene = kind->make();
  targetScene->initialize();
  if (r) r->addChild(targetScene);
}

void SceneController::startScene() {
  loading->play();
  // The change is closed before the screen is called, because _start or _fukki may request another
  // change; clearing these afterwards would wipe out the new one's state.
  frameHook_.reset();
  changing_ = false;
  is_start = true;
  onetime_fps_ok_per = 0;
  onetime_fps_ok_sec = 0;
  if (!targetScene) return;
  if (changeDiv == CHANGE_RETURN)
    targetScene->_fukki();
  else
    targetScene->_start();
}

bool SceneController::interAdDecision() {
  if (!adManager_ || !adManager_->interAdMC) return false;
  InterAdMC& ia = *adManager_->interAdMC;
  const int64_t now = rt::nowSeconds();
  if (!ia.getSceneChangeOn()) {
    // With the switch off the interval keeps restarting, so no elapsed time has built up when it
    // is turned on.
    ia.lastCMTime = now;
    return false;
  }
  if (!interAD_display || adManager_->_is_disp_interAdMC()) return false;
  // Two triggers follow, by time and by count, each off at 0 and each reloading shortly before it
  // is due. With dispSec 60 the reload starts at 58 s elapsed and the ad is tried from 61 s; with
  // kirikaeCntMax 5 it reloads at a count of 4 and tries at 5. A failed start by time still leaves
  // the count to be checked.
  if (ia.dispSec > 0 && now - ia.lastCMTime + 3 > ia.dispSec) ia.ad_reload();
  if (ia.dispSec > 0 && now - ia.lastCMTime > ia.dispSec && adManager_->_start_interAdMC())
    return true;
  if (ia.kirikaeCntMax > 0 && ia.kirikaeCntNow + 1 >= ia.kirikaeCntMax) ia.ad_reload();
  if (ia.kirikaeCntMax > 0 && ia.kirikaeCntNow >= ia.kirikaeCntMax &&
      adManager_->_start_interAdMC())
    return true;
  return false;
}

void SceneController::push_display() {
  if (rt::deviceInfo().manufacturer.find("Android") != std::string::npos) return;
  auto m = Main::getInstance();
  if (!m || !m->so) return;
  // The saved flag limits registration to one request per save record.
  if (m->so->data.get("pushFlg").asInt() != 0) return;
  // Kept by the switcher: the device token arrives later, and must find its registration.
  kvPush_ = std::make_shared<KvPushIOS>(std::string(Main::push_app_id),
                                        std::string(Main::push_client_id), m->push_domain, m->so);
  kvPush_->_regist();
  m->so->data.set("pushFlg", 1);
  m->so->flush();
  if (adManager_) ++adManager_->zengamenCnt;
  ++pushCnt;
}

void SceneController::_chudan() {
  // Only the screen told of this suspend hears the resume.
  chudanScene.reset();
  if (!is_start || !targetScene) return;
  // Noted before the call, so a screen that throws in _chudan still gets its _active.
  chudanScene = targetScene;
  try {
    targetScene->_chudan();
  } catch (const std::exception& e) {
    // The suspend goes on whatever the screen failed to do.
    rt::logError("SceneController", targetClass.name + " failed on suspend: " + e.what());
  }
}

void SceneController::_active() {
  if (!is_start || !targetScene) return;
  // A screen that became the target after the suspend is not resumed, nor is one when no suspend
  // was delivered.
  if (chudanScene.lock() != targetScene) return;
  try {
    targetScene->_active();
  } catch (const std::exception& e) {
    rt::logError("SceneController", targetClass.name + " failed on resume: " + e.what());
  }
}
