#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/IoBackend.h"

namespace rt {

// The app-private storage folder: whole files by plain name.
//
// Names come from game code and from stored data, so they are checked: a
// name is one path component (no '/', no NUL, not empty, not "." or "..",
// no "..", no leading '.' (reserved for temporary files), at most 200
// bytes). A bad name is IoErrc::InvalidName and touches nothing.
//
// Every write is atomic and durable: the bytes go to "." + name + ".tmp" in
// the same folder, which is written whole, fsynced and closed, renamed over
// the target, and then the folder itself is fsynced. A crash at any point
// leaves the target either old or new, never mixed or empty; a stale
// temporary file may remain and is overwritten by the next write. A write
// reports failure when any step fails, including the final folder sync (the
// new content may then be in place but is not known to be durable).
//
// The folder is created (with its parents) on the first write. Everything
// goes through an IoBackend, so tests can inject faults (see FaultyIo).
class AppDirectory {
 public:
  // Files larger than this are refused by read() (outside input must not
  // make us allocate without bound).
  static constexpr uint64_t kDefaultMaxReadBytes = 64ull << 20;

  explicit AppDirectory(std::string root, std::shared_ptr<IoBackend> io = posixIo());

  const std::string& root() const { return root_; }
  const std::shared_ptr<IoBackend>& io() const { return io_; }
  // A folder below this one (same backend), e.g. for the local store.
  std::shared_ptr<AppDirectory> subdirectory(const std::string& name) const;

  IoResult<std::vector<uint8_t>> read(const std::string& name) const;
  IoStatus write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  IoStatus write(const std::string& name, const void* data, size_t size) const;
  // NotFound when there was nothing to remove.
  IoStatus remove(const std::string& name) const;
  // True only for an existing regular file of that name.
  bool exists(const std::string& name) const;
  // Milliseconds since the epoch.
  IoResult<double> modificationDate(const std::string& name) const;
  // Bytes free for this process where the folder lives (or would live).
  IoResult<uint64_t> freeSpace() const;
  // Creates the folder and missing parents.
  IoStatus ensureExists() const;

  void setMaxReadBytes(uint64_t n) { maxRead_ = n; }

  static IoStatus validateName(std::string_view name);
  std::string pathOf(const std::string& name) const { return root_ + "/" + name; }

  // --- The process-wide directory that game code uses. ---
  // Its root: the override if one was set, else the settings' data directory,
  // else $XDG_DATA_HOME/verdalis, else ~/.local/share/verdalis. Read when the
  // shared directory is first made, so hosts install settings before that.
  static std::string defaultRoot();
  static void setDefaultRoot(std::string root);  // "" clears the override
  // The shared directory, made on first use at defaultRoot() on the real file
  // system unless one was installed.
  static std::shared_ptr<AppDirectory> shared();
  // Hosts and tests install another (a temporary root, a fault backend);
  // nullptr goes back to the default. Local stores already open keep the
  // directory they were opened in (see LocalStore::forgetAll).
  static void install(std::shared_ptr<AppDirectory> dir);

 private:
  std::string root_;
  std::shared_ptr<IoBackend> io_;
  uint64_t maxRead_ = kDefaultMaxReadBytes;
};

}  // namespace rt
