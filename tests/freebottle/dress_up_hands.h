#pragma once

#include <memory>

#include "freebottle/KisekaePop.h"
#include "freebottle/KisekaeScene.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"

namespace fbtest {

// The hands of the dress-up screen's tests, over a run `Base` (a maintest::PlayerRun) that
// knows the shown dress-up screen: its bottle's figures and markers, the panel's icons and
// tabs, the list's drag and the placement effect.
template <class Base>
class DressUpHands : public Base {
 public:
  virtual std::shared_ptr<KisekaeScene> dressUp() const = 0;

  KisekaePop& pop() const { return *dressUp()->kisekae(); }
  std::shared_ptr<OrnamentBase> figure(int s) const {
    return dressUp()->terrarium()->_secchi_mc[static_cast<size_t>(s)];
  }
  std::shared_ptr<KitPos> marker(int s) const {
    return dressUp()->terrarium()->_kit_pos_vec[static_cast<size_t>(s)];
  }
  // Taps a figure at its tap box.
  void tapFigure(int s) {
    auto f = figure(s);
    ASSERT_TRUE(f);
    auto box = f->tapBox();
    this->tapChild(box ? std::static_pointer_cast<rt::DisplayObject>(box)
                       : std::static_pointer_cast<rt::DisplayObject>(f));
  }
  void tapMarker(int s) { this->tapChild(marker(s)); }
  void tapIcon(int row, int col) { this->tapChild(pop().icon(row, col)); }
  void tapPanelTab(int tab) {
    this->tapChild(pop().tabButton(tab));
    this->step();
  }
  // Waits for the placement effect of the last tap.
  void waitEffect() {
    this->stepUntil([&] { return !pop().isPutAnimation; });
  }
  // Drags the open list up by `dy` pixels as a finger does, slowly, and lets it settle.
  void dragList(double dy) {
    const double x = 320, y0 = 960;
    this->host().pointerDown(x, y0);
    this->step();
    for (double d = 0; d < dy; d += 6) {
      this->host().pointerMove(x, y0 - d);
      this->step();
    }
    this->host().pointerMove(x, y0 - dy);
    this->step(3);
    this->host().pointerUp(x, y0 - dy);
    this->step(40);
  }
};

}  // namespace fbtest
