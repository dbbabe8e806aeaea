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
// width to its right. The view takes no taps (mouseEnabled and mouseChildren are off).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/book/BookCurl.h"
#include "platform/display/BitmapData.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace rt {

class Bitmap;
class Shape;

class BookView : public Sprite {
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
  std::shared_ptr<BitmapData> side(int index) const;
  int openingOf(int side) const { return (side + 1) / 2; }
  // The opening shown (the target of a running turn once it has ended).
  int opening() const { return opening_; }
  int turnTarget() const { return turning_ ? target_ : opening_; }

  // Brings the drawing up to the clock; runs on every frame by itself.
  void update();

 private:
  struct Face;
  // The drawing's children, made on first use (a container needs its shared owner to adopt).
  void build();
  std::shared_ptr<Face> makeFace();
  void settle();
  void layout();
  void layoutStill();
  void layoutTurn(double t);
  // Sides shown on the left and the right page in opening k (-1: none).
  int leftSideOf(int k) const;
  int rightSideOf(int k) const;
  std::shared_ptr<BitmapData> sideOrNull(int index) const;
  void showFace(Face& f, int side, const Matrix& placement);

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

  std::shared_ptr<Sprite> still_;
  std::shared_ptr<Face> left_, right_;
  std::shared_ptr<Sprite> turn_;
  std::shared_ptr<Face> under_, revealed_, flat_, flap_;
  std::shared_ptr<Shape> flatMask_, flapMask_, liftShadow_, flapShade_;
  ScopedListener frame_;
};

}  // namespace rt
