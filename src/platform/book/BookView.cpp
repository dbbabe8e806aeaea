/*
 * Keeps a book's sides and shown opening, and draws either the still pages or one leaf in
 * mid-turn. Calls that change the sides or the opening first run settle(), which completes a turn
 * whose time is up, and do nothing more while a turn is still running. They end in layout(), which
 * during a turn works out the placements, clip shapes and shadows in look_ from the clock. The
 * frame listener repeats this through update(), so draw() only reads stored state and never asks
 * the time.
 */
#include "platform/book/BookView.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Clock.h"
#include "platform/display/Canvas.h"
#include "platform/display/Event.h"

namespace rt {

namespace {

constexpr uint32_t kShadow = 0x2A1A0A;

void polygon(Graphics& g, const book::Polygon& poly) {
  if (poly.size() < 3) return;
  g.moveTo(poly[0].x, poly[0].y);
  for (size_t i = 1; i < poly.size(); ++i) g.lineTo(poly[i].x, poly[i].y);
  g.lineTo(poly[0].x, poly[0].y);
}

// Clearing comes before the size test, so a polygon with fewer than three points leaves an empty
// shape instead of the outline from the previous frame.
void fillPolygon(Graphics& g, const book::Polygon& poly) {
  g.clear();
  if (poly.size() < 3) return;
  g.beginFill(0);
  polygon(g, poly);
  g.endFill();
}

// The fold's shadow as a picture: darkest on its left edge, fading out to the right. Drawn
// stretched across the fold and clipped to the part of the leaf it falls on.
const BitmapData& shadowRamp() {
  static const std::shared_ptr<BitmapData> ramp = [] {
    constexpr int n = 64;
    auto bd = std::make_shared<BitmapData>(n, 1, true, 0);
    for (int i = 0; i < n; ++i) {
      const double u = static_cast<double>(i) / (n - 1);
      // Two straight pieces that meet at 0.35: alpha falls from 1 to 0.35 over the first 35% of
      // the width, then to 0 at the right edge, so there is no visible step.
      const double a = u < 0.35 ? 1 - 0.65 * u / 0.35 : 0.35 * (1 - (u - 0.35) / 0.65);
      bd->setPixel32(i, 0, (static_cast<uint32_t>(std::lround(255 * a)) << 24) | kShadow);
    }
    return bd;
  }();
  return *ramp;
}

// Lays the ramp from the fold line at `onFold` out over `reach` in direction `dir`, and along
// the fold far beyond the page.
Matrix shadowAt(Point onFold, Point dir, double reach, double along) {
  // `dir` must be a unit vector, or the shadow would not be `reach` wide. The one-pixel-high ramp
  // is stretched to 2 * along and moved back by `along`, which centres it on `onFold`.
  const Point tangent{-dir.y, dir.x};
  const double kx = reach / shadowRamp().width(), ky = 2 * along;
  return Matrix(dir.x * kx, dir.y * kx, tangent.x * ky, tangent.y * ky,
                onFold.x - tangent.x * along, onFold.y - tangent.y * along);
}

Matrix at(double x) {
  return Matrix(1, 0, 0, 1, x, 0);
}

}  // namespace

BookView::BookView(double pageWidth, double pageHeight, Binding binding, double grabBorder)
    : w_(std::isfinite(pageWidth) ? std::max(1.0, pageWidth) : 1.0),
      h_(std::isfinite(pageHeight) ? std::max(1.0, pageHeight) : 1.0),
      binding_(binding),
      grabBorder_(std::isfinite(grabBorder) ? std::max(0.0, grabBorder) : 0.0) {
  setClassName("BookView");
  // The two cover slots exist from the start, even without pictures; appendPagePair relies on a
  // last element to insert before.
  sides_ = {nullptr, nullptr};
  frame_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { update(); });
}

BookView::~BookView() = default;

void BookView::setPaper(std::shared_ptr<BitmapData> paper) {
  paper_ = std::move(paper);
  layout();
}

void BookView::setFoldShading(double strength) {
  shading_ = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 0.0;
  // Forgetting the shown progress makes layout() rebuild the look; at an unchanged progress it
  // would return early and keep the old shadow opacity.
  shownT_ = -1;
  layout();
}

void BookView::setClip(const Rectangle& r) {
  clip_ = r;
  layout();
}

void BookView::setCovers(std::shared_ptr<BitmapData> front, std::shared_ptr<BitmapData> back) {
  settle();
  if (turning_) return;
  sides_.front() = std::move(front);
  sides_.back() = std::move(back);
  layout();
}

void BookView::appendPagePair(std::shared_ptr<BitmapData> first,
                              std::shared_ptr<BitmapData> second) {
  settle();
  if (turning_) return;
  // Inserting invalidates iterators, so the returned one is used for the next step. It points at
  // `second`, and `first` goes in before it: {F, B} becomes {F, second, B}, then {F, first,
  // second, B}.
  auto at = sides_.end() - 1;
  at = sides_.insert(at, std::move(second));
  sides_.insert(at, std::move(first));
  layout();
}

bool BookView::replacePagePair(int side, std::shared_ptr<BitmapData> first,
                               std::shared_ptr<BitmapData> second) {
  settle();
  if (turning_ || side < 0 || side + 1 >= sideCount()) return false;
  sides_[static_cast<size_t>(side)] = std::move(first);
  sides_[static_cast<size_t>(side) + 1] = std::move(second);
  layout();
  return true;
}

bool BookView::jumpTo(int side) {
  settle();
  if (turning_ || side < 0 || side >= sideCount() || openingOf(side) == opening_) return false;
  opening_ = openingOf(side);
  layout();
  return true;
}

bool BookView::turnTo(int side) {
  settle();
  if (turning_ || side < 0 || side >= sideCount() || openingOf(side) == opening_) return false;
  turning_ = true;
  // opening_ keeps the old opening for the whole turn; settle() moves it to target_ once the time
  // is up.
  from_ = opening_;
  target_ = openingOf(side);
  startMs_ = getTimer();
  shownT_ = -1;
  layout();
  return true;
}

bool BookView::isTurning() const {
  return turning_ && getTimer() - startMs_ < kTurnMs;
}

double BookView::turnProgress() const {
  if (!isTurning()) return 0;
  return book::easeOutCubic(static_cast<double>(getTimer() - startMs_) / kTurnMs);
}

std::shared_ptr<BitmapData> BookView::side(int index) const {
  if (index < 0 || index >= sideCount()) return nullptr;
  return sides_[static_cast<size_t>(index)];
}

void BookView::settle() {
  if (turning_ && !isTurning()) {
    // The flag is cleared before layout(), which then only marks the change, since a still opening
    // needs no look.
    turning_ = false;
    opening_ = target_;
    shownT_ = -1;
    layout();
  }
}

void BookView::update() {
  settle();
  if (turning_) layout();
}

int BookView::leftSideOf(int k) const {
  // With four sides and left binding, opening 0 gives -1 on the left and side 0 on the right, and
  // opening 2 gives side 3 on the left and none on the right.
  int s = binding_ == Binding::Left ? 2 * k - 1 : 2 * k;
  return s >= 0 && s < sideCount() ? s : -1;
}

int BookView::rightSideOf(int k) const {
  int s = binding_ == Binding::Left ? 2 * k : 2 * k - 1;
  return s >= 0 && s < sideCount() ? s : -1;
}

void BookView::layout() {
  // Marked before the early returns, because a new picture or clip needs a redraw even when no
  // turn runs or the progress is the same.
  markChanged();
  if (!turning_) return;
  const double t = turnProgress();
  if (t == shownT_) return;
  shownT_ = t;
  TurnLook& l = look_;
  const bool forward = target_ > from_;
  // True for exactly two cases: left binding going backward and right binding going forward.
  const bool mirrored = (binding_ == Binding::Right) != !forward;
  l.view = mirrored ? book::mirrorAboutSpine(w_) : Matrix();
  // Which side shows where, for the leaf going from the start page to the other one.
  const int a = from_, b = target_;
  // From opening 1 to 3 the leaf shows side 2, its back is 5, side 6 is revealed and side 1 lies
  // under the landing page. From 3 back to 1 these are 5, 2, 1 and 6. Numbers outside the book are
  // skipped by drawFace().
  l.startUp = forward ? 2 * a : 2 * a - 1;
  l.flapBack = forward ? 2 * b - 1 : 2 * b;
  l.revealed = forward ? 2 * b : 2 * b - 1;
  l.destUnder = forward ? 2 * a - 1 : 2 * a;
  // Placements in the turn's frame: each picture must read unmirrored in the view.
  l.onStart = at(mirrored ? 0 : w_).then(l.view);
  l.onDest = at(mirrored ? w_ : 0).then(l.view);

  const book::Fold fold = book::foldAt(w_, h_, t);
  l.folded = fold.folded;
  fillPolygon(l.flatClip, fold.flat);
  fillPolygon(l.flapClip, fold.flap);
  // The landing placement is mirrored onto the starting page and then reflected across the fold.
  // When the fold reaches the spine the two cancel, and the flap lies exactly on its landing page.
  l.onFlap = l.onDest.then(book::mirrorAboutSpine(w_)).then(fold.reflect);
  // The shadows fade in and out with the turn, strongest half-way.
  l.shadowAlpha = shading_ * (0.6 + 0.4 * std::sin(M_PI * t));
  const double along = 2 * (w_ + h_);
  // Without a revealed side there is no page for this shadow to fall on.
  l.liftShadowShown = fold.folded && l.revealed >= 0 && l.revealed < sideCount();
  fillPolygon(l.liftClip, fold.lifted);
  l.liftShadow = shadowAt(fold.mid, fold.normal, 0.4 * w_, along);
  l.flapShadow = shadowAt(fold.mid, {-fold.normal.x, -fold.normal.y}, 0.6 * w_, along);
}

bool BookView::coversPage(const std::shared_ptr<BitmapData>& pic) const {
  if (!pic || pic->width() < w_ || pic->height() < h_) return false;
  // Scanning every pixel is costly, so results are kept in eight slots reused in turn. A changed
  // version number forces a new scan.
  for (const Opacity& o : opacity_)
    if (o.version == pic->version() && o.data.lock() == pic) return o.opaque;
  bool opaque = true;
  const uint32_t* px = pic->pixels();
  const size_t n = static_cast<size_t>(pic->width()) * pic->height();
  for (size_t i = 0; px && i < n && opaque; ++i) opaque = (px[i] >> 24) == 0xFF;
  opacity_[nextOpacity_] = {pic, pic->version(), opaque};
  nextOpacity_ = (nextOpacity_ + 1) % opacity_.size();
  return opaque;
}

void BookView::drawFace(Canvas& canvas, int side, const Matrix& placement) const {
  if (side < 0 || side >= sideCount()) return;
  Canvas::Saved s(canvas);
  canvas.transform(placement);
  const auto& pic = sides_[static_cast<size_t>(side)];
  // A picture that covers its whole page hides the paper: it need not be drawn below it.
  const bool paperHidden = coversPage(pic);
  if (!paperHidden && paper_ && paper_->width() > 0 && paper_->height() > 0) {
    Canvas::Saved p(canvas);
    canvas.transform(Matrix(w_ / paper_->width(), 0, 0, h_ / paper_->height(), 0, 0));
    canvas.drawBitmap(*paper_, true);
  }
  if (pic) canvas.drawBitmap(*pic, turning_);
}

void BookView::drawShadow(Canvas& canvas, const Graphics& clip, const Matrix& placement) const {
  if (look_.shadowAlpha <= 0 || clip.empty()) return;
  Canvas::Saved s(canvas);
  canvas.clipPath(clip);
  canvas.transformColor(ColorTransform(1, 1, 1, look_.shadowAlpha));
  canvas.transform(placement);
  canvas.drawBitmap(shadowRamp(), true);
}

void BookView::draw(Canvas& canvas) const {
  Canvas::Saved s(canvas);
  if (!clip_.isEmpty()) canvas.clipRect(clip_);
  if (!turning_) {
    drawFace(canvas, leftSideOf(opening_), Matrix());
    drawFace(canvas, rightSideOf(opening_), at(w_));
    return;
  }
  const TurnLook& l = look_;
  // Everything below is in the turn's frame; its placements map pictures into that frame.
  canvas.transform(l.view);
  // Painted from back to front: the pages underneath, the flat part, the shadow on the uncovered
  // area, then the flap and its own shadow. Changing the order would let a lower layer hide the
  // leaf.
  drawFace(canvas, l.destUnder, l.onDest);
  drawFace(canvas, l.revealed, l.onStart);
  {
    Canvas::Saved flat(canvas);
    if (l.folded) canvas.clipPath(l.flatClip);
    drawFace(canvas, l.startUp, l.onStart);
  }
  if (!l.folded) return;
  if (l.liftShadowShown) drawShadow(canvas, l.liftClip, l.liftShadow);
  {
    Canvas::Saved flap(canvas);
    canvas.clipPath(l.flapClip);
    drawFace(canvas, l.flapBack, l.onFlap);
  }
  drawShadow(canvas, l.flapClip, l.flapShadow);
}

Rectangle BookView::contentBounds(bool) const {
  Rectangle r(0, 0, 2 * w_, h_);
  return clip_.isEmpty() ? r : r.intersection(clip_);
}

bool BookView::hitTestContent(double, double, bool) const {
  return false;
}

}  // namespace rt
