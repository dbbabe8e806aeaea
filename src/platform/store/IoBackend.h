#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace rt {

// Why a storage call failed. Storage never throws across its API: every call
// returns an IoStatus or an IoResult the caller inspects.
enum class IoErrc {
  Ok = 0,
  InvalidName,  // a file name that is not a plain name inside the folder
  NotFound,
  NoSpace,
  TooLarge,  // a file bigger than the reader accepts
  Damaged,   // the bytes were read but do not hold what they should
  Io,        // any other operating-system failure
  Injected,  // a failure injected by a test backend
  Crashed,   // the test backend is "powered off"
};

const char* ioErrcName(IoErrc c);

struct IoStatus {
  IoErrc code = IoErrc::Ok;
  int sysErrno = 0;
  std::string message;

  bool ok() const { return code == IoErrc::Ok; }
  explicit operator bool() const { return ok(); }
  static IoStatus success() { return {}; }
  static IoStatus fail(IoErrc c, std::string msg, int err = 0) { return {c, err, std::move(msg)}; }
};

template <class T>
class IoResult {
 public:
  IoResult(T v) : value_(std::move(v)) {}         // NOLINT: implicit success
  IoResult(IoStatus s) : status_(std::move(s)) {  // NOLINT: implicit failure
    if (status_.ok()) status_ = IoStatus::fail(IoErrc::Io, "failure without a reason");
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const IoStatus& status() const { return status_; }
  IoErrc code() const { return status_.code; }
  const std::string& message() const { return status_.message; }
  // Only after checking ok().
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

 private:
  std::optional<T> value_;
  IoStatus status_;
};

// What the storage layer asks of the operating system, one call per
// operation, so a test backend can count, fail or "crash" any one of them.
enum class IoOp { Open, Read, Write, Fsync, Close, Rename, Remove, Mkdir, Stat, FreeSpace };
inline constexpr int kIoOpCount = 10;
const char* ioOpName(IoOp op);

enum class OpenMode {
  Read,       // existing file, read only
  WriteNew,   // create or truncate, write only
  Directory,  // an existing directory, opened only to fsync it
};

struct FileInfo {
  bool isDirectory = false;
  uint64_t size = 0;
  double modifiedMs = 0;  // ms since the epoch
};

class IoBackend {
 public:
  virtual ~IoBackend() = default;
  virtual IoResult<int> open(const std::string& path, OpenMode mode) = 0;
  // Reads at most n bytes; 0 means end of file.
  virtual IoResult<size_t> read(int fd, void* buf, size_t n) = 0;
  // May write fewer than n bytes; the caller loops.
  virtual IoResult<size_t> write(int fd, const void* buf, size_t n) = 0;
  virtual IoStatus fsync(int fd) = 0;
  virtual IoStatus close(int fd) = 0;
  virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
  virtual IoStatus remove(const std::string& path) = 0;
  virtual IoStatus mkdir(const std::string& path) = 0;
  virtual IoResult<FileInfo> stat(const std::string& path) = 0;
  // Bytes available to this process on the file system holding path.
  virtual IoResult<uint64_t> freeSpace(const std::string& path) = 0;
  // Cuts a file to a length. Not part of normal storage work: the fault
  // backend uses it to drop data a power loss would take with it.
  virtual IoStatus truncate(const std::string& path, uint64_t size) = 0;
  // True when a local-store flush should report "pending" instead of writing
  // (never on a real file system; a test backend can ask for it).
  virtual bool defersFlushes() const { return false; }
};

// The real file system through POSIX calls (EINTR retried, close-on-exec).
class PosixIo final : public IoBackend {
 public:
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
};

// The process-wide POSIX backend.
std::shared_ptr<IoBackend> posixIo();

}  // namespace rt
