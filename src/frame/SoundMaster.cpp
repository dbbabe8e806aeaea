/*
 * Registers each effect and music track with MySoundManager from two fixed tables, then sets the
 * volume state of both channels from the stored soundNg flag. After construction the tables are
 * not consulted again here: playing goes by id word alone. The other job is turning the stored
 * musicNo into one of those words, which mainBGM does by reading the store afresh and passing the
 * number through musicNoOf.
 */
#include "frame/SoundMaster.h"

namespace {
using M = MySoundManager;
constexpr int kTrackLoops = 30000;  // endless in practice
}  // namespace

// The table is a function-local static, built once on the first call and handed out by reference,
// so it outlives each caller. Columns follow Entry: id, sound class, volume, start time in ms,
// loops. SE_SMOKE, for example, carries 300 ms and one loop.
const std::vector<SoundMaster::Entry>& SoundMaster::seCatalogue() {
  static const std::vector<Entry> rows = {
      {SE_GAMEN_MOVE, "SEMoveSound", M::VOLME_90, 0, 1},
      {SE_KODAMA_KAISHU_BUTTON, "SEKaishuSound", M::VOLME_90, 0, 1},
      {SE_KIRIFUKI, "SEKirifukiSound", M::VOLME_90, 0, 1},
      {SE_CLOSE, "SECloseSound", M::VOLME_90, 0, 1},
      {SE_WOOD_BUTTON, "SEWoodSound", M::VOLME_110, 0, 1},
      {SE_ALBUM_MEKURI, "SEAlbumMekuri", M::VOLME_90, 0, 1},
      {SE_PLANT_SEICHO_POP, "SEPlantSeichoPop", M::VOLME_90, 0, 1},
      {SE_PLANT_SEICHO, "SEPlantSeicho", M::VOLME_60, 0, 1},
      {SE_SHUTTER, "SEShutter", M::VOLME_90, 0, 1},
      {SE_BELL, "SEBell", M::VOLME_110, 0, 1},
      {SE_WEED_OUT, "SEWeedOut", M::VOLME_60, 0, 1},
      {SE_KIRIFUKI_RANKUP, "SEKirifukiRank", M::VOLME_90, 0, 1},
      {SE_OUT_CHECK, "SEOutCheck", M::VOLME_90, 0, 1},
      {SE_BUY, "SEBuy", M::VOLME_90, 0, 1},
      {SE_KIRIFUKI_KARA, "SEKirifukiKara", M::VOLME_90, 0, 1},
      {SE_KIRIFUKI_STAR, "SEKirifukiStar", M::VOLME_90, 0, 1},
      {SE_OP_ONE, "SE_OP_1", M::VOLME_90, 0, 1},
      {SE_OP_TWO, "SE_OP_2", M::VOLME_90, 0, 1},
      {SE_OP_THREE, "SE_OP_3", M::VOLME_90, 0, 1},
      {SE_OP_FOUR, "SE_OP_4", M::VOLME_60, 0, 1},
      {SE_SEICHO_LIGHT, "SESeichoLight", M::VOLME_90, 0, 1},
      {SE_KISEKAE_START, "SEKisekae", M::VOLME_90, 0, 1},
      {SE_KISEKAE_SAVE, "SEKisekaeSave", M::VOLME_90, 0, 1},
      {SE_SHOP_UERU, "SEShopUeru", M::VOLME_90, 0, 1},
      {SE_DECISION, "SEDecision", M::VOLME_90, 0, 1},
      {SE_ICON_CLICK, "SEIconClick", M::VOLME_90, 0, 1},
      {SE_OKIMONO_HAZUSHI, "SEHazushi", M::VOLME_90, 0, 1},
      {SE_SMOKE, "SESmokeSound", M::VOLME_90, 300, 1},
      {SE_PUT, "SEPutSound", M::VOLME_90, 0, 1},
      {SE_CLEAR, "SEClearSound", M::VOLME_90, 0, 1},
      {SE_STAMP, "SEStampSound", M::VOLME_90, 0, 1},
      {SE_HOKAN, "SEHokanSound", M::VOLME_90, 0, 1},
      {SE_DISCARD, "SEDiscard", M::VOLME_200, 0, 1},
      {SE_BROKEN_KODAMA, "SEBrokenKodama", M::VOLME_100, 0, 1},
      {SE_HOWA, "SEHowa", M::VOLME_90, 0, 1},
      {SE_HOUSHU_KIRA, "SEHoushuKira", M::VOLME_150, 100, 1},
      {SE_COMPLETE, "SEComplete", M::VOLME_90, 0, 1},
      {SE_BAR_REACH, "SEBarReach", M::VOLME_90, 0, 1},
      {SE_TAP, "SETap", M::VOLME_90, 0, 1},
      {SE_PUT_BOOK, "SEPutBook", M::VOLME_90, 0, 1},
      {SE_MULTI_PAGE, "SEMultiPage", M::VOLME_90, 0, 1},
      {SE_WET_UP, "SEWetUp", M::VOLME_90, 0, 1},
      {SE_WET_DOWN, "SEWetDown", M::VOLME_40, 0, 1},
      {SE_FINISH_TUTORIAL, "SEFinishTutorial", M::VOLME_90, 0, 1},
      {SE_PAGE_SMALL, "SEPageSmall", M::VOLME_90, 0, 1},
      {SE_PUT_PLANT, "SEPutPlant", M::VOLME_40, 0, 1},
  };
  return rows;
}

// The ids must stay the same words as entries 1 to 5 of BGM_MAIN_VEC, since mainBGM returns a word
// from there and it is looked up among these registrations.
const std::vector<SoundMaster::Entry>& SoundMaster::bgmCatalogue() {
  static const std::vector<Entry> rows = {
      {"main1", "Main1Sound", M::VOLME_100, 0, kTrackLoops},
      {"main2", "Main2Sound", M::VOLME_50, 40, kTrackLoops},
      {"main3", "Main3Sound", M::VOLME_70, 0, kTrackLoops},
      {"main4", "Main4Sound", M::VOLME_50, 60, kTrackLoops},
      {"main5", "Main5Sound", M::VOLME_70, 0, kTrackLoops},
  };
  return rows;
}

SoundMaster::SoundMaster(std::function<rt::Value()> storeData, std::function<double()> frameRate)
    : mySoundManager(std::move(frameRate)), storeData_(std::move(storeData)) {
  // The manager takes start time, loops and volume, while Entry holds volume first, so the fields
  // are passed by name rather than in row order. The last argument is the opposite of the one
  // given for the tracks below.
  for (const Entry& e : seCatalogue())
    mySoundManager.addSE(e.id, e.soundClass, e.startTime, e.loops, e.volume, true);
  // Tracks are long: each is prepared on its first play only.
  for (const Entry& e : bgmCatalogue())
    mySoundManager.addBGM(e.id, e.soundClass, e.startTime, e.loops, e.volume, false);
  // An empty std::function throws when called, so a default Value stands in when no store was
  // supplied.
  const rt::Value data = storeData_ ? storeData_() : rt::Value();
  // One flag governs music and effects together, and only the integer 1 turns them off.
  if (data.get("soundNg").asInt() == 1) {
    volOffBGM();
    volOffSE();
  } else {
    volOnBGM();
    volOnSE();
  }
}

// This is a fallback, not a clamp: 3 stays 3, but 0, -2 and 9 all become 1. The result is
// therefore a valid index into BGM_MAIN_VEC that never picks its empty entry 0.
int SoundMaster::musicNoOf(const rt::Value& musicNo) {
  const int n = musicNo.asInt();
  return n < 1 || n > 5 ? 1 : n;
}

std::string SoundMaster::mainBGM() const {
  // The store is read on each call, so a changed musicNo shows in the next result. A stored 4
  // gives "main4", which the catalogue ties to Main4Sound.
  const rt::Value data = storeData_ ? storeData_() : rt::Value();
  return BGM_MAIN_VEC[musicNoOf(data.get("musicNo"))];
}
