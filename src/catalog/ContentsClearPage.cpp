/*
 * Presents a completed order and turns taps on its reward stands into a result for a polling
 * caller. onConstruct prepares the parts once; each _set_with_page call then fills heading, story,
 * figures and picture for one order and registers the taps. A tap on a stand only records a
 * choice: _play_loop reports it once, and _rewardShurui and _rewardPattern look it up in the order
 * kept from the last _set_with_page. _pause parks the page and drops its listeners, so it has to
 * be set again before it reacts to taps.
 */
#include "catalog/ContentsClearPage.h"

#include <algorithm>
#include <cmath>

#include "ads/MyTweet.h"
#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/OrnamentBase.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "state/CatalogStatus.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(ContentsClearPage,
                {.symbol = "CatalogContentsClearPage", .child = "detailText.detailText"},
                {.symbol = "CatalogContentsClearPage", .child = "info_back.pattern_bottle"},
                {.symbol = "CatalogContentsClearPage",
                 .child = "bottle_title_text.bottle_title_text"},
                {.symbol = "CatalogContentsClearPage", .child = "no_text.no_text"},
                {.symbol = "CatalogContentsClearPage", .child = "bottle_mark"},
                {.symbol = "CatalogContentsClearPage", .child = "stand1"},
                {.symbol = "CatalogContentsClearPage", .child = "stand2"},
                {.symbol = "CatalogContentsClearPage", .child = "stand3"},
                {.symbol = "CatalogStand", .frame = 5},
                {.symbol = "CatalogContentsClearPage", .child = "tweet_button"},
                {.symbol = "CatalogContentsClearPage", .child = "picture_aria"},
                {.symbol = "CatalogContentsClearPage", .child = "bottle_back"},
                {.symbol = "CatalogContentsClearPage", .child = "bottle_gaku"},
                {.symbol = "CatalogContentsClearPage", .child = "stampAnime"},
                {.symbol = "CatalogStamp", .frame = 43}, {.symbol = "CatalogStamp", .stop = 43});

ContentsClearPage::ContentsClearPage() : rt::MovieClip(SYMBOL) {
  setName("contentsClearPage");
  // Held weakly, so the page does not keep the click manager alive; each use locks it and skips
  // the tap handling when it is gone.
  if (auto m = Main::getInstance()) clicks_ = m->myClickManager;
}

void ContentsClearPage::onConstruct() {
  park(*this);
  // The stands and tweet_button are left out of this list because they are the page's tap targets.
  for (const char* name : {"bottle_title_text", "no_text", "info_back", "bottle_mark", "detailText",
                           "bottle_back", "picture_aria", "bottle_gaku", "stampAnime"})
    cliputil::takeNoTaps(getChildByName(name));
  stampAnime = cliputil::childAs<rt::MovieClip>(*this, "stampAnime");
  if (stampAnime) {
    stampAnime->gotoAndStop(stampAnime->totalFrames());
    stampAnime->setVisible(true);
  }
  if (auto aria = getChildByName("picture_aria")) {
    // Measured before _set_with_page replaces the clip's children, so pictures are requested at
    // the laid-out size and not at the size of the one shown last.
    pictureW_ = catalogpage::pictureSide(aria->width());
    pictureH_ = catalogpage::pictureSide(aria->height());
  }
  // The reward figures stand on their stands, drawn smaller, and let taps through to them.
  auto figures = std::make_shared<rt::Sprite>();
  figures->setName("ornaments");
  figures->setScaleX(FIGURE_SCALE);
  figures->setScaleY(FIGURE_SCALE);
  cliputil::takeNoTaps(figures);
  // Starts at the top of the page and is lowered by the stands found, so the figures still get a
  // valid depth when no stand exists.
  int at = numChildren();
  for (int i = 1; i <= STANDS; ++i) {
    auto stand = getChildByName("stand" + std::to_string(i));
    auto fig = std::make_shared<OrnamentBase>();
    fig->initialize();
    fig->setName("ornament" + std::to_string(i));
    cliputil::takeNoTaps(fig);
    if (stand) {
      // The holder scales positions as well as sizes, so the division cancels it: a stand at x 120
      // gives 200 here, which shows at 200 × 0.6 = 120.
      fig->setX(stand->x() / FIGURE_SCALE);
      fig->setY(stand->y() / FIGURE_SCALE);
      // With stands at depths 4, 5 and 6 the candidates are 7, 8 and 9; the smallest, 7, is the
      // place just above the top stand.
      at = std::min(at, getChildIndex(stand) + STANDS);
    }
    figures->addChild(fig);
  }
  addChildAt(figures, std::min(at, numChildren()));
}

// Finds the figure by the name given in onConstruct; a number outside 1 to STANDS has no such name
// and gives nullptr.
std::shared_ptr<OrnamentBase> ContentsClearPage::ornament(int i) const {
  auto figures = cliputil::childAs<rt::DisplayObjectContainer>(*this, "ornaments");
  return figures ? std::dynamic_pointer_cast<OrnamentBase>(
                       figures->getChildByName("ornament" + std::to_string(i)))
                 : nullptr;
}

// Both lists are ignored, because this page draws its order as completed whatever the states say.
void ContentsClearPage::_set_index_list(const std::vector<int>&, const std::vector<int>&) {}

// The index is the stand and the value is the reward on it, both counted from 1, with slot 0
// unused. A count of 1 gives {0, 0, 0, 1}, so stand 3 holds reward 1; a count of 5 is clamped to 3
// and a negative one to 0.
std::array<int, 4> ContentsClearPage::standsFor(int rewardCount) {
  switch (std::clamp(rewardCount, 0, STANDS)) {
    case 1:
      return {0, 0, 0, 1};
    case 2:
      return {0, 1, 2, 0};
    case 3:
      return {0, 1, 2, 3};
    default:
      return {0, 0, 0, 0};
  }
}

// Moves background, picture and frame into one sprite so that share() can draw them without the
// rest of the page. It does its work once. If a part is missing pictureGroup_ stays null, and then
// no picture is placed and share() does nothing.
void ContentsClearPage::gatherPictureGroup() {
  if (pictureGroup_) return;
  auto back = getChildByName("bottle_back");
  auto aria = getChildByName("picture_aria");
  auto gaku = getChildByName("bottle_gaku");
  if (!back || !aria || !gaku) return;
  pictureGroup_ = std::make_shared<rt::Sprite>();
  pictureGroup_->setName("pictureGroup");
  cliputil::takeNoTaps(pictureGroup_);
  // Taken before the parts are moved and zeroed. Background and frame both end at the group's
  // origin, so the picture keeps its offset from the frame: 130 and 100 give 30.
  const double ax = aria->x() - gaku->x(), ay = aria->y() - gaku->y();
  pictureGroup_->setX(back->x());
  pictureGroup_->setY(back->y());
  // The group takes the background's depth on the page. The parts are then added from back to
  // front, which keeps the frame drawn over the picture.
  addChildAt(pictureGroup_, getChildIndex(back));
  for (const auto& part : {back, aria, gaku}) {
    pictureGroup_->addChild(part);
    part->setX(0);
    part->setY(0);
  }
  aria->setX(ax);
  aria->setY(ay);
}

// Refills the whole page, since the same object serves one order after another, and returns an
// image of it only when bookPosition is given.
std::shared_ptr<rt::BitmapData> ContentsClearPage::_set_with_page(
    int section, int page, const std::shared_ptr<rt::DisplayObject>& bookPosition) {
  show(*this);
  pageNo_ = page;
  // A tap left over from the order shown before must not select a reward of this one.
  rewardTapped_ = false;
  selected_ = 0;
  const catalogpage::PageOrder at = catalogpage::orderOnPage(section, page);
  const int s = at.series, o = at.index, n = at.no;
  auto m = Main::getInstance();
  // Without Main or its pro a default order is used, so the code below can read order_ without a
  // check.
  order_ = m && m->pro ? catalogpage::orderView(*m->pro, s, o) : OrderListManager();
  auto clicks = clicks_.lock();
  auto tweet = getChildByName("tweet_button");
  if (tweet && clicks) {
    cliputil::noChildTaps(tweet);
    // The click manager holds this listener, so it captures a weak pointer; a shared one would
    // keep the page alive for as long as it is registered.
    std::weak_ptr<ContentsClearPage> self =
        std::static_pointer_cast<ContentsClearPage>(shared_from_this());
    clicks->addEventListener(tweet, [self](rt::MouseEvent&) {
      if (auto p = self.lock()) p->share();
    });
  }
  catalogpage::showHeading(*this, "pattern_bottle", at, order_.title);

  std::string story;
  // Entries are looked up by order number. Field 0 is skipped and fields 1 to 5 are joined with
  // line breaks, so {x, A, B} gives "A\rB"; a short entry just gives fewer lines.
  if (m && m->pro && n >= 1 && static_cast<size_t>(n) < m->pro->orderTextVec.size()) {
    const auto& lines = m->pro->orderTextVec[static_cast<size_t>(n)];
    for (size_t i = 1; i <= 5 && i < lines.size(); ++i) story += (i > 1 ? "\r" : "") + lines[i];
  }
  catalogpage::setText(*this, "detailText", story);

  const int rewards = order_.rewardCount();
  if (rewards < 1 || rewards > STANDS)
    rt::logWarn("ContentsClearPage", "order " + std::to_string(n) + " has " +
                                         std::to_string(rewards) +
                                         " rewards; the page shows up to three");
  const std::array<int, 4> onStand = standsFor(rewards);
  for (int i = 1; i <= STANDS; ++i) {
    auto fig = ornament(i);
    auto stand = cliputil::childAs<rt::MovieClip>(*this, "stand" + std::to_string(i));
    // With two rewards, stand 3 gets 0 here, which clears its figure and hides the stand below.
    int r = onStand[static_cast<size_t>(i)];
    // A reward that names no item has no figure and no stand.
    if (r > 0 && !MainConstants::isItem(order_.get_obj_shuruis[static_cast<size_t>(r)],
                                        order_.get_obj_patterns[static_cast<size_t>(r)]))
      r = 0;
    if (fig) {
      if (r > 0) {
        const int kind = order_.get_obj_shuruis[static_cast<size_t>(r)];
        fig->_start_set(kind, order_.get_obj_patterns[static_cast<size_t>(r)]);
        fig->_rank_change(MainConstants::PLANT_RANK_MAX);
        // Set for each order because the figures are reused: one shrunk for a tree must return to
        // 1.0 for the next kind. Together with the holder a tree is drawn at 0.4 × 0.6 = 0.24.
        const double scale = kind == MainConstants::FRAME_PLANT_WOOD ? TREE_SCALE : 1.0;
        fig->setScaleX(scale);
        fig->setScaleY(scale);
      } else {
        fig->_start_set(0, 0);
      }
    }
    if (!stand) continue;
    stand->setVisible(r > 0);
    stand->gotoAndStop(s);
    cliputil::noChildTaps(stand);
    if (clicks) {
      std::weak_ptr<ContentsClearPage> self =
          std::static_pointer_cast<ContentsClearPage>(shared_from_this());
      // Hidden stands are registered too; onStand checks the key against the reward count itself.
      clicks->addEventListener(stand, [self, i](rt::MouseEvent&) {
        if (auto p = self.lock()) p->onStand(i);
      });
      clicks->setKey(stand, i);
    }
  }

  // Must come before the picture is placed, because picture_aria is looked up inside the group.
  gatherPictureGroup();
  if (auto aria = pictureGroup_ ? cliputil::childAs<rt::DisplayObjectContainer>(*pictureGroup_,
                                                                                "picture_aria")
                                : nullptr) {
    // Emptied first, so the previous order's picture does not remain when no new one can be had.
    aria->removeChildren();
    auto picture =
        m && m->pro ? pictures_.get(*m->pro, s, o, true, pictureW_, pictureH_, bottles) : nullptr;
    if (picture) {
      auto shown = std::make_shared<rt::Bitmap>(picture);
      shown->setSmoothing(true);
      aria->addChild(shown);
    }
  }
  // Taken last, so that the image holds everything set above.
  return bookPosition ? snapshot(*this, *bookPosition) : nullptr;
}

// Runs inside the click handler and only notes the choice for the next _play_loop. With two
// rewards, key 3 maps to 0 and is ignored without a sound.
void ContentsClearPage::onStand(int key) {
  const std::array<int, 4> onStand = standsFor(order_.rewardCount());
  if (key < 1 || key > STANDS || onStand[static_cast<size_t>(key)] == 0) return;
  selected_ = order_.rewardCount() == 1 ? 1 : onStand[static_cast<size_t>(key)];
  if (auto m = Main::getInstance(); m && m->soundMaster)
    m->soundMaster->playSE(SoundMaster::SE_WOOD_BUTTON);
  rewardTapped_ = true;
}

// Clears the flag so that one tap gives one result, but keeps selected_, which the reward getters
// still need after the answer.
int ContentsClearPage::_play_loop() {
  if (!rewardTapped_) return CatalogStatus::NO_ACTION;
  rewardTapped_ = false;
  return selected_ > 0 ? CatalogStatus::SELECTED_REWARD : CatalogStatus::NO_ACTION;
}

// Rewards are counted from 1, so a selected_ of 0 means none and is caught by the range check.
int ContentsClearPage::_rewardShurui() const {
  if (selected_ < 1 || selected_ > order_.rewardCount()) return 0;
  return order_.get_obj_shuruis[static_cast<size_t>(selected_)];
}

int ContentsClearPage::_rewardPattern() const {
  if (selected_ < 1 || selected_ > order_.rewardCount()) return 0;
  return order_.get_obj_patterns[static_cast<size_t>(selected_)];
}

void ContentsClearPage::setVisibleForContent(bool visible) {
  for (const char* name : {"picture_aria", "bottle_gaku"}) {
    // Once the parts have been gathered they are children of the group and no longer of the page,
    // so the place to look depends on whether the group exists.
    auto part = pictureGroup_ ? pictureGroup_->getChildByName(name) : getChildByName(name);
    if (part) part->setVisible(visible);
  }
}

void ContentsClearPage::setVisibleForClear(bool visible) {
  if (auto tweet = getChildByName("tweet_button")) tweet->setVisible(visible);
}

void ContentsClearPage::share() {
  auto m = Main::getInstance();
  if (!m || !m->myTW || !pictureGroup_) return;
  // Rounds and keeps a side within what a bitmap accepts: 240.6 becomes 241, and an empty group's
  // 0 becomes 1.
  auto side = [](double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, rt::BitmapData::kMaxSide);
  };
  auto picture = std::make_shared<rt::BitmapData>(side(pictureGroup_->width()),
                                                  side(pictureGroup_->height()), true, 0);
  picture->draw(*pictureGroup_);
  std::string no, title;
  // Number and title are read back from the text fields, so the message matches what the page
  // shows.
  if (auto t = catalogpage::textChild(*this, "no_text")) no = t->text();
  if (auto t = catalogpage::textChild(*this, "bottle_title_text")) title = t->text();
  m->myTW->_send_for_image(no + "「" + title + "」", picture);
}

// Undoes the registrations of _set_with_page, which adds them again when the page is next set.
void ContentsClearPage::_remove() {
  auto clicks = clicks_.lock();
  if (!clicks) return;
  if (auto tweet = getChildByName("tweet_button")) clicks->removeEventListener(tweet);
  for (int i = 1; i <= STANDS; ++i)
    if (auto stand = getChildByName("stand" + std::to_string(i)))
      clicks->removeEventListener(stand);
}

void ContentsClearPage::_pause() {
  park(*this);
  _remove();
}
