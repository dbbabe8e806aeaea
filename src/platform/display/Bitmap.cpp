#include "platform/display/Bitmap.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string pixelSnapping, bool smoothing)
    : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {
  setClassName("Bitmap");
}

Rectangle Bitmap::contentBounds(bool) const {
  if (!data_ || data_->disposed()) return {};
  return data_->rect();
}

bool Bitmap::hitTestContent(double x, double y, bool) const {
  Rectangle r = contentBounds();
  return x >= 0 && y >= 0 && x < r.width && y < r.height;
}

}  // namespace rt
