#pragma once

#include <memory>

#include "frame/PopUpBase.h"

namespace rt {
class TextField;
}

// The picture-book card of a tree or a flower: its name, its three description lines and its
// picture at growth stages 1 to 5, paged with two arrows. Each opening starts at stage 1.
// _play_loop_flg answers 1 on the frame its closing ends.
class ZukanPlantPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "ZukanPlantPop";
  static constexpr int MIN_PAGE = 1;
  static constexpr int MAX_PAGE = 5;

  ZukanPlantPop();

  void _set(std::function<void()> closeFunc) override;
  // kind 1 a tree, any other a flower; an item the tables lack shows an empty card.
  void _set2(int kind, int no);

  int plant_now_flg = 0;
  int now_page = MIN_PAGE;

  std::shared_ptr<rt::DisplayObject> arrowLeft() const { return arrow_left; }
  std::shared_ptr<rt::DisplayObject> arrowRight() const { return arrow_right; }
  std::shared_ptr<rt::MovieClip> picture() const { return plant_mc; }
  std::shared_ptr<rt::TextField> nameText() const { return _namae; }
  std::shared_ptr<rt::TextField> descriptionText() const { return _setsumei; }

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent& e) override;

 private:
  void _page_move_left(rt::MouseEvent& e);
  void _page_move_right(rt::MouseEvent& e);
  void updatePage();

  std::shared_ptr<rt::MovieClip> in_;
  std::shared_ptr<rt::DisplayObject> arrow_left, arrow_right, toClose, _setsumei_waku;
  std::shared_ptr<rt::TextField> _namae, _setsumei;
  std::shared_ptr<rt::MovieClip> plant_mc;
};
