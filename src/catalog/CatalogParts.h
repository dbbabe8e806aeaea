#pragma once

// The catalog's former names of the shared clip look-ups (growing/ClipUtil.h), kept while the
// free-bottle screens still call them by these names. New code uses cliputil directly.

#include <memory>
#include <string_view>

#include "growing/ClipUtil.h"

namespace catalogparts {

inline std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObject& root,
                                                std::string_view path) {
  return cliputil::childAt(root, path);
}
inline std::shared_ptr<rt::MovieClip> clip(const rt::DisplayObject& root, std::string_view path) {
  return cliputil::clipAt(root, path);
}
inline std::shared_ptr<rt::TextField> text(const rt::DisplayObject& root, std::string_view path) {
  return cliputil::textAt(root, path);
}
inline void tapsAsWhole(const std::shared_ptr<rt::DisplayObject>& obj) {
  cliputil::noChildTaps(obj);
}
using cliputil::gotoAndStop;
using cliputil::setText;
using cliputil::show;
using cliputil::takeNoTaps;

}  // namespace catalogparts
