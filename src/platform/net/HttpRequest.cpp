#include "platform/net/HttpRequest.h"

#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"

namespace rt {

HttpRequest::HttpRequest() : bytes_(std::make_shared<const std::string>()) {}

HttpRequest::~HttpRequest() {
  close();
}

void HttpRequest::load(const std::string& url, const HttpOptions& options) {
  close();
  url_ = url;
  status_ = 0;  // nothing of an earlier answer may pass for this one's
  bytes_ = std::make_shared<const std::string>();
  // The client forgets the callback when the transfer is cancelled, and the
  // destructor cancels it, so `this` is never used after destruction.
  transfer_ = http::detail::start(url, options, [this](http::detail::Result&& r) {
    transfer_ = 0;
    finish(r.status, r.failure, std::move(r.message), std::move(r.bytes));
  });
}

void HttpRequest::close() {
  if (transfer_ != 0) {
    http::detail::cancel(transfer_);
    transfer_ = 0;
  }
}

size_t HttpRequest::pendingCount() {
  return http::detail::activeCount();
}

void HttpRequest::settle(int maxHoldMs) {
  http::detail::settle(maxHoldMs);
}

std::string HttpRequest::text() const {
  return http::toValidUtf8(*bytes_);
}

void HttpRequest::finish(int status, HttpEvent::Failure failure, std::string message,
                         std::shared_ptr<const std::string> bytes) {
  status_ = status;
  bytes_ = bytes ? std::move(bytes) : std::make_shared<const std::string>();
  HttpEvent ev(failure == HttpEvent::Failure::None ? Event::COMPLETE : HttpEvent::IO_ERROR, status,
               failure, std::move(message), bytes_);
  dispatchEvent(ev);  // listeners may destroy this object: touch nothing after
}

}  // namespace rt
