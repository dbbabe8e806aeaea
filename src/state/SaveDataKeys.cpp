/*
 * Builds the default value of each main-store key and reads stored values back into usable ranges.
 * The small builders at the top feed one static table, which holds functions rather than values,
 * so that whoever writes a default makes it at that moment. On the reading side, finiteNumber is
 * the common gate: the clamping and range helpers go through it, and the per-key readers add the
 * bounds that belong to their key. Nothing here writes to the store or keeps state besides that
 * constant table.
 */
#include "state/SaveDataKeys.h"

#include <cmath>

namespace savekeys {

namespace {

// Sizes carry one extra cell because slots, kinds and orders count from 1: slot 10 sits at index
// 10 of a list of 11, and element 0 is filler.
constexpr size_t SLOTS = RuleConstants::TERRARIUM_SET_MAX + 1;
constexpr size_t KINDS = RuleConstants::TERRARIUM_LENGTH + 1;
constexpr size_t ORDERS_PER_KIND = RuleConstants::COLLECTION_COUNT_MAX + 1;
constexpr size_t OBJ_CELLS = 50 + 1;  // KOUNYU_OBJ_MAX of the parser, plus element 0

rt::Value zeroInt() {
  return rt::Value(0);
}
rt::Value zeroReal() {
  return rt::Value(0.0);
}
rt::Value oneInt() {
  return rt::Value(1);
}

}  // namespace

rt::Value intList(size_t n, int32_t fill, bool fixed) {
  return rt::Value::intVector(std::vector<int32_t>(n, fill), fixed);
}

rt::Value realList(size_t n, double fill) {
  return rt::Value::doubleVector(std::vector<double>(n, fill), true);
}

rt::Value slotRecord(int kind, int no) {
  return rt::Value::intVector({0, kind, no}, true);
}

rt::Value emptyIntList() {
  return rt::Value::intVector({}, true);
}

// Each slot gets a record of its own. Slot records are handed out live and changed in place, so
// one record shared by the ten slots would make a change to one show in all.
rt::Value slotList() {
  std::vector<rt::Value> items;
  items.push_back(emptyIntList());
  for (size_t i = 1; i < SLOTS; ++i) items.push_back(slotRecord());
  return rt::Value::objectVector(INT_LIST_TYPE, std::move(items), true);
}

rt::Value collectionBottles() {
  std::vector<rt::Value> items;
  items.push_back(emptyIntList());
  for (size_t k = 1; k < KINDS; ++k) items.push_back(intList(ORDERS_PER_KIND));
  return rt::Value::objectVector(INT_LIST_TYPE, std::move(items), true);
}

rt::Value sortCollectionBottles() {
  return rt::Value::objectVector(INT_LIST_TYPE, {emptyIntList()}, false);
}

rt::Value unlockList() {
  return rt::Value::intVector({0}, false);
}

// The table is built on the first call and shared afterwards. Entries are plain function pointers,
// so a lambda added here must capture nothing.
const std::vector<DefaultKey>& defaultKeys() {
  static const std::vector<DefaultKey> keys = {
      {"shoji_point", true, zeroInt},
      {"shimerike_max_time", true, zeroReal},
      {"suiryou_max_time", true, zeroReal},
      {"genkido_point", true, zeroInt},
      {"back_play_time", true, zeroReal},
      {"douga_backTime", true, zeroReal},
      {"album_maisu", true, [] { return realList(101); }},
      {"terrariumSecchi", true, slotList},
      {"order_lv", false, zeroInt},
      {"order_no", false, zeroInt},
      {"order_seicho_point", false, zeroReal},
      {"wet_lv", false, oneInt},
      {"wet_time_limit", false, zeroReal},
      {"wet_keep_lv", false, oneInt},
      {"wood_lv", false, zeroInt},
      {"wood_no", false, zeroInt},
      {"wood_seicho_point", false, zeroReal},
      {"terrarium_buy", true,
       [] {
         return rt::Value::intVector({0, 2, 0, 0, 0, 0}, true);
       }},
      {"plant_lv", true, [] { return intList(SLOTS); }},
      {"plant_no", true, [] { return intList(SLOTS); }},
      {"terrarium_set_time", true, [] { return realList(SLOTS); }},
      {"plant_seicho_point", true, [] { return realList(SLOTS); }},
      {"got_obj", true, [] { return intList(OBJ_CELLS, -1); }},
      {"kirifuki_lv", false, oneInt},
      {"rankmax_plant_check", false, [] { return intList(RuleConstants::PLANT_TYPE_MAX + 1); }},
      {"rankmax_wood_check", false, [] { return intList(RuleConstants::WOOD_TYPE_MAX + 1); }},
      {"storage_flower_cnt", false, [] { return intList(RuleConstants::PLANT_TYPE_MAX + 1); }},
      {"storage_wood_cnt", false, [] { return intList(RuleConstants::WOOD_TYPE_MAX + 1); }},
      {"sorting_wood_list", false, unlockList},
      {"sorting_flower_list", false, unlockList},
      {"sorting_obj_list", false, unlockList},
      {"sorting_skin_list", false,
       [] {
         return rt::Value::intVector({0, 1}, false);
       }},
      {"collection_bottles", false, collectionBottles},
      {"sort_collection_bottles", false, sortCollectionBottles},
      {"kodamaCount", false, zeroInt},
      {"free_bottle_count", false, [] { return rt::Value(4); }},
      {"free_bottle_bottleKind", false,
       [] { return intList(RuleConstants::MAX_FREE_BOTTLE_COUNT + 1); }},
      {"is_zero_back", false, [] { return rt::Value(false); }},
      {"ticket_cnt", false, [] { return rt::Value(10); }},
      {"isTutorialWet", false, [] { return rt::Value(true); }},
  };
  return keys;
}

// Leaves *out untouched on failure, which is why callers set their variable first. NaN has to stop
// here: it compares false with both bounds, so it would slip past a clamp and reach the cast to
// int.
bool finiteNumber(const rt::Value& v, double* out) {
  if (!v.isNumber()) return false;
  double d = v.asNumber();
  if (!std::isfinite(d)) return false;
  *out = d;
  return true;
}

// Bounds are compared as doubles before the cast, so a huge stored number such as 1e12 gives hi
// instead of overflowing int. With 1..4, 4.9 reads as 4 and 0.7 truncates to 0, then rises to 1.
int clampedInt(const rt::Value& v, int lo, int hi, int def) {
  double d = 0;
  if (!finiteNumber(v, &d)) return def;
  d = std::trunc(d);
  if (d < lo) return lo;
  if (d > hi) return hi;
  return static_cast<int>(d);
}

int intInRange(const rt::Value& v, int lo, int hi, int def) {
  double d = 0;
  if (!finiteNumber(v, &d)) return def;
  d = std::trunc(d);
  return d >= lo && d <= hi ? static_cast<int>(d) : def;
}

// Keeps the fraction, unlike the integer readers. An infinite value gives def, not hi, since it
// fails the finite test first.
double clampedReal(const rt::Value& v, double lo, double hi, double def) {
  double d = 0;
  if (!finiteNumber(v, &d)) return def;
  return d < lo ? lo : d > hi ? hi : d;
}

rt::Value element(const rt::Value& list, size_t i) {
  return list.isArray() || list.isVector() ? list.at(i) : rt::Value();
}

// Checks only the length; the elements may still be of any kind and need a checked reader each.
bool isListOf(const rt::Value& v, size_t n) {
  return (v.isArray() || v.isVector()) && v.length() >= n;
}

// The two empty kinds are accepted only together with number 0, so (0, 3) is refused although its
// kind alone would pass.
bool validItem(int kind, int no) {
  if (kind == 0 || kind == RuleConstants::FRAME_NONE) return no == 0;
  return RuleConstants::isItem(kind, no);
}

int orderNo(const rt::Value& data) {
  return intInRange(data.get("order_no"), 0, ORDER_COUNT, 0);
}

int orderLv(const rt::Value& data) {
  // An order and its rank are separate keys and can disagree. Order 7 with rank 0 reads as rank 1,
  // while rank 0 without an order stays 0.
  int lv = clampedInt(data.get("order_lv"), 0, RuleConstants::PLANT_RANK_MAX, 0);
  return orderNo(data) > 0 && lv < 1 ? 1 : lv;
}

double orderSeichoPoint(const rt::Value& data) {
  return clampedReal(data.get("order_seicho_point"), 0, POINT_MAX, 0);
}

int wetLv(const rt::Value& data) {
  return clampedInt(data.get("wet_lv"), 1, WET_MAX_LV, 1);
}

double wetTimeLimit(const rt::Value& data) {
  return clampedReal(data.get("wet_time_limit"), 0, POINT_MAX, 0);
}

int wetKeepLv(const rt::Value& data) {
  return clampedInt(data.get("wet_keep_lv"), 1, WET_MAX_KEEP_LV, 1);
}

int kodamaCount(const rt::Value& data) {
  return clampedInt(data.get("kodamaCount"), 0, RuleConstants::TAMA_MAX, 0);
}

// Zero counts as no time because it is the default written for this key, so a new store does not
// look as if it was last saved in 1970.
bool backPlayTime(const rt::Value& data, double* out) {
  double d = 0;
  if (!finiteNumber(data.get("back_play_time"), &d) || d <= 0) return false;
  *out = d;
  return true;
}

int plainInt(const rt::Value& data, const char* key) {
  rt::Value v = data.get(key);
  return v.isNullish() ? 0 : v.asInt();
}

}  // namespace savekeys
