#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"

namespace bench {

// A scratch folder on the real file system (durable writes: fsync of file and folder), removed
// at the end. VERDALIS_BENCH_DIR points it at a particular file system (the temporary directory
// may be a RAM disk).
struct ScratchDir {
  std::string path;
  explicit ScratchDir(const char* prefix = "verdalis-bench") {
    const char* where = std::getenv("VERDALIS_BENCH_DIR");
    std::string tmpl =
        (where && *where ? std::filesystem::path(where) : std::filesystem::temp_directory_path()) /
        (std::string(prefix) + "-XXXXXX");
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// A scratch folder installed as the app-private directory, with the game's stores starting as
// in a new run.
struct StoreScratch : ScratchDir {
  explicit StoreScratch(const char* prefix) : ScratchDir(prefix) {
    rt::LocalStore::forgetAll();
    rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(path));
    MyFileObject::resetProcessState();
  }
  ~StoreScratch() {
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    rt::AppDirectory::install(nullptr);
  }
};

}  // namespace bench
