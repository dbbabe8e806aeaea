#pragma once

// The registered names of the game's screen kinds. A screen asks the switcher for another by
// one of these (`toScene(SceneNames::CATALOG)`), so it never includes the other screen; the
// screens are built only where they are registered (game/Screens.cpp).
struct SceneNames {
  static constexpr const char* TITLE = "TitleScene";
  static constexpr const char* BOTTLE_BUY = "BottleBuyScene";
  static constexpr const char* GAME = "GameScene";
  static constexpr const char* CATALOG = "CatalogScene";
  static constexpr const char* FREE_BOTTLE = "FreeBottleScene";
  static constexpr const char* KISEKAE = "KisekaeScene";
};
