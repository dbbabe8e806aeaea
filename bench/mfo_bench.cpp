#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/platform/store/hostile_records.h"
#include "bench_scratch.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Value.h"
#include "state/MyFileObject.h"

namespace {

// A main-store record of the size a long-played game reaches (about 20 KB as AMF3): per-item
// typed lists, catalog progress, the growing bottle's slots and the scalar flags.
void fillMainRecord(rt::Value& d) {
  for (int i = 0; i < 37; ++i) {
    std::vector<int32_t> items(101);
    for (int j = 1; j < 101; ++j) items[j] = (i * 7 + j * 13) % 1000;
    d.set("list_" + std::to_string(i), rt::Value::intVector(items, true));
  }
  for (int i = 0; i < 8; ++i) {
    std::vector<double> times(51);
    for (int j = 1; j < 51; ++j) times[j] = 1.7e12 + i * 1000.5 + j;
    d.set("times_" + std::to_string(i), rt::Value::doubleVector(times, true));
  }
  std::vector<rt::Value> slots;
  for (int s = 0; s <= 10; ++s) slots.push_back(rt::Value::intVector({0, s % 4, s * 3, 1}, true));
  d.set("terrariumSecchi", rt::Value::objectVector("__AS3__.vec::Vector.<int>", slots, true));
  rt::Value orders = rt::Value::array();
  for (int n = 0; n <= 50; ++n) {
    rt::Value o = rt::Value::object();
    o.set("no", n);
    o.set("stat", n % 3);
    o.set("time", 1.7e12 + n);
    orders.push(o);
  }
  d.set("collection", orders);
  const char* flags[] = {"ini",     "install",  "review_flg",  "tutorial_flg",
                         "musicNo", "soundNg",  "lastAppData", "pushFlg",
                         "ticket",  "order_no", "order_lv",    "wet_lv"};
  for (const char* f : flags) d.set(f, 1);
  d.set("back_play_time", 1.7e12);
  d.set("order_seicho_point", 12345.678);
}

size_t encodedSize(const rt::Value& d) {
  return rt::amf3::encode(d).size();
}

void BM_MfoOpenMainStore(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-mfo-bench");
  {
    auto so = MyFileObject::getLocal("mirvo");
    fillMainRecord(so->data);
    so->flush();  // primary
    so->activationFlg = 1;
    so->flush();  // secondary
    state.counters["record_bytes"] = static_cast<double>(encodedSize(so->data));
  }
  for (auto _ : state) {
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    auto so = MyFileObject::getLocal("mirvo");
    benchmark::DoNotOptimize(so->data);
    if (so->DENY_FLG) state.SkipWithError("the store did not open");
  }
}
BENCHMARK(BM_MfoOpenMainStore)->Unit(benchmark::kMicrosecond);

// An open that finds the secondary copy lagging by more than five counts: it reads both copies,
// takes the primary and copies the record into the platform store by the copy rule, then flushes
// that store durably.
void BM_MfoOpenMainStoreRewritingSecondary(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-mfo-bench");
  std::vector<uint8_t> secondary;
  {
    auto so = MyFileObject::getLocal("mirvo");
    fillMainRecord(so->data);
    so->activationFlg = 1;
    so->flush();  // secondary, counter 2
    so->activationFlg = 0;
    for (int i = 0; i < 6; ++i) so->flush();  // primary, counter 8
    state.counters["record_bytes"] = static_cast<double>(encodedSize(so->data));
  }
  const std::string secoFile = rt::LocalStore::fileName("mirvo_seco");
  auto dir = rt::AppDirectory::shared()->subdirectory(rt::LocalStore::kFolder);
  auto bytes = dir->read(secoFile);
  if (!bytes) return state.SkipWithError("no secondary copy");
  secondary = bytes.value();
  for (auto _ : state) {
    state.PauseTiming();
    dir->write(secoFile, secondary);
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    state.ResumeTiming();
    auto so = MyFileObject::getLocal("mirvo");
    benchmark::DoNotOptimize(so->data);
    if (so->DENY_FLG) state.SkipWithError("the store did not open");
  }
}
BENCHMARK(BM_MfoOpenMainStoreRewritingSecondary)->Unit(benchmark::kMicrosecond);

// A primary of 170 bytes whose 28 levels of shared lists reach 2^28 values, with a sound
// secondary: the reader refuses it within its budget and the open takes the secondary.
void BM_MfoOpenRefusingSharedArrays(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-mfo-bench");
  {
    auto so = MyFileObject::getLocal("mirvo");
    fillMainRecord(so->data);
    so->activationFlg = 1;
    so->flush();  // secondary
  }
  rt::AppDirectory::shared()->write("mirvo_prim",
                                    hostile::sharedArrays(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    auto so = MyFileObject::getLocal("mirvo");
    benchmark::DoNotOptimize(so->data);
    if (so->DENY_FLG || so->primErrorFlg == mfo::READ_OK) state.SkipWithError("not refused");
    state.PauseTiming();
    rt::AppDirectory::shared()->write("mirvo_prim",
                                      hostile::sharedArrays(static_cast<int>(state.range(0))));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MfoOpenRefusingSharedArrays)->Arg(28)->Arg(64)->Unit(benchmark::kMicrosecond);

// The copy alone: the record's keys into the platform store's data object by the copy rule.
void BM_MfoCopyRecordByRule(benchmark::State& state) {
  rt::Value record = rt::Value::object();
  fillMainRecord(record);
  for (auto _ : state) {
    rt::Value target = rt::Value::object();
    mfo::writeRecordInData(target, record);
    benchmark::DoNotOptimize(target);
  }
}
BENCHMARK(BM_MfoCopyRecordByRule)->Unit(benchmark::kMicrosecond);

// One save point: the counter, the version stamp, AMF3 and the atomic durable file write.
void BM_MfoDurableFlushMainStore(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-mfo-bench");
  auto so = MyFileObject::getLocal("mirvo");
  fillMainRecord(so->data);
  state.counters["record_bytes"] = static_cast<double>(encodedSize(so->data));
  int n = 0;
  for (auto _ : state) {
    so->data["lastAppData"] = ++n;
    if (!so->flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_MfoDurableFlushMainStore)->Unit(benchmark::kMicrosecond);

// The suspend's save: the copy rule into the platform store, then its durable flush.
void BM_MfoDurableFlushSecondary(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-mfo-bench");
  auto so = MyFileObject::getLocal("mirvo");
  fillMainRecord(so->data);
  so->activationFlg = 1;
  int n = 0;
  for (auto _ : state) {
    so->data["lastAppData"] = ++n;
    if (!so->flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_MfoDurableFlushSecondary)->Unit(benchmark::kMicrosecond);

}  // namespace
