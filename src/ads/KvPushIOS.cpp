/*
 * Takes a device from push environment to server registration in a chain of events. The
 * constructor reads the environment from the descriptor and, if it finds one, makes the notifier
 * and its listeners. _regist subscribes, the token event then leads onToken to send the
 * registration request, and a failure there ends in failed, which clears the stored flag. The
 * listeners hold a bare this, so the destructor drops them.
 */
#include "ads/KvPushIOS.h"

#include <utility>

#include "platform/device/ApplicationDescriptor.h"
#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"
#include "platform/push/RemoteNotifier.h"
#include "state/MyFileObject.h"

namespace {

void eraseFirst(std::string& s, const std::string& what) {
  if (size_t at = s.find(what); at != std::string::npos) s.erase(at, what.size());
}

}  // namespace

std::string KvPushIOS::pushEnvironment(const std::string& descriptor) {
  std::string t;
  t.reserve(descriptor.size());
  // Blanks are dropped so that a comment written with spaces or line breaks inside still equals
  // the fixed text erased below.
  for (size_t i = 0; i < descriptor.size(); ++i) {
    const char c = descriptor[i];
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
    if (descriptor.compare(i, 3, "\xE3\x80\x80") == 0) {  // the ideographic space
      // The character is three bytes in UTF-8: two are skipped here and the third by the loop's
      // own step.
      i += 2;
      continue;
    }
    t.push_back(c);
  }
  // Comments must go before the search, since a commented entry contains the very text looked for.
  // A descriptor with production commented out and development live gives "development".
  eraseFirst(t, "<!--<string>development</string>-->");
  eraseFirst(t, "<!--<string>production</string>-->");
  if (t.find("<string>production</string>") != std::string::npos) return "production";
  if (t.find("<string>development</string>") != std::string::npos) return "development";
  return {};
}

std::string KvPushIOS::registAddress(const std::string& host, const std::string& token,
                                     const std::string& app_id, const std::string& client_id,
                                     const std::string& apn_div) {
  return rt::http::buildUrl("http", host, "/APN/regist.php",
                            {{"registration_id", token},
                             {"app_id", app_id},
                             {"client_id", client_id},
                             {"apn_div", apn_div}});
}

KvPushIOS::KvPushIOS(std::string app_id, std::string client_id, std::string domain,
                     std::shared_ptr<MyFileObject> so)
    : app_id(std::move(app_id)),
      client_id(std::move(client_id)),
      domain(std::move(domain)),
      so_(so) {
  apn_div = pushEnvironment(rt::applicationDescriptor());
  // Without an environment remoteNot stays null, and _regist then returns at once.
  if (apn_div.empty()) {
    rt::logDebug("KvPushIOS", "ERROR:app.xml");
    return;
  }
  remoteNot = std::make_shared<rt::RemoteNotifier>();
  listeners_.emplace_back(remoteNot->addEventListener(rt::RemoteNotificationEvent::TOKEN,
                                                      [this](rt::Event& e) { onToken(e); }));
  listeners_.emplace_back(remoteNot->addEventListener(rt::RemoteNotificationEvent::NOTIFICATION,
                                                      [this](rt::Event& e) { onNotification(e); }));
  listeners_.emplace_back(
      remoteNot->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) { onStatus(e); }));
}

KvPushIOS::~KvPushIOS() {
  listeners_.clear();
  requestListeners_.clear();
}

void KvPushIOS::_regist() {
  const double now = static_cast<double>(static_cast<int64_t>(rt::nowMs() / 1000));
  // With the last attempt at second 1000, a call at 1059 is dropped and one at 1060 goes through.
  // regDate is set before the styles are checked, so an attempt that finds none also starts the
  // wait.
  if (!remoteNot || now - regDate < REGIST_GUARD_SEC) return;
  regDate = now;
  styles_ = rt::RemoteNotifier::supportedNotificationStyles();
  if (styles_.empty()) return;
  rt::RemoteNotifierSubscribeOptions o;
  o.notificationStyles = styles_;
  ++subscriptions_;
  remoteNot->subscribe(o);
}

void KvPushIOS::onToken(rt::Event& e) {
  auto* t = rt::event_cast<rt::RemoteNotificationEvent>(e);
  if (!t) return;
  const std::string url = registAddress(domain, t->tokenId, app_id, client_id, apn_div);
  if (url.empty()) {
    failed("no push server host");
    return;
  }
  // A further token replaces the request, and the old listeners go first so that a late answer to
  // the earlier one is not acted on.
  requestListeners_.clear();
  request_ = std::make_shared<rt::HttpRequest>();
  requestListeners_.emplace_back(
      request_->addEventListener(rt::Event::COMPLETE, [this](rt::Event& ev) {
        auto* h = rt::event_cast<rt::HttpEvent>(ev);
        rt::logDebug("KvPushIOS", "registered: " + std::to_string(h ? h->status : 0));
        requestListeners_.clear();
        request_.reset();
      }));
  requestListeners_.emplace_back(
      request_->addEventListener(rt::HttpEvent::IO_ERROR, [this](rt::Event& ev) {
        auto* h = rt::event_cast<rt::HttpEvent>(ev);
        failed(h ? h->message : std::string("no answer"));
        requestListeners_.clear();
        request_.reset();
      }));
  request_->load(url);
}

void KvPushIOS::failed(const std::string& why) {
  rt::logDebug("KvPushIOS", "registration not taken: " + why);
  // With no store given, or one already gone, the failure is only logged. A successful
  // registration writes nothing to the store.
  if (auto s = so_.lock()) {
    s->data.set("pushFlg", 0);
    s->flush();
  }
}

void KvPushIOS::onStatus(rt::Event& e) {
  if (auto* s = rt::event_cast<rt::StatusEvent>(e))
    rt::logDebug("KvPushIOS", "status " + s->code + " " + s->level);
}

void KvPushIOS::onNotification(rt::Event&) {
  rt::logDebug("KvPushIOS", "notification");
}
