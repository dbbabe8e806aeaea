#include "frame/MainShori.h"

#include <string>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "ads/KvPushIOS.h"
#include "ads/VideoRewards.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "platform/device/Clock.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/ProcessState.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/net/HttpUrl.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

// Flushed at once, because a suspended app can be ended by the system without another chance to
// write.
void writeLastAppData(Main& m) {
  if (!m.so) return;
  m.so->data.set("lastAppData", rt::Value(rt::nowSeconds()));
  m.so->flush();
}

}  // namespace

void MainShori::resetFlags() {
  isPlayingVideo = false;
  fukkiVideo = false;
  chudanFukkiOn = true;
  houchiOn = true;
  tracking.reset();
}

rt::StageSize MainShori::displayMetrics(const rt::DeviceInfo& device) {
  return rt::visibleStageSize(device, {Main::stageWidth, Main::stageHeight});
}

void MainShori::_constract(Main& m, rt::Stage& stage) {
  m.fps = static_cast<int>(stage.frameRate());
  stage.setQuality("low");
  stage.setScaleMode("showAll");
  rt::lifecycle::setKeepAwake(true);
  const rt::StageSize size = displayMetrics(rt::deviceInfo());
  m.displayWidth = size.width;
  m.displayHeight = size.height;
  // With a server to show ads from, the footer banner gets a strip of its own below the
  // display: at the display's bottom edge it would lie over the footer's buttons.
  if (rt::http::isValidHost(m.domain)) {
    m.fotterRoom = Ad::BANNER_HEIGHT;
    rt::Rectangle shown = stage.visibleRect();
    // Under the banner, for while none shows, a plate of the footer's colour.
    auto plate = std::make_shared<rt::Shape>();
    plate->graphics().beginFill(0x8D6E63);
    plate->graphics().drawRect(shown.x, shown.bottom(), shown.width, m.fotterRoom);
    m.addChildAt(plate, 0);
    shown.height += m.fotterRoom;
    stage.setVisibleRect(shown);
  }
  if (rt::deviceInfo().isIOS()) rt::audio::setPlaybackMode(rt::audio::PlaybackMode::Ambient);
  if (rt::deviceInfo().isIOS() && m.so && m.so->data.get("install").asInt() == 0)
    tracking = std::make_shared<Nex8Tracking>(Main::appID, m.domain);
}

void MainShori::_chudan(Main& m, bool playVideo) {
  rt::lifecycle::setKeepAwake(false);
  if (m.adManager) m.adManager->_adChudanAll();
  if (m.soundMaster) {
    m.soundMaster->chudanBGM();
    m.soundMaster->chudanSEAll();
  }
  if (m.sceneController) m.sceneController->_chudan();
  writeLastAppData(m);
  // A video suspend on iOS ends here: ads, sound and screen are paused and the time is stamped,
  // but the stage keeps its frame rate and chudanFlg is not raised.
  if (rt::deviceInfo().isIOS() && playVideo) return;
  auto stage = m.stageRef();
  // A second suspend before a resume must not record the suspended rate 0 as the one to restore.
  if (m.chudanFlg == 0 && stage && stage->frameRate() > 0)
    m.fps = static_cast<int>(stage->frameRate());
  m.chudanFlg = 1;
  if (stage) stage->setFrameRate(0);
}

void MainShori::_active(Main& m, int chudan_sec) {
  m.chudanFlg = 0;
  rt::lifecycle::setKeepAwake(true);
  if (auto stage = m.stageRef()) stage->setFrameRate(m.fps);
  if (rt::deviceInfo().isIOS() && isPlayingVideo) {
    if (m.videoRewards && m.videoRewards->videoInFlight()) return;
    // No video is in flight, so the flag was left standing: finish it here, or every later
    // resume would stop at this step.
    isPlayingVideo = false;
    fukkiVideo = true;
  }
  if (rt::deviceInfo().isIOS()) rt::audio::setPlaybackMode(rt::audio::PlaybackMode::Ambient);
  const int64_t last = m.so ? m.so->data.get("lastAppData").asInt() : 0;
  if (last != 0 && rt::nowSeconds() - last >= chudan_sec) {
    if (m.adManager && m.adManager->interAdMC) m.adManager->interAdMC->clear();
    if (m.soundMaster) {
      m.soundMaster->stopBGM();
      m.soundMaster->stopSEAll();
    }
    if (m.adManager) {
      m.adManager->_adStopAll();
      m.adManager->zengamenCnt = 0;
    }
    // Leaving the screen runs its save point, which stamps the save time as now: credit the
    // absence first, or the growing screen entered from the title would never see it.
    int spirits = 0;
    if (m.saveData && m.statusManager) {
      m.statusManager->_houchi_get_money();
      m.statusManager->_time_reset();
      spirits = m.saveData->secchi_kodama_load();
    }
    if (m.sceneController) m.sceneController->toScene(SceneNames::TITLE, true);
    // The growing screen, left at once, stores the spirits it shows, counted before the
    // absence: the spirits credited for it are stored again.
    if (m.saveData && m.so && m.saveData->secchi_kodama_load() < spirits) {
      m.saveData->secchi_kodama_save(spirits);
      m.so->flush();
    }
    return;
  }
  if (m.soundMaster) {
    m.soundMaster->rePlayBGM();
    m.soundMaster->rePlaySEAll();
  }
  if (m.sceneController) {
    m.sceneController->_active();
    if (m.sceneController->pushCnt > 0) {
      m.sceneController->pushCnt = 0;
      return;
    }
  }
  if (auto* ads = m.adManager.get()) {
    if (!ads->_is_disp_jishaZengamen() && !ads->_is_disp_jishaWall() && !ads->_is_disp_interAdMC())
      ads->_adActiveAll();
    if (!ads->_is_disp_jishaZengamen() && !ads->_is_disp_clickReword() && ads->interAdMC &&
        ads->interAdMC->getChudanFukkiOn()) {
      if (tracking && tracking->startSafari)
        tracking->startSafari = false;
      else
        ads->_start_interAdMC();
    }
  }
  if (tracking && tracking->startSafari) tracking->startSafari = false;
  if (fukkiVideo) {
    fukkiVideo = false;
    if (m.adManager && m.adManager->interAdMC) {
      m.adManager->interAdMC->setChudanFukkiOn(chudanFukkiOn);
      m.adManager->interAdMC->setHouchiOn(houchiOn);
    }
  }
}

void MainShori::_exit(Main& m) {
  writeLastAppData(m);
  rt::lifecycle::requestExit(0);
}

namespace {
const rt::ProcessReset kProcessReset("suspend flags", rt::ResetOrder::Game,
                                     [] { MainShori::resetFlags(); });
}  // namespace
