/*
 * Loads pages from a test HTTP server into StageWebView and checks three things: the events
 * reported, the requests the server saw and the pixels drawn. loadURL reports nothing inside the
 * call, so a test starts a load, calls webtest::settle() to let the work finish, and then looks.
 * Time stands still unless a test moves the virtual clock, which makes refresh delays exact. The
 * fixture installs the clock and the HTTP host globally and puts them back afterwards. The later
 * tests check limits on decoded picture pixels, per view and across the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "blank_png.h"
#include "page_server.h"
#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpUrl.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/web/StageWebView.h"
#include "platform/web/WebViewSurface.h"

namespace {

using rt::LocationChangeEvent;
using rt::StageWebView;
using rt::WebErrorEvent;

std::string pngOf(uint32_t argb, int w, int h) {
  rt::BitmapData b(w, h, true, argb);
  auto bytes = rt::encodePng(b);
  return std::string(bytes.begin(), bytes.end());
}

// Everything a view reports, in order.
struct Events {
  // The callbacks capture this and the view, so a recorder must stay where it is and the view must
  // outlive it. handles is declared last and so destroyed first, while seen still exists.
  explicit Events(StageWebView& v) {
    for (const char* t :
         {rt::Event::COMPLETE, WebErrorEvent::ERROR, LocationChangeEvent::LOCATION_CHANGING,
          LocationChangeEvent::LOCATION_CHANGE}) {
      handles.emplace_back(v.addEventListener(t, [this, &v](rt::Event& e) {
        std::string line = e.type;
        if (auto* l = rt::event_cast<LocationChangeEvent>(e)) {
          line += " " + l->location;
          // Read when the event fires, so a test can change cancel between two taps on one
          // recorder.
          if (cancel && e.type == LocationChangeEvent::LOCATION_CHANGING) e.preventDefault();
        }
        // The title is taken during the event, so it has to be set by the time COMPLETE is sent.
        // An untitled page gives "complete " with the trailing space.
        if (e.type == rt::Event::COMPLETE) line += " " + v.title();
        seen.push_back(line);
      }));
    }
  }
  bool cancel = false;
  std::vector<std::string> seen;
  std::vector<rt::ScopedListener> handles;
};

// Gives each test its own server, stage and view. The view port starts at stage point (20, 40) and
// is 200 x 100, so view point (10, 10) is stage point (30, 50); pixel and clickAt take view
// points, rgbAt takes stage points.
class StageWebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installClock(&clock);
    rt::http::setHost(server.host());
    stage = std::make_shared<rt::Stage>();
    view = std::make_shared<StageWebView>();
    view->setStage(stage);
    view->setViewPort({20, 40, 200, 100});
  }
  void TearDown() override {
    // The view goes first and settle lets its unfinished work end while the clock and host are
    // still in place. Clearing them earlier would let that work run without them.
    view.reset();
    webtest::settle();
    rt::http::setHost("");
    rt::installClock(nullptr);
  }
  // The pixel at a view point, as the stage shows it.
  uint32_t pixel(int x, int y) {
    // Reads the view's own picture without rendering the stage. With no picture it gives 0,
    // transparent black, which differs from the opaque colours the tests expect.
    auto s = std::dynamic_pointer_cast<rt::WebViewSurface>(view->surface());
    return s && s->picture() ? s->picture()->getPixel32(x, y) : 0;
  }
  // A green sprite over the whole stage, beneath the views' layer.
  std::shared_ptr<rt::Sprite> greenBelow() {
    auto below = std::make_shared<rt::Sprite>();
    below->graphics().beginFill(0x00FF00);
    below->graphics().drawRect(0, 0, 640, 1120);
    stage->addChild(below);
    return below;
  }
  // A rendered frame's colour at a stage pixel.
  static uint32_t rgbAt(const rt::RenderedFrame& f, int x, int y) {
    // stride is counted in bytes, so the row is found before the cast to 32-bit pixels. The mask
    // drops the top byte and leaves RGB.
    return reinterpret_cast<const uint32_t*>(f.pixels + y * f.stride)[x] & 0xFFFFFF;
  }
  // Presses and releases at one point, after adding the view port's origin: (30, 20) becomes stage
  // point (50, 60) in the starting port.
  void clickAt(double viewX, double viewY) {
    stage->pointerDown(view->viewPort().x + viewX, view->viewPort().y + viewY);
    stage->pointerUp(view->viewPort().x + viewX, view->viewPort().y + viewY);
  }
  // Time passes on the virtual clock, one frame period at a time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // A step is 50 ms, so 20 frames make a second. Settling after each step lets a timer's load
      // finish before time moves on.
      clock.advance(50);
      webtest::settle();
    }
  }

  rt::ManualClock clock;
  webtest::PageServer server;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<StageWebView> view;
};

TEST_F(StageWebViewTest, LoadsAPageWithItsStylesAndPicturesThroughTheWire) {
  server.page("/ad.php", R"html(<html><head><title>
      Spring   sale </title><link rel="stylesheet" href="css/ad.css"></head>
      <body style="margin:0"><div class="box"></div><img src="/img/blue.png"></body></html>)html");
  server.put("/css/ad.css", {200, ".box { background-color: #ff0000; height: 50px; }", "text/css"});
  server.put("/img/blue.png", {200, pngOf(0xFF0000FF, 30, 20), "image/png"});
  Events ev(*view);
  const std::string url = server.url("/ad.php?app_id=115&s_h=1120&xram=7&ad_id=");
  view->loadURL(url);
  EXPECT_TRUE(ev.seen.empty()) << "nothing is reported inside the call";
  EXPECT_TRUE(view->loading());
  ASSERT_TRUE(webtest::settle());
  ASSERT_EQ(ev.seen, std::vector<std::string>{"complete Spring sale"});
  EXPECT_EQ(view->location(), url) << "the address exactly as asked for";
  // The box fills the top 50 pixels and the 30 x 20 picture lies below it, so (10, 10) is in the
  // box, (5, 60) in the picture and (150, 90) in neither.
  EXPECT_EQ(pixel(10, 10), 0xFFFF0000u) << "the style sheet's red box";
  EXPECT_EQ(pixel(5, 60), 0xFF0000FFu) << "the picture below it";
  EXPECT_EQ(pixel(150, 90), 0xFFFFFFFFu) << "white ground elsewhere";
  auto t = server.targets();
  EXPECT_EQ(t.front(), "/ad.php?app_id=115&s_h=1120&xram=7&ad_id=");
  EXPECT_NE(std::find(t.begin(), t.end(), "/css/ad.css"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "/img/blue.png"), t.end());
}

TEST_F(StageWebViewTest, TheStageShowsThePageOverEverythingElse) {
  greenBelow();
  // The green sprite was added after the fixture's setStage, so the same stage is set again; the
  // checks below need the view's layer on top.
  view->setStage(stage);
  server.page("/p", R"html(<body style="margin:0;background:#0000ff"></body>)html");
  view->loadURL(server.url("/p"));
  ASSERT_TRUE(webtest::settle());
  rt::Renderer r;
  // f stays a reference because the check after the second render reads that frame through it too.
  const rt::RenderedFrame& f = r.render(*stage);
  auto at = [&](int x, int y) { return rgbAt(f, x, y); };
  EXPECT_EQ(at(20 + 100, 40 + 50), 0x0000FFu) << "the page in its view port";
  EXPECT_EQ(at(10, 10), 0x00FF00u) << "the stage elsewhere";
  view->setViewPort({20, -2000, 200, 100});
  r.render(*stage);
  EXPECT_EQ(at(20 + 100, 40 + 50), 0x00FF00u) << "moved away: hidden";
}

// Before any page a view is white over its view port; one parked off the stage (as the ad slots
// wait while the network is off) holds no picture for that until it is moved where it shows.
TEST_F(StageWebViewTest, BlankViewIsWhiteWhereItShowsAndHoldsNoPictureElsewhere) {
  greenBelow();
  auto parked = std::make_shared<StageWebView>();
  parked->setStage(stage);
  // The right edge lies at -1000 + 450 = -550, wholly off the stage. The later port spans x 100 to
  // 550, so x 300 is inside and x 90 just left of it.
  parked->setViewPort({-1000, -1000, 450, 375});
  rt::Renderer r;
  const rt::RenderedFrame& f = r.render(*stage);
  auto at = [&](int x, int y) { return rgbAt(f, x, y); };
  EXPECT_EQ(at(20 + 100, 40 + 50), 0xFFFFFFu) << "white before any page";
  EXPECT_EQ(at(10, 10), 0x00FF00u);
  auto surface = std::dynamic_pointer_cast<rt::WebViewSurface>(parked->surface());
  ASSERT_TRUE(surface);
  EXPECT_FALSE(surface->picture()) << "parked: nothing of it can show";
  parked->setViewPort({100, 500, 450, 375});
  r.render(*stage);
  EXPECT_TRUE(surface->picture());
  EXPECT_EQ(at(300, 600), 0xFFFFFFu);
  EXPECT_EQ(at(90, 600), 0x00FF00u);
}

TEST_F(StageWebViewTest, StyledBackgroundPictureArrivesAfterThePage) {
  server.page("/p", R"html(<body style="margin:0"><div style="width:40px;height:40px;
      background-image:url(/img/g.png)"></div></body>)html");
  server.put("/img/g.png", {200, pngOf(0xFF00FF00, 40, 40), "image/png"});
  view->loadURL(server.url("/p"));
  ASSERT_TRUE(webtest::settle());
  EXPECT_EQ(pixel(20, 20), 0xFF00FF00u);
}

TEST_F(StageWebViewTest, AddressesThatAreNotHttpFailLaterAndLoadNothing) {
  for (const char* url : {"ftp://127.0.0.1/x", "javascript:alert(1)", "file:///etc/passwd",
                          "data:text/html,<title>x</title>", "", "http://"}) {
    Events ev(*view);
    view->loadURL(url);
    // Even an address that could be refused at once reports its error later, so callers need not
    // expect an event inside loadURL.
    EXPECT_TRUE(ev.seen.empty()) << url;
    ASSERT_TRUE(webtest::settle());
    EXPECT_EQ(ev.seen, std::vector<std::string>{"error"}) << url;
    EXPECT_EQ(view->title(), "");
  }
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(StageWebViewTest, BadAnswersNeverCrashAndTellByEventOrTitle) {
  server.put("/500", {500, "<title>500 Internal Server Error</title>"});
  server.put("/garbage", {200, std::string("\x00\xff\xfe<ti\x01tle>\x80\x81", 12), "text/html"});
  server.put("/huge", {200, std::string(StageWebView::kMaxPageBytes + 10, 'a')});
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "<div>";
  server.put("/deep", {200, "<title>deep</title>" + deep});
  std::string many = "<title>many</title>";
  for (int i = 0; i < 12000; ++i) many += "<b>";
  server.put("/many", {200, many});
  server.put("/plain", {200, "just text", "text/plain"});
  // An HTTP error status with a body still completes, with that body's title. The error event is
  // for pages over a limit: too many bytes, too deep or too many elements.
  struct Case {
    const char* path;
    std::string expect;
  } cases[] = {
      {"/500", "complete 500 Internal Server Error"},
      {"/missing", "complete 404 Not Found"},
      {"/garbage", "complete "},
      {"/plain", "complete "},
      {"/huge", "error"},
      {"/deep", "error"},
      {"/many", "error"},
  };
  // One view takes the cases in turn, so anything left over would show: a title kept from /missing
  // would appear in the line for /garbage.
  for (const auto& c : cases) {
    Events ev(*view);
    view->loadURL(server.url(c.path));
    ASSERT_TRUE(webtest::settle()) << c.path;
    EXPECT_EQ(ev.seen, std::vector<std::string>{c.expect}) << c.path;
  }
}

TEST_F(StageWebViewTest, ServerThatIsDownIsAnError) {
  std::string url;
  {
    // The address is taken while this server runs and used after the block has destroyed it, so
    // nothing answers there any more.
    webtest::PageServer gone;
    url = gone.url("/ad");
  }
  Events ev(*view);
  view->loadURL(url);
  ASSERT_TRUE(webtest::settle());
  EXPECT_EQ(ev.seen, std::vector<std::string>{"error"});
}

TEST_F(StageWebViewTest, StopDropsTheAnswer) {
  server.page("/a", "<title>A</title>");
  Events ev(*view);
  view->loadURL(server.url("/a"));
  // Stopped before settle, while the answer is still to come. Neither complete nor error may
  // follow.
  view->stop();
  ASSERT_TRUE(webtest::settle());
  EXPECT_TRUE(ev.seen.empty());
  EXPECT_FALSE(view->loading());
}

TEST_F(StageWebViewTest, TappedLinkAsksFirstAndGoesOnUnlessCancelled) {
  server.page("/ad", R"html(<body style="margin:0"><a href="next.html?x=1" style="display:block;
      height:60px;background:#eeeeee">more</a></body>)html");
  server.page("/next.html", "<title>Next</title>");
  view->loadURL(server.url("/ad"));
  ASSERT_TRUE(webtest::settle());
  // Created after the first load, so that load's complete is not among the recorded lines.
  Events ev(*view);
  ev.cancel = true;
  bool byTap = false;
  rt::ScopedListener tapped = view->addEventListener(
      LocationChangeEvent::LOCATION_CHANGING,
      [&](rt::Event& e) { byTap = rt::event_cast<LocationChangeEvent>(e)->byTap; });
  clickAt(30, 20);
  // Checked without settling: the question is asked during the tap itself, which is what lets
  // preventDefault hold the page.
  EXPECT_TRUE(byTap);
  EXPECT_EQ(ev.seen, std::vector<std::string>{"locationChanging " + server.url("/next.html?x=1")});
  EXPECT_EQ(view->location(), server.url("/ad")) << "cancelled: the page stays";
  ASSERT_TRUE(webtest::settle());
  EXPECT_EQ(server.targets().size(), 1u);
  ev.cancel = false;
  ev.seen.clear();
  clickAt(30, 20);
  ASSERT_TRUE(webtest::settle());
  // The relative link is resolved against /ad, and the change of address is reported before the
  // new page completes.
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"locationChanging " + server.url("/next.html?x=1"),
                                               "locationChange " + server.url("/next.html?x=1"),
                                               "complete Next"}));
  EXPECT_EQ(view->location(), server.url("/next.html?x=1"));
}

TEST_F(StageWebViewTest, LinksOtherThanHttpAreNeverOffered) {
  server.page("/ad", R"html(<body style="margin:0">
      <a href="javascript:alert(1)" style="display:block;height:30px">js</a>
      <a href="mailto:a@b.c" style="display:block;height:30px">mail</a></body>)html");
  view->loadURL(server.url("/ad"));
  ASSERT_TRUE(webtest::settle());
  Events ev(*view);
  // The links are 30 pixels high, one under the other, so y 10 hits the first and y 45 the second.
  clickAt(10, 10);
  clickAt(10, 45);
  ASSERT_TRUE(webtest::settle());
  EXPECT_TRUE(ev.seen.empty());
  EXPECT_EQ(view->location(), server.url("/ad"));
}

TEST_F(StageWebViewTest, PageThatNavigatesByItselfAsksOnTheVirtualClock) {
  server.page("/ad", R"html(<head><meta http-equiv="refresh" content="2; url=/away"></head>)html");
  server.page("/away", "<title>Away</title>");
  view->loadURL(server.url("/ad"));
  ASSERT_TRUE(webtest::settle());
  Events ev(*view);
  ev.cancel = true;
  // Starts true, so that false afterwards proves the listener ran.
  bool byTap = true;
  rt::ScopedListener moved = view->addEventListener(
      LocationChangeEvent::LOCATION_CHANGING,
      [&](rt::Event& e) { byTap = rt::event_cast<LocationChangeEvent>(e)->byTap; });
  // 39 frames are 1950 ms, just short of the 2 s refresh; the next one reaches 2000. The 60 after
  // that add 3 s, enough for a second refresh to show.
  frames(39);
  EXPECT_TRUE(ev.seen.empty());
  frames(1);
  EXPECT_EQ(ev.seen, std::vector<std::string>{"locationChanging " + server.url("/away")});
  EXPECT_FALSE(byTap) << "the page moved by itself";
  EXPECT_EQ(view->location(), server.url("/ad"));
  frames(60);
  EXPECT_EQ(ev.seen.size(), 1u) << "a refresh asks once";
}

TEST_F(StageWebViewTest, PagesThatRefreshAtOnceReloadOnlyEveryFewSeconds) {
  struct Case {
    const char* name;
    const char* first;   // the page loaded
    const char* second;  // the page it refreshes to, if another
  } cases[] = {
      {"itself", R"html(<title>Ad</title><meta http-equiv="refresh" content="0">)html", nullptr},
      {"each other", R"html(<title>A</title><meta http-equiv="refresh" content="0; url=/b">)html",
       R"html(<title>B</title><meta http-equiv="refresh" content="0; url=/a">)html"},
  };
  for (const auto& c : cases) {
    // A new server per case starts the request count at zero; the host setting has to follow it.
    webtest::PageServer pages;
    rt::http::setHost(pages.host());
    pages.page("/a", c.first);
    if (c.second) pages.page("/b", c.second);
    int completes = 0;
    rt::ScopedListener done =
        view->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++completes; });
    view->loadURL(pages.url("/a"));
    ASSERT_TRUE(webtest::settle());
    frames(1440);  // 72 s
    const size_t loads = pages.targets().size();
    EXPECT_GE(loads, 3u) << c.name << ": the refresh still goes on";
    // The first load and one every 5 s from the first refresh on (16), and one to spare.
    EXPECT_LE(loads, 3 + 72000 / StageWebView::kMinSelfNavigationMs) << c.name;
    // Ties completes to requests one for one, so no load is dropped halfway or reported twice.
    EXPECT_EQ(completes, static_cast<int>(loads)) << c.name;
    // The pages still want to refresh, and their server ends with this round, so the view is
    // stopped first.
    view->stop();
  }
}

TEST(BlankPng, DecodesToItsFullSizeFromAFewBytes) {
  auto small = webtest::blankPng(100, 50);
  auto img = rt::decodePng(reinterpret_cast<const uint8_t*>(small.data()), small.size());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 100);
  EXPECT_EQ(img->height(), 50);
  // The last pixel is opaque black, so the stream was expanded to its end.
  EXPECT_EQ(img->getPixel32(99, 49), 0xFF000000u);
  // 8192 rows of 1025 bytes make 8396800 bytes of zeros. Each run of 258 costs 13 bits, so the
  // 32545 runs take about 53 KB.
  EXPECT_LT(webtest::blankPng(8192, 8192).size(), 64u * 1024) << "small on the wire";
}

// A page of `count` pictures /img/<n>.png, each `side` x `side` pixels.
std::string picturePage(webtest::PageServer& server, int count, uint32_t side) {
  std::string html =
      "<title>Pictures</title><body style=\"margin:0\"><div style=\"background:#ff0000;"
      "height:30px\"></div>";
  const std::string png = webtest::blankPng(side, side);
  for (int n = 1; n <= count; ++n) {
    // The side is part of the path, so pictures of different sizes never share an address:
    // 1000-1.png and 8192-1.png.
    const std::string path = "/img/" + std::to_string(side) + "-" + std::to_string(n) + ".png";
    server.put(path, {200, png, "image/png"});
    // Shown at 20 x 20, yet the budget counts the decoded pixels, side x side.
    html += "<img src=\"" + path + "\" width=\"20\" height=\"20\">";
  }
  return html + "</body>";
}

size_t pictureRequests(const webtest::PageServer& server) {
  auto t = server.targets();
  return std::count_if(t.begin(), t.end(),
                       [](const std::string& s) { return s.find("/img/") == 0; });
}

TEST_F(StageWebViewTest, PicturesStayWithinTheViewsBudgetAndTheRestAreRefusedOnce) {
  const int64_t budget = view->pictureBudget();
  EXPECT_EQ(budget, StageWebView::kPictureAreas * 640 * 1120) << "a small view: the stage's floor";
  struct Case {
    const char* name;
    int count;
    uint32_t side;
  } cases[] = {{"one huge", 1, 8192},
               {"six huge", 6, 8192},
               {"32 huge", 32, 8192},
               {"six that fit one by one", 6, 1000}};
  // budget / picture rounds down to the pictures that fit. At 1000 a side 2 of 6 fit and 4 are
  // refused; one of 8192 a side has 67108864 pixels and does not fit at all. Each case has its own
  // server and view, so nothing carries over.
  for (const auto& c : cases) {
    webtest::PageServer pages;
    rt::http::setHost(pages.host());
    pages.page("/p", picturePage(pages, c.count, c.side));
    auto v = std::make_shared<StageWebView>();
    v->setStage(stage);
    v->setViewPort({0, 0, 200, 100});
    Events ev(*v);
    rt::LogCapture log;
    v->loadURL(pages.url("/p"));
    ASSERT_TRUE(webtest::settle()) << c.name;
    EXPECT_EQ(ev.seen, std::vector<std::string>{"complete Pictures"}) << c.name;
    const int64_t picture = int64_t(c.side) * c.side;
    const int64_t fit = std::min<int64_t>(c.count, budget / picture);
    EXPECT_EQ(v->picturePixels(), fit * picture) << c.name;
    // The peak counts too: a picture held for a moment and then dropped would also break the
    // budget.
    EXPECT_LE(StageWebView::peakProcessPicturePixels(), budget) << c.name;
    auto refusals = [&] {
      return std::count_if(log.lines().begin(), log.lines().end(), [](const rt::LogLine& l) {
        return l.level == rt::LogLevel::Warn &&
               l.message.find("picture budget") != std::string::npos;
      });
    };
    EXPECT_EQ(refusals(), c.count - fit) << c.name;
    auto s = std::dynamic_pointer_cast<rt::WebViewSurface>(v->surface());
    EXPECT_EQ(s->picture()->getPixel32(10, 10), 0xFFFF0000u) << c.name << ": the page is drawn";
    const size_t asked = pictureRequests(pages);
    // Refused pictures were requested as well, once each. The reload below must add neither
    // requests nor warnings.
    EXPECT_EQ(asked, static_cast<size_t>(c.count)) << c.name;
    v->loadURL(pages.url("/p"));  // as an ad's reload
    ASSERT_TRUE(webtest::settle());
    EXPECT_EQ(pictureRequests(pages), asked) << c.name << ": nothing is asked for again";
    EXPECT_EQ(refusals(), c.count - fit) << c.name << ": nor logged again";
  }
}

TEST_F(StageWebViewTest, AllViewsTogetherStayWithinTheProcesssBudget) {
  const uint32_t side = 1000;
  const int64_t picture = int64_t(side) * side;
  const int64_t perView = view->pictureBudget() / picture;              // 2
  const int64_t inAll = StageWebView::kProcessPictureBudget / picture;  // 5
  // The two assertions make the third view the one that runs short: with 2 per view and 5 in all,
  // 4 < 5 < 6. If the constants change, they fail here rather than further down.
  ASSERT_LT(perView * 2, inAll);
  ASSERT_LT(inAll, perView * 3);
  server.page("/p", picturePage(server, static_cast<int>(perView), side));
  std::vector<std::shared_ptr<StageWebView>> views;
  int64_t held = 0;
  for (int i = 0; i < 3; ++i) {
    auto v = std::make_shared<StageWebView>();
    v->setViewPort({0, 0, 200, 100});
    v->loadURL(server.url("/p?view=" + std::to_string(i)));
    ASSERT_TRUE(webtest::settle());
    // held counts pictures, not pixels. The views get min(2, 5) = 2, min(2, 3) = 2 and min(2, 1) =
    // 1.
    const int64_t expect = std::min(perView, inAll - held) * picture;
    EXPECT_EQ(v->picturePixels(), expect) << "view " << i;
    held += expect / picture;
    // Keeps the view alive; otherwise its pictures would be given back before the next one loads.
    views.push_back(v);
  }
  EXPECT_EQ(StageWebView::processPicturePixels(), inAll * picture);
  EXPECT_EQ(StageWebView::peakProcessPicturePixels(), inAll * picture);
  // The first view held 2 of the 5, so 3 remain.
  views.front().reset();
  EXPECT_EQ(StageWebView::processPicturePixels(), (inAll - perView) * picture)
      << "a view gone gives its pictures back";
}

TEST_F(StageWebViewTest, LiesOverTheStageAndTakesItsTaps) {
  auto below = greenBelow();  // added after the view: the view's layer still lies on top
  int belowClicks = 0;
  rt::ScopedListener l =
      below->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++belowClicks; });
  view->setStage(stage);
  EXPECT_EQ(stage->getChildIndex(view->surface()->parent()), stage->numChildren() - 1);
  EXPECT_EQ(view->surface()->parent()->name(), StageWebView::LAYER_NAME);
  clickAt(10, 10);
  EXPECT_EQ(belowClicks, 0);
  view->setViewPort({20, -2000, 200, 100});  // hidden by moving it away
  // Stage coordinates this time: clickAt would follow the port to where it was moved. This is the
  // point the view took before, and now the sprite gets it.
  stage->pointerDown(30, 50);
  stage->pointerUp(30, 50);
  EXPECT_EQ(belowClicks, 1);
  view->setStage(nullptr);
  EXPECT_EQ(view->surface()->parent(), nullptr);
}

}  // namespace
