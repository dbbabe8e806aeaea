#pragma once

// rt::WebViewSurface: the display object of a StageWebView, the page as the view port shows
// it. It draws itself through the canvas like every display type: the picture of the page the
// web view last laid out and painted (white before any page), at its view-port size. It takes
// every tap inside its rectangle, so nothing under a web view hears them.

#include <memory>

#include "platform/display/InteractiveObject.h"

namespace rt {

class BitmapData;

class WebViewSurface : public InteractiveObject {
 public:
  WebViewSurface();

  // The page's picture (null: nothing to show); a new picture, or new pixels in the one
  // shown (pictureChanged), give the surface a new change mark.
  void setPicture(std::shared_ptr<BitmapData> picture);
  const std::shared_ptr<BitmapData>& picture() const { return picture_; }
  void pictureChanged() { markChanged(); }
  // No page: white, `width` x `height`. Its picture is made when first drawn where it may show
  // (a view parked off the stage never needs one).
  void setBlank(int width, int height);

  void draw(Canvas& canvas) const override;
  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;

 private:
  mutable std::shared_ptr<BitmapData> picture_;
  int blankWidth_ = 0, blankHeight_ = 0;  // shown white while there is no page
};

}  // namespace rt
