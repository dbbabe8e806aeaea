#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/Value.h"
#include "state/RuleConstants.h"

// The main store's key set as a stored format: the defaults the record writes, and readers that
// turn whatever a stored key holds into a value the game can use. Stored data is outside input
// (an older build, a damaged copy, a hand-edited file), so every reader answers a value inside
// its range: a key of the wrong kind reads as its default, a number out of range is clamped or
// read as the default, as each reader says.
namespace savekeys {

// Element type name of a typed list of int lists.
inline constexpr const char* INT_LIST_TYPE = "__AS3__.vec::Vector.<int>";

// A key the record's constructor writes when absent. Keys of the first group make the
// constructor flush once when any of them was absent.
struct DefaultKey {
  const char* key;
  bool firstGroup;
  rt::Value (*make)();
};
// In the constructor's order.
const std::vector<DefaultKey>& defaultKeys();

// Shapes.
rt::Value intList(size_t n, int32_t fill = 0, bool fixed = true);
rt::Value realList(size_t n, double fill = 0);
rt::Value slotRecord(int kind = 0, int no = 0);  // int list[3] [0, kind, number]
rt::Value emptyIntList();                        // element 0 of the lists of lists
rt::Value slotList();                            // list[11] of slot records
rt::Value collectionBottles();                   // list[6] of int list[11]
rt::Value sortCollectionBottles();               // [empty]
rt::Value unlockList();                          // growable [0]

// A stored value that counts as absent.
inline bool isAbsent(const rt::Value& v) {
  return v.isNullish();
}
// A finite number (int or double); false for every other kind.
bool finiteNumber(const rt::Value& v, double* out);
// The number truncated toward zero and clamped into [lo, hi]; `def` when not a finite number.
int clampedInt(const rt::Value& v, int lo, int hi, int def);
// The number truncated toward zero when it lies in [lo, hi]; `def` otherwise.
int intInRange(const rt::Value& v, int lo, int hi, int def);
// The number clamped into [lo, hi]; `def` when not a finite number.
double clampedReal(const rt::Value& v, double lo, double hi, double def);
// Element i of any list kind, as a value (undefined when absent).
rt::Value element(const rt::Value& list, size_t i);
// Whether `v` is a list of at least n elements of any kind.
bool isListOf(const rt::Value& v, size_t n);

// A slot's kind and number as a pair the game can show: an item, or an empty slot (kind 0, or
// kind 4 none, with number 0). Anything else is read as the empty slot (0, 0).
bool validItem(int kind, int no);

// The keys the game clock and the record both read, over the main store's data object.
int orderNo(const rt::Value& data);  // 1..50, 0 = none (also for any stored number outside)
int orderLv(const rt::Value& data);  // 0..5; at least 1 while an order grows
double orderSeichoPoint(const rt::Value& data);  // finite, 0 or more
int wetLv(const rt::Value& data);                // 1..4 (0 and absent read as 1)
double wetTimeLimit(const rt::Value& data);      // finite, 0 or more
int wetKeepLv(const rt::Value& data);            // 1..5
int kodamaCount(const rt::Value& data);          // 0..RuleConstants::TAMA_MAX
// Game-clock ms of the last save point; false when the stored value is no usable time (absent,
// wrong kind, not finite, 0 or below).
bool backPlayTime(const rt::Value& data, double* out);
// A key read as an integer the way direct readers of the store do: absent counts as 0.
int plainInt(const rt::Value& data, const char* key);

inline constexpr int WET_MAX_LV = 4;
inline constexpr int WET_MAX_KEEP_LV = 5;
inline constexpr int ORDER_COUNT =
    RuleConstants::TERRARIUM_LENGTH * RuleConstants::COLLECTION_COUNT_MAX;  // 50
inline constexpr double POINT_MAX = 999999999;

}  // namespace savekeys
