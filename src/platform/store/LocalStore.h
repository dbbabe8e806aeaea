#pragma once

#include <memory>
#include <string>

#include "platform/store/AppDirectory.h"
#include "platform/store/IoBackend.h"
#include "platform/store/Value.h"

namespace rt {

// The platform key-value local store: one dynamic data object per name,
// kept on disk only when the owner flushes it.
//
// On disk: the folder "#localstore" inside the app-private directory holds
// one file per store, named <name>.sol. The file is exactly one AMF3 value
// (rt::amf3::encode of the data object, an object marker 0x0A at byte 0)
// and nothing else: trailing bytes, or a value that is not an object, make
// the file damaged. A store that was never flushed has no file. Files are
// written with AppDirectory's atomic durable write, so a file is always a
// whole earlier flush.
//
// Opening reads the file once. A missing file gives an empty data object and
// no error; a damaged or unreadable file gives an empty data object and
// openError() saying why, and stays untouched on disk until the next flush
// writes over it. Changes, clear() included, live in memory until flush().
class LocalStore {
 public:
  enum class FlushStatus {
    Written,  // the whole data object is on disk
    Pending,  // nothing was written yet (only a test backend asks for this)
    Failed,   // nothing was written; see lastFlushError()
  };

  static constexpr const char* kFolder = "#localstore";

  // The store of that name, opened in the shared AppDirectory on first use;
  // later calls in the run return the same store. A name that is not a plain
  // file name gives a store whose openError() says so and that never writes.
  static std::shared_ptr<LocalStore> getLocal(const std::string& name);
  // Forgets every open store, as a new run would (tests; a store still held
  // elsewhere keeps working on its own).
  static void forgetAll();
  // The file name of a store inside its folder.
  static std::string fileName(const std::string& name) { return name + ".sol"; }

  const std::string& name() const { return name_; }
  // The data object. Values share their container, so what callers change
  // through the returned value is the store's data.
  Value data() const { return data_; }
  // Empties the data object in memory.
  void clear();
  bool isEmpty() const;
  // Writes the data object now, whole, and says whether it reached the disk.
  FlushStatus flush();

  const IoStatus& openError() const { return openError_; }
  const IoStatus& lastFlushError() const { return flushError_; }
  // The folder holding this store's file (for its existence and date).
  const std::shared_ptr<AppDirectory>& directory() const { return dir_; }

  LocalStore(std::string name, std::shared_ptr<AppDirectory> folder);  // use getLocal

 private:
  void load();

  std::string name_;
  std::shared_ptr<AppDirectory> dir_;
  Value data_;
  IoStatus openError_;
  IoStatus flushError_;
  bool usable_ = true;
};

const char* flushStatusName(LocalStore::FlushStatus s);

}  // namespace rt
