/*
 * Runs HTTP GET transfers on one libcurl multi handle, driven by the main loop's poller instead of
 * a thread of its own. start() records a transfer under a new id, and poll() moves the network
 * along, turns finished transfers into results and hands them to their callbacks. Requests refused
 * in start() take the same path, so a callback runs only from poll(). settle() repeats poll() to
 * wait in real time for outstanding transfers. No lock guards the shared Client, so all calls must
 * come from one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <vector>

#include "platform/device/MainLoop.h"
#include "platform/net/HttpUrl.h"

namespace rt::http::detail {

namespace {

using Failure = HttpEvent::Failure;

// libcurl holds raw pointers to this object for the body, the error text and the private data. It
// therefore lives behind a unique_ptr and must not be destroyed before releaseEasy() has run.
// `easy` is null once the outcome is known.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  Done done;
  std::string body;
  size_t limit = 0;
  int timeoutMs = 0;
  bool failOnStatus = true;
  bool tooLarge = false;
  bool ready = false;  // `result` holds the outcome, waiting for delivery
  int64_t heldMs = 0;  // real time settle() has waited for it
  Result result;
  char err[CURL_ERROR_SIZE] = {};
};

struct Client {
  CURLM* multi = nullptr;  // made with the first transfer on the wire
  // Ordered by id, so outcomes that are ready together are delivered in the order they were
  // started.
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
  uint64_t next = 1;
};

void poll();

// Never destroyed: a request held by a static object may be cancelled during
// static destruction, after a function-local static would already be gone.
Client& client() {
  static Client* c = [] {
    auto* cl = new Client;
    mainloop::addPoller([] { poll(); });
    return cl;
  }();
  return *c;
}

// The multi handle, libcurl started first if this is the first transfer on the wire.
CURLM* startedMulti(Client& c) {
  // If curl_multi_init fails, the handle stays null: start() reports a failure and the next
  // transfer tries again.
  if (!c.multi) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    c.multi = curl_multi_init();
  }
  return c.multi;
}

size_t onWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Compares with the room left, so no sum can overflow, and the min keeps the subtraction from
  // wrapping below zero. With a limit of 100 and 90 bytes held, 10 more fit and 11 abort the
  // transfer.
  if (n > t->limit - std::min(t->limit, t->body.size())) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

// `prefix` must be lower case, since only `s` is folded.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// A quick screen before libcurl parses it: scheme, length and no raw
// whitespace or control bytes, which would let text split the request line.
bool usableUrl(const std::string& url) {
  if (url.size() > 8192) return false;
  size_t rest = 0;
  if (startsWithNoCase(url, "http://"))
    rest = 7;
  else if (startsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  if (url.size() == rest) return false;
  return std::none_of(url.begin(), url.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    // Covers space, tab, CR, LF and DEL; bytes from 0x80 up pass and are left to libcurl.
    return c <= 0x20 || c == 0x7F;
  });
}

std::string shortened(const std::string& s) {
  return s.size() <= 200 ? s : s.substr(0, 200) + "...";
}

// Must run before releaseEasy(), because the status is read from the easy handle. It moves the
// body out, so it serves once per transfer.
Result outcome(Transfer& t, CURLcode code) {
  Result r;
  std::string detail = curl_easy_strerror(code);
  if (t.err[0] != '\0') detail += std::string(": ") + t.err;
  switch (code) {
    case CURLE_OK: {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = static_cast<int>(status);
      r.bytes = std::make_shared<const std::string>(std::move(t.body));
      // A failing status still carries its code and body, so the receiver can read an error page.
      // With failOnStatus off, a 404 counts as success.
      if (t.failOnStatus && (status < 200 || status > 299)) {
        r.failure = Failure::HttpStatus;
        r.message = "HTTP status " + std::to_string(status);
      }
      return r;
    }
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      // libcurl reports a write error for any short write; tooLarge tells the limit set in
      // onWrite() from other causes, which end as Failure::Transfer.
      if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.failure = Failure::TooLarge;
        r.message = "body larger than " + std::to_string(t.limit) + " bytes";
        return r;
      }
      break;
    case CURLE_OPERATION_TIMEDOUT:
      r.failure = Failure::Timeout;
      r.message = "timed out after " + std::to_string(t.timeoutMs) + " ms";
      return r;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      r.failure = Failure::Connect;
      r.message = detail;
      return r;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      r.failure = Failure::BadUrl;
      r.message = detail;
      return r;
    default:
      break;
  }
  r.failure = Failure::Transfer;
  r.message = detail;
  return r;
}

// Does nothing for a transfer that is finished or never reached the wire, so cancel() can call it
// for any. The handle must leave the multi handle before it is cleaned up.
void releaseEasy(Client& c, Transfer& t) {
  if (t.easy == nullptr) return;
  curl_multi_remove_handle(c.multi, t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

CURL* makeEasy(Transfer& t, const std::string& url) {
  CURL* e = curl_easy_init();
  if (e == nullptr) return nullptr;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed, so the schemes they may lead to are limited as well.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMs));
  // Connecting gets at most 15 seconds of the total: a timeout of 60000 ms allows 15000 for it,
  // one of 5000 allows all 5000.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(t.timeoutMs, 15000)));
  // Stops a body whose announced length is over the limit before it is read; onWrite() catches
  // those that announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Verdalis");
  // A proxy from the environment must not swallow loopback traffic.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.err);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  return e;
}

void poll() {
  Client& c = client();
  if (c.transfers.empty()) return;
  if (c.multi) {
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(c.multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
      if (t == nullptr) continue;
      // `m` is valid only until its handle is removed, so the result is read before releaseEasy().
      t->result = outcome(*t, m->data.result);
      t->ready = true;
      releaseEasy(c, *t);
    }
  }
  // Deliver what was ready when this poll began; listeners may start, close or
  // destroy requests (theirs or others') while we go.
  std::vector<uint64_t> ids;
  // Only ids are kept, as callbacks may change the map. A request started by a callback waits for
  // the next poll, even if refused at once, so a listener that keeps retrying cannot trap this
  // loop.
  for (const auto& [id, t] : c.transfers)
    if (t->ready) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = c.transfers.find(id);
    // An earlier callback in this round may have cancelled it.
    if (it == c.transfers.end()) continue;
    // Callback and result are moved out and the entry erased before the call, so nothing here
    // touches the map afterwards and activeCount() no longer includes this transfer.
    Done done = std::move(it->second->done);
    Result r = std::move(it->second->result);
    c.transfers.erase(it);
    if (done) done(std::move(r));
  }
}

}  // namespace

uint64_t start(const std::string& url, const HttpOptions& options, Done done) {
  Client& c = client();
  auto t = std::make_unique<Transfer>();
  t->id = c.next++;
  t->done = std::move(done);
  t->limit = options.maxBodyBytes;
  // At least 1, because libcurl takes a timeout of 0 as no timeout; at most ten minutes.
  t->timeoutMs = std::clamp(options.timeoutMs, 1, 600000);
  t->failOnStatus = options.failOnHttpStatus;
  // Failures found here are delivered by the poller like any other outcome:
  // a caller never hears back from inside `load`.
  auto fail = [&](Failure f, std::string message) {
    t->ready = true;
    t->result.failure = f;
    t->result.message = std::move(message);
  };
  // The checks that need no libcurl come first, so a request refused as offline or for its URL
  // never starts the library.
  if (!networkOn()) {
    fail(Failure::Offline, "network is off (no server host set)");
  } else if (!usableUrl(url)) {
    fail(Failure::BadUrl, "not a usable http or https URL: \"" + shortened(url) + "\"");
  } else if (!startedMulti(c) || (t->easy = makeEasy(*t, url)) == nullptr) {
    fail(Failure::Transfer, "could not create a transfer");
  } else if (curl_multi_add_handle(c.multi, t->easy) != CURLM_OK) {
    // Cleaned up directly, since the handle never joined the multi handle and releaseEasy() would
    // try to remove it.
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    fail(Failure::Transfer, "could not start the transfer");
  }
  // Read before the move below leaves `t` null.
  uint64_t id = t->id;
  c.transfers.emplace(id, std::move(t));
  return id;
}

// The callback is dropped without being called, even if the outcome was already waiting. An id
// that is unknown or already delivered is ignored.
void cancel(uint64_t id) {
  Client& c = client();
  auto it = c.transfers.find(id);
  if (it == c.transfers.end()) return;
  releaseEasy(c, *it->second);
  c.transfers.erase(it);
}

// Includes outcomes that are ready but not yet delivered.
size_t activeCount() {
  return client().transfers.size();
}

bool libcurlStarted() {
  return client().multi != nullptr;
}

// Holds the caller until each transfer is delivered or has used up maxHoldMs. The time adds up
// over calls: with a limit of 200, a transfer already held for 150 ms gets about 50 more. One that
// runs out is not cancelled and goes on with later polls.
void settle(int maxHoldMs) {
  Client& c = client();
  for (;;) {
    poll();
    bool waiting = false;
    for (const auto& [id, t] : c.transfers)
      if (!t->ready && t->heldMs < maxHoldMs) waiting = true;
    if (!waiting || !c.multi) return;
    const auto before = std::chrono::steady_clock::now();
    // Sleeps up to 5 ms, less if a socket becomes active.
    curl_multi_wait(c.multi, nullptr, 0, 5, nullptr);
    // Counts at least 1 ms a round, because the wait can return at once; otherwise heldMs might
    // stay at 0 and the loop would not end.
    const auto ms = std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - before)
                                             .count());
    for (auto& [id, t] : c.transfers)
      if (!t->ready) t->heldMs += ms;
  }
}

}  // namespace rt::http::detail
