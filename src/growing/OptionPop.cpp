/*
 * Binds each button of the dialog to a small action that reads or changes the main store, updates
 * the picture and the sound, and flushes. onConstruct() first sets the sound and track pictures
 * from the stored values, then _set() opens the dialog, wires the buttons and lays out the review
 * block. The dialog keeps no copy of a setting: soundNg and musicNo are read from the store each
 * time, through a weak link to main that is locked for each use. Without main or its store the
 * setting changes do nothing.
 */
#include "growing/OptionPop.h"

#include "ads/AdManager.h"
#include "ads/MyTweet.h"
#include "frame/Main.h"
#include "frame/MyUtil.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"

RT_SYMBOL_NEEDS(OptionPop, {.symbol = "OptionPop", .stop = 16}, {.symbol = "OptionPop", .stop = 22},
                {.symbol = "OptionPop", .child = "_in.toClose"},
                {.symbol = "OptionPop", .child = "_in.sound_btn._in"},
                {.symbol = "OptionSoundLook", .frame = 2},
                {.symbol = "OptionPop", .child = "_in.music_btn"},
                {.symbol = "OptionPop", .child = "_in.music_back_btn"},
                {.symbol = "OptionPop", .child = "_in.music_btn_back._in"},
                {.symbol = "OptionTrackLook", .frame = 5},
                {.symbol = "OptionPop", .child = "_in.sound_btn_back"},
                {.symbol = "OptionPop", .child = "_in.kakusan_btn.toTwitter"},
                {.symbol = "OptionPop", .child = "_in.kakusan_btn.toLine"},
                {.symbol = "OptionPop", .child = "_in.review_btn"},
                {.symbol = "OptionPop", .child = "_in.reviewBack"},
                {.symbol = "OptionPop", .child = "_in.back"}, {.symbol = "SNSImage"});

namespace {

constexpr int kTracks = 5;
// Where the panel and its close button sit with the review block shown, and without it.
constexpr double kBackY[2] = {491.5, 571.5};
constexpr double kCloseY[2] = {212.8, 292.8};

}  // namespace

OptionPop::OptionPop(PopUpContext ctx) : PopUpBase(SYMBOL, std::move(ctx)) {
  setName("toOption");
}

// Paths are relative to the _in clip, so "toClose" means "_in.toClose"; callers test the result
// for null.
std::shared_ptr<rt::DisplayObject> OptionPop::child(const char* path) const {
  return cliputil::childAt(*this, std::string("_in.") + path);
}

void OptionPop::onConstruct() {
  PopUpBase::onConstruct();
  showSoundLook();
  auto m = main.lock();
  // With no main or no store there is nothing to read, and track 1 is shown.
  showTrack(m && m->so ? SoundMaster::musicNoOf(m->so->data.get("musicNo")) : 1);
}

void OptionPop::showSoundLook() {
  auto m = main.lock();
  // soundNg is a negative flag: nonzero means sound off and shows frame 2, while zero shows frame
  // 1.
  const bool off = m && m->so && m->so->data.get("soundNg").asInt() != 0;
  if (auto look = cliputil::clipAt(*this, "_in.sound_btn._in")) look->gotoAndStop(off ? 2 : 1);
}

void OptionPop::showTrack(int n) {
  if (auto look = cliputil::clipAt(*this, "_in.music_btn_back._in")) look->gotoAndStop(n);
}

void OptionPop::flush() {
  if (auto m = main.lock(); m && m->so) m->so->flush();
}

void OptionPop::_set(std::function<void()> closeFunc) {
  PopUpBase::_set(std::move(closeFunc));
  _startOpen();
  // Wires a button to a member function that runs only while popStat is 2, so taps at other stages
  // of the dialog are ignored. The close button is wired without this test and passes its event
  // straight to _toClose().
  auto add = [this](const char* path, void (OptionPop::*action)()) {
    auto b = child(path);
    cliputil::noChildTaps(b);
    _addButton(b, [this, action](rt::MouseEvent&) {
      if (popStat == 2) (this->*action)();
    });
  };
  {
    auto close = child("toClose");
    cliputil::noChildTaps(close);
    _addButton(close, [this](rt::MouseEvent& e) { _toClose(e); });
  }
  add("sound_btn", &OptionPop::toggleSound);
  _addButton(child("music_btn"), [this](rt::MouseEvent&) {
    if (popStat != 2) return;
    auto m = main.lock();
    // Without a store an empty value stands in, which counts as track 1; changeTrack() then
    // returns early because it needs the store too.
    changeTrack(nextTrack(m && m->so ? m->so->data.get("musicNo") : rt::Value()));
  });
  _addButton(child("music_back_btn"), [this](rt::MouseEvent&) {
    if (popStat != 2) return;
    auto m = main.lock();
    changeTrack(previousTrack(m && m->so ? m->so->data.get("musicNo") : rt::Value()));
  });
  add("review_btn", &OptionPop::openReview);
  add("kakusan_btn.toLine", &OptionPop::shareToLine);
  add("kakusan_btn.toTwitter", &OptionPop::shareWithPicture);
  for (const char* n : {"music_btn", "music_back_btn"}) cliputil::noChildTaps(child(n));

  auto m = main.lock();
  // review becomes true only when main and its ad manager exist and sinsaCheck() agrees; in every
  // other case the review block is hidden.
  const bool review = m && m->adManager && m->adManager->sinsaCheck();
  for (const char* n : {"reviewBack", "review_btn"})
    if (auto c = child(n)) c->setVisible(review);
  // The flag is the array index: false picks the first entry (panel 491.5, close button 212.8),
  // true the second (571.5 and 292.8), so both move by the same 80 units.
  if (auto back = child("back")) back->setY(kBackY[review]);
  if (auto close = child("toClose")) close->setY(kCloseY[review]);
}

int OptionPop::_play_loop_flg() {
  _popLoop();
  return 0;
}

int OptionPop::nextTrack(const rt::Value& musicNo) {
  const int n = SoundMaster::musicNoOf(musicNo) + 1;
  // Wraps at the end: stored track 5 gives 6, which becomes 1.
  return n > kTracks ? 1 : n;
}

int OptionPop::previousTrack(const rt::Value& musicNo) {
  const int n = SoundMaster::musicNoOf(musicNo) - 1;
  // Wraps the other way: stored track 1 gives 0, which becomes 5.
  return n < 1 ? kTracks : n;
}

void OptionPop::toggleSound() {
  auto m = main.lock();
  if (!m || !m->so) return;
  // The old state is kept in a local because the flag is overwritten on the next line, while the
  // volume calls and the click below still depend on it.
  const bool wasOn = m->so->data.get("soundNg").asInt() == 0;
  m->so->data.set("soundNg", wasOn ? 1 : 0);
  if (m->soundMaster) {
    if (wasOn) {
      m->soundMaster->volOffBGM();
      m->soundMaster->volOffSE();
    } else {
      m->soundMaster->volOnBGM();
      m->soundMaster->volOnSE();
    }
  }
  showSoundLook();
  // The click is played only when sound has just come back, after the volumes are restored;
  // switching off stays silent.
  if (!wasOn) playSE(SoundMaster::SE_WOOD_BUTTON);
  flush();
}

void OptionPop::changeTrack(int n) {
  auto m = main.lock();
  // The range test also protects the table lookup below, which uses n directly as its index, so
  // only entries 1 to 5 are reached from here.
  if (!m || !m->so || n < 1 || n > kTracks) return;
  m->so->data.set("musicNo", n);
  showTrack(n);
  if (m->soundMaster) {
    // The running fade is stopped before the new track's fade begins, so that the two do not
    // overlap.
    m->soundMaster->stopFadeBGM();
    m->soundMaster->playFadeBGM(SoundMaster::BGM_MAIN_VEC[n]);
  }
  flush();
  playSE(SoundMaster::SE_WOOD_BUTTON);
}

void OptionPop::openReview() {
  MyUtil::_review();
  if (auto m = main.lock(); m && m->so) {
    // The mark is written whatever the player does on the review page, since no result comes back
    // from the call above.
    m->so->data.set("review_flg", 2);
    m->so->flush();
  }
}

void OptionPop::shareWithPicture() {
  auto m = main.lock();
  if (!m || !m->myTW) return;
  auto picture = rt::symbols().bitmapData(SHARE_PICTURE);
  // A clone is handed over so that the symbol library's own bitmap is not shared with the sender.
  // When the picture is missing, the text is still sent, with null in its place.
  m->myTW->_send_for_image(SHARE_TEXT, picture ? picture->clone() : nullptr);
}

void OptionPop::shareToLine() {
  MyUtil::_line(SHARE_TEXT);
}
