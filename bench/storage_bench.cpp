/*
 * Times the storage layer in scratch folders: a durable 20 KB write and its read back through
 * AppDirectory, then a LocalStore flush of a record of similar size. Setup is done ahead of each
 * timed loop, so only the storage call is measured. The flush case works through process-wide
 * state, the installed AppDirectory and the LocalStore registry, so it prepares both before its
 * loop and clears them after it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_scratch.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Value.h"

namespace {

std::vector<uint8_t> bytes20k() {
  std::vector<uint8_t> b(20 * 1024);
  // The cast keeps the low 8 bits: the bytes run 7, 38, 69 and on, and i = 9 gives 286, stored as
  // 30.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 31 + 7);
  return b;
}

// Temporary file, write, fsync, rename, folder fsync: the cost of one save.
void BM_DurableWrite20KB(benchmark::State& state) {
  bench::ScratchDir s;
  rt::AppDirectory dir(s.path);
  const auto data = bytes20k();
  for (auto _ : state) {
    auto r = dir.write("mirvo_prim", data);
    if (!r) state.SkipWithError(r.message.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_DurableWrite20KB)->Unit(benchmark::kMicrosecond);

void BM_Read20KB(benchmark::State& state) {
  bench::ScratchDir s;
  rt::AppDirectory dir(s.path);
  const auto data = bytes20k();
  if (!dir.write("mirvo_prim", data)) state.SkipWithError("setup write failed");
  for (auto _ : state) {
    auto r = dir.read("mirvo_prim");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Read20KB)->Unit(benchmark::kMicrosecond);

// A local-store flush of a record of about 20 KB: AMF3 encode plus the durable write.
void BM_LocalStoreFlush20KB(benchmark::State& state) {
  bench::ScratchDir s;
  rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(s.path));
  rt::LocalStore::forgetAll();
  auto store = rt::LocalStore::getLocal("mirvo_seco");
  rt::Value d = store->data();
  for (int i = 0; i < 350; ++i) {
    rt::Value slot = rt::Value::object();
    slot.set("kind", i % 7);
    slot.set("name", "slot item " + std::to_string(i));
    slot.set("growth", i * 0.5);
    slot.set("levels", rt::Value::intVector({i, i + 1, i + 2, i + 3}));
    d.set("slot" + std::to_string(i), slot);
  }
  // Encoded here, outside the loop, so reporting the size adds nothing to the measured time.
  state.counters["record_bytes"] = static_cast<double>(rt::amf3::encode(d).size());
  for (auto _ : state) {
    // The record does not change between rounds, so the benchmark relies on flush writing an
    // unchanged record too.
    if (store->flush() != rt::LocalStore::FlushStatus::Written)
      state.SkipWithError(store->lastFlushError().message.c_str());
  }
  rt::LocalStore::forgetAll();
  rt::AppDirectory::install(nullptr);
}
BENCHMARK(BM_LocalStoreFlush20KB)->Unit(benchmark::kMicrosecond);

}  // namespace
