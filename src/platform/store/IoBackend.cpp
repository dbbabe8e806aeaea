/*
 * Carries out the storage operations with one POSIX call each, repeated only where a signal can
 * interrupt it, and turns failures into IoStatus values. Failed calls pass errno through
 * fromErrno(), which picks the error category and builds the message; successes return the plain
 * value. The backend holds no state of its own, so one shared instance serves all callers. The two
 * name functions supply the words used in messages and traces.
 */
#include "platform/store/IoBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

const char* ioErrcName(IoErrc c) {
  switch (c) {
    case IoErrc::Ok:
      return "ok";
    case IoErrc::InvalidName:
      return "invalid name";
    case IoErrc::NotFound:
      return "not found";
    case IoErrc::NoSpace:
      return "no space";
    case IoErrc::TooLarge:
      return "too large";
    case IoErrc::Damaged:
      return "damaged";
    case IoErrc::Io:
      return "i/o error";
    case IoErrc::Injected:
      return "injected fault";
    case IoErrc::Crashed:
      return "crashed";
  }
  // Reached only by a value outside the enumeration. With no default label, a compiler can warn
  // when a new code lacks a name.
  return "?";
}

const char* ioOpName(IoOp op) {
  switch (op) {
    case IoOp::Open:
      return "open";
    case IoOp::Read:
      return "read";
    case IoOp::Write:
      return "write";
    case IoOp::Fsync:
      return "fsync";
    case IoOp::Close:
      return "close";
    case IoOp::Rename:
      return "rename";
    case IoOp::Remove:
      return "remove";
    case IoOp::Mkdir:
      return "mkdir";
    case IoOp::Stat:
      return "stat";
    case IoOp::FreeSpace:
      return "freeSpace";
  }
  return "?";
}

namespace {

// Codes without a category of their own stay IoErrc::Io, so callers needing the exact cause must
// look at sysErrno. A path component that is not a directory counts as NotFound, and an exhausted
// quota as NoSpace.
IoStatus fromErrno(const char* what, const std::string& path, int err) {
  IoErrc c = IoErrc::Io;
  if (err == ENOENT || err == ENOTDIR) c = IoErrc::NotFound;
  if (err == ENOSPC || err == EDQUOT) c = IoErrc::NoSpace;
  std::string msg = std::string(what);
  if (!path.empty()) msg += " " + path;
  msg += ": ";
  msg += std::strerror(err);
  return IoStatus::fail(c, std::move(msg), err);
}

}  // namespace

IoResult<int> PosixIo::open(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::WriteNew:
      // O_TRUNC empties an existing file at once, before any write. To keep the old content until
      // the new is complete, write under another name and rename.
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case OpenMode::Directory:
      flags |= O_RDONLY | O_DIRECTORY;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fromErrno("open", path, errno);
  return fd;
}

IoResult<size_t> PosixIo::read(int fd, void* buf, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, buf, n);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return fromErrno("read", "", errno);
  // Negative results are gone by here, so the cast cannot turn -1 into a huge size. The count may
  // be below n even before the end of the file.
  return static_cast<size_t>(r);
}

IoResult<size_t> PosixIo::write(int fd, const void* buf, size_t n) {
  ssize_t r;
  do {
    r = ::write(fd, buf, n);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return fromErrno("write", "", errno);
  return static_cast<size_t>(r);
}

IoStatus PosixIo::fsync(int fd) {
  int r;
  do {
    r = ::fsync(fd);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return fromErrno("fsync", "", errno);
  return {};
}

IoStatus PosixIo::close(int fd) {
  // Linux releases the descriptor even when close reports EINTR: never retry.
  if (::close(fd) < 0 && errno != EINTR) return fromErrno("close", "", errno);
  return {};
}

IoStatus PosixIo::rename(const std::string& from, const std::string& to) {
  // Replaces an existing target in one step. The message names only the source, though a NotFound
  // may also come from the target's folder.
  if (::rename(from.c_str(), to.c_str()) < 0) return fromErrno("rename", from, errno);
  return {};
}

IoStatus PosixIo::remove(const std::string& path) {
  if (::unlink(path.c_str()) < 0) return fromErrno("remove", path, errno);
  return {};
}

IoStatus PosixIo::mkdir(const std::string& path) {
  // Makes one level only, so parents must exist. An existing folder fails with EEXIST, reported as
  // IoErrc::Io.
  if (::mkdir(path.c_str(), 0755) < 0) return fromErrno("mkdir", path, errno);
  return {};
}

IoResult<FileInfo> PosixIo::stat(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) < 0) return fromErrno("stat", path, errno);
  FileInfo fi;
  fi.isDirectory = S_ISDIR(st.st_mode);
  fi.size = static_cast<uint64_t>(st.st_size);
  // Whole milliseconds: the integer division drops the rest, so 5 s and 1,999,999 ns give 5001.
  fi.modifiedMs = static_cast<double>(st.st_mtim.tv_sec) * 1000.0 +
                  static_cast<double>(st.st_mtim.tv_nsec / 1000000);
  return fi;
}

IoResult<uint64_t> PosixIo::freeSpace(const std::string& path) {
  struct statvfs vs {};
  if (::statvfs(path.c_str(), &vs) < 0) return fromErrno("statvfs", path, errno);
  // f_bavail leaves out blocks reserved for privileged users, and it counts in units of f_frsize.
  // Both are widened before multiplying: 2,000,000 blocks of 4096 bytes make 8,192,000,000, which
  // would overflow 32 bits.
  return static_cast<uint64_t>(vs.f_bavail) * static_cast<uint64_t>(vs.f_frsize);
}

IoStatus PosixIo::truncate(const std::string& path, uint64_t size) {
  if (::truncate(path.c_str(), static_cast<off_t>(size)) < 0)
    return fromErrno("truncate", path, errno);
  return {};
}

std::shared_ptr<IoBackend> posixIo() {
  // Built on the first call, so static initialisers in other source files can use it too.
  static std::shared_ptr<IoBackend> io = std::make_shared<PosixIo>();
  return io;
}

}  // namespace rt
