/*
 * Runs the screen of one free bottle, for looking at it and for editing it. play_loop acts on
 * gameStat each frame: in GAME_NORMAL a tapped item is glided to and labelled, GAME_TO_KISEKAE
 * zooms to the edit scale and slides header and footer away, and GAME_KISEKAE polls the edit panel
 * until it asks for the closing save. The panel does the choosing and placing and calls back here
 * to remove or move a placed item. Both sides hang listeners on the same figures and markers, so
 * the old ones are dropped before editing starts.
 */
#include "freebottle/KisekaeScene.h"

#include <algorithm>
#include <cmath>

#include "ads/MyTweet.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/MyMultiDraggable.h"
#include "frame/MyUtil.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "freebottle/KisekaePop.h"
#include "freebottle/KisekaeUIGroup.h"
#include "freebottle/SecchiRules.h"
#include "growing/CellMenu.h"
#include "growing/ClipUtil.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(KisekaeScene, {.symbol = "KisekaeScene"},
                {.symbol = "KisekaeScene", .child = "zoomMc._kakudai"},
                {.symbol = "KisekaeScene", .child = "zoomMc._terrarium"},
                {.symbol = "KisekaeScene", .child = "zoomMc.back"},
                {.symbol = "KisekaeScene", .child = "uiGroup.titleMC"},
                {.symbol = "KisekaeScene", .child = "uiGroup.backButton"},
                {.symbol = "KisekaeScene", .child = "uiGroup.tweetButton"},
                {.symbol = "KisekaeScene", .child = "uiGroup.kisekaeButton"},
                {.symbol = "KisekaeScene", .child = "kisekae"},
                {.symbol = "KisekaeScene", .child = "cellMenu"},
                {.symbol = "CellMenu", .child = "_shitaji"},
                {.symbol = "KisekaeTitleMC", .stop = 20}, {.symbol = "KisekaeTitleMC", .stop = 30},
                {.symbol = "KisekaeBackButton", .frames = 30},
                {.symbol = "KisekaeTweetButton", .frames = 30},
                {.symbol = "KisekaeModeButton", .frames = 2});

namespace {

constexpr int TREE = RuleConstants::FRAME_PLANT_WOOD;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;
constexpr int NONE = RuleConstants::FRAME_NONE;
// How far a tree's top stands above its slot, by rank 0..5.
constexpr double TREE_HEIGHT[] = {0, 165, 230, 360, 420, 445};

// The child of that name as its code class: a clip the art placed in its stead is swapped for
// a new one at the same depth, and a missing one is added on top.
template <class T>
std::shared_ptr<T> codeClassAt(rt::DisplayObjectContainer& holder, const std::string& name) {
  if (auto own = cliputil::childAs<T>(holder, name)) return own;
  auto placed = holder.getChildByName(name);
  auto made = std::make_shared<T>();
  made->initialize();
  if (placed) {
    // Inserting at the placed clip's index pushes that clip up by one, and removing it closes the
    // gap. With the art at depth 3, the new clip takes 3, the art goes to 4 and then leaves, so
    // nothing else changes its order.
    holder.addChildAt(made, holder.getChildIndex(placed));
    holder.removeChild(placed);
  } else {
    holder.addChild(made);
  }
  return made;
}

}  // namespace

KisekaeScene::KisekaeScene()
    : SceneBase(SCENE_NAME, {.runsFooterBanner = true, .savesOnSuspend = true}) {}

KisekaeScene::~KisekaeScene() = default;

void KisekaeScene::onConstruct() {
  auto m = main();
  setMouseEnabled(false);
  std::weak_ptr<KisekaeScene> w = std::static_pointer_cast<KisekaeScene>(shared_from_this());
  auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("uiGroup"));
  uiGroup_ = std::make_unique<KisekaeUIGroup>(
      group, m ? m->myClickManager : nullptr,
      [w] {
        if (auto s = w.lock()) s->onBack();
      },
      [w] {
        if (auto s = w.lock()) s->onShare();
      });

  zoomMc_ = cliputil::childAs<rt::MovieClip>(*this, "zoomMc");
  bottle_no = m && m->pro ? m->pro->selectFreeBottleNo : 0;
  if (zoomMc_) {
    _terrarium = std::dynamic_pointer_cast<TerrariumALL>(zoomMc_->getChildByName("_terrarium"));
    back_ = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(zoomMc_->getChildByName("back"));
  }
  if (_terrarium) _terrarium->_set_free_bottle(bottle_no);

  // One spare figure serves as the pulsing highlight in view mode: it is set up as the tapped item
  // and laid over it. It takes no taps, so the figure beneath still gets them.
  ornament_copy = std::make_shared<OrnamentBase>();
  ornament_copy->initialize();
  ornament_copy->setVisible(false);
  takeNoTaps(ornament_copy);
  MyUtil::meidoChange(ornament_copy, 0.3);
  if (_terrarium && _terrarium->_in) _terrarium->_in->addChild(ornament_copy);

  // The pan view's bounds are the background holder's as the art has it.
  if (zoomMc_ && m) {
    rt::Rectangle bounds = back_ ? back_->getBounds(*zoomMc_) : rt::Rectangle{0, 0, 640, 1120};
    pan_ = std::make_shared<MyMultiDraggable>(m->stageRef());
    pan_->setName("multiDraggable");  // as on the growing screen, so scripts can point at it
    pan_->setRotateEnabled(false);
    pan_->isFix = true;
    pan_->_initialize(zoomMc_, bounds);
    // The limits reach 100 beyond a 640 by 1120 area on each side: -100 to 740 across and -100 to
    // 1220 down.
    pan_->MIN_X = -100;
    pan_->MAX_X = 740;
    pan_->MIN_Y = -100;
    pan_->MAX_Y = 1220;
    pan_->SCALE_MIN = pan_->SCALE_MIN_OVER = TERRARIUM_SCALE_MIN;
    pan_->SCALE_MAX = pan_->SCALE_MAX_OVER = TERRARIUM_SCALE_MAX;
    pan_->_start();
  }

  kisekae_ = codeClassAt<KisekaePop>(*this, "kisekae");
  kisekae_->back = back_;
  kisekae_->_set_without_anime();

  // The art places the shared item label; a screen without one makes its own.
  cellMenu_ = codeClassAt<CellMenu>(*this, "cellMenu");

  header_ = std::make_shared<Header>();
  header_->initialize();
  footer_ = std::make_shared<Footer>();
  footer_->initialize();
  footer_->setY(Main::stageHeight - 200);
  addChild(header_);
  addChild(footer_);
}

// ---- lifecycle ----

void KisekaeScene::_start() {
  auto m = main();
  auto noDialog = [](rt::MouseEvent&) {};
  header_->_set(noDialog, noDialog, noDialog);
  footer_->_set();
  header_->setVisible(false);
  footer_->setVisible(false);
  SceneBase::_start();  // the frame step and the footer banner
  isViewMode = m && m->pro && m->pro->isViewForFreeBottle;
  if (isViewMode) {
    gameStat = GAME_NORMAL;
    // The request for view mode is used up here, so the next visit opens for editing unless it is
    // set again. A true isViewMode also proves that m and m->pro exist.
    m->pro->isViewForFreeBottle = false;
    uiGroup_->startViewModeAnimation();
  } else {
    if (pan_) pan_->_stop();
    gameStat = GAME_TO_KISEKAE;
    dropSlotTaps();
    _bottle_zoom(EDIT_SCALE);
    move_header_footer_loop_num = MODE_CHANGE_TIME;
    uiGroup_->startEditModeAnimation();
  }
  _mouse_event_add_normal();
  if (!isViewMode) uiGroup_->disableLeaving();
}

void KisekaeScene::_mouse_event_add_normal() {
  auto m = main();
  auto noDialog = [](rt::MouseEvent&) {};
  header_->_set(noDialog, noDialog, noDialog);
  footer_->_set();
  auto c = m ? m->myClickManager : nullptr;
  std::weak_ptr<KisekaeScene> w = std::static_pointer_cast<KisekaeScene>(shared_from_this());
  if (_terrarium && c) {
    for (int s = 1; s <= secchi::SLOT_COUNT && s < static_cast<int>(_terrarium->_secchi_mc.size());
         ++s) {
      auto f = _terrarium->_secchi_mc[static_cast<size_t>(s)];
      auto k = _terrarium->_kit_pos_vec[static_cast<size_t>(s)];
      if (f) {
        f->setMouseEnabled(true);
        f->setMouseChildren(false);
        if (isViewMode) {
          c->addEventListener(f, [w, s](rt::MouseEvent&) {
            if (auto sc = w.lock()) sc->_toOpenMinipop(s);
          });
          c->setKey(f, s);
          c->setDownMeido(f, 0);
        }
      }
      if (k) {
        k->setMouseEnabled(false);
        c->removeEventListener(k);
      }
    }
  }
  if (_terrarium && _terrarium->_in && ornament_copy) {
    auto glass = _terrarium->front_glass;
    // This first index merely tells whether there is a glass. It has to be read again after the
    // removal: with the copy at 3 and the glass at 7, taking the copy out moves the glass to 6,
    // and inserting at 6 puts the copy directly beneath it. Without a glass the copy goes on top.
    int at = glass ? _terrarium->_in->getChildIndex(glass) : -1;
    _terrarium->_in->removeChild(ornament_copy);
    if (at < 0)
      at = _terrarium->_in->numChildren();
    else
      at = _terrarium->_in->getChildIndex(glass);
    _terrarium->_in->addChildAt(ornament_copy, at);
  }
  if (c && uiGroup_->kisekaeButton)
    c->addEventListener(uiGroup_->kisekaeButton, [w](rt::MouseEvent&) {
      if (auto sc = w.lock()) sc->_MEvent_toKisekae();
    });
  _cell_close();
}

// Run before the change to editing, so that a tap on a figure no longer opens the label of view
// mode. The panel later adds its own listeners to the filled slots and the markers.
void KisekaeScene::dropSlotTaps() {
  auto m = main();
  if (!_terrarium || !m || !m->myClickManager) return;
  for (size_t s = 1; s < _terrarium->_secchi_mc.size(); ++s) {
    if (auto f = _terrarium->_secchi_mc[s]) m->myClickManager->removeEventListener(f);
    if (s < _terrarium->_kit_pos_vec.size())
      if (auto k = _terrarium->_kit_pos_vec[s]) m->myClickManager->removeEventListener(k);
  }
}

void KisekaeScene::play_loop(rt::Event&) {
  zoomLoop();
  uiGroup_->play_loop();
  switch (gameStat) {
    case GAME_NORMAL:
      header_->_play_loop();
      _cell_menu_and_zoom_loop();
      break;
    case GAME_KISEKAE:
      if (kisekae_->_play_loop() == KisekaePop::CLOSE_SAVE) closeSave();
      break;
    case GAME_TO_KISEKAE:
      // Together with the call at the top of play_loop this steps the glide twice a frame while
      // the mode changes.
      zoomLoop();
      // The distance is split into MODE_CHANGE_TIME equal steps. If that were 10, ten frames would
      // move the bars by a tenth each and the eleventh would open the panel, once, because
      // gameStat changes with it.
      if (move_header_footer_loop_num > 0) {
        const double d = HEADER_FOOTER_MOVE_DISTANCE / MODE_CHANGE_TIME;
        header_->setY(header_->y() - d);
        footer_->setY(footer_->y() + d);
        --move_header_footer_loop_num;
      } else {
        gameStat = GAME_KISEKAE;
        kisekae_->back = back_;
        std::weak_ptr<KisekaeScene> w = std::static_pointer_cast<KisekaeScene>(shared_from_this());
        kisekae_->_set(
            _terrarium,
            [w](int slot) {
              if (auto s = w.lock()) s->_plant_pull(slot);
            },
            [w](int slot) {
              if (auto s = w.lock()) s->_plant_move(slot);
            });
      }
      break;
  }
  // Comes last because _cell_menu_and_zoom_loop reads this frame's isMove and isZoom to decide
  // whether to close the label.
  if (pan_) pan_->flgReset();
}

void KisekaeScene::_remove() {
  detach();
  header_->_remove();
  footer_->_remove();
  savePoint();
  // A visit left while editing (not through the save) keeps its moves and removals.
  if (!saved_) flushBottleIfEditing();
  // The store is closed after the flush above, which still needs it.
  if (auto m = main(); m && m->saveData) m->saveData->close_free_secchi(bottle_no);
}

void KisekaeScene::_delete() {
  if (pan_) {
    pan_->_stop();
    pan_->_remove();
  }
  header_->_delete();
  footer_->_delete();
  SceneBase::_delete();
}

void KisekaeScene::_fukki() {
  hookFrame();
}

void KisekaeScene::_chudan() {
  SceneBase::_chudan();
  flushBottleIfEditing();
}

// Bottles are numbered from 1, so a list of four elements accepts 1 to 3. The size is made an int
// before 1 is taken off: an empty list then gives -1 and refuses any number, where an unsigned
// size would wrap round to a huge limit.
void KisekaeScene::flushBottleIfEditing() {
  auto m = main();
  if (!editing() || !m || !m->freeBottleSO || bottle_no < 1 ||
      bottle_no > static_cast<int>(m->freeBottleSO->size()) - 1)
    return;
  if (auto store = (*m->freeBottleSO)[static_cast<size_t>(bottle_no)]) store->flush();
}

// ---- the top group ----

void KisekaeScene::onBack() {
  auto m = main();
  if (editing() || !m || !m->sceneController || !m->sceneController->getTaikiScene()) return;
  m->sceneController->toTaikiFukki(false);
  if (m->soundMaster) m->soundMaster->playSE(SoundMaster::SE_GAMEN_MOVE);
}

std::shared_ptr<rt::BitmapData> KisekaeScene::sharePicture() {
  if (!zoomMc_) return nullptr;
  // The highlight belongs to the screen and not to the bottle, so it is left out of the picture
  // and shown again only if it was showing before.
  const bool copyShown = ornament_copy && ornament_copy->visible();
  if (copyShown) ornament_copy->setVisible(false);
  auto pic = std::make_shared<rt::BitmapData>(Main::stageWidth, Main::stageHeight, true, 0);
  pic->draw(*zoomMc_);
  if (copyShown) ornament_copy->setVisible(true);
  return pic;
}

void KisekaeScene::onShare() {
  auto m = main();
  if (editing() || !m) return;
  // The bottle as it stands now; the card's picture may be older than this visit.
  auto pic = sharePicture();
  if (!pic) return;
  if (m->pro) m->pro->lastFreeBottleBitmapData = pic;
  if (m->myTW) m->myTW->_send_for_image("", pic);
}

// The same button starts and ends editing, and a tap during the change between them does nothing.
// Ending does not save here: _toClose lets the panel finish, its _play_loop then returns
// CLOSE_SAVE, and play_loop calls closeSave.
void KisekaeScene::_MEvent_toKisekae() {
  auto m = main();
  if (gameStat == GAME_NORMAL) {
    gameStat = GAME_TO_KISEKAE;
    if (m && m->soundMaster) m->soundMaster->playSE(SoundMaster::SE_GAMEN_MOVE);
    dropSlotTaps();
    uiGroup_->startEditModeAnimation();
    _bottle_zoom(EDIT_SCALE);
    move_header_footer_loop_num = MODE_CHANGE_TIME;
  } else if (gameStat == GAME_KISEKAE) {
    if (_terrarium) _terrarium->_kit_pos_vis_plant(false);
    kisekae_->_toClose();
  }
}

void KisekaeScene::closeSave() {
  auto m = main();
  kisekae_->_close_set();
  kisekae_->_secchi_saving();
  // Set before the scene changes, so that _remove does not flush the bottle a second time on the
  // way out.
  saved_ = true;
  if (!m) return;
  if (m->saveData && _terrarium) m->saveData->terrarium_now_select_save(_terrarium->nowFrame);
  if (m->soundMaster) m->soundMaster->playSE(SoundMaster::SE_KISEKAE_SAVE);
  if (m->so) m->so->flush();
  if (!m->sceneController) return;
  if (m->sceneController->getTaikiScene())
    m->sceneController->toTaikiFukki(true);
  else
    m->sceneController->toScene(SceneNames::FREE_BOTTLE, true);
}

// ---- removing and moving for the panel ----

void KisekaeScene::_plant_pull(int slot) {
  auto m = main();
  if (!_terrarium || slot < 1 || slot >= static_cast<int>(_terrarium->_secchi_mc.size())) return;
  auto f = _terrarium->_secchi_mc[static_cast<size_t>(slot)];
  if (m && m->saveData && f) {
    if (f->myShurui == FLOWER) m->saveData->plant_remove_for_free(bottle_no, slot);
    if (f->myShurui == TREE) m->saveData->wood_remove_for_free(bottle_no);
    m->saveData->obj_remove_for_free(bottle_no, slot);
  }
  if (f) f->_start_set(0, 0);
  kisekae_->_tab_reload_to_obj_plant();
}

// Starts a move: the markers now report their slot to _toMove as the target, while _move_no
// remembers where the item comes from. The listeners go on filled slots too, but the panel shows
// just the free markers that suit the kind.
void KisekaeScene::_plant_move(int slot) {
  auto m = main();
  if (!_terrarium || !m || !m->myClickManager) return;
  auto c = m->myClickManager;
  std::weak_ptr<KisekaeScene> w = std::static_pointer_cast<KisekaeScene>(shared_from_this());
  for (int s = 1; s < static_cast<int>(_terrarium->_kit_pos_vec.size()); ++s) {
    auto k = _terrarium->_kit_pos_vec[static_cast<size_t>(s)];
    if (!k) continue;
    k->setMouseEnabled(true);
    k->setMouseChildren(false);
    c->addEventListener(k, [w, s](rt::MouseEvent&) {
      if (auto sc = w.lock()) sc->_toMove(s);
    });
    c->setKey(k, s);
    c->setDownMeido(k, 0);
    c->setClickFlg(k, true);
  }
  _move_no = slot;
  auto f = _terrarium->_secchi_mc[static_cast<size_t>(slot)];
  if (f && f->myShurui == TREE)
    kisekae_->pos_vis_blanc_for_wood(true);
  else
    kisekae_->pos_vis_blanc_for_flower(true);
}

void KisekaeScene::_toMove(int target) {
  auto m = main();
  if (!_terrarium || !m) return;
  auto& figs = _terrarium->_secchi_mc;
  if (target < 1 || target >= static_cast<int>(figs.size()) || _move_no < 1 ||
      _move_no >= static_cast<int>(figs.size()))
    return;
  auto endMove = [&] {
    if (m->myClickManager)
      for (size_t s = 1; s < _terrarium->_kit_pos_vec.size(); ++s)
        if (auto k = _terrarium->_kit_pos_vec[s]) m->myClickManager->removeEventListener(k);
    _terrarium->_kit_pos_vis_plant(false);
  };
  // The panel reads the slots off this screen's bottle.
  secchi::Slots slots = kisekae_->slots();
  const secchi::MoveTap r = secchi::move(slots, _move_no, target);
  if (r == secchi::MoveTap::Ended) {
    endMove();
    kisekae_->_tab_reload_to_obj_plant();
    return;
  }
  // A tap the rule neither accepts nor takes as the end leaves the listeners and _move_no as they
  // are, so another marker can still be tapped.
  if (r != secchi::MoveTap::Moved) return;
  auto t = figs[static_cast<size_t>(target)];
  auto s = figs[static_cast<size_t>(_move_no)];
  // Both items are copied before either figure changes, since the swap overwrites one with the
  // other. Moving flower 4 from slot 2 to an empty slot 5 makes ti empty, passed on as kind 0, and
  // si flower 4; figure 2 is then cleared and figure 5 becomes flower 4. Rank and alpha travel the
  // same way.
  const secchi::Item ti = secchi::Item::of(t->myShurui, t->myNo);
  const secchi::Item si = secchi::Item::of(s->myShurui, s->myNo);
  auto kindOf = [](const secchi::Item& i) { return i.empty() ? 0 : i.kind; };
  if (m->saveData)
    m->saveData->secchi_swap_for_free(bottle_no, target, _move_no, kindOf(ti), kindOf(si), ti.no,
                                      si.no);
  const int tRank = t->myRank, sRank = s->myRank;
  const double tAlpha = t->alpha(), sAlpha = s->alpha();
  // A set-up also clears any pending choice the figure held.
  s->_start_set(kindOf(ti), ti.no);
  s->_rank_change(tRank);
  s->setAlpha(tAlpha);
  t->_start_set(kindOf(si), si.no);
  t->_rank_change(sRank);
  t->setAlpha(sAlpha);
  // endMove has to come before the reload: it strips the markers of their listeners, and in the
  // other order it would take away the placing listeners the reload has just added.
  endMove();
  kisekae_->backMoveRejectButton();
  kisekae_->_tab_reload_to_obj_plant();
}

// ---- view mode: the label and the glide ----

void KisekaeScene::_toOpenMinipop(int slot) {
  if (!_terrarium || slot < 1 || slot >= static_cast<int>(_terrarium->_secchi_mc.size())) return;
  auto f = _terrarium->_secchi_mc[static_cast<size_t>(slot)];
  if (!f || f->myShurui == NONE) return;
  cell_get_no = slot;
  cell_open_flg = 1;
}

void KisekaeScene::_cell_menu_and_zoom_loop() {
  if (cell_open_flg == 2 && ornament_copy) {
    // The highlight fades up and down in steps of 0.05, about 20 frames each way. The step turns
    // round at or just past the ends, so the value is clamped before it is shown.
    copyAlpha_ += copyStep_;
    if (copyAlpha_ <= 0) copyStep_ = 0.05;
    if (copyAlpha_ >= 1) copyStep_ = -0.05;
    ornament_copy->setAlpha(std::clamp(copyAlpha_, 0.0, 1.0));
  } else if (cell_open_flg == 1 && _terrarium) {
    auto f = _terrarium->_secchi_mc[static_cast<size_t>(cell_get_no)];
    cellMenu_->_set_stat(cell_get_no, f->myShurui, f->myNo);
    cellMenu_->setX(LABEL_X);
    // The label's plate stands on the point where the figure's top comes to rest.
    auto plate = cliputil::childAt(*cellMenu_, "_shitaji");
    const rt::Rectangle b = plate ? plate->getBounds(*cellMenu_) : rt::Rectangle{};
    // Puts the plate's lower edge LABEL_GAP above LABEL_Y, wherever the plate sits inside the
    // label. If it spans -60 to -10, the label goes to LABEL_Y + 10 - LABEL_GAP and the edge lands
    // at LABEL_Y - LABEL_GAP.
    cellMenu_->setY(LABEL_Y - (b.y + b.height) - LABEL_GAP);
    ornament_copy->_start_set(f->myShurui, f->myNo);
    ornament_copy->_rank_change(f->myRank);
    ornament_copy->setX(f->x());
    ornament_copy->setY(f->y());
    ornament_copy->setVisible(true);
    cell_open_flg = 2;
    // The copy must be set up and in position by now, as the glide aims at it and may measure its
    // height. The label stays hidden until the glide is over.
    setMoveAssist();
    cellMenu_->setVisible(false);
  }
  // The test for 0 keeps this to a view at rest, so that a pan or zoom during the glide does not
  // close the label it is heading for.
  if (assist.moveAssistFlg == 0 && pan_ && (pan_->isMove() || pan_->isZoom()) && cell_open_flg == 2)
    _cell_close();
  if (assist.running()) {
    if (zoomMc_ && assist.step(*pan_)) return;
  }
  // The flag is tested rather than the result of step, because zoomLoop may have taken the last
  // step earlier in the same frame.
  if (assist.moveAssistFlg == 2) {
    assist.moveAssistFlg = 0;
    if (cell_open_flg == 2) cellMenu_->setVisible(true);
  }
}

void KisekaeScene::setMoveAssist() {
  if (!pan_ || !ornament_copy) return;
  auto f = _terrarium->_secchi_mc[static_cast<size_t>(cell_get_no)];
  double h;
  double target;
  if (f->myShurui == TREE) {
    // A rank outside the table is brought to its nearest end: 3 gives 360, and 7 is treated as 5
    // and gives 445.
    h = TREE_HEIGHT[std::clamp(f->myRank, 0, 5)];
    target = TERRARIUM_SCALE_MAX - 0.5;
  } else {
    target = std::max(TERRARIUM_SCALE_MAX, pan_->scaleX());
    // The copy's height as it will stand at the target scale, so that its top (a flower's
    // bloom) comes to rest under the label rather than behind it.
    const double now = pan_->scaleX() > 0 ? pan_->scaleX() : 1;
    // The bounds are measured on the screen and so include the present scale, which the division
    // takes out again. A flower 100 high at scale 1 counts as 200 for a target of 2; at scale 2 it
    // already measures 200 and stays so.
    h = ornament_copy->getBounds(*this).height * target / now;
  }
  assist.start(*pan_, *ornament_copy, {LABEL_X, LABEL_Y}, h, target);
}

void KisekaeScene::_bottle_zoom(double scale) {
  // Uses the same assist as the label's glide, with a height of 0 because the whole bottle is
  // aimed at and not the top of an item.
  if (pan_ && _terrarium) assist.start(*pan_, *_terrarium, {EDIT_X, EDIT_Y}, 0, scale);
}

void KisekaeScene::zoomLoop() {
  if (assist.running() && pan_) assist.step(*pan_);
}

// Puts the label far off the screen as well as hiding it, and returns cell_open_flg to 0, which
// stops the pulse. copyAlpha_ is left alone, so the next highlight carries on from the brightness
// reached.
void KisekaeScene::_cell_close() {
  if (ornament_copy) ornament_copy->setVisible(false);
  if (cellMenu_) {
    cellMenu_->setVisible(false);
    cellMenu_->setX(-3000);
    cellMenu_->setY(-3000);
    cellMenu_->_remove();
  }
  cell_get_no = 0;
  cell_open_flg = 0;
  if (_terrarium) _terrarium->_kit_pos_vis_plant(false);
}
