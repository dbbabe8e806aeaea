/*
 * Keeps named data objects in memory and moves them to and from disk as whole files. getLocal()
 * finds a store in the process-wide registry or builds one, whose constructor checks the name and
 * loads the file. Changes then stay in memory until flush() encodes the whole object and hands it
 * to the folder's write. Open and flush errors are kept apart, so a good flush does not erase the
 * reason a load failed.
 */
#include "platform/store/LocalStore.h"

#include <map>

#include "platform/device/ProcessState.h"
#include "platform/store/Amf3.h"

namespace rt {

namespace {
std::map<std::string, std::shared_ptr<LocalStore>>& registry() {
  static std::map<std::string, std::shared_ptr<LocalStore>> r;
  return r;
}
}  // namespace

const char* flushStatusName(LocalStore::FlushStatus s) {
  switch (s) {
    case LocalStore::FlushStatus::Written:
      return "written";
    case LocalStore::FlushStatus::Pending:
      return "pending";
    case LocalStore::FlushStatus::Failed:
      return "failed";
  }
  return "?";
}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
  auto& r = registry();
  if (auto it = r.find(name); it != r.end()) return it->second;
  auto store = std::make_shared<LocalStore>(name, AppDirectory::shared()->subdirectory(kFolder));
  // A store with a bad name is not kept, so each call builds a fresh one. A damaged store is kept,
  // since it can still be flushed.
  if (store->usable_) r.emplace(name, store);
  return store;
}

void LocalStore::forgetAll() {
  registry().clear();
}

LocalStore::LocalStore(std::string name, std::shared_ptr<AppDirectory> folder)
    : name_(std::move(name)), dir_(std::move(folder)), data_(Value::object()) {
  // The check covers the name with ".sol" added, so an empty name fails for its leading dot, and
  // the 200-byte limit leaves 196 for the store name.
  if (auto v = AppDirectory::validateName(fileName(name_)); !v) {
    openError_ = v;
    usable_ = false;
    return;
  }
  load();
}

void LocalStore::load() {
  const std::string file = fileName(name_);
  auto bytes = dir_->read(file);
  if (!bytes) {
    if (bytes.code() != IoErrc::NotFound) openError_ = bytes.status();
    return;
  }
  const auto& b = bytes.value();
  auto damaged = [&](const std::string& why) {
    openError_ = IoStatus::fail(IoErrc::Damaged, "local store " + name_ + " (" +
                                                     dir_->pathOf(file) + ") is damaged: " + why);
  };
  if (b.empty()) return damaged("the file is empty");
  auto res = amf3::decodeWhole(b);
  if (!res) {
    return damaged(res.error.message + " at byte " + std::to_string(res.error.offset));
  }
  if (!res.value.isObject()) {
    return damaged(std::string("it holds ") + Value::kindName(res.value.kind()) +
                   ", not an object");
  }
  // Replaced only after all checks pass; on the earlier returns the empty object from the
  // constructor stays.
  data_ = std::move(res.value);
}

void LocalStore::clear() {
  // Keep the same object: values callers already took see it emptied.
  if (ObjectData* o = data_.objectData()) {
    o->members.clear();
    o->className.clear();
    o->dynamic = true;
    // Class name and layout are reset with the members, so the next flush writes a plain, empty
    // dynamic object.
    o->sealedCount = 0;
  }
}

bool LocalStore::isEmpty() const {
  const ObjectData* o = data_.objectData();
  return o == nullptr || o->members.empty();
}

LocalStore::FlushStatus LocalStore::flush() {
  if (!usable_) {
    flushError_ = openError_;
    return FlushStatus::Failed;
  }
  std::vector<uint8_t> bytes = amf3::encode(data_);
  // Even an empty object encodes to at least its marker byte, so no bytes means the encoding
  // failed.
  if (bytes.empty()) {
    flushError_ = IoStatus::fail(IoErrc::Io, "local store " + name_ + ": data cannot be encoded");
    return FlushStatus::Failed;
  }
  // Asked after encoding, so data that cannot be encoded fails even when flushes are deferred. The
  // data object is unchanged, and a later flush() writes it whole.
  if (dir_->io()->defersFlushes()) {
    flushError_ = IoStatus::fail(IoErrc::Injected, "local store " + name_ + ": flush pending");
    return FlushStatus::Pending;
  }
  if (IoStatus s = dir_->write(fileName(name_), bytes); !s) {
    flushError_ = std::move(s);
    return FlushStatus::Failed;
  }
  flushError_ = {};
  return FlushStatus::Written;
}

namespace {
// After this reset, getLocal() reads the files again, and changes never flushed survive only in
// stores someone still holds.
const ProcessReset kProcessReset("local stores", ResetOrder::Services,
                                 [] { LocalStore::forgetAll(); });
}  // namespace

}  // namespace rt
