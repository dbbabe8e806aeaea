/*
 * Shows a shared BitmapData as a display object and keeps itself in that data's viewer list, so a
 * pixel change made through another holder marks it changed too. The list holds bare pointers, so
 * the destructor must take this object out.
 */
#include "platform/display/Bitmap.h"

#include <algorithm>

#include "platform/display/Canvas.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string pixelSnapping, bool smoothing)
    : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {
  setClassName("Bitmap");
  watch(true);
}

Bitmap::~Bitmap() {
  watch(false);
}

void Bitmap::watch(bool on) {
  if (!data_) return;
  auto& v = data_->viewers_;
  auto it = std::find(v.begin(), v.end(), this);
  if (on && it == v.end()) v.push_back(this);
  if (!on && it != v.end()) v.erase(it);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
  if (d == data_) return;
  // watch acts on the current data_, so the old list must be left before the pointer is replaced.
  watch(false);
  data_ = std::move(d);
  watch(true);
  markChanged();
}

void Bitmap::setSmoothing(bool v) {
  if (v == smoothing_) return;
  smoothing_ = v;
  markChanged();
}

void Bitmap::draw(Canvas& canvas) const {
  if (data_) canvas.drawBitmap(*data_, smoothing_);
}

Rectangle Bitmap::contentBounds(bool) const {
  if (!data_ || data_->disposed()) return {};
  return data_->rect();
}

bool Bitmap::hitTestContent(double x, double y, bool) const {
  Rectangle r = contentBounds();
  // Right and bottom edges are outside: at width 10, x = 9.9 hits and x = 10 misses.
  return x >= 0 && y >= 0 && x < r.width && y < r.height;
}

}  // namespace rt
