#pragma once

// rt::BookView: a two-page book whose leaves turn with a curl, for book screens that move page
// pictures instead of live pages.
//
// Sides. A book holds 2 + 2k sides, each a picture (a BitmapData handle, shared, never copied):
// the front cover (side 0), k appended page pairs, the back cover (side 2k + 1). Sides 2j and
// 2j + 1 are the two faces of leaf j. Every side is drawn over the paper picture, stretched to
// the page size; a side without a picture shows the paper alone. Changing a handed-in picture's
// pixels shows at the next frame.
//
// Openings. With left binding opening k shows side 2k - 1 on the left page and side 2k on the
// right page, where such sides exist: opening 0 is the book closed at the front (side 0 alone on
// the right page), opening k + 1 closed at the back. With right binding the pages swap sides and
// going forward turns leaves from left to right. Operations name an opening by any side it shows
// (openingOf). Where no leaf lies the view draws nothing, so whatever is behind it shows.
//
// Turns. turnTo animates the leaves between the shown opening and the requested one as one
// turning leaf over 0.5 s of the installed clock (rt::getTimer), decelerating (cubic ease-out):
// the leaf's face on the starting page, its back face from the target opening, and the target's
// page revealed under it. The turn runs on time, not frames: it advances on every frame, also
// while the view is hidden or off the stage, and isTurning() answers from the clock.
//
// Refusals (each answered false, nothing changed): replacePagePair, jumpTo and turnTo while a
// turn runs; jumpTo and turnTo to the opening already shown; sides outside the book.
//
// Coordinates: the origin is the top-left corner of the left page; the right page lies one page
// width to its right. setClip limits the drawing to a rectangle of these coordinates (a book
// whose left page lies off the screen clips at its spine). The view takes no taps.
//
// Drawing: the view draws itself through the canvas (no children): the still opening, or the
// turning leaf with its flat part, its folded back face clipped to the fold, and the shadows
// along the fold. What it draws depends only on its state; update() moves that state to the
// clock once per frame.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/book/BookCurl.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Graphics.h"

namespace rt {

class BookView : public DisplayObject {
 public:
  enum class Binding { Left, Right };
  static constexpr int64_t kTurnMs = 500;

  // Page sizes below 1 become 1; a negative grab border becomes 0.
  BookView(double pageWidth, double pageHeight, Binding binding = Binding::Left,
           double grabBorder = 10);
  ~BookView() override;
  BookView(const BookView&) = delete;
  BookView& operator=(const BookView&) = delete;

  double pageWidth() const { return w_; }
  double pageHeight() const { return h_; }
  Binding binding() const { return binding_; }
  // The strip along a page's free edges where a page could be picked up. Turns are started by
  // code only; the border is kept for callers that lay out around it.
  double grabBorder() const { return grabBorder_; }

  void setPaper(std::shared_ptr<BitmapData> paper);
  const std::shared_ptr<BitmapData>& paper() const { return paper_; }
  // Opacity of the shadows along the fold, 0..1 (clamped).
  void setFoldShading(double strength);
  double foldShading() const { return shading_; }
  // Draws only inside `r` (the view's coordinates); an empty rectangle clips nothing.
  void setClip(const Rectangle& r);

  void setCovers(std::shared_ptr<BitmapData> front, std::shared_ptr<BitmapData> back);
  // Adds a leaf pair's two sides just before the back cover.
  void appendPagePair(std::shared_ptr<BitmapData> first, std::shared_ptr<BitmapData> second);
  // Sides `side` and `side + 1` get new pictures.
  bool replacePagePair(int side, std::shared_ptr<BitmapData> first,
                       std::shared_ptr<BitmapData> second);

  // Shows the opening of `side` at once.
  bool jumpTo(int side);
  // Turns, animated, to the opening of `side`.
  bool turnTo(int side);
  // True from a successful turnTo until its 0.5 s have passed.
  bool isTurning() const;
  // 0..1 eased progress of the running turn; 0 when none runs.
  double turnProgress() const;

  int sideCount() const { return static_cast<int>(sides_.size()); }
  // The picture of that side; null for a side without one or outside the book.
  std::shared_ptr<BitmapData> side(int index) const;
  int openingOf(int side) const { return (side + 1) / 2; }
  // The opening shown (the target of a running turn once it has ended).
  int opening() const { return opening_; }
  int turnTarget() const { return turning_ ? target_ : opening_; }

  // Brings the drawing up to the clock; runs on every frame by itself.
  void update();

  void draw(Canvas& canvas) const override;
  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;

 private:
  // What a turn shows at its progress, in the forward frame (see BookCurl.h).
  struct TurnLook {
    Matrix view;  // the forward frame into the view's coordinates
    int startUp = -1, flapBack = -1, revealed = -1, destUnder = -1;
    Matrix onStart, onDest, onFlap;
    bool folded = false;
    Graphics flatClip, flapClip, liftClip;
    // The shadows: a gradient picture laid across the fold, at this opacity.
    Matrix liftShadow, flapShadow;
    bool liftShadowShown = false;
    double shadowAlpha = 0;
  };
  void settle();
  // Recomputes the look after any change of state (and marks the change).
  void layout();
  // Sides shown on the left and the right page in opening k (-1: none).
  int leftSideOf(int k) const;
  int rightSideOf(int k) const;
  void drawFace(Canvas& canvas, int side, const Matrix& placement) const;
  // Whether the picture covers a whole page with opaque pixels (remembered by picture version).
  bool coversPage(const std::shared_ptr<BitmapData>& pic) const;
  void drawShadow(Canvas& canvas, const Graphics& clip, const Matrix& placement) const;

  double w_, h_;
  Binding binding_;
  double grabBorder_;
  double shading_ = 0.5;
  std::shared_ptr<BitmapData> paper_;
  std::vector<std::shared_ptr<BitmapData>> sides_;
  int opening_ = 0;
  bool turning_ = false;
  int from_ = 0;
  int target_ = 0;
  int64_t startMs_ = 0;

  Rectangle clip_;
  double shownT_ = -1;  // the progress the look was made for; -1 none
  TurnLook look_;
  struct Opacity {
    std::weak_ptr<BitmapData> data;
    uint64_t version = 0;
    bool opaque = false;
  };
  mutable std::array<Opacity, 8> opacity_{};
  mutable size_t nextOpacity_ = 0;
  ScopedListener frame_;
};

}  // namespace rt
