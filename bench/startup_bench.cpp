#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "platform/display/Symbol.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"

namespace {

using bench::forgetProcess;
using bench::launch;
using bench::loadAssetsOnce;

// Frames until the title screen has started: its first frame is the next one.
int framesToTitle(rt::HeadlessHost& host) {
  const int n = bench::framesUntilTitle(host);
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
    auto dev = std::make_unique<bench::ScratchDir>("verdalis-start");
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
    auto dev = std::make_unique<bench::ScratchDir>("verdalis-start");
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
  bench::ScratchDir dev("verdalis-start");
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
  bench::ScratchDir dev("verdalis-start");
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
  bench::ScratchDir dev("verdalis-start");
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
