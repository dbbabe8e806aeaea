#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/store/Value.h"

// The decisions of the redundant local store, kept free of I/O so that each can be checked as a
// table: which copy an open takes, which copy a flush writes, how a flush pins the store, and
// which legacy copy a first open or a reserve merge keeps.
namespace mfo {

// Copy numbers, as stored in IGNORE_FLG and LAST_WRITE_NO.
inline constexpr int COPY_NONE = 0;
inline constexpr int COPY_PRIMARY = 1;
inline constexpr int COPY_SECONDARY = 2;

// Why a copy could not be read (primErrorFlg, secoErrorFlg).
inline constexpr int READ_OK = 0;
inline constexpr int READ_NOT_FOUND = 1;
inline constexpr int READ_END_OF_DATA = 2;
inline constexpr int READ_IO_ERROR = 3;
inline constexpr int READ_OTHER_ERROR = 4;

// The keys the store keeps in every record itself: the write counter that decides which copy
// is newer, and the version of the store that wrote the record.
inline constexpr const char* COUNTER_KEY = "savelastIterator";
inline constexpr const char* VERSION_KEY = "used_mfo_version_no_logx";

// activationFlg values.
inline constexpr int ACTIVE = 0;
inline constexpr int DEACTIVATING = 1;
inline constexpr int DEACTIVATED = 2;

// A copy that an open tried to read.
struct CopyRead {
  bool read = false;     // the copy's record was obtained
  int64_t counter = 0;   // its savelastIterator (0 when absent)
  int reason = READ_OK;  // non-zero when the read recorded why it failed
};

enum class Taken { Primary, Secondary, FreshRefusing, Fresh };

struct OpenDecision {
  Taken taken = Taken::Fresh;
  bool rewriteOther = false;  // write the taken record into the other copy too
  // Neither copy readable for stated reasons: write the error marker, refuse writes, alert.
  bool markError = false;
};

// A copy lagging by more than this is rewritten from the taken one at open.
inline constexpr int64_t REPAIR_LEAD = 5;

// A taken counter that saves cannot go on raising (near the top of its 32-bit range, where it
// would stop and tie with the other copy, or below 0) starts again from REBASED_COUNTER in both
// copies at open. Far more room than any run uses is left above MAX_RAISED_COUNTER.
inline constexpr int64_t MAX_RAISED_COUNTER = int64_t{1} << 30;
inline constexpr int REBASED_COUNTER = 1;
bool counterNeedsRebase(int64_t counter);

OpenDecision decideOpen(const CopyRead& prim, const CopyRead& seco);

// The copy a flush writes (COPY_NONE: nothing, the flush fails).
int routeFlush(int ignoreFlg, int activationFlg, int exitFlg);

// LAST_WRITE_NO after a flush that tried `attempted` (COPY_NONE for an empty flush).
int lastWriteAfterFlush(int ignoreFlg, int lastWriteNo, int attempted, bool ok);

// IGNORE_FLG after that flush. An empty flush pins an unpinned store to the copy it wrote last;
// a failed write pins the store to the other copy, whose content is intact, so that saving
// goes on where it can.
int pinAfterFlush(int ignoreFlg, int lastWriteNo, int attempted, bool ok);

// A copy of the first layout found by an open without a master file.
struct OldCopy {
  bool read = false;
  bool dated = false;  // its modification date could be read
  double dateMs = 0;
  int64_t counter = 0;
  // An old copy is one that was read, dated, and never stamped by a counter.
  bool isOld() const { return read && dated && counter == 0; }
};

// COPY_PRIMARY, COPY_SECONDARY or COPY_NONE: both old gives the later date, the secondary on
// equal dates.
int chooseOldCopy(const OldCopy& prim, const OldCopy& seco);

// A legacy reserve file: read or failed, with its date.
struct ReserveFile {
  bool read = false;
  double dateMs = 0;
};

// 1 or 2 for the file whose value is merged, 0 for none: the later date wins, the first file
// on equal dates.
int chooseReserve(const ReserveFile& first, const ReserveFile& second, bool storageUsable);

// The counter a copy competes with: its savelastIterator as an integer, 0 when absent.
int64_t counterOf(const rt::Value& record);

// Whether the record, as a flush writes it (with the store's own counter and version keys),
// reads back as the same value; false with the reason when it does not.
bool readsBack(const rt::Value& record, const char* version, std::string* why);

// The copy rule: `v` as it is stored at `key` of `target`. Untyped lists become new lists whose
// elements follow the same rule, null and undefined become null, everything else is stored
// as it is. A list reached more than once is copied once and the copy is reached as often, so
// the work and the result grow with the record's bytes, not with the paths through it.
class RuleCopier {
 public:
  rt::Value copy(const rt::Value& v, int depth = 0);

 private:
  std::unordered_map<const void*, rt::Value> done_;
};

void writeInData(rt::Value& target, const std::string& key, const rt::Value& v);
// Every key of `source` into `target`, sharing kept across keys too.
void writeRecordInData(rt::Value& target, const rt::Value& source);
rt::Value copyByRule(const rt::Value& v);

}  // namespace mfo
