#include "state/MyFileObject.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/device/ProcessState.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MfoSaveNotice.h"

using rt::Value;

namespace {

// Set in the record once the plain store of the same name has been merged, so that mergePlainStore
// skips it at later opens.
constexpr const char* kConvertedKey = "oldSharedObjectDataConvertedFlg";
// 64 MiB. The size is tested before each further chunk, so a file of exactly this size is still
// read to its end, while one byte more makes the reading fail.
constexpr uint64_t kMaxRecordBytes = 64ull << 20;
constexpr size_t kReadChunk = 64 * 1024;

// Content of the marker files. readStorage looks up the master file's date and does not read its
// bytes, so the file's existence is what carries the meaning.
const std::vector<uint8_t>& markerBytes() {
  static const std::vector<uint8_t> one = {0, 0, 0, 1};
  return one;
}

// A new record starts at counter 1, not 0: planOpen treats a counter above 0 as the stamp of the
// current layout.
Value freshRecord() {
  Value r = Value::object();
  r.set(mfo::COUNTER_KEY, 1);
  return r;
}

// The record's counter is read as 64 bits but loaded_iterator holds 32. A stored 3000000000
// becomes 2147483647 here instead of wrapping to a negative number that would lose against the
// other copy.
int clampCounter(int64_t c) {
  if (c > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (c < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(c);
}

}  // namespace

struct MyFileObject::Registry {
  ProcessFlags flags;
  std::map<std::string, std::shared_ptr<MyFileObject>> open;
  std::weak_ptr<rt::DisplayObjectContainer> app;
  std::weak_ptr<rt::Stage> stage;
  std::shared_ptr<MfoSaveNotice> notice;
  bool noticePending = false;  // a save failed before there was an application to tell it on
  std::weak_ptr<MyFileObject> dialogHolder;  // the store showing the reset dialog
  std::vector<std::string> resetNames;       // the stores a reset of single stores has reset
};

// Built on first use, so it exists even when a static initialiser in another source file asks for
// it first.
MyFileObject::Registry& MyFileObject::registry() {
  static Registry r;
  return r;
}

MyFileObject::ProcessFlags& MyFileObject::flags() {
  return registry().flags;
}

void MyFileObject::resetProcessState() {
  auto& r = registry();
  auto stores = std::move(r.open);
  for (auto& [name, s] : stores) {
    s->detachLifecycle();
    s->onDialogFrame_.reset();
    s->onInitButton_.reset();
    if (auto p = s->parent()) p->removeChild(*s);
  }
  r.open.clear();
  if (r.notice) r.notice->_remove();
  r.notice.reset();
  r.noticePending = false;
  r.dialogHolder.reset();
  r.resetNames.clear();
  r.flags = ProcessFlags{};
  r.app.reset();
  r.stage.reset();
}

// Stores may open before any application exists. This call catches up on what they had to put off:
// stage listeners, a pending reset dialog and a pending save notice.
void MyFileObject::setApplication(const std::shared_ptr<rt::DisplayObjectContainer>& app,
                                  const std::shared_ptr<rt::Stage>& stage) {
  auto& r = registry();
  // Stored before the loop because attachLifecycle and showDialog look the stage and application
  // up in the registry.
  r.app = app;
  r.stage = stage;
  // Iterates over a copy, so a store opened or closed as a result of these calls cannot invalidate
  // the loop.
  auto stores = r.open;
  for (auto& [name, s] : stores) {
    if (s->wantsLifecycle_) s->attachLifecycle();
    if (s->dialogPending_) s->showDialog();
  }
  if (r.noticePending) showSaveNotice();
}

// The escaped bytes are an ideographic space in UTF-8. They stand in a literal of their own
// because a hex escape takes in as many hex digits as follow it.
std::string MyFileObject::closedWarning(const std::string& name) {
  return "★警告対象★：" + name + "：クローズ宣言をしたものへアクセスしています" + "\xE3\x80\x80" +
         "再度getLocalをするまで処理は全て無効化されます";
}

// Recognises the full-screen ad by its class name, so this code needs no dependency on the ad's
// type.
bool MyFileObject::isZengamen(const rt::DisplayObject& obj) {
  return obj.className() == "Zengamen";
}

std::shared_ptr<MyFileObject> MyFileObject::getLocal(const std::string& name, Damage damage,
                                                     std::string shownName) {
  auto& r = registry();
  if (auto it = r.open.find(name); it != r.open.end()) return it->second;
  auto store = std::make_shared<MyFileObject>(name, damage, std::move(shownName));
  r.open[name] = store;
  store->open();
  return store;
}

// Does not save: changes since the last flush are dropped with the record. Holders of the old
// pointer keep a store that refuses writes and logs a warning until they call getLocal again.
void MyFileObject::close(const std::string& name) {
  auto& r = registry();
  auto it = r.open.find(name);
  if (it == r.open.end()) return;
  // Holds the store past the erase, which may have released the last other owner.
  std::shared_ptr<MyFileObject> s = it->second;
  r.open.erase(it);
  s->detachLifecycle();
  s->wantsLifecycle_ = false;
  s->dialogPending_ = false;
  s->data = Value();
  s->app_.reset();
  s->CLOSED_FLG = 1;
}

// Resets the open stores to new records and reports whether each one worked. It goes on after a
// failure, so one bad store does not keep the others from being reset. Names not open in this run
// are not touched.
bool MyFileObject::deleteALL() {
  bool all = true;
  auto stores = registry().open;
  for (auto& [name, s] : stores) {
    if (s->CLOSED_FLG) continue;
    // A secondary left unwritten would hold the old record with the higher counter and undo the
    // reset at the next start.
    const bool ok = s->initialize() && s->lastInitSecondaryOk_;
    all = all && ok;
  }
  return all;
}

bool MyFileObject::resetUnreadable(std::vector<std::string>* reset) {
  bool all = true;
  auto stores = registry().open;
  for (auto& [name, s] : stores) {
    if (s->CLOSED_FLG || s->damage_ != Damage::OwnRecord || !s->DENY_FLG) continue;
    // As deleteALL: a secondary left unwritten would bring the damaged pair back.
    if (!s->initialize() || !s->lastInitSecondaryOk_) {
      all = false;
      continue;
    }
    s->DENY_FLG = 0;
    s->primErrorFlg = s->secoErrorFlg = mfo::READ_OK;
    rt::logWarn(LOG_AREA, name + ": reset to an empty record, as neither copy could be read");
    if (reset) reset->push_back(s->shownName_.empty() ? name : s->shownName_);
  }
  return all;
}

MyFileObject::MyFileObject(std::string name, Damage damage, std::string shownName)
    : name_(std::move(name)), damage_(damage), shownName_(std::move(shownName)) {
  setClassName("MyFileObject");
  setVisible(false);
  stop();
  data = Value::object();
}

MyFileObject::~MyFileObject() = default;

bool MyFileObject::refuseWhenClosed() const {
  if (!CLOSED_FLG) return false;
  rt::logWarn(LOG_AREA, closedWarning(name_));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

using CopyReading = MyFileObject::CopyReading;

// A reading without a record. `missing` separates a copy that was never there from one that exists
// but can't be used, which open logs as a warning.
CopyReading unread(int reason, std::string why, bool missing = false) {
  CopyReading c;
  c.reason = reason;
  c.missing = missing;
  c.detail = std::move(why);
  return c;
}

// One AMF3 record file. `whole`: the file holds exactly the one value (the copies); legacy reserve
// files are read as the older layouts wrote them, one value and nothing else looked at.
CopyReading readAmfFile(const rt::AppDirectory& dir, const std::string& file, bool whole,
                        bool* closeFailed) {
  if (!rt::AppDirectory::validateName(file)) {
    return unread(mfo::READ_OTHER_ERROR, "\"" + file + "\" is not a usable file name");
  }
  rt::IoBackend& io = *dir.io();
  const std::string path = dir.pathOf(file);
  auto fd = io.open(path, rt::OpenMode::Read);
  if (!fd) {
    if (fd.code() == rt::IoErrc::NotFound) return unread(mfo::READ_NOT_FOUND, "missing", true);
    return unread(mfo::READ_IO_ERROR, "cannot open " + path + ": " + fd.message());
  }
  std::vector<uint8_t> bytes;
  CopyReading failed;
  for (;;) {
    if (bytes.size() > kMaxRecordBytes) {
      failed = unread(mfo::READ_OTHER_ERROR, path + " is larger than a record can be");
      break;
    }
    const size_t at = bytes.size();
    // Grows by a full chunk, reads into the new part, then shrinks to what arrived. With 100000
    // bytes on disk and full reads, the size goes 65536, 100000, and a read of 0 bytes ends the
    // loop.
    bytes.resize(at + kReadChunk);
    auto n = io.read(fd.value(), bytes.data() + at, kReadChunk);
    if (!n) {
      bytes.resize(at);
      failed = unread(mfo::READ_IO_ERROR, "cannot read " + path + ": " + n.message());
      break;
    }
    bytes.resize(at + n.value());
    if (n.value() == 0) break;
  }
  // The loop leaves by break rather than return so that the descriptor is closed on the failure
  // paths too.
  if (!io.close(fd.value())) *closeFailed = true;
  if (failed.reason != mfo::READ_OK) return failed;
  rt::amf3::DecodeResult res = whole ? rt::amf3::decodeWhole(bytes) : rt::amf3::decode(bytes);
  if (!res) {
    const int reason = res.error.kind == rt::amf3::DecodeErrc::Truncated ? mfo::READ_END_OF_DATA
                                                                         : mfo::READ_OTHER_ERROR;
    return unread(reason, path + ": " + rt::amf3::decodeErrcName(res.error.kind) + " at byte " +
                              std::to_string(res.error.offset) + ": " + res.error.message);
  }
  // A record is an object; anything else would silently swallow every key written to it.
  if (!res.value.isObject()) {
    return unread(mfo::READ_OTHER_ERROR, path + " holds " + rt::Value::kindName(res.value.kind()) +
                                             ", not a record object");
  }
  CopyReading c;
  c.record = std::move(res.value);
  return c;
}

// Reads the secondary copy. A damaged store that still yields data is taken as a record; if it is
// damaged and empty, it counts as unreadable rather than missing, so a lost save is not mistaken
// for a first run.
CopyReading readLocalStore(const std::string& storeName, bool* storeFailed) {
  auto store = rt::LocalStore::getLocal(storeName);
  const rt::IoStatus& err = store->openError();
  if (!err.ok() && err.code != rt::IoErrc::Damaged) {
    // Not a reason of this copy: the platform store itself cannot be used.
    *storeFailed = true;
    return unread(mfo::READ_OK, "the platform store cannot be read: " + err.message);
  }
  if (store->isEmpty()) {
    if (err.ok()) return unread(mfo::READ_NOT_FOUND, "empty", true);
    return unread(mfo::READ_OTHER_ERROR, err.message);
  }
  CopyReading c;
  // A deep copy, because this record may become the live one and its changes must not reach the
  // platform store before a flush.
  c.record = store->data().deepCopy();
  return c;
}

// Gathers what chooseOldCopy compares between first-layout copies: the counter and the file's
// date. If the date can't be read, `dated` is false and dateMs is 0, so the 0 must not be taken
// for a real time.
mfo::OldCopy oldCopyOf(const CopyReading& c, const rt::AppDirectory& dir, const std::string& file) {
  mfo::OldCopy o;
  if (!c.record) return o;
  o.read = true;
  o.counter = mfo::counterOf(*c.record);
  auto date = dir.modificationDate(file);
  o.dated = date.ok();
  o.dateMs = date.valueOr(0);
  return o;
}

// A copy whose record the next flush could not write and read again is not taken: the save
// after it would leave an unreadable copy with the higher counter.
void refuseUnwritable(CopyReading& c, const std::string& what) {
  std::string why;
  if (c.record && !mfo::readsBack(*c.record, MyFileObject::VERSION_NO, &why)) {
    c = unread(mfo::READ_OTHER_ERROR, what + ": " + why);
  }
}

std::string describe(const CopyReading& c) {
  if (c.record) return "counter " + std::to_string(mfo::counterOf(*c.record));
  if (c.missing) return c.detail == "empty" ? "empty" : "missing";
  return "unreadable (" + c.detail + ")";
}

}  // namespace

MyFileObject::Reading MyFileObject::readStorage(const std::string& name) {
  Reading r;
  auto dir = rt::AppDirectory::shared();
  bool closeFailed = false, storeFailed = false;
  auto master = dir->modificationDate(name + "_master");
  if (master.ok()) {
    r.layout = Reading::Layout::Current;
    r.prim = readAmfFile(*dir, name + "_prim", true, &closeFailed);
    r.seco = readLocalStore(name + "_seco", &storeFailed);
  } else if (master.code() == rt::IoErrc::NotFound) {
    r.layout = Reading::Layout::First;
    if (dir->exists(name + "_prim")) {
      r.prim = readAmfFile(*dir, name + "_prim", true, &closeFailed);
      r.primOld = oldCopyOf(r.prim, *dir, name + "_prim");
    } else {
      // Not read at all: no reason is recorded.
      r.prim.missing = true;
      r.prim.detail = "missing";
    }
    // The platform store is read even without the first layout's file, for the recovery of
    // copies whose master file is missing.
    const bool legacySecondary = dir->exists(name + "_seco");
    r.seco = readLocalStore(name + "_seco", &storeFailed);
    if (legacySecondary) r.secoOld = oldCopyOf(r.seco, *dir, name + "_seco");
  } else {
    // A folder that cannot be looked into is not a first run: initialising would write over
    // both copies.
    r.layout = Reading::Layout::Unusable;
    r.unusableDetail = "the master file cannot be looked up: " + master.message();
  }
  refuseUnwritable(r.prim, name + "_prim");
  refuseUnwritable(r.seco, name + "_seco");
  r.storageFailed = closeFailed || storeFailed;
  return r;
}

MyFileObject::OpenPlan MyFileObject::planOpen(const Reading& r) {
  OpenPlan p;
  if (r.layout == Reading::Layout::Unusable) {
    p.step = OpenStep::Unusable;
    p.why = "storage unusable: " + r.unusableDetail;
    return p;
  }
  const int64_t pc = r.prim.record ? mfo::counterOf(*r.prim.record) : 0;
  const int64_t sc = r.seco.record ? mfo::counterOf(*r.seco.record) : 0;
  // Copies stamped by a counter belong to the current layout and only its master file is
  // missing: they are taken as that layout's open would instead of initialising over them.
  const bool stamped = (r.prim.record && pc > 0) || (r.seco.record && sc > 0);
  if (r.layout == Reading::Layout::Current || stamped) {
    const mfo::OpenDecision d = mfo::decideOpen({r.prim.record.has_value(), pc, r.prim.reason},
                                                {r.seco.record.has_value(), sc, r.seco.reason});
    p.writeMaster = r.layout == Reading::Layout::First;
    const std::string prim = "primary " + describe(r.prim), seco = "secondary " + describe(r.seco);
    switch (d.taken) {
      case mfo::Taken::Primary:
      case mfo::Taken::Secondary: {
        const bool primary = d.taken == mfo::Taken::Primary;
        p.step = primary ? OpenStep::TakePrimary : OpenStep::TakeSecondary;
        // A copy that could not be read because of an I/O failure (not missing, not damaged)
        // may be the newer one: it is left alone rather than repaired over.
        const int otherReason = primary ? r.seco.reason : r.prim.reason;
        p.rewriteOther = d.rewriteOther && otherReason != mfo::READ_IO_ERROR && !r.storageFailed;
        if (r.prim.record && r.seco.record) {
          p.why = primary ? "the primary copy has the higher counter (" + prim + ", " + seco + ")"
                          : "the secondary copy's counter is as high or higher, and ties go to "
                            "the secondary (" +
                                prim + ", " + seco + ")";
        } else {
          p.why = std::string("only the ") + (primary ? "primary" : "secondary") +
                  " copy can be taken (" + prim + ", " + seco + ")";
        }
        const int64_t taken = primary ? pc : sc;
        // Re-basing writes over the other copy too, so it waits for the same conditions.
        p.rebaseCounter =
            mfo::counterNeedsRebase(taken) && otherReason != mfo::READ_IO_ERROR && !r.storageFailed;
        if (p.rebaseCounter) {
          p.rewriteOther = false;
          p.why += "; its write counter " + std::to_string(taken) + " starts again at " +
                   std::to_string(mfo::REBASED_COUNTER) + " in both copies";
        } else if (p.rewriteOther) {
          p.why += std::string("; the ") + (primary ? "secondary" : "primary") +
                   " copy is rewritten from it";
        }
        if (p.writeMaster) p.why += "; the missing master file is written again";
        break;
      }
      case mfo::Taken::FreshRefusing:
        p.step = OpenStep::NewRefusing;
        p.why = "neither copy can be read (" + prim + ", " + seco +
                "): a new record, saving off and the reset dialog";
        break;
      case mfo::Taken::Fresh:
        p.step = OpenStep::New;
        p.why = "neither copy holds a record (" + prim + ", " + seco + "): a new record";
        break;
    }
    return p;
  }
  p.oldCopy = mfo::chooseOldCopy(r.primOld, r.secoOld);
  if (p.oldCopy != mfo::COPY_NONE && !r.storageFailed) {
    p.step = OpenStep::MergeOld;
    p.why = std::string("no master file: the older layout's ") +
            (p.oldCopy == mfo::COPY_PRIMARY ? "primary" : "secondary") +
            " copy is merged into a new store";
  } else {
    p.step = OpenStep::Initialise;
    p.oldCopy = mfo::COPY_NONE;
    p.why = "no master file and no older copy: a new store is made";
  }
  return p;
}

const char* MyFileObject::stepName(OpenStep step) {
  switch (step) {
    case OpenStep::TakePrimary:
      return "prim";
    case OpenStep::TakeSecondary:
      return "seco";
    case OpenStep::NewRefusing:
      return "new, refusing writes";
    case OpenStep::New:
      return "new";
    case OpenStep::MergeOld:
      return "merge old copy";
    case OpenStep::Initialise:
      return "initialise";
    case OpenStep::Unusable:
      return "unusable";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Open

void MyFileObject::open() {
  auto& g = flags();
  dir_ = rt::AppDirectory::shared();
  app_ = registry().app;
  if (g.LESS_MEMORY_FLG) {
    data = Value::object();
    return;
  }
  if (!rt::AppDirectory::validateName(name_ + "_master") ||
      !rt::AppDirectory::validateName(rt::LocalStore::fileName(name_ + "_seco"))) {
    rt::logError(LOG_AREA, "unusable storage name \"" + name_ + "\"");
    data = Value::object();
    DENY_FLG = 1;
    return;
  }
  Reading reading = readStorage(name_);
  if (reading.storageFailed) g.LESS_MEMORY_FLG = 1;
  primErrorFlg = reading.prim.reason;
  secoErrorFlg = reading.seco.reason;
  for (const auto* c : {&reading.prim, &reading.seco}) {
    if (!c->record && !c->missing) {
      rt::logWarn(LOG_AREA, name_ + ": " + (c == &reading.prim ? "primary" : "secondary") +
                                " copy not taken: " + c->detail);
    }
  }
  const OpenPlan plan = planOpen(reading);
  rt::logInfo(LOG_AREA, name_ + ": " + plan.why);
  switch (plan.step) {
    case OpenStep::Unusable:
      g.LESS_MEMORY_FLG = 1;
      data = Value::object();
      break;
    case OpenStep::TakePrimary:
    case OpenStep::TakeSecondary:
      takeCopy(plan, reading);
      break;
    case OpenStep::NewRefusing:
      data = freshRecord();
      writeMarker(name_ + "_errorlog");
      DENY_FLG = 1;
      if (damage_ == Damage::WholeGame) g.ERROR_FLG = 1;
      break;
    case OpenStep::New:
      data = freshRecord();
      break;
    case OpenStep::MergeOld:
      mergeOldCopy(plan, reading);
      break;
    case OpenStep::Initialise:
      if (!initialize()) {
        data = freshRecord();
        DENY_FLG = 1;
        if (damage_ == Damage::WholeGame) g.ERROR_FLG = 1;
      }
      break;
  }
  if (!DENY_FLG && !g.LESS_MEMORY_FLG) {
    mergePlainStore();
    loadReserveData();
  }
  wantsLifecycle_ = true;
  attachLifecycle();
  if (g.ERROR_FLG || g.LESS_MEMORY_FLG || (DENY_FLG && damage_ == Damage::OwnRecord)) {
    viewAlertMessage();
  }
}

void MyFileObject::takeCopy(const OpenPlan& plan, Reading& reading) {
  const bool primary = plan.step == OpenStep::TakePrimary;
  data = std::move(*(primary ? reading.prim.record : reading.seco.record));
  loaded_iterator = clampCounter(mfo::counterOf(data));
  deleteErrorLog();
  // The extra write of the other copy writes the taken record unchanged, counter included.
  if (plan.rewriteOther) {
    std::string why;
    if (!writeCopy(!primary, &why)) {
      rt::logWarn(LOG_AREA, name_ + ": the lagging copy could not be rewritten: " + why);
    }
  }
  if (plan.rebaseCounter) rebaseCounter(primary);
  if (plan.writeMaster && !DENY_FLG && !flags().LESS_MEMORY_FLG) writeMarker(name_ + "_master");
}

void MyFileObject::rebaseCounter(bool primaryTaken) {
  const Value stored = data.get(mfo::COUNTER_KEY);
  data.set(mfo::COUNTER_KEY, mfo::REBASED_COUNTER);
  // The other copy first: until the taken one is rewritten too, the taken one keeps the
  // higher counter, and a crash in between leaves both holding the taken record.
  std::string why;
  if (writeCopy(!primaryTaken, &why) && writeCopy(primaryTaken, &why)) {
    rt::logWarn(LOG_AREA, name_ + ": write counter " + std::to_string(loaded_iterator) +
                              " started again at " + std::to_string(mfo::REBASED_COUNTER) +
                              " in both copies");
    loaded_iterator = mfo::REBASED_COUNTER;
    return;
  }
  data.set(mfo::COUNTER_KEY, stored);
  rt::logError(LOG_AREA, name_ + ": the write counter " + std::to_string(loaded_iterator) +
                             " cannot be started again (" + why + "); saves may stop counting up");
}

// Builds the new record from a fresh one with the old content written into it. The result of the
// write is not passed on: on failure the game plays on with the merged record in memory.
void MyFileObject::mergeOldCopy(const OpenPlan& plan, Reading& reading) {
  const Value& old =
      plan.oldCopy == mfo::COPY_PRIMARY ? *reading.prim.record : *reading.seco.record;
  Value record = freshRecord();
  mfo::writeRecordInData(record, old);
  // The merged record goes straight into both copies, and the master file only after them:
  // until it exists the copies still read as old ones, so a crash in between merges again
  // instead of initialising over the only copy of the old data.
  record.set(mfo::COUNTER_KEY, 0);
  record.set(mfo::VERSION_KEY, VERSION_NO);
  data = record;
  writeFreshCopies(data, true, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Copies

bool MyFileObject::writeCopy(bool primary, std::string* why) {
  return primary ? writePrimary(why) : writeSecondary(why);
}

bool MyFileObject::writePrimary(std::string* why) {
  data.set(mfo::VERSION_KEY, VERSION_NO);
  std::vector<uint8_t> bytes = rt::amf3::encode(data);
  // An empty result is the encoder's failure sign. Stopping here keeps an empty file from
  // replacing the last good copy.
  if (bytes.empty()) {
    if (why) *why = "the record cannot be written as AMF3 (nested too deep or too large)";
    return false;
  }
  rt::IoStatus s = dir_->write(name_ + "_prim", bytes);
  if (!s) {
    // A full disk is what makes storage unusable; other failures leave the old file whole.
    if (s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
    if (why) *why = s.message;
    return false;
  }
  return true;
}

// Counts as written only when the platform store reports so; a pending flush is a failure, since
// nothing yet shows that the data reached the disk.
bool MyFileObject::writeSecondary(std::string* why) {
  auto store = rt::LocalStore::getLocal(name_ + "_seco");
  Value target = store->data();
  // The platform store must not share containers with the live record, or changes made after
  // this flush would reach it without one.
  mfo::writeRecordInData(target, data.deepCopy());
  const auto status = store->flush();
  if (status == rt::LocalStore::FlushStatus::Written) return true;
  if (why) {
    *why = status == rt::LocalStore::FlushStatus::Pending ? "the platform store's flush is pending"
                                                          : store->lastFlushError().message;
  }
  return false;
}

bool MyFileObject::writeMarker(const std::string& file) {
  rt::IoStatus s = dir_->write(file, markerBytes());
  if (!s && s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
  if (!s) rt::logWarn(LOG_AREA, name_ + ": cannot write " + file + ": " + s.message);
  return s.ok();
}

// The error log marks a store whose copies could not be read, so it goes once a copy has been
// taken or new ones written.
void MyFileObject::deleteErrorLog() {
  const std::string file = name_ + "_errorlog";
  if (dir_->exists(file)) dir_->remove(file);
}

// Writes a whole record to both copies and then the master file. The secondary is tried even when
// the primary failed. A merge needs both copies written before the master; an initialisation needs
// just the primary and reports the secondary through secondaryWritten.
bool MyFileObject::writeFreshCopies(const Value& record, bool merging, bool* secondaryWritten) {
  std::vector<uint8_t> bytes = rt::amf3::encode(record);
  bool primOk = false;
  if (!bytes.empty()) {
    rt::IoStatus s = dir_->write(name_ + "_prim", bytes);
    if (!s && s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
    if (!s) rt::logWarn(LOG_AREA, name_ + ": cannot write the primary copy: " + s.message);
    primOk = s.ok();
  }
  auto store = rt::LocalStore::getLocal(name_ + "_seco");
  // Cleared first, so keys of the old record that the new one lacks do not survive in the
  // secondary.
  store->clear();
  Value target = store->data();
  mfo::writeRecordInData(target, record.deepCopy());
  const bool secOk = store->flush() == rt::LocalStore::FlushStatus::Written;
  if (secondaryWritten) *secondaryWritten = secOk;
  // The master file makes the copies current; it must not vouch for copies that were not
  // written (the primary would keep older content).
  if (!primOk || (merging && !secOk)) return false;
  if (!writeMarker(name_ + "_master")) return false;
  deleteErrorLog();
  return true;
}

// Replaces the record with a new one in memory and on disk. It does not look at DENY_FLG or
// ALERT_FLG, because the reset dialog calls it through deleteALL exactly when those have stopped
// ordinary saving.
bool MyFileObject::initialize() {
  if (refuseWhenClosed()) return false;
  // Cleared before the early return below, so deleteALL cannot read the result of an earlier call.
  lastInitSecondaryOk_ = false;
  if (flags().LESS_MEMORY_FLG) return false;
  data = freshRecord();
  const bool ok = writeFreshCopies(data, false, &lastInitSecondaryOk_);
  // Both copies now hold counter 1; the next flush must write a higher one, or the tie at the
  // next open would take the secondary and lose that save.
  if (ok && loaded_iterator < 1) loaded_iterator = 1;
  return ok;
}

// Gives the reason why a save must not happen, or an empty string when it may. The first two tests
// are process-wide and the last concerns this store alone.
std::string MyFileObject::refusal() const {
  const auto& g = flags();
  if (g.ALERT_FLG) return "saving is off since the reset dialog was shown";
  if (g.LESS_MEMORY_FLG) return "storage is unusable";
  if (DENY_FLG) return "this store could not be opened, so it is not written";
  return {};
}

bool MyFileObject::beginWrite() {
  if (refuseWhenClosed()) return false;
  if (const std::string why = refusal(); !why.empty()) {
    rt::logWarn(LOG_AREA, name_ + ": not saved: " + why);
    return false;
  }
  counterAtTop_ = loaded_iterator >= std::numeric_limits<int32_t>::max();
  if (!counterAtTop_) ++loaded_iterator;
  data.set(mfo::COUNTER_KEY, loaded_iterator);
  return true;
}

bool MyFileObject::counted(bool written) {
  if (!written || !counterAtTop_) return written;
  saveFailed(
      "the write counter is at its top, so this save may not count as newer than the "
      "other copy (the next start that can rewrite both copies starts it again)");
  return false;
}

bool MyFileObject::flush() {
  if (!beginWrite()) return false;
  const int copy = mfo::routeFlush(IGNORE_FLG, activationFlg, exitFlg);
  bool ok = false;
  std::string why;
  if (copy == mfo::COPY_PRIMARY) {
    ok = writePrimary(&why);
  } else if (copy == mfo::COPY_SECONDARY) {
    ok = writeSecondary(&why);
  }
  const int pinBefore = IGNORE_FLG;
  LAST_WRITE_NO = mfo::lastWriteAfterFlush(pinBefore, LAST_WRITE_NO, copy, ok);
  IGNORE_FLG = mfo::pinAfterFlush(pinBefore, LAST_WRITE_NO, copy, ok);
  if (copy == mfo::COPY_NONE) {
    rt::logInfo(LOG_AREA, name_ + ": nothing written while the app is deactivated");
  } else if (!ok) {
    saveFailed(std::string(copy == mfo::COPY_PRIMARY ? "primary" : "secondary") + " copy: " + why);
  }
  return counted(ok);
}

bool MyFileObject::flushBoth() {
  if (!beginWrite()) return false;
  std::string why;
  if (!writePrimary(&why)) {
    saveFailed("primary copy: " + why);
    return false;
  }
  if (!writeSecondary(&why)) {
    saveFailed("secondary copy: " + why);
    return false;
  }
  return counted(true);
}

void MyFileObject::saveFailed(const std::string& why) {
  rt::logError(LOG_AREA, name_ + ": the game could not be saved: " + why);
  showSaveNotice();
}

// Shown once per run however many saves fail, by whichever store fails first.
void MyFileObject::showSaveNotice() {
  auto& r = registry();
  if (r.flags.saveNoticeShown) return;
  auto app = r.app.lock();
  if (!app) {
    // Told as soon as there is somewhere to tell it.
    r.noticePending = true;
    return;
  }
  // Set before the notice is created, so missing artwork is not looked up again at each failed
  // save.
  r.flags.saveNoticeShown = true;
  r.noticePending = false;
  if (!r.notice) r.notice = MfoSaveNotice::create();
  if (r.notice) r.notice->_set(app);
}

// ---------------------------------------------------------------------------------------------
// Legacy merges

void MyFileObject::mergePlainStore() {
  auto plain = rt::LocalStore::getLocal(name_);
  if (data.get(kConvertedKey).asInt() != 0) return;
  if (plain->data().get("install").asInt() != 1) return;
  mfo::writeRecordInData(data, plain->data().deepCopy());
  // Set after the merge so that no value from the plain store can replace it. It reaches the disk
  // with the flush below; if that fails, the merge is repeated at the next open.
  data.set(kConvertedKey, 1);
  flush();
}

// Merges one of two legacy reserve files into the record and then deletes them. A file without a
// readable date is left out of the choice.
void MyFileObject::loadReserveData() {
  auto& g = flags();
  struct Reserve {
    std::string file;
    mfo::ReserveFile state;
    Value value;
  };
  Reserve r[2] = {{name_ + "_reserve1", {}, {}}, {name_ + "_reserve2", {}, {}}};
  for (Reserve& f : r) {
    auto date = dir_->modificationDate(f.file);
    if (!date.ok()) continue;  // missing: failed
    f.state.dateMs = date.value();
    bool closeFailed = false;
    CopyReading c = readAmfFile(*dir_, f.file, false, &closeFailed);
    if (closeFailed) g.LESS_MEMORY_FLG = 1;
    if (c.record) {
      f.state.read = true;
      f.value = std::move(*c.record);
    } else {
      rt::logWarn(LOG_AREA, name_ + ": legacy file " + f.file + " unreadable: " + c.detail);
      // An unreadable reserve file would fail again at each open, so it is removed, unless the
      // storage itself is failing and the file may be intact.
      if (!g.LESS_MEMORY_FLG) dir_->remove(f.file);
    }
  }
  // Returns 0 for none, or 1 or 2 for the file, hence the index pick - 1. With 2, r[1] is merged,
  // then reserve1 is removed if it was read, and reserve2 goes last.
  const int pick = mfo::chooseReserve(r[0].state, r[1].state, !g.LESS_MEMORY_FLG);
  if (pick == 0) return;
  const Value& chosen = r[pick - 1].value;
  mfo::writeRecordInData(data, chosen);
  // The files go only once their content is in a copy; a crash or a refused flush before that
  // merges them again at the next open.
  if (!flush() || g.LESS_MEMORY_FLG) return;
  // The file not chosen goes first: a crash between the two removals must leave the chosen
  // one, which merges again harmlessly, never the older one alone.
  for (int i = 0; i < 2; ++i)
    if (i != pick - 1 && r[i].state.read) dir_->remove(r[i].file);
  dir_->remove(r[pick - 1].file);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void MyFileObject::attachLifecycle() {
  if (lifecycleAttached_) return;
  auto stage = registry().stage.lock();
  if (!stage) return;
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  // Two listeners on the same event bracket the others: a save made by a listener that runs
  // between them is routed as deactivating, and one made after the last is routed as deactivated.
  onDeactivateFirst_ = stage->addEventListener(
      rt::Event::DEACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::DEACTIVATING;
      },
      DEACTIVATE_FIRST_PRIORITY);
  onDeactivateLast_ = stage->addEventListener(
      rt::Event::DEACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::DEACTIVATED;
      },
      DEACTIVATE_LAST_PRIORITY);
  onActivate_ = stage->addEventListener(
      rt::Event::ACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::ACTIVE;
      },
      ACTIVATE_PRIORITY);
  // exitFlg is not cleared by a later activation, so flushes after this event keep being routed as
  // exiting.
  onExiting_ = stage->addEventListener(
      rt::Event::EXITING,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->exitFlg = 1;
      },
      EXITING_PRIORITY);
  lifecycleAttached_ = true;
}

void MyFileObject::detachLifecycle() {
  onDeactivateFirst_.reset();
  onDeactivateLast_.reset();
  onActivate_.reset();
  onExiting_.reset();
  lifecycleAttached_ = false;
}

// ---------------------------------------------------------------------------------------------
// Reset dialog

std::shared_ptr<rt::DisplayObject> MyFileObject::dialogPart(const char* name) const {
  if (!alertClip_) return nullptr;
  return alertClip_->getChildByName(name);
}

void MyFileObject::viewAlertMessage() {
  auto& g = flags();
  if (g.ALERT_FLG) return;
  if (refuseWhenClosed()) return;
  auto holder = registry().dialogHolder.lock();
  if (damage_ == Damage::OwnRecord && DENY_FLG && !g.ERROR_FLG && !g.LESS_MEMORY_FLG) {
    // One dialog resets every store that cannot be read: one already up names this one too.
    if (holder && g.OWN_RESET_DIALOG && g.RESET_DIALOG_FLG != 3) {
      holder->showPanel(panelFrame(g.RESET_DIALOG_FLG == 2 ? FRAME_CONFIRM : FRAME_OFFER));
      return;
    }
    if (holder) holder->dismissDialog();
    g.OWN_RESET_DIALOG = true;
    showDialog();
    return;
  }
  // The whole game's reset covers the stores a dialog up would reset alone.
  if (holder && holder.get() != this) holder->dismissDialog();
  g.OWN_RESET_DIALOG = false;
  g.ALERT_FLG = 1;
  showDialog();
}

void MyFileObject::showDialog() {
  registry().dialogHolder = std::static_pointer_cast<MyFileObject>(shared_from_this());
  auto app = app_.lock();
  if (!app) {
    app = registry().app.lock();
    app_ = app;
  }
  if (!app) {
    // Saving has already stopped: show why as soon as there is somewhere to show it.
    dialogPending_ = true;
    return;
  }
  dialogPending_ = false;
  dialogApp_ = app;
  if (auto p = parent()) p->removeChild(*this);
  if (!alertClip_) {
    try {
      alertClip_ = rt::symbols().instantiateAs<rt::MovieClip>(ALERT_SYMBOL);
    } catch (const rt::SymbolError& e) {
      rt::logError(LOG_AREA, e.what());
    }
  }
  if (alertClip_) {
    if (auto p = alertClip_->parent()) p->removeChild(*alertClip_);
    alertClip_->setName(ALERT_NAME);
    addChild(alertClip_);
  }
  // On top, not beneath the screens: the player must see why saving stopped.
  setName(DIALOG_NAME);
  app->addChild(shared_from_this());
  setVisible(true);
  setX(0);
  setY(0);
  if (auto restart = dialogPart("restart_dialog")) restart->setVisible(false);
  registry().resetNames.clear();
  showPanel(panelFrame(FRAME_OFFER));
  hookInitButton();
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  onDialogFrame_ = addEventListener(rt::Event::ENTER_FRAME, [w](rt::Event&) {
    if (auto s = w.lock()) s->error_dialog_loop();
  });
  flags().RESET_DIALOG_FLG = 1;
  error_dialog_loop();
}

int MyFileObject::panelFrame(int wholeGameFrame) {
  if (!flags().OWN_RESET_DIALOG || wholeGameFrame == FRAME_FAILED) return wholeGameFrame;
  return wholeGameFrame == FRAME_OFFER ? FRAME_OWN_OFFER : FRAME_OWN_CONFIRM;
}

void MyFileObject::showPanel(int frame) {
  auto d = std::dynamic_pointer_cast<rt::MovieClip>(dialogPart("dialog"));
  if (!d) return;
  d->setVisible(true);
  d->gotoAndStop(frame);
  // The stores concerned, by the names the player knows: those that cannot be read, or once
  // reset, those the reset has emptied.
  std::vector<std::string> names = registry().resetNames;
  if (frame != FRAME_OWN_DONE) {
    names.clear();
    for (const auto& [name, s] : registry().open) {
      if (s->damage_ == Damage::OwnRecord && s->DENY_FLG && !s->CLOSED_FLG)
        names.push_back(s->shownName_.empty() ? name : s->shownName_);
    }
  }
  std::string shown;
  for (const std::string& n : names) shown += (shown.empty() ? "" : "、") + n;
  auto text = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(d->getChildByName("text"));
  auto field =
      text ? std::dynamic_pointer_cast<rt::TextField>(text->getChildByName("names")) : nullptr;
  if (field) field->setText(shown);
}

void MyFileObject::dismissDialog() {
  onDialogFrame_.reset();
  onInitButton_.reset();
  initButton_.reset();
  dialogPending_ = false;
  if (auto p = parent()) p->removeChild(*this);
  setVisible(false);
  auto& r = registry();
  if (r.dialogHolder.lock().get() == this) r.dialogHolder.reset();
  r.flags.RESET_DIALOG_FLG = 0;
  r.flags.OWN_RESET_DIALOG = false;
}

// Called again after each frame change because the new frame may hold another button instance. If
// it is the same one, the existing listener is kept, so one tap does not run _init_btn twice.
void MyFileObject::hookInitButton() {
  auto d = std::dynamic_pointer_cast<rt::MovieClip>(dialogPart("dialog"));
  if (!d) return;
  auto button = d->getChildByName("init_btn");
  if (!button || initButton_.lock() == button) return;
  initButton_ = button;
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  onInitButton_ = button->addEventListener(rt::MouseEvent::CLICK, [w](rt::Event&) {
    if (auto s = w.lock()) s->_init_btn();
  });
}

// Runs on each frame to keep the dialog above screens added later. It puts the store back if
// something took it off the application, and moves children only when the order is wrong.
void MyFileObject::error_dialog_loop() {
  auto app = dialogApp_.lock();
  if (!app) return;
  auto self = shared_from_this();
  if (parent() != app) app->addChild(self);
  std::shared_ptr<rt::DisplayObject> ad;
  for (const auto& child : app->children()) {
    if (child && isZengamen(*child)) {
      ad = child;
      break;
    }
  }
  // Counted after a possible re-adding above. With five children the top index is 4: the ad
  // belongs at 4 and the dialog at 3. Moving the dialog to 4 and then the ad to 4 pushes the
  // dialog down to 3.
  const int top = app->numChildren() - 1;
  if (ad) {
    // The full-screen ad stays above the dialog.
    if (app->getChildIndex(*this) != top - 1 || app->getChildIndex(*ad) != top) {
      app->setChildIndex(self, top);
      app->setChildIndex(ad, top);
    }
  } else if (app->getChildIndex(*this) != top) {
    app->setChildIndex(self, top);
  }
}

void MyFileObject::_init_btn() {
  auto& g = flags();
  if (g.RESET_DIALOG_FLG == 1) {
    showPanel(panelFrame(FRAME_CONFIRM));
    hookInitButton();
    g.RESET_DIALOG_FLG = 2;
  } else if (g.RESET_DIALOG_FLG == 2 && g.OWN_RESET_DIALOG) {
    const bool ok = resetUnreadable(&registry().resetNames);
    // The stores reset, by name; the game goes on saving as before.
    showPanel(ok ? FRAME_OWN_DONE : FRAME_FAILED);
    hookInitButton();
    if (ok) g.RESET_DIALOG_FLG = 3;
  } else if (g.RESET_DIALOG_FLG == 2) {
    if (!deleteALL()) {
      // Nothing was reset: say so and let the button try again, instead of a restart notice
      // that would start the player into the same broken storage.
      showPanel(FRAME_FAILED);
      hookInitButton();
      return;
    }
    if (auto restart = dialogPart("restart_dialog")) restart->setVisible(true);
    if (auto d = dialogPart("dialog")) d->setVisible(false);
    onInitButton_.reset();
    initButton_.reset();
    // The per-frame check stays: the restart notice must stay above later screens too.
    g.RESET_DIALOG_FLG = 3;
  } else if (g.RESET_DIALOG_FLG == 3 && g.OWN_RESET_DIALOG) {
    dismissDialog();
  }
}

namespace {
// Hands resetProcessState to the platform's process reset, in the group for game state, so a new
// run in the same process does not inherit open stores or flags.
const rt::ProcessReset kProcessReset("store files", rt::ResetOrder::Game,
                                     [] { MyFileObject::resetProcessState(); });
}  // namespace

// The reset dialog: its panel's faces (offer, confirm and failed for the whole game, then
// offer, confirm and done for single stores, whose names line the dialog test checks), its
// button and the restart notice.
RT_SYMBOL_NEEDS(MyFileObject,
                {.symbol = MyFileObject::ALERT_SYMBOL,
                 .child = "dialog",
                 .frames = MyFileObject::FRAME_OWN_DONE},
                {.symbol = MyFileObject::ALERT_SYMBOL, .child = "dialog.init_btn"},
                {.symbol = MyFileObject::ALERT_SYMBOL, .child = "restart_dialog"});
