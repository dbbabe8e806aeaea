/*
 * Gives tests an HTTP server on the loopback address and a loop that waits for requests to end.
 * The constructor binds a free port, listens on a thread of its own and returns once the server
 * runs. The handler runs off the test's thread, so answers_ and targets_ are touched only under
 * mu_. settle drives the main loop on the caller's thread.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/MainLoop.h"
#include "platform/net/HttpRequest.h"

namespace webtest {

// A loopback server of pages: each test puts what a path answers; every request is logged
// with its raw target.
class PageServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "text/html; charset=utf-8";
  };

  PageServer() {
    // One request per connection, so no idle connection stays open.
    svr_.set_keep_alive_max_count(1);
    svr_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        std::lock_guard lk(mu_);
        targets_.push_back(req.target);
        // Looked up without the query, which only the logged target keeps, so one answer serves a
        // path whatever its query.
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          res.set_content("<title>404 Not Found</title>", "text/html");
          return;
        }
        // Copied, so the lock is released before the response is filled.
        a = it->second;
      }
      res.status = a.status;
      res.set_content(a.body, a.type);
    });
    port_ = svr_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PageServer() {
    // Makes listen_after_bind return; without it the join would wait for ever.
    svr_.stop();
    thread_.join();
  }

  void put(const std::string& path, Answer a) {
    std::lock_guard lk(mu_);
    answers_[path] = std::move(a);
  }
  void page(const std::string& path, const std::string& html) { put(path, {200, html}); }
  std::vector<std::string> targets() const {
    std::lock_guard lk(mu_);
    return targets_;
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> targets_;
};

// Runs between-frame work until nothing is on the wire (or `ms` of real time passed).
inline bool settle(int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    rt::mainloop::runBetweenFrames();
    if (rt::HttpRequest::pendingCount() == 0) {
      rt::mainloop::runBetweenFrames();  // what the last answer started
      // Counted again because an answer can start further requests, such as a page's pictures.
      if (rt::HttpRequest::pendingCount() == 0) return true;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace webtest
