// Scaling one frame of the visible area (640 x 1120, the title screen) into a window of
// 617 x 1080 pixels, the size the window host opens on a 1200-pixel-high screen, the way the
// software present does it: bilinear (the host's choice) against nearest pixels.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.h"
#include "platform/host/WindowPresenter.h"
#include "platform/render/Renderer.h"

namespace {

constexpr int kWindowW = 617, kWindowH = 1080;

void BM_StretchFrameToWindow(benchmark::State& state) {
  const auto filter = static_cast<rt::StretchFilter>(state.range(0));
  bench::loadAssetsOnce();
  bench::ScratchDir dev("verdalis-window");
  auto host = bench::launch(dev.path);
  bench::framesUntilTitle(*host);
  host->step(30);
  rt::Renderer renderer;
  const rt::RenderedFrame& frame = renderer.render(host->stage());
  std::string err;
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGB888);
  rt::Letterbox l = rt::Letterbox::fit(kWindowW, kWindowH, frame.width, frame.height);
  const SDL_Rect where{l.x, l.y, l.w, l.h};
  for (auto _ : state) {
    if (!rt::stretchFrame(frame, window, where, filter, &err)) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(window->pixels);
  }
  SDL_FreeSurface(window);
  host.reset();
  bench::forgetProcess();
  state.SetLabel(filter == rt::StretchFilter::Bilinear ? "bilinear" : "nearest");
}
BENCHMARK(BM_StretchFrameToWindow)
    ->Arg(static_cast<int>(rt::StretchFilter::Bilinear))
    ->Arg(static_cast<int>(rt::StretchFilter::Nearest))
    ->Unit(benchmark::kMillisecond);

}  // namespace
