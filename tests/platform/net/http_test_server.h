#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/device/MainLoop.h"

namespace http_test {

// A loopback server with the routes the HTTP tests need. "/hang" holds its
// connection until `release()`, so a client time-out can be provoked.
class Server {
 public:
  Server() {
    // One request per connection, so stop() never waits on an idle keep-alive.
    svr_.set_keep_alive_max_count(1);
    svr_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    svr_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    svr_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<title>404 Not Found</title>", "text/html");
    });
    svr_.Get("/latin1", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("caf\xE9 \xFF\xFE ok \xE3\x81", 12), "text/plain");
    });
    svr_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(8192, 'x'), "text/plain");
    });
    svr_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/secret");
    });
    svr_.Get("/to-hello",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Decoded parameters, one "key=value" per line in arrival order.
    svr_.Get(R"(/echo/(.*))", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = "path=" + req.matches[1].str() + "\n";
      for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
      res.set_content(out, "text/plain");
    });
    svr_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      res.set_content("late", "text/plain");
    });
    svr_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lk(mu_);
      cv_.wait_for(lk, std::chrono::seconds(10), [this] { return released_; });
      res.set_content("too late", "text/plain");
    });
    port_ = svr_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so wait for it.
    while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    release();
    svr_.stop();
    thread_.join();
  }
  void release() {
    std::lock_guard lk(mu_);
    released_ = true;
    cv_.notify_all();
  }
  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool released_ = false;
};

// Runs frames' between-frame work until `done` holds or `ms` real time passed.
inline bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rt::mainloop::runBetweenFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace http_test
