#pragma once

#include <string_view>

#include "state/RuleConstants.h"

// Identity, stage and rule constants of the application. The application object derives from
// this, so every subsystem above the game state reads them as Main::NAME without needing the
// object itself; the rules below it read the same rule constants from RuleConstants.
struct MainConstants : RuleConstants {
  // Identity.
  static constexpr int appID = 115;
  static constexpr std::string_view appName = "Verdalis";
  static constexpr std::string_view appPrefix = "mirvo";
  static constexpr std::string_view vNo = "1.0.0";
  static constexpr std::string_view push_app_id = "qv-mirvo";
  static constexpr std::string_view push_client_id = "1";

  // Logical stage; the visible area (displayWidth x displayHeight of the application object)
  // starts at this size and is widened to the device's aspect ratio at start.
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 1120;
  // Working frame rate, and the rate of the two book screens while pages move.
  static constexpr int DEFAULT_FPS = 20;
  static constexpr int BOOK_FPS = 24;
};
