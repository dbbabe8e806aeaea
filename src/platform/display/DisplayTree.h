#pragma once

// Tree inspection for hosts, tools and tests.
//   dumpDisplayTree(obj, out): one line per object, two spaces of indent per level:
//     <name or "-"> <className> [<currentFrame>/<totalFrames> for clips] <visible|hidden> <x>,<y>
//   displayTreeText(obj): the same as a string
//   findByPath(root, "a.b.c"): child "a" of root, its child "b", ...; null if any is missing

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class DisplayObject;

void dumpDisplayTree(const DisplayObject& obj, std::ostream& out);
std::string displayTreeText(const DisplayObject& obj);
std::shared_ptr<DisplayObject> findByPath(const DisplayObject& root, std::string_view path);

}  // namespace rt
