/*
 * Pretends to be a video network by drawing a small animated clip over the stage. play() builds
 * the overlay on first use, shows it and notes the start time; from then on each frame event runs
 * step(), which repaints from the elapsed time and reports the full view once the length is
 * reached. The clip stays up until one of its two buttons leads to end(), which reports the finish
 * and takes the overlay down. playing_ and viewedAll_ tie these together, so that one play gives
 * one viewed report and one finished report.
 */
#include "platform/video/SimulatedVideoNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace rt {

namespace {

// Where the clip plays, in stage coordinates.
constexpr double kScreenX = 20, kScreenY = 330, kScreenW = 600, kScreenH = 338;

std::shared_ptr<TextField> label(const std::string& text, double size, uint32_t color, bool bold,
                                 double x, double y, double w, double h) {
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = bold;
  f.align = TextAlign::Center;
  t->setDefaultTextFormat(f);
  t->setText(text);
  t->setX(x);
  t->setY(y);
  t->setWidth(w);
  t->setHeight(h);
  // The text takes no mouse events itself, so a click on a button's caption can go to the button
  // around it.
  t->setMouseEnabled(false);
  return t;
}

std::shared_ptr<Sprite> button(const std::string& text, uint32_t fill, double x, double y, double w,
                               double h, std::shared_ptr<TextField>* labelOut = nullptr) {
  auto b = std::make_shared<Sprite>();
  b->graphics().beginFill(fill);
  // A corner size equal to the height makes the ends half circles.
  b->graphics().drawRoundRect(0, 0, w, h, h, h);
  b->graphics().endFill();
  auto l = label(text, h * 0.45, 0xFFFFFF, true, 0, h * 0.18, w, h * 0.7);
  b->addChild(l);
  b->setX(x);
  b->setY(y);
  b->setButtonMode(true);
  // Lets the caller keep the caption to change it later, as paint() does for the close button.
  if (labelOut) *labelOut = l;
  return b;
}

}  // namespace

SimulatedVideoNetwork::SimulatedVideoNetwork(std::weak_ptr<Stage> stage)
    : stage_(std::move(stage)) {}

SimulatedVideoNetwork::~SimulatedVideoNetwork() {
  // The handlers capture a bare `this`, so they are let go before anything else is torn down.
  listeners_.clear();
  // The overlay is null if nothing was ever played, and has no parent between plays.
  if (overlay_ && overlay_->parent()) overlay_->parent()->removeChild(overlay_);
}

void SimulatedVideoNetwork::install(std::weak_ptr<Stage> stage) {
  // The factory holds the stage weakly and so does not prolong its life; play() finds out whether
  // it still exists. Each connection gets its own network, and the app identifiers are ignored.
  installVideoNetwork([stage](const std::string&, const std::string&) {
    return std::make_shared<SimulatedVideoNetwork>(stage);
  });
}

double SimulatedVideoNetwork::elapsedSec() const {
  // Measured by the clock and not in frames, so a low frame rate does not stretch the clip. It
  // reads 0 when nothing plays, which end() has to allow for.
  return playing_ ? static_cast<double>(getTimer() - startMs_) / 1000.0 : 0;
}

// Runs once; later plays reuse the overlay and its listeners. screen_ and bar_ start empty and are
// filled by paint(). Children added later lie in front, so the close button is above the title it
// overlaps.
void SimulatedVideoNetwork::build() {
  overlay_ = std::make_shared<Sprite>();
  overlay_->setName(OVERLAY_NAME);
  overlay_->setClassName("SimulatedVideo");
  screen_ = std::make_shared<Sprite>();
  bar_ = std::make_shared<Sprite>();
  overlay_->addChild(screen_);
  overlay_->addChild(bar_);
  overlay_->addChild(label("广告视频", 26, 0xE0E0E0, true, kScreenX, kScreenY - 50, kScreenW, 40));
  countdown_ = label("", 26, 0xFFFFFF, false, kScreenX, kScreenY + kScreenH + 40, kScreenW, 40);
  overlay_->addChild(countdown_);
  // Centred under the clip: 170 + 300 / 2 = 320, the same middle as 20 + 600 / 2.
  ctaBtn_ = button("了解更多", 0xFF8F00, 170, kScreenY + kScreenH + 110, 300, 76);
  ctaBtn_->setName("actionButton");  // named for scripts: videoOverlay.actionButton
  overlay_->addChild(ctaBtn_);
  closeBtn_ =
      button("跳过", 0x546E7A, kScreenX + kScreenW - 130, kScreenY - 70, 130, 56, &closeLabel_);
  closeBtn_->setName("closeButton");
  overlay_->addChild(closeBtn_);
  listeners_.emplace_back(
      closeBtn_->addEventListener(MouseEvent::CLICK, [this](Event&) { close(); }));
  listeners_.emplace_back(
      ctaBtn_->addEventListener(MouseEvent::CLICK, [this](Event&) { callToAction(); }));
  listeners_.emplace_back(
      overlay_->addEventListener(Event::ENTER_FRAME, [this](Event&) { step(); }));
}

void SimulatedVideoNetwork::play(const VideoPlayOptions& options) {
  // Both refusals come before any state changes, so a failed call leaves a running video as it
  // was.
  if (playing_) throw VideoError("a video is already playing");
  auto stage = stage_.lock();
  if (!stage) throw VideoError("no stage to play on");
  if (!overlay_) build();
  sound_ = options.sound;
  playing_ = true;
  viewedAll_ = false;
  startMs_ = getTimer();
  // The video covers everything the stage shows, native views included.
  Rectangle v = stage->visibleRect();
  // Redrawn on each play because the visible area may have changed since the last one.
  overlay_->graphics().clear();
  overlay_->graphics().beginFill(0x101010, 0.96);
  overlay_->graphics().drawRect(v.x, v.y, v.width, v.height);
  overlay_->graphics().endFill();
  stage->addChild(overlay_);
  overlay_->setVisible(true);
  // Wipes the final picture, full bar and caption that an earlier play left behind.
  paint(0);
  logInfo("video", std::string("a simulated video plays") + (sound_ ? "" : " (muted)"));
  postStarted();
}

void SimulatedVideoNetwork::step() {
  // The frame listener outlives a play, so frames may arrive with no video running.
  if (!playing_) return;
  const double t = elapsedSec();
  // The flag keeps later frames from reporting again while the finished clip waits to be closed.
  // The report gives the length and not t, which may have run slightly past it.
  if (!viewedAll_ && t >= LENGTH_SEC) {
    viewedAll_ = true;
    postViewed(LENGTH_SEC, LENGTH_SEC);
  }
  paint(t);
}

void SimulatedVideoNetwork::paint(double t) {
  // Clamped because t goes on growing after the end while the overlay is still up.
  const double p = std::clamp(t / LENGTH_SEC, 0.0, 1.0);
  auto& g = screen_->graphics();
  g.clear();
  // A little clip: a sky that darkens to dusk, a sun going down, a bottle whose plant grows.
  const int dusk = static_cast<int>(p * 90);
  // Red and green fade while blue stays: halfway, dusk is 45 and the colour is (125, 175, 250); at
  // the end it is (80, 130, 250).
  const uint32_t sky =
      (static_cast<uint32_t>(170 - dusk) << 16) | (static_cast<uint32_t>(220 - dusk) << 8) | 250u;
  g.beginFill(sky);
  g.drawRect(kScreenX, kScreenY, kScreenW, kScreenH);
  g.endFill();
  g.beginFill(0xFFD54F);
  g.drawCircle(kScreenX + 480, kScreenY + 60 + p * 140, 36);
  g.endFill();
  g.beginFill(0x81C784);
  g.drawRect(kScreenX, kScreenY + 250, kScreenW, kScreenH - 250);
  g.endFill();
  g.beginFill(0xE1F5FE, 0.9);
  g.lineStyle(4, 0x4FC3F7);
  g.drawRoundRect(kScreenX + 230, kScreenY + 90, 140, 190, 50, 50);
  g.endFill();
  // Drops the bottle's outline so the shapes that follow are drawn without one.
  g.lineStyle();
  g.beginFill(0x8D6E63);
  g.drawEllipse(kScreenX + 250, kScreenY + 245, 100, 26);
  g.endFill();
  // The foot stays at kScreenY + 250 and the top rises: the height goes from 20 through 75 at
  // halfway to 130.
  const double plant = 20 + p * 110;
  g.beginFill(0x2E7D32);
  g.drawEllipse(kScreenX + 282, kScreenY + 250 - plant, 36, plant);
  g.endFill();
  if (p >= 1) {
    g.beginFill(0xF48FB1);
    g.drawCircle(kScreenX + 300, kScreenY + 250 - plant, 16);
    g.endFill();
  }
  auto& b = bar_->graphics();
  b.clear();
  b.beginFill(0x424242);
  b.drawRect(kScreenX, kScreenY + kScreenH + 8, kScreenW, 14);
  b.endFill();
  b.beginFill(0xFFB300);
  b.drawRect(kScreenX, kScreenY + kScreenH + 8, kScreenW * p, 14);
  b.endFill();
  // Rounded up, so with 0.2 s to go it still says 1; zero is not shown, because the finished text
  // takes over at p = 1.
  const int left = static_cast<int>(std::ceil(LENGTH_SEC - std::min(t, LENGTH_SEC)));
  const std::string mute = sound_ ? "" : "（静音）";
  countdown_->setText(p >= 1 ? "播放完毕" + mute : "还剩 " + std::to_string(left) + " 秒" + mute);
  closeBtn_->setVisible(t >= SKIP_AFTER_SEC);
  closeLabel_->setText(p >= 1 ? "关闭" : "跳过");
}

void SimulatedVideoNetwork::end(bool cta) {
  // Makes a second press, on either button, do nothing once the video has ended.
  if (!playing_) return;
  // Must be taken before playing_ is cleared, since elapsedSec() would then return 0.
  const double watched = std::min(elapsedSec(), LENGTH_SEC);
  playing_ = false;
  // Covers a video ended early, or ended after its full length but before step() noticed. Either
  // way the viewed report is posted ahead of the finished one.
  if (!viewedAll_) postViewed(watched, LENGTH_SEC);
  postFinished(cta);
  if (overlay_ && overlay_->parent()) overlay_->parent()->removeChild(overlay_);
}

void SimulatedVideoNetwork::close() {
  // Repeats the condition that shows the button, so a click event sent to it while hidden does not
  // end the video early.
  if (!playing_ || elapsedSec() < SKIP_AFTER_SEC) return;
  end(false);
}

void SimulatedVideoNetwork::callToAction() {
  // Unlike close(), this has no minimum time: the action button ends the video from the first
  // moment.
  end(true);
}

}  // namespace rt
