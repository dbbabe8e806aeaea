#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/SceneController.h"
#include "game/Screens.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/Symbol.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"

namespace {

void loadAssetsOnce() {
  static const bool ok = [] {
    rt::installRenderHooks();
    return !rt::loadAssetLibrary(rt::packagedAssetsDir());
  }();
  (void)ok;
}

struct Device {
  std::string path;
  Device() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "verdalis-start-XXXXXX").string();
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

std::unique_ptr<rt::HeadlessHost> launch(const std::string& dataDir) {
  forgetProcess();
  rt::HostOptions o;
  o.settings.dataDir = dataDir;
  return std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
}

// Frames until the title screen has started: its first frame is the next one.
int framesToTitle(rt::HeadlessHost& host) {
  int n = 0;
  auto m = Main::getInstance();
  while (m && !m->sceneController->isStarted() && n < 500) {
    host.step();
    ++n;
  }
  host.step();
  return n + 1;
}

// A first launch on a fresh device: the application object, its managers and stores, the
// tables, the game record, the curtain and the title screen, to the title's first frame.
void BM_ColdStartToFirstTitleFrame(benchmark::State& state) {
  loadAssetsOnce();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dev = std::make_unique<Device>();
    state.ResumeTiming();
    auto host = launch(dev->path);
    frames = framesToTitle(*host);
    state.PauseTiming();
    host.reset();
    dev.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  forgetProcess();
}
BENCHMARK(BM_ColdStartToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// The same first launch, until the title's first frame is in a frame buffer: a new renderer
// with nothing cached draws it (rasters of an earlier launch would be found by their marks).
void BM_ColdStartToFirstRenderedTitleFrame(benchmark::State& state) {
  loadAssetsOnce();
  for (auto _ : state) {
    state.PauseTiming();
    rt::render_detail::RasterCache::instance().clear();
    auto dev = std::make_unique<Device>();
    state.ResumeTiming();
    auto host = launch(dev->path);
    framesToTitle(*host);
    {
      rt::Renderer renderer;
      benchmark::DoNotOptimize(renderer.render(host->stage()).pixels);
    }
    state.PauseTiming();
    host.reset();
    dev.reset();
    state.ResumeTiming();
  }
  forgetProcess();
}
BENCHMARK(BM_ColdStartToFirstRenderedTitleFrame)->Unit(benchmark::kMillisecond);

// One frame of the running title screen (timeline, logo, prompt, sound step), no drawing.
void BM_TitleFrame(benchmark::State& state) {
  loadAssetsOnce();
  Device dev;
  auto host = launch(dev.path);
  framesToTitle(*host);
  host->step(30);
  for (auto _ : state) host->step();
  host.reset();
  forgetProcess();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// One frame of the running title screen: its tick, then the whole visible area drawn into the
// renderer's frame buffer (no PNG).
void BM_TitleFrameRendered(benchmark::State& state) {
  loadAssetsOnce();
  Device dev;
  auto host = launch(dev.path);
  framesToTitle(*host);
  host->step(30);
  rt::Renderer renderer;
  renderer.render(host->stage());
  for (auto _ : state) {
    host->step();
    benchmark::DoNotOptimize(renderer.render(host->stage()).pixels);
  }
  host.reset();
  forgetProcess();
}
BENCHMARK(BM_TitleFrameRendered)->Unit(benchmark::kMillisecond);

// One frame of the title screen drawn as the host shows it (the PNG written to memory-backed
// /dev/null is the screenshot path's cost on top).
void BM_TitleFrameDrawn(benchmark::State& state) {
  loadAssetsOnce();
  Device dev;
  auto host = launch(dev.path);
  framesToTitle(*host);
  host->step(30);
  const std::string out = dev.path + "/frame.png";
  for (auto _ : state) {
    host->step();
    benchmark::DoNotOptimize(host->shot(out));
  }
  host.reset();
  forgetProcess();
}
BENCHMARK(BM_TitleFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
