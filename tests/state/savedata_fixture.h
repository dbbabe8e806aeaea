#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mfo_fixture.h"
#include "platform/device/Clock.h"
#include "shipped_tables.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

namespace save_test {

// The shipped tables, parsed once.
inline const Pro& shippedTables() {
  return *testutil::shippedTables();
}

// Runs of the app over a scratch folder on a virtual clock. A run builds what the application
// object builds: the main store, the clock, and (at the first screen swap) the record.
class SaveTest : public mfo_test::StoreTest {
 protected:
  void SetUp() override {
    rt::installClock(&clock);
    StoreTest::SetUp();
    pro = std::make_unique<Pro>();
    pro->onCompleteLoader([](const std::string&) { return std::string(); });
    copyTables();
  }
  void TearDown() override {
    endRun();
    StoreTest::TearDown();
  }

  // The order tables of the shipped files (growth thresholds by order).
  void copyTables() {
    const Pro& t = shippedTables();
    pro->order_bottle1 = t.order_bottle1;
    pro->order_bottle2 = t.order_bottle2;
    pro->order_bottle3 = t.order_bottle3;
    pro->order_bottle4 = t.order_bottle4;
    pro->order_bottle5 = t.order_bottle5;
    pro->default_plant_list = t.default_plant_list;
  }

  // Start-up as far as the store and the clock (the application object's constructor).
  void construct() {
    so = MyFileObject::getLocal("mirvo");
    StatusManager::Hooks hooks;
    hooks.isSuspended = [this] { return suspended; };
    hooks.playSE = [this](const std::string& id) { sounds.push_back(id); };
    status = std::make_shared<StatusManager>(so, *pro, hooks, &clock);
  }
  // The first screen swap: the record, the default items and the clock's counters.
  void start() {
    table = std::make_shared<FreeBottleStores>();
    save = std::make_unique<SaveData>(so, table, *pro, status);
    pro->add_default_plants();
    status->_time_initialize();
  }
  void fullStart() {
    construct();
    start();
  }
  // Drops this run's objects (a crash drops them without any save point).
  void endRun() {
    save.reset();
    status.reset();
    table.reset();
    so.reset();
  }
  void restart() {
    endRun();
    newRun();
  }

  rt::Value data() const { return so->data; }
  double threshold(int orderNo) const {
    return OrderListManager::forOrder(*pro, orderNo).get_seichou_time;
  }

  rt::ManualClock clock{1.8e12, 0};
  std::unique_ptr<Pro> pro;
  std::shared_ptr<MyFileObject> so;
  std::shared_ptr<StatusManager> status;
  std::shared_ptr<FreeBottleStores> table;
  std::unique_ptr<SaveData> save;
  bool suspended = false;
  std::vector<std::string> sounds;
};

}  // namespace save_test
