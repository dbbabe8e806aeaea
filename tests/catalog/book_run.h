#pragma once

#include <memory>
#include <string>

#include "../frame/player_run.h"
#include "catalog/BookPaging.h"

namespace booktest {

// The hands of a book screen's tests (the catalog and the album) on the shown `Scene`: its
// arrows and tabs, and frames until no page moves.
template <class Scene>
class BookRun : public maintest::PlayerRun {
 public:
  virtual std::shared_ptr<Scene> scene() const = 0;

  // Runs the frame that carries out a recorded tap, then frames until no page moves.
  int settlePages(int limit = 200) {
    step();
    return 1 +
           stepUntil([&] { return scene()->paging().flipStatus == BookPaging::FLIP_NONE; }, limit);
  }
  void tapNamed(const std::string& name) { tapChild(scene()->getChildByName(name)); }
  // The visible page on the stage, a few pixels in from its edges: the page-sized marker
  // book_position lies just left of it, off the screen.
  rt::Rectangle visiblePage() const {
    auto marker = scene()->getChildByName("book_position");
    if (!marker) return {};
    rt::Rectangle page = marker->getBounds(host().stage());
    page.x += page.width;
    page.inflate(-4, -4);
    return page;
  }
  void tapTab(int k) { tapChild(scene()->paging().jumpButton(k)); }
};

}  // namespace booktest
