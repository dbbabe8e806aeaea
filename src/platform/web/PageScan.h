#pragma once

// Private to rt_web: a first look at a fetched page, before it is laid out. It finds what
// the page needs from the network (style sheets, pictures), its title, a self-started
// navigation (<meta http-equiv="refresh">) and refuses pages the layout engine must not see
// (nested too deeply or with too many tags, which would exhaust its recursion).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::web_detail {

struct PageScan {
  static constexpr int kMaxDepth = 256;
  static constexpr size_t kMaxTags = 10000;
  static constexpr size_t kMaxResources = 32;

  bool refused = false;
  std::string refusal;                   // why, for the log
  std::string title;                     // the first <title>, whitespace collapsed and trimmed
  std::string baseHref;                  // <base href>, as written
  std::vector<std::string> styleSheets;  // <link rel=stylesheet href>, as written
  std::vector<std::string> images;       // <img src>, as written
  struct Refresh {
    double seconds = 0;
    std::string url;  // as written; empty: the page itself
  };
  std::optional<Refresh> refresh;
};

PageScan scanPage(std::string_view html);

// "5; url=next.html" (the content of a refresh meta element); nullopt when malformed.
std::optional<PageScan::Refresh> parseRefresh(std::string_view content);

}  // namespace rt::web_detail
