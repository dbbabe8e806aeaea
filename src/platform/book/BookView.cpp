#include "platform/book/BookView.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Shape.h"

namespace rt {

namespace {

constexpr uint32_t kShadow = 0x2A1A0A;

void drawPolygon(Graphics& g, const book::Polygon& poly) {
  if (poly.size() < 3) return;
  g.moveTo(poly[0].x, poly[0].y);
  for (size_t i = 1; i < poly.size(); ++i) g.lineTo(poly[i].x, poly[i].y);
  g.lineTo(poly[0].x, poly[0].y);
}

// A shadow over `poly` that is darkest (alpha `strength`) on the fold line and fades out over
// `reach` in direction `dir`.
void shade(Shape& s, const book::Polygon& poly, Point onFold, Point dir, double reach,
           double strength) {
  Graphics& g = s.graphics();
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
  drawPolygon(g, poly);
  g.endFill();
}

}  // namespace

struct BookView::Face {
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<Bitmap> paper = std::make_shared<Bitmap>();
  std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>();
};

BookView::BookView(double pageWidth, double pageHeight, Binding binding, double grabBorder)
    : w_(std::isfinite(pageWidth) ? std::max(1.0, pageWidth) : 1.0),
      h_(std::isfinite(pageHeight) ? std::max(1.0, pageHeight) : 1.0),
      binding_(binding),
      grabBorder_(std::isfinite(grabBorder) ? std::max(0.0, grabBorder) : 0.0) {
  setClassName("BookView");
  setMouseEnabled(false);
  setMouseChildren(false);
  sides_ = {nullptr, nullptr};
  frame_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { update(); });
}

BookView::~BookView() = default;

void BookView::build() {
  if (still_) return;

  still_ = std::make_shared<Sprite>();
  left_ = makeFace();
  right_ = makeFace();
  still_->addChild(left_->root);
  still_->addChild(right_->root);
  addChild(still_);

  turn_ = std::make_shared<Sprite>();
  under_ = makeFace();
  revealed_ = makeFace();
  flat_ = makeFace();
  flap_ = makeFace();
  flatMask_ = std::make_shared<Shape>();
  flapMask_ = std::make_shared<Shape>();
  liftShadow_ = std::make_shared<Shape>();
  flapShade_ = std::make_shared<Shape>();
  for (const auto& f : {under_, revealed_, flat_}) turn_->addChild(f->root);
  turn_->addChild(liftShadow_);
  turn_->addChild(flap_->root);
  turn_->addChild(flapShade_);
  turn_->addChild(flatMask_);
  turn_->addChild(flapMask_);
  flat_->root->setMask(flatMask_);
  flap_->root->setMask(flapMask_);
  turn_->setVisible(false);
  addChild(turn_);
}

std::shared_ptr<BookView::Face> BookView::makeFace() {
  auto f = std::make_shared<Face>();
  f->root->addChild(f->paper);
  f->root->addChild(f->picture);
  return f;
}

void BookView::setPaper(std::shared_ptr<BitmapData> paper) {
  paper_ = std::move(paper);
  layout();
}

void BookView::setFoldShading(double strength) {
  shading_ = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 0.0;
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

void BookView::showFace(Face& f, int side, const Matrix& placement) {
  if (side < 0 || side >= sideCount()) {
    f.root->setVisible(false);
    return;
  }
  f.root->setVisible(true);
  f.root->setTransformMatrix(placement);
  f.paper->setBitmapData(paper_);
  f.paper->setVisible(paper_ != nullptr);
  if (paper_) {
    f.paper->setScaleX(w_ / paper_->width());
    f.paper->setScaleY(h_ / paper_->height());
  }
  const auto& pic = sides_[static_cast<size_t>(side)];
  f.picture->setBitmapData(pic);
  f.picture->setVisible(pic != nullptr);
}

void BookView::layout() {
  build();
  if (turning_ && isTurning()) {
    layoutTurn(turnProgress());
  } else {
    layoutStill();
  }
}

void BookView::layoutStill() {
  turn_->setVisible(false);
  still_->setVisible(true);
  showFace(*left_, leftSideOf(opening_), Matrix());
  showFace(*right_, rightSideOf(opening_), Matrix(1, 0, 0, 1, w_, 0));
}

void BookView::layoutTurn(double t) {
  still_->setVisible(false);
  turn_->setVisible(true);
  const bool forward = target_ > from_;
  const bool mirrored = (binding_ == Binding::Right) != !forward;
  const Matrix view = mirrored ? book::mirrorAboutSpine(w_) : Matrix();
  turn_->setTransformMatrix(view);

  // Which side shows where, for the leaf going from the start page to the other one.
  const int a = from_, b = target_;
  const int startUp = forward ? 2 * a : 2 * a - 1;
  const int flapBack = forward ? 2 * b - 1 : 2 * b;
  const int revealed = forward ? 2 * b : 2 * b - 1;
  const int destUnder = forward ? 2 * a - 1 : 2 * a;

  // Placements in the turn's frame: each picture must read unmirrored on screen.
  const double startX = mirrored ? 0 : w_;
  const double destX = mirrored ? w_ : 0;
  const Matrix onStart = Matrix(1, 0, 0, 1, startX, 0).then(view);
  const Matrix onDest = Matrix(1, 0, 0, 1, destX, 0).then(view);

  const book::Fold fold = book::foldAt(w_, h_, t);
  showFace(*under_, destUnder, onDest);
  showFace(*revealed_, revealed, onStart);
  showFace(*flat_, startUp, onStart);
  flatMask_->graphics().clear();
  flatMask_->graphics().beginFill(0);
  drawPolygon(flatMask_->graphics(), fold.flat);
  flatMask_->graphics().endFill();
  if (fold.flat.empty()) flat_->root->setVisible(false);

  flapMask_->graphics().clear();
  if (!fold.folded) {
    flap_->root->setVisible(false);
    liftShadow_->graphics().clear();
    flapShade_->graphics().clear();
    return;
  }
  showFace(*flap_, flapBack, onDest.then(book::mirrorAboutSpine(w_)).then(fold.reflect));
  flapMask_->graphics().beginFill(0);
  drawPolygon(flapMask_->graphics(), fold.flap);
  flapMask_->graphics().endFill();

  // The shadows fade in and out with the turn, strongest half-way.
  const double strength = shading_ * (0.6 + 0.4 * std::sin(M_PI * t));
  const Point inward{-fold.normal.x, -fold.normal.y};
  if (revealed >= 0 && revealed < sideCount()) {
    shade(*liftShadow_, fold.lifted, fold.mid, fold.normal, 0.4 * w_, strength);
  } else {
    liftShadow_->graphics().clear();
  }
  shade(*flapShade_, fold.flap, fold.mid, inward, 0.6 * w_, strength);
}

}  // namespace rt
