#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/net/HttpEvent.h"

namespace rt {

struct HttpOptions {
  // Whole request, connect included, in real milliseconds (the wire does not
  // follow the virtual clock). Clamped to 1 ms .. 10 min.
  int timeoutMs = 30000;
  size_t maxBodyBytes = 4u << 20;
  // By default an answer outside 200-299 is an IO_ERROR (status and body
  // still on the event); a page viewer that shows error pages turns this off.
  bool failOnHttpStatus = true;
};

// One GET of a text resource, URLLoader-like. `load` starts the transfer and
// returns at once; the outcome arrives as exactly one event (Event::COMPLETE
// or HttpEvent::IO_ERROR) during a later rt::mainloop::runBetweenFrames(),
// never inside `load`. After `close()` or destruction nothing more is heard.
//
// Hold it in a std::shared_ptr when listeners may drop the last reference
// while an event is being dispatched.
class HttpRequest : public EventDispatcher, public std::enable_shared_from_this<HttpRequest> {
 public:
  HttpRequest();
  ~HttpRequest() override;

  // Starts a GET of an absolute http or https URL, closing any transfer still
  // running. Fails (asynchronously) while the network is off.
  void load(const std::string& url, const HttpOptions& options = {});
  // Abandons a running transfer: a late answer is ignored, no event fires.
  void close();

  bool loading() const { return transfer_ != 0; }
  const std::string& url() const { return url_; }
  // Outcome of the current load: 0 / empty until it finished, and after failures
  // that got no answer.
  int status() const { return status_; }
  const std::string& bytes() const { return *bytes_; }
  std::string text() const;

  std::shared_ptr<EventDispatcher> keepAlive() override { return weak_from_this().lock(); }

  // Requests started and not yet answered, failed or closed, in the whole process: tests and
  // hosts wait on it to let the wire settle.
  static size_t pendingCount();
  // Lets the wire settle: waits in real time, delivering outcomes as a between-frame poll
  // does, until no request is under way that has held such waits for less than `maxHoldMs`
  // in all. The headless host calls it before every frame, so a quick server's answer comes
  // at the virtual time it was asked for, and a server that never answers holds only once.
  static void settle(int maxHoldMs = 2000);

 private:
  friend struct HttpRequestAccess;
  void finish(int status, HttpEvent::Failure failure, std::string message,
              std::shared_ptr<const std::string> bytes);

  uint64_t transfer_ = 0;
  std::string url_;
  int status_ = 0;
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace rt
