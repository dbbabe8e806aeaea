#pragma once

#include <memory>
#include <string>

#include "platform/display/Event.h"

namespace rt {

// What an HttpRequest reports: Event::COMPLETE when an answer arrived, IO_ERROR
// when none did (or, by default, when the server answered with a non-2xx
// status). The body is shared with the request, so copying the event is cheap.
class HttpEvent : public Event {
 public:
  static constexpr const char* IO_ERROR = "ioError";

  enum class Failure {
    None,
    Offline,     // the host setting is empty: the network is off
    BadUrl,      // not an http(s) address, or unusable characters in it
    Connect,     // refused, unreachable, name not resolved, TLS failure
    Timeout,     // no complete answer within the request's time-out
    HttpStatus,  // the server answered with a status outside 200-299
    TooLarge,    // the body passed the request's size limit
    Transfer,    // the connection broke or the answer was malformed
  };

  HttpEvent(std::string type, int status, Failure failure, std::string message,
            std::shared_ptr<const std::string> bytes)
      : Event(std::move(type)),
        status(status),
        failure(failure),
        message(std::move(message)),
        bytes_(bytes ? std::move(bytes) : std::make_shared<const std::string>()) {}

  int status = 0;  // 0 when no answer arrived
  Failure failure = Failure::None;
  std::string message;  // empty on success

  // The body as received.
  const std::string& bytes() const { return *bytes_; }
  // The body as UTF-8, invalid sequences replaced by U+FFFD.
  std::string text() const;

 private:
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace rt
