/*
 * Fetches the list over HTTP with two timers: a one-shot time-out for the attempt in flight and a
 * repeating retry timer that outlives attempts. check_start sends a request; an answer ends the
 * work for good, while an error or time-out goes through waitForRetry, whose next tick calls
 * check_start again.
 */
#include "ads/AD_NG.h"

#include <utility>

#include "ads/AdUtil.h"
#include "platform/device/Log.h"
#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Timer.h"

AD_NG::AD_NG(const std::string& domain, std::weak_ptr<AdHost> main)
    : url(AdUtil::serverUrl(domain, "/api_v1/ad_ng_list.php")),
      main_(std::move(main)),
      timeout_(std::make_unique<rt::Timer>(TIMEOUT_MS, 1)),
      retry_(std::make_unique<rt::Timer>(RETRY_MS, 0)) {
  check_start();
}

AD_NG::~AD_NG() {
  detach();
}

// The listeners capture this, so they are dropped before the request is closed: an abandoned
// attempt cannot report into a later one.
void AD_NG::detach() {
  requestListeners_.clear();
  timeoutListener_.reset();
  timeout_->reset();
  if (request_) request_->close();
  request_.reset();
}

void AD_NG::check_start() {
  if (done_) return;
  detach();
  ++attempts_;
  request_ = std::make_shared<rt::HttpRequest>();
  requestListeners_.emplace_back(
      request_->addEventListener(rt::Event::COMPLETE, [this](rt::Event& e) {
        auto* h = rt::event_cast<rt::HttpEvent>(e);
        _complete(h ? h->text() : std::string());
      }));
  requestListeners_.emplace_back(
      request_->addEventListener(rt::HttpEvent::IO_ERROR, [this](rt::Event&) { _error(); }));
  timeoutListener_ =
      timeout_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { _abortLoading(); });
  timeout_->start();
  retryListener_.reset();  // the retry timer keeps its beat
  rt::HttpOptions o;
  o.maxBodyBytes = MAX_BYTES;
  o.timeoutMs = 60000;  // the game's own time-out comes first, on its clock
  const std::string u =
      url.empty() ? url : url + "?xram=" + std::to_string(AdUtil::xGetRandom(1, 1000));
  request_->load(u, o);
}

void AD_NG::_complete(const std::string& text) {
  detach();
  retryListener_.reset();
  retry_->stop();
  // Set for an empty answer too, after which check_start sends nothing more.
  done_ = true;
  entries_ = entriesOf(text);
  rt::logDebug("AD_NG", "NG list: " + std::to_string(entries_.size()) + " entries");
}

std::vector<std::string> AD_NG::entriesOf(const std::string& answer) {
  const std::string t = AdUtil::trim(answer);
  std::vector<std::string> out;
  // An answer of line ends alone gives no entries, not one empty entry. Inside the text, "a", CR
  // LF, CR LF, "b" gives "a", "" and "b".
  if (t.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t at = t.find("\r\n", start);
    out.push_back(t.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return out;
}

void AD_NG::waitForRetry() {
  detach();
  retryListener_ =
      retry_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { _check_start_loop(); });
  // A running timer is not restarted. A first time-out at 10 s starts it and it ticks at 25 s; if
  // that attempt times out at 35 s, the next follows at 40 s.
  if (!retry_->running()) retry_->start();
}

void AD_NG::_error() {
  rt::logDebug("AD_NG", "NG list not fetched; trying again");
  waitForRetry();
}

void AD_NG::_abortLoading() {
  rt::logDebug("AD_NG", "NG list timed out; trying again");
  waitForRetry();
}

void AD_NG::_check_start_loop() {
  check_start();
}
