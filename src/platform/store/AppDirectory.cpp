/*
 * Keeps named files in one folder, with all disk access going through an IoBackend. File
 * operations check the name with validateName() before they touch a path. write() fills a
 * temporary file, syncs it, renames it over the target and syncs the folder, so the target holds
 * the old or the new content and not a mixture. shared() hands out one process-wide instance
 * rooted at defaultRoot(), until install() replaces it.
 */
#include "platform/store/AppDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/device/ProcessState.h"
#include "platform/device/Settings.h"

namespace rt {

namespace {

// write() adds a leading dot and ".tmp", so the longest name on disk has 205 bytes, within the 255
// that common file systems allow.
constexpr size_t kMaxNameBytes = 200;
constexpr size_t kReadChunk = 64 * 1024;

// A function-local static is built on first use, so it is ready even when another file's static
// initialiser gets here first.
std::string& rootOverride() {
  static std::string s;
  return s;
}

std::shared_ptr<AppDirectory>& sharedSlot() {
  static std::shared_ptr<AppDirectory> d;
  return d;
}

std::string stripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".". Both "/" and "." are their own
// parents, which tells callers to stop climbing.
std::string parentOf(const std::string& p) {
  auto pos = p.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return p.substr(0, pos);
}

IoStatus prefixed(const std::string& what, IoStatus s) {
  s.message = what + ": " + s.message;
  return s;
}

// Makes a directory's entries durable: open it, fsync, close.
IoStatus syncDirectory(IoBackend& io, const std::string& dir) {
  auto fd = io.open(dir, OpenMode::Directory);
  if (!fd) return fd.status();
  IoStatus s = io.fsync(fd.value());
  // Closes whether or not fsync() worked; an fsync error takes precedence over a close error.
  IoStatus c = io.close(fd.value());
  return s ? c : s;
}

IoStatus ensureDir(IoBackend& io, const std::string& dir, int depth) {
  auto st = io.stat(dir);
  if (st) {
    if (st.value().isDirectory) return {};
    return IoStatus::fail(IoErrc::Io, dir + " exists and is not a folder");
  }
  // Creation follows only from a missing folder; other errors, such as denied access, go back to
  // the caller.
  if (st.code() != IoErrc::NotFound) return st.status();
  if (depth > 64) return IoStatus::fail(IoErrc::Io, "folder nesting too deep: " + dir);
  std::string parent = parentOf(dir);
  if (parent != dir) {
    if (auto s = ensureDir(io, parent, depth + 1); !s) return s;
  }
  IoStatus m = io.mkdir(dir);
  // Another process may have made the folder since the stat(), so EEXIST counts as success.
  if (!m && m.sysErrno != EEXIST) return m;
  // The new folder's own entry must survive a power loss too.
  return syncDirectory(io, parent);
}

}  // namespace

AppDirectory::AppDirectory(std::string root, std::shared_ptr<IoBackend> io)
    : root_(stripTrailingSlashes(std::move(root))), io_(std::move(io)) {
  if (!io_) io_ = posixIo();
  // With an empty root, paths built as root_ + "/..." would point into the top folder of the file
  // system.
  if (root_.empty()) root_ = ".";
}

// Shares the backend and takes over the read limit. The folder itself is not made here; the first
// write() does that.
std::shared_ptr<AppDirectory> AppDirectory::subdirectory(const std::string& name) const {
  auto d = std::make_shared<AppDirectory>(root_ + "/" + name, io_);
  d->maxRead_ = maxRead_;
  return d;
}

// Refusing a leading dot also keeps names clear of write()'s temporary files. The empty test comes
// first because front() needs a character.
IoStatus AppDirectory::validateName(std::string_view name) {
  auto bad = [&](const char* why) {
    std::string shown;
    for (char c : name.substr(0, 60)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return IoStatus::fail(IoErrc::InvalidName, "invalid file name \"" + shown + "\": " + why);
  };
  if (name.empty()) return bad("empty");
  if (name.size() > kMaxNameBytes) return bad("too long");
  if (name.find('/') != std::string_view::npos) return bad("contains '/'");
  if (name.find('\0') != std::string_view::npos) return bad("contains NUL");
  if (name.find("..") != std::string_view::npos) return bad("contains \"..\"");
  if (name.front() == '.') return bad("starts with '.'");
  // The cast matters where char is signed: the UTF-8 byte C3 would be -61, below 0x20, and be
  // refused.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return bad("contains a control character");
  return {};
}

IoStatus AppDirectory::ensureExists() const {
  return ensureDir(*io_, root_, 0);
}

// Reads up to one byte past maxRead_ to tell a full-size file from one that is too large. With a
// limit of 100, a 100-byte file ends with a read of 0 bytes and passes, while 101 bytes give
// TooLarge.
IoResult<std::vector<uint8_t>> AppDirectory::read(const std::string& name) const {
  if (auto v = validateName(name); !v) return v;
  const std::string path = pathOf(name);
  auto fd = io_->open(path, OpenMode::Read);
  if (!fd) return fd.status();
  std::vector<uint8_t> out;
  IoStatus err;
  for (;;) {
    if (out.size() >= maxRead_ + 1) {
      err = IoStatus::fail(IoErrc::TooLarge,
                           path + " is larger than " + std::to_string(maxRead_) + " bytes");
      break;
    }
    size_t at = out.size();
    size_t want = static_cast<size_t>(std::min<uint64_t>(kReadChunk, maxRead_ + 1 - at));
    out.resize(at + want);
    auto r = io_->read(fd.value(), out.data() + at, want);
    if (!r) {
      err = prefixed("read " + path, r.status());
      out.resize(at);
      break;
    }
    // A read may return less than asked, so the buffer is cut to what arrived; zero means the end
    // of the file.
    out.resize(at + r.value());
    if (r.value() == 0) break;
  }
  IoStatus c = io_->close(fd.value());
  if (!err) return err;
  if (!c) return prefixed("close " + path, c);
  return out;
}

IoStatus AppDirectory::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  return write(name, bytes.data(), bytes.size());
}

IoStatus AppDirectory::write(const std::string& name, const void* data, size_t size) const {
  if (auto v = validateName(name); !v) return v;
  if (auto s = ensureExists(); !s) return prefixed("create folder " + root_, s);
  const std::string target = pathOf(name);
  // Lies in the target's own folder, so the rename stays within one file system, where POSIX
  // replaces the target atomically.
  const std::string tmp = root_ + "/." + name + ".tmp";
  IoBackend& io = *io_;

  auto fd = io.open(tmp, OpenMode::WriteNew);
  if (!fd) return prefixed("write " + target, fd.status());
  // Failures after the open, up to the rename, remove the temporary file and leave the target as
  // it was. stillOpen is false once close() was tried, even in vain, since a second close could
  // hit a reused descriptor.
  auto abandon = [&](IoStatus why, bool stillOpen) {
    if (stillOpen) io.close(fd.value());
    io.remove(tmp);
    return prefixed("write " + target, std::move(why));
  };

  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    auto w = io.write(fd.value(), p + done, size - done);
    if (!w) return abandon(w.status(), true);
    // Without this a backend that keeps returning 0 would loop forever.
    if (w.value() == 0) return abandon(IoStatus::fail(IoErrc::Io, "write made no progress"), true);
    done += w.value();
  }
  // The data must be on disk before the rename, or a power loss could leave the final name on an
  // incomplete file.
  if (auto s = io.fsync(fd.value()); !s) return abandon(s, true);
  if (auto s = io.close(fd.value()); !s) return abandon(s, false);
  if (auto s = io.rename(tmp, target); !s) return abandon(s, false);
  // Makes the rename itself durable. The new content is already in place, so an error here does
  // not mean the old file is still there.
  if (auto s = syncDirectory(io, root_); !s)
    return prefixed("sync folder after writing " + target, s);
  return {};
}

IoStatus AppDirectory::remove(const std::string& name) const {
  if (auto v = validateName(name); !v) return v;
  if (auto s = io_->remove(pathOf(name)); !s) return s;
  if (auto s = syncDirectory(*io_, root_); !s)
    return prefixed("sync folder after removing " + name, s);
  return {};
}

// Any failing stat() gives false, so false does not prove that the file is absent.
bool AppDirectory::exists(const std::string& name) const {
  if (!validateName(name)) return false;
  auto st = io_->stat(pathOf(name));
  return st && !st.value().isDirectory;
}

IoResult<double> AppDirectory::modificationDate(const std::string& name) const {
  if (auto v = validateName(name); !v) return v;
  auto st = io_->stat(pathOf(name));
  if (!st) return st.status();
  if (st.value().isDirectory)
    return IoStatus::fail(IoErrc::NotFound, pathOf(name) + " is a folder");
  return st.value().modifiedMs;
}

IoResult<uint64_t> AppDirectory::freeSpace() const {
  // The folder may not exist yet: ask the nearest ancestor that does.
  std::string p = root_;
  for (int i = 0; i < 64; ++i) {
    auto st = io_->stat(p);
    if (st) return io_->freeSpace(p);
    if (st.code() != IoErrc::NotFound) return st.status();
    std::string parent = parentOf(p);
    // Reached the top without finding an existing folder.
    if (parent == p) break;
    p = parent;
  }
  return IoStatus::fail(IoErrc::NotFound, "no existing folder above " + root_);
}

// The first source that is set wins: the override, the settings, XDG_DATA_HOME, then the home
// folder from HOME or the user database. Relative paths in the environment are ignored. The last
// resort is a folder relative to the working directory.
std::string AppDirectory::defaultRoot() {
  if (!rootOverride().empty()) return rootOverride();
  if (!settings().dataDir.empty()) return stripTrailingSlashes(settings().dataDir);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/')
    return stripTrailingSlashes(x) + "/verdalis";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  }
  if (home.empty()) return "verdalis-data";
  return stripTrailingSlashes(home) + "/.local/share/verdalis";
}

void AppDirectory::setDefaultRoot(std::string root) {
  rootOverride() = std::move(root);
}

// The root is fixed when the instance is first built, so a later setDefaultRoot() has no effect
// until install(nullptr) empties the slot.
std::shared_ptr<AppDirectory> AppDirectory::shared() {
  auto& d = sharedSlot();
  if (!d) d = std::make_shared<AppDirectory>(defaultRoot());
  return d;
}

void AppDirectory::install(std::shared_ptr<AppDirectory> dir) {
  sharedSlot() = std::move(dir);
}

namespace {
// Clears both the instance and the override, so that the next shared() works out its root afresh.
const ProcessReset kProcessReset("store folder", ResetOrder::Device, [] {
  AppDirectory::install(nullptr);
  AppDirectory::setDefaultRoot("");
});
}  // namespace

}  // namespace rt
