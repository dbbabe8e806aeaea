#pragma once

#include <memory>
#include <vector>

#include "growing/BottleServices.h"
#include "growing/ClipUtil.h"
#include "platform/display/MovieClip.h"

class KitPos;
class OrderListManager;
class OrnamentBase;

// The bottle display of every screen and dialog but the growing screen: the glass of one of
// the five bottle kinds with its ten slot figures at that kind's slot positions.
//
// The clip has one frame per bottle kind; frame k holds the kind frame _in<k> with the layers
// rear_glass, dansou, shadow and front_glass (kind 3 also a cap). Between operations every
// figure and marker is a child of the kind frame shown, at its slot's point (a figure 3 px
// below its marker), the figures stacked by ascending y above everything else in the kind
// frame and the front glass above them all. Clips a caller adds into _in later may lie above
// the glass.
//
// Use: one build (_set_variable_arr or _set_free_bottle; canReload then turns true), then any
// number of refills and kind changes, which only change frames of the existing clips: a holder
// can refill one display and draw it many times within one frame. A second build of a built
// display refills it instead of adding figures.
//
//   _set_variable_arr(order, kind, rank)      build from an order view: an occupied slot at
//                                             `rank`, an empty slot shows nothing (rank 1)
//   _terrarium_reload_avalable(order, kind, rank)   refill from an order (builds when unbuilt)
//   _set_free_bottle(bottle)                  build from free bottle 1..100: its stored kind,
//                                             placed items at rank 5, empty slots at rank 0
//   _terrarium_reload_for_free(bottle)        refill from a free bottle, kind included (builds
//                                             when unbuilt)
//   _terrarium_reload()                       refill from free_bottle_no's slots, kind kept
//   _frameChange(kind)                        show another bottle kind (same kind: nothing)
//   _front_glass_alpha_plus()/_minus()        fade the front glass by 0.25; true once it is
//                                             at 1 (or 0); refused (false) before a build
//   _kit_pos_vis_all(v) / _kit_pos_vis_plant(v)   markers of slots 1..10 / 2..10
//   needVisibleAccessory()                    hides kind 3's cap
// Kinds outside 1..5 are held to that range.
class TerrariumALL : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "TerrariumALL";
  static constexpr int CHECK_OK = 1;
  static constexpr int CHECK_NG = 0;

  explicit TerrariumALL(BottleServices services = BottleServices::fromMain());
  ~TerrariumALL() override;

  virtual void _set_variable_arr(const OrderListManager& list, int kind, int rank);
  void _set_free_bottle(int bottle);
  void _terrarium_reload_avalable(const OrderListManager& list, int kind, int rank);
  void _terrarium_reload_for_free(int bottle);
  void _terrarium_reload();
  virtual void _frameChange(int kind);
  bool _front_glass_alpha_plus();
  bool _front_glass_alpha_minus();
  void _kit_pos_vis_all(bool visible);
  void _kit_pos_vis_plant(bool visible);
  void needVisibleAccessory();

  int nowFrame = 0;
  std::shared_ptr<rt::MovieClip> _in;
  std::shared_ptr<rt::DisplayObject> front_glass, rear_glass, dansou, shadow;
  int _secchi_max = 0;
  std::vector<std::shared_ptr<OrnamentBase>> _secchi_mc;  // 1..10, element 0 empty
  std::vector<std::shared_ptr<KitPos>> _kit_pos_vec;      // 1..10, element 0 empty
  bool canReload = false;
  int free_bottle_no = 0;
  int _alpha_check_flg = CHECK_NG;

 protected:
  TerrariumALL(const char* symbol, BottleServices services);
  void onConstruct() override;

  // Shows frame `kind` and takes the kind frame `prefix` + kind and its layers.
  void takeKindFrame(int kind, const char* prefix);
  void takeSlotCount();
  void fillFromOrder(const OrderListManager& list, int rank);
  void fillFromFreeBottle(int bottle);
  // Figures placed directly above every other child of the kind frame, by ascending y.
  void stackFigures(const std::vector<std::shared_ptr<rt::DisplayObject>>& figures);

  BottleServices services_;
  bool hasCap_ = false;
  bool capHidden_ = false;

 private:
  void buildLists();
};

// The free-bottle screens still name the shared helper without its namespace.
using cliputil::takeNoTaps;
