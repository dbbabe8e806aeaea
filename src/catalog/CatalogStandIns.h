#pragma once

// Stand-ins for the pieces the catalog shows that other screens provide and that have not
// landed yet: the bottle display and its rank-up variant, the slot figure, the top and bottom
// bars and the catalog's dialogs. Each keeps the names and operations the catalog calls, so the
// real piece replaces it by changing one alias in CatalogParts.h. Their art is in
// assets/catalog/catalog_standins.json.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PopUpBase.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "state/OrderListManager.h"

class Main;
namespace rt {
class TextField;
}

namespace catalog_standin {

// One slot figure: an item picture shown at a rank (bigger as it grows).
class OrnamentBase : public rt::Sprite {
 public:
  OrnamentBase();
  int myShurui = 4;  // 1 tree, 2 flower, 3 object, 4 none
  int myNo = 0;
  int myRank = 0;
  void _start_set(int kind, int no);
  void _rank_change(int rank);
  std::shared_ptr<rt::MovieClip> art;  // the picture clip of the kind, on the item's frame

 private:
  void apply();
};

// The bottle display: a glass of one of five kinds with its ten slot figures.
class TerrariumALL : public rt::Sprite {
 public:
  TerrariumALL();
  bool canReload = false;
  int nowFrame = 1;
  int _secchi_max = 10;
  std::vector<std::shared_ptr<OrnamentBase>> _secchi_mc;  // 1..10
  void _set_variable_arr(const OrderListManager& order, int kind, int rank);
  void _terrarium_reload_avalable(const OrderListManager& order, int kind, int rank);

 protected:
  void build();
  void fill(const OrderListManager& order, int kind, int rank, bool hideEmpty);
  std::shared_ptr<rt::MovieClip> glass_, front_;
};

// The rank-up variant: grows the planted slots one after the other.
class TerrariumAnime : public TerrariumALL {
 public:
  void _set_variable_arr(const OrderListManager& order, int kind, int rank);
  void startPlantAnime();
  // One step; true once, on the step after the last slot's growth has played out.
  bool _play_loop();

 private:
  int nextPlantSlot(int from) const;
  bool running_ = false;
  int step_ = 0;
  int slot_ = 0;
  int tail_ = -1;
  std::vector<std::shared_ptr<rt::MovieClip>> smokes_;
};

// The top bar: the growing order, and the own-app, how-to and settings buttons.
class Header : public rt::MovieClip {
 public:
  using Handler = std::function<void(rt::MouseEvent&)>;
  Header();
  void _set(Handler video, Handler howto, Handler settings);
  void _play_loop(bool force = false);
  void finishBarAnimation() {}
  void _update_ticket_cnt() {}
  void _remove();
  void _delete() {}

 private:
  void refresh();
  std::weak_ptr<Main> main_;
  bool grewAtBuild_ = false;
  int calls_ = 0;
};

// The bottom bar: the main, catalog and album buttons.
class Footer : public rt::MovieClip {
 public:
  Footer();
  void _set();
  void _remove() {}
  void _delete() {}
  std::function<void()> sameSceneFunc;

 private:
  void onButton(int key);
  std::weak_ptr<Main> main_;
};

// A dialog with a title, a text and an OK and a close button.
class Pop : public PopUpBase {
 public:
  Pop();
  void _set(std::function<void()> closeFunc) override;

 protected:
  void setTexts(const std::string& title, const std::string& body, const std::string& ok,
                bool withClose = true);
  virtual void onOk() { _startClose(okResult); }
  int okResult = 1;

 private:
  std::shared_ptr<rt::DisplayObjectContainer> inner() const;
};

class GrowPop : public Pop {
 public:
  std::shared_ptr<rt::MovieClip> bigBottles;
  int orderNo = 1;
  int bottleNo = 1;
  bool discardMode = false;
  void switchMode(bool isDiscard = false) { discardMode = isDiscard; }
  void setWithPicture(int orderNo, const std::vector<int>& states);
  void startLastSelectedBottle();

 protected:
  void onOk() override;
};

class DiscardPop : public Pop {
 public:
  bool isGrow = false;
  void setWithGrow(bool isGrowing);

 protected:
  void onOk() override;
};

class RewardPop : public Pop {
 public:
  void _set_reward();

 protected:
  void onOk() override { _startClose(canUseCatalog_ ? 2 : 1); }

 private:
  bool canUseCatalog_ = false;
};

// One-button panels: the tutorial panels, the how-to and settings dialogs, the cards.
class PanelPop : public Pop {
 public:
  PanelPop(std::string title, std::string body, int result);
  void _set(std::function<void()> closeFunc) override;
  void _set2(int a, int b);

 private:
  std::string title_, body_;
};

}  // namespace catalog_standin
