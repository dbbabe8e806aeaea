#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/ProCell.h"
#include "state/RuleConstants.h"

namespace rt {
class BitmapData;
}
class ProRecord;

// The game tables parsed into 1-based lists, the fixed rule values, and the values one screen
// leaves for another (never saved).
class Pro {
 public:
  using TextTable = std::vector<std::vector<std::string>>;
  using NumberTable = std::vector<std::vector<double>>;
  using IntTable = std::vector<std::vector<int32_t>>;
  using NumberList = std::vector<double>;
  using IntList = std::vector<int32_t>;
  // The loaded text of a table by file name ("order_bottle_1.txt"); empty when not loaded.
  using TextSource = std::function<std::string(const std::string& fileName)>;

  // Column numbers of the name tables and of obj_effect rows.
  static constexpr int TEXT_NO_NAME = 1;
  static constexpr int TEXT_NO_SETSUMEI_A = 2;
  static constexpr int TEXT_NO_SETSUMEI_B = 3;
  static constexpr int TEXT_NO_SETSUMEI_C = 4;
  // Columns of an order row.
  static constexpr int ORDER_NO_NAME = 1;
  static constexpr int ORDER_NO_NECESSARY_FLOWER = 2;
  static constexpr int ORDER_NO_NECESSARY_WOOD = 3;
  static constexpr int ORDER_NO_NECESSARY_OBJ = 4;
  static constexpr int ORDER_NO_NECESSARY_BOTTLE = 5;
  static constexpr int ORDER_NO_DIFFICULTY = 6;
  static constexpr int ORDER_NO_GET_MONEY = 7;
  static constexpr int ORDER_NO_GET_SEICHO_TIME = 7;
  static constexpr int ORDER_NO_GET_OBJ = 8;
  static constexpr int ORDER_NO_POSITION = 9;
  static constexpr int ORDER_COLUMNS = 9;

  // By order index 1..10: completed lower-numbered orders of the series needed to open it.
  static constexpr std::array<int, 11> OPEN_CONDITION_COUNT = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr std::array<std::string_view, 6> BOTTLE_PREFIX = {"",   "森",   "海",
                                                                    "和", "砂漠", "雪"};
  static constexpr int KOUNYU_OBJ_MAX = 50;
  static constexpr int WET_MAX_LV = 4;
  static constexpr int WET_MAX_KEEP_LV = 5;
  // Multiplier of every wet level's duration, by wetness-duration level 1..5.
  static constexpr std::array<double, 6> WET_KEEP_VALUE = {0, 1, 1.5, 2, 2.5, 3};
  // Growth-seconds gained per second of play, by wet level 1..4.
  static constexpr std::array<double, 5> VALUE_CHANGED_BY_WET = {0, 0.2, 0.3, 0.4, 1.0};
  // Ticket price of one more free-bottle slot by slot count; the last entry serves beyond.
  static constexpr std::array<int, 2> VALUE_FREE_BOTTLE = {30, 30};
  static constexpr int SECCHI_MAX = 10;

  Pro() = default;
  Pro(const Pro&) = delete;
  Pro& operator=(const Pro&) = delete;

  // The record behind getWetMaxTime, increaseTama and add_default_plants. Not owned: the
  // application object owns both and clears it (nullptr) before dropping the record.
  void setRecord(ProRecord* record) { record_ = record; }

  // Parses every table. Shipped tables that come out short are padded to the rows and columns
  // their readers index (empty texts, zeros, frame 1), so no reader indexes past their end.
  void onCompleteLoader(const TextSource& source);
  void onCompleteLoader(const std::map<std::string, std::string>& texts);

  // The six parsers, each over one table text.
  static TextTable _textSetVecVecString(std::string_view text);
  static NumberTable _textSetVecVecNumber(std::string_view text);
  static IntTable _textSetVecVecInt(std::string_view text);
  static NumberList _textSetVecNumber(std::string_view text);
  static IntList _textSetVecInt(std::string_view text);
  static ProArray _textSetArray(std::string_view text);

  // Seconds a wet level (1..4) lasts at the record's wetness-duration level; both clamped.
  double getWetMaxTime(int wetLv) const;
  // Credits one spirit per SPAWN_TIME ms since lastTamaTime (at most TAMA_MAX in all), once.
  void increaseTama();
  // Unlocks the default items of the order table's first row.
  void add_default_plants();
  void resetPropatys();

  // Clamped lookups of the rule lists.
  static double getValueChangedByWet(int wetLv);
  static int getFreeBottlePrice(int freeBottleCount);
  static int getOpenConditionCount(int orderIndex);

  // The order list of a kind (1..5) and the slot positions of a bottle kind, as readers that
  // build the names "order_bottle" + kind and "terrarium" + kind + "_pos" want them. A kind out of
  // range gives ten empty orders / ten zero positions.
  const ProArray& orderBottle(int kind) const;
  const NumberTable& terrariumPos(int kind) const;
  // The row of order number 1..50; an empty row (the empty order view) for any other number.
  const ProRow& orderRow(int orderNo) const;
  static int orderSeries(int orderNo);  // 1..5, 0 for no order
  static int orderIndex(int orderNo);   // 1..10, 0 for no order
  // Name column of the tree (1), flower (2) or object (3) table; empty when out of range.
  const std::string& itemName(int kind, int no) const;
  double get_shutoku_point(int no) const;
  double get_shutoku_point_wood(int no) const;

  // Parsed tables (1-based; element 0 empty).
  TextTable plantTextVec;
  ProArray objEffectArray;
  TextTable woodTextVec;
  TextTable orderTextVec;
  NumberList plantKaihouVec;
  NumberList woodKaihouVec;
  NumberList plantGetPointVec;
  NumberList woodGetPointVec;
  NumberTable plantSeichoTimeVec;
  NumberTable woodSeichoTimeVec;
  IntList kirifuki_rank_kaisu;
  IntList kirifuki_plant_seichokaisu;
  TextTable bottleTextVec;
  IntTable plant_frame_vec;
  IntTable wood_kirakira_frame_vec;
  IntTable wood_shitoshito_frame_vec;
  NumberTable plant_seicho_bonus;
  NumberTable wood_seicho_bonus;
  IntList plant_seicho_kaisu;
  IntList wood_seicho_kaisu;
  std::vector<std::string> default_plant_list;  // "k_n" references, 1-based
  ProArray order_bottle1;
  ProArray order_bottle2;
  ProArray order_bottle3;
  ProArray order_bottle4;
  ProArray order_bottle5;
  NumberTable terrarium1_pos;
  NumberTable terrarium2_pos;
  NumberTable terrarium3_pos;
  NumberTable terrarium4_pos;
  NumberTable terrarium5_pos;

  // Values between screens.
  double lastTamaTime = 0;  // runtime ms when the growing screen stored its spirits; 0 none
  int selectFreeBottleNo = 0;
  bool isSeichoAlert = false;
  bool isComplete = false;
  bool isPutBottleAnimation = false;
  bool isViewForFreeBottle = false;
  std::shared_ptr<rt::BitmapData> lastFreeBottleBitmapData;

 private:
  void groupOrders(const ProArray& orderTable);

  ProRecord* record_ = nullptr;
};
