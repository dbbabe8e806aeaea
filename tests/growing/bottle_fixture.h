#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../frame/main_fixture.h"
#include "frame/MyClickManager.h"
#include "growing/BottleServices.h"
#include "growing/GrowingSymbols.h"
#include "platform/device/Clock.h"
#include "platform/display/Stage.h"
#include "shipped_tables.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

namespace bottletest {

using testutil::shippedTables;

// The shipped art with the growing classes registered.
inline void loadArt() {
  ASSERT_NO_FATAL_FAILURE(maintest::loadAppAssets());
  registerGrowingSymbols();
}

// A bottle's services without the application: the shipped tables, a rank and free-bottle
// records the test sets, and the sounds played.
struct FakeWorld {
  int order = 0;
  int rank = 1;
  int kodama = 0;
  double tamaTime = 0;
  std::shared_ptr<MyClickManager> clicks = std::make_shared<MyClickManager>(-0.3);
  std::map<std::pair<int, int>, BottleServices::Slot> slots;  // (bottle, slot)
  std::map<int, int> kinds;                                   // bottle -> kind
  std::vector<std::string> sounds;

  BottleServices services() {
    BottleServices s;
    s.tables = [] { return shippedTables(); };
    s.orderRank = [this] { return rank; };
    s.freeSlot = [this](int bottle, int slot) {
      auto it = slots.find({bottle, slot});
      return it == slots.end() ? BottleServices::Slot{} : it->second;
    };
    s.freeBottleKind = [this](int bottle) {
      auto it = kinds.find(bottle);
      return it == kinds.end() ? 1 : it->second;
    };
    s.playSE = [this](const std::string& id) { sounds.push_back(id); };
    s.growingOrder = [this] { return order; };
    s.kodamaCount = [this] { return kodama; };
    s.saveKodamaCount = [this](int n) { kodama = n; };
    s.stampTamaTime = [this](double ms) { tamaTime = ms; };
    s.clicks = [this] { return clicks; };
    return s;
  }
};

// The runtime's timer on a virtual clock for the test's life.
struct VirtualTime {
  rt::ManualClock clock;
  VirtualTime() { rt::installClock(&clock); }
  ~VirtualTime() { rt::installClock(nullptr); }
  void advance(double ms) { clock.advance(ms); }
};

class BottleTest : public ::testing::Test {
 protected:
  void SetUp() override { loadArt(); }
  const Pro& pro() const { return *shippedTables(); }

  // An order view with the given (kind, number) in slots 1..10.
  static OrderListManager layout(std::vector<std::pair<int, int>> slots) {
    OrderListManager o;
    for (size_t i = 0; i < slots.size() && i < 10; ++i) {
      o.position_shuruis[i + 1] = slots[i].first;
      o.position_patterns[i + 1] = slots[i].second;
    }
    return o;
  }

  VirtualTime time;
  FakeWorld world;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
};

}  // namespace bottletest
