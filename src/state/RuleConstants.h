#pragma once

// The rule constants of the game: slots, kinds, ranks, counts and times that the game state's
// rules and every screen share. The application object exposes them under the same names
// (Main::TERRARIUM_SET_MAX).
struct RuleConstants {
  // Item kinds; the same numbers pick the frame of an item icon.
  static constexpr int FRAME_PLANT_WOOD = 1;
  static constexpr int FRAME_PLANT_FLOWER = 2;
  static constexpr int FRAME_OBJ = 3;
  static constexpr int FRAME_NONE = 4;
  static constexpr int FRAME_SKIN = 5;

  static constexpr int TERRARIUM_SET_MAX = 10;  // slots per bottle
  static constexpr int TERRARIUM_LENGTH = 5;    // bottle kinds = catalog series
  static constexpr int PLANT_RANK_MAX = 5;
  static constexpr int WOOD_TYPE_MAX = 10;
  static constexpr int PLANT_TYPE_MAX = 40;
  static constexpr int OBJ_TYPE_MAX = 50;
  static constexpr int COLLECTION_COUNT_MAX = 10;  // orders per series
  static constexpr int RANKUP_KAISU = 10;          // length of the sprayer-level tables
  static constexpr int COUNT_GETTING_TICKET = 10;
  static constexpr int MAX_TICKET = 1000;
  static constexpr int NEED_COUNT_FOR_WET_KEEP_UP = 100;
  static constexpr int MAX_FREE_BOTTLE_COUNT = 100;
  static constexpr int PAGE_BOTTLE_COUNT = 4;
  static constexpr int MAX_SKIN_COUNT = 3;      // backgrounds per bottle kind
  static constexpr int SUIRYOU_PLUS_MS = 9000;  // until the sprayer regains one spray
  static constexpr int HOUCHI_SECONDS = 60;
  static constexpr int DOUGA_WAIT_MS = 1200000;  // between two rewarded videos (20 minutes)
  // Spirits: at most 30 out at once (also the cap of the stored count), one more every 5 s, of
  // play or of time away.
  static constexpr int TAMA_MAX = 30;
  static constexpr int SPAWN_TIME = 5000;  // ms

  // How many items a kind has (trees, flowers, objects); 0 for any other kind.
  static constexpr int itemTypeMax(int kind) {
    switch (kind) {
      case FRAME_PLANT_WOOD:
        return WOOD_TYPE_MAX;
      case FRAME_PLANT_FLOWER:
        return PLANT_TYPE_MAX;
      case FRAME_OBJ:
        return OBJ_TYPE_MAX;
      default:
        return 0;
    }
  }
  static constexpr bool isItem(int kind, int no) { return no >= 1 && no <= itemTypeMax(kind); }
};
