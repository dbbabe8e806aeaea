/*
 * Answers GET requests on a loopback port from httplib's threads and keeps a log of them. Each
 * request goes through handle(), which parses the raw query, logs the request and picks a fault
 * under mu_, waits if the fault asks for it, then answers with the fault's body or the page chosen
 * by path. The mutex mu_ guards the log, the fault rules, the callback and the flags that cv_
 * waiters watch. Shutdown has an order: waiting handlers are woken before httplib is stopped and
 * the thread joined.
 */
#include "MakerServer.h"

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace maker {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding, as the maker's pages read their keys: %XX bytes, '+' a space.
std::string decode(const std::string& s) {
  // A '%' without two hex digits after it stays as it is, so malformed input is kept rather than
  // refused. For "%E5" the digits 14 and 5 give 14 * 16 + 5 = 229, one byte of a longer UTF-8
  // character.
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2])));
      i += 2;
    } else if (s[i] == '+') {
      out.push_back(' ');
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Splits the raw target before decoding, so an encoded "%26" or "%3D" stays inside its key or
// value. Order and duplicates are kept: "/x?a=1&&b&a=2" gives (a,1), (b,""), (a,2), the empty part
// being skipped.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& target) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t q = target.find('?');
  if (q == std::string::npos) return out;
  std::string rest = target.substr(q + 1);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t amp = rest.find('&', start);
    std::string part =
        rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!part.empty()) {
      // Without '=', eq is npos and substr(0, eq) takes the whole part as the key.
      size_t eq = part.find('=');
      out.emplace_back(decode(part.substr(0, eq)),
                       eq == std::string::npos ? std::string() : decode(part.substr(eq + 1)));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return out;
}

bool startsWith(const std::string& s, const std::string& p) {
  return s.compare(0, p.size(), p) == 0;
}
bool endsWith(const std::string& s, const std::string& p) {
  // The size test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the suffix.
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Yields the fallback when the key is absent, has no leading number or lies outside 1..4096, which
// also bounds the sizes computed from it. Trailing text is ignored: "640px" gives 640. The
// fallback itself isn't range-checked, so callers may pass 0.
int intOf(const LoggedRequest& r, const std::string& key, int fallback) {
  const std::string v = r.value(key);
  if (v.empty()) return fallback;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str() || n < 1 || n > 4096) return fallback;
  return static_cast<int>(n);
}

// Maps the number onto 1..3: xram=7 gives 7 % 3 + 1 = 2, and a missing xram gives 1.
int variantOf(const LoggedRequest& r) {
  return intOf(r, "xram", 0) % 3 + 1;
}

std::string replaceTitle(std::string html, const std::string& title) {
  size_t a = html.find("<title>");
  size_t b = html.find("</title>");
  if (a == std::string::npos || b == std::string::npos || b < a) return html;
  // The 7 is the length of "<title>"; both tags stay and only the text between them changes.
  return html.substr(0, a + 7) + title + html.substr(b);
}

}  // namespace

std::string LoggedRequest::value(const std::string& key) const {
  // The first of duplicate keys wins. An absent key and an empty value both come back as an empty
  // string.
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return {};
}

MakerServer::MakerServer(int port) : svr_(std::make_unique<httplib::Server>()) {
  // One request per connection: stop() never waits on an idle keep-alive.
  svr_->set_keep_alive_max_count(1);
  // A connection a client gave up before sending anything must not hold a thread (and the
  // server's stop) for long.
  svr_->set_read_timeout(0, 200000);
  svr_->set_keep_alive_timeout(1);
  // One pattern takes every path, so handle() does the routing itself and unknown paths are logged
  // too.
  svr_->Get(R"(/.*)",
            [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
  if (port == 0) {
    port_ = svr_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = svr_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  // Thrown before the thread starts, so a failed constructor leaves nothing to join.
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  // The port is bound already, so port_ is final before the thread runs. The loop below keeps the
  // constructor from returning until the server is running.
  thread_ = std::thread([this] { svr_->listen_after_bind(); });
  while (!svr_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MakerServer::~MakerServer() {
  {
    // The flag changes under the lock so that a handler between testing its condition and going to
    // sleep can't miss the wake-up. Without this step join() could wait out a Hang's 30 seconds.
    std::lock_guard lk(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  svr_->stop();
  thread_.join();
}

void MakerServer::setFault(const std::string& pathPrefix, Fault f) {
  std::lock_guard lk(mu_);
  for (auto& [p, old] : faults_) {
    if (p == pathPrefix) {
      // The replaced rule keeps its place in the list, which matters because faultFor() takes the
      // first match: "/ad/" set before "/ad/inner/" covers both.
      old = std::move(f);
      return;
    }
  }
  faults_.emplace_back(pathPrefix, std::move(f));
}

void MakerServer::clearFaults() {
  std::lock_guard lk(mu_);
  faults_.clear();
}

void MakerServer::releaseHeld() {
  {
    std::lock_guard lk(mu_);
    released_ = true;
  }
  cv_.notify_all();
}

int MakerServer::held() const {
  std::lock_guard lk(mu_);
  return held_;
}

std::vector<LoggedRequest> MakerServer::requests() const {
  std::lock_guard lk(mu_);
  return log_;
}

std::vector<LoggedRequest> MakerServer::requests(const std::string& prefix) const {
  std::lock_guard lk(mu_);
  std::vector<LoggedRequest> out;
  for (const auto& r : log_)
    if (startsWith(r.path, prefix)) out.push_back(r);
  return out;
}

void MakerServer::clearLog() {
  std::lock_guard lk(mu_);
  log_.clear();
}

void MakerServer::onRequest(std::function<void(const LoggedRequest&)> fn) {
  std::lock_guard lk(mu_);
  onRequest_ = std::move(fn);
}

// The caller must hold mu_, since this may change faults_.
std::optional<Fault> MakerServer::faultFor(const std::string& path) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!startsWith(path, it->first)) continue;
    // Copied before the erase below, which would destroy the rule. With times = 2 the first
    // request lowers it to 1, the second to 0 and removes the rule; a negative count is left
    // alone.
    Fault f = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return f;
  }
  return std::nullopt;
}

void MakerServer::handle(const httplib::Request& req, httplib::Response& res) {
  LoggedRequest r;
  r.path = req.path;
  r.target = req.target;
  r.query = queryOf(req.target);
  size_t index = 0;
  std::optional<Fault> fault;
  {
    std::lock_guard lk(mu_);
    // Logged before any waiting, so a held request is already visible with status 0. The rule's
    // count is also used up on arrival, not when the answer goes out.
    index = log_.size();
    log_.push_back(r);
    fault = faultFor(r.path);
  }
  auto finish = [&](int status) {
    std::function<void(const LoggedRequest&)> cb;
    {
      std::lock_guard lk(mu_);
      // clearLog() may have run while this request waited, so the index is checked before use.
      if (index < log_.size()) log_[index].status = status;
      r.status = status;
      cb = onRequest_;
    }
    // Called without the lock, so the callback can call requests() or other locking methods
    // without deadlock. It runs on the thread handling the request.
    if (cb) cb(r);
  };
  if (fault && fault->kind == Fault::Kind::Hang) {
    std::unique_lock lk(mu_);
    ++held_;
    // After release, shutdown or 30 seconds, the request goes on to the ordinary page.
    cv_.wait_for(lk, std::chrono::seconds(30), [this] { return released_ || stopping_; });
    --held_;
  }
  if (fault && fault->kind == Fault::Kind::Delay) {
    std::unique_lock lk(mu_);
    // releaseHeld() doesn't shorten a delay: it wakes the wait, but only stopping_ ends it early.
    cv_.wait_for(lk, std::chrono::milliseconds(fault->delayMs), [this] { return stopping_; });
  }
  if (fault) {
    switch (fault->kind) {
      case Fault::Kind::Status:
        res.status = fault->status;
        res.set_content(
            pages::plainPage(std::to_string(fault->status) + " Error", "服务器出错了。"),
            "text/html; charset=utf-8");
        finish(res.status);
        return;
      case Fault::Kind::Garbage: {
        std::string g;
        // The fixed start value makes the 4096 bytes the same for every request, so a test that
        // uses them is repeatable.
        uint32_t x = 2463534242u;
        for (int i = 0; i < 4096; ++i) {
          x ^= x << 13;
          x ^= x >> 17;
          x ^= x << 5;
          g.push_back(static_cast<char>(x & 0xFF));
        }
        res.set_content(g, "text/html");
        finish(200);
        return;
      }
      case Fault::Kind::Huge:
        res.set_content("<title>huge</title>" + std::string(fault->bytes, 'x'), "text/html");
        finish(200);
        return;
      case Fault::Kind::Body:
        res.set_content(fault->text, "text/html; charset=utf-8");
        finish(200);
        return;
      // Hang and Delay have done their waiting, and Title acts on the finished page, so all three
      // go on to the routing.
      default:
        break;
    }
  }

  // Links follow the address the client used, falling back to the server's own.
  const std::string host =
      req.get_header_value("Host").empty() ? this->host() : req.get_header_value("Host");
  std::string body;
  std::string type = "text/html; charset=utf-8";
  int status = 200;
  const std::string& p = r.path;
  // The first match wins, so the suffix tests on "/ad/" paths come before "/ad/inner/".
  if (startsWith(p, "/ad/") && (endsWith(p, "_fotter.php") || endsWith(p, "_header.php"))) {
    body = pages::banner(host, intOf(r, "d_w", 640), variantOf(r));
  } else if (startsWith(p, "/ad/") && endsWith(p, "_600_500.php")) {
    const int w = intOf(r, "width", 600);
    // Keeps the 600 by 500 shape: width 300 gives height 250.
    body = pages::rectangle(host, w, 500 * w / 600, variantOf(r));
  } else if (startsWith(p, "/ad/") && (endsWith(p, "_feed.php") || endsWith(p, "_300_180.php") ||
                                       endsWith(p, "_icon.php"))) {
    const int w = intOf(r, "width", intOf(r, "all_width", 150));
    body = pages::rectangle(host, w, w * 3 / 5, variantOf(r));
  } else if (startsWith(p, "/ad/inner/")) {
    body = pages::plainPage("广告详情", "这是广告里的页面，留在广告框中。");
  } else if (p == "/api_v1/ad_ng_list.php") {
    body = NG_LIST;
    type = "text/plain; charset=utf-8";
  } else if (p == "/app_cm/300x250_disp_ver2.php") {
    body = pages::fullScreenAd(host);
  } else if (p == "/wall/index.html" || startsWith(p, "/prof/")) {
    body = pages::appWall(host);
  } else if (startsWith(p, "/install/") && endsWith(p, "_install.php")) {
    body = "OK";
    type = "text/plain";
  } else if (p == "/api_v1/get_movie_urlstall.php") {
    body = "http://" + host + "/movie/1.mp4";
    type = "text/plain";
  } else if (p == "/APN/regist.php") {
    body = "OK";
    type = "text/plain";
  } else if (startsWith(p, "/img/") && endsWith(p, ".png")) {
    // Drops "/img/" (5) and ".png" (4), 9 characters in all: "/img/icon1.png" has 14, leaving
    // "icon1".
    body = pages::picture(p.substr(5, p.size() - 9));
    type = "image/png";
    if (body.empty()) status = 404;
  } else if (startsWith(p, "/app/") || p == "/api_v1/tw_common.php" || p == "/api_v1/review.php" ||
             p == "/api_v1/line_ver2.php" || startsWith(p, "/qv-")) {
    body = pages::plainPage("Verdalis", "这一页在浏览器里打开。");
  } else {
    status = 404;
    body = pages::plainPage("404 Not Found", "没有这一页。");
  }
  // Bodies without a title element, such as the plain text answers, pass through unchanged.
  if (fault && fault->kind == Fault::Kind::Title) body = replaceTitle(body, fault->text);
  res.status = status;
  res.set_content(body, type);
  finish(status);
}

}  // namespace maker
