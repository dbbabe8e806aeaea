/*
 * Builds and runs the growing screen. onConstruct() looks up the layout's pieces and wires them
 * together once; _start() then sets the state and the taps, and play_loop() works through its
 * fixed steps on each frame. A step that wants a dialog, such as footerRefusalStep(), leaves a
 * request in _click_flg, which is taken up near the end of the frame, while _popup_flg tells which
 * dialog is open. Tap handlers go through guarded(), so they do nothing once _remove() has run.
 * _chudan() saves at a suspension, and _active() makes up for the time away.
 */
#include "growing/GameScene.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "frame/BitmapDataMaster.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/MyMultiDraggable.h"
#include "frame/MyUtil.h"
#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/ClipUtil.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/GoReviewPop.h"
#include "growing/GrowStartPop.h"
#include "growing/Header.h"
#include "growing/HouchiPop.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiAnim.h"
#include "growing/KirifukiMC.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantSeicho.h"
#include "growing/PopRankUp.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumAnime.h"
#include "growing/TerrariumMain.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(
    GameScene, {.symbol = "GameScene", .child = "zoomMc"},
    {.symbol = "GameScene", .child = "zoomMc.back"},
    {.symbol = "GameScene", .child = "zoomMc._terarium"},
    {.symbol = "GameScene", .child = "zoomMc.kirifukiHolder._kirifukiAnim"},
    {.symbol = "GameScene", .child = "zoomMc.decreasePoint"},
    {.symbol = "GameScene", .child = "zoomMc.kirakira"},
    {.symbol = "GameScene", .child = "zoomMc._kakudai"}, {.symbol = "zoomMc", .frame = 11},
    {.symbol = "zoomMc", .stop = 1}, {.symbol = "zoomMc", .stop = 11},
    {.symbol = "GameScene", .child = "_button.notice._bell"},
    {.symbol = "GameScene", .child = "_button._kirifukiButtons"},
    {.symbol = "GameScene", .child = "header"}, {.symbol = "GameScene", .child = "footer"},
    {.symbol = "GameScene", .child = "seichou_test"},
    {.symbol = "GameScene", .child = "completeButton"},
    {.symbol = "GameScene", .child = "noBottlePop"}, {.symbol = "noBottlePop", .frame = 2},
    {.symbol = "GameScene", .child = "cellMenu"}, {.symbol = "GameScene", .child = "popRankUp"},
    {.symbol = "GameScene", .child = "toDouga"}, {.symbol = "GameScene", .child = "toAsobikata"},
    {.symbol = "GameScene", .child = "toOption"}, {.symbol = "GameScene", .child = "toGoReview"},
    {.symbol = "GameScene", .child = "toKeepUp"}, {.symbol = "GameScene", .child = "noCatalogPop"},
    {.symbol = "GameScene", .child = "toHouchi"}, {.symbol = "GsBell", .stop = 1},
    {.symbol = "GsDecreasePoint", .frame = 24}, {.symbol = "GsDecreasePoint", .stop = 24},
    {.symbol = "BottleKirakira", .frame = 2}, {.symbol = "TakePicture", .frame = 10},
    {.symbol = "TutorialWet"}, {.symbol = "ManualGSummaryPop"});

namespace {

// Null stands for a piece that is missing or of another class. Both are logged the same way, so
// callers test the result before use.
template <class T>
std::shared_ptr<T> piece(const rt::DisplayObject& root, std::string_view path) {
  auto obj = std::dynamic_pointer_cast<T>(cliputil::childAt(root, path));
  if (!obj) rt::logError("GameScene", "the layout has no " + std::string(path));
  return obj;
}

}  // namespace

void GameScene::playSE(const std::string& id) {
  if (auto& play = PopUpBase::context().playSE) play(id);
}

GameScene::GameScene()
    : SceneBase(SCENE_NAME,
                {.runsFooterBanner = true, .savesOnLeave = true, .savesOnSuspend = true}),
      alive_(std::make_shared<bool>(true)) {}

GameScene::~GameScene() = default;

// The returned function holds weak references only, so a callback kept elsewhere doesn't keep the
// screen alive. It runs fn only while the screen exists, alive_ is still held and removed_ is
// false. The screen must already be owned by a shared_ptr, so this can't be used in the
// constructor.
std::function<void()> GameScene::guarded(std::function<void(GameScene&)> fn) {
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<GameScene> self = std::static_pointer_cast<GameScene>(shared_from_this());
  return [alive, self, fn = std::move(fn)] {
    auto s = self.lock();
    if (s && alive.lock() && !s->removed_) fn(*s);
  };
}

template <class Event>
std::function<void(Event&)> GameScene::guardedTap(std::function<void(GameScene&)> fn) {
  auto g = guarded(std::move(fn));
  return [g](Event&) { g(); };
}

// built_ is set before the work, so a failed construction isn't tried again. An exception is
// logged and leaves the pieces found so far in place; _start() and play_loop() test for the main
// ones before going on.
void GameScene::onConstruct() {
  if (built_) return;
  built_ = true;
  try {
    construct();
  } catch (const std::exception& e) {
    rt::logError("GameScene", std::string("construction failed: ") + e.what());
  }
}

// ---- construction ----------------------------------------------------------------------------

void GameScene::construct() {
  auto m = main();
  if (!m || !m->saveData || !m->pro || !m->statusManager) {
    rt::logError("GameScene", "built before the game state");
    return;
  }
  // 0 stands for no order: the background picture is then skipped, and setUpStateAndTaps() hides
  // the bottle and shows noBottlePop.
  order_ = m->saveData->order_no_load();
  zoomMc = piece<rt::MovieClip>(*this, "zoomMc");
  _button = piece<rt::MovieClip>(*this, "_button");
  header = piece<Header>(*this, "header");
  footer = piece<Footer>(*this, "footer");
  seichou_test = piece<rt::MovieClip>(*this, "seichou_test");
  completeButton = piece<rt::MovieClip>(*this, "completeButton");
  noBottlePop = piece<rt::MovieClip>(*this, "noBottlePop");
  cellMenu = piece<CellMenu>(*this, "cellMenu");
  popRankUp = piece<PopRankUp>(*this, "popRankUp");
  toDouga = piece<DougaPop>(*this, "toDouga");
  toAsobikata = piece<AsobiPop>(*this, "toAsobikata");
  toOption = piece<OptionPop>(*this, "toOption");
  toGoReview = piece<GoReviewPop>(*this, "toGoReview");
  toKeepUp = piece<KeepUpPop>(*this, "toKeepUp");
  noCatalogPop = piece<NoCatalogPop>(*this, "noCatalogPop");
  toHouchi = piece<HouchiPop>(*this, "toHouchi");
  // The dialogs wait parked off the stage (the layout's placement put them at its origin).
  const std::shared_ptr<PopUpBase> dialogs[] = {popRankUp,  toDouga,  toAsobikata,  toOption,
                                                toGoReview, toKeepUp, noCatalogPop, toHouchi};
  for (const auto& d : dialogs)
    if (d) cliputil::park(d);
  // Returning here leaves _terarium and multiDraggable empty, so play_loop() goes no further than
  // its first test.
  if (!zoomMc || !_button || !header || !footer) return;
  back = piece<rt::MovieClip>(*zoomMc, "back");
  decreasePoint = piece<rt::MovieClip>(*zoomMc, "decreasePoint");
  kirakira = piece<rt::MovieClip>(*zoomMc, "kirakira");
  notice = piece<rt::MovieClip>(*_button, "notice");
  _bell = notice ? piece<rt::MovieClip>(*notice, "_bell") : nullptr;
  kirifukiMC = piece<KirifukiMC>(*_button, "_kirifukiButtons");

  // 1. The background and the complete button take taps as wholes; the sparkle rests hidden.
  _button->setX(0);
  _button->setY(0);
  cliputil::noChildTaps(back);
  cliputil::noChildTaps(completeButton);
  if (completeButton) completeButton->setVisible(false);
  if (kirakira) {
    kirakira->gotoAndStop(2);
    kirakira->setVisible(false);
    cliputil::takeNoTaps(kirakira);
  }
  // 2. The bottle.
  _terarium = piece<TerrariumMain>(*zoomMc, "_terarium");
  _kirifukiAnim = piece<KirifukiAnim>(*zoomMc, "kirifukiHolder._kirifukiAnim");
  if (!_terarium || !_terarium->current_bottle) return;
  _terarium->_set();
  // 3. The order's background picture.
  if (order_ > 0) {
    listManager = std::make_unique<OrderListManager>(OrderListManager::forOrder(*m->pro, order_));
    if (back && m->bitmapDataMaster) {
      if (auto data = m->bitmapDataMaster->getBackgroundBitmapdata_cash(Pro::orderSeries(order_),
                                                                        listManager->skinNo)) {
        // The layout's own background is cleared only once the bitmap is at hand, so it stays when
        // none is found. The new picture is centred on the clip's origin: one of 640 by 1120 goes
        // to -320, -560.
        back->removeChildren();
        auto pic = std::make_shared<rt::Bitmap>(data);
        pic->setX(-data->width() / 2.0);
        pic->setY(-data->height() / 2.0);
        back->addChild(pic);
      }
    }
  }
  // 4. Fit the taller display.
  const double d = m->displayHeight - Main::stageHeight;
  // With 100 extra units of height the bell goes up 50 and the sprayer panel down 50. This comes
  // before the home positions are read further down; otherwise the recorded home of the panel
  // would be the unfitted one.
  if (notice) notice->setY(notice->y() - d / 2);
  if (kirifukiMC) kirifukiMC->setY(kirifukiMC->y() + d / 2);
  // 5. The sprayer panel and its spray button; the video dialog refills it.
  if (kirifukiMC) {
    // The spray button takes taps as a whole: its glass is drawn over its face (_in), so a
    // press lands on the button clip itself.
    toKirihuki = cliputil::childAt(*kirifukiMC, "toKirihuki");
    cliputil::noChildTaps(toKirihuki);
    if (toDouga) toDouga->kirifukiMC = kirifukiMC;
  }
  // 6. The highlight copy, the panel under the bell, the rank-up bottle.
  ornament_copy = std::make_shared<OrnamentBase>();
  ornament_copy->initialize();
  ornament_copy->setName("ornament_copy");
  ornament_copy->setVisible(false);
  _terarium->current_bottle->addChild(ornament_copy);
  MyUtil::meidoChange(ornament_copy, 0.3);
  // The panel leaves _button for the screen itself and goes just below _button in the drawing
  // order. _button was placed at 0, 0 above, so the panel's x and y keep their meaning.
  if (kirifukiMC) addChildAt(kirifukiMC, getChildIndex(_button));
  _terrariumAnime = std::make_shared<TerrariumAnime>();
  _terrariumAnime->initialize();
  _terrariumAnime->setName("_terrariumAnime");
  // This clip's parent is zoomMc while the bottle's is _terarium, so both offsets are added to put
  // it on the same spot.
  _terrariumAnime->setX(_terarium->x() + _terarium->current_bottle->x());
  _terrariumAnime->setY(_terarium->y() + _terarium->current_bottle->y());
  _terrariumAnime->setVisible(false);
  cliputil::takeNoTaps(_terrariumAnime);
  zoomMc->addChild(_terrariumAnime);
  if (decreasePoint) decreasePoint->setVisible(false);
  // 7. The growth-ready check.
  plant_seichou = std::make_unique<PlantSeicho>();
  plant_seichou->_set();
  // 8. The pan-and-pinch view around the zoom frame.
  multiDraggable = std::make_shared<MyMultiDraggable>(m->stageRef());
  multiDraggable->setName("multiDraggable");
  multiDraggable->setRotateEnabled(false);
  multiDraggable->isFix = true;
  // Measured in zoomMc's coordinates and after the order's picture went in, so the area fits what
  // is shown. The fixed rectangle serves a layout without a background.
  rt::Rectangle rect = back ? back->getBounds(*zoomMc) : rt::Rectangle{-320, -560, 640, 1120};
  multiDraggable->_initialize(zoomMc, rect);
  multiDraggable->MIN_X = -100;
  multiDraggable->MAX_X = 740;
  multiDraggable->MIN_Y = -100;
  multiDraggable->MAX_Y = 1220;
  multiDraggable->SCALE_MIN = multiDraggable->SCALE_MIN_OVER = TERRARIUM_SCALE_MIN;
  multiDraggable->SCALE_MAX = multiDraggable->SCALE_MAX_OVER = TERRARIUM_SCALE_MAX;
  multiDraggable->_start();
  // 9. The bell moves with the header.
  if (notice) header->addChildAt(notice, 0);
  // The slides' home positions.
  defaultKirifukisPositonY = kirifukiMC ? kirifukiMC->y() : 0;
  defaultHeaderPositionY = header->y();
  defaultFooterPositionY = footer->y();
  // The put-down's landing sound.
  zoomMc->addFrameScript(PUT_SOUND_FRAME, guarded([](GameScene&) { playSE(SoundMaster::SE_PUT); }));
  // 10. Time away.
  _houchi_keisan();
  // 11. The growth-ready card.
  if (seichou_test) seichou_test->setVisible(false);
  growStartPop = std::make_unique<GrowStartPop>(seichou_test, m->myClickManager, playSE);
  if (toDouga) {
    douga = std::make_unique<DougaFlow>(toDouga);
    douga->onTicketsChanged = guarded([](GameScene& s) { s.updateTicketCount(); });
  }
}

// ---- start -----------------------------------------------------------------------------------

void GameScene::_start() {
  initialize();
  auto m = main();
  if (!m) return;
  if (m->soundMaster && m->so) {
    int no = SoundMaster::musicNoOf(m->so->data.get("musicNo"));
    m->soundMaster->playBGM(SoundMaster::BGM_MAIN_VEC[static_cast<size_t>(no)]);
  }
  hookFrame();
  if (!_terarium || !header || !footer) return;  // a broken layout: logged at construction
  setUpStateAndTaps();
  startFooterBanner();
  if (m->so && m->so->data.get("review_flg").asInt() == 1 && m->adManager &&
      m->adManager->sinsaCheck() && toGoReview) {
    toGoReview->_set(guarded([](GameScene& s) { s._popup_close_function(); }));
    // With _popup_flg set, play_loop() steps this dialog and leaves the rank-up loop out. The
    // dialog then goes to the top of the child list, above the bars.
    _popup_flg = POPUP_REVIEW;
    setChildIndex(toGoReview, numChildren() - 1);
  }
  if (growStartPop) growStartPop->setClickEvent();
  if (m->pro->isPutBottleAnimation) {
    // Starts the put-down with tamaManager out of sight; putDownEndStep() notices when zoomMc has
    // stopped.
    zoomMc->gotoAndPlay(2);
    if (_terarium->tamaManager) _terarium->tamaManager->setVisible(false);
  }
}

void GameScene::setUpStateAndTaps() {
  auto m = main();
  const int rank = m->saveData->order_lv_load();
  const int tutorial = m->so->data.get("tutorial_flg").asInt();
  auto cm = m->myClickManager;
  // 1. The bottle or the no-order notice.
  if (order_ == 0) {
    if (noBottlePop) {
      noBottlePop->setVisible(true);
      noBottlePop->gotoAndStop(1);
      // 50 entries keep frame 1; 51 or more show frame 2.
      if (m->saveData->sort_collection_bottle_list_load().length() >= 51)
        noBottlePop->gotoAndStop(2);
    }
    // Without an order the spray tap isn't registered either, and sprayButtonStep() tests order_
    // the same way before it touches the button.
    if (kirifukiMC) kirifukiMC->setVisible(false);
    _terarium->current_bottle->setVisible(false);
  } else {
    if (noBottlePop) noBottlePop->setVisible(false);
    _terarium->current_bottle->setVisible(true);
    if (cm && toKirihuki)
      cm->addEventListener(toKirihuki,
                           guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_kirifuki(); }));
  }
  // 2. The completed look, or none.
  if (order_ > 0 && rank == Main::PLANT_RANK_MAX) {
    showCompletedLook(false);
  } else {
    if (completeButton) completeButton->setVisible(false);
    if (kirakira) {
      kirakira->setVisible(false);
      kirakira->gotoAndStop(2);
    }
  }
  // 3. The wetness hint of the first order.
  if (tutorial < 3 && m->saveData->isTutorialWetPop() && kirifukiMC) {
    // The hint is a child of the panel, so it moves along when the panel slides, and it takes no
    // taps, so presses go through to what lies under it. With tutorial_flg at 1 it is made all the
    // same but kept hidden.
    tutorialPop = rt::symbols().instantiateAs<rt::MovieClip>("TutorialWet");
    if (tutorialPop) {
      tutorialPop->setName("tutorialPop");
      kirifukiMC->addChild(tutorialPop);
      tutorialPop->setX(280);
      tutorialPop->setY(-17);
      cliputil::takeNoTaps(tutorialPop);
      tutorialPop->setVisible(tutorial != 1);
    }
  }
  // 4. The bars.
  header->_set(guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_douga(); }),
               guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_asobikata(); }),
               guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_option(); }));
  footer->_set();
  // 5. The background, the figures, the bell, the footer's video button, the complete button.
  registerTaps();
  closeCellMenu();
  // 6. The highlight copy under the front glass; the rank-up bottle on top.
  if (auto glass = _terarium->front_glass; glass && glass->parent() == _terarium->current_bottle)
    _terarium->current_bottle->addChildAt(ornament_copy,
                                          _terarium->current_bottle->getChildIndex(glass));
  // zoomMc already holds this clip; adding it again moves it above the other children.
  zoomMc->addChild(_terrariumAnime);
  updateTicketCount();
}

// When appearing, the button plays its entrance from frame 2; a screen entered with the plant
// already at PLANT_RANK_MAX goes straight to the last frame. Only the second case hides
// tamaManager and the sprayer panel here; when appearing, both are left as they are.
void GameScene::showCompletedLook(bool appearing) {
  if (completeButton) {
    completeButton->setVisible(true);
    if (appearing)
      completeButton->gotoAndPlay(2);
    else
      completeButton->gotoAndStop(completeButton->totalFrames());
  }
  if (kirakira) {
    kirakira->setVisible(true);
    kirakira->gotoAndPlay(2);
  }
  if (header) header->startBarAnimationForFlashing(4);
  if (!appearing) {
    if (_terarium && _terarium->tamaManager) _terarium->tamaManager->setVisible(false);
    if (kirifukiMC) kirifukiMC->setVisible(false);
  }
}

void GameScene::registerTaps() {
  auto m = main();
  auto cm = m ? m->myClickManager : nullptr;
  if (!cm) return;
  if (back) {
    cm->addEventListener(back, guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_back(); }));
    cm->setDownMeido(back, 0);
  }
  // Starts at 1, so entry 0 of _secchi_mc gets no tap. The handler captures i by value, so each
  // figure reports its own index, the same one setKey() attaches.
  for (int i = 1; i < static_cast<int>(_terarium->_secchi_mc.size()); ++i) {
    auto& figure = _terarium->_secchi_mc[static_cast<size_t>(i)];
    if (!figure) continue;
    figure->setMouseEnabled(true);
    cm->addEventListener(figure,
                         guardedTap<rt::MouseEvent>([i](GameScene& s) { s._MEvent_figure(i); }));
    cm->setKey(figure, i);
    cm->setDownMeido(figure, 0);
  }
  if (_bell) {
    cliputil::noChildTaps(_bell);
    cm->addEventListener(_bell, guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_bell(); }));
    cm->setDownMeido(_bell, 0);
  }
  if (auto video = cliputil::childAt(*footer, "toDouga"))
    cm->addEventListener(video,
                         guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_douga(); }));
  if (completeButton)
    cm->addEventListener(completeButton,
                         guardedTap<rt::MouseEvent>([](GameScene& s) { s._MEvent_complete(); }));
}

// Writes the stored count in the footer and lets the header refresh its own. It runs at the start
// and when DougaFlow reports a change, so the two bars show the same number.
void GameScene::updateTicketCount() {
  auto m = main();
  if (!m || !m->saveData || !footer) return;
  cliputil::setText(*footer, "toDouga.ticket_cnt_text",
                    "×" + std::to_string(m->saveData->ticket_cnt_load()));
  if (header) header->_update_ticket_cnt();
}

// ---- time away -------------------------------------------------------------------------------

void GameScene::_houchi_keisan() {
  auto m = main();
  if (!m || !m->statusManager || !m->saveData) return;
  // In milliseconds: 999 gives a floor of 0 and is ignored, 1000 counts. A clock set back makes t
  // negative, and the negated test turns that and NaN away before anything is credited.
  const double t = m->statusManager->_get_timer() - m->saveData->back_play_time_load();
  if (!(t > 0) || std::floor(t / 1000) <= 0) return;  // under a second away: nothing
  m->statusManager->_houchi_get_money();
  m->statusManager->_time_reset();
  // Flushed after both calls, so what is written includes the earnings and the reset. The bottle
  // and the sprayer panel are brought up to date after that.
  if (m->so) m->so->flush();
  if (_terarium) _terarium->updateTamaCount();
  if (kirifukiMC) kirifukiMC->updateHouchiTime();
}

// ---- the frame -------------------------------------------------------------------------------

void GameScene::play_loop(rt::Event&) {
  // The order matters: steps 1 to 9 bring the state up to date, the open dialog is stepped on that
  // state, and requests raised on the way are taken up near the end. A dialog opened in this frame
  // therefore gets its first step in the next one.
  if (removed_ || !_terarium || !header || !footer || !multiDraggable) return;
  // Any value above 0 tells _active() that frames ran through the suspension; _chudan() sets it
  // back to 0.
  ++framesSinceSuspend_;
  putDownEndStep();                 // 1. put-down end
  sprayOverlayStep();               // 2. spray overlay
  footerRefusalStep();              // 3. footer refusal
  sprayButtonStep();                // 4. spray button and wetness hint
  const int burst = spiritsStep();  // 5. spirits
  bottleEffectsStep();              // 6. squash and sparkles
  clockStep();                      // 7. game clock
  headerStep(burst > 0);            // 8. header
  // One clock reading serves both the sprayer and the open dialog, so the two can't differ within
  // a frame.
  const double t = sprayerStep();   // 9. sprayer panel
  if (_popup_flg != POPUP_NONE)     // 10. the open dialog, or the rank-up loop
    _popup_loop(t);
  else
    _rank_up_loop();
  if (removed_) return;  //     (the photo may have left the screen)
  if (seichoModeStatus != NO_SEICHO) seicho_play_loop();  // 11. slides
  _cell_menu_and_zoom_loop();                             // 12. label and camera
  // Has to come before step 14, so that a request left by a touch that turned into a pinch doesn't
  // open its dialog.
  if (multiDraggable->isZoom()) dropPlayerRequest();      // 13. a pinch drops requests
  if (_click_flg != 0 || summaryDue_) _summon_popup();    // 14. open a requested dialog
  // Reset last, so the steps before it still see this frame's flags.
  multiDraggable->flgReset();                             // 15. the view's flags
}

void GameScene::putDownEndStep() {
  auto m = main();
  if (m && m->pro && m->pro->isPutBottleAnimation && !zoomMc->isPlaying()) putDownEnd();
}

void GameScene::sprayOverlayStep() {
  // The overlay is stepped only while _kirifuki_flg is set; a result of 2 ends it and clears the
  // flag.
  if (_kirifuki_flg && _kirifukiAnim && _kirifukiAnim->_play_loop_bool() == 2) _kirifuki_flg = 0;
}

void GameScene::footerRefusalStep() {
  // Reading the refusal clears it, so the read has to stand first: a press refused while a dialog
  // is open is used up and doesn't bring up NoCatalogPop later.
  if (footer->_play_loop_flg() == 1 && _popup_flg == POPUP_NONE) _click_flg = POPUP_NO_CATALOG;
}

void GameScene::sprayButtonStep() {
  auto m = main();
  if (!m || !m->statusManager) return;
  const bool full = m->statusManager->isMaxWetTime();
  auto cm = m->myClickManager;
  if (order_ > 0 && cm && toKirihuki) {
    // At full wetness -0.5 is set on every frame, but the way back runs only once, on the frame
    // that still finds the button switched off.
    if (full) {
      if (cm->getClickFlg(toKirihuki)) cm->setClickFlg(toKirihuki, false);
      cm->setDefaultMeido(toKirihuki, -0.5);
    } else if (!cm->getClickFlg(toKirihuki)) {
      cm->setClickFlg(toKirihuki, true);
      cm->setDefaultMeido(toKirihuki, 0);
    }
  }
  // Full wetness, however it was reached, completes the hint: it is hidden and recorded as done.
  if (full && tutorialPop && m->so && m->so->data.get("tutorial_flg").asInt() < 3 &&
      m->saveData->isTutorialWetPop()) {
    tutorialPop->setVisible(false);
    m->saveData->doneTutorialWet();
  }
}

// The number n from _kodama_loop() is added to the growth check and starts the decreasePoint
// effect from frame 2. It also goes back to play_loop(), where anything above 0 makes headerStep()
// pass force as true.
int GameScene::spiritsStep() {
  const int n = _terarium->_kodama_loop();
  if (n > 0) {
    if (plant_seichou) plant_seichou->_kodama_plus(n);
    if (decreasePoint) {
      decreasePoint->setVisible(true);
      decreasePoint->gotoAndPlay(2);
    }
  }
  return n;
}

void GameScene::bottleEffectsStep() {
  _terarium->_kirifuki_play_loop();
}

void GameScene::clockStep() {
  tickClock();
}

void GameScene::headerStep(bool force) {
  header->_play_loop(force);
}

double GameScene::sprayerStep() {
  auto m = main();
  const double t = m && m->statusManager ? m->statusManager->_get_loop_timer() : 0;
  if (kirifukiMC) kirifukiMC->_play_loop(t);
  return t;
}

// ---- leaving, suspend, resume ----------------------------------------------------------------

void GameScene::_remove() {
  // A second call does nothing. removed_ and alive_ are dealt with first, so a guarded callback
  // fired by the teardown below finds the screen gone.
  if (removed_) return;
  removed_ = true;
  alive_.reset();
  unhookFrame();
  if (growStartPop) growStartPop->_remove();
  dropTaps();
  stopAds();
  if (header) header->_remove();
  if (footer) footer->_remove();
  if (_kirifukiAnim) _kirifukiAnim->_remove();
  if (_terarium) _terarium->_remove();
  if (kirifukiMC) kirifukiMC->_remove();
  if (plant_seichou) plant_seichou->_remove();
  // A video watched from now on pays into the store without this screen.
  douga.reset();
  // Comes after the pieces have been taken down, so anything they store on the way out is in place
  // before the save.
  savePoint();
}

void GameScene::_delete() {
  // The view is stopped before it and the pieces are released, since it works on zoomMc and the
  // stage.
  if (multiDraggable) {
    multiDraggable->_stop();
    multiDraggable->_remove();
  }
  multiDraggable.reset();
  kirifukiMC.reset();
  header.reset();
  footer.reset();
  _terarium.reset();
  _button.reset();
  _kirifukiAnim.reset();
  SceneBase::_delete();
}

// A pause, not an end: removed_ stays false and the taps stay registered, so _fukki() can carry on
// by hooking the frame again.
void GameScene::_taiki() {
  unhookFrame();
  stopAds();
}

void GameScene::_fukki() {
  hookFrame();
}

void GameScene::_chudan() {
  // The sprayer panel, the bottle and the status manager save their state first, and savePoint()
  // follows. The frame counter is zeroed at the end so that _active() can tell whether frames ran
  // in between.
  if (kirifukiMC) kirifukiMC->_saving();
  if (_terarium) _terarium->_tamaSaving();
  if (auto m = main(); m && m->statusManager) m->statusManager->_saving();
  savePoint();
  framesSinceSuspend_ = 0;
}

void GameScene::_active() {
  // Frames kept running through the suspension (the one a rewarded video's start raises on
  // iOS): the clock has ticked all along, and catching the time up would count it twice.
  if (framesSinceSuspend_ > 0) return;
  // Reached when no frame has run since _chudan(), so the clock hasn't ticked meanwhile and the
  // time away is made up in one go.
  _houchi_keisan();
}
