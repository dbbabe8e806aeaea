#pragma once

// A stand-in for the maker's two servers on a loopback port: the ad pages (footer banner,
// rectangle, the kinds the game does not place), the ad NG list, the own-company full-screen
// ad, the app wall's outside page, the install report, the movie address, the push
// registration, and the pages the game opens in the system browser (share, review, app
// pages). It logs every request with its raw target, so tests check each address on the wire,
// and it can be told to misbehave per path (status, garbage, huge body, delay, hang, title).
//
// Used by the tests (tests/ads) and by hand: `verdalis-maker` serves on a port and prints
// the command that points the game at it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace maker {

// How a path misbehaves (the first rule whose path prefix matches a request's path).
struct Fault {
  enum class Kind { Status, Garbage, Huge, Hang, Delay, Title, Body };
  Kind kind = Kind::Status;
  int status = 500;  // Status
  size_t bytes = 0;  // Huge: the body's size
  int delayMs = 0;   // Delay: before the ordinary answer
  std::string text;  // Title: the page's title; Body: the whole body
  int times = -1;    // how many requests it applies to (-1: all)

  static Fault make(Kind k) {
    Fault f;
    f.kind = k;
    return f;
  }
  static Fault withStatus(int s) {
    Fault f = make(Kind::Status);
    f.status = s;
    return f;
  }
  static Fault garbage() { return make(Kind::Garbage); }
  static Fault huge(size_t n) {
    Fault f = make(Kind::Huge);
    f.bytes = n;
    return f;
  }
  static Fault hang() { return make(Kind::Hang); }
  static Fault delay(int ms) {
    Fault f = make(Kind::Delay);
    f.delayMs = ms;
    return f;
  }
  static Fault title(std::string t) {
    Fault f = make(Kind::Title);
    f.text = std::move(t);
    return f;
  }
  static Fault body(std::string b) {
    Fault f = make(Kind::Body);
    f.text = std::move(b);
    return f;
  }
  Fault once() const {
    Fault f = *this;
    f.times = 1;
    return f;
  }
};

struct LoggedRequest {
  std::string path;    // decoded path
  std::string target;  // the raw request target, path and query as sent
  std::vector<std::pair<std::string, std::string>> query;  // decoded, in the order sent
  int status = 0;                                          // what was answered (0: still held)
  std::string value(const std::string& key) const;
};

class MakerServer {
 public:
  static constexpr const char* NG_LIST = "ads.verdalis-partner.test\r\n/ad/inner/\r\n";

  // port 0: any free port on 127.0.0.1.
  explicit MakerServer(int port = 0);
  ~MakerServer();
  MakerServer(const MakerServer&) = delete;
  MakerServer& operator=(const MakerServer&) = delete;

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& pathAndQuery) const {
    return "http://" + host() + pathAndQuery;
  }

  // Misbehaviour by path prefix; later rules for the same prefix replace earlier ones.
  void setFault(const std::string& pathPrefix, Fault f);
  void clearFaults();
  // Lets every held (Hang) request answer now, and later ones pass.
  void releaseHeld();
  int held() const;

  std::vector<LoggedRequest> requests() const;
  // The requests whose path begins with `prefix`.
  std::vector<LoggedRequest> requests(const std::string& prefix) const;
  size_t count(const std::string& prefix) const { return requests(prefix).size(); }
  void clearLog();

  // Called for every request as it is answered (the command-line tool prints them).
  void onRequest(std::function<void(const LoggedRequest&)> fn);

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  std::optional<Fault> faultFor(const std::string& path);

  std::unique_ptr<httplib::Server> svr_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::condition_variable cv_;
  bool released_ = false;
  bool stopping_ = false;
  int held_ = 0;
  std::vector<std::pair<std::string, Fault>> faults_;
  std::vector<LoggedRequest> log_;
  std::function<void(const LoggedRequest&)> onRequest_;
};

// The pages, as functions of the request (host: where links point).
namespace pages {
std::string banner(const std::string& host, int width, int variant);
std::string rectangle(const std::string& host, int width, int height, int variant);
std::string fullScreenAd(const std::string& host);
std::string appWall(const std::string& host);
std::string plainPage(const std::string& title, const std::string& text);
// PNG pictures the pages show, by name ("icon1".."icon3", "hero1".."hero3"); empty when unknown.
std::string picture(const std::string& name);
}  // namespace pages

}  // namespace maker
