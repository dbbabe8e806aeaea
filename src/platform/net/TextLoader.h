#pragma once

#include <memory>
#include <string>

#include "platform/device/MainLoop.h"
#include "platform/display/EventDispatcher.h"

namespace rt {

// Loads a packaged text file, as a URL loader does: load() starts, and
// Event::COMPLETE follows on a later frame (from a main-loop poller, never
// inside load()), with `data` holding the file's bytes unchanged (UTF-8; CR
// LF, LF and CR line ends kept for the caller to split).
//
// A file that is missing or unreadable, or a path that is not a plain
// relative path inside the root, never completes and dispatches nothing:
// the game relies on that for tables it asks for but does not ship.
//
// Paths are relative to the data root, e.g. "textfile/order_bottle_1.txt":
// no leading '/', no "." or ".." components, no empty components, no NUL or
// backslash, and the resolved file must lie inside the root. The root is
// the one set with setRoot(), else $VERDALIS_SOURCE_DIR, else the source
// folder the build was made from.
class TextLoader : public EventDispatcher {
 public:
  // Files larger than this are treated as unreadable.
  static constexpr size_t kMaxBytes = 16u << 20;

  TextLoader() = default;
  ~TextLoader() override;

  // Starts loading; a load still pending is dropped first.
  void load(const std::string& path);
  // Drops a pending load: no COMPLETE follows.
  void close();

  bool complete() const { return complete_; }
  bool pending() const { return poller_ != 0; }
  const std::string& path() const { return path_; }

  // The text of the last completed load.
  std::string data;

  static std::string root();
  static void setRoot(std::string root);  // "" goes back to the default
  static bool isValidPath(const std::string& path);

 private:
  std::string path_;
  std::string pendingText_;
  bool complete_ = false;
  mainloop::PollerId poller_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
