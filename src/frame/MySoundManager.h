#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/MySound.h"
#include "platform/display/EventDispatcher.h"

// The named players of every effect and music track; at most one track is current.
class MySoundManager {
 public:
  // Volume levels (gains; above 1 amplifies).
  static constexpr double VOLME_0 = 0.0;
  static constexpr double VOLME_5 = 0.05;
  static constexpr double VOLME_10 = 0.1;
  static constexpr double VOLME_20 = 0.2;
  static constexpr double VOLME_30 = 0.3;
  static constexpr double VOLME_40 = 0.4;
  static constexpr double VOLME_50 = 0.5;
  static constexpr double VOLME_60 = 0.6;
  static constexpr double VOLME_70 = 0.7;
  static constexpr double VOLME_80 = 0.8;
  static constexpr double VOLME_90 = 0.9;
  static constexpr double VOLME_100 = 1.0;
  static constexpr double VOLME_110 = 1.1;
  static constexpr double VOLME_120 = 1.2;
  static constexpr double VOLME_130 = 1.3;
  static constexpr double VOLME_140 = 1.4;
  static constexpr double VOLME_150 = 1.5;
  static constexpr double VOLME_160 = 1.6;
  static constexpr double VOLME_170 = 1.7;
  static constexpr double VOLME_180 = 1.8;
  static constexpr double VOLME_190 = 1.9;
  static constexpr double VOLME_200 = 2.0;
  static constexpr double VOLME_210 = 2.1;
  static constexpr double VOLME_220 = 2.2;
  static constexpr double VOLME_230 = 2.3;
  static constexpr double VOLME_240 = 2.4;
  static constexpr double VOLME_250 = 2.5;
  static constexpr double MAX_VOLUME = VOLME_250;

  // frameRate tells the per-frame step the app's current rate; at 0 (suspended) it does
  // nothing. Without one the step always runs.
  explicit MySoundManager(std::function<double()> frameRate = {});
  ~MySoundManager();
  MySoundManager(const MySoundManager&) = delete;
  MySoundManager& operator=(const MySoundManager&) = delete;

  // An empty or already registered id is ignored. Volumes are kept within 0 to 2.5, play
  // counts of at least 1. With sugu the sound is prepared now, else at its first play.
  void addSE(const std::string& id, const std::string& soundClass, double startTime, int loops,
             double vol, bool sugu = false);
  void addBGM(const std::string& id, const std::string& soundClass, double startTime, int loops,
              double vol, bool sugu = false);

  // Ids that were never registered are ignored.
  void playBGM(const std::string& id);
  void playFadeBGM(const std::string& id, int msec);
  void stopBGM();
  void stopFadeBGM(int msec);
  void chudanBGM();
  void rePlayBGM();
  void playSE(const std::string& id);
  void stopSEAll();
  void chudanSEAll();
  void rePlaySEAll();
  void volOffBGM();
  void volOffSE();
  void volOnBGM();
  void volOnSE();

  // The per-frame step: advances running music fades. Hooked to ENTER_FRAME for the
  // manager's whole life; callable directly.
  void _frame_loop();

  MySound* getSE(const std::string& id) const;
  MySound* getBGM(const std::string& id) const;
  MySound* currentBGM() const { return getBGM(nowBGM); }

  std::string nowBGM;

 private:
  using Players = std::map<std::string, std::unique_ptr<MySound>>;
  void add(Players& kind, const std::string& id, const std::string& soundClass, double startTime,
           int loops, double vol, bool sugu);
  void startBGM(const std::string& id, int msec);
  static void setMute(Players& kind, bool off);

  Players seList_;
  Players bgmList_;
  std::function<double()> frameRate_;
  rt::EventDispatcher frameHook_;
  rt::ScopedListener frameListener_;
};
