#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpUrl.h"

class AD_NG;
class Ad;
class AdHost;
class Appjisha;
class ClickReword;
class InterAdMC;
class Zengamen;

// The single owner of the maker's web-view ad layer: it builds the ad NG list at once, makes
// and registers the slots (paused, resumed and stopped together), and holds the four overlays
// (the own-company full-screen ad, the app wall, the click-reward wall, the interstitial), of
// which at most one is up: starting one stops the others and pauses the registered slots.
// Until the first ad page of the run loads with an acceptable title (sinsaCheck) no
// interstitial shows. The manager shows nothing itself and reports nothing to the player.
class AdManager : public std::enable_shared_from_this<AdManager> {
 public:
  AdManager(std::weak_ptr<AdHost> main, std::string domain, int appID, std::string appPrefix,
            std::string vNo);
  ~AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  void useJishaZengamen(double haikei_alpha = 0.6);
  void useJishaWall(const std::string& haikei, const std::string& colse_btn,
                    const std::string& title);
  void useClickReword(const std::string& haikei, const std::string& colse_btn,
                      const std::string& title);
  void useInterAdMC();

  std::shared_ptr<Ad> addFotter();
  std::shared_ptr<Ad> addHeader();
  std::shared_ptr<Ad> addRectangle(int width = 600);
  std::shared_ptr<Ad> addInFeed(int all_width = 420, int icon_width = 100,
                                const std::string& bgcolor = "FFFFFF",
                                const std::string& textcolor = "000000");
  std::shared_ptr<Ad> addNativeWide(int width = 150, const std::string& bgcolor = "000000",
                                    const std::string& textcolor = "FFFFFF");
  std::shared_ptr<Ad> addIcon(int width = 100, const std::string& bgcolor = "000000");

  bool sinsaCheck() const { return checkOKFlg == 1; }
  // A slot's page loaded with this title: the first acceptable one starts the serving of ads.
  void _on_page_title(const std::string& title);
  static bool acceptableTitle(const std::string& title);

  bool _is_disp_jishaZengamen() const;
  bool _is_disp_jishaWall() const;
  bool _is_disp_clickReword() const;
  bool _is_disp_interAdMC() const;

  void _start_jishaZengamen();
  void _stop_jishaZengamen();
  void _start_jishaWall();
  void _stop_jishaWall();
  void _start_clickReword();
  void _stop_clickReword();
  bool _start_interAdMC();
  void _stop_interAdMC();

  void _adChudanAll();
  void _adActiveAll();
  void _adStopAll();

  // The address of a slot page of this app: /ad/<prefix>/<prefix><suffix> with the common keys
  // and the kind's own ones between them and the version.
  std::string pageUrl(const std::string& suffix, const rt::http::Query& ownKeys = {}) const;
  // Times the full-screen ad was started with the overlay built (zengamenCnt also counts the
  // push prompt).
  int jishaZengamenStarts() const { return zengamenStarts_; }
  const std::shared_ptr<Zengamen>& jishaZengamen() const { return jishaZengamen_; }
  const std::shared_ptr<Appjisha>& jishaWall() const { return jishaWall_; }

  const std::string vNo;
  const int appID;
  const std::string appPrefix;
  const std::string domain;
  const int reload_sec = 60;
  std::unique_ptr<AD_NG> adNG;
  int checkOKFlg = 0;
  std::shared_ptr<InterAdMC> interAdMC;
  int zengamenCnt = 0;
  std::string ad_id;
  std::shared_ptr<ClickReword> clickReword;
  std::vector<std::shared_ptr<Ad>> adArr;

 private:
  std::shared_ptr<Ad> make(const std::string& url, int width, int height);
  int displayWidth() const;
  int displayHeight() const;

  std::weak_ptr<AdHost> main_;
  std::shared_ptr<Zengamen> jishaZengamen_;
  std::shared_ptr<Appjisha> jishaWall_;
  int zengamenStarts_ = 0;
};
