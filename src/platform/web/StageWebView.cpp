/*
 * Takes one web view through a load: start() requests the page, onPage() scans the answer and
 * fetches what it names, and finishPage() builds the HtmlPage, paints it and announces COMPLETE.
 * The number in load_ ties these asynchronous steps together: cancelAll() raises it, and an answer
 * carrying an older number is dropped. Style sheets and pictures collect in resources_, which
 * outlasts a single page. Tapped links and refreshes both pass through navigate(), where a
 * listener can veto them before start() runs again.
 */
#include "platform/web/StageWebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/device/ProcessState.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/Timer.h"
#include "platform/render/Png.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/PageScan.h"
#include "platform/web/WebViewSurface.h"

namespace rt {

namespace {

constexpr const char* kArea = "StageWebView";
// Applied twice: start() empties the cache once it holds more than this, and fetchWantedImages()
// stops asking when pictures held plus fetches under way reach it.
constexpr size_t kMaxCachedResources = 64;

bool isHttpUrl(const std::string& url) {
  auto starts = [&](const char* p) {
    size_t n = std::char_traits<char>::length(p);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string shortened(const std::string& s) {
  return s.size() <= 160 ? s : s.substr(0, 160) + "...";
}

// Rounds a view-port side up to whole pixels, so 100.2 gives 101. The negated test also sends NaN
// to 0, and the cap is applied before the cast so that a huge value still fits an int.
int side(double v) {
  if (!(v > 0)) return 0;
  return static_cast<int>(std::min<double>(std::ceil(v), BitmapData::kMaxSide));
}

// Every view alive (all on the main thread), for the process's picture budget.
std::vector<const StageWebView*>& liveViews() {
  static std::vector<const StageWebView*> views;
  return views;
}

int64_t& peakPicturePixels() {
  static int64_t peak = 0;
  return peak;
}

// Views that live through a reset keep their pictures, so the peak restarts from what they hold
// now rather than from zero.
const ProcessReset kProcessReset("web view pictures", ResetOrder::Services, [] {
  peakPicturePixels() = StageWebView::processPicturePixels();
});

}  // namespace

StageWebView::StageWebView() : resources_(std::make_unique<web_detail::PageResources>()) {
  liveViews().push_back(this);
}

StageWebView::~StageWebView() {
  // The list holds raw pointers that processPicturePixels() follows, so a view must leave it
  // before it is gone.
  std::erase(liveViews(), this);
  cancelAll();
  // surface() shares ownership, so the surface may outlive the view; its click listener holds a
  // raw `this` and has to go first.
  surfaceListeners_.clear();
  if (surface_ && surface_->parent()) surface_->parent()->removeChild(surface_);
}

std::shared_ptr<DisplayObject> StageWebView::surface() const {
  return surface_;
}

void StageWebView::ensureSurface() {
  if (surface_) return;
  surface_ = std::make_shared<WebViewSurface>();
  // Clicks arrive in stage coordinates: with the view port at x 100, a click at stage x 150
  // becomes 50 in the view.
  surfaceListeners_.emplace_back(surface_->addEventListener(MouseEvent::CLICK, [this](Event& e) {
    if (auto* m = event_cast<MouseEvent>(e))
      tapAt(m->stageX - viewPort_.x, m->stageY - viewPort_.y);
  }));
}

void StageWebView::setStage(const std::shared_ptr<Stage>& stage) {
  if (disposed_ && stage) return;
  ensureSurface();
  if (!stage) {
    if (surface_->parent()) surface_->parent()->removeChild(surface_);
    stage_.reset();
    return;
  }
  // All views on a stage share one layer, found by name. The first view to arrive makes it.
  std::shared_ptr<Sprite> layer;
  if (auto found = stage->getChildByName(LAYER_NAME))
    layer = std::dynamic_pointer_cast<Sprite>(found);
  if (!layer) {
    layer = std::make_shared<Sprite>();
    layer->setName(LAYER_NAME);
    layer->setClassName("StageWebViewLayer");
  }
  // Native views lie over everything the stage shows; the view put on last lies on top.
  stage->addChild(layer);
  layer->addChild(surface_);
  stage_ = stage;
  place();
}

void StageWebView::setViewPort(const Rectangle& r) {
  // Compares rounded sides, so a plain move, or a width going from 100.2 to 100.9 (both 101),
  // skips the costly new layout.
  const bool resized =
      side(r.width) != side(viewPort_.width) || side(r.height) != side(viewPort_.height);
  viewPort_ = r;
  place();
  if (resized) redraw();
}

int64_t StageWebView::picturePixels() const {
  return resources_->picturePixels();
}

// The larger of view port and default stage counts. With a 640 x 1120 stage, a view not yet placed
// may hold 4 x 716,800 = 2,867,200 pixels. The limit is checked when a picture is about to be
// decoded; pictures already held stay when the port shrinks.
int64_t StageWebView::pictureBudget() const {
  const int64_t port = static_cast<int64_t>(side(viewPort_.width)) * side(viewPort_.height);
  const auto stage = static_cast<int64_t>(Stage::kDefaultWidth * Stage::kDefaultHeight);
  return kPictureAreas * std::max(port, stage);
}

int64_t StageWebView::processPicturePixels() {
  int64_t n = 0;
  for (const auto* v : liveViews()) n += v->picturePixels();
  return n;
}

int64_t StageWebView::peakProcessPicturePixels() {
  return peakPicturePixels();
}

void StageWebView::place() {
  if (!surface_) return;
  surface_->setX(viewPort_.x);
  surface_->setY(viewPort_.y);
  surface_->setVisible(side(viewPort_.width) > 0 && side(viewPort_.height) > 0);
}

void StageWebView::loadURL(const std::string& url) {
  if (disposed_) return;
  start(url);
}

void StageWebView::stop() {
  cancelAll();
}

void StageWebView::dispose() {
  cancelAll();
  setStage(nullptr);
  disposed_ = true;
  page_.reset();
}

// Ends the page request, the resource fetches and a waiting refresh, but leaves page_ and the
// cache, so the old page stays shown. The number rises before close(), so whatever that sets off
// already counts as stale. pendingResources_ counts the entries of fetches_ and must be cleared
// with them.
void StageWebView::cancelAll() {
  ++load_;
  if (pageRequest_) pageRequest_->close();
  pageListeners_.clear();
  pageRequest_.reset();
  fetches_.clear();
  pendingResources_ = 0;
  refreshListener_.reset();
  refresh_.reset();
  phase_ = Phase::Idle;
}

void StageWebView::start(const std::string& url) {
  cancelAll();
  // Read after cancelAll(), which has just raised it; an earlier value would make every answer to
  // this load look stale.
  const uint64_t load = load_;
  location_ = url;
  // Failed resources are asked for again by the next page; a cache grown large starts over.
  for (auto it = resources_->images.begin(); it != resources_->images.end();)
    it = it->second ? std::next(it) : resources_->images.erase(it);
  // Assigned in place, since the page still shown was given this object's address. This also
  // forgets refusedImages.
  if (resources_->size() > kMaxCachedResources) *resources_ = {};
  if (!isHttpUrl(url)) {
    // Reported like a network failure: on a later drain, never inside the call.
    std::weak_ptr<StageWebView> w = weak_from_this();
    // loading() is true until the posted failure arrives, as for a real request.
    phase_ = Phase::Page;
    mainloop::postToMain([w, load, url] {
      if (auto self = w.lock()) self->fail(load, "not an http or https address: " + shortened(url));
    });
    return;
  }
  phase_ = Phase::Page;
  pageRequest_ = std::make_shared<HttpRequest>();
  // The listener captures a plain pointer; a shared one would make the request keep itself alive
  // through its own listener.
  auto* req = pageRequest_.get();
  pageListeners_.emplace_back(req->addEventListener(Event::COMPLETE, [this, load, req](Event& e) {
    auto* h = event_cast<HttpEvent>(e);
    onPage(load, true, h ? h->status : req->status(), h ? h->bytes() : req->bytes(), "");
  }));
  pageListeners_.emplace_back(req->addEventListener(HttpEvent::IO_ERROR, [this, load](Event& e) {
    auto* h = event_cast<HttpEvent>(e);
    onPage(load, false, h ? h->status : 0, std::string(), h ? h->message : "no answer");
  }));
  HttpOptions o;
  o.timeoutMs = kPageTimeoutMs;
  o.maxBodyBytes = kMaxPageBytes;
  o.failOnHttpStatus = false;  // an error page is a page: its title tells
  req->load(url, o);
}

void StageWebView::onPage(uint64_t load, bool ok, int status, const std::string& body,
                          const std::string& why) {
  if (load != load_) return;
  pageListeners_.clear();
  pageRequest_.reset();
  if (!ok) {
    fail(load, why);
    return;
  }
  // Repaired before the scan, so that the scan and the later HtmlPage see the same text.
  std::string html = http::toValidUtf8(body);
  web_detail::PageScan scan = web_detail::scanPage(html);
  if (scan.refused) {
    fail(load, "page refused: " + scan.refusal);
    return;
  }
  pendingBase_ =
      scan.baseHref.empty() ? location_ : web_detail::HtmlPage::resolve(location_, scan.baseHref);
  // Kept aside until finishPage(), so title() and status() go on describing the old page while
  // resources load.
  pendingHtml_ = std::move(html);
  pendingTitle_ = scan.title;
  pendingStatus_ = status;
  // -1 means no refresh; 0 is a valid delay, which is why finishPage() tests for >= 0.
  refreshSeconds_ = -1;
  refreshTarget_.clear();
  if (scan.refresh) {
    refreshSeconds_ = scan.refresh->seconds;
    refreshTarget_ = scan.refresh->url.empty()
                         ? location_
                         : web_detail::HtmlPage::resolve(pendingBase_, scan.refresh->url);
  }
  // Set before any fetch, because onResource() finishes the page only in this phase.
  phase_ = Phase::Resources;
  for (const auto& href : scan.styleSheets) {
    std::string u = web_detail::HtmlPage::resolve(pendingBase_, href);
    if (isHttpUrl(u) && !resources_->styleSheets.count(u)) fetch(u, true, load);
  }
  for (const auto& src : scan.images) {
    std::string u = web_detail::HtmlPage::resolve(pendingBase_, src);
    if (wantsImage(u)) fetch(u, false, load);
  }
  // Nothing to wait for: the page names no resources, or the cache already has them.
  if (pendingResources_ == 0) finishPage(load);
}

void StageWebView::fetch(const std::string& url, bool styleSheet, uint64_t load) {
  // A picture used three times on a page is requested and counted once.
  for (const auto& f : fetches_)
    if (f.request->url() == url) return;
  Fetch f;
  f.request = std::make_shared<HttpRequest>();
  auto* req = f.request.get();
  f.listeners.emplace_back(
      req->addEventListener(Event::COMPLETE, [this, load, url, styleSheet](Event& e) {
        auto* h = event_cast<HttpEvent>(e);
        onResource(load, url, styleSheet, true, h ? h->bytes() : std::string());
      }));
  f.listeners.emplace_back(
      req->addEventListener(HttpEvent::IO_ERROR, [this, load, url, styleSheet](Event&) {
        onResource(load, url, styleSheet, false, std::string());
      }));
  // Counted and stored before load(), so that an answer finds its entry. `req` stays valid through
  // the move, which only hands over ownership.
  ++pendingResources_;
  fetches_.push_back(std::move(f));
  HttpOptions o;
  o.timeoutMs = kResourceTimeoutMs;
  o.maxBodyBytes = kMaxResourceBytes;
  req->load(url, o);
}

void StageWebView::onResource(uint64_t load, const std::string& url, bool styleSheet, bool ok,
                              const std::string& bytes) {
  if (load != load_) return;
  if (styleSheet) {
    // A failure is stored too, as an empty sheet or a null picture, so the address counts as known
    // and is not requested again for this page.
    resources_->styleSheets[url] = ok ? http::toValidUtf8(bytes) : std::string();
  } else {
    resources_->images[url] = ok ? decodePicture(url, bytes) : nullptr;
    peakPicturePixels() = std::max(peakPicturePixels(), processPicturePixels());
  }
  if (!ok) logDebug(kArea, "could not fetch " + shortened(url));
  // The request that called us stays alive until its dispatch is over (keepAlive).
  fetches_.erase(std::remove_if(fetches_.begin(), fetches_.end(),
                                [&](const Fetch& f) { return f.request->url() == url; }),
                 fetches_.end());
  if (pendingResources_ > 0) --pendingResources_;
  // Late pictures are redrawn as a batch: one new layout after the last answer, not one for each.
  if (pendingResources_ > 0) return;
  if (phase_ == Phase::Resources) {
    finishPage(load);
  } else if (phase_ == Phase::Idle && page_) {
    redraw();  // a picture asked for by a style arrived after the page
  }
}

std::shared_ptr<BitmapData> StageWebView::decodePicture(const std::string& url,
                                                        const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  uint32_t w = 0, h = 0;
  if (pngDeclaredSize(data, bytes.size(), &w, &h)) {
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and slip under both
    // budgets. A 2000 x 1500 picture, 3,000,000 pixels, is already past the smallest view budget
    // of 2,867,200.
    const int64_t pixels = static_cast<int64_t>(w) * h;
    const char* past = picturePixels() + pixels > pictureBudget()                ? "this view's"
                       : processPicturePixels() + pixels > kProcessPictureBudget ? "all views'"
                                                                                 : nullptr;
    if (past) {
      // Remembered apart from the null entry in images, which start() erases with the other
      // failures.
      resources_->refusedImages.insert(url);
      logWarn(kArea, "picture " + shortened(url) + " of " + std::to_string(w) + " x " +
                         std::to_string(h) + " not shown: past " + past + " picture budget");
      return nullptr;
    }
  }
  std::string why;
  auto img = decodePng(data, bytes.size(), &why);
  if (!img) logDebug(kArea, "picture " + shortened(url) + " not shown: " + why);
  return img;
}

void StageWebView::finishPage(uint64_t load) {
  // Idle from here on, so COMPLETE handlers see loading() false and pictures arriving later lead
  // to a redraw instead of a second finish.
  phase_ = Phase::Idle;
  page_ = std::make_unique<web_detail::HtmlPage>(pendingHtml_, pendingBase_, resources_.get());
  pendingHtml_.clear();
  title_ = pendingTitle_;
  status_ = pendingStatus_;
  redraw();
  fetchWantedImages();
  if (refreshSeconds_ >= 0) {
    double delayMs = refreshSeconds_ * 1000;
    // Stretches the delay to keep self-navigations apart: with the last one at 10000 ms, the clock
    // at 12000 and a refresh of 0 s, the wait is 10000 + 5000 - 12000 = 3000 ms.
    if (lastSelfNavigationMs_)
      delayMs =
          std::max(delayMs, double(*lastSelfNavigationMs_ + kMinSelfNavigationMs - getTimer()));
    refresh_ = std::make_unique<Timer>(std::max(1.0, delayMs), 1);
    std::string target = refreshTarget_;
    refreshListener_ = refresh_->addEventListener(TimerEvent::TIMER, [this, load, target](Event&) {
      if (load == load_) navigate(target, false);
    });
    refresh_->start();
  }
  // Sent last, because a handler may load another page or dispose the view; nothing of this load
  // is touched afterwards.
  Event done(Event::COMPLETE);
  dispatchEvent(done);
}

// Fetches pictures that the finished page still wants, such as those named by its styles. COMPLETE
// does not wait for them.
void StageWebView::fetchWantedImages() {
  if (!page_) return;
  const uint64_t load = load_;
  for (const auto& u : page_->wantedImages()) {
    if (resources_->images.size() + fetches_.size() >= kMaxCachedResources) break;
    if (wantsImage(u)) fetch(u, false, load);
  }
}

bool StageWebView::wantsImage(const std::string& url) const {
  return isHttpUrl(url) && !resources_->images.count(url) && !resources_->refusedImages.count(url);
}

// Also takes down the page shown before, leaving the view white, while location() keeps the failed
// address. The event goes last so that a handler can start a new load.
void StageWebView::fail(uint64_t load, const std::string& why) {
  if (load != load_) return;
  const std::string url = location_;
  cancelAll();
  title_.clear();
  status_ = 0;
  page_.reset();
  redraw();
  logDebug(kArea, "page " + shortened(url) + " failed: " + why);
  WebErrorEvent e(why, url);
  dispatchEvent(e);
}

void StageWebView::navigate(const std::string& target, bool byTap) {
  if (disposed_) return;
  if (!isHttpUrl(target)) {
    logInfo(kArea, "navigation to " + shortened(target) + " dropped: only http and https");
    return;
  }
  // Stamped before listeners are asked, so a cancelled self-navigation counts towards the spacing
  // too.
  if (!byTap) lastSelfNavigationMs_ = getTimer();
  // Any load or stop made by a handler raises load_, which is how the check after the dispatch
  // notices it.
  const uint64_t before = load_;
  LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, target, byTap);
  dispatchEvent(changing);
  // Cancelled, or a handler already took the view elsewhere.
  if (changing.isDefaultPrevented() || disposed_ || load_ != before) return;
  start(target);
  LocationChangeEvent changed(LocationChangeEvent::LOCATION_CHANGE, target, byTap);
  dispatchEvent(changed);
}

void StageWebView::tapAt(double x, double y) {
  if (!page_ || disposed_) return;
  // The right and bottom edges are outside: a view 100 wide takes x from 0 up to but not including
  // 100.
  if (x < 0 || y < 0 || x >= viewPort_.width || y >= viewPort_.height) return;
  if (auto link = page_->click(static_cast<int>(x), static_cast<int>(y))) navigate(*link, true);
}

void StageWebView::redraw() {
  ensureSurface();
  const int w = side(viewPort_.width), h = side(viewPort_.height);
  if (w == 0 || h == 0) {
    surface_->setPicture(nullptr);
    return;
  }
  if (!page_) {
    surface_->setBlank(w, h);
    return;
  }
  auto bmp = surface_->picture();
  // A bitmap of the right size is painted over again. setPicture() ignores a pointer it already
  // has, so pictureChanged() is needed to report the new pixels.
  if (!bmp || bmp->width() != w || bmp->height() != h)
    bmp = std::make_shared<BitmapData>(w, h, false, 0xFFFFFFFF);
  page_->layout(w, h);
  page_->draw(*bmp);
  surface_->setPicture(bmp);
  surface_->pictureChanged();
}

}  // namespace rt
