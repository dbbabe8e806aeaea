#include "catalog/IndexPage.h"

#include "catalog/CatalogPageParts.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "state/CatalogStatus.h"

RT_SYMBOL_NEEDS(IndexPage, {.symbol = "CatalogIndexPage", .child = "button1.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button2.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button3.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button4.index_text.index_text"},
                {.symbol = "CatalogIndexPage", .child = "button5.index_text.index_text"});

IndexPage::IndexPage() : rt::MovieClip(SYMBOL) {
  setName("indexPage");
  if (auto m = Main::getInstance()) clicks_ = m->myClickManager;
}

void IndexPage::onConstruct() {
  park(*this);
}

std::shared_ptr<rt::BitmapData> IndexPage::_set_with_page(
    int, int, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  pending_ = 0;
  jump_ = 0;
  auto clicks = clicks_.lock();
  for (int i = 1; i <= BUTTON_COUNT; ++i) {
    auto button =
        cliputil::childAs<rt::DisplayObjectContainer>(*this, "button" + std::to_string(i));
    if (!button) continue;
    cliputil::noChildTaps(button);
    if (clicks) {
      std::weak_ptr<IndexPage> self = std::static_pointer_cast<IndexPage>(shared_from_this());
      clicks->addEventListener(button, [self, i](rt::MouseEvent&) {
        if (auto p = self.lock()) p->onButton(i);
      });
      clicks->setKey(button, i);
    }
    const int target = static_cast<size_t>(i) < pages_.size() ? pages_[static_cast<size_t>(i)] : 0;
    catalogpage::setText(*button, "index_text", catalogpage::pageLabel(target));
  }
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}

void IndexPage::onButton(int key) {
  if (key < 1 || static_cast<size_t>(key) >= pages_.size()) return;
  jump_ = pages_[static_cast<size_t>(key)];
  pending_ = CatalogStatus::JUMP_PAGE;
}

int IndexPage::_play_loop() {
  if (pending_ == 0) return CatalogStatus::NO_ACTION;
  pending_ = 0;
  return CatalogStatus::JUMP_PAGE;
}

void IndexPage::_remove() {
  auto clicks = clicks_.lock();
  if (!clicks) return;
  for (int i = 1; i <= BUTTON_COUNT; ++i)
    if (auto b = getChildByName("button" + std::to_string(i))) clicks->removeEventListener(b);
}

void IndexPage::_pause() {
  park(*this);
  _remove();
}
