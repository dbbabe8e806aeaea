#pragma once

// rt::Bitmap: shows a (possibly shared) BitmapData at its pixel size.
//   bitmapData()/setBitmapData(), smoothing()/setSmoothing() (bilinear when scaled if true,
//   nearest otherwise), pixelSnapping (kept, not used). Hits use its rectangle.

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                  bool smoothing = false);

  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v) { smoothing_ = v; }
  const std::string& pixelSnapping() const { return pixelSnapping_; }
  void setPixelSnapping(std::string v) { pixelSnapping_ = std::move(v); }

  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;

 private:
  std::shared_ptr<BitmapData> data_;
  std::string pixelSnapping_;
  bool smoothing_;
};

}  // namespace rt
