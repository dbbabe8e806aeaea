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

void fillPolygon(Graphics& g, const book::Polygon& poly) {
  g.clear();
  if (poly.size() < 3) return;
  g.beginFill(0);
  polygon(g, poly);
  g.endFill();
}

// A shadow over `poly`, darkest (alpha `strength`) on the fold line, fading out over `reach`
// in direction `dir`.
void shade(Graphics& g, const book::Polygon& poly, Point onFold, Point dir, double reach,
           double strength) {
  g.clear();
  if (poly.size() < 3 || strength <= 0) return;
  GradientFill gf;
  gf.type = GradientFill::Type::Linear;
  gf.x0 = onFold.x;
  gf.y0 = onFold.y;
  gf.x1 = onFold.x + dir.x * reach;
  gf.y1 = onFold.y + dir.y * reach;
  gf.stops = {{kShadow, strength, 0}, {kShadow, strength * 0.35, 0.35}, {kShadow, 0, 1}};
  g.beginGradientFill(gf);
  polygon(g, poly);
  g.endFill();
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
  return sideOrNull(index);
}

std::shared_ptr<BitmapData> BookView::sideOrNull(int index) const {
  if (index < 0 || index >= sideCount()) return nullptr;
  return sides_[static_cast<size_t>(index)];
}

void BookView::settle() {
  if (turning_ && !isTurning()) {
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
  int s = binding_ == Binding::Left ? 2 * k - 1 : 2 * k;
  return s >= 0 && s < sideCount() ? s : -1;
}

int BookView::rightSideOf(int k) const {
  int s = binding_ == Binding::Left ? 2 * k : 2 * k - 1;
  return s >= 0 && s < sideCount() ? s : -1;
}

void BookView::layout() {
  markChanged();
  if (!turning_) return;
  const double t = turnProgress();
  if (t == shownT_) return;
  shownT_ = t;
  TurnLook& l = look_;
  const bool forward = target_ > from_;
  const bool mirrored = (binding_ == Binding::Right) != !forward;
  l.view = mirrored ? book::mirrorAboutSpine(w_) : Matrix();
  // Which side shows where, for the leaf going from the start page to the other one.
  const int a = from_, b = target_;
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
  l.onFlap = l.onDest.then(book::mirrorAboutSpine(w_)).then(fold.reflect);
  // The shadows fade in and out with the turn, strongest half-way.
  const double strength = shading_ * (0.6 + 0.4 * std::sin(M_PI * t));
  const bool revealedShown = l.revealed >= 0 && l.revealed < sideCount();
  if (fold.folded && revealedShown)
    shade(l.liftShadow, fold.lifted, fold.mid, fold.normal, 0.4 * w_, strength);
  else
    l.liftShadow.clear();
  if (fold.folded)
    shade(l.flapShadow, fold.flap, fold.mid, {-fold.normal.x, -fold.normal.y}, 0.6 * w_, strength);
  else
    l.flapShadow.clear();
}

void BookView::drawFace(Canvas& canvas, int side, const Matrix& placement) const {
  if (side < 0 || side >= sideCount()) return;
  Canvas::Saved s(canvas);
  canvas.transform(placement);
  if (paper_ && paper_->width() > 0 && paper_->height() > 0) {
    Canvas::Saved p(canvas);
    canvas.transform(Matrix(w_ / paper_->width(), 0, 0, h_ / paper_->height(), 0, 0));
    canvas.drawBitmap(*paper_, true);
  }
  if (const auto& pic = sides_[static_cast<size_t>(side)]) canvas.drawBitmap(*pic, turning_);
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
  drawFace(canvas, l.destUnder, l.onDest);
  drawFace(canvas, l.revealed, l.onStart);
  {
    Canvas::Saved flat(canvas);
    if (l.folded) canvas.clipPath(l.flatClip);
    drawFace(canvas, l.startUp, l.onStart);
  }
  if (!l.folded) return;
  canvas.drawGraphics(l.liftShadow);
  {
    Canvas::Saved flap(canvas);
    canvas.clipPath(l.flapClip);
    drawFace(canvas, l.flapBack, l.onFlap);
  }
  canvas.drawGraphics(l.flapShadow);
}

Rectangle BookView::contentBounds(bool) const {
  Rectangle r(0, 0, 2 * w_, h_);
  return clip_.isEmpty() ? r : r.intersection(clip_);
}

bool BookView::hitTestContent(double, double, bool) const {
  return false;
}

}  // namespace rt
