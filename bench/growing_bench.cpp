// One frame of the growing screen at its busiest: 30 spirits out and shown, every figure of the
// order with the most trees and flowers at rank 5 (bloomed, so the bloom sparkles run), and the
// completed bottle's sparkle. Logic alone, and logic plus the whole visible area drawn into the
// renderer's frame buffer (no PNG).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "game/Screens.h"
#include "growing/GameScene.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumMain.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

struct Device {
  std::string path;
  Device() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "verdalis-grow-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~Device() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void forgetProcess() {
  MyFileObject::resetProcessState();
  rt::LocalStore::forgetAll();
  rt::AppDirectory::install(nullptr);
  MainShori::resetFlags();
}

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
  Device dev;
  std::unique_ptr<rt::HeadlessHost> host;
  std::shared_ptr<GameScene> scene;

  BusyScreen() {
    static const bool assets = [] {
      rt::installRenderHooks();
      return !rt::loadAssetLibrary(rt::packagedAssetsDir());
    }();
    (void)assets;
    forgetProcess();
    rt::HostOptions o;
    o.settings.dataDir = dev.path;
    host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
    auto m = Main::getInstance();
    for (int n = 0; n < 500 && !m->sceneController->isStarted(); ++n) host->step();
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
    forgetProcess();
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
