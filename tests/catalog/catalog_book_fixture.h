#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book_run.h"
#include "catalog/BottleIndexPage.h"
#include "catalog/CatalogPageParts.h"
#include "catalog/CatalogScene.h"
#include "catalog/ContentsClearAnime.h"
#include "catalog/ContentsClearPage.h"
#include "catalog/ContentsPage.h"
#include "catalog/IndexPage.h"
#include "catalog/NoContentsPage.h"
#include "frame/SceneController.h"
#include "platform/book/BookView.h"
#include "platform/display/Display.h"
#include "platform/host/HeadlessHost.h"
#include "state/CatalogStatus.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace catalogbook {

// A player's device some way into the game: past the tutorial, with the progress the test gives,
// on the catalog screen as the footer's catalog button opens it.
// The progress a device holds when the test starts.
struct Progress {
  std::vector<std::pair<int, int>> completed;  // order number, progress 2
  std::vector<int> started;                    // progress 1
  int growing = 0;                             // order number, 0 none
  int tutorial = 3;
};

class CatalogRun : public booktest::BookRun<CatalogScene> {
 public:
  using Progress = catalogbook::Progress;
  CatalogRun() : CatalogRun(Progress{}) {}
  // Launched to the title by the run, then seeded.
  explicit CatalogRun(const Progress& p) { seed(p); }

  // Writes the progress into the game record as earlier visits left it.
  void seed(const Progress& p) {
    auto m = main();
    m->so->data.set("tutorial_flg", p.tutorial);
    for (const auto& [n, v] : p.completed)
      save().collection_bottle_save(Pro::orderSeries(n), Pro::orderIndex(n), v);
    for (int n : p.started)
      save().collection_bottle_save(Pro::orderSeries(n), Pro::orderIndex(n), 1);
    if (p.growing > 0) {
      save().order_no_save(p.growing);
      save().order_lv_save(1);
      save().collection_bottle_save(Pro::orderSeries(p.growing), Pro::orderIndex(p.growing), 1);
      m->statusManager->_time_reload(1);
    }
  }

  // The footer's way in: the catalog opens on page 1 under its cover.
  void enter(bool completion = false) {
    auto m = main();
    m->statusManager->_nextScene = StatusManager::SCENE_CATALOG;
    m->pro->isComplete = completion;
    m->sceneController->toScene<CatalogScene>(!completion);
    app.settle();
  }
  // The growing screen's way in once the growing order has reached rank 5 and been completed:
  // the catalog opens on its page under the celebration.
  void enterCompleting() {
    save().order_lv_save(5);
    enter(true);
  }
  // Enters and waits for the cover to open.
  void open() {
    enter();
    stepUntil([&] { return scene() && scene()->paging().frontPageAnimationManager.state() == 0; });
    step(2);
  }

  std::shared_ptr<CatalogScene> scene() const override {
    return std::dynamic_pointer_cast<CatalogScene>(main()->sceneController->getTargetScene());
  }
  // Waits for an opening dialog to take taps, then presses the button `name` of its inner clip.
  void press(const std::shared_ptr<PopUpBase>& dialog, const std::string& name) {
    ASSERT_TRUE(dialog);
    stepUntil([&] { return dialog->getPopStat() == 2; }, 60);
    auto in = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(dialog->getChildByName("_in"));
    ASSERT_TRUE(in);
    tapChild(in->getChildByName(name));
  }
};

}  // namespace catalogbook
