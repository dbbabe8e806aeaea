#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/store/Value.h"
#include "state/ProRecord.h"
#include "state/RuleConstants.h"

class MyFileObject;
class Pro;
class StatusManager;

// The application object's table of free-bottle stores: element n (1..100) is the open store
// "bottle" + n or empty; element 0 is never used.
using FreeBottleStores =
    std::array<std::shared_ptr<MyFileObject>, RuleConstants::MAX_FREE_BOTTLE_COUNT + 1>;

// The game-state record: the typed view of the main store and of the free-bottle stores.
//
// Loads never trust the store: a key of the wrong kind reads as its default, a number out of
// range is clamped (or read as the default where no nearby value means anything), and lists that
// a load hands out live are repaired in place first, so callers may index with what they get.
// Arguments that name a bottle, slot, series or item outside the game's ranges are ignored by
// saves and read as the empty value by loads.
class SaveData final : public ProRecord {
 public:
  static constexpr int ALBUM_LENGTH = 100;
  static constexpr int PLANT_OBJ_SHURUI = 1;
  static constexpr int PLANT_OBJ_BANGOU = 2;
  static constexpr int SLOT_COUNT = RuleConstants::TERRARIUM_SET_MAX;
  static constexpr int FREE_BOTTLE_MIN = 4;

  // Writes the defaults of every absent key and flushes once when a first-group key was absent.
  // Registers itself as `pro`'s record until destroyed; `pro` must outlive it.
  SaveData(std::shared_ptr<MyFileObject> so, std::shared_ptr<FreeBottleStores> freeBottleSO,
           Pro& pro, std::shared_ptr<StatusManager> statusManager);
  ~SaveData() override;
  SaveData(const SaveData&) = delete;
  SaveData& operator=(const SaveData&) = delete;

  // Whether the constructor flushed (a first-group key was absent).
  bool wroteFirstGroup() const { return firstGroupFlushed_; }

  // --- Main store keys. Saves store the value as given and do not flush unless noted. ---
  int order_no_load();
  void order_no_save(int orderNo);
  int order_lv_load();
  void order_lv_save(int rank);
  double order_seicho_point_load();
  void order_seicho_point_save(double points);
  int wet_lv_load();
  void wet_lv_save(int level);
  double wet_time_limit_load();
  void wet_time_limit_save(double seconds);
  int wet_keep_lv_load() override;
  void wet_keep_lv_save(int level);
  double suiryou_load();
  void suiryou_save(double gameClockMs);
  void douga_backTime_save(double gameClockMs);
  double back_play_time_load();
  int secchi_kodama_load() override;
  void secchi_kodama_save(int count) override;
  int ticket_cnt_load();
  void ticket_cnt_save(int count);
  int kirifuki_lv_load();
  bool isTutorialWetPop();
  void doneTutorialWet();
  int free_bottle_count_load();
  // Adds the increment (the result held within 4..100) and flushes the main store.
  void free_bottle_count_save(int increment);
  int free_bottle_bottleKind_load(int bottle);
  // Flushes the main store.
  void free_bottle_bottleKind_save(int bottle, int kind);
  // The stored unlock lists themselves: later appends show in them.
  rt::Value sorting_wood_list_load();
  rt::Value sorting_flower_list_load();
  rt::Value sorting_obj_list_load();
  void sorting_wood_list_save(int no) override;
  void sorting_flower_list_save(int no) override;
  void sorting_obj_list_save(int no) override;
  int storage_flower_cnt_load(int flower);
  int storage_wood_cnt_load(int tree);
  int terrarium_now_select_load();
  void terrarium_now_select_save(int kind);

  // --- Free bottles (bottle 1..100, slot 1..10). ---
  // The slot's live record [0, kind, number]; a detached empty record for a bad bottle or slot.
  rt::Value free_secchi_ornament_load(int bottle, int slot);
  // Flushes the bottle's store.
  void free_secchi_ornament_save(int bottle, int slot, int kind, int no);
  int free_bottle_skin_load(int bottle);
  // Flushes the bottle's store.
  void free_bottle_skin_save(int bottle, int skinNo);
  void plant_remove_for_free(int bottle, int slot);
  void wood_remove_for_free(int bottle);
  void obj_remove_for_free(int bottle, int slot);
  // A = the target slot, B = the slot of the moved item; the kinds passed decide which side
  // counts as filled, the stored cells are what moves.
  void secchi_swap_for_free(int bottle, int slotA, int slotB, int kindA, int kindB, int noA,
                            int noB);
  rt::Value _back_up_get_vec_for_free(int bottle, int slot);
  void _back_up_set_vec_for_free(int bottle, int slot, const rt::Value& snapshot);
  // Closes the bottle's store without flushing.
  void close_free_secchi(int bottle);

  // --- Save point: clock values into the store, then a flush of the main store. ---
  bool _common_save_and_flush();

  // --- Catalog progress (series 1..5, index 1..10, progress 0..2). ---
  void collection_bottle_save(int series, int index, int progress);
  bool collection_bottle_load(int series, int index);
  // A new list[6] holding the stored per-series lists themselves.
  rt::Value collection_bottle_list_load();
  rt::Value sort_collection_bottle_list_load();

  std::shared_ptr<MyFileObject> so;
  std::shared_ptr<FreeBottleStores> freeBottleSO;
  const int BUY_PATTERN_MAX;

 private:
  rt::Value data() const;
  void writeDefaults();
  // The bottle's open store, opened on first use; null for a bottle outside 1..100.
  std::shared_ptr<MyFileObject> bottleStore(int bottle);
  // The bottle's slot list, created or repaired; undefined for a bad bottle.
  rt::Value slotsOf(int bottle);
  // The slot's live record, repaired; undefined for a bad bottle or slot.
  rt::Value slotOf(int bottle, int slot);
  rt::Value unlockList(const char* key, int max);
  void appendUnlock(const char* key, int max, int no);
  rt::Value collectionBottles();
  rt::Value intListKey(const char* key, size_t length, int lo, int hi, int def);

  Pro& pro_;
  std::shared_ptr<StatusManager> status_;
  bool firstGroupFlushed_ = false;
};
