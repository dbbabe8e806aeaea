#pragma once

// Private to rt_net: the process-wide libcurl multi handle behind HttpRequest. libcurl (and
// the TLS libraries it starts) is started with the first transfer that goes on the wire.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"

namespace rt::http::detail {

struct Result {
  int status = 0;
  HttpEvent::Failure failure = HttpEvent::Failure::None;
  std::string message;
  std::shared_ptr<const std::string> bytes;
};

using Done = std::function<void(Result&&)>;

// Starts a transfer (or queues its failure) and returns its id; `done` runs
// from the poller on the main thread, at most once, unless cancelled first.
uint64_t start(const std::string& url, const HttpOptions& options, Done done);
void cancel(uint64_t id);

// Number of transfers started and not yet finished or cancelled.
size_t activeCount();
// Whether libcurl has been started in this process.
bool libcurlStarted();

// Waits (real time) for the transfers under way, delivering their outcomes as a poll does,
// until none is left that has held the wait for less than `maxHoldMs` in all.
void settle(int maxHoldMs);

}  // namespace rt::http::detail
