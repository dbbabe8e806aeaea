#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdHost.h"
#include "frame/IFScene.h"
#include "frame/MainConstants.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace rt {
class Stage;
}
class Ad;
class AdManager;
class BitmapDataMaster;
class MyClickManager;
class MyDB;
class MyMovie;
class MyFileObject;
class MyTweet;
class Pro;
class SaveData;
class SceneController;
class SoundMaster;
class StatusManager;
class TextManager;
class VideoRewards;

// The application object: the root of the app's display tree, the holder of every
// application-wide manager and of the display metrics. Built once per run by launch(); its
// start-up ends by asking the switcher for the title screen, and _start finishes it when the
// switcher builds the first screen.
class Main : public rt::MovieClip, public MainConstants, public AdHost {
 public:
  static constexpr const char* SYMBOL = "Main";
  // The table files start-up requests, in order; the seven that do not ship never load.
  static const std::vector<std::string>& tableFiles();
  static const std::vector<std::string>& absentTableFiles();

  // Builds the application object on the stage and runs start-up, registering `screens` with
  // the switcher in their order (the game's six come from game/Screens). While one lives,
  // returns it and ignores the arguments.
  static std::shared_ptr<Main> launch(rt::Stage& stage, const std::vector<SceneKind>& screens);
  static std::shared_ptr<Main> getInstance();

  Main();
  ~Main() override;

  // Finishes start-up: parses the tables, builds the game record, unlocks the default items and
  // initialises the clock. Runs once; later calls do nothing.
  void _start();
  bool started() const { return started_; }
  // The twenty shipped tables have arrived (or are known to be missing).
  bool tablesReady() const;

  // Overlay callbacks of the ad framework (AdHost): a closed or failed overlay resumes the slots.
  void call_zengamen_ok() override {}
  void call_zengamen_ng() override;
  void call_zengamen_stop(int flag = 0) override;
  void call_appJisha_stop(int flag = 0) override;
  void call_clickreword_click() override {}
  void call_clickreword_stop() override;
  void _ad_disp_ok(rt::Event&) {}
  void _ad_disp_ng(rt::Event&) {}

  // What the ad layer reaches of the application (AdHost).
  std::shared_ptr<rt::DisplayObjectContainer> adLayer() override;
  std::shared_ptr<rt::Stage> adStage() override { return stage_.lock(); }
  int adDisplayWidth() const override { return displayWidth; }
  int adDisplayHeight() const override { return displayHeight; }
  int adFotterRoom() const override { return fotterRoom; }
  int adFps() const override { return fps; }
  bool adSuspended() const override { return chudanFlg == 1; }
  void adPauseMusic() override;
  void adResumeMusic() override;
  void adAddTap(const std::shared_ptr<rt::DisplayObject>& obj,
                std::function<void(rt::MouseEvent&)> handler) override;
  void adRemoveTap(const std::shared_ptr<rt::DisplayObject>& obj) override;
  void adVideoSuspend() override;
  void adVideoResume() override;
  bool adSoundOff() const override;
  std::shared_ptr<AdManager> adManagerRef() override { return adManager; }

  std::shared_ptr<rt::Stage> stageRef() const { return stage_.lock(); }

  // Settings of the run.
  std::string domain;
  std::string push_domain;

  int displayWidth = stageWidth;
  int displayHeight = stageHeight;
  // Stage pixels shown below the display for the footer banner (see MainShori::_constract).
  int fotterRoom = 0;
  int fps = DEFAULT_FPS;
  int chudanFlg = 0;

  std::shared_ptr<MyFileObject> so;
  std::shared_ptr<Pro> pro;
  std::shared_ptr<StatusManager> statusManager;
  std::shared_ptr<SaveData> saveData;
  std::shared_ptr<SoundMaster> soundMaster;
  std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
  std::shared_ptr<MyClickManager> myClickManager;
  std::shared_ptr<SceneController> sceneController;
  std::shared_ptr<TextManager> textManager;
  std::shared_ptr<MyTweet> myTW;
  std::shared_ptr<AdManager> adManager;
  std::shared_ptr<Ad> ad_fotter;
  std::shared_ptr<Ad> ad_rectan450;
  std::shared_ptr<std::array<std::shared_ptr<MyFileObject>, MAX_FREE_BOTTLE_COUNT + 1>>
      freeBottleSO;
  std::shared_ptr<MyDB> myDB;
  std::shared_ptr<MyMovie> myMovie;
  std::shared_ptr<VideoRewards> videoRewards;

 private:
  void startUp(rt::Stage& stage, const std::vector<SceneKind>& screens);
  void listenLifecycle(rt::Stage& stage);
  void buildAds();
  void buildSwitcher(const std::vector<SceneKind>& screens);
  void buildManagers();
  void firstRunDefaults();

  std::weak_ptr<rt::Stage> stage_;
  bool started_ = false;
  std::vector<rt::ScopedListener> lifecycle_;
  std::vector<rt::ScopedListener> adListeners_;
};
