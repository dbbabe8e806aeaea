#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "growing/BottleServices.h"
#include "platform/display/MovieClip.h"
#include "state/RuleConstants.h"

class KodamaMove;

// Where spirits of a bottle kind hover and burst. Plain rules, given a source of whole random
// numbers in [lo, hi].
namespace tama_rules {

struct Kind {
  int radius;  // of the first arc of home points
  int burstXMin, burstXMax;
};
// Bottle kinds 1..5 (others are held to that range).
Kind forKind(int kind);

// The home points of a kind: arcs above the bottle from its left to its right, at most 60,
// none outside x -280..280 nor above y -550. Element 0 of both lists is unused (0, 0).
struct Homes {
  std::vector<int> x{0}, y{0};
  int count() const { return static_cast<int>(x.size()) - 1; }
};
template <class Rand>
Homes buildHomes(int kind, Rand&& rand);

}  // namespace tama_rules

// The spirits above the growing bottle: one new spirit every 5 s of the runtime's timer, at
// most 30 out at once. Each flies in from above to a home point and bobs there until a touch
// (a press, or a touch moving onto it) sends it down to a burst point over the bottle, where it
// bursts; _play_loop reports how many finished bursting in the frame. The number out is stored
// (kodamaCount), so spirits come back at their homes on the next visit.
//
//   _set(kind)           home points and the 30 spirits; the stored count placed at home
//   _play_loop()         one frame: a due spawn (lost when all 30 are out), flight, bobbing,
//                        bursts; returns the bursts that ended in this frame
//   _tama_saving()       stores the number out (flying, hovering, taken or bursting)
//   _remove()            stores the number out, stamps lastTamaTime, drops the spirits' taps
//   updateTamaCount(kind) rebuilds from the stored count with a new layout
//   unableTap            while true, touches collect nothing (spawning and flight go on)
// Each spirit is registered with the tap registry for a press and for a roll-over, keyed by its
// slot 1..30. Only spirits placed at set-up take presses until they are taken; the others are
// collected by a touch moving onto them. The manager stays where the bottle's art places it,
// which puts the band of home points on the screen.
class TamaManager : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "TamaManager";
  static constexpr int TAMA_MAX = RuleConstants::TAMA_MAX;
  static constexpr int SPAWN_TIME = RuleConstants::SPAWN_TIME;
  static constexpr int TAMA_POSX_MIN = -280;
  static constexpr int TAMA_POSX_MAX = 280;
  static constexpr int TAMA_POSY_MIN = -550;
  static constexpr int MOVE_TAMA_ACTION_NONE = 0;
  static constexpr int MOVE_TAMA_ACTION_MOVE = 1;
  static constexpr int MOVE_TAMA_ACTION_STOP = 2;
  static constexpr int MOVE_TAMA_ACTION_GET = 3;
  static constexpr int MOVE_TAMA_ACTION_END = 4;
  static constexpr double PARK = -3000;

  explicit TamaManager(BottleServices services = BottleServices::fromMain());
  ~TamaManager() override;

  void _set(int kind);
  int _play_loop();
  void _tama_saving();
  void _remove();
  void updateTamaCount(int kind);
  void _delete() {}
  // Takes other services (the bottle that holds the manager passes its own) and reads the
  // stored count through them.
  void useServices(BottleServices services);

  bool unableTap = false;

  // The spirits out now (slots with a home point).
  int outCount() const;
  int action(int slot) const;
  int homeOf(int slot) const;
  std::shared_ptr<KodamaMove> spirit(int slot) const;
  const tama_rules::Homes& homes() const { return homes_; }
  // The same as a touch on the spirit of `slot`.
  void collect(int slot);

 protected:
  void onConstruct() override;

 private:
  // The stored number out (held to the cap); the spawn timer starts afresh.
  void readStoredCount();
  bool spawn(int slot, bool atHome);
  void freeSlot(int slot);
  void dropSpirits();
  void place(int slot, double x, double y);

  BottleServices services_;
  int storedCount_ = 0;
  int64_t lastSpawn_ = 0;
  int burstFrames_ = 0;
  tama_rules::Kind kind_{};
  tama_rules::Homes homes_;
  std::vector<int> freeList_{0};
  std::vector<std::shared_ptr<KodamaMove>> tamaVec_;
  std::vector<int> homeNo_, action_, dir_, burstX_, burstY_;
  std::vector<double> dist_, angle_, speed_;
};

// ---- template definitions ----

template <class Rand>
tama_rules::Homes tama_rules::buildHomes(int kind, Rand&& rand) {
  Homes h;
  const Kind k = forKind(kind);
  double angle = 45;
  double radius = k.radius;
  constexpr double kPi = 3.14159265358979323846;
  while (h.count() < 60) {
    const double a = angle * kPi / 180.0;
    const int x = static_cast<int>(-radius * std::cos(a));
    const int y = static_cast<int>(-radius * std::sin(a));
    angle += rand(10, 20);
    if (angle > 135) {
      angle = rand(45, 60);
      radius += rand(10, 30);
    }
    if (x < TamaManager::TAMA_POSX_MIN || x > TamaManager::TAMA_POSX_MAX) continue;
    if (y < TamaManager::TAMA_POSY_MIN) break;
    h.x.push_back(x);
    h.y.push_back(y);
  }
  return h;
}
