#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/IFScene.h"
#include "platform/display/EventDispatcher.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt
class AdManager;
class KvPushIOS;

// What the switcher raises for a push beyond two waiting screens and for an unregistered kind.
class SceneError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The screen switcher: draws the `Loading` curtain, frees or parks the screen being left,
// builds or restores the next one on the curtain's swap frame, and starts it once the frame
// rate has come back up (the gate) and no interstitial stands over the curtain. Keeps at most
// two waiting screens under a pushed one.
class SceneController {
 public:
  static constexpr const char* LOADING_SYMBOL = "Loading";
  static constexpr int SWAP_FRAME = 10;
  static constexpr int HOLD_FRAME = 11;
  static constexpr double CURTAIN_X = 320;
  static constexpr double CURTAIN_Y = 560;
  static constexpr double PARK_X = -3000;
  static constexpr int CHANGE_REPLACE = 0;
  static constexpr int CHANGE_PUSH = 1;
  static constexpr int CHANGE_RETURN = 2;

  // What the switcher needs of the application object.
  struct Hooks {
    std::function<int()> fps;            // the working frame rate
    std::function<bool()> readyToBuild;  // the first screen may be built
    std::function<void()> firstBuild;    // runs once, before the first screen is built
  };

  SceneController(std::weak_ptr<rt::DisplayObjectContainer> root,
                  std::shared_ptr<AdManager> adManager, Hooks hooks = {});
  ~SceneController();
  SceneController(const SceneController&) = delete;
  SceneController& operator=(const SceneController&) = delete;

  void registScence(const SceneKind& kind);
  template <class T>
  void registScence() {
    registScence(SceneKind::of<T>());
  }
  bool isRegistered(const std::string& name) const;
  // The kind registered under that name; a kind of that name that builds nothing (and so is
  // refused as unregistered) when none is.
  SceneKind kindNamed(std::string_view name) const;

  void set_fps_ok_per(int per = 80) { def_fps_ok_per = per / 100.0; }
  void set_fps_ok_sec(double sec = 0.5) { def_fps_ok_sec = sec; }
  void onetime_set_fps_ok_per(int per = 80) { onetime_fps_ok_per = per / 100.0; }
  void onetime_set_fps_ok_sec(double sec = 0.5) { onetime_fps_ok_sec = sec; }

  // Replace the current screen and every waiting one. Throws SceneError for a kind that was
  // never registered, before anything changes.
  void toScene(const SceneKind& kind, bool interAD = true);
  template <class T>
  void toScene(bool interAD = true) {
    toScene(SceneKind::of<T>(), interAD);
  }
  // The same for the kind registered under that name (SceneNames): how a screen asks for
  // another without including it.
  void toScene(std::string_view name, bool interAD = true) { toScene(kindNamed(name), interAD); }
  // Push a new screen over the current one. Throws SceneError when two already wait or the
  // kind is unregistered, before anything changes.
  void addScene(const SceneKind& kind, bool interAD = true);
  template <class T>
  void addScene(bool interAD = true) {
    addScene(SceneKind::of<T>(), interAD);
  }
  void addScene(std::string_view name, bool interAD = true) { addScene(kindNamed(name), interAD); }
  // Leave the current screen for the waiting one. Throws SceneError when none waits.
  void toTaikiFukki(bool interAD = true);

  std::shared_ptr<IFScene> getTaikiScene() const { return taikiScene; }
  std::shared_ptr<IFScene> getTargetScene() const { return targetScene; }
  const std::string& targetName() const { return targetClass.name; }
  bool isStarted() const { return is_start; }
  // A change is under way (from its request until the new screen starts).
  bool isChanging() const { return changing_; }

  void push_display();
  void _chudan();
  void _active();

  // The interstitial decision of the change under way: true when one was shown.
  bool interAdDecision();

  std::shared_ptr<rt::MovieClip> loadingClip() const { return loading; }
  double useFpsOkPer() const { return use_fps_ok_per; }
  double useFpsOkSec() const { return use_fps_ok_sec; }

  int pushCnt = 0;
  int firstLoadFlg = 0;

 private:
  const SceneKind* registered(const std::string& name) const;
  void requireRegistered(const SceneKind& kind) const;
  void countChange(bool interAD);
  void leave(std::shared_ptr<IFScene> scene);
  void beginChange();
  void frameStep();
  bool swap();
  void freeLeaving();
  void build();
  void startScene();
  void dropFromDisplay(const std::shared_ptr<IFScene>& scene);
  std::shared_ptr<rt::DisplayObjectContainer> root() const { return root_.lock(); }

  std::weak_ptr<rt::DisplayObjectContainer> root_;
  std::shared_ptr<AdManager> adManager_;
  Hooks hooks_;

  std::vector<SceneKind> sceneArr;
  std::shared_ptr<IFScene> targetScene;
  SceneKind targetClass;
  // Screens left by changes whose swap frame has not come yet, oldest first; beforeScene is
  // the last of them. All are freed on the next swap frame.
  std::vector<std::shared_ptr<IFScene>> leaving_;
  std::shared_ptr<IFScene> taikiScene;
  SceneKind taikiClass;
  std::shared_ptr<IFScene> taikiScene2;
  SceneKind taikiClass2;
  std::weak_ptr<IFScene> chudanScene;
  std::shared_ptr<rt::MovieClip> loading;

  std::shared_ptr<KvPushIOS> kvPush_;
  int changeDiv = CHANGE_REPLACE;
  bool changing_ = false;
  bool interAD_display = true;
  bool is_start = false;
  bool swapped_ = false;
  int fpsCnt = 0;
  int64_t fpsCheckTime = 0;
  double def_fps_ok_per = 0.8, def_fps_ok_sec = 0.5;
  double onetime_fps_ok_per = 0, onetime_fps_ok_sec = 0;
  double use_fps_ok_per = 0.8, use_fps_ok_sec = 0.5;

  rt::EventDispatcher frameSource_;
  rt::ScopedListener frameHook_;
};
