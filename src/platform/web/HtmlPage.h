#pragma once

// Private to rt_web: one laid-out HTML page. litehtml parses the page and lays it out; this
// class is its document container: fonts and text through the renderer's pango context (the
// same glyphs as every text field), drawing with cairo into a BitmapData, style sheets and
// pictures taken from what the web view fetched through the HTTP service.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
}

namespace rt::web_detail {

// Fetched resources by absolute address: style sheet texts and decoded pictures (a null
// picture is one that failed; it is not asked for again), and the pictures refused for their
// size, which are not asked for again while the others are kept.
struct PageResources {
  std::map<std::string, std::string> styleSheets;
  std::map<std::string, std::shared_ptr<BitmapData>> images;
  std::set<std::string> refusedImages;

  // Pixels of the decoded pictures held.
  int64_t picturePixels() const;
  size_t size() const { return styleSheets.size() + images.size() + refusedImages.size(); }
};

class HtmlPage {
 public:
  // `baseUrl` resolves the page's relative addresses. The page keeps `resources` by pointer:
  // it must outlive the page.
  HtmlPage(const std::string& html, const std::string& baseUrl, const PageResources* resources);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // Lays the page out for a view of this size (CSS pixels are stage units).
  void layout(int width, int height);
  // Paints the view's area of the page over a white ground.
  void draw(BitmapData& into);
  // A press and release at a view point; the absolute address of a link it followed.
  std::optional<std::string> click(int x, int y);

  // Pictures the page asked for that are not among the resources yet (absolute addresses).
  const std::set<std::string>& wantedImages() const { return wanted_; }

  // Resolves `ref` against `base` (either may be relative to nothing): an absolute address.
  static std::string resolve(const std::string& base, const std::string& ref);

 private:
  class Container;
  std::unique_ptr<Container> container_;
  std::set<std::string> wanted_;
};

}  // namespace rt::web_detail
