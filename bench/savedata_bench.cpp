/*
 * Times one full save and flush of a finished game's record to a scratch folder. The store object
 * is shared by the status manager and the save data; the record is filled through the latter
 * before timing starts. Each iteration then moves a manual clock on and saves again.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_scratch.h"
#include "platform/device/Clock.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

// A main record as a finished game holds it: every default key, every order started and
// completed, every item unlocked, every free-bottle place bought and created.
void fillFullGame(SaveData& save) {
  // Five series of ten give 50 orders, each saved with state 1 and then 2.
  for (int s = 1; s <= 5; ++s) {
    for (int i = 1; i <= 10; ++i) {
      save.collection_bottle_save(s, i, 1);
      save.collection_bottle_save(s, i, 2);
    }
  }
  for (int n = 1; n <= 10; ++n) save.sorting_wood_list_save(n);
  for (int n = 1; n <= 40; ++n) save.sorting_flower_list_save(n);
  for (int n = 1; n <= 50; ++n) save.sorting_obj_list_save(n);
  save.so->data.set("free_bottle_count", 100);
  rt::Value kinds = save.so->data.get("free_bottle_bottleKind");
  // Places count from 1 and kinds cycle within 1 to 5: place 1 gets 2, place 4 gets 5, place 5
  // gets 1.
  for (size_t b = 1; b <= 100; ++b) kinds.setAt(b, static_cast<int>(b % 5) + 1);
  save.order_no_save(37);
  save.order_lv_save(4);
  save.ticket_cnt_save(640);
}

void BM_CommonSaveAndFlush(benchmark::State& state) {
  bench::StoreScratch scratch("verdalis-save-bench");
  rt::ManualClock clock(1.8e12, 0);
  rt::installClock(&clock);
  {
    auto so = MyFileObject::getLocal("mirvo");
    Pro pro;
    pro.onCompleteLoader([](const std::string&) { return std::string(); });
    // Given the same clock that is installed for the process, so both tell the same time.
    auto status = std::make_shared<StatusManager>(so, pro, StatusManager::Hooks{}, &clock);
    SaveData save(so, std::make_shared<FreeBottleStores>(), pro, status);
    fillFullGame(save);
    status->_time_initialize();
    for (auto _ : state) {
      // A manual clock stands still by itself; without this step every save would see the same
      // time.
      clock.advance(1000);
      benchmark::DoNotOptimize(save._common_save_and_flush());
    }
    std::error_code ec;
    // With an error code a failed size lookup does not throw, and the counter shows 0.
    auto bytes = std::filesystem::file_size(scratch.path + "/mirvo_prim", ec);
    state.counters["record_bytes"] = ec ? 0 : static_cast<double>(bytes);
  }
  // The clock is a local, so it is uninstalled before it goes away, after the block above has
  // destroyed the objects that use it.
  rt::installClock(nullptr);
}
BENCHMARK(BM_CommonSaveAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
