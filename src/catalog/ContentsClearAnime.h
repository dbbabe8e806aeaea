#pragma once

// The completion animation over a completed order's page: the order's bottle grows from rank 1
// to full bloom while its plain backdrop gives way to its skin, a puff covers it, the page's
// own picture takes its place, the detail panel fades and the stamp is pressed.
//
//   _set(s, v)         prepares the order at index v - (s - 1) * 10 - 1 of series s (the scene
//                      passes the order number plus one)
//   startClearAnime()  starts it
//   _play_loop()       one step per frame: 0 while idle, 1 while it runs, 2 once when the puff
//                      has ended and the overlay's bottle is hidden, 3 once at the end (the
//                      overlay is then hidden and idle)
//
// Phases in order of play: ANIME_START (10 counting steps), ANIME_PLAYING (40 steps: the
// backdrop fades as a quarter cosine and the bottle grows), ANIME_FINISH (1 step), ANIME_FUWA
// (until the puff stops), ANIME_FADE (20 steps of the detail panel fading), ANIME_STAMP (until
// the stamp stops; it plays "seStamp" on its frame 11), then ANIME_NONE.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "state/OrderListManager.h"

class TerrariumAnime;

class ContentsClearAnime : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "CatalogContentsClearAnime";
  static constexpr int ANIME_NONE = 0;
  static constexpr int ANIME_START = 1;
  static constexpr int ANIME_PLAYING = 2;
  static constexpr int ANIME_FINISH = 3;
  static constexpr int ANIME_FUWA = 4;
  static constexpr int ANIME_STAMP = 5;
  static constexpr int ANIME_FADE = 6;
  static constexpr int STAMP_SOUND_FRAME = 11;

  ContentsClearAnime();

  void _set(int series, int value);
  void startClearAnime();
  int _play_loop();

  int phase() const { return phase_; }
  const OrderListManager& order() const { return order_; }
  // Steps a test can watch: the calls made to the bottle and the sounds played, in order.
  std::function<void(const std::string&)> onTrace;

 protected:
  void onConstruct() override;

 private:
  void trace(const std::string& what);
  void playSE(const char* id);
  std::shared_ptr<rt::MovieClip> part(const char* name) const;
  std::shared_ptr<TerrariumAnime> bottle_;
  OrderListManager order_;
  int phase_ = ANIME_NONE;
  int count_ = 0;
  int length_ = 10;
};
