#pragma once

#include <functional>
#include <memory>

namespace rt {
class MovieClip;
class DisplayObjectContainer;
}  // namespace rt
class MyClickManager;

// The dress-up screen's top group: the title, back, share and the mode button. Title, back and
// share play their appearing part from frame 2 and their disappearing part from frame 21; the
// mode button shows its edit face on frame 1 and its view face on frame 2. After a mode change
// the buttons of the new mode are enabled once the title's animation has stopped.
class KisekaeUIGroup {
 public:
  static constexpr int EDIT_MODE = 0;
  static constexpr int VIEW_MODE = 1;

  KisekaeUIGroup(const std::shared_ptr<rt::DisplayObjectContainer>& group,
                 std::weak_ptr<MyClickManager> clicks, std::function<void()> onBack,
                 std::function<void()> onTweet);
  ~KisekaeUIGroup();

  int play_loop();
  void startViewModeAnimation();
  void startEditModeAnimation();
  // Back and share take no taps (while editing: the only way out is the save).
  void disableLeaving();

  int isMode = EDIT_MODE;
  bool isAnimation = false;
  std::shared_ptr<rt::MovieClip> titleMC, backButton, tweetButton, kisekaeButton;

 private:
  void enable(const std::shared_ptr<rt::MovieClip>& b, bool on);
  std::weak_ptr<MyClickManager> clicks_;
};
