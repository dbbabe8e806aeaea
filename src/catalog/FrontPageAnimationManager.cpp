/*
 * Steps a book's cover through waiting, playing and hidden, one poll at a time, after
 * startFrontPageAnime has armed it.
 */
#include "catalog/FrontPageAnimationManager.h"

#include "frame/SoundMaster.h"
#include "platform/display/MovieClip.h"

FrontPageAnimationManager::FrontPageAnimationManager(std::shared_ptr<rt::MovieClip> cover,
                                                     std::function<void(const char*)> playSE)
    : cover_(std::move(cover)), playSE_(std::move(playSE)) {}

void FrontPageAnimationManager::startFrontPageAnime() {
  started_ = true;
  state_ = SA_START_DELAY;
  if (!cover_) return;
  cover_->gotoAndStop(2);
  cover_->setVisible(true);
}

int FrontPageAnimationManager::play_loop() {
  if (!started_) return 0;
  if (state_ == SA_START_DELAY) {
    if (waited_ >= delay_) {
      state_ = SA_ANIMATION;
      if (cover_) cover_->gotoAndPlay(2);
      if (playSE_) playSE_(SoundMaster::SE_ALBUM_MEKURI);
    } else {
      ++waited_;
    }
  } else if (state_ == SA_ANIMATION) {
    // A missing cover counts as finished, so the caller still gets its 2 and does not wait for
    // ever.
    if (!cover_ || !cover_->isPlaying()) {
      if (cover_) cover_->setVisible(false);
      state_ = SA_NONE;
      started_ = false;
      // Clearing started_ above makes later polls return 0, which is why 2 comes only once.
      return 2;
    }
  }
  return 1;
}
