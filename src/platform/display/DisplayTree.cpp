/*
 * Turns a display tree into indented text, parents before their children, and finds an object by
 * following dotted child names down from a root.
 */
#include "platform/display/DisplayTree.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace rt {

namespace {

// Two decimals at most, with trailing zeros cut: 12.50 gives "12.5" and 100.00 gives "100", as the
// cutting stops at the point. A tiny negative such as -0.001 prints as "-0.00", shrinks to "-0"
// and ends as "0".
std::string num(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

void dump(const DisplayObject& o, std::ostream& out, int level) {
  out << std::string(static_cast<size_t>(level) * 2, ' ') << (o.name().empty() ? "-" : o.name())
      << ' ' << o.className();
  if (auto* mc = dynamic_cast<const MovieClip*>(&o))
    out << ' ' << mc->currentFrame() << '/' << mc->totalFrames();
  out << ' ' << (o.visible() ? "visible" : "hidden") << ' ' << num(o.x()) << ',' << num(o.y())
      << '\n';
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& ch : c->children()) dump(*ch, out, level + 1);
}

}  // namespace

void dumpDisplayTree(const DisplayObject& obj, std::ostream& out) {
  dump(obj, out, 0);
}

std::string displayTreeText(const DisplayObject& obj) {
  std::ostringstream s;
  dumpDisplayTree(obj, s);
  return s.str();
}

std::shared_ptr<DisplayObject> findByPath(const DisplayObject& root, std::string_view path) {
  // Null unless root is held by a std::shared_ptr.
  auto cur = std::const_pointer_cast<DisplayObject>(root.weak_from_this().lock());
  if (!cur) return nullptr;
  if (path.empty()) return cur;
  size_t pos = 0;
  // For "a.b" the parts are "a" at 0 and "b" at 2, where no dot is left and the loop breaks. Names
  // that contain a dot cannot be reached.
  while (pos <= path.size()) {
    size_t dot = path.find('.', pos);
    std::string part(
        path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos));
    auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(cur);
    if (!c) return nullptr;
    cur = c->getChildByName(part);
    if (!cur) return nullptr;
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  return cur;
}

}  // namespace rt
