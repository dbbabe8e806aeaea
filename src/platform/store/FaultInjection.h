#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/IoBackend.h"

namespace rt {

// A storage backend for tests: passes every operation to an inner backend
// (the real file system by default), numbers them from 0, and fails the ones
// a test asks for. Used through the same AppDirectory and LocalStore API as
// the real backend, so a test can script a run and then repeat it with a
// "crash" at every operation index in turn:
//
//   FaultyIo probe;  run(probe);  uint64_t n = probe.opCount();
//   for (uint64_t k = 0; k <= n; ++k) { FaultyIo f; f.crashAfter(k); run(f); check(); }
//
// Crash model: once crashed, every operation fails with IoErrc::Crashed and
// reaches nothing, as after a power loss; open descriptors are released.
// Files already written stay as they are (a torn temporary file may remain),
// unless dropUnsyncedOnCrash is set: then every file written since its last
// fsync is cut back to the length it had when last synced (a rename carries
// that state to the new name), which is what a lost page cache does and what
// makes a missing fsync visible. Lost directory entries are not modelled.
class FaultyIo final : public IoBackend {
 public:
  enum class Tear {
    Crash,       // the bytes before the tear reach the file, then the power goes
    Error,       // the bytes before the tear reach the file, then the write fails
    ShortWrite,  // only those bytes are written and reported: the caller must loop
  };

  explicit FaultyIo(std::shared_ptr<IoBackend> inner = posixIo());
  ~FaultyIo() override;

  // Operations attempted so far (failed ones included), overall and by kind.
  uint64_t opCount() const { return count_; }
  uint64_t opCount(IoOp kind) const { return byKind_[static_cast<int>(kind)]; }
  // "index kind path" per operation, for failure messages.
  const std::vector<std::string>& trace() const { return trace_; }

  // The operation with this overall index fails once.
  void failAt(uint64_t index, IoErrc code = IoErrc::Injected, int sysErrno = 5 /* EIO */);
  // The nth (from 0) operation of a kind fails once.
  void failNth(IoOp kind, uint64_t nth, IoErrc code = IoErrc::Injected, int sysErrno = 5);
  // Every operation of a kind fails from now on (e.g. a full disk for writes).
  void failAll(IoOp kind, IoErrc code = IoErrc::Injected, int sysErrno = 5);
  // The nth (from 0) write is torn after `bytes` bytes.
  void tearWrite(uint64_t nthWrite, size_t bytes, Tear how = Tear::Crash);
  // The first k operations run; operation k and every later one fail.
  void crashAfter(uint64_t k);
  void crashNow();
  bool crashed() const { return crashed_; }
  void setDropUnsyncedOnCrash(bool on) { dropUnsynced_ = on; }
  // Local-store flushes report "pending" while set.
  void setDeferFlushes(bool on) { deferFlushes_ = on; }
  // A read-only file system while set: opening for writing, renames, removals and new folders
  // fail with EROFS (IoErrc::Io); reading goes on.
  void setReadOnly(bool on) { readOnly_ = on; }
  // Forgets every fault and the crashed state; counts go on.
  void clearFaults();

  IoResult<int> open(const std::string& path, OpenMode mode) override;
  IoResult<size_t> read(int fd, void* buf, size_t n) override;
  IoResult<size_t> write(int fd, const void* buf, size_t n) override;
  IoStatus fsync(int fd) override;
  IoStatus close(int fd) override;
  IoStatus rename(const std::string& from, const std::string& to) override;
  IoStatus remove(const std::string& path) override;
  IoStatus mkdir(const std::string& path) override;
  IoResult<FileInfo> stat(const std::string& path) override;
  IoResult<uint64_t> freeSpace(const std::string& path) override;
  IoStatus truncate(const std::string& path, uint64_t size) override;
  bool defersFlushes() const override { return deferFlushes_; }

 private:
  struct Fault {
    IoErrc code;
    int sysErrno;
  };
  // Numbers the operation and returns the failure to report, if any.
  IoStatus admit(IoOp kind, const std::string& what);
  void enterCrash();

  std::shared_ptr<IoBackend> inner_;
  uint64_t count_ = 0;
  uint64_t byKind_[kIoOpCount] = {};
  std::vector<std::string> trace_;

  std::map<uint64_t, Fault> atIndex_;
  std::map<std::pair<int, uint64_t>, Fault> atNth_;
  std::map<int, Fault> always_;
  bool tearSet_ = false;
  uint64_t tearNth_ = 0;
  size_t tearBytes_ = 0;
  Tear tearHow_ = Tear::Crash;
  bool crashSet_ = false;
  uint64_t crashAt_ = 0;
  bool crashed_ = false;
  bool dropUnsynced_ = false;
  bool deferFlushes_ = false;
  bool readOnly_ = false;

  std::map<int, std::string> openFiles_;      // fd -> path, for descriptors written through
  std::map<std::string, uint64_t> unsynced_;  // path -> length at its last fsync
};

}  // namespace rt
