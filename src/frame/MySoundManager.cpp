/*
 * Keeps sound effects and background music in two lists by id and passes commands on to their
 * MySound players. nowBGM names the one current music track, which the BGM commands act on, while
 * effects are addressed by id or all together. A frame listener drives the music's fades through
 * _frame_loop. Sounds must be registered before they are played; unknown ids are ignored.
 */
#include "frame/MySoundManager.h"

#include <algorithm>
#include <cmath>

MySoundManager::MySoundManager(std::function<double()> frameRate)
    : frameRate_(std::move(frameRate)) {
  frameListener_ =
      frameHook_.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { _frame_loop(); });
}

MySoundManager::~MySoundManager() {
  // Ends the frame callbacks before the players are destroyed.
  frameListener_.reset();
}

void MySoundManager::add(Players& kind, const std::string& id, const std::string& soundClass,
                         double startTime, int loops, double vol, bool sugu) {
  // The first registration of an id wins, so pointers handed out by getSE and getBGM are not
  // replaced.
  if (id.empty() || kind.count(id) != 0) return;
  // NaN, infinite and negative volumes become 0, so the fade tables are built from finite numbers.
  if (!std::isfinite(vol) || vol < 0) vol = 0;
  vol = std::min(vol, MAX_VOLUME);
  if (!std::isfinite(startTime) || startTime < 0) startTime = 0;
  auto player = std::make_unique<MySound>(*this, soundClass, startTime, loops, vol);
  // Without sugu the sound is prepared on its first play, because start calls _create itself.
  if (sugu) player->_create();
  kind.emplace(id, std::move(player));
}

void MySoundManager::addSE(const std::string& id, const std::string& soundClass, double startTime,
                           int loops, double vol, bool sugu) {
  add(seList_, id, soundClass, startTime, loops, vol, sugu);
}

void MySoundManager::addBGM(const std::string& id, const std::string& soundClass, double startTime,
                            int loops, double vol, bool sugu) {
  add(bgmList_, id, soundClass, startTime, loops, vol, sugu);
}

MySound* MySoundManager::getSE(const std::string& id) const {
  auto it = seList_.find(id);
  return it == seList_.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::getBGM(const std::string& id) const {
  auto it = bgmList_.find(id);
  return it == bgmList_.end() ? nullptr : it->second.get();
}

void MySoundManager::startBGM(const std::string& id, int msec) {
  // Asking for the current id does not restart it, even while it is paused; rePlayBGM does the
  // resuming.
  if (id == nowBGM) return;
  MySound* next = getBGM(id);
  // Checked before the stop, so an unknown id leaves the current music playing.
  if (next == nullptr) return;
  if (MySound* cur = currentBGM()) cur->_stop();
  nowBGM = id;
  next->_play(msec);
}

void MySoundManager::playBGM(const std::string& id) {
  startBGM(id, 0);
}

void MySoundManager::playFadeBGM(const std::string& id, int msec) {
  startBGM(id, std::max(msec, 0));
}

void MySoundManager::stopBGM() {
  if (MySound* cur = currentBGM()) cur->_stop();
  nowBGM.clear();
}

void MySoundManager::stopFadeBGM(int msec) {
  MySound* cur = currentBGM();
  if (cur == nullptr) return;
  // A paused track has no channel and so no playback to step a fade; it is stopped at once and
  // nowBGM is cleared.
  if (!cur->soundChannel) {
    stopBGM();
    return;
  }
  cur->_stop_fade(msec);
}

void MySoundManager::chudanBGM() {
  MySound* cur = currentBGM();
  // Only a running play is paused: pausing twice must not lose the first position.
  if (cur != nullptr && cur->playFlg == 1) cur->_chudan();
}

void MySoundManager::rePlayBGM() {
  if (MySound* cur = currentBGM()) cur->_rePlay();
}

void MySoundManager::playSE(const std::string& id) {
  // An effect has one channel, so playing it again while it sounds cuts the earlier play short.
  if (MySound* se = getSE(id)) se->_play();
}

void MySoundManager::stopSEAll() {
  // _stop also clears the pause mark, so a later rePlaySEAll does not bring these effects back.
  for (auto& [id, se] : seList_) se->_stop();
}

void MySoundManager::chudanSEAll() {
  // _chudan marks even an idle sound as paused, and rePlaySEAll would then start effects that were
  // not playing; hence the check of playFlg.
  for (auto& [id, se] : seList_)
    if (se->playFlg == 1) se->_chudan();
}

void MySoundManager::rePlaySEAll() {
  for (auto& [id, se] : seList_) se->_rePlay();
}

void MySoundManager::setMute(Players& kind, bool off) {
  for (auto& [id, p] : kind) {
    // The flag makes later plays start at volume 0, while the next line deals with sounds that
    // already have a channel.
    p->offFlg = off ? 1 : 0;
    if (p->soundChannel) p->applyVolume(off ? 0.0 : p->defVol);
  }
}

void MySoundManager::volOffBGM() {
  setMute(bgmList_, true);
}

void MySoundManager::volOffSE() {
  setMute(seList_, true);
}

void MySoundManager::volOnBGM() {
  setMute(bgmList_, false);
}

void MySoundManager::volOnSE() {
  setMute(seList_, false);
}

void MySoundManager::_frame_loop() {
  // With no frame rate function set, fades always run; a rate of 0 or less holds them.
  if (frameRate_ && frameRate_() <= 0) return;
  // A fade-out that ends here may call stopBGM, which leaves the list's entries in place, so the
  // loop can go on.
  for (auto& [id, bgm] : bgmList_)
    if (bgm->playFlg == 1 && bgm->fadeFlg != 0) bgm->sound_loop();
}
