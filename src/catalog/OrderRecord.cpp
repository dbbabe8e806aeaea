/*
 * Does nothing without save data; otherwise resets the three order fields of the record before the
 * clock is reloaded.
 */
#include "catalog/OrderRecord.h"

#include "frame/Main.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace orderrecord {

void endGrowingOrder(Main& m) {
  if (!m.saveData) return;
  m.saveData->order_lv_save(1);
  m.saveData->order_no_save(0);
  m.saveData->order_seicho_point_save(0);
  if (m.statusManager) m.statusManager->_time_reload(1);
}

}  // namespace orderrecord
