// One frame of the catalog while a page turns: the frame's logic alone (the screen's step, the
// book view's fold, the bars, the clock) and the logic plus a full render of the 640 x 1120
// stage into the frame buffer. Goal: at most 8 ms on one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.h"
#include "catalog/BookPaging.h"
#include "catalog/CatalogScene.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "platform/book/BookView.h"
#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

// A device past the tutorial with a few orders done and one growing, on the catalog's pages of
// its first series.
class CatalogOnDevice {
  bench::ScratchDir dir_{"verdalis-cat"};  // made first, removed last

 public:
  CatalogOnDevice() {
    bench::loadAssetsOnce();
    host = bench::launch(dir_.path);
    auto m = Main::getInstance();
    bench::framesUntilTitle(*host);
    host->step(10);
    m->so->data.set("tutorial_flg", 3);
    for (int n : {1, 2, 4}) m->saveData->collection_bottle_save(1, n, 2);
    m->saveData->order_no_save(5);
    m->saveData->order_lv_save(2);
    m->saveData->collection_bottle_save(1, 5, 1);
    m->statusManager->_nextScene = StatusManager::SCENE_CATALOG;
    m->sceneController->toScene<CatalogScene>(false);
    for (int i = 0; i < 300 && (m->sceneController->isChanging() || !scene() ||
                                scene()->paging().frontPageAnimationManager.state() != 0);
         ++i)
      host->step();
    host->step(2);
  }
  ~CatalogOnDevice() {
    host.reset();
    bench::forgetProcess();
  }

  std::shared_ptr<CatalogScene> scene() const {
    auto m = Main::getInstance();
    return std::dynamic_pointer_cast<CatalogScene>(m->sceneController->getTargetScene());
  }
  // Makes sure a turn is running: starts the next one between pages 3 and 8 when none does.
  void keepTurning() {
    auto s = scene();
    if (s->paging().flipStatus == BookPaging::FLIPPING && s->paging().view().isTurning()) return;
    while (s->paging().flipStatus != BookPaging::FLIP_NONE) host->step();
    forward_ = s->page_count() < 3 ? true : s->page_count() >= 8 ? false : forward_;
    s->slide_page(forward_ ? BookPaging::RIGHT_ARROW : BookPaging::LEFT_ARROW);
    host->step(2);
  }

  std::unique_ptr<rt::HeadlessHost> host;

 private:
  bool forward_ = true;
};

void BM_CatalogTurnFrameLogic(benchmark::State& state) {
  CatalogOnDevice dev;
  for (auto _ : state) {
    state.PauseTiming();
    dev.keepTurning();
    state.ResumeTiming();
    dev.host->step();
  }
}
BENCHMARK(BM_CatalogTurnFrameLogic)->Unit(benchmark::kMillisecond);

void BM_CatalogTurnFrameWithRender(benchmark::State& state) {
  CatalogOnDevice dev;
  rt::Renderer renderer;
  for (auto _ : state) {
    state.PauseTiming();
    dev.keepTurning();
    state.ResumeTiming();
    dev.host->step();
    benchmark::DoNotOptimize(renderer.render(dev.host->stage()).pixels);
  }
}
BENCHMARK(BM_CatalogTurnFrameWithRender)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_CatalogStillFrameWithRender(benchmark::State& state) {
  CatalogOnDevice dev;
  rt::Renderer renderer;
  for (auto _ : state) {
    dev.host->step();
    benchmark::DoNotOptimize(renderer.render(dev.host->stage()).pixels);
  }
}
BENCHMARK(BM_CatalogStillFrameWithRender)->Unit(benchmark::kMillisecond);
}  // namespace
