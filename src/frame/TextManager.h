#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/EventDispatcher.h"

namespace rt {
class TextLoader;
}

// One table file of textfile/, read between frames. The text keeps CR alone as its line
// separator and loses the spaces, CRs and LFs around it; tabs are data and stay.
class TextLoader {
 public:
  explicit TextLoader(std::string fileName);
  ~TextLoader();
  TextLoader(const TextLoader&) = delete;
  TextLoader& operator=(const TextLoader&) = delete;

  const std::string& getText() const { return loadText; }
  void clearText() { loadText.clear(); }

  // True when the file cannot be read: such a loader never completes, so nobody may wait on it.
  bool isAbsent() const { return absentFlg; }
  // Loaded, or known never to load.
  bool isSettled() const { return loadFlg == 1 || absentFlg; }

  // CR LF and LF become CR; the run of spaces, CRs and LFs at either end goes.
  static std::string normalize(std::string_view raw);

  std::string fileName;
  std::string loadText;
  int loadFlg = 0;

 private:
  friend class TextManager;
  void start(std::function<void()> onLoaded);

  bool absentFlg = false;
  std::unique_ptr<rt::TextLoader> loader_;
  rt::ScopedListener listener_;
};

// The requested table texts by file name ("order_bottle_1.txt").
class TextManager {
 public:
  TextManager() = default;
  TextManager(const TextManager&) = delete;
  TextManager& operator=(const TextManager&) = delete;

  // Starts reading "textfile/" + name; a name added again replaces its loader.
  void addFile(const std::string& fileName);
  // "" for a name that is still loading, absent, cleared or was never added.
  std::string getLoadText(const std::string& fileName) const;
  void clearAllText();

  const TextLoader* loader(const std::string& fileName) const;
  bool isLoaded(const std::string& fileName) const;
  bool isAbsent(const std::string& fileName) const;
  // Every added file has loaded or is known to be absent: start-up may parse.
  bool isComplete() const;
  size_t pendingCount() const;

  // Called when the last pending file has loaded (not on add, even if nothing is pending).
  void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

 private:
  void loaded();

  std::map<std::string, std::unique_ptr<TextLoader>> loaders_;
  std::function<void()> onComplete_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
