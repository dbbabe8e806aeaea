/*
 * Runs the dress-up panel for one bottle: it builds the rows of choices for the open tab, turns
 * icon taps into a placement to carry out or a new background, and reports when the panel is
 * closed. _set ties the panel to a bottle display and opens the plant tab; after that _play_loop
 * must run from frame to frame, as it carries out requested tab changes and reports the close.
 * tabStat holds the wanted tab and my_tab_no the open one, and _tab_change brings them together.
 * Icons are known by row and column, which itemOf turns into an item.
 */
#include "freebottle/KisekaePop.h"

#include <algorithm>
#include <cmath>

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/MyScroll.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/PutDownClips.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Symbol.h"
#include "state/Pro.h"
#include "state/SaveData.h"

RT_SYMBOL_NEEDS(
    KisekaePop, {.symbol = "KisekaePop"},
    {.symbol = "KisekaePop", .child = "under.body._in._container.dummy1"},
    {.symbol = "KisekaePop", .child = "under.body._in._container.dummy2"},
    {.symbol = "KisekaePop", .child = "under.body._in._container.dummy_koumoku"},
    {.symbol = "KisekaePop", .child = "under.body._in._masker"},
    {.symbol = "KisekaePop", .child = "under.body._in._sign"},
    {.symbol = "KisekaePop", .child = "under.body._in.depthArea"},
    {.symbol = "KisekaePop", .child = "under.body.toTab_plant"},
    {.symbol = "KisekaePop", .child = "under.body.toTab_obj"},
    {.symbol = "KisekaePop", .child = "under.body.toTab_bottle"},
    {.symbol = "KisekaePop", .child = "under.body.toNext"},
    {.symbol = "KisekaePop", .child = "under.body.toBack"}, {.symbol = "KisekaeUnder", .stop = 19},
    {.symbol = "KisekaeUnder", .frames = 30}, {.symbol = "KisekaeTabPages", .frames = 3},
    {.symbol = "KisekaePop", .child = "kisekae_logo"}, {.symbol = "KisekaeLogo", .stop = 15},
    {.symbol = "KisekaeLogo", .frames = 25}, {.symbol = "KisekaePop", .child = "toReject._in"},
    {.symbol = "KisekaeRejectButton", .stop = 20}, {.symbol = "KisekaeRejectButton", .frames = 30},
    {.symbol = "KisekaeRejectIn", .frames = 3}, {.symbol = "KisekaePop", .child = "noBlankAlert"},
    {.symbol = "KisekaeNoBlankAlert", .frames = 49},
    {.symbol = "KisekaePlantChoices", .child = "toChoice1"},
    {.symbol = "KisekaePlantChoices", .child = "toChoice5"},
    {.symbol = "KisekaeChoiceIcon", .child = "icon1", .frame = 1},
    {.symbol = "KisekaeChoiceIcon", .child = "icon2", .frame = 2},
    {.symbol = "KisekaeChoiceIcon", .child = "icon3", .frame = 3},
    {.symbol = "KisekaeChoiceIcon", .child = "icon4", .frame = 5},
    {.symbol = "KisekaeChoiceIcon", .child = "_select_anim._in"},
    {.symbol = "KisekaeIconWoods", .frames = 10}, {.symbol = "KisekaeIconFlowers", .frames = 40},
    {.symbol = "KisekaeIconObjs", .frames = 50}, {.symbol = "KisekaeIconSkins", .frames = 15},
    {.symbol = "KoumokuMC", .frames = 5}, {.symbol = "OrnamentFlashAnime", .child = "_in"},
    {.symbol = "Background1_1"}, {.symbol = "Background1_2"}, {.symbol = "Background1_3"},
    {.symbol = "Background2_1"}, {.symbol = "Background2_2"}, {.symbol = "Background2_3"},
    {.symbol = "Background3_1"}, {.symbol = "Background3_2"}, {.symbol = "Background3_3"},
    {.symbol = "Background4_1"}, {.symbol = "Background4_2"}, {.symbol = "Background4_3"},
    {.symbol = "Background5_1"}, {.symbol = "Background5_2"}, {.symbol = "Background5_3"});

namespace {

constexpr int TREE = RuleConstants::FRAME_PLANT_WOOD;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;
constexpr int OBJ = RuleConstants::FRAME_OBJ;
constexpr int NONE = RuleConstants::FRAME_NONE;
constexpr int SKIN_FRAME = RuleConstants::FRAME_SKIN;
// Tree rows start at a fixed number whatever the flower row count, so itemOf can tell a tree from
// a flower by the row alone. Row numbers between the last flower row and this one stay empty.
constexpr int FIRST_TREE_ROW = KisekaePop::MAX_CHOICES_PLANT_FLOWER + 1;

// Choices are counted from 1, so element 0 is a filler that gets no icon. An empty saved list is
// given that one element, which keeps size() - 1 in rowsFor from going negative.
std::vector<int> intList(const rt::Value& v) {
  std::vector<int> out;
  for (size_t i = 0; i < v.length(); ++i) out.push_back(v.at(i).asInt());
  if (out.empty()) out.push_back(0);
  return out;
}

// Rounds up to whole rows: with 5 icons to a row, a list of 8 elements holds 7 choices and needs 2
// rows. Choices past max rows get no icon.
int rowsFor(const std::vector<int>& list, int max) {
  const int n = static_cast<int>(list.size()) - 1;
  return std::clamp((n + KisekaePop::MAX_CHOICE - 1) / KisekaePop::MAX_CHOICE, 0, max);
}

}  // namespace

KisekaePop::KisekaePop() : rt::MovieClip(SYMBOL) {
  setName("kisekae");
}

KisekaePop::~KisekaePop() = default;

std::shared_ptr<MyClickManager> KisekaePop::clicks() const {
  auto m = app();
  return m ? m->myClickManager : nullptr;
}

void KisekaePop::playSE(const char* id) const {
  if (auto m = app(); m && m->soundMaster) m->soundMaster->playSE(id);
}

void KisekaePop::onConstruct() {
  main_ = Main::getInstance();
  auto m = app();
  setX(-3000);
  setVisible(false);
  setMouseEnabled(false);
  auto self = std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this());
  under_ = cliputil::childAs<rt::MovieClip>(self, "under");
  body_ = cliputil::childAs<rt::MovieClip>(under_, "body");
  tabPages_ = cliputil::childAs<rt::MovieClip>(body_, "_in");
  logo_ = cliputil::childAs<rt::MovieClip>(self, "kisekae_logo");
  toReject_ = cliputil::childAs<rt::MovieClip>(self, "toReject");
  noBlankAlert_ = cliputil::childAs<rt::MovieClip>(self, "noBlankAlert");
  // On a taller display the logo keeps to the top and the body to the bottom.
  const double d = m ? m->displayHeight - Main::stageHeight : 0;
  // Half the extra height goes each way: on a display 100 taller than the stage the logo rises 50
  // and the body and reject button drop 50. The shift adds to the art's own position, so it must
  // run once.
  if (logo_) logo_->setY(logo_->y() - d / 2);
  if (under_) under_->setY(under_->y() + d / 2);
  if (toReject_) toReject_->setY(toReject_->y() + d / 2);
  if (under_) under_->gotoAndStop(2);
  if (logo_) {
    logo_->gotoAndStop(2);
    logo_->setVisible(false);
    takeNoTaps(logo_);
  }
  if (noBlankAlert_) {
    noBlankAlert_->gotoAndStop(1);
    noBlankAlert_->setVisible(false);
    takeNoTaps(noBlankAlert_);
  }
  if (toReject_) {
    toReject_->gotoAndStop(1);
    toReject_->setMouseChildren(false);
  }
  for (int t = TAB_PLANT; t <= TAB_SKIN; ++t)
    if (auto b = tabButton(t)) b->setMouseChildren(false);

  if (m && m->saveData) {
    sorting_flower_list = intList(m->saveData->sorting_flower_list_load());
    sorting_wood_list = intList(m->saveData->sorting_wood_list_load());
    sorting_obj_list = intList(m->saveData->sorting_obj_list_load());
  } else {
    sorting_flower_list = sorting_wood_list = sorting_obj_list = {0};
  }
  // Read once, so Pro must hold the chosen bottle before the panel is built. Backgrounds are
  // loaded and saved under this number.
  free_bottle_no = m && m->pro ? m->pro->selectFreeBottleNo : 0;

  try {
    ornamentFlashAnime_ = rt::symbols().instantiateAs<rt::MovieClip>("OrnamentFlashAnime");
  } catch (const rt::SymbolError& e) {
    rt::logError("KisekaePop", e.what());
  }
  if (ornamentFlashAnime_) {
    ornamentFlashAnime_->setVisible(false);
    ornamentFlashAnime_->setMouseEnabled(false);
    ornamentFlashAnime_->setMouseChildren(false);
  }
  putAnimeForPlant_ = std::make_shared<PutAnimeForPlant>();
  putAnimeForPlant_->initialize();
  putAnimeForPlant_->setVisible(false);
  takeNoTaps(putAnimeForPlant_);
  putAnimeForObj_ = std::make_shared<ObjSecchiEffect>();
  putAnimeForObj_->initialize();
  putAnimeForObj_->setVisible(false);
  takeNoTaps(putAnimeForObj_);
}

// The tab number serves as the index of the button's name here and as the frame of the tab pages
// in openTab. Values outside the three tabs, such as the 0 that _set starts from, give null.
std::shared_ptr<rt::MovieClip> KisekaePop::tabButton(int tab) const {
  static const char* names[] = {"", "toTab_plant", "toTab_obj", "toTab_bottle"};
  if (tab < TAB_PLANT || tab > TAB_SKIN) return nullptr;
  return cliputil::childAs<rt::MovieClip>(body_, names[tab]);
}

std::shared_ptr<rt::MovieClip> KisekaePop::icon(int row, int column) const {
  if (row < 1 || row >= static_cast<int>(rows_.size()) || !rows_[static_cast<size_t>(row)])
    return nullptr;
  return cliputil::childAs<rt::MovieClip>(rows_[static_cast<size_t>(row)],
                                          "toChoice" + std::to_string(column));
}

// ---- backgrounds ----

std::string KisekaePop::backgroundName(int n) {
  if (n < 1 || n > SKIN_COUNT) n = 1;
  // Numbers run through the variants of one kind before moving to the next. With 3 variants to a
  // kind, n = 7 gives kind (7 + 2) / 3 = 3 and variant 7 - 3 * 2 = 1, so Background3_1.
  const int kind = (n + RuleConstants::MAX_SKIN_COUNT - 1) / RuleConstants::MAX_SKIN_COUNT;
  const int variant = n - RuleConstants::MAX_SKIN_COUNT * (kind - 1);
  return "Background" + std::to_string(kind) + "_" + std::to_string(variant);
}

std::shared_ptr<rt::DisplayObject> KisekaePop::backgroundPicture(int n) {
  const std::string name = backgroundName(n);
  auto& lib = rt::symbols();
  std::shared_ptr<rt::BitmapData> bd = lib.bitmapData(name);
  if (!bd && lib.has(name)) {
    // Vector art is drawn into a picture of its bounds.
    try {
      auto obj = lib.instantiate(name);
      rt::Rectangle b = obj->getBounds(*obj);
      const int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
      // Empty or oversized art is not drawn; it ends up as the one-pixel transparent picture
      // below, so the caller still gets an object it can add.
      if (w >= 1 && h >= 1 && w <= rt::BitmapData::kMaxSide && h <= rt::BitmapData::kMaxSide) {
        bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
        // Moves the art's top left corner to 0,0. Art whose bounds start at -60 is shifted by 60,
        // as whatever lies left of or above the origin would be cut off.
        bd->draw(*obj, rt::Matrix(1, 0, 0, 1, -b.x, -b.y));
      }
    } catch (const rt::SymbolError& e) {
      rt::logError("KisekaePop", e.what());
    }
  }
  if (!bd) {
    rt::logWarn("KisekaePop", "no picture '" + name + "'");
    bd = std::make_shared<rt::BitmapData>(1, 1, true, 0);
  }
  auto pic = std::make_shared<rt::Bitmap>(bd);
  pic->setX(-bd->width() / 2.0);
  pic->setY(-bd->height() / 2.0);
  return pic;
}

void KisekaePop::drawBackground(int n) {
  if (n < 1 || n > SKIN_COUNT) n = 1;
  // Recorded even when back is missing, because openTab uses it to mark the current skin's icon.
  shownSkin = n;
  if (!back) return;
  back->removeChildren();
  back->addChild(backgroundPicture(n));
}

// ---- lifecycle ----

void KisekaePop::_set_without_anime() {
  closeFlg = 0;
  setX(0);
  setY(0);
  setVisible(true);
  auto m = app();
  drawBackground(m && m->saveData ? m->saveData->free_bottle_skin_load(free_bottle_no) : 1);
}

void KisekaePop::_set(const std::shared_ptr<TerrariumALL>& terrarium, SlotHandler pull,
                      SlotHandler move) {
  closeFlg = 0;
  setX(0);
  setY(0);
  setVisible(true);
  terrarium_ = terrarium;
  pull_ = std::move(pull);
  move_ = std::move(move);
  if (terrarium) {
    for (int s = 1; s <= secchi::SLOT_COUNT; ++s) {
      if (auto f = figure(s)) f->setMouseChildren(false);
      if (auto k = marker(s)) k->setMouseChildren(false);
    }
  }
  std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
  if (auto c = clicks()) {
    for (int t = TAB_PLANT; t <= TAB_SKIN; ++t) {
      auto b = tabButton(t);
      if (!b) continue;
      c->addEventListener(b, [w, t](rt::MouseEvent&) {
        if (auto p = w.lock()) p->_tab_change_flg_on(t);
      });
      c->setKey(b, t);
      b->gotoAndStop(1);
      b->setVisible(true);
    }
  }
  placing_.cancel();
  mySelect_group = mySelect_no = 0;
  mySelect_shoji_no = 0;
  tabStat = TAB_PLANT;
  // With 0 here my_tab_no differs from TAB_PLANT, so _tab_change does not return early on a second
  // opening, and closeOpenTab finds no tab to tear down.
  my_tab_no = 0;
  _tab_change(false);
  if (toReject_) {
    toReject_->gotoAndStop(2);
    toReject_->setVisible(true);
  }
  if (logo_) {
    logo_->setVisible(true);
    logo_->gotoAndPlay(2);
  }
  if (under_) {
    under_->setVisible(true);
    under_->gotoAndPlay(2);
  }
  auto m = app();
  drawBackground(m && m->saveData ? m->saveData->free_bottle_skin_load(free_bottle_no) : 1);
  // The effects are placed inside the bottle's own clip, so they share its position and scale and
  // move with it.
  if (terrarium && terrarium->_in) {
    for (const std::shared_ptr<rt::DisplayObject>& o :
         {std::static_pointer_cast<rt::DisplayObject>(ornamentFlashAnime_),
          std::static_pointer_cast<rt::DisplayObject>(putAnimeForObj_),
          std::static_pointer_cast<rt::DisplayObject>(putAnimeForPlant_)})
      if (o) terrarium->_in->addChild(o);
  }
  // Set last, so _tab_change_flg_on ignores tab taps until the panel is fully opened.
  editing_ = true;
}

int KisekaePop::_play_loop() {
  if (scroll_) scroll_->play_loop();
  endPutAnimation();
  // Tests tabStat, the wanted tab, so the glass call starts in the step that finds the request,
  // before the tab is switched. It repeats on later steps while that tab is wanted.
  if (tabStat == TAB_SKIN || tabStat == TAB_CLOSE)
    if (auto t = terrarium_.lock()) t->_front_glass_alpha_plus();
  if (tabChangePending_) {
    tabChangePending_ = false;
    _tab_change(true);
  }
  if (closeFlg != 0) {
    closeFlg = 0;
    return CLOSE_SAVE;
  }
  return 0;
}

// Tears the open tab down at once, while the owner hears of the close from the next _play_loop.
// With my_tab_no at TAB_CLOSE, later tab taps are ignored until _set opens the panel again.
void KisekaePop::_toClose() {
  tabStat = TAB_CLOSE;
  _tab_change(false);
  closeFlg = CLOSE_SAVE;
}

void KisekaePop::_close_set() {
  // The symbol list above gives 15 and 19 as the stops of these two timelines; playing from the
  // frame after each stop runs the rest of it as the exit.
  if (logo_) logo_->gotoAndPlay(16);
  if (under_) under_->gotoAndPlay(20);
  editing_ = false;
}

// ---- tabs ----

void KisekaePop::_tab_change_flg_on(int tab) {
  if (!editing_ || my_tab_no == TAB_CLOSE) return;
  tabStat = tab;
  // The switch waits for _play_loop, so rows and listeners are not torn down from inside the tap
  // callback.
  tabChangePending_ = true;
}

void KisekaePop::_tab_change(bool withSound) {
  if (tabStat == my_tab_no) return;
  if (withSound) playSE(SoundMaster::SE_WOOD_BUTTON);
  // Must run while my_tab_no still names the old tab and mySelect_shoji_no still holds the old
  // selection: closeOpenTab finds the tab button by the first and decides on hiding the reject
  // button by the second.
  closeOpenTab();
  if (ornamentFlashAnime_) {
    ornamentFlashAnime_->setVisible(false);
    ornamentFlashAnime_->setMouseEnabled(false);
  }
  hideAllMarkers();
  placing_.cancel();
  mySelect_group = mySelect_no = 0;
  mySelect_shoji_no = 0;
  my_tab_no = tabStat;
  if (my_tab_no == TAB_CLOSE) {
    figuresTakeTaps(false);
    markersTakeTaps(false);
    for (int t = TAB_PLANT; t <= TAB_SKIN; ++t)
      if (auto b = tabButton(t)) b->setVisible(false);
    return;
  }
  openTab(my_tab_no);
  if (auto b = tabButton(my_tab_no)) b->gotoAndStop(2);
  if (my_tab_no == TAB_SKIN) figuresTakeTaps(false);
}

void KisekaePop::closeOpenTab() {
  if (my_tab_no < TAB_PLANT || my_tab_no > TAB_SKIN) return;
  auto c = clicks();
  // Listeners come off the icons before openTab empties the container, as the rows would otherwise
  // be dropped with their taps still registered.
  for (size_t r = 1; r < rows_.size(); ++r)
    for (int col = 1; col <= MAX_CHOICE; ++col)
      if (auto ic = icon(static_cast<int>(r), col); ic && c) c->removeEventListener(ic);
  hideHighlight();
  if (c)
    for (int s = 1; s <= secchi::SLOT_COUNT; ++s)
      if (auto k = marker(s)) c->removeEventListener(k);
  // The scroller is released before the container goes back to its starting height, so the next
  // tab opens at the top of its list.
  if (scroll_) {
    scroll_->_remove();
    scroll_.reset();
  }
  if (container_) container_->setY(containerStartY_);
  if (mySelect_shoji_no > 0) rejectHide();
  if (auto b = tabButton(my_tab_no)) b->gotoAndStop(1);
}

// The dummies give the row position, the pitch between rows and the gap below a heading, and
// openTab removes them with the rest of the container's content. So they are measured on the first
// opening and the values kept for later tabs.
void KisekaePop::readLayout() {
  if (layoutRead_ || !container_) return;
  auto d1 = container_->getChildByName("dummy1");
  auto d2 = container_->getChildByName("dummy2");
  auto dk = container_->getChildByName("dummy_koumoku");
  if (d1) {
    rowX_ = d1->x();
    firstRowY_ = d1->y();
  }
  if (d1 && d2) pitch_ = d2->y() - d1->y();
  if (dk) {
    headingX_ = dk->x();
    headingY_ = dk->y();
  }
  if (d1 && dk) headingGap_ = d1->y() - dk->y();
  layoutRead_ = true;
}

void KisekaePop::openTab(int tab) {
  if (!tabPages_) return;
  tabPages_->gotoAndStop(tab);
  container_ = cliputil::childAs<rt::MovieClip>(tabPages_, "_container");
  masker_ = tabPages_->getChildByName("_masker");
  sign_ = tabPages_->getChildByName("_sign");
  depthArea_ = tabPages_->getChildByName("depthArea");
  if (!container_) return;
  if (!layoutRead_) containerStartY_ = container_->y();
  readLayout();
  container_->setY(containerStartY_);
  container_->removeChildren();
  rows_.assign(1, nullptr);
  buildRows(tab);
  if (tab == TAB_SKIN) {
    // Marks the current skin by undoing the numbering of _toSelect_skin: with 5 to a row, skin 7
    // is row (7 + 4) / 5 = 2, column 7 - 5 = 2.
    const int n = shownSkin >= 1 && shownSkin <= SKIN_COUNT ? shownSkin : 1;
    const int row = (n + MAX_CHOICE - 1) / MAX_CHOICE;
    if (auto ic = icon(row, n - MAX_CHOICE * (row - 1))) {
      if (auto sel = cliputil::childAs<rt::MovieClip>(ic, "_select_anim")) {
        sel->setVisible(true);
        sel->gotoAndPlay(2);
        lastSelectedAnime = sel;
      }
    }
  }
  // Zero matches no icon, so the first skin tap after opening is accepted even on the marked icon.
  lastSkinRow_ = lastSkinCol_ = 0;
  _shoji_bottle_update();
  if (tab == TAB_PLANT || tab == TAB_OBJECT) registerMarkersForPlacing();
  placing_.cancel();
  mySelect_group = mySelect_no = 0;
  if (masker_) container_->setMask(masker_);
  scroll_ = std::make_unique<MyScroll>(container_, clicks());
  if (sign_ && depthArea_) scroll_->toUseDepthMeter(sign_, depthArea_);
  scroll_->_start();
  if (auto c = clicks(); c && toReject_) {
    std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
    c->addEventListener(toReject_, [w](rt::MouseEvent&) {
      if (auto p = w.lock()) p->_toReject();
    });
  }
}

std::shared_ptr<rt::MovieClip> KisekaePop::addRow(int row, double y) {
  std::shared_ptr<rt::MovieClip> r;
  try {
    r = rt::symbols().instantiateAs<rt::MovieClip>("KisekaePlantChoices");
  } catch (const rt::SymbolError& e) {
    rt::logError("KisekaePop", e.what());
  }
  if (!r) return nullptr;
  r->setName("row" + std::to_string(row));  // the list's rows are named for scripts and trees
  r->setX(rowX_);
  r->setY(y);
  container_->addChild(r);
  // Pads with nulls when row numbers are skipped, as happens when the flowers fill fewer rows than
  // their maximum and the tree rows follow.
  if (static_cast<int>(rows_.size()) <= row) rows_.resize(static_cast<size_t>(row) + 1);
  rows_[static_cast<size_t>(row)] = r;
  return r;
}

void KisekaePop::addHeading(int frame, double y) {
  std::shared_ptr<rt::MovieClip> h;
  try {
    h = rt::symbols().instantiateAs<rt::MovieClip>("KoumokuMC");
  } catch (const rt::SymbolError& e) {
    rt::logError("KisekaePop", e.what());
  }
  if (!h) return;
  h->gotoAndStop(frame);
  h->setName("heading" + std::to_string(frame));
  h->setX(headingX_);
  h->setY(y);
  takeNoTaps(h);
  container_->addChild(h);
}

void KisekaePop::buildRows(int tab) {
  auto fill = [&](int firstRow, int rows, double top, int kind, const std::vector<int>* list) {
    for (int i = 0; i < rows; ++i) {
      const int row = firstRow + i;
      auto r = addRow(row, top + pitch_ * i);
      if (!r) continue;
      for (int col = 1; col <= MAX_CHOICE; ++col) {
        auto ic = cliputil::childAs<rt::MovieClip>(r, "toChoice" + std::to_string(col));
        if (!ic) continue;
        // n counts from 1 through the list, matching itemOf. Seven items at 5 to a row put n = 6
        // and 7 in the second row and hide its other three icons.
        const int n = col + MAX_CHOICE * i;
        const int size = list ? static_cast<int>(list->size()) : SKIN_COUNT + 1;
        if (n >= size) {
          ic->setVisible(false);
          continue;
        }
        showIcon(ic, kind, list ? (*list)[static_cast<size_t>(n)] : n, row, col);
      }
    }
  };
  const double first = headingY_ + headingGap_;
  switch (tab) {
    case TAB_PLANT: {
      addHeading(FLOWER, headingY_);
      const int flowerRows = rowsFor(sorting_flower_list, MAX_CHOICES_PLANT_FLOWER);
      fill(1, flowerRows, first, FLOWER, &sorting_flower_list);
      // The tree heading takes the place of the row after the last flower row. With the first row
      // at 40, a pitch of 100 and 2 flower rows it sits at 240, and the trees begin headingGap_
      // below it.
      const double treeHeading = first + pitch_ * flowerRows;
      addHeading(TREE, treeHeading);
      fill(FIRST_TREE_ROW, rowsFor(sorting_wood_list, MAX_CHOICES_PLANT_WOOD),
           treeHeading + headingGap_, TREE, &sorting_wood_list);
      break;
    }
    case TAB_OBJECT:
      addHeading(OBJ, headingY_);
      fill(1, rowsFor(sorting_obj_list, MAX_CHOICES_OBJ), first, OBJ, &sorting_obj_list);
      break;
    case TAB_SKIN:
      addHeading(SKIN_FRAME, headingY_);
      fill(1, MAX_CHOICES_SKIN, first, SKIN_FRAME, nullptr);
      break;
  }
}

void KisekaePop::showIcon(const std::shared_ptr<rt::MovieClip>& ic, int kind, int entry, int row,
                          int col) {
  // kind is both the frame of the icon clip and the index of its picture's name, so it must lie
  // within 0..5. The frame is set first because the picture child is then looked up on it.
  ic->gotoAndStop(kind);
  ic->setVisible(true);
  ic->setMouseChildren(false);
  static const char* pictures[] = {"", "icon1", "icon2", "icon3", "", "icon4"};
  if (auto pic = cliputil::childAs<rt::MovieClip>(ic, pictures[kind]))
    pic->gotoAndStop(std::max(1, entry));
  if (auto sel = cliputil::childAs<rt::MovieClip>(ic, "_select_anim")) {
    sel->gotoAndStop(2);
    sel->setVisible(false);
    if (auto in = cliputil::childAs<rt::MovieClip>(sel, "_in")) in->gotoAndStop(3);
  }
  auto c = clicks();
  if (!c) return;
  std::weak_ptr<KisekaePop> w = std::static_pointer_cast<KisekaePop>(shared_from_this());
  if (kind == SKIN_FRAME) {
    c->addEventListener(ic, [w, row, col](rt::MouseEvent&) {
      if (auto p = w.lock()) p->_toSelect_skin(row, col);
    });
  } else {
    // Items listen for press and release, so that the time between them can separate a tap from a
    // drag of the list; a skin reacts to a plain tap.
    c->addEventListenerDownUp(
        ic,
        [w](rt::MouseEvent& e) {
          if (auto p = w.lock()) p->_toSelect_obj_plant_down(e);
        },
        [w, row, col](rt::MouseEvent&) {
          if (auto p = w.lock()) p->_toSelect_obj_plant_up(row, col);
        });
  }
  c->setKey(ic, row);
  c->setKeySUB(ic, col);
}

void KisekaePop::hideHighlight() {
  // Held weakly, so a highlight whose row has since been destroyed is simply forgotten.
  if (auto sel = lastSelectedAnime.lock()) {
    sel->gotoAndStop(2);
    sel->setVisible(false);
  }
  lastSelectedAnime.reset();
}

// Must mirror the numbering in buildRows. Trees count from their own first row: with 5 to a row,
// column 3 of the second tree row is element 8. A number outside the list, or the skin tab, gives
// an empty item.
secchi::Item KisekaePop::itemOf(int row, int col) const {
  auto pick = [&](const std::vector<int>& list, int kind, int n) {
    if (n < 1 || n >= static_cast<int>(list.size())) return secchi::Item{};
    return secchi::Item::of(kind, list[static_cast<size_t>(n)]);
  };
  if (my_tab_no == TAB_PLANT) {
    if (row >= FIRST_TREE_ROW)
      return pick(sorting_wood_list, TREE, col + MAX_CHOICE * (row - FIRST_TREE_ROW));
    return pick(sorting_flower_list, FLOWER, col + MAX_CHOICE * (row - 1));
  }
  if (my_tab_no == TAB_OBJECT) return pick(sorting_obj_list, OBJ, col + MAX_CHOICE * (row - 1));
  return {};
}

void KisekaePop::_toSelect_obj_plant_down(rt::MouseEvent&) {
  pressTime_ = rt::nowMs();
}

void KisekaePop::_toSelect_obj_plant_up(int row, int col) {
  // A press held longer is the start of a drag of the list.
  if (rt::nowMs() - pressTime_ > PRESS_LIMIT_MS) return;
  if (my_tab_no != TAB_PLANT && my_tab_no != TAB_OBJECT) return;
  // A tap on the icon already selected stops after the reload and backMoveRejectButton, with
  // nothing new armed.
  const bool repeat = row == mySelect_group && col == mySelect_no;
  _tab_reload_to_obj_plant();
  if (repeat) {
    backMoveRejectButton();
    return;
  }
  const secchi::Item item = itemOf(row, col);
  if (item.empty()) return;
  // Room is checked for the item's kind before the selection is stored, so a refused item plays
  // the alert and goes no further.
  if (!secchi::hasRoom(slots(), item.kind)) {
    if (noBlankAlert_) {
      noBlankAlert_->setVisible(true);
      noBlankAlert_->gotoAndPlay(2);
    }
    return;
  }
  rejectShow(3);
  if (ornamentFlashAnime_) {
    ornamentFlashAnime_->setVisible(false);
    ornamentFlashAnime_->setMouseEnabled(false);
  }
  mySelect_group = row;
  mySelect_no = col;
  if (auto ic = icon(row, col)) {
    if (auto sel = cliputil::childAs<rt::MovieClip>(ic, "_select_anim")) {
      sel->setVisible(true);
      sel->gotoAndPlay(2);
      lastSelectedAnime = sel;
    }
  }
  playSE(SoundMaster::SE_ICON_CLICK);
  armPlacing(item);
}

void KisekaePop::_toSelect_skin(int row, int col) {
  if (my_tab_no != TAB_SKIN) return;
  // A repeat of the last tapped skin is dropped, which spares a redraw and a write.
  if (row == lastSkinRow_ && col == lastSkinCol_) return;
  lastSkinRow_ = row;
  lastSkinCol_ = col;
  hideHighlight();
  if (auto ic = icon(row, col)) {
    if (auto sel = cliputil::childAs<rt::MovieClip>(ic, "_select_anim")) {
      sel->setVisible(true);
      sel->gotoAndPlay(2);
      lastSelectedAnime = sel;
    }
  }
  const int n = col + MAX_CHOICE * (row - 1);
  drawBackground(n);
  playSE(SoundMaster::SE_ICON_CLICK);
  // Saved at the tap itself, without waiting for the panel to close.
  if (auto m = app(); m && m->saveData) m->saveData->free_bottle_skin_save(free_bottle_no, n);
}
