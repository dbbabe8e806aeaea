/*
 * Sends two kinds of request, the install report and the movie question, each with a random number
 * from 1 to 99999 in its address. The request and its listeners are kept as members until an
 * answer or an error comes, then dropped together. The report ends in a mark in the store, the
 * question in movie_url.
 */
#include "ads/MyDB.h"

#include "ads/AdUtil.h"
#include "platform/device/Log.h"
#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"
#include "state/MyFileObject.h"

MyDB::~MyDB() {
  listeners_.clear();
}

std::string MyDB::installAddress(const std::string& host, const std::string& prefix, int ram,
                                 int os) {
  const std::string base =
      AdUtil::serverUrl(host, "/install/" + AdUtil::escape(prefix) + "_install.php");
  // Stopping here keeps an empty address empty, which _install tests for; otherwise the bare query
  // would be loaded. With prefix abc, ram 42 and os 1 the address ends in
  // abc_install.php?ram=42&os=1.
  if (base.empty()) return {};
  return base + "?ram=" + std::to_string(ram) + "&os=" + std::to_string(os);
}

void MyDB::_install(const std::string& domain, const std::string& appPrefix,
                    std::shared_ptr<MyFileObject> so, int os) {
  if (sent_) return;  // one report per run
  so_ = so;
  const std::string url = installAddress(domain, appPrefix, AdUtil::xGetRandom(1, 99999), os);
  if (url.empty()) return;  // the network is off
  request_ = std::make_shared<rt::HttpRequest>();
  // Only a 2xx answer is a delivered report (the request fails on any other status).
  listeners_.emplace_back(request_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
    // The store is held weakly; if it is gone by now, the delivery goes unrecorded.
    if (auto s = so_.lock()) {
      s->data.set("install", 1);
      s->flush();
    }
    done();
  }));
  listeners_.emplace_back(request_->addEventListener(rt::HttpEvent::IO_ERROR, [this](rt::Event& e) {
    auto* h = rt::event_cast<rt::HttpEvent>(e);
    rt::logDebug("MyDB", "install report not delivered: " + (h ? h->message : std::string()));
    done();
  }));
  // Raised only once there is an address to load, so a call that found none leaves a later one
  // free to send.
  sent_ = true;
  request_->load(url);
}

void MyDB::done() {
  listeners_.clear();
  request_.reset();
}

MyMovie::~MyMovie() {
  listeners_.clear();
}

std::string MyMovie::movieAddress(const std::string& host, int ram, int appID) {
  return rt::http::buildUrl("http", host, "/api_v1/get_movie_urlstall.php",
                            {{"ram", std::to_string(ram)}, {"app_id", std::to_string(appID)}});
}

void MyMovie::_get_movie_url(const std::string& domain, int appID) {
  const std::string url = movieAddress(domain, AdUtil::xGetRandom(1, 99999), appID);
  if (url.empty()) return;
  request_ = std::make_shared<rt::HttpRequest>();
  listeners_.emplace_back(request_->addEventListener(rt::Event::COMPLETE, [this](rt::Event& e) {
    auto* h = rt::event_cast<rt::HttpEvent>(e);
    // The whole answer body becomes the address; an error leaves movie_url as it was.
    movie_url = h ? h->text() : std::string();
    listeners_.clear();
    request_.reset();
  }));
  listeners_.emplace_back(request_->addEventListener(rt::HttpEvent::IO_ERROR, [this](rt::Event&) {
    listeners_.clear();
    request_.reset();
  }));
  request_->load(url);
}
