#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/PopUpBase.h"

namespace maintest {

// Records every sound the dialogs built while it lives play (they still play).
class SoundLog {
 public:
  SoundLog() : saved_(PopUpBase::context()) {
    auto prev = saved_.playSE;
    PopUpBase::context().playSE = [log = log_, prev](const std::string& id) {
      log->push_back(id);
      if (prev) prev(id);
    };
  }
  ~SoundLog() { PopUpBase::context().playSE = saved_.playSE; }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  int count(const std::string& id) const {
    return static_cast<int>(std::count(log_->begin(), log_->end(), id));
  }
  const std::vector<std::string>& ids() const { return *log_; }
  void clear() { log_->clear(); }

 private:
  // Shared with the dialogs, which may outlive the log.
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  PopUpContext saved_;
};

}  // namespace maintest
