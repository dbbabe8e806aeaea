/*
 * Turns a button tap into one page jump for the book. armButton registers the tap, onButton stores
 * the target and _play_loop reports it at the next poll. Pausing drops the registrations, so a
 * later fill has to arm its buttons again.
 */
#include "catalog/IndexPageBase.h"

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "growing/ClipUtil.h"
#include "state/CatalogStatus.h"

IndexPageBase::IndexPageBase(const char* symbol, const char* name, int buttonCount)
    : rt::MovieClip(symbol), buttonCount_(buttonCount) {
  setName(name);
  if (auto m = Main::getInstance()) clicks_ = m->myClickManager;
}

void IndexPageBase::forgetTap() {
  pending_ = 0;
  jump_ = 0;
}

void IndexPageBase::armButton(const std::shared_ptr<rt::DisplayObject>& button, int i) {
  cliputil::noChildTaps(button);
  auto clicks = clicks_.lock();
  if (!button || !clicks) return;
  std::weak_ptr<IndexPageBase> self = std::static_pointer_cast<IndexPageBase>(shared_from_this());
  clicks->addEventListener(button, [self, i](rt::MouseEvent&) {
    if (auto p = self.lock()) p->onButton(i);
  });
  clicks->setKey(button, i);
}

int IndexPageBase::targetOf(int i) const {
  return i >= 0 && static_cast<size_t>(i) < pages_.size() ? pages_[static_cast<size_t>(i)] : 0;
}

void IndexPageBase::onButton(int key) {
  // With pages_ {1, 2, 13}, key 2 jumps to 13 and key 3 is ignored; a second tap before the poll
  // replaces the first.
  if (key < 1 || !leads(key) || static_cast<size_t>(key) >= pages_.size()) return;
  jump_ = pages_[static_cast<size_t>(key)];
  pending_ = CatalogStatus::JUMP_PAGE;
}

int IndexPageBase::_play_loop() {
  if (pending_ == 0) return CatalogStatus::NO_ACTION;
  // Only the pending mark is cleared; jump_ stays, because the book reads the target after this
  // returns.
  pending_ = 0;
  return CatalogStatus::JUMP_PAGE;
}

void IndexPageBase::_remove() {
  auto clicks = clicks_.lock();
  if (!clicks) return;
  for (int i = 1; i <= buttonCount_; ++i)
    if (auto b = getChildByName(buttonName(i))) clicks->removeEventListener(b);
}

void IndexPageBase::_pause() {
  park(*this);
  _remove();
}
