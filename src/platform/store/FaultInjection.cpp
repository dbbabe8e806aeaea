/*
 * Wraps another storage backend and decides, call by call, whether an operation reaches it. Calls
 * other than truncate first go through admit(), which numbers and traces them, then returns a
 * scripted fault or success; only on success does the inner backend see the call, except that
 * close releases the descriptor anyway. Two maps are kept in step along the way: which path each
 * open descriptor belongs to, and what length each unsynced file would fall back to. enterCrash()
 * uses both to cut files back and release descriptors.
 */
#include "platform/store/FaultInjection.h"

#include <algorithm>

namespace rt {

FaultyIo::FaultyIo(std::shared_ptr<IoBackend> inner) : inner_(std::move(inner)) {
  if (!inner_) inner_ = posixIo();
}

// Closes what callers left open. After a crash the map is already empty, so no descriptor is
// closed twice.
FaultyIo::~FaultyIo() {
  for (const auto& [fd, path] : openFiles_) inner_->close(fd);
}

void FaultyIo::failAt(uint64_t index, IoErrc code, int sysErrno) {
  atIndex_[index] = {code, sysErrno};
}

void FaultyIo::failNth(IoOp kind, uint64_t nth, IoErrc code, int sysErrno) {
  atNth_[{static_cast<int>(kind), nth}] = {code, sysErrno};
}

void FaultyIo::failAll(IoOp kind, IoErrc code, int sysErrno) {
  always_[static_cast<int>(kind)] = {code, sysErrno};
}

void FaultyIo::tearWrite(uint64_t nthWrite, size_t bytes, Tear how) {
  tearSet_ = true;
  tearNth_ = nthWrite;
  tearBytes_ = bytes;
  tearHow_ = how;
}

// Indexes count from construction, not from this call: with k = 3, operations 0, 1 and 2 run and 3
// fails. If more than k have already run, the very next one crashes.
void FaultyIo::crashAfter(uint64_t k) {
  crashSet_ = true;
  crashAt_ = k;
}

void FaultyIo::crashNow() {
  if (!crashed_) enterCrash();
}

// The drop-unsynced setting, the open descriptors and the unsynced lengths also survive. Since
// counts go on, a fault set after 12 operations must use index 12 to hit the next one.
void FaultyIo::clearFaults() {
  atIndex_.clear();
  atNth_.clear();
  always_.clear();
  tearSet_ = false;
  crashSet_ = false;
  crashed_ = false;
  deferFlushes_ = false;
  readOnly_ = false;
}

// Calls the inner backend directly, so the crash's own truncates and closes are neither counted
// nor failed. Both maps end up empty, which keeps a later close() or the destructor from releasing
// a descriptor number that may have been reused.
void FaultyIo::enterCrash() {
  crashed_ = true;
  if (dropUnsynced_) {
    for (const auto& [path, len] : unsynced_) inner_->truncate(path, len);
  }
  unsynced_.clear();
  for (const auto& [fd, path] : openFiles_) inner_->close(fd);
  openFiles_.clear();
}

// The counters advance before any check, so failed operations use up numbers too. A crash outranks
// the other faults, then come the overall index, the nth of a kind and the whole kind; the first
// match is the one reported.
IoStatus FaultyIo::admit(IoOp kind, const std::string& what) {
  uint64_t index = count_++;
  uint64_t nth = byKind_[static_cast<int>(kind)]++;
  trace_.push_back(std::to_string(index) + " " + ioOpName(kind) + " " + what);
  if (crashSet_ && index >= crashAt_ && !crashed_) enterCrash();
  if (crashed_)
    return IoStatus::fail(IoErrc::Crashed, std::string("crashed before ") + ioOpName(kind));
  auto fail = [&](const Fault& f) {
    return IoStatus::fail(f.code, std::string("injected ") + ioOpName(kind) + " failure on " + what,
                          f.sysErrno);
  };
  if (auto it = atIndex_.find(index); it != atIndex_.end()) {
    // Copied out because erasing the entry, which makes the fault fire once, invalidates the
    // iterator.
    Fault f = it->second;
    atIndex_.erase(it);
    return fail(f);
  }
  if (auto it = atNth_.find({static_cast<int>(kind), nth}); it != atNth_.end()) {
    Fault f = it->second;
    atNth_.erase(it);
    return fail(f);
  }
  if (auto it = always_.find(static_cast<int>(kind)); it != always_.end()) return fail(it->second);
  return {};
}

namespace {
std::string fdName(const std::map<int, std::string>& open, int fd) {
  auto it = open.find(fd);
  return it == open.end() ? "fd " + std::to_string(fd) : it->second;
}
}  // namespace

namespace {
constexpr int kErofs = 30;
IoStatus readOnlyFailure(const std::string& what) {
  return IoStatus::fail(IoErrc::Io, "read-only file system: " + what, kErofs);
}
}  // namespace

IoResult<int> FaultyIo::open(const std::string& path, OpenMode mode) {
  if (auto s = admit(IoOp::Open, path); !s) return s;
  // Checked after admit(), so a refused operation is still numbered and a scripted fault wins over
  // the read-only one.
  if (readOnly_ && mode == OpenMode::WriteNew) return readOnlyFailure(path);
  auto r = inner_->open(path, mode);
  if (r) {
    openFiles_[r.value()] = path;
    // A truncation is as volatile as a write until synced.
    if (mode == OpenMode::WriteNew) unsynced_[path] = 0;
  }
  return r;
}

IoResult<size_t> FaultyIo::read(int fd, void* buf, size_t n) {
  if (auto s = admit(IoOp::Read, fdName(openFiles_, fd)); !s) return s;
  return inner_->read(fd, buf, n);
}

IoResult<size_t> FaultyIo::write(int fd, const void* buf, size_t n) {
  // Read before admit() advances the counter, so it is this write's own number.
  uint64_t nth = byKind_[static_cast<int>(IoOp::Write)];
  std::string path = fdName(openFiles_, fd);
  if (auto s = admit(IoOp::Write, path + " " + std::to_string(n) + " bytes"); !s) return s;
  // The first write since a sync records the size before any new byte lands, which is the length a
  // crash returns to. Later writes must not overwrite it: a file synced at 100 bytes and then
  // grown by two writes of 50 still falls back to 100.
  if (!unsynced_.count(path)) {
    auto st = inner_->stat(path);
    unsynced_[path] = st ? st.value().size : 0;
  }
  if (tearSet_ && nth == tearNth_) {
    tearSet_ = false;
    // The tear may lie past the end of the buffer. With a tear at 10, a 100-byte write stores 10
    // bytes and a 4-byte write stores all 4.
    size_t part = std::min(n, tearBytes_);
    size_t done = 0;
    while (done < part) {
      auto w = inner_->write(fd, static_cast<const char*>(buf) + done, part - done);
      if (!w || w.value() == 0) break;
      done += w.value();
    }
    switch (tearHow_) {
      case Tear::ShortWrite:
        return done;
      case Tear::Error:
        return IoStatus::fail(IoErrc::Injected, "injected torn write on " + path, 28 /* ENOSPC */);
      case Tear::Crash:
        // Runs after the partial bytes are stored, so dropping unsynced data removes them as well.
        enterCrash();
        return IoStatus::fail(IoErrc::Crashed, "crashed during write on " + path);
    }
  }
  return inner_->write(fd, buf, n);
}

IoStatus FaultyIo::fsync(int fd) {
  std::string path = fdName(openFiles_, fd);
  if (auto s = admit(IoOp::Fsync, path); !s) return s;
  IoStatus r = inner_->fsync(fd);
  // Only a sync that really happened makes the content durable; after a failed one the file is
  // still cut back on a crash.
  if (r) unsynced_.erase(path);
  return r;
}

IoStatus FaultyIo::close(int fd) {
  auto it = openFiles_.find(fd);
  std::string path = it == openFiles_.end() ? "fd " + std::to_string(fd) : it->second;
  IoStatus s = admit(IoOp::Close, path);
  // Must come before the iterator is used again: admit() may have entered the crash and cleared
  // the map it points into.
  if (crashed_) return s;  // the crash already released it
  // A failing close still releases the descriptor, as on Linux.
  if (it != openFiles_.end()) openFiles_.erase(it);
  IoStatus r = inner_->close(fd);
  // The injected failure takes precedence; otherwise the inner backend's result is reported.
  return s ? r : s;
}

IoStatus FaultyIo::rename(const std::string& from, const std::string& to) {
  if (auto s = admit(IoOp::Rename, from + " -> " + to); !s) return s;
  if (readOnly_) return readOnlyFailure(from);
  IoStatus r = inner_->rename(from, to);
  // The target's old content is gone, so its fallback length goes too, and the source's takes its
  // place. A temporary file created and renamed without an fsync carries length 0, so a crash that
  // drops unsynced data empties the target. Descriptors follow the new name so that a later fsync
  // clears the right entry.
  if (r) {
    unsynced_.erase(to);
    if (auto it = unsynced_.find(from); it != unsynced_.end()) {
      uint64_t len = it->second;
      unsynced_.erase(it);
      unsynced_[to] = len;
    }
    for (auto& [fd, path] : openFiles_)
      if (path == from) path = to;
  }
  return r;
}

IoStatus FaultyIo::remove(const std::string& path) {
  if (auto s = admit(IoOp::Remove, path); !s) return s;
  if (readOnly_) return readOnlyFailure(path);
  IoStatus r = inner_->remove(path);
  if (r) unsynced_.erase(path);
  return r;
}

IoStatus FaultyIo::mkdir(const std::string& path) {
  if (auto s = admit(IoOp::Mkdir, path); !s) return s;
  if (readOnly_) return readOnlyFailure(path);
  return inner_->mkdir(path);
}

IoResult<FileInfo> FaultyIo::stat(const std::string& path) {
  if (auto s = admit(IoOp::Stat, path); !s) return s;
  return inner_->stat(path);
}

IoResult<uint64_t> FaultyIo::freeSpace(const std::string& path) {
  if (auto s = admit(IoOp::FreeSpace, path); !s) return s;
  return inner_->freeSpace(path);
}

// Skips admit(), so it has no number and appears in no trace, but it still respects the crashed
// state.
IoStatus FaultyIo::truncate(const std::string& path, uint64_t size) {
  if (crashed_) return IoStatus::fail(IoErrc::Crashed, "crashed before truncate");
  return inner_->truncate(path, size);
}

}  // namespace rt
