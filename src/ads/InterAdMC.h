#pragma once

#include <memory>
#include <string>

#include "ads/BaseInterAdMC.h"

// The interstitial's own frame clip, made in the editor: frame 1 the layout of the
// scene-change and resume form, frame 2 that of the idle form; `ad_dummy` the rectangle of
// the ad page, `close_btn`, and `waku`, the decorative frame holding a picture `_photo` and
// its caption `_setsumei` (20 frames each), one pair drawn at random at every show. On a
// display taller than the stage the rectangle, the frame and the button move down by half the
// extra height.
class InterAdMC : public BaseInterAdMC {
 public:
  static constexpr const char* SYMBOL = "InterAdMC";
  static constexpr int PICTURES = 20;

  InterAdMC(std::weak_ptr<AdHost> main, std::weak_ptr<AdManager> adManager, std::string url);

  bool _start() override;
  bool _start_houchi() override;

  // The picture shown now (1..20).
  int pictureNo() const { return pictureNo_; }

 protected:
  void onConstruct() override;

 private:
  void pickPicture();

  std::shared_ptr<rt::MovieClip> waku_;
  double _waku_under_y = 0;
  int pictureNo_ = 1;
};
