/*
 * Keeps the game's saved state in one main key-value store plus one store for each free bottle,
 * and hands it out in forms the game can index. Stored data is treated as doubtful: readers
 * replace unreadable values with defaults, and the list helpers repair a malformed list and put it
 * back into the store. Several loaders return the stored list itself, so a change to it is a
 * change to the saved state. Free-bottle access runs from the bottle's store to its slot list to
 * one slot record, with the store opened on first use. Most setters change memory only; a few
 * flush at once, and _common_save_and_flush writes the main store. The object also serves as the
 * record that Pro's rule operations call back into, from construction until destruction.
 */
#include "state/SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/device/Log.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

namespace {

constexpr int SERIES = RuleConstants::TERRARIUM_LENGTH;
constexpr int PER_SERIES = RuleConstants::COLLECTION_COUNT_MAX;
constexpr int BOTTLES = RuleConstants::MAX_FREE_BOTTLE_COUNT;
// Skin numbers run through all bottle kinds in one sequence: 5 kinds with 3 backgrounds each give
// 1..15.
constexpr int SKIN_MAX = RuleConstants::TERRARIUM_LENGTH * RuleConstants::MAX_SKIN_COUNT;
// Progress of a catalog order runs 0..2, where 0 means not started.
constexpr int PROGRESS_MAX = 2;

// Looks only at the outer container and its length; the entries may still be anything. With n = 0
// it asks just whether the value is a list of a usable kind.
bool isListOfLists(const rt::Value& v, size_t n) {
  return (v.isArray() || v.objectVectorData() != nullptr) && v.length() >= n;
}

// The limits span the whole 32-bit range, so no integer is refused here. The default 0 suits the
// callers, which read 0 as an empty slot, a bottle not owned or an order not started.
int cell(const rt::Value& list, size_t i) {
  return savekeys::intInRange(savekeys::element(list, i), INT32_MIN, INT32_MAX, 0);
}

bool inRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

}  // namespace

// A null table is replaced by a private one, so freeBottleSO can be dereferenced everywhere below.
// Defaults are written before the record is handed to Pro, so Pro's callbacks find their keys
// present.
SaveData::SaveData(std::shared_ptr<MyFileObject> so_, std::shared_ptr<FreeBottleStores> table,
                   Pro& pro, std::shared_ptr<StatusManager> statusManager)
    : so(std::move(so_)),
      freeBottleSO(table ? std::move(table) : std::make_shared<FreeBottleStores>()),
      BUY_PATTERN_MAX(Pro::KOUNYU_OBJ_MAX),
      pro_(pro),
      status_(std::move(statusManager)) {
  writeDefaults();
  pro_.setRecord(this);
}

// Pro holds a plain pointer to this object, which would dangle without this. It clears whatever
// record is set, so a successor sharing the same Pro has to be constructed after this one is gone.
SaveData::~SaveData() {
  pro_.setRecord(nullptr);
}

// The setters write through the returned value, so it must refer to the store's own data and not
// to a copy.
rt::Value SaveData::data() const {
  return so ? so->data : rt::Value();
}

// Fills in only the absent keys, so existing progress is kept. The flush happens only when a key
// of the first group was missing; other new defaults stay in memory until a later flush.
void SaveData::writeDefaults() {
  rt::Value d = data();
  bool firstGroupAbsent = false;
  for (const savekeys::DefaultKey& k : savekeys::defaultKeys()) {
    if (!savekeys::isAbsent(d.get(k.key))) continue;
    d.set(k.key, k.make());
    firstGroupAbsent = firstGroupAbsent || k.firstGroup;
  }
  if (firstGroupAbsent && so) {
    so->flush();
    firstGroupFlushed_ = true;
  }
}

// --- Main store keys ---

int SaveData::order_no_load() {
  return savekeys::orderNo(data());
}
// Stores the number as given, without a range check or a flush. The same holds for the other plain
// setters of this section; limits are applied when the key is loaded.
void SaveData::order_no_save(int orderNo) {
  data().set("order_no", orderNo);
}

int SaveData::order_lv_load() {
  return savekeys::orderLv(data());
}
void SaveData::order_lv_save(int rank) {
  data().set("order_lv", rank);
}

double SaveData::order_seicho_point_load() {
  return savekeys::orderSeichoPoint(data());
}
void SaveData::order_seicho_point_save(double points) {
  data().set("order_seicho_point", points);
}

int SaveData::wet_lv_load() {
  return savekeys::wetLv(data());
}
void SaveData::wet_lv_save(int level) {
  data().set("wet_lv", level);
}

// Caps the stored seconds at the longest time the current wet level can last. Pro works that out
// from the wetness-duration level, which it asks this object for. The stored value is not
// rewritten.
double SaveData::wet_time_limit_load() {
  rt::Value d = data();
  return std::min(savekeys::wetTimeLimit(d), pro_.getWetMaxTime(savekeys::wetLv(d)));
}
void SaveData::wet_time_limit_save(double seconds) {
  data().set("wet_time_limit", seconds);
}

int SaveData::wet_keep_lv_load() {
  return savekeys::wetKeepLv(data());
}
void SaveData::wet_keep_lv_save(int level) {
  data().set("wet_keep_lv", level);
}

double SaveData::suiryou_load() {
  return savekeys::clampedReal(data().get("suiryou_max_time"), 0, 1e300, 0);
}
void SaveData::suiryou_save(double gameClockMs) {
  data().set("suiryou_max_time", gameClockMs);
}

void SaveData::douga_backTime_save(double gameClockMs) {
  data().set("douga_backTime", gameClockMs);
}

// The helper reports whether a usable time is stored. Callers here get 0 in either case, so they
// cannot tell a missing time from a stored 0.
double SaveData::back_play_time_load() {
  double t = 0;
  return savekeys::backPlayTime(data(), &t) ? t : 0;
}

int SaveData::secchi_kodama_load() {
  return savekeys::kodamaCount(data());
}
void SaveData::secchi_kodama_save(int count) {
  data().set("kodamaCount", count);
}

int SaveData::ticket_cnt_load() {
  return savekeys::clampedInt(data().get("ticket_cnt"), 0, RuleConstants::MAX_TICKET, 10);
}
void SaveData::ticket_cnt_save(int count) {
  data().set("ticket_cnt", count);
}

int SaveData::kirifuki_lv_load() {
  return savekeys::clampedInt(data().get("kirifuki_lv"), 1, RuleConstants::RANKUP_KAISU, 1);
}

// Accepts a number as well as a boolean: 0 reads as false, any other finite number as true.
// Everything else, a missing key included, counts as true, so the tutorial stays due until
// doneTutorialWet.
bool SaveData::isTutorialWetPop() {
  rt::Value v = data().get("isTutorialWet");
  if (v.isBool()) return v.asBool();
  double d = 0;
  return savekeys::finiteNumber(v, &d) ? d != 0 : true;
}
void SaveData::doneTutorialWet() {
  data().set("isTutorialWet", false);
}

int SaveData::free_bottle_count_load() {
  return savekeys::clampedInt(data().get("free_bottle_count"), FREE_BOTTLE_MIN, BOTTLES,
                              FREE_BOTTLE_MIN);
}

// Takes a change to the count, not the new count. The sum is made in 64 bits so that a large
// increment cannot overflow before the clamp: 99 bottles plus 5 gives 104, stored as 100.
void SaveData::free_bottle_count_save(int increment) {
  int64_t n = static_cast<int64_t>(free_bottle_count_load()) + increment;
  data().set("free_bottle_count",
             static_cast<int>(std::clamp<int64_t>(n, FREE_BOTTLE_MIN, BOTTLES)));
  if (so) so->flush();
}

// Returns the list held by the store, so setAt on the result edits the saved data. The limits lo
// and hi are applied only while rebuilding; a list that is already an int vector of sufficient
// length comes back with its entries untouched.
rt::Value SaveData::intListKey(const char* key, size_t length, int lo, int hi, int def) {
  rt::Value d = data();
  rt::Value list = d.get(key);
  if (list.intVectorData() && list.length() >= length) return list;
  // Rebuilt as the int list its readers expect, keeping what was usable.
  rt::Value fresh = savekeys::intList(length, def);
  for (size_t i = 0; i < length; ++i) {
    fresh.setAt(i, savekeys::intInRange(savekeys::element(list, i), lo, hi, def));
  }
  d.set(key, fresh);
  return fresh;
}

int SaveData::free_bottle_bottleKind_load(int bottle) {
  if (!inRange(bottle, 1, BOTTLES)) return 0;
  return savekeys::intInRange(
      savekeys::element(data().get("free_bottle_bottleKind"), static_cast<size_t>(bottle)), 0,
      RuleConstants::TERRARIUM_LENGTH, 0);
}

// A bottle or kind out of range is ignored, not clamped. The list has BOTTLES + 1 entries because
// bottle numbers start at 1 and entry 0 is unused.
void SaveData::free_bottle_bottleKind_save(int bottle, int kind) {
  if (!inRange(bottle, 1, BOTTLES) || !inRange(kind, 0, RuleConstants::TERRARIUM_LENGTH)) return;
  rt::Value list =
      intListKey("free_bottle_bottleKind", BOTTLES + 1, 0, RuleConstants::TERRARIUM_LENGTH, 0);
  list.setAt(static_cast<size_t>(bottle), kind);
  if (so) so->flush();
}

// Returns the store's own unlock list after repairing it. It must be growable, since appendUnlock
// pushes onto it, so a fixed vector is rebuilt too.
rt::Value SaveData::unlockList(const char* key, int max) {
  rt::Value d = data();
  rt::Value list = d.get(key);
  rt::IntVector* v = list.intVectorData();
  if (!v || v->fixed) {
    // Rebuilt as a growable int list from whatever numbers it held.
    rt::Value fresh = savekeys::unlockList();
    for (size_t i = 1; i < list.length(); ++i) fresh.push(savekeys::element(list, i).asInt());
    d.set(key, fresh);
    list = fresh;
    v = list.intVectorData();
  }
  // Entries that name no item, or name one twice, are dropped in place so that the list's
  // identity (callers hold it) survives.
  std::vector<int32_t>& items = v->items;
  // The leading 0 is the placeholder of a 1-based list, and it is put back even if the stored list
  // was empty. With max 10, {0, 3, 3, 12, 5} becomes {0, 3, 5}; the order of first appearance is
  // kept.
  std::vector<int32_t> kept{0};
  for (size_t i = 1; i < items.size(); ++i) {
    int32_t no = items[i];
    if (no >= 1 && no <= max && std::find(kept.begin(), kept.end(), no) == kept.end()) {
      kept.push_back(no);
    }
  }
  if (kept != items) items = std::move(kept);
  return list;
}

// Numbers outside 1..max and numbers already listed leave the list as it is, so repeated unlocks
// do no harm. New items go to the end, which keeps the unlock order.
void SaveData::appendUnlock(const char* key, int max, int no) {
  if (!inRange(no, 1, max)) return;
  rt::Value list = unlockList(key, max);
  std::vector<int32_t>& items = list.intVectorData()->items;
  // Skipping element 0 is valid because unlockList leaves at least the placeholder in the list.
  if (std::find(items.begin() + 1, items.end(), no) == items.end()) items.push_back(no);
}

rt::Value SaveData::sorting_wood_list_load() {
  return unlockList("sorting_wood_list", RuleConstants::WOOD_TYPE_MAX);
}
rt::Value SaveData::sorting_flower_list_load() {
  return unlockList("sorting_flower_list", RuleConstants::PLANT_TYPE_MAX);
}
rt::Value SaveData::sorting_obj_list_load() {
  return unlockList("sorting_obj_list", RuleConstants::OBJ_TYPE_MAX);
}
void SaveData::sorting_wood_list_save(int no) {
  appendUnlock("sorting_wood_list", RuleConstants::WOOD_TYPE_MAX, no);
}
void SaveData::sorting_flower_list_save(int no) {
  appendUnlock("sorting_flower_list", RuleConstants::PLANT_TYPE_MAX, no);
}
void SaveData::sorting_obj_list_save(int no) {
  appendUnlock("sorting_obj_list", RuleConstants::OBJ_TYPE_MAX, no);
}

int SaveData::storage_flower_cnt_load(int flower) {
  if (!inRange(flower, 1, RuleConstants::PLANT_TYPE_MAX)) return 0;
  return savekeys::clampedInt(
      savekeys::element(data().get("storage_flower_cnt"), static_cast<size_t>(flower)), 0,
      INT32_MAX, 0);
}

int SaveData::storage_wood_cnt_load(int tree) {
  if (!inRange(tree, 1, RuleConstants::WOOD_TYPE_MAX)) return 0;
  return savekeys::clampedInt(
      savekeys::element(data().get("storage_wood_cnt"), static_cast<size_t>(tree)), 0, INT32_MAX,
      0);
}

// Entries of terrarium_buy are 0 for a kind not owned, 1 for owned and 2 for owned and selected.
// The first 2 wins; without one, kind 1 is taken.
int SaveData::terrarium_now_select_load() {
  rt::Value list = data().get("terrarium_buy");
  for (int k = 1; k <= RuleConstants::TERRARIUM_LENGTH; ++k) {
    if (cell(list, static_cast<size_t>(k)) == 2) return k;
  }
  return 1;
}

// Selecting a kind demotes the other owned ones to 1. From {0, 2, 1, 0, 0, 0}, kind 2 gives {0, 1,
// 2, 0, 0, 0}, while kind 3, not owned, ends with kind 1 selected again.
void SaveData::terrarium_now_select_save(int kind) {
  rt::Value list = intListKey("terrarium_buy", RuleConstants::TERRARIUM_LENGTH + 1, 0, 2, 0);
  bool owned = false;
  for (int k = 1; k <= RuleConstants::TERRARIUM_LENGTH; ++k) {
    size_t i = static_cast<size_t>(k);
    if (cell(list, i) < 1) continue;
    list.setAt(i, k == kind ? 2 : 1);
    owned = owned || k == kind;
  }
  // Without this fallback, a request for a kind not owned would leave no entry at 2, as the loop
  // has just demoted them all. It also marks kind 1 as owned if it was not.
  if (!owned) list.setAt(1, 2);
}

// --- Free bottles ---

std::shared_ptr<MyFileObject> SaveData::bottleStore(int bottle) {
  if (!inRange(bottle, 1, BOTTLES)) return nullptr;
  // A reference into the table, so a store opened below is kept there for later calls and for
  // whoever shares the table.
  std::shared_ptr<MyFileObject>& slot = (*freeBottleSO)[static_cast<size_t>(bottle)];
  // A handle closed behind the record's back holds no data any more: open it again. A bottle
  // whose store cannot be read costs only that bottle, which the reset dialog names.
  if (!slot || slot->CLOSED_FLG) {
    const std::string n = std::to_string(bottle);
    slot = MyFileObject::getLocal("bottle" + n, MyFileObject::Damage::OwnRecord,
                                  "第" + n + "号自由瓶");
  }
  return slot;
}

rt::Value SaveData::slotsOf(int bottle) {
  std::shared_ptr<MyFileObject> store = bottleStore(bottle);
  if (!store) return rt::Value();
  rt::Value slots = store->data.get("terrariumSecchi");
  // The length must match exactly, entry 0 included. A list that fits is returned as stored, so
  // slotOf can repair records inside it.
  if (isListOfLists(slots, 0) && slots.length() == SLOT_COUNT + 1) return slots;
  // A list of another length keeps its entries in their slots (slotOf empties the ones it
  // cannot read): missing slots are empty, entries beyond the last slot are dropped.
  rt::Value fresh = savekeys::slotList();
  if (isListOfLists(slots, 0)) {
    const size_t kept = std::min<size_t>(slots.length(), SLOT_COUNT + 1);
    for (size_t i = 1; i < kept; ++i) fresh.setAt(i, slots.at(i));
    rt::logWarn("SaveData", "bottle" + std::to_string(bottle) + ": a slot list of " +
                                std::to_string(slots.length()) + " entries is read as " +
                                std::to_string(SLOT_COUNT) + " slots");
  }
  // Puts the rebuilt list into the store so that later edits reach the saved data; nothing is
  // flushed here.
  store->data.set("terrariumSecchi", fresh);
  return fresh;
}

// Gives the stored record of a slot, so writing to it changes the bottle. The result is undefined
// only when there is no such slot or store, which is what the callers test for.
rt::Value SaveData::slotOf(int bottle, int slot) {
  if (!inRange(slot, 1, SLOT_COUNT)) return rt::Value();
  rt::Value slots = slotsOf(bottle);
  if (slots.isUndefined()) return rt::Value();
  size_t i = static_cast<size_t>(slot);
  rt::Value rec = slots.at(i);
  if (!savekeys::isListOf(rec, 3)) {
    rec = savekeys::slotRecord();
    slots.setAt(i, rec);
    return rec;
  }
  // A stored item that the game does not know is an empty slot.
  int kind = cell(rec, PLANT_OBJ_SHURUI);
  int no = cell(rec, PLANT_OBJ_BANGOU);
  if (!savekeys::validItem(kind, no)) {
    // Kind and number are cleared together, so no reader meets a number without its kind.
    rec.setAt(PLANT_OBJ_SHURUI, 0);
    rec.setAt(PLANT_OBJ_BANGOU, 0);
  }
  return rec;
}

// Always gives a record to read. For a bottle or slot that does not exist it is a fresh one
// outside any store, and edits to it are lost; writers use slotOf for that reason.
rt::Value SaveData::free_secchi_ornament_load(int bottle, int slot) {
  rt::Value rec = slotOf(bottle, slot);
  return rec.isUndefined() ? savekeys::slotRecord() : rec;
}

void SaveData::free_secchi_ornament_save(int bottle, int slot, int kind, int no) {
  // A defined record means that bottleStore has just filled this bottle's table entry, which is
  // why the flush at the end can use that entry without a check.
  rt::Value rec = slotOf(bottle, slot);
  if (rec.isUndefined()) return;
  // An empty slot is stored as given: kind 0 after a removal, kind 4 (none) by the close save.
  if (!savekeys::validItem(kind, no)) kind = no = 0;
  rec.setAt(PLANT_OBJ_SHURUI, kind);
  rec.setAt(PLANT_OBJ_BANGOU, no);
  (*freeBottleSO)[static_cast<size_t>(bottle)]->flush();
}

// A missing skin is written back as 1, in memory only. A stored value that cannot be used also
// reads as 1 but stays in the store as it is.
int SaveData::free_bottle_skin_load(int bottle) {
  std::shared_ptr<MyFileObject> store = bottleStore(bottle);
  if (!store) return 1;
  rt::Value v = store->data.get("skinNo");
  if (savekeys::isAbsent(v)) {
    store->data.set("skinNo", 1);
    return 1;
  }
  return savekeys::intInRange(v, 1, SKIN_MAX, 1);
}

void SaveData::free_bottle_skin_save(int bottle, int skinNo) {
  std::shared_ptr<MyFileObject> store = bottleStore(bottle);
  if (!store || !inRange(skinNo, 1, SKIN_MAX)) return;
  store->data.set("skinNo", skinNo);
  store->flush();
}

// Empties the slot in memory without flushing, unlike free_secchi_ornament_save.
void SaveData::plant_remove_for_free(int bottle, int slot) {
  rt::Value rec = slotOf(bottle, slot);
  if (rec.isUndefined()) return;
  rec.setAt(PLANT_OBJ_SHURUI, 0);
  rec.setAt(PLANT_OBJ_BANGOU, 0);
}

// The tree of a free bottle stands in slot 1.
void SaveData::wood_remove_for_free(int bottle) {
  plant_remove_for_free(bottle, 1);
}

void SaveData::obj_remove_for_free(int bottle, int slot) {
  plant_remove_for_free(bottle, slot);
}

// kindA and kindB only tell whether each side counts as filled (1..3); what moves is read from the
// records. If A holds kind 1, number 4 and kindB is 4, A ends as 0, 0 and B as 1, 4. Nothing is
// flushed.
void SaveData::secchi_swap_for_free(int bottle, int slotA, int slotB, int kindA, int kindB,
                                    int /*noA*/, int /*noB*/) {
  rt::Value a = slotOf(bottle, slotA);
  rt::Value b = slotOf(bottle, slotB);
  if (a.isUndefined() || b.isUndefined()) return;
  auto filled = [](int kind) { return kind >= 1 && kind <= 3; };
  // A's content has to be taken before A is overwritten, or B would receive its own values back.
  int heldKind = filled(kindA) ? cell(a, PLANT_OBJ_SHURUI) : 0;
  int heldNo = filled(kindA) ? cell(a, PLANT_OBJ_BANGOU) : 0;
  a.setAt(PLANT_OBJ_SHURUI, filled(kindB) ? cell(b, PLANT_OBJ_SHURUI) : 0);
  a.setAt(PLANT_OBJ_BANGOU, filled(kindB) ? cell(b, PLANT_OBJ_BANGOU) : 0);
  b.setAt(PLANT_OBJ_SHURUI, heldKind);
  b.setAt(PLANT_OBJ_BANGOU, heldNo);
}

// The snapshot has seven numbers, with the kind at 5 and the item number at 6;
// _back_up_set_vec_for_free reads the same places. Kind 2, number 17 gives {0, 0, 0, 0, 0, 2, 17}.
rt::Value SaveData::_back_up_get_vec_for_free(int bottle, int slot) {
  rt::Value rec = free_secchi_ornament_load(bottle, slot);
  std::vector<double> cells(7, 0);
  cells[5] = cell(rec, PLANT_OBJ_SHURUI);
  cells[6] = cell(rec, PLANT_OBJ_BANGOU);
  return rt::Value::doubleVector(std::move(cells), true);
}

// Restores a snapshot in memory only. A pair that names no known item empties the slot.
void SaveData::_back_up_set_vec_for_free(int bottle, int slot, const rt::Value& snapshot) {
  rt::Value rec = slotOf(bottle, slot);
  if (rec.isUndefined()) return;
  int kind = cell(snapshot, 5);
  int no = cell(snapshot, 6);
  if (!savekeys::validItem(kind, no)) kind = no = 0;
  rec.setAt(PLANT_OBJ_SHURUI, kind);
  rec.setAt(PLANT_OBJ_BANGOU, no);
}

// Looks at the table directly, since bottleStore would open a store just to close it. The name
// must match the one bottleStore opens. Dropping the handle makes the next access open the bottle
// again.
void SaveData::close_free_secchi(int bottle) {
  if (!inRange(bottle, 1, BOTTLES)) return;
  std::shared_ptr<MyFileObject>& slot = (*freeBottleSO)[static_cast<size_t>(bottle)];
  if (!slot) return;
  MyFileObject::close("bottle" + std::to_string(bottle));
  slot.reset();
}

// --- Save point ---

bool SaveData::_common_save_and_flush() {
  rt::Value d = data();
  // The growth points and the play timer live in the status manager, so they are copied into the
  // store before the flush; otherwise the file would keep their previous values. Without a status
  // manager the store is flushed as it stands.
  if (status_) {
    d.set("shoji_point", status_->shoji_point());
    d.set("back_play_time", status_->_get_timer());
    status_->_saving();
  }
  // False means either that there is no main store or that the flush failed. The free bottles'
  // stores are not flushed here.
  return so && so->flush();
}

// --- Catalog progress ---

rt::Value SaveData::collectionBottles() {
  rt::Value d = data();
  rt::Value list = d.get("collection_bottles");
  if (!isListOfLists(list, SERIES + 1)) {
    rt::Value fresh = savekeys::collectionBottles();
    // An outer list of the wrong kind may still carry readable series lists.
    for (size_t s = 1; s <= SERIES; ++s) {
      rt::Value old = savekeys::element(list, s);
      for (size_t i = 1; i <= PER_SERIES; ++i) {
        fresh.at(s).setAt(i, savekeys::clampedInt(savekeys::element(old, i), 0, PROGRESS_MAX, 0));
      }
    }
    d.set("collection_bottles", fresh);
    return fresh;
  }
  for (size_t s = 1; s <= SERIES; ++s) {
    rt::Value series = list.at(s);
    // Each series is checked separately, so one damaged list is replaced without touching the
    // others.
    if (!series.intVectorData() || series.length() < PER_SERIES + 1) {
      rt::Value fresh = savekeys::intList(PER_SERIES + 1);
      for (size_t i = 1; i <= PER_SERIES; ++i) {
        fresh.setAt(i, savekeys::clampedInt(savekeys::element(series, i), 0, PROGRESS_MAX, 0));
      }
      list.setAt(s, fresh);
      continue;
    }
    // Clamped in place so that the list stays the same object: 5 becomes 2 and -1 becomes 0.
    for (int32_t& v : series.intVectorData()->items) v = std::clamp(v, 0, PROGRESS_MAX);
  }
  return list;
}

// Records progress and, when an order leaves 0, notes it in the list of started orders. Series 3,
// index 4 going from 0 to 1 appends {3, 4}; going on from 1 to 2 appends nothing.
void SaveData::collection_bottle_save(int series, int index, int progress) {
  if (!inRange(series, 1, SERIES) || !inRange(index, 1, PER_SERIES) ||
      !inRange(progress, 0, PROGRESS_MAX)) {
    return;
  }
  rt::Value row = collectionBottles().at(static_cast<size_t>(series));
  size_t i = static_cast<size_t>(index);
  if (cell(row, i) == 0 && progress > 0) {
    // This has to come before the progress is stored. If the started list must be rebuilt, it is
    // rebuilt from the progress, and an order already marked there would be listed by the rebuild
    // and then pushed a second time.
    sort_collection_bottle_list_load().push(rt::Value::intVector({series, index}, true));
  }
  row.setAt(i, progress);
}

// Reads the stored list without repairing it, so a query changes nothing; unreadable progress
// counts as not started.
bool SaveData::collection_bottle_load(int series, int index) {
  if (!inRange(series, 1, SERIES) || !inRange(index, 1, PER_SERIES)) return false;
  rt::Value row = savekeys::element(data().get("collection_bottles"), static_cast<size_t>(series));
  return cell(row, static_cast<size_t>(index)) != 0;
}

// Wraps the series lists in a new outer list of one declared element type, whatever kind the
// stored outer list has. Replacing an entry of the outer list therefore does not reach the store.
rt::Value SaveData::collection_bottle_list_load() {
  rt::Value stored = collectionBottles();
  std::vector<rt::Value> items;
  for (size_t s = 0; s <= SERIES; ++s) items.push_back(stored.at(s));
  return rt::Value::objectVector(savekeys::INT_LIST_TYPE, std::move(items), true);
}

rt::Value SaveData::sort_collection_bottle_list_load() {
  rt::Value d = data();
  rt::Value list = d.get("sort_collection_bottles");
  rt::ObjectVector* v = list.objectVectorData();
  // A fixed vector is refused because new starts are pushed onto this list. An untyped array is
  // accepted once it has at least its placeholder entry.
  if ((v && !v->fixed) || (list.isArray() && list.length() >= 1)) return list;
  // Rebuilt from the progress, in catalog order: the order of first starts is lost with it.
  rt::Value fresh = savekeys::sortCollectionBottles();
  rt::Value progress = d.get("collection_bottles");
  for (int s = 1; s <= SERIES; ++s) {
    for (int i = 1; i <= PER_SERIES; ++i) {
      rt::Value row = savekeys::element(progress, static_cast<size_t>(s));
      // Each entry is a {series, index} pair. If orders {2, 1} and {1, 3} have been started, the
      // rebuilt list holds {1, 3} first.
      if (cell(row, static_cast<size_t>(i)) > 0) fresh.push(rt::Value::intVector({s, i}, true));
    }
  }
  d.set("sort_collection_bottles", fresh);
  return fresh;
}
