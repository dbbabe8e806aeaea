#pragma once

// Change marks: numbers from one process-wide counter that tell a look apart from every
// other. Whatever draws (a Graphics, a TextField, a BitmapData's pixels, a display object
// with its descendants) takes a new mark when its look really changes, and a copy keeps the
// mark of what it copies, so two things with one mark look the same. Caches key on marks;
// nothing compares contents. 0 is never handed out: it means "no look to cache".

#include <cstdint>

namespace rt {

// A mark no one has had before.
inline uint64_t newChangeMark() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace rt
