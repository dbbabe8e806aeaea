#pragma once

#include <memory>
#include <string>

#include "ads/AdAppJisha.h"
#include "platform/display/MovieClip.h"

namespace rt {
class Stage;
}
class AdHost;

// The app wall: a near full-screen overlay with its own backdrop, title picture and close
// button, showing a fixed outside page of apps (a setting) in a framed area. Opened from the
// top bar's own-app button; it stays up, a failed page included, until it is closed.
// ClickReword, the click-reward wall, is the same overlay around the maker's own wall page;
// it reports a followed link and closes. This game never sets it up.
class Appjisha : public rt::MovieClip, public AdAppJisha::Owner {
 public:
  static constexpr const char* SYMBOL = "Appjisha";
  static constexpr double PARK = -3000;

  Appjisha(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage, const std::string& domain,
           int appID, const std::string& vNo, int layout, const std::string& haikei,
           const std::string& closeBtn, const std::string& title);
  ~Appjisha() override;

  void _start();
  void call_stop(int flag = 0);
  void _complete() override;
  void _error() override;
  void _chudan();
  void _onActive();
  void _remove();

  std::unique_ptr<AdAppJisha> adZengamen;
  int stat = 0;  // 0, 2 a page was shown, 9 the last load failed
  int displayWidth = 640, displaynHeight = 1120;
  std::string adUrl;

 protected:
  Appjisha(const char* kind, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
           const std::string& domain, int appID, const std::string& vNo, const std::string& haikei,
           const std::string& closeBtn, const std::string& title, const char* ownPath);
  void onConstruct() override;
  virtual void closed();  // the application's callback of this wall

  std::weak_ptr<AdHost> oya_;

 private:
  void showLoading(bool on);

  std::weak_ptr<rt::Stage> stage_;
  std::string domain_;
  int appID_;
  std::string vNo_;
  std::string pictures_[3];
  std::string ownPath_;
  bool clickWall_ = false;
  std::shared_ptr<rt::DisplayObject> loading_;
  std::shared_ptr<rt::DisplayObject> close_btn_;
  rt::ScopedListener closeListener_;
};

class ClickReword : public Appjisha {
 public:
  ClickReword(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
              const std::string& domain, int appID, const std::string& vNo,
              const std::string& haikei, const std::string& closeBtn, const std::string& title);
  void call_stop() { Appjisha::call_stop(0); }
  bool _link_followed(const std::string& target) override;
  // The wrapper, as the ad manager reads it.
  AdAppJisha* adClick = nullptr;

 protected:
  void onConstruct() override;
  void closed() override;
};
