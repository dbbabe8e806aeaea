#pragma once

#include <memory>
#include <string>
#include <vector>

class Ad;
class AdHost;
class InterAdMC;
class Zengamen;

// The maker's ad framework: banner and rectangle slots, the interstitial, the own-company
// full-screen ad and the app wall. Until the first slot page loads with an acceptable title
// (sinsaCheck) no ad is served: slots never show and the interstitial cannot be started.
class AdManager {
 public:
  AdManager(std::weak_ptr<AdHost> app, std::string host, int appId, std::string prefix,
            std::string vNo);
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  void useJishaZengamen(double backAlpha = 0.6);
  void useJishaWall(std::string backBitmap, std::string closeBitmap, std::string titleBitmap);
  void useInterAdMC();

  // The footer banner: display width x 100 at the bottom of the visible area.
  std::shared_ptr<Ad> addFotter();
  // A rectangle slot of width x int(500 * width / 600).
  std::shared_ptr<Ad> addRectangle(int width = 600);

  bool sinsaCheck() const { return sinsa_; }
  // A slot's page loaded with this title: an acceptable one starts the serving of ads.
  void _on_page_title(const std::string& title);
  static bool acceptableTitle(const std::string& title);

  void _adChudanAll();
  void _adActiveAll();
  void _adStopAll();

  bool _is_disp_jishaZengamen() const { return zengamenShown_; }
  bool _is_disp_jishaWall() const { return wallShown_; }
  bool _is_disp_interAdMC() const;

  void _start_jishaZengamen();
  void _start_jishaWall();
  void _stop_jishaZengamen();
  void _stop_jishaWall();
  void _stop_interAdMC();
  // False, showing nothing, until ads are served.
  bool _start_interAdMC();

  int zengamenCnt = 0;
  std::string ad_id;
  std::shared_ptr<InterAdMC> interAdMC;
  std::shared_ptr<Zengamen> zengamen;
  std::vector<std::shared_ptr<Ad>> slots;
  // The ad NG list, built at construction (empty until fetched).
  std::vector<std::string> adNgList;

  // Times the own-company full-screen ad was started in the run (zengamenCnt also counts the
  // push prompt's start).
  int jishaZengamenStarts() const { return zengamenStarts_; }

  const std::string host;
  const int appId;
  const std::string prefix;
  const std::string vNo;

 private:
  std::weak_ptr<AdHost> app_;
  bool sinsa_ = false;
  bool zengamenShown_ = false;
  bool wallShown_ = false;
  bool wallUsed_ = false;
  int zengamenStarts_ = 0;
};
