#pragma once

// rt::Bitmap: shows a (possibly shared) BitmapData at its pixel size.
//   bitmapData()/setBitmapData(), smoothing()/setSmoothing() (bilinear when scaled if true,
//   nearest otherwise), pixelSnapping (kept, not used). Hits use its rectangle.
// It takes a new change mark whenever its pixels change, whoever changes them.

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                  bool smoothing = false);
  ~Bitmap() override;

  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> d);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v);
  const std::string& pixelSnapping() const { return pixelSnapping_; }
  void setPixelSnapping(std::string v) { pixelSnapping_ = std::move(v); }

  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;
  void draw(Canvas& canvas) const override;

 private:
  void watch(bool on);
  std::shared_ptr<BitmapData> data_;
  std::string pixelSnapping_;
  bool smoothing_;
};

}  // namespace rt
