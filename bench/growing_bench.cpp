// One frame of the growing screen at its busiest: 30 spirits out and shown, every figure of the
// order with the most trees and flowers at rank 5 (bloomed, so the bloom sparkles run), and the
// completed bottle's sparkle. Logic alone, and logic plus the whole visible area drawn into the
// renderer's frame buffer (no PNG).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "growing/GameScene.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumMain.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

// The order whose layout holds the most trees and flowers.
int busiestOrder(const Pro& pro) {
  int best = 1, most = -1;
  for (int o = 1; o <= 50; ++o) {
    auto v = OrderListManager::forOrder(pro, o);
    int n = 0;
    for (int i = 1; i <= 10; ++i)
      n += v.position_shuruis[static_cast<size_t>(i)] == 1 ||
           v.position_shuruis[static_cast<size_t>(i)] == 2;
    if (n > most) most = n, best = o;
  }
  return best;
}

struct BusyScreen {
  bench::ScratchDir dev{"verdalis-grow"};
  std::unique_ptr<rt::HeadlessHost> host;
  std::shared_ptr<GameScene> scene;

  BusyScreen() {
    bench::loadAssetsOnce();
    host = bench::launch(dev.path);
    auto m = Main::getInstance();
    bench::framesUntilTitle(*host);
    host->step(10);
    m->sceneController->toScene(SceneNames::GAME, false);
    m->so->data.set("tutorial_flg", 3);
    m->saveData->order_no_save(busiestOrder(*m->pro));
    m->saveData->order_lv_save(5);
    m->saveData->secchi_kodama_save(30);
    m->statusManager->_time_initialize();
    for (int n = 0; n < 200 && m->sceneController->isChanging(); ++n) host->step();
    host->step(30);
    scene = std::dynamic_pointer_cast<GameScene>(m->sceneController->getTargetScene());
    // A completed bottle hides its spirits; show them for the busiest frame.
    auto tama = scene->_terarium->tamaManager;
    tama->setVisible(true);
    tama->setAlpha(1);
  }
  ~BusyScreen() {
    scene.reset();
    host.reset();
    bench::forgetProcess();
  }
};

void BM_GrowingFrame(benchmark::State& state) {
  BusyScreen b;
  if (b.scene->_terarium->tamaManager->outCount() != 30) state.SkipWithError("not 30 spirits");
  for (auto _ : state) b.host->step();
}
BENCHMARK(BM_GrowingFrame)->Unit(benchmark::kMicrosecond);

void BM_GrowingFrameRendered(benchmark::State& state) {
  BusyScreen b;
  rt::Renderer renderer;
  renderer.render(b.host->stage());
  for (auto _ : state) {
    b.host->step();
    benchmark::DoNotOptimize(renderer.render(b.host->stage()).pixels);
  }
}
BENCHMARK(BM_GrowingFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace
