#pragma once

#include <functional>
#include <memory>
#include <string>

class MyClickManager;
class Pro;

// What the bottle pieces reach of the application: the parsed tables, the few stored values
// they read and write, the tap registry and the sound front. fromMain() reaches them through
// the application object at each use; a test builds a bottle alone by filling in only what it
// needs. Every entry may be empty, and then reads as "nothing there" (no tables, no order,
// rank 0, empty slot, kind 1, no spirits, no taps, silence) and writes nothing.
struct BottleServices {
  struct Slot {
    int kind = 0;
    int no = 0;
  };

  std::function<std::shared_ptr<const Pro>()> tables;
  std::function<int()> orderRank;                      // stored rank of the growing order
  std::function<Slot(int bottle, int slot)> freeSlot;  // a free bottle's slot record
  std::function<int(int bottle)> freeBottleKind;       // a free bottle's stored kind
  std::function<void(const std::string& seId)> playSE;
  std::function<int()> growingOrder;  // stored order number, 0 = none
  std::function<int()> kodamaCount;   // stored number of spirits out
  std::function<void(int)> saveKodamaCount;
  std::function<void(double runtimeMs)> stampTamaTime;  // lastTamaTime of the tables' owner
  std::function<std::shared_ptr<MyClickManager>()> clicks;

  static BottleServices fromMain();

  std::shared_ptr<const Pro> pro() const { return tables ? tables() : nullptr; }
  int rank() const { return orderRank ? orderRank() : 0; }
  Slot slot(int bottle, int s) const { return freeSlot ? freeSlot(bottle, s) : Slot{}; }
  int bottleKind(int bottle) const { return freeBottleKind ? freeBottleKind(bottle) : 1; }
  void se(const std::string& id) const {
    if (playSE) playSE(id);
  }
  int orderNo() const { return growingOrder ? growingOrder() : 0; }
  int kodama() const { return kodamaCount ? kodamaCount() : 0; }
  void storeKodama(int n) const {
    if (saveKodamaCount) saveKodamaCount(n);
  }
  void stampTama(double ms) const {
    if (stampTamaTime) stampTamaTime(ms);
  }
  std::shared_ptr<MyClickManager> clickManager() const { return clicks ? clicks() : nullptr; }
};
