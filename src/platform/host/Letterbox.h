#pragma once

namespace rt {

// Show-all scaling: content of cw x ch pixels scaled uniformly to fit a
// window of ww x wh, centred, the rest of the window left as margin.
struct Letterbox {
  double scale = 1;
  double offsetX = 0, offsetY = 0;  // top-left of the content in the window
  int x = 0, y = 0, w = 0, h = 0;   // the content's rectangle, whole pixels

  static Letterbox fit(int ww, int wh, int cw, int ch);
  // Window pixel to content pixel (may fall outside the content).
  void toContent(double wx, double wy, double* cx, double* cy) const;
  bool inside(double wx, double wy) const;
};

}  // namespace rt
