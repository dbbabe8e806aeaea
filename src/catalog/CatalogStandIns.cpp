#include "catalog/CatalogStandIns.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "freebottle/FreeBottleScene.h"
#include "growing/GameScene.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace catalog_standin {

RT_SYMBOL_NEEDS(CatalogStandIns, {.symbol = "CatalogArtTree", .frame = 10},
                {.symbol = "CatalogArtFlower", .frame = 40},
                {.symbol = "CatalogArtObj", .frame = 50},
                {.symbol = "CatalogStandInGlass", .frame = 5},
                {.symbol = "CatalogStandInFront", .frame = 5},
                {.symbol = "CatalogStandInSmoke", .stop = 10},
                {.symbol = "CatalogStandInHeader", .child = "title.title"},
                {.symbol = "CatalogStandInHeader", .child = "timeText.timeText"},
                {.symbol = "CatalogStandInHeader", .child = "jishaBtn"},
                {.symbol = "CatalogStandInHeader", .child = "howtoBtn"},
                {.symbol = "CatalogStandInHeader", .child = "optionBtn"},
                {.symbol = "CatalogStandInFooter", .child = "mainBtn"},
                {.symbol = "CatalogStandInFooter", .child = "catalogBtn"},
                {.symbol = "CatalogStandInFooter", .child = "albumBtn"},
                {.symbol = "CatalogStandInPop", .child = "_in.titleText.titleText"},
                {.symbol = "CatalogStandInPop", .child = "_in.bodyText.bodyText"},
                {.symbol = "CatalogStandInPop", .child = "_in.okBtn"},
                {.symbol = "CatalogStandInPop", .child = "_in.closeBtn"});

namespace {

std::shared_ptr<Main> app() {
  return Main::getInstance();
}

std::shared_ptr<rt::MovieClip> clipOf(const char* symbol) {
  auto c = rt::symbols().instantiateAs<rt::MovieClip>(symbol);
  if (c) {
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
  }
  return c;
}

std::shared_ptr<rt::TextField> textIn(const std::shared_ptr<rt::DisplayObjectContainer>& c,
                                      const std::string& name) {
  if (!c) return nullptr;
  auto o = c->getChildByName(name);
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(o)) return t;
  if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
    return std::dynamic_pointer_cast<rt::TextField>(box->getChildByName(name));
  return nullptr;
}

void playSE(const char* id) {
  if (auto m = app(); m && m->soundMaster) m->soundMaster->playSE(id);
}

}  // namespace

// ---- the slot figure ----

OrnamentBase::OrnamentBase() {
  setClassName("OrnamentBase");
  setMouseChildren(false);
}

void OrnamentBase::_start_set(int kind, int no) {
  myShurui = kind >= 1 && kind <= 3 && MainConstants::isItem(kind, no) ? kind : 4;
  myNo = myShurui == 4 ? 0 : no;
  myRank = 0;
  apply();
}

void OrnamentBase::_rank_change(int rank) {
  myRank = std::clamp(rank, 0, MainConstants::PLANT_RANK_MAX);
  apply();
}

void OrnamentBase::apply() {
  if (art) removeChild(art);
  art.reset();
  static const char* const symbols[] = {"", "CatalogArtTree", "CatalogArtFlower", "CatalogArtObj"};
  if (myShurui < 1 || myShurui > 3) return;
  art = clipOf(symbols[myShurui]);
  if (!art) return;
  art->gotoAndStop(myNo);
  double scale = myShurui == 3 ? 1.3 : 0.6 + 0.25 * std::max(1, myRank);
  if (myShurui == 1) scale *= 1.6;
  art->setScaleX(scale);
  art->setScaleY(scale);
  addChild(art);
}

// ---- the bottle display ----

TerrariumALL::TerrariumALL() {
  setClassName("TerrariumALL");
  setMouseChildren(false);
}

void TerrariumALL::build() {
  if (glass_) return;
  glass_ = clipOf("CatalogStandInGlass");
  front_ = clipOf("CatalogStandInFront");
  if (glass_) addChild(glass_);
  _secchi_mc.assign(11, nullptr);
  for (int i = 1; i <= 10; ++i) {
    _secchi_mc[static_cast<size_t>(i)] = std::make_shared<OrnamentBase>();
    addChild(_secchi_mc[static_cast<size_t>(i)]);
  }
  if (front_) addChild(front_);
}

void TerrariumALL::fill(const OrderListManager& order, int kind, int rank, bool hideEmpty) {
  build();
  nowFrame = std::clamp(kind, 1, MainConstants::TERRARIUM_LENGTH);
  if (glass_) glass_->gotoAndStop(nowFrame);
  if (front_) front_->gotoAndStop(nowFrame);
  auto m = app();
  for (int i = 1; i <= 10; ++i) {
    auto& fig = _secchi_mc[static_cast<size_t>(i)];
    fig->_start_set(order.position_shuruis[static_cast<size_t>(i)],
                    order.position_patterns[static_cast<size_t>(i)]);
    fig->_rank_change(rank);
    fig->setVisible(!(hideEmpty && fig->myShurui == 4));
    double x = 0, y = 0;
    if (m && m->pro) {
      const auto& pos = m->pro->terrariumPos(nowFrame);
      if (static_cast<size_t>(i) < pos.size() && pos[static_cast<size_t>(i)].size() > 2) {
        x = pos[static_cast<size_t>(i)][1];
        y = pos[static_cast<size_t>(i)][2];
      }
    }
    fig->setX(x);
    fig->setY(y + 3);
  }
  // Nearer figures (lower down) stand in front.
  std::vector<std::shared_ptr<OrnamentBase>> byY(_secchi_mc.begin() + 1, _secchi_mc.end());
  std::stable_sort(byY.begin(), byY.end(),
                   [](const auto& a, const auto& b) { return a->y() < b->y(); });
  for (const auto& f : byY) addChild(f);
  if (front_) addChild(front_);
  canReload = true;
}

void TerrariumALL::_set_variable_arr(const OrderListManager& order, int kind, int rank) {
  fill(order, kind, rank, false);
}

void TerrariumALL::_terrarium_reload_avalable(const OrderListManager& order, int kind, int rank) {
  fill(order, kind, rank, false);
}

void TerrariumAnime::_set_variable_arr(const OrderListManager& order, int kind, int rank) {
  fill(order, kind, rank, true);
  running_ = false;
}

int TerrariumAnime::nextPlantSlot(int from) const {
  for (int i = from; i <= 10; ++i) {
    int k = _secchi_mc[static_cast<size_t>(i)]->myShurui;
    if (k == 1 || k == 2) return i;
  }
  return 0;
}

void TerrariumAnime::startPlantAnime() {
  running_ = true;
  step_ = 0;
  tail_ = -1;
  slot_ = _secchi_mc.empty() ? 0 : nextPlantSlot(1);
}

bool TerrariumAnime::_play_loop() {
  if (!running_) return false;
  ++step_;
  if (slot_ > 0) {
    if (step_ % 2 == 0) {
      auto& fig = _secchi_mc[static_cast<size_t>(slot_)];
      int lv = 1;
      if (auto m = app(); m && m->saveData) lv = m->saveData->order_lv_load();
      fig->_rank_change(lv + 1);
      if (auto smoke = clipOf("CatalogStandInSmoke")) {
        smoke->setX(fig->x());
        smoke->setY(fig->y());
        addChild(smoke);
        smoke->gotoAndPlay(2);
        smokes_.push_back(smoke);
      }
      playSE(SoundMaster::SE_SMOKE);
      slot_ = nextPlantSlot(slot_ + 1);
      if (slot_ == 0) tail_ = 5;
    }
    return false;
  }
  if (tail_ < 0) tail_ = 5;
  if (tail_-- > 0) return false;
  running_ = false;
  return true;
}

// ---- the bars ----

Header::Header() : rt::MovieClip("CatalogStandInHeader") {
  setName("header");
  main_ = app();
}

void Header::_set(Handler video, Handler howto, Handler settings) {
  (void)video;  // the video button stays hidden on the book screens
  auto m = main_.lock();
  if (!m || !m->myClickManager) return;
  auto self = std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this());
  auto reg = [&](const char* name, Handler h) {
    if (auto b = getChildByName(name)) {
      std::static_pointer_cast<rt::DisplayObjectContainer>(b)->setMouseChildren(false);
      m->myClickManager->addEventListener(b, std::move(h));
    }
  };
  std::weak_ptr<Main> wm = main_;
  reg("jishaBtn", [wm](rt::MouseEvent&) {
    if (auto mm = wm.lock(); mm && mm->adManager) mm->adManager->_start_jishaWall();
  });
  reg("howtoBtn", std::move(howto));
  reg("optionBtn", std::move(settings));
  grewAtBuild_ = m->saveData && m->saveData->order_no_load() > 0;
  refresh();
}

void Header::_play_loop(bool force) {
  if (force || (grewAtBuild_ && ++calls_ % 21 == 0)) refresh();
}

void Header::refresh() {
  auto m = main_.lock();
  if (!m || !m->saveData || !m->pro) return;
  auto title =
      textIn(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()), "title");
  auto time =
      textIn(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()), "timeText");
  const int no = m->saveData->order_no_load();
  if (no == 0) {
    if (title) title->setText("现在没有培育中的订单");
    if (time) time->setText("去图鉴里选一个订单吧");
    return;
  }
  OrderListManager order = OrderListManager::forOrder(*m->pro, no);
  if (title) title->setText("培育中：" + order.title);
  if (time && m->statusManager)
    time->setText("等级 " + std::to_string(m->saveData->order_lv_load()) + " · 成长 " +
                  std::to_string(static_cast<int>(m->statusManager->_get_seichou_cnt_now())) +
                  " / " + std::to_string(static_cast<int>(order.get_seichou_time)));
}

void Header::_remove() {
  main_.reset();
}

Footer::Footer() : rt::MovieClip("CatalogStandInFooter") {
  setName("footer");
  main_ = app();
}

void Footer::_set() {
  auto m = main_.lock();
  if (!m || !m->myClickManager) return;
  const int shown = m->statusManager ? m->statusManager->_nextScene : 0;
  const std::pair<const char*, int> buttons[] = {
      {"mainBtn", 1}, {"catalogBtn", 4}, {"albumBtn", 5}};
  for (const auto& [name, key] : buttons) {
    auto b = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName(name));
    if (!b) continue;
    b->setMouseChildren(false);
    const bool current = (key == 1 && shown == StatusManager::SCENE_KANSHO) ||
                         (key == 4 && shown == StatusManager::SCENE_CATALOG) ||
                         (key == 5 && shown == StatusManager::SCENE_FREE_BOTTLE);
    b->gotoAndStop(current ? 2 : 1);
    std::weak_ptr<Footer> self = std::static_pointer_cast<Footer>(shared_from_this());
    m->myClickManager->addEventListener(b, [self, key](rt::MouseEvent&) {
      if (auto f = self.lock()) f->onButton(key);
    });
  }
}

void Footer::onButton(int key) {
  auto m = main_.lock();
  if (!m || !m->sceneController || !m->statusManager) return;
  const int target = key == 1   ? StatusManager::SCENE_KANSHO
                     : key == 4 ? StatusManager::SCENE_CATALOG
                                : StatusManager::SCENE_FREE_BOTTLE;
  if (key != 1) {
    playSE(SoundMaster::SE_GAMEN_MOVE);
    if (m->so && m->so->data.get("tutorial_flg").asInt() <= 2) return;
  }
  if (m->statusManager->_nextScene == target) {
    if (sameSceneFunc) sameSceneFunc();
    return;
  }
  m->statusManager->_nextScene = target;
  if (key == 1)
    m->sceneController->toScene<GameScene>(true);
  else if (key == 4)
    m->sceneController->toScene(SceneKind{"CatalogScene", nullptr}, true);
  else
    m->sceneController->toScene<FreeBottleScene>(true);
}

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
  _addButton(in->getChildByName("okBtn"), [this](rt::MouseEvent&) {
    if (popStat == 2) onOk();
  });
  _addButton(in->getChildByName("closeBtn"), [this](rt::MouseEvent&) { _startClose(0); });
}

void GrowPop::setWithPicture(int n, const std::vector<int>&) {
  orderNo = std::clamp(n, 1, 50);
  bottleNo = Pro::orderSeries(orderNo);
  std::string title;
  if (auto m = app(); m && m->pro) title = OrderListManager::forOrder(*m->pro, orderNo).title;
  if (discardMode)
    setTexts("放弃现在的订单？", "要放弃正在培育的订单，\r改为培育「" + title + "」吗？",
             "放弃并开始");
  else
    setTexts("开始培育", "NO." + std::to_string(orderNo) + "「" + title + "」\r现在开始培育吗？",
             "开始培育");
}

void GrowPop::onOk() {
  if (discardMode) {
    _startClose(1);
    return;
  }
  startLastSelectedBottle();
  playSE(SoundMaster::SE_CLOSE);
}

void GrowPop::startLastSelectedBottle() {
  auto m = app();
  if (!m || !m->saveData || !m->pro || !m->statusManager || !m->sceneController) return;
  m->pro->isPutBottleAnimation = true;
  m->saveData->order_lv_save(1);
  m->saveData->order_no_save(orderNo);
  m->saveData->order_seicho_point_save(0);
  m->statusManager->_time_reload(1);
  m->statusManager->_nextScene = StatusManager::SCENE_KANSHO;
  m->saveData->collection_bottle_save(bottleNo, Pro::orderIndex(orderNo), 1);
  bool ads = true;
  if (m->so && m->so->data.get("tutorial_flg").asInt() == 0) {
    m->so->data.set("tutorial_flg", 1);
    ads = false;
  }
  m->sceneController->toScene<GameScene>(ads);
}

void DiscardPop::setWithGrow(bool isGrowing) {
  isGrow = isGrowing;
  setTexts("放弃订单",
           isGrowing ? "放弃正在培育的订单，\r开始新的订单。\r已经长大的植物会消失。"
                     : "要放弃正在培育的订单吗？",
           "放弃");
  playSE(SoundMaster::SE_OUT_CHECK);
}

void DiscardPop::onOk() {
  if (!_startClose(isGrow ? 2 : 1)) return;
  playSE(SoundMaster::SE_DISCARD);
}

void RewardPop::_set_reward() {
  auto m = app();
  if (!m || !m->saveData || !m->pro || !m->so) return;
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
  setTexts(title_, m->pro->itemName(kind, b) + "\r" + body_, "确定", false);
}

}  // namespace catalog_standin
