/*
 * Opens the catalog's dialogs, fills in their texts and reports the player's choice as the number
 * handed to _startClose. Pop::_set opens the dialog and wires its two buttons, while setTexts
 * writes the words and lays the buttons out, so a dialog's texts can be replaced while it is up.
 * The close button gives 0, and OK goes through the virtual onOk, where each kind of dialog picks
 * its own number. The reward dialog also changes the saved game while it builds its text, before
 * OK is pressed.
 */
#include "catalog/CatalogStandIns.h"

#include <algorithm>

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/TextField.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"

namespace catalog_standin {

RT_SYMBOL_NEEDS(CatalogStandIns,
                {.symbol = "CatalogStandInPop", .child = "_in.titleText.titleText"},
                {.symbol = "CatalogStandInPop", .child = "_in.bodyText.bodyText"},
                {.symbol = "CatalogStandInPop", .child = "_in.okBtn"},
                {.symbol = "CatalogStandInPop", .child = "_in.closeBtn"});

namespace {

std::shared_ptr<Main> app() {
  return Main::getInstance();
}

// Accepts either a text field with this name or a container of this name that holds a field of the
// same name, as in titleText.titleText. Gives null for a null container or no match, so callers
// test the result.
std::shared_ptr<rt::TextField> textIn(const std::shared_ptr<rt::DisplayObjectContainer>& c,
                                      const std::string& name) {
  if (!c) return nullptr;
  auto o = c->getChildByName(name);
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(o)) return t;
  if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
    return std::dynamic_pointer_cast<rt::TextField>(box->getChildByName(name));
  return nullptr;
}

}  // namespace

// ---- the dialogs ----

Pop::Pop() : PopUpBase("CatalogStandInPop") {}

std::shared_ptr<rt::DisplayObjectContainer> Pop::inner() const {
  return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      const_cast<Pop*>(this)->getChildByName("_in"));
}

void Pop::setTexts(const std::string& title, const std::string& body, const std::string& ok,
                   bool withClose) {
  auto in = inner();
  if (auto t = textIn(in, "titleText")) t->setText(title);
  if (auto t = textIn(in, "bodyText")) t->setText(body);
  if (!in) return;
  auto okBtn = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in->getChildByName("okBtn"));
  if (okBtn) {
    if (auto face =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(okBtn->getChildByName("face")))
      if (auto label = std::dynamic_pointer_cast<rt::TextField>(face->getChildByName("caption")))
        label->setText(ok);
  }
  // Without a close button OK moves from -110 to the centre at 0.
  if (auto c = in->getChildByName("closeBtn")) c->setVisible(withClose);
  if (okBtn) okBtn->setX(withClose ? -110 : 0);
}

void Pop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  auto in = inner();
  if (!in) return;
  in->setMouseChildren(true);
  for (const char* name : {"okBtn", "closeBtn"})
    if (auto b = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in->getChildByName(name)))
      b->setMouseChildren(false);
  // OK is ignored unless popStat is 2, whereas the close button calls _startClose(0) without that
  // test.
  _addButton(in->getChildByName("okBtn"), [this](rt::MouseEvent&) {
    if (popStat == 2) onOk();
  });
  _addButton(in->getChildByName("closeBtn"), [this](rt::MouseEvent&) { _startClose(0); });
}

void DiscardPop::setWithGrow(bool isGrowing) {
  isGrow = isGrowing;
  setTexts("放弃订单",
           isGrowing ? "放弃正在培育的订单，\r开始新的订单。\r已经长大的植物会消失。"
                     : "要放弃正在培育的订单吗？",
           "放弃");
  playSE(SoundMaster::SE_OUT_CHECK);
}

// Closes with 2 when a new order is to follow and with 1 for a plain discard. The sound depends on
// _startClose returning true, so a refused close stays silent.
void DiscardPop::onOk() {
  if (!_startClose(isGrow ? 2 : 1)) return;
  playSE(SoundMaster::SE_DISCARD);
}

// Call this once per completed order: it settles the order in the save data as well as showing the
// text.
void RewardPop::_set_reward() {
  auto m = app();
  if (!m || !m->saveData || !m->pro || !m->so) return;
  // The order number must be read before order_no_save(0) below clears it, since the title, the
  // rewards and the collection entry all depend on it.
  const int n = m->saveData->order_no_load();
  OrderListManager order = OrderListManager::forOrder(*m->pro, n);
  std::string rewards;
  for (int i = 1; i <= order.rewardCount(); ++i) {
    if (!rewards.empty()) rewards += "、";
    rewards += m->pro->itemName(order.get_obj_shuruis[static_cast<size_t>(i)],
                                order.get_obj_patterns[static_cast<size_t>(i)]);
  }
  setTexts("订单完成！", "「" + order.title + "」完成了！\r获得：" + rewards, "太好了", false);
  playSE(SoundMaster::SE_CLEAR);
  if (n >= 1 && n <= 50)
    m->saveData->collection_bottle_save(Pro::orderSeries(n), Pro::orderIndex(n), 2);
  m->saveData->order_lv_save(1);
  m->saveData->order_no_save(0);
  m->saveData->order_seicho_point_save(0);
  if (m->so->data.get("review_flg").asInt() == 0) m->so->data.set("review_flg", 1);
  canUseCatalog_ = false;
  // A tutorial_flg of 0 to 2 is raised to 3, so this branch is taken for the first completion and
  // not again while the flag stays there. It makes onOk close with 2 instead of 1.
  if (m->so->data.get("tutorial_flg").asInt() <= 2) {
    m->so->data.set("tutorial_flg", 3);
    m->saveData->doneTutorialWet();
    canUseCatalog_ = true;
  }
}

PanelPop::PanelPop(std::string title, std::string body, int result)
    : title_(std::move(title)), body_(std::move(body)) {
  okResult = result;
}

void PanelPop::_set(std::function<void()> closeFunc) {
  Pop::_set(std::move(closeFunc));
  setTexts(title_, body_, "确定", false);
}

void PanelPop::_set2(int a, int b) {
  auto m = app();
  if (!m || !m->pro) return;
  // Plant cards get (kind, number), object cards (series, number).
  const int kind = title_ == "物品图鉴" ? 3 : a;
  (void)b;
  // Call after _set, which would overwrite this text with the plain body. For example _set2(2, 5)
  // asks for itemName(2, 5) on a plant card but itemName(3, 5) on an object card, whose first
  // argument is not an item kind.
  setTexts(title_, m->pro->itemName(kind, b) + "\r" + body_, "确定", false);
}

}  // namespace catalog_standin
