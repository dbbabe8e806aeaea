/*
 * Shows the bitmap it was given or, without one, a white area of a set size; bounds and hit test
 * follow the same state, so taps match what is shown.
 */
#include "platform/web/WebViewSurface.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

namespace rt {

WebViewSurface::WebViewSurface() {
  setClassName("StageWebView");
  setName("webView");
}

void WebViewSurface::setPicture(std::shared_ptr<BitmapData> picture) {
  // Cleared even when the picture is unchanged, so a null picture leaves nothing to draw or hit.
  blankWidth_ = blankHeight_ = 0;
  if (picture == picture_) return;
  picture_ = std::move(picture);
  markChanged();
}

void WebViewSurface::setBlank(int width, int height) {
  picture_.reset();
  blankWidth_ = width;
  blankHeight_ = height;
  markChanged();
}

void WebViewSurface::draw(Canvas& canvas) const {
  // Fills the mutable picture_ from a const method; from then on picture() returns this white
  // bitmap.
  if (!picture_ && blankWidth_ > 0 && canvas.mayShow(Rectangle(0, 0, blankWidth_, blankHeight_)))
    picture_ = std::make_shared<BitmapData>(blankWidth_, blankHeight_, false, 0xFFFFFFFF);
  if (picture_ && !picture_->disposed()) canvas.drawBitmap(*picture_, false);
}

Rectangle WebViewSurface::contentBounds(bool) const {
  if (!picture_ && blankWidth_ > 0) return Rectangle(0, 0, blankWidth_, blankHeight_);
  if (!picture_ || picture_->disposed()) return {};
  return picture_->rect();
}

bool WebViewSurface::hitTestContent(double x, double y, bool) const {
  Rectangle r = contentBounds();
  return x >= 0 && y >= 0 && x < r.width && y < r.height;
}

}  // namespace rt
