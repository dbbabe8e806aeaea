#pragma once

// rt::Canvas: what display objects draw through. Every type draws its own content by
// overriding DisplayObject::draw(Canvas&); the renderer (src/platform/render, cairo and pango)
// only implements the canvas. A new kind of display object is one class with one draw method:
// nothing central learns about it.
//
// State (kept by the canvas, the same for every backend):
//   matrix()                  local coordinates of what is being drawn -> device pixels
//   colorTransform()          what every colour drawn now goes through, alpha included
//   coverageOnly()            a mask is being drawn: only shapes count, colours are opaque
//   deviceArea()              the part of the device worth drawing (device pixels)
//   Canvas::Saved s(canvas)   keeps the state and brings it back (clips too) when s ends
//   transform(m)              m applies first, then the current matrix (enter a local space)
//   transformColor(ct)        ct applies first, then the current colour transform
//   clipRect(r), clipPath(g)  what follows shows only inside local rectangle r / inside g's
//                             fills (even-odd), until the enclosing Saved ends
//   mayShow(r)                whether local rectangle r can reach the device area at all
// Display objects:
//   drawChild(child)          the child's placement (matrix, colour transform, alpha),
//                             visibility and mask apply, then child.draw(canvas); objects in
//                             use as masks or hit areas are not drawn; state kept
//   drawContent(obj)          obj.draw(canvas) under the state as it is: obj's own placement,
//                             visibility and mask are not used (what BitmapData.draw wants)
// Content:
//   drawGraphics(g)           g's fills and lines, through a raster kept under g.changeMark()
//   drawText(box, layout, mark)  laid-out text in its box (background, border, clipped to
//                             the box), through a raster kept under `mark`
//   drawBitmap(data, smooth)  the pixels, one local unit each; bilinear when `smooth` (or the
//                             canvas forces it), nearest otherwise; edge pixels pad outward
//   cached(mark, bounds, paint)  what paint() draws (nothing outside local `bounds`), kept
//                             as a raster under `mark`: while the mark and the state's scale,
//                             rotation and colours stay, later frames only copy pixels
//
// What a type must do to draw itself:
//  1. Override `void draw(Canvas&) const` and draw in its own local space, only through the
//     canvas. On entry the state already holds the object's own matrix and colour transform.
//  2. Draw children with canvas.drawChild(child), never child.draw(canvas), so that their
//     placement, visibility and masks apply.
//  3. Same object, same state: same pixels. Nothing in draw may depend on time, randomness or
//     what a cache holds; draw may run several times a frame (masks, BitmapData.draw), or not
//     at all (hidden, outside, scaled to nothing).
//  4. Mark every change of look: when what draw would draw changes, call markChanged()
//     (setters compare first, so an unchanged value marks nothing). A raster kept under a mark
//     is reused while that mark stays, so an unmarked change shows stale pixels. Pass
//     cached() a mark that covers everything paint() uses: changeMark() covers the object's
//     own content and its descendants. A part that is not a child (a private TextField drawn
//     with drawChild, a BitmapData drawn with drawBitmap) does not reach the owner's mark by
//     itself: mark the owner when it changes. A Graphics member is covered once the
//     constructor calls adoptDrawing(member).
//  5. Leave the tree alone (draw is const) and keep nothing of the canvas after draw returns.
//     The state, clips included, is restored after draw returns; use Saved inside draw for a
//     part drawn under a transform or clip.
// What a backend must do: implement the protected virtuals below for its device, drawing
// under the current state (matrix, colour transform, coverage). What cached() shows must not
// depend on whether a raster was kept already: the cairo backend draws everything eligible
// through a raster, hit or miss, placed to a quarter pixel.

#include <cstdint>
#include <type_traits>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace rt {

class BitmapData;
class DisplayObject;
class Graphics;
struct TextLayout;

// A text field's box as drawn.
struct TextBox {
  Rectangle rect;
  bool background = false;
  uint32_t backgroundColor = 0xFFFFFF;
  bool border = false;
  uint32_t borderColor = 0x000000;
};

class Canvas {
 protected:
  struct State {
    Matrix matrix;
    ColorTransform color;
    Rectangle area;
    bool coverage = false;
  };

 public:
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const Matrix& matrix() const { return state_.matrix; }
  const ColorTransform& colorTransform() const { return state_.color; }
  bool coverageOnly() const { return state_.coverage; }
  const Rectangle& deviceArea() const { return state_.area; }

  class Saved {
   public:
    explicit Saved(Canvas& c) : c_(c), state_(c.state_), clips_(c.clipDepth_) {}
    ~Saved() { c_.restore(state_, clips_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

   private:
    Canvas& c_;
    State state_;
    int clips_;
  };

  void transform(const Matrix& m) { state_.matrix = m.then(state_.matrix); }
  void transformColor(const ColorTransform& ct) { state_.color = state_.color.concatenated(ct); }
  void clipRect(const Rectangle& local);
  void clipPath(const Graphics& g);
  bool mayShow(const Rectangle& local) const;

  void drawChild(const DisplayObject& child);
  void drawContent(const DisplayObject& obj);

  void drawGraphics(const Graphics& g);
  void drawText(const TextBox& box, const TextLayout& layout, uint64_t mark);
  void drawBitmap(const BitmapData& data, bool smoothing);
  template <class F>
  void cached(uint64_t mark, const Rectangle& bounds, F&& paint) {
    if (!mayShow(bounds)) return;
    auto step = [&] {
      Saved s(*this);
      paint();
    };
    if (mark == 0 || state_.coverage || !paintCached(mark, bounds, Paint(step))) step();
  }

  // Whether a matrix can be drawn with: finite and not singular.
  static bool drawable(const Matrix& m);

 protected:
  // A paint step handed to paintCached, valid during that call.
  class Paint {
   public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Paint>>>
    explicit Paint(F& f) : obj_(&f), call_([](void* o) { (*static_cast<F*>(o))(); }) {}
    void operator()() const { call_(obj_); }

   private:
    void* obj_;
    void (*call_)(void*);
  };

  // Starts with `matrix` from local to device and colours through `color`; nothing outside
  // `area` (device pixels) needs drawing.
  Canvas(const Matrix& matrix, const ColorTransform& color, const Rectangle& area);

  State& state() { return state_; }

  // ---- the backend ----
  // Each draws under the current state; the public calls above have culled and checked the
  // matrix already.
  virtual void fillGraphics(const Graphics& g) = 0;
  virtual void paintText(const TextBox& box, const TextLayout& layout) = 0;
  virtual void paintBitmap(const BitmapData& data, bool smoothing) = 0;
  // Draws what `paint` draws through a raster kept under `mark` (and under the state's linear
  // matrix and colours, and the quarter pixel of its position). To make the raster it points
  // the state at the raster, with an unbounded area, and calls paint. False when it keeps no
  // raster for this (the caller then paints directly).
  virtual bool paintCached(uint64_t mark, const Rectangle& local, const Paint& paint) = 0;
  // Clips under the current matrix until the matching popClip.
  virtual void pushClipRect(const Rectangle& local) = 0;
  virtual void pushClipPath(const Graphics& g) = 0;
  virtual void popClip() = 0;
  // Masking: what is drawn between beginMask and beginMaskCoverage is the content, what is
  // drawn between beginMaskCoverage and endMask (with coverageOnly() set) the coverage; the
  // content then shows where the coverage is, within `deviceArea`. False from beginMask: the
  // area cannot be drawn, nothing more is called.
  virtual bool beginMask(const Rectangle& deviceArea) = 0;
  virtual void beginMaskCoverage() = 0;
  virtual void endMask() = 0;

 private:
  void restore(const State& s, int clips);
  void drawOwn(const DisplayObject& obj);
  void drawMasked(const DisplayObject& obj);

  State state_;
  int clipDepth_ = 0;
};

}  // namespace rt
