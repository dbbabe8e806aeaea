/*
 * Drives the video-ticket dialog as a small state machine: open picks the form, step moves it on
 * each frame, and the close callback returns it to None. The reward arrives separately through a
 * static handler that holds only a weak link, so it can come at any stage or after this object is
 * destroyed.
 */
#include "growing/DougaFlow.h"

#include "ads/VideoRewards.h"
#include "frame/Main.h"
#include "growing/DougaPop.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"

DougaFlow::DougaFlow(std::shared_ptr<DougaPop> pop)
    : pop_(std::move(pop)), link_(std::make_shared<DougaFlow*>(this)) {}

DougaFlow::~DougaFlow() = default;

int DougaFlow::record() const {
  switch (stage_) {
    case Stage::Open:
      return RECORD_OPEN;
    case Stage::Playing:
      return RECORD_PLAYING;
    case Stage::Reward:
      return RECORD_REWARD;
    case Stage::None:
      break;
  }
  return 0;
}

void DougaFlow::open(std::function<void()> onClosed) {
  if (!pop_) return;
  onClosed_ = std::move(onClosed);
  auto closed = [this] {
    // The stage is reset first, so the screen's callback already sees isOpen() as false.
    stage_ = Stage::None;
    if (onClosed_) onClosed_();
  };
  auto m = Main::getInstance();
  stage_ = Stage::Open;
  if (m && m->videoRewards && m->videoRewards->isAdAvailable())
    pop_->_set(closed);
  else
    pop_->_set_ng(closed);
  // Moves the dialog to the last child index, in front of its siblings.
  if (auto parent = pop_->parent()) parent->setChildIndex(pop_, parent->numChildren() - 1);
}

int DougaFlow::step() {
  if (!pop_) return 0;
  auto m = Main::getInstance();
  switch (stage_) {
    case Stage::Open: {
      const int r = pop_->_play_loop_flg();
      if (r == DougaPop::FLG_CLOSE) {
        pop_->_out_close();
      } else if (r == DougaPop::FLG_CLOSE_USE || r == DougaPop::FLG_CLOSE_KEEP) {
        pop_->_out_close();
        if (onTicketsChanged) onTicketsChanged();
      } else if (r == DougaPop::FLG_PLAY) {
        // Sound is on unless soundNg is stored as 1; missing settings also leave it on.
        const bool sound = !(m && m->so && m->so->data.get("soundNg").asInt() == 1);
        std::weak_ptr<DougaFlow*> link = link_;
        // The stage moves on only if the video really starts; a refusal closes the dialog.
        if (m && m->videoRewards && m->videoRewards->playAd([link] { reward(link); }, sound))
          stage_ = Stage::Playing;
        else
          pop_->_out_close();
      }
      return r;
    }
    case Stage::Playing:
      // Once a reward has set the stage to Reward this check no longer runs, so the video's end
      // doesn't close the reward view.
      if (!(m && m->videoRewards && m->videoRewards->inPlayingVideo())) pop_->_out_close();
      return 0;
    case Stage::Reward:
      // The result is dropped, so step reports 0 throughout the reward view.
      pop_->_play_loop_flg();
      return 0;
    default:
      return 0;
  }
}

void DougaFlow::reward(const std::weak_ptr<DougaFlow*>& link) {
  if (auto flow = link.lock()) {
    (*flow)->onReward();
    return;
  }
  // The screen that asked for the video is gone: pay into the store and save there.
  auto m = Main::getInstance();
  if (!m) return;
  DougaPop::payReward(*m);
  if (m->saveData) m->saveData->_common_save_and_flush();
}

void DougaFlow::onReward() {
  auto m = Main::getInstance();
  if (pop_) {
    // If _douga_kanryo returns false the stage stays as it is, so a late reward doesn't reopen a
    // closed dialog's record.
    if (pop_->_douga_kanryo()) stage_ = Stage::Reward;
  } else if (m) {
    DougaPop::payReward(*m);
  }
  // Saving comes before the display refresh, so the tickets are stored before the screen's
  // callback runs.
  if (m && m->saveData) m->saveData->_common_save_and_flush();
  if (onTicketsChanged) onTicketsChanged();
}
