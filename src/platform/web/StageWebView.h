#pragma once

// rt::StageWebView: a web view over the stage, the kind a phone app opens for an ad page.
//   setStage(stage)/stage()      on the stage (shown at its view port) or off it (null)
//   setViewPort(r)/viewPort()    a rectangle in stage coordinates; an empty one shows nothing
//   loadURL(url)                 loads an http or https page through the HTTP service;
//                                anything else fails with ERROR. The old page stays shown
//                                until the new one is ready.
//   stop()                       abandons the load under way: no event follows
//   location()                   the address of the page, exactly as it was asked for
//   title()                      the page's <title>, whitespace collapsed ("" until loaded)
//   status()                     the HTTP status of the page shown (0 until one loaded)
//   dispose()                    off the stage, nothing more loads or is heard
// Events (all between frames, never inside a call):
//   Event::COMPLETE              the page, its style sheets and its pictures are in
//   WebErrorEvent::ERROR         no page: the server was not reached, the answer was too
//                                large, the address unusable, or the page refused (nested
//                                too deeply for the layout engine)
//   LocationChangeEvent::LOCATION_CHANGING  the page itself starts a navigation (a tapped
//                                link, a <meta http-equiv="refresh">); `location` is the
//                                target and location() still the current page. Cancelling
//                                (preventDefault) keeps the page; `byTap` tells a tapped
//                                link from a page moving by itself. Only http and https targets
//                                are ever offered; others are dropped.
//   LocationChangeEvent::LOCATION_CHANGE    such a navigation went ahead
// Pictures: a view keeps the decoded pictures of its pages within pictureBudget() pixels and all
// views together within kProcessPictureBudget. A picture that would take either past its budget
// (its size is read from its header, before anything is decoded) is not drawn, is logged once
// and is not asked for again while the view keeps its pictures.
// A page that moves by itself (a refresh, also one to itself or pages refreshing to each other)
// does so at most once every kMinSelfNavigationMs of the host's clock.
// An answer with an error status is a page like any other (its title tells).
//
// The page is laid out and painted with litehtml (CSS pixels are stage units) into a picture
// that the view's display object (WebViewSurface) draws through the canvas; that object lies in
// a layer above everything else on the stage, as a native view does, and taps on it go to the
// page, never to the display list below.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Rectangle.h"

namespace rt {

class BitmapData;
class DisplayObject;
class HttpRequest;
class Stage;
class Timer;
class WebViewSurface;

class LocationChangeEvent : public Event {
 public:
  static constexpr const char* LOCATION_CHANGING = "locationChanging";
  static constexpr const char* LOCATION_CHANGE = "locationChange";
  LocationChangeEvent(std::string type, std::string location, bool byTap = false)
      : Event(std::move(type)), location(std::move(location)), byTap(byTap) {}
  std::string location;
  // The player tapped a link (a page that navigates by itself sets false).
  bool byTap = false;
};

class WebErrorEvent : public Event {
 public:
  static constexpr const char* ERROR = "error";
  WebErrorEvent(std::string text, std::string url)
      : Event(ERROR), text(std::move(text)), url(std::move(url)) {}
  std::string text;
  std::string url;
};

namespace web_detail {
class HtmlPage;
struct PageResources;
}  // namespace web_detail

class StageWebView : public EventDispatcher, public std::enable_shared_from_this<StageWebView> {
 public:
  // Limits on what one page may bring in.
  static constexpr size_t kMaxPageBytes = 512 * 1024;
  static constexpr size_t kMaxResourceBytes = 1024 * 1024;
  static constexpr int kPageTimeoutMs = 15000;       // real time: the wire
  static constexpr int kResourceTimeoutMs = 10000;   // real time: the wire
  static constexpr int kMinSelfNavigationMs = 5000;  // the host's clock
  // A view's picture budget is this many times its view port, and never less than this many
  // times the default stage (a page often loads before its view is placed).
  static constexpr int64_t kPictureAreas = 4;
  // Eight times the default stage, 23 MB as ARGB.
  static constexpr int64_t kProcessPictureBudget = 8 * 640 * 1120;
  // The name of the stage's layer of web views.
  static constexpr const char* LAYER_NAME = "webViews";

  StageWebView();
  ~StageWebView() override;
  StageWebView(const StageWebView&) = delete;
  StageWebView& operator=(const StageWebView&) = delete;

  static bool isSupported() { return true; }

  std::shared_ptr<Stage> stage() const { return stage_.lock(); }
  void setStage(const std::shared_ptr<Stage>& stage);
  const Rectangle& viewPort() const { return viewPort_; }
  void setViewPort(const Rectangle& r);

  void loadURL(const std::string& url);
  void stop();
  void dispose();

  const std::string& location() const { return location_; }
  const std::string& title() const { return title_; }
  // The HTTP status the page was served with (0 until one was).
  int status() const { return status_; }
  bool loading() const { return phase_ != Phase::Idle; }

  // Pixels of the decoded pictures this view holds, and the most it may hold.
  int64_t picturePixels() const;
  int64_t pictureBudget() const;
  // Pixels of the decoded pictures all views hold, and the most they have held at once (since
  // the process state was last reset).
  static int64_t processPicturePixels();
  static int64_t peakProcessPicturePixels();

  // The view's display object (in the stage's web-view layer while on the stage).
  std::shared_ptr<DisplayObject> surface() const;
  // A tap at a point of the view (view coordinates); the surface routes its clicks here.
  void tapAt(double x, double y);

  std::shared_ptr<EventDispatcher> keepAlive() override { return weak_from_this().lock(); }

 private:
  enum class Phase { Idle, Page, Resources };
  void start(const std::string& url);
  void onPage(uint64_t load, bool ok, int status, const std::string& body, const std::string& why);
  void fetch(const std::string& url, bool styleSheet, uint64_t load);
  void onResource(uint64_t load, const std::string& url, bool styleSheet, bool ok,
                  const std::string& bytes);
  void finishPage(uint64_t load);
  void fetchWantedImages();
  bool wantsImage(const std::string& url) const;
  std::shared_ptr<BitmapData> decodePicture(const std::string& url, const std::string& bytes);
  void fail(uint64_t load, const std::string& why);
  void navigate(const std::string& target, bool byTap);
  void redraw();
  void place();
  void cancelAll();
  void ensureSurface();

  std::weak_ptr<Stage> stage_;
  Rectangle viewPort_;
  std::string location_;
  std::string title_;
  int status_ = 0;
  int pendingStatus_ = 0;
  bool disposed_ = false;
  Phase phase_ = Phase::Idle;
  uint64_t load_ = 0;  // bumped by every load and stop: late answers of older ones are dropped
  std::string pendingHtml_;
  std::string pendingBase_;
  std::string pendingTitle_;
  std::string refreshTarget_;
  double refreshSeconds_ = -1;
  std::optional<int64_t> lastSelfNavigationMs_;
  int pendingResources_ = 0;

  struct Fetch {
    std::shared_ptr<HttpRequest> request;
    std::vector<ScopedListener> listeners;
  };
  std::shared_ptr<HttpRequest> pageRequest_;
  std::vector<ScopedListener> pageListeners_;
  std::vector<Fetch> fetches_;
  std::unique_ptr<web_detail::PageResources> resources_;
  std::unique_ptr<web_detail::HtmlPage> page_;
  std::unique_ptr<Timer> refresh_;
  ScopedListener refreshListener_;

  std::shared_ptr<WebViewSurface> surface_;
  std::vector<ScopedListener> surfaceListeners_;
};

}  // namespace rt
