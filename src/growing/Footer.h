#pragma once

#include <functional>
#include <memory>
#include <string>

#include "growing/FooterRules.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

class Main;

// The bottom bar of the growing screen, the catalog, the album and the dress-up screen: three
// screen buttons that move between the main screens and a video button with the ticket count
// that shows on the growing screen only. Until the first order is completed the catalog and album
// buttons are refused: the bar only reports it (the growing screen answers with NoCatalogPop).
class Footer : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Footer";
  static constexpr int SCENE_NO_MAIN = footerrules::SCENE_NO_MAIN;
  static constexpr int SCENE_NO_COLLECTION = footerrules::SCENE_NO_COLLECTION;
  static constexpr int SCENE_NO_FREE_BOTTLE = footerrules::SCENE_NO_FREE_BOTTLE;

  Footer();
  ~Footer() override;

  void _set();
  // 1 once after a refused press (reading clears it), else 0.
  int _play_loop_flg();
  void _play_loop() {}
  void _remove() {}
  void _delete();

  // What the button of the screen already shown does (the catalog and the album jump to their
  // first page); none on the growing screen.
  std::function<void()> sameSceneFunc;

  // A press of the screen button with this key, as its tap does.
  void pressSceneButton(int key);
  // The key of the lit screen button (0: none).
  int litKey() const;

 protected:
  void onConstruct() override;

 private:
  void setLooks();

  std::weak_ptr<Main> main_;
  std::function<void(const std::string&)> playSE_;
  bool refused_ = false;
  std::shared_ptr<rt::MovieClip> toMain_, toCatalog_, toFreeBottle_, toDouga_;
};
