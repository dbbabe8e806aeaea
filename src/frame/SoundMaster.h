/*
 * Gives the rest of the program string ids for sounds and a thin layer of calls that pass straight
 * to one MySoundManager. The constructor registers the rows of both catalogues before a play call
 * can arrive, so an id used here needs a matching row there. The object keeps no playback state of
 * its own; beyond the manager it holds just the function that reads the store, which mainBGM uses
 * to choose a track.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/MySoundManager.h"
#include "platform/store/Value.h"
#include "state/StateSounds.h"

// The game's one sound front: every effect and music track by its id word.
class SoundMaster {
 public:
  // Each SE_ word below has one row in seCatalogue, and that row is what ties it to a sound class.
  // A new effect needs both the constant and the row, because playSE passes the bare word on
  // without checking it.
  static constexpr const char* SE_GAMEN_MOVE = "gamenMove";
  static constexpr const char* SE_KODAMA_KAISHU_BUTTON = "kaishu";
  static constexpr const char* SE_KIRIFUKI = "kirifuki";
  static constexpr const char* SE_CLOSE = "close";
  static constexpr const char* SE_WOOD_BUTTON = "wood";
  static constexpr const char* SE_ALBUM_MEKURI = "albumMekuri";
  static constexpr const char* SE_PLANT_SEICHO_POP = "plantSeichoPop";
  static constexpr const char* SE_PLANT_SEICHO = "plantSeicho";
  static constexpr const char* SE_SHUTTER = "shutter";
  static constexpr const char* SE_BELL = "bell";
  static constexpr const char* SE_WEED_OUT = "weedOut";
  static constexpr const char* SE_KIRIFUKI_RANKUP = "kirifukiUp";
  static constexpr const char* SE_OUT_CHECK = "outCheck";
  static constexpr const char* SE_BUY = "buy";
  static constexpr const char* SE_KIRIFUKI_KARA = "kirifukiKara";
  static constexpr const char* SE_KIRIFUKI_STAR = "kirifukiStar";
  static constexpr const char* SE_OP_ONE = "se_op_1";
  static constexpr const char* SE_OP_TWO = "se_op_2";
  static constexpr const char* SE_OP_THREE = "se_op_3";
  static constexpr const char* SE_OP_FOUR = "se_op_4";
  static constexpr const char* SE_SEICHO_LIGHT = "seSeichoLight";
  static constexpr const char* SE_KISEKAE_START = "seKisekaeStart";
  static constexpr const char* SE_KISEKAE_SAVE = "seKisekaeSave";
  static constexpr const char* SE_SHOP_UERU = "seShopUeru";
  static constexpr const char* SE_DECISION = "seDecision";
  static constexpr const char* SE_ICON_CLICK = "seIconClick";
  static constexpr const char* SE_OKIMONO_HAZUSHI = "seOkimonoHazushi";
  static constexpr const char* SE_SMOKE = "seSmoke";
  static constexpr const char* SE_PUT = "sePut";
  static constexpr const char* SE_CLEAR = "seClear";
  static constexpr const char* SE_STAMP = "seStamp";
  static constexpr const char* SE_HOKAN = "seHokan";
  static constexpr const char* SE_DISCARD = "seDiscard";
  static constexpr const char* SE_BROKEN_KODAMA = "seBrokenKodama";
  static constexpr const char* SE_HOWA = "seHowa";
  static constexpr const char* SE_HOUSHU_KIRA = "seHoushuKira";
  static constexpr const char* SE_COMPLETE = "seComplete";
  static constexpr const char* SE_BAR_REACH = "seBarReach";
  static constexpr const char* SE_TAP = "seTap";
  static constexpr const char* SE_PUT_BOOK = "sePutBook";
  static constexpr const char* SE_MULTI_PAGE = "seMultiPage";
  // These two words come from StateSounds instead of being spelled again, so the two headers
  // cannot drift apart on them.
  static constexpr const char* SE_WET_UP = StateSounds::SE_WET_UP;
  static constexpr const char* SE_WET_DOWN = StateSounds::SE_WET_DOWN;
  static constexpr const char* SE_FINISH_TUTORIAL = "seFinishTutorial";
  static constexpr const char* SE_PAGE_SMALL = "sePageSmall";
  static constexpr const char* SE_PUT_PLANT = "setPutPlant";

  // Index = the stored track number 1 to 5; entry 0 names no track.
  static inline const std::array<std::string, 6> BGM_MAIN_VEC = {"",      "main1", "main2",
                                                                 "main3", "main4", "main5"};

  // One registration row. The two pointers own nothing and are kept in static tables, so they must
  // refer to text that lasts as long as the program, such as the literals and constants used here.
  struct Entry {
    const char* id;
    const char* soundClass;
    double volume;
    // Passed to the manager unchanged; it is 0 for most rows, while main4 for example has 60.
    double startTime;  // ms
    // Effects use 1, tracks the large kTrackLoops count.
    int loops;
  };
  // The registrations, in order.
  static const std::vector<Entry>& seCatalogue();   // 46 effects
  static const std::vector<Entry>& bgmCatalogue();  // 5 tracks

  // storeData gives the main store's data object (read for soundNg now, and for musicNo by
  // mainBGM); frameRate is the app's current rate, see MySoundManager.
  explicit SoundMaster(std::function<rt::Value()> storeData,
                       std::function<double()> frameRate = {});
  // Copying is barred, so the registrations and the volume state stay with a single object.
  SoundMaster(const SoundMaster&) = delete;
  SoundMaster& operator=(const SoundMaster&) = delete;

  // The calls from here to rePlaySEAll hold no logic: what happens with an unknown id, a repeated
  // play or a muted channel is decided in MySoundManager.
  void playSE(const std::string& id) { mySoundManager.playSE(id); }
  void playBGM(const std::string& id) { mySoundManager.playBGM(id); }
  // The fade length is in milliseconds, so the default is one second.
  void playFadeBGM(const std::string& id, int msec = 1000) { mySoundManager.playFadeBGM(id, msec); }
  void stopBGM() { mySoundManager.stopBGM(); }
  void stopFadeBGM(int msec = 1000) { mySoundManager.stopFadeBGM(msec); }
  void chudanBGM() { mySoundManager.chudanBGM(); }
  void rePlayBGM() { mySoundManager.rePlayBGM(); }
  // The constructor uses these same four switches to apply soundNg. They do not write to the
  // store, so a caller that wants the choice to survive a restart has to save the flag itself.
  void volOffBGM() { mySoundManager.volOffBGM(); }
  void volOffSE() { mySoundManager.volOffSE(); }
  void volOnBGM() { mySoundManager.volOnBGM(); }
  void volOnSE() { mySoundManager.volOnSE(); }
  void stopSEAll() { mySoundManager.stopSEAll(); }
  void chudanSEAll() { mySoundManager.chudanSEAll(); }
  void rePlaySEAll() { mySoundManager.rePlaySEAll(); }

  // The stored track number, read as an integer; outside 1 to 5 (unset included) it is 1.
  static int musicNoOf(const rt::Value& musicNo);
  // The id word of the track the screens that own music play: BGM_MAIN_VEC[musicNo].
  std::string mainBGM() const;

  // Public, so callers can also reach the manager directly. It is declared before storeData_ and
  // so is built first; the registrations in the constructor body rely on it being ready.
  MySoundManager mySoundManager;

 private:
  // Kept as a function, not as a copy of the data, so that mainBGM sees the store's present
  // contents. It may be empty, and both places that call it test for that.
  std::function<rt::Value()> storeData_;
};
