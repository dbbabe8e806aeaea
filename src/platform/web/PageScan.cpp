/*
 * Takes from a page what must be known before layout: its title, base address, style sheets,
 * pictures and refresh. scanPage counts tags in the raw text first, then has Gumbo build a tree
 * and walks it once with its own stack. A page over the tag or depth limit comes back refused with
 * a reason. Addresses are handed on unresolved, so the caller joins them to the base.
 */
#include "platform/web/PageScan.h"

#include <gumbo.h>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace rt::web_detail {

namespace {

// Counts each '<' directly followed by a letter, so closing tags and comment openings do not
// count: "<p>a</p><br>" gives 2. Being a plain text search, it also counts such pairs inside
// scripts.
size_t countTags(std::string_view html) {
  size_t n = 0;
  for (size_t i = 0; i + 1 < html.size(); ++i)
    if (html[i] == '<' && std::isalpha(static_cast<unsigned char>(html[i + 1]))) ++n;
  return n;
}

// A missing attribute and an empty one both give "", and the callers treat them alike.
std::string attr(const GumboElement& el, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&el.attributes, name);
  return a && a->value ? std::string(a->value) : std::string();
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A run of whitespace is only remembered and written as one space before the next visible
// character, so runs at either end vanish: " a \n b " gives "a b".
std::string collapse(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (isSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(c);
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string textOf(const GumboNode& title) {
  std::string out;
  const GumboVector& kids = title.v.element.children;
  for (unsigned i = 0; i < kids.length; ++i) {
    const auto* k = static_cast<const GumboNode*>(kids.data[i]);
    if (k->type == GUMBO_NODE_TEXT || k->type == GUMBO_NODE_WHITESPACE) out += k->v.text.text;
  }
  return collapse(out);
}

}  // namespace

// "5; url='next.html'" gives 5 seconds and next.html, "5" gives an empty address, and "5
// next.html" is malformed for want of a separator.
std::optional<PageScan::Refresh> parseRefresh(std::string_view content) {
  content = trimmed(content);
  size_t i = 0;
  // Only digits and dots are taken, so "-1" stops at once and is malformed.
  while (i < content.size() &&
         (std::isdigit(static_cast<unsigned char>(content[i])) || content[i] == '.'))
    ++i;
  if (i == 0) return std::nullopt;
  PageScan::Refresh r;
  r.seconds = std::strtod(std::string(content.substr(0, i)).c_str(), nullptr);
  if (!(r.seconds >= 0) || r.seconds > 86400) return std::nullopt;
  std::string_view rest = trimmed(content.substr(i));
  if (rest.empty()) return r;
  if (rest.front() != ';' && rest.front() != ',') return std::nullopt;
  rest = trimmed(rest.substr(1));
  // "url" is dropped only when '=' follows; in "5; urls.html" it belongs to the address and stays.
  if (rest.size() >= 3 && lower(std::string(rest.substr(0, 3))) == "url") {
    std::string_view after = trimmed(rest.substr(3));
    if (!after.empty() && after.front() == '=') rest = trimmed(after.substr(1));
  }
  if (rest.size() >= 2 && (rest.front() == '\'' || rest.front() == '"')) {
    const char q = rest.front();
    rest.remove_prefix(1);
    // Without a closing quote the whole remainder is the address.
    if (size_t end = rest.find(q); end != std::string_view::npos) rest = rest.substr(0, end);
  }
  r.url = std::string(rest);
  return r;
}

PageScan scanPage(std::string_view html) {
  PageScan scan;
  // Counting comes before parsing, so no tree is built for an oversized page.
  if (countTags(html) > PageScan::kMaxTags) {
    scan.refused = true;
    scan.refusal = "more than " + std::to_string(PageScan::kMaxTags) + " tags";
    return scan;
  }
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 100;
  GumboOutput* out = gumbo_parse_with_options(&options, html.data(), html.size());
  if (!out) {
    scan.refused = true;
    scan.refusal = "the page could not be parsed";
    return scan;
  }
  bool haveTitle = false;
  // Depth first, without recursion: the tree may be as deep as the tag limit allows.
  std::vector<std::pair<const GumboNode*, int>> todo{{out->root, 1}};
  while (!todo.empty() && !scan.refused) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) continue;
    // The root has depth 1, so 256 nested levels pass and the 257th refuses the page.
    if (depth > PageScan::kMaxDepth) {
      scan.refused = true;
      scan.refusal = "elements nested deeper than " + std::to_string(PageScan::kMaxDepth);
      break;
    }
    const GumboElement& el = node->v.element;
    switch (el.tag) {
      case GUMBO_TAG_TITLE:
        if (!haveTitle) {
          scan.title = textOf(*node);
          haveTitle = true;
        }
        break;
      case GUMBO_TAG_BASE:
        if (scan.baseHref.empty()) scan.baseHref = attr(el, "href");
        break;
      case GUMBO_TAG_LINK:
        // The whole rel value must match, ignoring case, so "alternate stylesheet" is passed over.
        if (lower(attr(el, "rel")) == "stylesheet" && !attr(el, "href").empty() &&
            scan.styleSheets.size() < PageScan::kMaxResources)
          scan.styleSheets.push_back(attr(el, "href"));
        break;
      case GUMBO_TAG_IMG:
        if (!attr(el, "src").empty() && scan.images.size() < PageScan::kMaxResources)
          scan.images.push_back(attr(el, "src"));
        break;
      case GUMBO_TAG_META:
        // A malformed refresh leaves this empty, and a later one still gets its turn.
        if (!scan.refresh && lower(attr(el, "http-equiv")) == "refresh")
          scan.refresh = parseRefresh(attr(el, "content"));
        break;
      default:
        break;
    }
    // Children in document order: push them last first.
    for (unsigned i = el.children.length; i-- > 0;)
      todo.emplace_back(static_cast<const GumboNode*>(el.children.data[i]), depth + 1);
  }
  // The results are copies, so the tree can go; a refusal during the walk also passes through
  // here.
  gumbo_destroy_output(&options, out);
  // The walk may be refused halfway, after some of these were already filled.
  if (scan.refused) {
    scan.title.clear();
    scan.styleSheets.clear();
    scan.images.clear();
    scan.refresh.reset();
  }
  return scan;
}

}  // namespace rt::web_detail
