/*
 * Exercises rt::HttpRequest against a loopback server that the whole suite shares. A request
 * delivers its outcome as an event while the main loop's between-frame work runs, so each test
 * loads a URL, pumps that work until something arrives and then checks what was recorded. The
 * configured host is process-wide state: the fixture sets it before each test, and tests that need
 * the network off replace it with an empty one. After each test the fixture also checks that no
 * transfer is still active.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "http_test_server.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

namespace {

using Failure = rt::HttpEvent::Failure;

// Holds copies of an event's fields, so a test can examine them after the dispatch has ended.
struct Outcome {
  std::string type;
  int status = 0;
  Failure failure = Failure::None;
  std::string message;
  std::string bytes;
  std::string text;
};

// Records every event a request sends.
struct Recorder {
  // The listener captures `this`, so a Recorder must stay where it was built. Tests declare it
  // after its request, which means it is destroyed first.
  explicit Recorder(rt::HttpRequest& r) {
    auto rec = [this](rt::Event& e) {
      auto* h = rt::event_cast<rt::HttpEvent>(e);
      // A failed check returns from the listener, so an event of another class is reported and
      // never recorded.
      ASSERT_NE(h, nullptr);
      // This is aggregate initialisation, so the values must follow the order of Outcome's fields.
      events.push_back({e.type, h->status, h->failure, h->message, h->bytes(), h->text()});
    };
    complete = r.addEventListener(rt::Event::COMPLETE, rec);
    error = r.addEventListener(rt::HttpEvent::IO_ERROR, rec);
  }
  std::vector<Outcome> events;
  // Declared after `events` and so destroyed before it: the handles go while the vector they feed
  // still exists.
  rt::ScopedListener complete, error;
};

// Finds a port that refuses connections: it binds to port 0 so that the system picks a free one,
// reads the number back, then closes the socket without ever listening.
int refusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);  // nobody listens there now
  return ntohs(a.sin_port);
}

class HttpRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new http_test::Server; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Runs before each test, so a host that an earlier test emptied does not carry over.
  void SetUp() override { rt::http::setHost(server_->host()); }
  void TearDown() override {
    // The test body's locals are already destroyed here, so a count above zero means that closing
    // or destroying a request left its transfer behind.
    EXPECT_EQ(rt::http::detail::activeCount(), 0u) << "a transfer outlived its request";
  }

  // Loads `url` and waits for the one event it must produce.
  Outcome fetch(const std::string& url, rt::HttpOptions opt = {}) {
    rt::HttpRequest req;
    Recorder rec(req);
    req.load(url, opt);
    EXPECT_TRUE(http_test::pumpUntil([&] { return !rec.events.empty(); }));
    // Exactly one outcome, and nothing more on later frames.
    for (int i = 0; i < 5; ++i) rt::mainloop::runBetweenFrames();
    EXPECT_EQ(rec.events.size(), 1u);
    EXPECT_FALSE(req.loading());
    // ASSERT macros need a function returning void, so the checks above do not stop this one.
    // After a time-out the list may be empty, and front() would then be invalid.
    return rec.events.empty() ? Outcome{} : rec.events.front();
  }

  static http_test::Server* server_;
};
http_test::Server* HttpRequestTest::server_ = nullptr;

TEST_F(HttpRequestTest, SuccessDeliversStatusAndBody) {
  rt::HttpRequest req;
  Recorder rec(req);
  req.load(server_->url("/hello"));
  // Loading counts as begun as soon as load() returns, before any poll.
  EXPECT_TRUE(req.loading());
  ASSERT_TRUE(http_test::pumpUntil([&] { return !rec.events.empty(); }));
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].type, rt::Event::COMPLETE);
  EXPECT_EQ(rec.events[0].status, 200);
  EXPECT_EQ(rec.events[0].text, "hello world");
  // The answer stays readable from the request itself once the event has been delivered.
  EXPECT_EQ(req.status(), 200);
  EXPECT_EQ(req.text(), "hello world");
}

TEST_F(HttpRequestTest, RedirectWithinHttpIsFollowed) {
  Outcome o = fetch(server_->url("/to-hello"));
  EXPECT_EQ(o.type, rt::Event::COMPLETE);
  EXPECT_EQ(o.text, "hello world");
}

// An error status does not discard the body: the caller gets the server's text along with a
// message naming the status.
TEST_F(HttpRequestTest, ServerErrorIsAnErrorCarryingStatusAndBody) {
  Outcome o = fetch(server_->url("/fail"));
  EXPECT_EQ(o.type, rt::HttpEvent::IO_ERROR);
  EXPECT_EQ(o.failure, Failure::HttpStatus);
  EXPECT_EQ(o.status, 500);
  EXPECT_EQ(o.bytes, "boom");
  EXPECT_NE(o.message.find("500"), std::string::npos);
}

TEST_F(HttpRequestTest, ErrorPagesCanBeAcceptedAsAnswers) {
  rt::HttpOptions opt;
  // Turns an error status into an ordinary COMPLETE; the caller must then look at the status
  // itself.
  opt.failOnHttpStatus = false;
  Outcome o = fetch(server_->url("/missing"), opt);
  EXPECT_EQ(o.type, rt::Event::COMPLETE);
  EXPECT_EQ(o.status, 404);
  EXPECT_EQ(o.text, "<title>404 Not Found</title>");
}

TEST_F(HttpRequestTest, BodyThatIsNotUtf8IsDeliveredWithReplacements) {
  Outcome o = fetch(server_->url("/latin1"));
  EXPECT_EQ(o.type, rt::Event::COMPLETE);
  EXPECT_EQ(o.bytes, std::string("caf\xE9 \xFF\xFE ok \xE3\x81", 12));
  // The raw bytes are untouched and only text() substitutes. 0xE9 followed by a space is an
  // incomplete sequence and becomes one replacement character; 0xFF and 0xFE can never occur in
  // UTF-8 and become one each.
  EXPECT_EQ(o.text, "caf\uFFFD \uFFFD\uFFFD ok \uFFFD");
}

TEST_F(HttpRequestTest, BodyOverTheLimitFailsClearly) {
  rt::HttpOptions opt;
  // The route sends 8192 bytes, well over this limit, and the message must name the limit.
  opt.maxBodyBytes = 1000;
  Outcome o = fetch(server_->url("/big"), opt);
  EXPECT_EQ(o.type, rt::HttpEvent::IO_ERROR);
  EXPECT_EQ(o.failure, Failure::TooLarge);
  EXPECT_NE(o.message.find("1000"), std::string::npos) << o.message;
}

TEST_F(HttpRequestTest, RefusedPortIsAConnectError) {
  Outcome o = fetch("http://127.0.0.1:" + std::to_string(refusedPort()) + "/hello");
  EXPECT_EQ(o.type, rt::HttpEvent::IO_ERROR);
  EXPECT_EQ(o.failure, Failure::Connect);
  EXPECT_FALSE(o.message.empty());
}

TEST_F(HttpRequestTest, ServerThatNeverAnswersTimesOut) {
  rt::HttpOptions opt;
  opt.timeoutMs = 200;
  auto t0 = std::chrono::steady_clock::now();
  Outcome o = fetch(server_->url("/hang"), opt);
  auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(o.failure, Failure::Timeout);
  EXPECT_NE(o.message.find("200 ms"), std::string::npos) << o.message;
  // The server would hold the connection for up to ten seconds, so finishing within three shows
  // that the client's own limit ended it. The margin above 200 ms allows for a slow machine.
  EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(HttpRequestTest, RedirectToAnotherSchemeIsRefused) {
  Outcome o = fetch(server_->url("/to-ftp"));
  EXPECT_EQ(o.type, rt::HttpEvent::IO_ERROR);
  // A refused redirect target reports the same failure as loading such an address directly.
  EXPECT_EQ(o.failure, Failure::BadUrl);
}

// Failures known before any I/O still arrive on a later poll, never inside load().
TEST_F(HttpRequestTest, EarlyFailuresArriveOnTheNextPollNotSynchronously) {
  struct Case {
    std::string host;
    std::string url;
    Failure failure;
  };
  // The first case pairs a good URL with an empty host, which means offline; the others keep the
  // host, so the URL alone is the cause.
  const Case cases[] = {
      {"", server_->url("/hello"), Failure::Offline},
      {server_->host(), "ftp://127.0.0.1/x", Failure::BadUrl},
      {server_->host(), "file:///etc/passwd", Failure::BadUrl},
      {server_->host(), "http://127.0.0.1/a b", Failure::BadUrl},
      {server_->host(), "http://127.0.0.1/a\r\nX-Injected: 1", Failure::BadUrl},
      {server_->host(), "", Failure::BadUrl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    rt::http::setHost(c.host);
    rt::HttpRequest req;
    Recorder rec(req);
    req.load(c.url);
    // Must be checked before the poll: a caller may still be setting itself up when load()
    // returns.
    EXPECT_TRUE(rec.events.empty());
    rt::mainloop::runBetweenFrames();
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].type, rt::HttpEvent::IO_ERROR);
    EXPECT_EQ(rec.events[0].failure, c.failure);
    EXPECT_FALSE(rec.events[0].message.empty());
  }
}

// A run that fetches nothing, as every run with the network off, never starts libcurl and the
// TLS libraries under it (megabytes of them); the first transfer on the wire does.
TEST_F(HttpRequestTest, OnlyATransferOnTheWireStartsLibcurl) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing started before
  // The statement runs in a child process, so its result can come back only as the exit code: 0
  // needs both the quiet offline run and the library started by the online load. No poll follows
  // that load, so the start must happen within load() itself.
  EXPECT_EXIT(
      {
        rt::http::setHost("");
        rt::HttpRequest offline;
        Recorder rec(offline);
        offline.load("http://maker.test/ad.php");
        rt::HttpRequest::settle(100);
        rt::mainloop::runBetweenFrames();
        const bool quiet = rec.events.size() == 1 && !rt::http::detail::libcurlStarted();
        rt::http::setHost(server_->host());
        rt::HttpRequest online;
        online.load(server_->url("/hello"));
        std::exit(quiet && rt::http::detail::libcurlStarted() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(HttpRequestTest, NetworkOffFailureQueuedDuringDeliveryWaitsForTheNextPoll) {
  rt::http::setHost("");
  rt::HttpRequest first, second;
  Recorder recSecond(second);
  auto h = first.addEventListener(rt::HttpEvent::IO_ERROR,
                                  [&](rt::Event&) { second.load("http://x/"); });
  first.load("http://x/");
  rt::mainloop::runBetweenFrames();
  // The second failure was queued while the first was being delivered. Leaving it for the next
  // poll means that a listener which reloads on each failure cannot keep a single poll running
  // forever.
  EXPECT_TRUE(recSecond.events.empty());
  rt::mainloop::runBetweenFrames();
  EXPECT_EQ(recSecond.events.size(), 1u);
}

TEST_F(HttpRequestTest, CloseOrDestroyBeforeTheAnswerSuppressesEvents) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    auto req = std::make_unique<rt::HttpRequest>();
    int heard = 0;
    // In the destroyed pass, these handles outlive the request they were added to.
    auto a = req->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++heard; });
    auto b = req->addEventListener(rt::HttpEvent::IO_ERROR, [&](rt::Event&) { ++heard; });
    req->load(server_->url("/late"));
    // One poll passes first, so the request is dropped with its transfer under way. The route
    // answers after 150 ms.
    rt::mainloop::runBetweenFrames();
    if (destroy)
      req.reset();
    else
      req->close();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Pumps for 300 ms, past the moment the answer would have come. The 1000 ms cap is only a
    // fallback.
    http_test::pumpUntil([&] { return std::chrono::steady_clock::now() > end; }, 1000);
    EXPECT_EQ(heard, 0);
  }
}

TEST_F(HttpRequestTest, LoadAgainReplacesTheRunningTransfer) {
  rt::HttpRequest req;
  Recorder rec(req);
  req.load(server_->url("/late"));
  req.load(server_->url("/hello"));
  ASSERT_TRUE(http_test::pumpUntil([&] { return !rec.events.empty(); }));
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // The replaced transfer would answer after 150 ms, so a leftover event would show up as a second
  // entry within this wait.
  http_test::pumpUntil([&] { return std::chrono::steady_clock::now() > end; }, 1000);
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].text, "hello world");
}

// A listener that drops the last reference to the request (and starts a new
// one) must not leave the client touching freed memory.
TEST_F(HttpRequestTest, ListenerMayDestroyTheRequestAndStartAnother) {
  auto req = std::make_shared<rt::HttpRequest>();
  std::shared_ptr<rt::HttpRequest> next;
  std::string got;
  auto h = req->addEventListener(rt::Event::COMPLETE, [&](rt::Event& e) {
    // Copied out before the reset, since the request behind the event goes away on the next line.
    got = rt::event_cast<rt::HttpEvent>(e)->text();
    req.reset();
    next = std::make_shared<rt::HttpRequest>();
    next->load(server_->url("/hello"));
  });
  req->load(server_->url("/hello"));
  ASSERT_TRUE(http_test::pumpUntil([&] { return next != nullptr; }));
  EXPECT_EQ(got, "hello world");
  // Nothing listens to the new request, so its end is seen through loading().
  ASSERT_TRUE(http_test::pumpUntil([&] { return !next->loading(); }));
  EXPECT_EQ(next->text(), "hello world");
}

TEST_F(HttpRequestTest, QueryValuesRoundTripThroughARealServer) {
  // Each value would change if it were encoded badly: a bare "&", "=" or "#" would split the URL,
  // a bare "+" would come back as a space, and "%41" would come back as "A".
  const rt::http::Query q = {{"xram", "517"},
                             {"a&b=c", "x#y"},
                             {"plus", "1+1 = 2"},
                             {"pct", "%41%"},
                             {"utf8", "\xE6\x97\xA5\xE6\x9C\xAC"}};
  std::string url = rt::http::url("/echo/seg one", q);
  ASSERT_FALSE(url.empty());
  Outcome o = fetch(url);
  ASSERT_EQ(o.type, rt::Event::COMPLETE) << o.message;
  // The space in the path has to survive as well; the server echoes the decoded segment.
  EXPECT_NE(o.text.find("path=seg one\n"), std::string::npos) << o.text;
  for (const auto& [k, v] : q) EXPECT_NE(o.text.find(k + "=" + v + "\n"), std::string::npos) << k;
}

}  // namespace

namespace {

TEST_F(HttpRequestTest, SettleDeliversAQuickAnswerAndWaitsOnAHungOneOnlyOnce) {
  rt::HttpRequest quick, hung;
  Recorder q(quick), h(hung);
  // The hung request is loaded first, so the quick answer must get through while an older transfer
  // is still waiting.
  hung.load(server_->url("/hang"));
  quick.load(server_->url("/hello"));
  auto t0 = std::chrono::steady_clock::now();
  // No poll is made by the test, so settle() must deliver the quick answer itself.
  rt::HttpRequest::settle(300);
  auto held = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(q.events.size(), 1u) << "answered within the settle";
  EXPECT_TRUE(h.events.empty());
  // The hung request uses up the whole 300 ms; the bound sits a little lower to allow for timer
  // slack.
  EXPECT_GE(held, std::chrono::milliseconds(250));
  t0 = std::chrono::steady_clock::now();
  rt::HttpRequest::settle(300);
  // The hung request is still pending here, so a quick return shows that settle() remembers which
  // requests it has already waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100))
      << "a request that held once holds no more";
  hung.close();
}

}  // namespace
