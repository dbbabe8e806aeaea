/*
 * Keeps the sprayer's full-again time and draws the panel from it and from the stored wetness.
 * Spraying, refilling and the time-away reload change only the member suiryou_max_time_; the store
 * gets it from _saving, which _remove also calls. The drawing goes through refresh, run by
 * _play_loop on a timer and by a successful spray at once.
 */
#include "growing/KirifukiMC.h"

#include "frame/BitmapDataMaster.h"
#include "frame/Main.h"
#include "growing/ClipUtil.h"
#include "growing/KirifukiRules.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(
    KirifukiMC, {.symbol = "KirifukiMC"}, {.symbol = "KirifukiMC", .child = "toKirihuki._in"},
    {.symbol = "KirifukiMC", .child = "toKirihuki._kakudai"},
    {.symbol = "KirifukiMC", .child = "toKirihuki._water"},
    {.symbol = "KirifukiMC", .child = "suiryouChecker.jougen"},
    {.symbol = "KirifukiMC", .child = "suiryouChecker.kaisu"},
    {.symbol = "KirifukiMC", .child = "suiryouChecker.min"},
    {.symbol = "KirifukiMC", .child = "wet.nameMC"}, {.symbol = "KirifukiWetName", .frame = 4},
    {.symbol = "KirifukiMC", .child = "wet.growPercentText"},
    {.symbol = "KirifukiMC", .child = "wet.bar"}, {.symbol = "KirifukiMC", .child = "wet.barBack"},
    {.symbol = "KirifukiMC", .child = "effect1"}, {.symbol = "KirifukiMC", .child = "effect2"},
    {.symbol = "KirifukiWetEffect", .frame = 33}, {.symbol = "KirifukiWetEffect", .stop = 33},
    {.symbol = "KirifukiWaterEffect", .frame = 39}, {.symbol = "KirifukiWaterEffect", .stop = 39});

using namespace kirifukirules;

KirifukiMC::KirifukiMC() : rt::MovieClip(SYMBOL), main_(Main::getInstance()) {
  setName("_kirifukiButtons");
}

KirifukiMC::~KirifukiMC() = default;

// Falls back to 0 when the status manager cannot be reached.
double KirifukiMC::now() const {
  auto m = app();
  return m && m->statusManager ? m->statusManager->_get_timer() : 0;
}

void KirifukiMC::onConstruct() {
  using namespace cliputil;
  for (const char* n : {"suiryouChecker", "effect1", "effect2", "toKirihuki._water", "wet"})
    takeNoTaps(childAt(*this, n));
  for (const char* n : {"effect1", "effect2"})
    if (auto e = childAt(*this, n)) e->setVisible(false);
  setText(*this, "suiryouChecker.jougen", std::to_string(suiryou_max));
  auto m = app();
  suiryou_max_time_ = m && m->saveData ? m->saveData->suiryou_load() : 0;
  const double t = now();
  // The stored time is fitted to the present clock before the first drawing, so the panel never
  // shows the raw value.
  suiryou_max_time_ = clampFullTime(suiryou_max_time_, t);
  refresh(t);
}

std::shared_ptr<rt::DisplayObject> KirifukiMC::sprayTarget() const {
  return cliputil::childAt(*this, "toKirihuki._in");
}

void KirifukiMC::_play_loop(double clock) {
  // After a refresh at 1000, a clock of 1500 does not refresh yet but 1501 does.
  if (clock - lastRefresh_ > REFRESH_MS) refresh(clock);
}

bool KirifukiMC::_kirifuki(double clock) {
  const auto s = spray(suiryou_max_time_, clock);
  suiryou_max_time_ = s.fullTime;
  if (!s.sprayed) return false;
  auto m = app();
  // The water is already spent here. If part of the game state is missing, no wetness is added,
  // yet the spray still counts and returns true.
  if (m && m->saveData && m->pro && m->statusManager) {
    const int level = m->saveData->wet_lv_load();
    m->statusManager->_update_wet_time(wetPerSpray(m->pro->getWetMaxTime(level)));
  }
  // Shows the new count without waiting for the timer, and restarts the 500 ms wait.
  refresh(clock);
  return true;
}

void KirifukiMC::_set_max_suiryo() {
  // Zero is a full-again moment already past on a running clock. The numbers on the panel follow
  // at the next refresh, as none is made here.
  suiryou_max_time_ = 0;
  for (const char* n : {"effect1", "effect2"}) {
    if (auto e = cliputil::clipAt(*this, n)) {
      e->setVisible(true);
      e->gotoAndPlay(2);
    }
  }
}

void KirifukiMC::updateHouchiTime() {
  auto m = app();
  if (!m || !m->saveData) return;
  // Replaces the time kept here, so sprays made since the last _saving are lost unless it is
  // called first.
  suiryou_max_time_ = clampFullTime(m->saveData->suiryou_load(), now());
}

void KirifukiMC::_saving() {
  if (auto m = app(); m && m->saveData) m->saveData->suiryou_save(suiryou_max_time_);
}

void KirifukiMC::_remove() {
  if (removed_) return;
  _saving();
  // Set after saving and before the pictures go: from here refresh does nothing, so the holders
  // stay empty, and a second _remove returns without saving again.
  removed_ = true;
  // The gauge pictures belong to the bitmap master: only this panel's references go.
  for (const char* n : {"toKirihuki._water", "wet.bar", "wet.barBack"})
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cliputil::childAt(*this, n)))
      c->removeChildren();
}

void KirifukiMC::refresh(double clock) {
  if (removed_) return;
  refreshWater(clock);
  lastRefresh_ = clock;
  refreshWet();
}

void KirifukiMC::refreshWater(double clock) {
  const auto v = waterView(owed(suiryou_max_time_, clock));
  cliputil::setText(*this, "suiryouChecker.kaisu", std::to_string(v.kaisu));
  cliputil::setText(*this, "suiryouChecker.min", std::to_string(v.min));
  // The water picture is rebuilt only when its frame changes; waterFrame_ starts at -1, so frame 0
  // is drawn the first time too.
  if (v.gauge != waterFrame_) showGauge("toKirihuki._water", 0, v.gauge, true);
  waterFrame_ = v.gauge;
}

void KirifukiMC::refreshWet() {
  auto m = app();
  if (!m || !m->saveData || !m->pro || !m->statusManager) return;
  const int stored = m->saveData->wet_lv_load();
  const auto v = wetView(stored, m->statusManager->_get_wet_time_limit(),
                         m->pro->getWetMaxTime(std::clamp(stored, 1, Pro::WET_MAX_LV)));
  if (auto name = cliputil::clipAt(*this, "wet.nameMC")) name->gotoAndStop(v.level);
  cliputil::setText(*this, "wet.growPercentText", std::to_string(v.percent) + "%");
  showGauge("wet.bar", v.level, v.barFrame, false);
  // The back bar is always drawn at its last frame, as a full bar of backLevel behind the current
  // one.
  showGauge("wet.barBack", v.backLevel, WET_GAUGE_MAX, false);
  wetFrame_ = v.barFrame;
  backLevel_ = v.backLevel;
}

// Level 0 is the water gauge; levels 1..4 the wetness gauges (none for a back bar of level 0
// when `holderPath` is the back bar).
void KirifukiMC::showGauge(const std::string& holderPath, int level, int frame, bool water) {
  auto holder =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cliputil::childAt(*this, holderPath));
  auto m = app();
  if (!holder) return;
  // Emptied before the checks below, so a level without a picture, or a frame out of range, leaves
  // the holder blank instead of showing the old gauge.
  holder->removeChildren();
  if (!m || !m->bitmapDataMaster || (!water && level == 0)) return;
  const auto& frames = water ? m->bitmapDataMaster->suiryouBitDataVec_cash()
                             : m->bitmapDataMaster->wetBitDataVecs_cash(level);
  if (frame < 0 || frame >= static_cast<int>(frames.size()) || !frames[frame]) return;
  const auto& data = frames[frame];
  auto bmp = std::make_shared<rt::Bitmap>(data);
  if (water) {
    // Mirrored top to bottom and centred, so the water rises from the bottom.
    bmp->setScaleY(-1);
    bmp->setX(-data->width() / 2.0);
    // The flip makes the picture extend upwards from its y: at height 80 it sits at 40 and covers
    // 40 to -40.
    bmp->setY(data->height() / 2.0);
  } else {
    // Bottom centre on the holder's origin.
    bmp->setX(-data->width() / 2.0);
    bmp->setY(-data->height());
  }
  holder->addChild(bmp);
}
