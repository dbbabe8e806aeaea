#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace rt {
class HttpRequest;
class Timer;
}  // namespace rt
class AdHost;

// The ad NG list: address fragments, supplied by the maker's server once per run, that keep
// a link inside the ad that shows it. Fetched at construction; a failed or timed-out attempt
// (10 s on the game clock) is tried again 15 s after the attempt before it, until one answers.
// An answer outside 2xx, or larger than 64 KB, counts as a failure.
class AD_NG {
 public:
  static constexpr int TIMEOUT_MS = 10000;
  static constexpr int RETRY_MS = 15000;
  static constexpr size_t MAX_BYTES = 64 * 1024;

  AD_NG(const std::string& domain, std::weak_ptr<AdHost> main);
  ~AD_NG();
  AD_NG(const AD_NG&) = delete;
  AD_NG& operator=(const AD_NG&) = delete;

  // The entries in the order of the answer; empty until an answer.
  const std::vector<std::string>& get_ng_list() const { return entries_; }
  // One attempt.
  void check_start();
  // The entries of an answer: the text trimmed of spaces, CRs and LFs at its ends, split at
  // each CR LF; pieces are kept as they are (empty ones too).
  static std::vector<std::string> entriesOf(const std::string& answer);

  std::string url;

  int attempts() const { return attempts_; }
  bool done() const { return done_; }
  bool fetching() const { return request_ != nullptr; }

 private:
  void _complete(const std::string& text);
  void _error();
  void _abortLoading();
  void _check_start_loop();
  void detach();
  void waitForRetry();

  std::weak_ptr<AdHost> main_;
  std::vector<std::string> entries_;
  std::shared_ptr<rt::HttpRequest> request_;
  std::vector<rt::ScopedListener> requestListeners_;
  std::unique_ptr<rt::Timer> timeout_;
  std::unique_ptr<rt::Timer> retry_;
  rt::ScopedListener timeoutListener_;
  rt::ScopedListener retryListener_;
  int attempts_ = 0;
  bool done_ = false;
};
