/*
 * Turns tab-separated text tables into tables indexed from 1 and answers lookups and small rule
 * calculations from them. onCompleteLoader parses each text, pads most tables to the sizes their
 * readers index, cleans frame numbers and positions, and finally has groupOrders split the order
 * rows into one list per bottle kind. Lookups by order number go through orderSeries and
 * orderIndex to find the list and the row in it. Methods that touch the player's progress do so
 * through record_, and while it is null they do nothing or use a default level.
 */
#include "state/Pro.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Clock.h"
#include "state/ProRecord.h"
#include "state/ProText.h"

namespace {

// Row and column counts that the readers of each shipped table index.
constexpr int kFlowerRows = RuleConstants::PLANT_TYPE_MAX;
constexpr int kWoodRows = RuleConstants::WOOD_TYPE_MAX;
constexpr int kObjRows = RuleConstants::OBJ_TYPE_MAX;
// Five bottle kinds of ten orders each, so order numbers run from 1 to 50.
constexpr int kOrderCount = RuleConstants::TERRARIUM_LENGTH * RuleConstants::COLLECTION_COUNT_MAX;
constexpr int kSlots = RuleConstants::TERRARIUM_SET_MAX;

// Only grows a table: extra rows and cells in a file are kept. Row 0 is a placeholder and is not
// padded, while each later row gets a cell 0 as well, so cols = 4 means at least five cells.
template <typename T>
void padTable(std::vector<std::vector<T>>& table, int rows, int cols, const T& fill) {
  if (table.size() < static_cast<size_t>(rows) + 1) table.resize(rows + 1);
  for (size_t j = 1; j < table.size(); ++j) {
    if (table[j].size() < static_cast<size_t>(cols) + 1) table[j].resize(cols + 1, fill);
  }
}

void padArray(ProArray& table, int rows, int cols) {
  if (table.size() < static_cast<size_t>(rows) + 1) table.resize(rows + 1);
  for (size_t j = 1; j < table.size(); ++j) {
    if (table[j].size() < static_cast<size_t>(cols) + 1) table[j].resize(cols + 1);
  }
}

// A frame number below 1 would send an effect clip nowhere; the first frame is the safe look.
void clampFrames(Pro::IntTable& table) {
  for (auto& row : table) {
    // Element 0 is the placeholder in front of the file's own cells, so it is not clamped.
    for (size_t k = 1; k < row.size(); ++k) row[k] = std::max(row[k], 1);
  }
}

// A position that is not a number would place a figure nowhere; the bottle's origin is shown.
void finitePositions(Pro::NumberTable& table) {
  for (auto& row : table) {
    for (double& v : row) {
      if (!std::isfinite(v)) v = 0;
    }
  }
}

// Stands in for an unknown bottle kind. It has the same padded shape as a real list, so a caller
// can index its rows and columns without checking the kind first. Being a local static, it is
// built once and the returned reference stays valid.
const ProArray& emptyOrders() {
  static const ProArray orders = [] {
    ProArray a;
    padArray(a, RuleConstants::COLLECTION_COUNT_MAX, Pro::ORDER_COLUMNS);
    return a;
  }();
  return orders;
}

const Pro::NumberTable& zeroPositions() {
  static const Pro::NumberTable table = [] {
    Pro::NumberTable t;
    padTable(t, kSlots, 2, 0.0);
    return t;
  }();
  return table;
}

// An index outside the array takes the nearest allowed element instead of failing. `lo` is 1 for
// tables whose element 0 is only a placeholder: with five values and lo = 1, index 0 reads element
// 1 and index 9 reads element 4.
template <typename T, size_t N>
T clampedAt(const std::array<T, N>& values, int index, int lo) {
  return values[std::clamp(index, lo, static_cast<int>(N) - 1)];
}

}  // namespace

// An empty row 0 and an empty cell 0 in each row make indexes match positions in the file: the
// second cell of the third line is table[3][2]. The other parsers below keep the same numbering,
// which the lookups and the padding rely on.
Pro::TextTable Pro::_textSetVecVecString(std::string_view text) {
  TextTable table(1);
  for (const std::string& line : protext::splitLines(text)) {
    std::vector<std::string> row = protext::split(line, '\t');
    row.insert(row.begin(), std::string());
    table.push_back(std::move(row));
  }
  return table;
}

Pro::NumberTable Pro::_textSetVecVecNumber(std::string_view text) {
  NumberTable table(1);
  for (const std::string& line : protext::splitLines(text)) {
    std::vector<double> row{0};
    for (const std::string& cell : protext::split(line, '\t'))
      row.push_back(protext::toNumber(cell));
    table.push_back(std::move(row));
  }
  return table;
}

Pro::IntTable Pro::_textSetVecVecInt(std::string_view text) {
  IntTable table(1);
  for (const std::string& line : protext::splitLines(text)) {
    std::vector<int32_t> row{0};
    for (const std::string& cell : protext::split(line, '\t')) row.push_back(protext::toInt(cell));
    table.push_back(std::move(row));
  }
  return table;
}

Pro::NumberList Pro::_textSetVecNumber(std::string_view text) {
  NumberList list{0};
  for (const std::string& line : protext::splitLines(text)) list.push_back(protext::toNumber(line));
  return list;
}

Pro::IntList Pro::_textSetVecInt(std::string_view text) {
  IntList list{0};
  for (const std::string& line : protext::splitLines(text)) list.push_back(protext::toInt(line));
  return list;
}

// Cells stay ProCell values here rather than plain strings, because some of them hold lists, as
// the default items and the rewards of an order do.
ProArray Pro::_textSetArray(std::string_view text) {
  ProArray table(1);
  for (const std::string& line : protext::splitLines(text)) {
    ProRow row(1);
    for (std::string& cell : protext::split(line, '\t')) row.emplace_back(std::move(cell));
    table.push_back(std::move(row));
  }
  return table;
}

// A name absent from the map counts as an empty text, so its table is built from padding alone.
// The lambda holds `texts` by reference, which is enough because the source is used only during
// this call.
void Pro::onCompleteLoader(const std::map<std::string, std::string>& texts) {
  onCompleteLoader([&texts](const std::string& name) {
    auto it = texts.find(name);
    return it == texts.end() ? std::string() : it->second;
  });
}

void Pro::onCompleteLoader(const TextSource& source) {
  // An empty source gives empty texts for every table, and loading still ends with padded tables.
  auto text = [&source](const char* name) { return source ? source(name) : std::string(); };

  plantTextVec = _textSetVecVecString(text("plant_name_setsumei.txt"));
  objEffectArray = _textSetArray(text("obj_effect.txt"));
  woodTextVec = _textSetVecVecString(text("wood_name_setsumei.txt"));
  orderTextVec = _textSetVecVecString(text("order_text.txt"));
  plantKaihouVec = _textSetVecNumber(text("plant_kaihou.txt"));
  woodKaihouVec = _textSetVecNumber(text("wood_kaihou.txt"));
  plantGetPointVec = _textSetVecNumber(text("plant_get_point.txt"));
  woodGetPointVec = _textSetVecNumber(text("wood_get_point.txt"));
  plantSeichoTimeVec = _textSetVecVecNumber(text("plant_seicho_time.txt"));
  woodSeichoTimeVec = _textSetVecVecNumber(text("wood_seicho_time.txt"));
  kirifuki_rank_kaisu = _textSetVecInt(text("kirifuki_kaisu.txt"));
  kirifuki_plant_seichokaisu = _textSetVecInt(text("kirifuki_seichou_kaisu.txt"));
  bottleTextVec = _textSetVecVecString(text("bottle_name.txt"));
  plant_frame_vec = _textSetVecVecInt(text("plant_kirakira_frame.txt"));
  wood_kirakira_frame_vec = _textSetVecVecInt(text("wood_kirakira_frame.txt"));
  wood_shitoshito_frame_vec = _textSetVecVecInt(text("wood_shitoshito_frame.txt"));
  plant_seicho_bonus = _textSetVecVecNumber(text("plant_seicho_bonus.txt"));
  wood_seicho_bonus = _textSetVecVecNumber(text("wood_seicho_bonus.txt"));
  plant_seicho_kaisu = _textSetVecInt(text("plant_seicho_kaisu.txt"));
  wood_seicho_kaisu = _textSetVecInt(text("wood_seicho_kaisu.txt"));
  ProArray orderTable = _textSetArray(text("order_bottle_1.txt"));
  NumberTable* positions[] = {&terrarium1_pos, &terrarium2_pos, &terrarium3_pos, &terrarium4_pos,
                              &terrarium5_pos};
  for (int k = 0; k < RuleConstants::TERRARIUM_LENGTH; ++k) {
    *positions[k] =
        _textSetVecVecNumber(text(("terrarium" + std::to_string(k + 1) + "_pos.txt").c_str()));
    padTable(*positions[k], kSlots, 2, 0.0);
    finitePositions(*positions[k]);
  }

  // Padding follows parsing so that a short or missing file cannot leave a reader indexing past
  // the end. Frame tables are filled with 1, the lowest frame clampFrames allows; the others get
  // zeros or empty strings.
  padTable(plantTextVec, kFlowerRows, 4, std::string());
  padArray(objEffectArray, kObjRows, 6);
  padTable(woodTextVec, kWoodRows, 4, std::string());
  padTable(orderTextVec, kOrderCount, 5, std::string());
  if (woodGetPointVec.size() < kWoodRows + 1) woodGetPointVec.resize(kWoodRows + 1, 0.0);
  padTable(plantSeichoTimeVec, kFlowerRows, 4, 0.0);
  padTable(woodSeichoTimeVec, kWoodRows, 4, 0.0);
  padTable(bottleTextVec, RuleConstants::TERRARIUM_LENGTH, 3, std::string());
  padTable(plant_frame_vec, kFlowerRows, 4, 1);
  padTable(wood_kirakira_frame_vec, kWoodRows, 4, 1);
  padTable(wood_shitoshito_frame_vec, kWoodRows, 4, 1);
  clampFrames(plant_frame_vec);
  clampFrames(wood_kirakira_frame_vec);
  clampFrames(wood_shitoshito_frame_vec);
  padTable(plant_seicho_bonus, kFlowerRows, 4, 0.0);
  padTable(wood_seicho_bonus, kWoodRows, 4, 0.0);

  // The raw order table is not padded, so groupOrders checks row lengths itself.
  groupOrders(orderTable);
}

// Row 1 of the table holds the default items in its first cell; the orders start at row 2. An
// order's place in its kind's list gives its number, so the sequence of rows in the file matters:
// the second row of kind 3 becomes order 22.
void Pro::groupOrders(const ProArray& orderTable) {
  default_plant_list.assign(1, std::string());
  if (orderTable.size() > 1 && orderTable[1].size() > 1) {
    const ProCell& defaults = orderTable[1][1];
    if (defaults.isList()) {
      // The list replaces the placeholder too, and its own element 0 takes that role;
      // add_default_plants starts reading at 1.
      default_plant_list = defaults.list();
    } else if (!defaults.text().empty()) {
      default_plant_list.push_back(defaults.text());
    }
  }

  ProArray* kinds[] = {&order_bottle1, &order_bottle2, &order_bottle3, &order_bottle4,
                       &order_bottle5};
  for (ProArray* list : kinds) list->assign(1, ProRow());
  for (size_t j = 2; j < orderTable.size(); ++j) {
    const ProRow& row = orderTable[j];
    if (row.size() <= static_cast<size_t>(ORDER_NO_NECESSARY_BOTTLE)) continue;
    double kind = protext::toNumber(row[ORDER_NO_NECESSARY_BOTTLE].text());
    // Written as a negated range test so that a value that is not a number is rejected too. A kind
    // of 2.5 fails the whole-number test, and 3 selects kinds[2]. A skipped row leaves no gap in
    // the numbering.
    if (!(kind >= 1 && kind <= RuleConstants::TERRARIUM_LENGTH) || kind != std::floor(kind)) {
      continue;
    }
    ProArray& list = *kinds[static_cast<int>(kind) - 1];
    // An eleventh order of a kind would take the number of the next kind's first order.
    if (list.size() > static_cast<size_t>(RuleConstants::COLLECTION_COUNT_MAX)) continue;
    list.push_back(row);
  }
  // Kinds with fewer than ten orders get rows of empty cells, so each list can be indexed up to
  // 10.
  for (ProArray* list : kinds) padArray(*list, RuleConstants::COLLECTION_COUNT_MAX, ORDER_COLUMNS);
}

// The result is the base time of the wet level multiplied by the factor of the keep level. Without
// a record, keep level 1 applies, and levels outside either table are clamped to its ends.
double Pro::getWetMaxTime(int wetLv) const {
  // Base seconds of each wet level 1..4.
  static constexpr std::array<double, 5> WET_MAX_TIMES = {0, 30, 30, 30, 30};
  int keepLv = record_ ? record_->wet_keep_lv_load() : 1;
  return clampedAt(WET_KEEP_VALUE, keepLv, 1) * clampedAt(WET_MAX_TIMES, wetLv, 1);
}

// Credits the whole spawn periods that have passed since lastTamaTime. A time of 0 means that
// nothing is pending, and the method sets it back to 0 at the end, so a second call adds nothing.
// After 2.5 periods the count rises by 2 and the remaining half is dropped.
void Pro::increaseTama() {
  if (lastTamaTime == 0 || !record_) return;
  double elapsed = static_cast<double>(rt::getTimer()) - lastTamaTime;
  int periods =
      elapsed > 0 ? protext::clampToInt(std::floor(elapsed / RuleConstants::SPAWN_TIME)) : 0;
  // The sum is made in 64 bits because the period count can be near the top of the int range after
  // a very long absence. A negative stored count is treated as 0, and the total is capped before
  // it is narrowed to int.
  int64_t total = static_cast<int64_t>(periods) + std::max(record_->secchi_kodama_load(), 0);
  record_->secchi_kodama_save(static_cast<int>(std::min<int64_t>(total, RuleConstants::TAMA_MAX)));
  lastTamaTime = 0;
}

// Unlocks the starting items, given as "kind_number" references. An entry without a number part
// gets number 0, which matches none of the branches and is skipped. It needs both a record and
// loaded tables: before loading there may be no entries to add.
void Pro::add_default_plants() {
  if (!record_) return;
  for (size_t i = 1; i < default_plant_list.size(); ++i) {
    std::vector<std::string> parts = protext::split(default_plant_list[i], '_');
    int kind = protext::leadingInt(parts[0]);
    int no = parts.size() > 1 ? protext::leadingInt(parts[1]) : 0;
    // A number outside its kind would put a broken item into the unlock lists for good.
    if (kind == RuleConstants::FRAME_PLANT_WOOD && no >= 1 && no <= kWoodRows) {
      record_->sorting_wood_list_save(no);
    } else if (kind == RuleConstants::FRAME_PLANT_FLOWER && no >= 1 && no <= kFlowerRows) {
      record_->sorting_flower_list_save(no);
    } else if (kind == RuleConstants::FRAME_OBJ && no >= 1 && no <= kObjRows) {
      record_->sorting_obj_list_save(no);
    }
  }
}

// Resets only the selection and display state; the loaded tables, the record and lastTamaTime are
// untouched.
void Pro::resetPropatys() {
  selectFreeBottleNo = 0;
  isSeichoAlert = false;
  isComplete = false;
  isPutBottleAnimation = false;
  isViewForFreeBottle = false;
}

double Pro::getValueChangedByWet(int wetLv) {
  return clampedAt(VALUE_CHANGED_BY_WET, wetLv, 1);
}

// The lower bound is 0 here, unlike in the neighbouring lookups, because owning no free bottle is
// a valid count with its own price. Counts past the end of the table keep paying the last price.
int Pro::getFreeBottlePrice(int freeBottleCount) {
  return clampedAt(VALUE_FREE_BOTTLE, freeBottleCount, 0);
}

int Pro::getOpenConditionCount(int orderIndex) {
  return clampedAt(OPEN_CONDITION_COUNT, orderIndex, 1);
}

const ProArray& Pro::orderBottle(int kind) const {
  switch (kind) {
    case 1:
      return order_bottle1;
    case 2:
      return order_bottle2;
    case 3:
      return order_bottle3;
    case 4:
      return order_bottle4;
    case 5:
      return order_bottle5;
    default:
      return emptyOrders();
  }
}

const Pro::NumberTable& Pro::terrariumPos(int kind) const {
  switch (kind) {
    case 1:
      return terrarium1_pos;
    case 2:
      return terrarium2_pos;
    case 3:
      return terrarium3_pos;
    case 4:
      return terrarium4_pos;
    case 5:
      return terrarium5_pos;
    default:
      return zeroPositions();
  }
}

// Returns a reference into the loaded list, so it must not be kept across another
// onCompleteLoader. A number outside 1 to 50 gives a row with no cells, which OrderListManager
// turns into its empty view.
const ProRow& Pro::orderRow(int orderNo) const {
  static const ProRow none;
  int series = orderSeries(orderNo);
  if (series == 0) return none;
  const ProArray& list = orderBottle(series);
  size_t index = static_cast<size_t>(orderIndex(orderNo));
  return index < list.size() ? list[index] : none;
}

// Rounds up when dividing by ten: order 10 gives 19 / 10 = 1, order 11 gives 20 / 10 = 2 and order
// 50 gives 59 / 10 = 5. A result of 0 marks an invalid number, which orderIndex and orderRow test
// for.
int Pro::orderSeries(int orderNo) {
  constexpr int per = RuleConstants::COLLECTION_COUNT_MAX;
  if (orderNo < 1 || orderNo > kOrderCount) return 0;
  return (orderNo + per - 1) / per;
}

// Position within the series, from 1 to 10: order 20 is in series 2, so it gives 20 - 10 = 10, and
// order 21 gives 21 - 20 = 1.
int Pro::orderIndex(int orderNo) {
  int series = orderSeries(orderNo);
  return series == 0 ? 0 : orderNo - (series - 1) * RuleConstants::COLLECTION_COUNT_MAX;
}

// Woods and flowers share one path because both tables hold plain strings; objects are read
// separately since their cells are ProCell values. An unknown kind, or a number outside the table,
// gives the empty name.
const std::string& Pro::itemName(int kind, int no) const {
  static const std::string none;
  if (no < 1) return none;
  size_t n = static_cast<size_t>(no);
  const TextTable* table = kind == RuleConstants::FRAME_PLANT_WOOD     ? &woodTextVec
                           : kind == RuleConstants::FRAME_PLANT_FLOWER ? &plantTextVec
                                                                       : nullptr;
  if (table) {
    return n < table->size() && table->at(n).size() > TEXT_NO_NAME ? table->at(n)[TEXT_NO_NAME]
                                                                   : none;
  }
  if (kind == RuleConstants::FRAME_OBJ && n < objEffectArray.size() &&
      objEffectArray[n].size() > TEXT_NO_NAME) {
    return objEffectArray[n][TEXT_NO_NAME].text();
  }
  return none;
}

// This table is not padded on loading, so its length depends on the file; a number past its end
// earns 0 points.
double Pro::get_shutoku_point(int no) const {
  return no >= 1 && static_cast<size_t>(no) < plantGetPointVec.size() ? plantGetPointVec[no] : 0;
}

double Pro::get_shutoku_point_wood(int no) const {
  return no >= 1 && static_cast<size_t>(no) < woodGetPointVec.size() ? woodGetPointVec[no] : 0;
}
