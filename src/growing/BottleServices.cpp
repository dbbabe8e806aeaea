/*
 * Fills the service table with closures that reach the application object when called, not when
 * built. Apart from playSE, each holds it weakly and locks it for the length of one call, so a
 * kept table neither extends its life nor uses it after it is gone.
 */
#include "growing/BottleServices.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "platform/store/Value.h"
#include "state/Pro.h"
#include "state/SaveData.h"

BottleServices BottleServices::fromMain() {
  // The object is looked up once, here. If there is none yet, the entries that use w keep giving
  // their defaults even after one is created.
  std::weak_ptr<Main> w = Main::getInstance();
  BottleServices s;
  s.tables = [w]() -> std::shared_ptr<const Pro> {
    auto m = w.lock();
    return m ? m->pro : nullptr;
  };
  s.orderRank = [w] {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->order_lv_load() : 0;
  };
  s.freeSlot = [w](int bottle, int slot) {
    auto m = w.lock();
    // A missing store reads like an empty slot, kind 0 and number 0.
    if (!m || !m->saveData) return Slot{};
    rt::Value rec = m->saveData->free_secchi_ornament_load(bottle, slot);
    return Slot{rec.at(SaveData::PLANT_OBJ_SHURUI).asInt(),
                rec.at(SaveData::PLANT_OBJ_BANGOU).asInt()};
  };
  s.freeBottleKind = [w](int bottle) {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->free_bottle_bottleKind_load(bottle) : 1;
  };
  // The sound front every piece of the screens plays through.
  s.playSE = [](const std::string& id) {
    // Needs no application object; the sound function is fetched from the pop-up context at each
    // call.
    if (auto& play = PopUpBase::context().playSE) play(id);
  };
  s.growingOrder = [w] {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->order_no_load() : 0;
  };
  s.kodamaCount = [w] {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->secchi_kodama_load() : 0;
  };
  s.saveKodamaCount = [w](int n) {
    if (auto m = w.lock(); m && m->saveData) m->saveData->secchi_kodama_save(n);
  };
  s.stampTamaTime = [w](double ms) {
    // tables hands out a const Pro, so this write goes through the application object's own
    // pointer.
    if (auto m = w.lock(); m && m->pro) m->pro->lastTamaTime = ms;
  };
  s.clicks = [w]() -> std::shared_ptr<MyClickManager> {
    auto m = w.lock();
    return m ? m->myClickManager : nullptr;
  };
  return s;
}
