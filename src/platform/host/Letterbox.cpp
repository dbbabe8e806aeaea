/*
 * Works out where scaled content sits, centred, in a window and maps window points back into it.
 */
#include "platform/host/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt {

// A window of 800x600 and content of 400x200 give scale 2, a rectangle of 800x400, x = 0 and y =
// 100.
Letterbox Letterbox::fit(int ww, int wh, int cw, int ch) {
  Letterbox l;
  // The empty rectangle makes inside() false everywhere, and scale stays 1 so toContent() can
  // still divide.
  if (ww <= 0 || wh <= 0 || cw <= 0 || ch <= 0) return l;
  l.scale = std::min(static_cast<double>(ww) / cw, static_cast<double>(wh) / ch);
  l.w = std::max(1, static_cast<int>(std::lround(cw * l.scale)));
  l.h = std::max(1, static_cast<int>(std::lround(ch * l.scale)));
  l.x = (ww - l.w) / 2;
  l.y = (wh - l.h) / 2;
  l.offsetX = l.x;
  l.offsetY = l.y;
  return l;
}

void Letterbox::toContent(double wx, double wy, double* cx, double* cy) const {
  *cx = (wx - offsetX) / scale;
  *cy = (wy - offsetY) / scale;
}

bool Letterbox::inside(double wx, double wy) const {
  return wx >= x && wy >= y && wx < x + w && wy < y + h;
}

}  // namespace rt
