#include "frame/DummySprite.h"

#include <algorithm>

#include "platform/display/MovieClip.h"

DummySprite::DummySprite() {
  setClassName("DummySprite");
}

void DummySprite::insertInto(const std::shared_ptr<rt::MovieClip>& user, int layer,
                             bool asHitArea) {
  if (!user) return;
  auto self = std::static_pointer_cast<DummySprite>(shared_from_this());
  if (auto p = parent()) p->removeChild(*this);
  user->addChildAt(self, std::clamp(layer, 0, user->numChildren()));
  if (asHitArea) user->setHitArea(self);
}

void DummySprite::_start_usugurai(const std::shared_ptr<rt::MovieClip>& user, double x, double y,
                                  double w, double h, int layer) {
  graphics().clear();
  graphics().beginFill(DIM_COLOR, 1);
  graphics().drawRect(x, y, w, h);
  graphics().endFill();
  setAlpha(0);
  setVisible(true);
  // The display draws nothing of an object that serves as a hit area, and the dim backdrop
  // must show; as the user's bottom child it takes the same taps (alpha 0 included), and they
  // bubble to the user.
  insertInto(user, layer, false);
}

void DummySprite::_start(const std::shared_ptr<rt::MovieClip>& user, double x, double y, double w,
                         double h, int layer) {
  graphics().clear();
  graphics().beginFill(CATCHER_COLOR, 1);
  graphics().drawRect(x, y, w, h);
  graphics().endFill();
  setVisible(false);
  insertInto(user, layer, true);
}

void DummySprite::_alpha_plus_loop(double p) {
  setAlpha(p * BASE_ALPHA);
}

void DummySprite::_alpha_minus_loop(double p, int n) {
  setAlpha((BASE_ALPHA - p * BASE_ALPHA) * n);
}

void DummySprite::_remove() {
  auto user = std::dynamic_pointer_cast<rt::MovieClip>(parent());
  if (!user) return;
  auto self = shared_from_this();  // the parent drops its reference below
  if (user->hitArea().get() == this) user->setHitArea(nullptr);
  user->removeChild(*this);
  graphics().clear();
}
