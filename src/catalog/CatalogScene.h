#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The catalog book screen. Until its own screen lands it shows a labelled placeholder that
// keeps the screen contract: it ticks the clock, catches up time away and saves when left.
class CatalogScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "CatalogScene";

  CatalogScene();
  ~CatalogScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;
  // Turns to the first page at once (the placeholder has one page).
  void jumpFirstPage() {}

 private:
  std::weak_ptr<Main> main_;
};
