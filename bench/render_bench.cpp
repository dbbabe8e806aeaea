// One frame of a busy screen: 500 animated clips on the 640 x 1120 stage, each with a
// gradient plate, a tweened dot and a caption; the timeline tick plus the full render.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/Display.h"
#include "platform/render/Renderer.h"

namespace {

void defineSymbols() {
  // The benchmark function runs more than once in a process, while the symbol library is shared;
  // the flag keeps the symbols from being added again.
  static bool done = false;
  if (done) return;
  done = true;
  rt::SymbolLibrary& lib = rt::symbols();

  rt::ShapeDefinition plate;
  plate.name = "BenchPlate";
  rt::GradientFill g;
  g.stops = {{0xFFB347, 1, 0}, {0xE8702A, 1, 1}};
  // Equal to the plate's height of 40.
  g.y1 = 40;
  plate.graphics.lineStyle(1, 0x7A3306);
  plate.graphics.beginGradientFill(g);
  plate.graphics.drawRoundRect(0, 0, 24, 40, 8);
  plate.graphics.endFill();
  rt::TextSpec caption;
  caption.text = "花";
  caption.format.size = 14;
  caption.format.color = 0xFFFFFF;
  caption.format.align = rt::TextAlign::Center;
  caption.width = 24;
  caption.height = 20;
  caption.y = 18;
  plate.texts.push_back(caption);
  lib.addShape(plate);

  rt::ShapeDefinition dot;
  dot.name = "BenchDot";
  dot.graphics.beginFill(0x2F4858, 0.8);
  dot.graphics.drawCircle(0, 0, 4);
  dot.graphics.endFill();
  lib.addShape(dot);

  rt::ClipDefinition clip;
  clip.name = "BenchItem";
  clip.totalFrames = 20;
  rt::TimelineLayer back;
  back.depth = 1;
  rt::Keyframe k;
  k.start = 1;
  k.span = 20;
  // Keyframes refer to shapes by name, so this must match the name the plate was added under.
  k.symbol = "BenchPlate";
  back.keyframes.push_back(k);
  rt::TimelineLayer moving;
  moving.depth = 2;
  rt::Keyframe a;
  a.start = 1;
  a.span = 10;
  a.symbol = "BenchDot";
  a.name = "dot";
  a.x = 4;
  a.y = 6;
  a.tween = true;
  // The copy keeps the span of 10, the symbol, the instance name and the tween flag. The two
  // keyframes cover frames 1 to 10 and 11 to 20, which fills the clip's 20 frames.
  rt::Keyframe b = a;
  b.start = 11;
  b.x = 20;
  b.alpha = 0.5;
  moving.keyframes = {a, b};
  clip.layers = {back, moving};
  lib.addClip(clip);
}

void BM_TickAndRender500Clips(benchmark::State& state) {
  defineSymbols();
  auto stage = std::make_shared<rt::Stage>();
  for (int i = 0; i < 500; ++i) {
    auto item = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("BenchItem"));
    // A grid of 25 columns and 20 rows fills the stage: 25 * 25.6 = 640 and 20 * 56 = 1120. Clip
    // 499 lands at x 614.4, y 1064.
    item->setX((i % 25) * 25.6);
    item->setY((i / 25) * 56.0);
    // Start frames run from 1 to 20, so the clips are spread over the timeline instead of moving
    // in step; clip 27 starts at frame 8.
    item->gotoAndPlay(1 + i % 20);
  }
  rt::Renderer renderer;
  renderer.render(*stage);  // fonts and caches warm
  for (auto _ : state) {
    stage->tick();
    const rt::RenderedFrame& f = renderer.render(*stage);
    benchmark::DoNotOptimize(f.pixels);
  }
}
// Five repetitions are run and only their aggregates, such as mean and median, are reported.
BENCHMARK(BM_TickAndRender500Clips)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
