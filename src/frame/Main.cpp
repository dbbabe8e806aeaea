/*
 * Builds the application object and wires its managers together. launch() constructs it, puts it
 * on the stage and runs startUp, which opens the save file, sets up stage, ads, switcher and
 * managers, requests the tables and asks for the title screen. The rest waits for the switcher,
 * whose hooks ask tablesReady() and then call _start() to parse the tables and build the save
 * data. The hooks and listeners registered here hold the object weakly and do nothing, or answer
 * with a default, once it is gone. The remaining methods serve the ad framework by passing its
 * calls on to the managers.
 */
#include "frame/Main.h"

#include <utility>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "ads/MyDB.h"
#include "ads/MyTweet.h"
#include "ads/VideoRewards.h"
#include "frame/BitmapDataMaster.h"
#include "frame/MainShori.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "frame/TextManager.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Settings.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

// The application object's own clip and the three packaged bitmaps of the app wall.
RT_SYMBOL_NEEDS(Main, {.symbol = Main::SYMBOL}, {.symbol = "JishaH"}, {.symbol = "JishaC"},
                {.symbol = "JishaT"});

namespace {

// Weak, so the slot does not keep the application alive: once the last owner lets go,
// getInstance() returns null and launch() can build a new one.
std::weak_ptr<Main>& instanceSlot() {
  static std::weak_ptr<Main> instance;
  return instance;
}

}  // namespace

const std::vector<std::string>& Main::tableFiles() {
  static const std::vector<std::string> files = {"obj_effect.txt",
                                                 "plant_kaihou.txt",
                                                 "plant_name_setsumei.txt",
                                                 "plant_get_point.txt",
                                                 "plant_seicho_time.txt",
                                                 "bottle_name.txt",
                                                 "wood_name_setsumei.txt",
                                                 "wood_kaihou.txt",
                                                 "wood_get_point.txt",
                                                 "wood_seicho_time.txt",
                                                 "order_seicho_time.txt",
                                                 "kirifuki_kaisu.txt",
                                                 "kirifuki_seichou_kaisu.txt",
                                                 "plant_kirakira_frame.txt",
                                                 "wood_kirakira_frame.txt",
                                                 "wood_shitoshito_frame.txt",
                                                 "plant_seicho_bonus.txt",
                                                 "wood_seicho_bonus.txt",
                                                 "plant_seicho_kaisu.txt",
                                                 "wood_seicho_kaisu.txt",
                                                 "order_text.txt",
                                                 "order_bottle_1.txt",
                                                 "terrarium1_pos.txt",
                                                 "terrarium2_pos.txt",
                                                 "terrarium3_pos.txt",
                                                 "terrarium4_pos.txt",
                                                 "terrarium5_pos.txt"};
  return files;
}

// Each of these names also stands in tableFiles(), so it is still requested: 27 names less these 7
// leave the 20 that ship.
const std::vector<std::string>& Main::absentTableFiles() {
  static const std::vector<std::string> files = {
      "plant_kaihou.txt",     "plant_get_point.txt",        "wood_kaihou.txt",
      "kirifuki_kaisu.txt",   "kirifuki_seichou_kaisu.txt", "plant_seicho_kaisu.txt",
      "wood_seicho_kaisu.txt"};
  return files;
}

std::shared_ptr<Main> Main::getInstance() {
  return instanceSlot().lock();
}

std::shared_ptr<Main> Main::launch(rt::Stage& stage, const std::vector<SceneKind>& screens) {
  if (auto existing = getInstance()) return existing;
  // Start-up calls shared_from_this(), which needs an owning shared_ptr, so it runs from here and
  // not from the constructor.
  auto m = std::make_shared<Main>();
  m->initialize();
  // Published before start-up, so that code called during start-up can already find the object
  // through getInstance().
  instanceSlot() = m;
  try {
    stage.addChild(m);
    m->startUp(stage, screens);
  } catch (...) {
    // A failed start-up leaves no half-built application behind: the slot is emptied so that a
    // later launch() can try again, and the object is taken off the stage before the error goes on
    // to the caller.
    instanceSlot().reset();
    if (m->parent()) m->parent()->removeChild(m);
    throw;
  }
  return m;
}

Main::Main() : rt::MovieClip(SYMBOL) {
  setClassName(SYMBOL);
  setName("main");
  // The entries start as null pointers; _start() passes this same array on to the save data.
  freeBottleSO =
      std::make_shared<std::array<std::shared_ptr<MyFileObject>, MAX_FREE_BOTTLE_COUNT + 1>>();
  myDB = std::make_shared<MyDB>();
  myMovie = std::make_shared<MyMovie>();
  videoRewards = VideoRewards::getInstance();
}

// If the slot pointed at this object, its strong count is already zero here, so expired() is true;
// it is false only while another application object lives.
Main::~Main() {
  // The dialogs' shared context must not hand out this object's managers any longer; a stray
  // second object going away leaves the live one's context alone.
  if (instanceSlot().expired()) {
    PopUpBase::context() = {};
    rt::setTimelineSoundHook(nullptr);
  }
}

// The order of the steps matters: _constract reads so and domain, buildSwitcher hands adManager to
// the switcher, and the table requests need the textManager that buildManagers makes. The title is
// requested last, when the hooks have everything they look up.
void Main::startUp(rt::Stage& stage, const std::vector<SceneKind>& screens) {
  auto self = std::static_pointer_cast<Main>(shared_from_this());
  stage_ = std::static_pointer_cast<rt::Stage>(stage.shared_from_this());
  domain = rt::settings().serverHost;
  push_domain = rt::settings().pushHost;

  MyFileObject::setApplication(self, stage_.lock());
  so = MyFileObject::getLocal(std::string(appPrefix));
  MainShori::_constract(*this, stage);
  listenLifecycle(stage);
  buildAds();
  buildSwitcher(screens);
  videoRewards->create(rt::settings().videoAppIdIos, rt::settings().videoAppIdAndroid,
                       std::weak_ptr<AdHost>(std::static_pointer_cast<Main>(shared_from_this())));
  buildManagers();
  for (const auto& f : tableFiles()) textManager->addFile(f);
  firstRunDefaults();
  // Runs at each start for which `install` still reads 0 in the save file; firstRunDefaults()
  // leaves that value alone. The last argument is 1 on iOS and 2 elsewhere.
  if (so->data.get("install").asInt() == 0)
    myDB->_install(domain, std::string(appPrefix), so, rt::deviceInfo().isIOS() ? 1 : 2);
  // Both values are set before toScene(), so they are in place when the title is requested;
  // buildSwitcher sets its own pair, 60 and 1.
  sceneController->onetime_set_fps_ok_per(60);
  sceneController->onetime_set_fps_ok_sec(0.5);
  sceneController->toScene(SceneNames::TITLE, true);
}

void Main::listenLifecycle(rt::Stage& stage) {
  std::weak_ptr<Main> w = std::static_pointer_cast<Main>(shared_from_this());
  // Only a suspended application resumes: an ACTIVATE with no suspend before it would otherwise
  // run the whole resume path, ads included. DEACTIVATE needs no such check, because _chudan
  // allows for being called twice.
  lifecycle_.emplace_back(stage.addEventListener(rt::Event::ACTIVATE, [w](rt::Event&) {
    if (auto m = w.lock(); m && m->chudanFlg == 1) MainShori::_active(*m);
  }));
  lifecycle_.emplace_back(stage.addEventListener(rt::Event::DEACTIVATE, [w](rt::Event&) {
    if (auto m = w.lock()) MainShori::_chudan(*m);
  }));
  lifecycle_.emplace_back(stage.addEventListener(rt::Event::EXITING, [w](rt::Event&) {
    if (auto m = w.lock()) MainShori::_exit(*m);
  }));
}

void Main::buildAds() {
  std::weak_ptr<Main> w = std::static_pointer_cast<Main>(shared_from_this());
  adManager = std::make_shared<AdManager>(std::weak_ptr<AdHost>(w), domain, appID,
                                          std::string(appPrefix), std::string(vNo));
  adManager->useJishaZengamen(0.6);
  adManager->useJishaWall("JishaH", "JishaC", "JishaT");
  adManager->useInterAdMC();
  // The reference needs the object that useInterAdMC() sets up, so this line cannot move above
  // that call.
  InterAdMC& ia = *adManager->interAdMC;
  ia.setSceneChangeDispCnt(5);
  ia.setSceneChangeDispSec(120);
  ia.setHouchiDispSec(60);
  ia.setSceneChangeOn(true);
  ia.setHouchiOn(true);
  ia.setChudanFukkiOn(true);
  ad_fotter = adManager->addFotter();
  ad_rectan450 = adManager->addRectangle(450);
  for (const auto& slot : {ad_fotter, ad_rectan450}) {
    adListeners_.emplace_back(slot->addEventListener(Ad::DISPLAY_OK, [w](rt::Event& e) {
      if (auto m = w.lock()) m->_ad_disp_ok(e);
    }));
    adListeners_.emplace_back(slot->addEventListener(Ad::DISPLAY_NG, [w](rt::Event& e) {
      if (auto m = w.lock()) m->_ad_disp_ng(e);
    }));
  }
}

void Main::buildSwitcher(const std::vector<SceneKind>& screens) {
  std::weak_ptr<Main> w = std::static_pointer_cast<Main>(shared_from_this());
  SceneController::Hooks hooks;
  // Asked for through a function because fps changes during the run: _constract takes it from the
  // stage, and _chudan records the rate in force at each suspend.
  hooks.fps = [w] {
    auto m = w.lock();
    return m ? m->fps : static_cast<int>(DEFAULT_FPS);
  };
  // Answers false until textManager exists and has finished, which holds back the first build and
  // with it _start().
  hooks.readyToBuild = [w] {
    auto m = w.lock();
    return m && m->tablesReady();
  };
  // myTW is made later, in buildManagers, so it is looked up when the hook runs and not captured
  // here. The ad id is copied before _start() is called.
  hooks.firstBuild = [w] {
    auto m = w.lock();
    if (!m) return;
    if (m->adManager && m->myTW) m->adManager->ad_id = m->myTW->get_ad_id();
    m->_start();
  };
  sceneController = std::make_shared<SceneController>(
      std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()), adManager,
      std::move(hooks));
  sceneController->set_fps_ok_per(60);
  sceneController->set_fps_ok_sec(1);
  for (const auto& kind : screens) sceneController->registScence(kind);
}

void Main::buildManagers() {
  std::weak_ptr<Main> w = std::static_pointer_cast<Main>(shared_from_this());
  myTW = std::make_shared<MyTweet>(domain, std::string(appName), std::string(appPrefix));
  myClickManager = std::make_shared<MyClickManager>(-0.3);
  pro = std::make_shared<Pro>();
  // The save data and the frame rate are read at the moment of each call, so the sound code sees
  // the current rate, including the 0 that a suspend sets. With no application or stage it gets an
  // empty value or 0.
  soundMaster = std::make_shared<SoundMaster>(
      [w] {
        auto m = w.lock();
        return m && m->so ? m->so->data : rt::Value();
      },
      [w]() -> double {
        auto m = w.lock();
        auto s = m ? m->stageRef() : nullptr;
        return s ? s->frameRate() : 0.0;
      });
  // The art's own sound cues (a `sound` action on a frame) play as effects.
  rt::setTimelineSoundHook([w](const std::string& id) {
    if (auto m = w.lock(); m && m->soundMaster) m->soundMaster->playSE(id);
  });
  StatusManager::Hooks hooks;
  hooks.isSuspended = [w] {
    auto m = w.lock();
    return m && m->chudanFlg == 1;
  };
  hooks.playSE = [w](const std::string& id) {
    if (auto m = w.lock(); m && m->soundMaster) m->soundMaster->playSE(id);
  };
  // pro is dereferenced here, so it has to be made first; so is opened earlier, in startUp.
  statusManager = std::make_shared<StatusManager>(so, *pro, std::move(hooks));
  bitmapDataMaster = std::make_shared<BitmapDataMaster>();
  textManager = std::make_shared<TextManager>();

  // Fills the context the dialogs share. It comes after myClickManager is made, because the
  // pointer is taken here and a later replacement would not reach the context.
  PopUpContext& ctx = PopUpBase::context();
  ctx.main = w;
  ctx.clickManager = myClickManager;
  ctx.playSE = [w](const std::string& id) {
    if (auto m = w.lock(); m && m->soundMaster) m->soundMaster->playSE(id);
  };
}

// `ini` marks a save file that already has its defaults. Later starts return at the first line, so
// review_flg and tutorial_flg keep whatever the game has stored since.
void Main::firstRunDefaults() {
  if (so->data.get("ini").asInt() != 0) return;
  so->data.set("ini", 1);
  so->data.set("review_flg", 0);
  so->data.set("tutorial_flg", 0);
  so->flush();
}

// Also false before buildManagers has run, so it can be asked at any time.
bool Main::tablesReady() const {
  return textManager && textManager->isComplete();
}

void Main::_start() {
  if (started_) return;
  // Raised before the work begins, so a call made from within the steps below returns at once
  // instead of building the save data twice.
  started_ = true;
  // Every game-record call of start-up in one place: the tables, the record, the defaults and
  // the clock, in that order.
  TextManager* tm = textManager.get();
  // pro fetches each table's text through this function, so the texts must still be there;
  // clearing them comes after.
  pro->onCompleteLoader([tm](const std::string& name) { return tm->getLoadText(name); });
  textManager->clearAllText();
  // saveData is null until this line. The resume step tests for that before it credits an absence,
  // since a resume can come before the first screen is built.
  saveData = std::make_shared<SaveData>(so, freeBottleSO, *pro, statusManager);
  pro->add_default_plants();
  statusManager->_time_initialize();
}

std::shared_ptr<rt::DisplayObjectContainer> Main::adLayer() {
  return std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this());
}

void Main::adPauseMusic() {
  if (soundMaster) soundMaster->chudanBGM();
}

void Main::adResumeMusic() {
  if (soundMaster) soundMaster->rePlayBGM();
}

// Uses the application's own click manager, so a tap handler added here replaces any click or down
// handler the same object already had.
void Main::adAddTap(const std::shared_ptr<rt::DisplayObject>& obj,
                    std::function<void(rt::MouseEvent&)> handler) {
  if (myClickManager && obj) myClickManager->addEventListener(obj, std::move(handler));
}

void Main::adRemoveTap(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (myClickManager && obj) myClickManager->removeEventListener(obj);
}

void Main::adVideoSuspend() {
  MainShori::_chudan(*this, true);
}

// Called directly, without the chudanFlg test of the ACTIVATE listener: a video suspend on iOS
// leaves that flag at 0, and the test would block the resume.
void Main::adVideoResume() {
  MainShori::_active(*this);
}

// With no save file open the answer is false, so sound counts as on.
bool Main::adSoundOff() const {
  return so && so->data.get("soundNg").asInt() == 1;
}

// This and the three callbacks below end the same way, whatever flag they get: the ad slots paused
// for the overlay are woken. Before buildAds has made adManager they do nothing.
void Main::call_zengamen_ng() {
  if (adManager) adManager->_adActiveAll();
}
void Main::call_zengamen_stop(int) {
  if (adManager) adManager->_adActiveAll();
}
void Main::call_appJisha_stop(int) {
  if (adManager) adManager->_adActiveAll();
}
void Main::call_clickreword_stop() {
  if (adManager) adManager->_adActiveAll();
}
