#pragma once

#include <memory>

#include "growing/BottleServices.h"
#include "platform/display/MovieClip.h"

// The two put-down clips of the dress-up edit panel. Each rests stopped on frame 1; the panel
// sets its picture, places it at the figure, plays it from frame 2 and waits until it stops.

// An object drops into place: child _in (a SecchiItem, frame = object number); "sePut" on
// entering frame 5; stops on frame 9.
class ObjSecchiEffect : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "ObjSecchiEffect";
  static constexpr int SOUND_FRAME = 5;
  static constexpr int END_FRAME = 9;

  explicit ObjSecchiEffect(BottleServices services = BottleServices::fromMain());
  // The object's picture on _in.
  void setObject(int no);
  std::shared_ptr<rt::MovieClip> in() const;

 protected:
  void onConstruct() override;

 private:
  BottleServices services_;
};

// A tree or flower springs up: child _in is a slot-figure clip driven directly (frame 1 tree
// or 2 flower, holder frame = item number, item clip frame 5); "weedOut" on entering frame 11;
// stops on frame 19.
class PutAnimeForPlant : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "PutAnimeForPlant";
  static constexpr int SOUND_FRAME = 11;
  static constexpr int END_FRAME = 19;

  explicit PutAnimeForPlant(BottleServices services = BottleServices::fromMain());
  // The bloomed picture of tree (kind 1) or flower (kind 2) `no` on _in.
  void setPlant(int kind, int no);
  std::shared_ptr<rt::MovieClip> in() const;

 protected:
  void onConstruct() override;

 private:
  BottleServices services_;
};
