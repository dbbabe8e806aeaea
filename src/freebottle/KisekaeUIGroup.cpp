/*
 * Switches the dress-up screen's buttons between view and edit mode. A start method sets the mode,
 * starts the clips and turns the buttons off; play_loop, called repeatedly, waits for titleMC to
 * stop and then enables what the mode allows. Taps go through the click manager, held weakly, so
 * without it the buttons simply stay unwired.
 */
#include "freebottle/KisekaeUIGroup.h"

#include "frame/MyClickManager.h"
#include "growing/ClipUtil.h"
#include "growing/TerrariumALL.h"
#include "platform/display/MovieClip.h"

KisekaeUIGroup::KisekaeUIGroup(const std::shared_ptr<rt::DisplayObjectContainer>& group,
                               std::weak_ptr<MyClickManager> clicks, std::function<void()> onBack,
                               std::function<void()> onTweet)
    : titleMC(cliputil::childAs<rt::MovieClip>(group, "titleMC")),
      backButton(cliputil::childAs<rt::MovieClip>(group, "backButton")),
      tweetButton(cliputil::childAs<rt::MovieClip>(group, "tweetButton")),
      kisekaeButton(cliputil::childAs<rt::MovieClip>(group, "kisekaeButton")),
      clicks_(std::move(clicks)) {
  // A null group is tolerated here, and each clip is checked before use.
  if (group) {
    group->setX(320);
    group->setY(560);
  }
  if (titleMC) takeNoTaps(titleMC);
  for (const auto& b : {titleMC, backButton, tweetButton})
    if (b) b->gotoAndStop(2);
  if (kisekaeButton) {
    kisekaeButton->gotoAndStop(1);
    kisekaeButton->setMouseChildren(false);
  }
  // Only back and share get their listeners here; kisekaeButton gets none.
  auto c = clicks_.lock();
  if (backButton) {
    backButton->setMouseChildren(false);
    if (c) c->addEventListener(backButton, [onBack](rt::MouseEvent&) { onBack(); });
  }
  if (tweetButton) {
    tweetButton->setMouseChildren(false);
    if (c) c->addEventListener(tweetButton, [onTweet](rt::MouseEvent&) { onTweet(); });
  }
}

KisekaeUIGroup::~KisekaeUIGroup() = default;

void KisekaeUIGroup::enable(const std::shared_ptr<rt::MovieClip>& b, bool on) {
  if (auto c = clicks_.lock(); c && b) c->setClickFlg(b, on);
}

void KisekaeUIGroup::startViewModeAnimation() {
  // isMode starts as EDIT_MODE, so the first real change is to view mode; asking for the current
  // mode again restarts nothing.
  if (isMode == VIEW_MODE) return;
  isAnimation = true;
  isMode = VIEW_MODE;
  for (const auto& b : {titleMC, backButton, tweetButton})
    if (b) b->gotoAndPlay(2);
  if (kisekaeButton) kisekaeButton->gotoAndStop(2);
  for (const auto& b : {backButton, tweetButton, kisekaeButton}) enable(b, false);
}

void KisekaeUIGroup::startEditModeAnimation() {
  if (isMode == EDIT_MODE) return;
  isAnimation = true;
  isMode = EDIT_MODE;
  for (const auto& b : {titleMC, backButton, tweetButton})
    if (b) b->gotoAndPlay(21);
  if (kisekaeButton) kisekaeButton->gotoAndStop(1);
  // Back and share stay off after this, since play_loop enables only kisekaeButton in edit mode.
  for (const auto& b : {backButton, tweetButton, kisekaeButton}) enable(b, false);
}

// Call this with no view animation pending, or play_loop turns both buttons on again when it ends.
void KisekaeUIGroup::disableLeaving() {
  enable(backButton, false);
  enable(tweetButton, false);
}

int KisekaeUIGroup::play_loop() {
  // A missing titleMC counts as stopped, so the buttons still come on at the next call.
  if (!isAnimation || (titleMC && titleMC->isPlaying())) return 0;
  if (isMode == VIEW_MODE) {
    enable(backButton, true);
    enable(tweetButton, true);
  } else {
    enable(kisekaeButton, true);
  }
  isAnimation = false;
  return 0;
}
