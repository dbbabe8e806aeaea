/*
 * Runs the spirits of the growing screen as a fixed pool of slots, 1 to TAMA_MAX, whose state lies
 * in parallel vectors indexed by slot. A slot goes from NONE through MOVE (flying in) and STOP
 * (bobbing at its home) to GET (flying to its burst point) and END (bursting), then back to NONE.
 * _set builds the pool from the stored count, _play_loop moves every slot one frame and returns
 * how many bursts ended, and collect starts the way to the burst. A nonzero homeNo_ marks a slot
 * as taken, and its home point is out of freeList_ for as long.
 */
#include "growing/TamaManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/MyClickManager.h"
#include "frame/MyUtil.h"
#include "frame/SoundMaster.h"
#include "growing/KodamaMove.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Clock.h"

RT_SYMBOL_NEEDS(TamaManager, {.symbol = "TamaManager"}, {.symbol = "KodamaMove"});

namespace tama_rules {

// Kinds outside 1 to 5 take the nearest one: 0 gets the values of kind 1, and 9 those of kind 5.
Kind forKind(int kind) {
  switch (std::clamp(kind, 1, 5)) {
    case 1:
      return {420, -187, 187};
    case 2:
      return {500, -167, 167};
    case 3:
    case 4:
      return {480, -167, 167};
    default:
      return {540, -167, 167};
  }
}

}  // namespace tama_rules

namespace {

// The burst height is drawn from one range for all bottle kinds; the horizontal range comes from
// kind_.
constexpr int kBurstYMin = -180;
constexpr int kBurstYMax = -140;

int rnd(int lo, int hi) {
  return MyUtil::xGetRandom(lo, hi);
}

}  // namespace

TamaManager::TamaManager(BottleServices services)
    : rt::MovieClip(SYMBOL), services_(std::move(services)) {}

TamaManager::~TamaManager() = default;

void TamaManager::onConstruct() {
  removeChildren();
  setMouseEnabled(false);
  readStoredCount();
}

// Call this before _set: the listeners go to the click manager held at that time, while
// dropSpirits removes them from the one held later.
void TamaManager::useServices(BottleServices services) {
  services_ = std::move(services);
  readStoredCount();
}

// _set brings out this many spirits at once, so the count must be read before it. Resetting
// lastSpawn_ makes the next timed spirit wait a full SPAWN_TIME from here.
void TamaManager::readStoredCount() {
  storedCount_ = std::clamp(services_.kodama(), 0, TAMA_MAX);
  lastSpawn_ = rt::getTimer();
}

void TamaManager::_set(int kind) {
  initialize();
  kind_ = tama_rules::forKind(kind);
  homes_ = tama_rules::buildHomes(kind, rnd);
  const int n = homes_.count();
  // Element 0 is a placeholder, as home points count from 1. A list of size 1 therefore means that
  // no home is free.
  freeList_.assign(1, 0);
  for (int i = 1; i <= n; ++i) freeList_.push_back(i);
  for (int i = 1; i <= n; ++i) {
    int j = rnd(0, n);
    // Keeps the placeholder out of the shuffle.
    if (j == 0) j = 1;
    std::swap(freeList_[static_cast<size_t>(i)], freeList_[static_cast<size_t>(j)]);
  }
  const size_t len = TAMA_MAX + 1;
  tamaVec_.assign(len, nullptr);
  homeNo_.assign(len, 0);
  action_.assign(len, MOVE_TAMA_ACTION_NONE);
  dir_.assign(len, 0);
  burstX_.assign(len, 0);
  burstY_.assign(len, 0);
  dist_.assign(len, 0);
  angle_.assign(len, 0);
  speed_.assign(len, 0);
  auto clicks = services_.clickManager();
  // The handler holds a weak pointer, so a registered listener does not keep this object alive.
  // shared_from_this needs an owning shared_ptr, so _set cannot run from the constructor.
  std::weak_ptr<TamaManager> self = std::static_pointer_cast<TamaManager>(shared_from_this());
  auto onTouch = [self](rt::MouseEvent& e) {
    auto t = self.lock();
    if (!t || t->unableTap) return;
    auto c = t->services_.clickManager();
    int key = c ? c->getKey(e) : 0;
    if (key >= 1 && key <= TAMA_MAX) t->collect(key);
  };
  for (int i = 1; i <= TAMA_MAX; ++i) {
    auto k = std::make_shared<KodamaMove>();
    k->initialize();
    k->setName("kodama" + std::to_string(i));
    k->showIdle();
    addChild(k);
    tamaVec_[static_cast<size_t>(i)] = k;
    if (clicks) {
      // Down and over share one handler, so sliding across spirits collects them too. The key set
      // below is the slot number that the handler reads back.
      clicks->addEventListenerDown(k, onTouch);
      clicks->addEventListenerOver(k, onTouch);
      clicks->setKey(k, i);
    }
    if (i <= storedCount_) {
      spawn(i, true);
    } else {
      k->setVisible(false);
      place(i, PARK, PARK);
      if (clicks) clicks->setClickFlg(k, false);
    }
  }
}

void TamaManager::place(int slot, double x, double y) {
  auto& k = tamaVec_[static_cast<size_t>(slot)];
  k->setX(x);
  k->setY(y);
}

// Gives the slot a home and shows its spirit, either at rest there or at the start of a flight
// from above. Returns false, changing nothing, when the slot is taken.
bool TamaManager::spawn(int slot, bool atHome) {
  const size_t s = static_cast<size_t>(slot);
  if (homeNo_[s] != 0) return false;
  if (freeList_.size() <= 1) {
    // No free home point: a spare one just under the upper limit.
    homes_.x.push_back(rnd(TAMA_POSX_MIN, TAMA_POSX_MAX));
    homes_.y.push_back(TAMA_POSY_MIN + rnd(10, 50));
    // count() is now the index of the point just added. It stays in the pool and returns to the
    // free list like the others.
    freeList_.push_back(homes_.count());
  }
  const size_t at = static_cast<size_t>(rnd(1, static_cast<int>(freeList_.size()) - 1));
  const int no = freeList_[at];
  freeList_.erase(freeList_.begin() + static_cast<std::ptrdiff_t>(at));
  homeNo_[s] = no;
  const double hx = homes_.x[static_cast<size_t>(no)], hy = homes_.y[static_cast<size_t>(no)];
  auto& k = tamaVec_[s];
  k->showIdle();
  k->setVisible(true);
  if (atHome) {
    place(slot, hx, hy);
    action_[s] = MOVE_TAMA_ACTION_STOP;
    speed_[s] = 0;
    dir_[s] = 0;
    dist_[s] = 0;
    return true;
  }
  // The flight starts on the same side as the home. Its path is kept as distance and angle seen
  // from the home, so shrinking the distance alone moves the spirit along a straight line.
  const double sx = hx > 0 ? rnd(0, 500) : rnd(-498, 0);
  const double sy = -840;
  dist_[s] = std::hypot(sx - hx, sy - hy);
  angle_[s] = std::atan2(sy - hy, sx - hx);
  // The share of the distance kept each frame, 0.94 to 0.98. From 618 away at 0.96, the distance
  // falls below 0.5 after about 175 frames.
  speed_[s] = rnd(94, 98) / 100.0;
  action_[s] = MOVE_TAMA_ACTION_MOVE;
  place(slot, sx, sy);
  return true;
}

void TamaManager::freeSlot(int slot) {
  const size_t s = static_cast<size_t>(slot);
  // The home must go back before homeNo_ is cleared, or 0 would enter the list as a home point.
  freeList_.push_back(homeNo_[s]);
  action_[s] = MOVE_TAMA_ACTION_NONE;
  homeNo_[s] = 0;
  dist_[s] = 0;
  angle_[s] = 0;
  tamaVec_[s]->setVisible(false);
  place(slot, PARK, PARK);
}

int TamaManager::_play_loop() {
  if (tamaVec_.empty()) return 0;
  bool due = false;
  const int64_t now = rt::getTimer();
  if (now - lastSpawn_ > SPAWN_TIME) {
    // Set to now, not moved on by SPAWN_TIME, so a long pause brings one spirit and not a burst of
    // them.
    lastSpawn_ = now;
    due = true;
  }
  int burst = 0;
  for (int i = 1; i <= TAMA_MAX; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (due && spawn(i, false)) due = false;  // a due spawn with every slot busy is lost
    auto& k = tamaVec_[s];
    switch (action_[s]) {
      case MOVE_TAMA_ACTION_MOVE: {
        const int no = homeNo_[s];
        const double hx = homes_.x[static_cast<size_t>(no)];
        const double hy = homes_.y[static_cast<size_t>(no)];
        const double d = dist_[s] * speed_[s];
        place(i, hx + d * std::cos(angle_[s]), hy + d * std::sin(angle_[s]));
        if (d >= 0.5) {
          dist_[s] = d;
        } else {
          action_[s] = MOVE_TAMA_ACTION_STOP;
          speed_[s] = 0;
          dir_[s] = 0;
          dist_[s] = 0;
        }
        break;
      }
      case MOVE_TAMA_ACTION_STOP: {
        const double hy = homes_.y[static_cast<size_t>(homeNo_[s])];
        // Direction 0 rises and 1 sinks, gaining 0.02 of speed a frame. The cast cuts toward zero,
        // so the turn comes at a full 3 pixels from home: rising from rest at home, the steps
        // 0.02, 0.04 and so on add up to 3.06 on the 17th frame.
        if (dir_[s] == 0) {
          speed_[s] -= 0.02;
          k->setY(k->y() + speed_[s]);
          if (static_cast<int>(k->y() - hy) < -2) {
            dir_[s] = 1;
            speed_[s] = 0;
          }
        } else {
          speed_[s] += 0.02;
          k->setY(k->y() + speed_[s]);
          if (static_cast<int>(k->y() - hy) > 2) {
            dir_[s] = 0;
            speed_[s] = 0;
          }
        }
        break;
      }
      case MOVE_TAMA_ACTION_GET: {
        const double d = dist_[s] * speed_[s];
        dist_[s] = d;
        place(i, burstX_[s] + d * std::cos(angle_[s]), burstY_[s] + d * std::sin(angle_[s]));
        // The burst begins 20 short of the burst point, and END lets the spirit drift on toward
        // it. From 300 away at 0.9 this takes 26 frames.
        if (d < 20) {
          action_[s] = MOVE_TAMA_ACTION_END;
          k->startBurst();
          // Read after startBurst, when the inner clip is the burst animation, and kept for all
          // later bursts.
          if (burstFrames_ == 0)
            if (auto in = k->in1()) burstFrames_ = in->totalFrames();
        }
        break;
      }
      case MOVE_TAMA_ACTION_END: {
        if (dist_[s] > 0) {
          const double d = dist_[s] * speed_[s];
          dist_[s] = d;
          place(i, burstX_[s] + d * std::cos(angle_[s]), burstY_[s] + d * std::sin(angle_[s]));
        }
        auto in = k->in1();
        // Without an inner clip this equals burstFrames_, so the slot is freed at once instead of
        // staying in END.
        const int at = in ? in->currentFrame() : burstFrames_;
        if (at == KodamaMove::BURST_SOUND_FRAME) services_.se(SoundMaster::SE_BROKEN_KODAMA);
        if (at >= burstFrames_) {
          freeSlot(i);
          ++burst;
        }
        break;
      }
      default:
        break;
    }
  }
  return burst;
}

void TamaManager::collect(int slot) {
  if (unableTap || slot < 1 || slot > TAMA_MAX || tamaVec_.empty()) return;
  const size_t s = static_cast<size_t>(slot);
  // Only a spirit flying in or at home can be collected, so the down and over events of one touch
  // count once.
  if (action_[s] != MOVE_TAMA_ACTION_MOVE && action_[s] != MOVE_TAMA_ACTION_STOP) return;
  auto& k = tamaVec_[s];
  action_[s] = MOVE_TAMA_ACTION_GET;
  burstX_[s] = rnd(kind_.burstXMin, kind_.burstXMax);
  burstY_[s] = rnd(kBurstYMin, kBurstYMax);
  // The path is now measured from the burst point, starting where the spirit stands, so it does
  // not jump.
  dist_[s] = std::hypot(k->x() - burstX_[s], k->y() - burstY_[s]);
  angle_[s] = std::atan2(k->y() - burstY_[s], k->x() - burstX_[s]);
  speed_[s] = rnd(88, 92) / 100.0;
  if (auto c = services_.clickManager()) c->setClickFlg(k, false);
  services_.se(SoundMaster::SE_KODAMA_KAISHU_BUTTON);
}

// A spirit on its way to the burst or bursting still counts, since it keeps its home until
// freeSlot. The offset skips the unused element 0 and is 0 before _set, when the vector is empty.
int TamaManager::outCount() const {
  return static_cast<int>(std::count_if(homeNo_.begin() + (homeNo_.empty() ? 0 : 1), homeNo_.end(),
                                        [](int h) { return h != 0; }));
}

int TamaManager::action(int slot) const {
  return slot >= 1 && static_cast<size_t>(slot) < action_.size()
             ? action_[static_cast<size_t>(slot)]
             : 0;
}

int TamaManager::homeOf(int slot) const {
  return slot >= 1 && static_cast<size_t>(slot) < homeNo_.size()
             ? homeNo_[static_cast<size_t>(slot)]
             : 0;
}

std::shared_ptr<KodamaMove> TamaManager::spirit(int slot) const {
  return slot >= 1 && static_cast<size_t>(slot) < tamaVec_.size()
             ? tamaVec_[static_cast<size_t>(slot)]
             : nullptr;
}

void TamaManager::_tama_saving() {
  // Without spirits there is nothing to count, and storing 0 would wipe the saved number.
  if (tamaVec_.empty()) return;
  services_.storeKodama(outCount());
}

// Emptying tamaVec_ also turns _play_loop, collect and _tama_saving into no-ops until the next
// _set.
void TamaManager::dropSpirits() {
  auto clicks = services_.clickManager();
  for (auto& k : tamaVec_) {
    if (!k) continue;
    if (clicks) clicks->removeEventListener(k);
    if (k->parent().get() == this) removeChild(k);
  }
  tamaVec_.clear();
  homeNo_.clear();
  action_.clear();
  dir_.clear();
  burstX_.clear();
  burstY_.clear();
  dist_.clear();
  angle_.clear();
  speed_.clear();
  freeList_.assign(1, 0);
}

void TamaManager::_remove() {
  // Saved first, because dropSpirits clears the slots that are counted.
  _tama_saving();
  services_.stampTama(static_cast<double>(rt::getTimer()));
  dropSpirits();
}

// Rebuilds the spirits from the store without saving the present ones, so a count changed there
// meanwhile is taken over and not overwritten.
void TamaManager::updateTamaCount(int kind) {
  services_.stampTama(static_cast<double>(rt::getTimer()));
  dropSpirits();
  readStoredCount();
  _set(kind);
}
