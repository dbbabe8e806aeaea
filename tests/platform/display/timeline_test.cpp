/*
 * Tests movie clips played from timeline definitions: which children a frame places, when its
 * actions and scripts run, and how ticks and gotos move the playhead. Each test registers symbols
 * in the process-wide library, creates clips from it, then moves them by stage->tick() or a goto
 * and looks at the children, the frame number and the recorded sounds. A recurring rule is that a
 * placement keeps one object for as long as it lasts, and that changes made by code win over later
 * keyframes. The remaining tests cover broken definitions, clips that remove themselves, and mask
 * layers.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/display/Display.h"

using namespace fixtures;
using K = rt::FrameAction::Kind;

namespace {

// Builds the "Anim" clip used by most tests. Over its five frames, depth 0 holds "spin"
// throughout, depth 1 holds "box" at x = 0 on frames 1..3 and at x = 40 on 4..5, and depth 2 holds
// "a" on 1..2 and "b" on 3..5.
class Timeline : public LibraryTest {
 protected:
  void SetUp() override {
    // The base setup comes first because it empties the library. Run later, it would wipe the
    // symbols registered below.
    LibraryTest::SetUp();
    addBox("Box");
    // A three-frame looping child clip, to see state carried across its parent's frames.
    rt::ClipDefinition spin;
    spin.name = "Spinner";
    spin.totalFrames = 3;
    rt::symbols().addClip(spin);

    rt::ClipDefinition anim;
    anim.name = "Anim";
    anim.totalFrames = 5;
    anim.labels = {{"end", 5}, {"start", 1}, {"mid", 3}};  // out of order on purpose
    rt::TimelineLayer l1;
    l1.depth = 1;
    l1.keyframes = {kf(1, 3, "Box", "box", 0), kf(4, 2, "Box", "box", 40)};
    rt::TimelineLayer l2;
    l2.depth = 2;
    l2.keyframes = {kf(1, 2, "Box", "a"), kf(3, 3, "Box", "b")};
    rt::TimelineLayer l0;
    l0.depth = 0;
    l0.keyframes = {kf(1, 5, "Spinner", "spin")};
    // The layers are listed out of depth order, so the order of the children has to come from
    // depth and not from this list.
    anim.layers = {l1, l2, l0};
    anim.actions[3] = {act(K::Sound, "mid")};
    rt::symbols().addClip(anim);
  }

  // The clip comes back with frame 1 built but not on a stage, so ticks don't move it until a test
  // adds it.
  std::shared_ptr<rt::MovieClip> anim() {
    auto mc = rt::symbols().instantiateAs<rt::MovieClip>("Anim");
    EXPECT_TRUE(mc);
    return mc;
  }
};

TEST_F(Timeline, FrameActionsRunOnEachEntryAndFrameOneOnInstantiation) {
  rt::ClipDefinition d;
  d.name = "Beeper";
  d.totalFrames = 3;
  d.actions[1] = {act(K::Sound, "one")};
  d.actions[2] = {act(K::Sound, "two")};
  rt::symbols().addClip(d);
  // Creating the clip through the library already enters frame 1, so "one" is logged before the
  // first tick.
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Beeper"));
  EXPECT_EQ(sounds, (std::vector<std::string>{"one"}));
  for (int i = 0; i < 6; ++i) stage->tick();  // 2 3 1 2 3 1
  EXPECT_EQ(sounds, (std::vector<std::string>{"one", "two", "one", "two", "one"}));
  EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(Timeline, FrameScriptsCanBeClearedAndUninitializedClipsStartOnTheirFirstTick) {
  // Built directly and not through the library, this clip waits for its first tick to build frame
  // 1. A library clip would spend that tick moving to frame 2.
  auto mc = stage->addChild(std::make_shared<rt::MovieClip>(rt::symbols().clip("Anim")));
  EXPECT_EQ(mc->numChildren(), 0);  // not built until first use
  int runs = 0;
  mc->addFrameScript(2, [&] { ++runs; });
  // Passing null takes the script off the frame again, so entering frame 2 below leaves runs at 0.
  mc->addFrameScript(2, nullptr);
  EXPECT_THROW(mc->addFrameScript(6, [] {}), std::out_of_range);
  stage->tick();  // builds frame 1 and runs its actions; no advance yet
  EXPECT_EQ(mc->currentFrame(), 1);
  EXPECT_TRUE(mc->getChildByName("box"));
  stage->tick();
  EXPECT_EQ(mc->currentFrame(), 2);
  EXPECT_EQ(runs, 0);
}

TEST_F(Timeline, GotoTakesEffectAtOnce) {
  auto mc = anim();
  int ran = 0;
  // Entering a frame has a fixed order: its children are placed first, and then its actions and
  // scripts run. A script can therefore look up the children of its own frame.
  mc->addFrameScript(3, [&] {
    ++ran;
    // Children of the target frame already exist while its actions run.
    EXPECT_TRUE(mc->getChildByName("b"));
  });
  mc->gotoAndStop("mid");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"mid"}));
  EXPECT_EQ(mc->currentFrame(), 3);
  EXPECT_TRUE(mc->getChildByName("b"));
  EXPECT_FALSE(mc->getChildByName("a"));
  EXPECT_FALSE(mc->isPlaying());

  // Neither call enters a frame, since the playhead is already on 3. The second one only sets the
  // clip playing, and the script's count stays at 1.
  mc->gotoAndStop(3);  // the current frame: nothing runs
  mc->gotoAndPlay("mid");
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(mc->isPlaying());
}

TEST_F(Timeline, FramesClampAndUnknownLabelThrows) {
  auto mc = anim();
  struct Case {
    int target, expected;
  } cases[] = {{99, 5}, {0, 1}, {-4, 1}, {4, 4}, {5, 5}};
  // Targets are cut to 1..5. The last case leaves the playhead on 5, which the final check relies
  // on to show that a failed goto didn't move it.
  for (const auto& c : cases) {
    mc->gotoAndStop(c.target);
    EXPECT_EQ(mc->currentFrame(), c.expected) << "goto " << c.target;
  }
  // The exception is caught by hand because its text is checked too: it must name the missing
  // label.
  try {
    mc->gotoAndStop("nowhere");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
  }
  EXPECT_EQ(mc->currentFrame(), 5);
}

TEST_F(Timeline, SpanningChildKeepsIdentityAndStateNewPlacementIsNewObject) {
  auto mc = stage->addChild(anim());
  auto box = mc->getChildByName("box");
  auto spin = std::dynamic_pointer_cast<rt::MovieClip>(mc->getChildByName("spin"));
  auto a = mc->getChildByName("a");
  ASSERT_TRUE(box && spin && a);
  stage->tick();  // frame 2
  stage->tick();  // frame 3: "a" gives way to a new "b"
  EXPECT_EQ(mc->getChildByName("box"), box);
  EXPECT_EQ(mc->getChildByName("spin"), spin);
  // The child went 1, 2, 3 along with its parent's two ticks. Had it been rebuilt on the way, it
  // would be on an earlier frame.
  EXPECT_EQ(spin->currentFrame(), 3);  // it kept playing: its state survived
  EXPECT_FALSE(mc->getChildByName("a"));
  EXPECT_EQ(a->parent(), nullptr);
  stage->tick();  // frame 4: consecutive keyframe of the same symbol continues the object
  EXPECT_EQ(mc->getChildByName("box"), box);
  EXPECT_DOUBLE_EQ(box->x(), 40);
  mc->gotoAndStop(1);  // back to the first placement of layer 2: a new object
  auto a2 = mc->getChildByName("a");
  ASSERT_TRUE(a2);
  // The test still holds the old "a", so its memory can't be reused and differing pointers do
  // prove a new object.
  EXPECT_NE(a2, a);
}

TEST_F(Timeline, ChildrenStayInDepthOrderBelowCodeChildren) {
  auto mc = anim();
  auto mine = mc->addChild(std::make_shared<rt::Sprite>());
  mc->gotoAndStop(3);  // "b" placed anew at depth 2
  // Three timeline children and one added by code. "b" goes in at index 2 to keep depth order, and
  // the sprite added by code moves up to index 3. Appending "b" would put it on top.
  ASSERT_EQ(mc->numChildren(), 4);
  EXPECT_EQ(mc->getChildAt(0)->name(), "spin");
  EXPECT_EQ(mc->getChildAt(1)->name(), "box");
  EXPECT_EQ(mc->getChildAt(2)->name(), "b");
  EXPECT_EQ(mc->getChildAt(3), mine);
}

TEST_F(Timeline, ChildMovedByCodeIgnoresLaterKeyframes) {
  auto mc = anim();
  auto box = mc->getChildByName("box");
  // Setting y alone takes the whole position away from the timeline: x also stays at 0 when the
  // keyframe asks for 40.
  box->setY(7);
  mc->gotoAndStop(4);  // keyframe says x = 40
  EXPECT_DOUBLE_EQ(box->x(), 0);
  EXPECT_DOUBLE_EQ(box->y(), 7);

  // Visibility is taken over on its own.
  auto spin = mc->getChildByName("spin");
  // Position and visibility are taken over separately. The jump back to frame 1 places "spin"
  // again, but must not show it.
  spin->setVisible(false);
  mc->gotoAndStop(1);
  EXPECT_FALSE(spin->visible());
}

TEST_F(Timeline, TweenInterpolatesTowardNextKeyframe) {
  rt::ClipDefinition d;
  d.name = "Slide";
  d.totalFrames = 5;
  rt::TimelineLayer l;
  auto k1 = kf(1, 4, "Box", "box", 0);
  // Frame 3 is (3 - 1) / (5 - 1) = 0.5 of the way to the next keyframe, so x is 50 between 0 and
  // 100, and alpha is 0.5 between 0 and 1. Both keyframes use the same symbol, so one object runs
  // through them.
  k1.tween = true;
  k1.alpha = 0;
  auto k2 = kf(5, 1, "Box", "box", 100);
  l.keyframes = {k1, k2};
  d.layers = {l};
  rt::symbols().addClip(d);
  auto mc = rt::symbols().instantiateAs<rt::MovieClip>("Slide");
  auto box = mc->getChildByName("box");
  mc->gotoAndStop(3);
  EXPECT_DOUBLE_EQ(box->x(), 50);
  EXPECT_DOUBLE_EQ(box->alpha(), 0.5);
  mc->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(box->x(), 100);
  EXPECT_EQ(mc->getChildByName("box"), box);
}

TEST_F(Timeline, StopInAnActionFinishesTheActionAndHoldsThePlayhead) {
  rt::ClipDefinition d;
  d.name = "Stopper";
  d.totalFrames = 4;
  // Stop holds the playhead but doesn't cut the action list short, so the sound after it is still
  // played.
  d.actions[2] = {act(K::Stop), act(K::Sound, "after-stop")};
  rt::symbols().addClip(d);
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Stopper"));
  bool scriptRan = false;
  mc->addFrameScript(2, [&] { scriptRan = true; });
  // The first tick enters frame 2 and the other three find the clip stopped. The sound is logged
  // once, which shows that staying on a frame doesn't run its actions again.
  for (int i = 0; i < 4; ++i) stage->tick();
  EXPECT_EQ(mc->currentFrame(), 2);
  EXPECT_FALSE(mc->isPlaying());
  EXPECT_TRUE(scriptRan);
  EXPECT_EQ(sounds, (std::vector<std::string>{"after-stop"}));
}

TEST_F(Timeline, TickOrderChildrenBeforeParentsThenEnterFrame) {
  rt::ClipDefinition inner;
  inner.name = "Inner";
  inner.totalFrames = 2;
  rt::symbols().addClip(inner);
  rt::ClipDefinition outer;
  outer.name = "Outer";
  outer.totalFrames = 2;
  rt::TimelineLayer l;
  l.keyframes = {kf(1, 2, "Inner", "inner")};
  outer.layers = {l};
  rt::symbols().addClip(outer);

  auto parent = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Outer"));
  auto child = std::dynamic_pointer_cast<rt::MovieClip>(parent->getChildByName("inner"));
  ASSERT_TRUE(child);
  std::vector<std::string> log;
  // All three entries come from a single tick: the child advances and runs its script, then the
  // parent does, and the enter-frame event follows once the clips have moved.
  child->addFrameScript(2, [&] { log.push_back("child"); });
  parent->addFrameScript(2, [&] {
    // The child has already advanced when the parent's action runs.
    EXPECT_EQ(child->currentFrame(), 2);
    log.push_back("parent");
  });
  rt::ScopedListener ef = parent->addEventListener(
      rt::Event::ENTER_FRAME, [&](rt::Event&) { log.push_back("enterFrame"); });
  stage->tick();
  EXPECT_EQ(log, (std::vector<std::string>{"child", "parent", "enterFrame"}));
}

TEST_F(Timeline, OnlyClipsUnderAStageAdvanceButAllGetEnterFrame) {
  auto onStage = stage->addChild(anim());
  // Being far off to the side and invisible doesn't pause a clip. What counts is that it sits
  // under a stage.
  auto parked = stage->addChild(anim());
  parked->setX(-3000);
  parked->setVisible(false);
  auto loose = anim();
  int looseFrames = 0;
  // The clip outside the stage still hears the broadcast, once per tick, though its playhead stays
  // on 1. The scoped handle goes before the counter it refers to, being declared after it.
  rt::ScopedListener ef =
      loose->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++looseFrames; });
  stage->tick();
  stage->tick();
  EXPECT_EQ(onStage->currentFrame(), 3);
  EXPECT_EQ(parked->currentFrame(), 3);
  EXPECT_EQ(loose->currentFrame(), 1);
  EXPECT_EQ(looseFrames, 2);
}

TEST_F(Timeline, LabelsInFrameOrder) {
  auto mc = anim();
  std::vector<rt::FrameLabel> want = {{"start", 1}, {"mid", 3}, {"end", 5}};
  EXPECT_EQ(mc->currentLabels(), want);
  mc->gotoAndStop(4);
  // On frame 4, currentLabel() gives the latest label at or before it, "mid" from frame 3.
  // currentFrameLabel() looks at frame 4 alone and finds none.
  EXPECT_EQ(mc->currentLabel(), "mid");
  EXPECT_EQ(mc->currentFrameLabel(), "");
  EXPECT_EQ(mc->totalFrames(), 5);
}

TEST_F(Timeline, ChildHidingItselfOnItsFirstFrameStaysHiddenWhenPlaced) {
  rt::ClipDefinition guide;
  guide.name = "Guide";
  guide.totalFrames = 2;
  guide.actions[1] = {act(K::Hide)};
  rt::symbols().addClip(guide);
  rt::ClipDefinition holder;
  holder.name = "GuideHolder";
  holder.totalFrames = 3;
  rt::TimelineLayer l;
  l.depth = 1;
  l.keyframes = {kf(1, 3, "Guide", "guide", 10)};
  holder.layers = {l};
  rt::symbols().addClip(holder);

  // The guide's first frame runs while the holder is being built, so it has hidden itself before
  // any test code can touch it. The keyframe's position is still applied, because only visibility
  // was changed.
  auto mc = rt::symbols().instantiateAs<rt::MovieClip>("GuideHolder");
  ASSERT_TRUE(mc);
  auto child = mc->getChildByName("guide");
  ASSERT_TRUE(child);
  EXPECT_FALSE(child->visible()) << "its own frame script hid it; the placement must not undo it";
  EXPECT_DOUBLE_EQ(child->x(), 10) << "the placement still sets where it stands";
  mc->gotoAndStop(3);
  EXPECT_FALSE(child->visible());
}

// Each case puts its actions on frame 2 and makes one tick to enter it. The clip has a child
// called "area" because the hitArea action finds its object by name.
TEST_F(Timeline, DeclarativeActions) {
  struct Case {
    const char* what;
    std::vector<rt::FrameAction> actions;
    std::function<void(rt::MovieClip&)> check;
  };
  std::vector<Case> cases = {
      {"hide", {act(K::Hide)}, [](rt::MovieClip& m) { EXPECT_FALSE(m.visible()); }},
      {"removeSelf", {act(K::RemoveSelf)}, [](rt::MovieClip& m) { EXPECT_FALSE(m.parent()); }},
      {"mouseOff",
       {act(K::MouseOff)},
       [](rt::MovieClip& m) { EXPECT_FALSE(m.mouseEnabled() || m.mouseChildren()); }},
      {"hitArea",
       {act(K::HitArea, "area")},
       [](rt::MovieClip& m) {
         ASSERT_TRUE(m.hitArea());
         EXPECT_EQ(m.hitArea()->name(), "area");
       }},
      {"gotoAndStop label",
       {act(K::GotoAndStop, "", 0, "last")},
       [](rt::MovieClip& m) {
         EXPECT_EQ(m.currentFrame(), 3);
         EXPECT_FALSE(m.isPlaying());
       }},
      {"gotoAndPlay number",
       {act(K::GotoAndPlay, "", 3)},
       [](rt::MovieClip& m) {
         EXPECT_EQ(m.currentFrame(), 3);
         EXPECT_TRUE(m.isPlaying());
       }},
  };
  rt::ClipDefinition area;
  area.name = "Area";
  rt::symbols().addClip(area);
  for (auto& c : cases) {
    rt::ClipDefinition d;
    // The same name is used in each pass, so the new definition has to take the place of the last
    // one for the case to test its own actions.
    d.name = "Acting";
    d.totalFrames = 3;
    d.labels = {{"last", 3}};
    rt::TimelineLayer l;
    l.keyframes = {kf(1, 3, "Area", "area")};
    d.layers = {l};
    d.actions[2] = c.actions;
    rt::symbols().addClip(d);
    auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Acting"));
    stage->tick();
    SCOPED_TRACE(c.what);
    c.check(*mc);
    // In the removeSelf case the clip has already left the stage, so removing it again is skipped.
    // The others are taken off so that later ticks don't move them.
    if (mc->parent()) stage->removeChild(mc);
  }
}

TEST_F(Timeline, FramesJumpingToEachOtherDoNotRecurseForever) {
  rt::ClipDefinition d;
  d.name = "PingPong";
  d.totalFrames = 3;
  // The tick enters frame 2, which jumps to 3, which jumps back to 2. The chain has to be broken
  // off, and the clip ends up stopped even though both actions ask it to play.
  d.actions[2] = {act(K::GotoAndPlay, "", 3)};
  d.actions[3] = {act(K::GotoAndPlay, "", 2)};
  rt::symbols().addClip(d);
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("PingPong"));
  stage->tick();
  EXPECT_FALSE(mc->isPlaying());
}

TEST_F(Timeline, ChildRemovedByCodeStaysAwayUntilANewPlacement) {
  auto mc = anim();
  auto box = mc->getChildByName("box");
  mc->removeChild(box);
  mc->gotoAndStop(2);
  // Frames 4 and 5 continue the box's placement from frames 1..3, since both keyframes use the
  // same symbol. Its removal by code therefore still holds.
  mc->gotoAndStop(5);  // same placement continues: not brought back
  EXPECT_FALSE(mc->getChildByName("box"));
  auto b = mc->getChildByName("b");
  mc->removeChild(b);
  // On layer 2 the change from "b" to "a" starts a new placement, so the removal of "b" has no
  // effect on it.
  mc->gotoAndStop(1);  // a new placement on layer 2: "a" comes
  EXPECT_TRUE(mc->getChildByName("a"));
}

TEST_F(Timeline, ClipRemovingItselfDuringTickIsSafe) {
  rt::ClipDefinition d;
  d.name = "Vanish";
  d.totalFrames = 2;
  d.actions[2] = {act(K::RemoveSelf), act(K::Sound, "gone")};
  rt::symbols().addClip(d);
  // The block below lets go of the test's own reference, which leaves the stage holding the clip.
  // The expired pointer afterwards shows that removal destroyed it, yet "gone" is logged, so the
  // clip must live until its action list is done.
  std::weak_ptr<rt::MovieClip> weak;
  {
    auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Vanish"));
    weak = mc;
  }
  stage->tick();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(sounds, (std::vector<std::string>{"gone"}));
  EXPECT_EQ(stage->numChildren(), 0);
}

class CodeClip : public rt::MovieClip {
 public:
  CodeClip() : MovieClip("Anim") {}
  std::shared_ptr<rt::DisplayObject> seenBox;
  int frameOneRuns = 0;

 protected:
  // This runs between two steps of creation: the children of frame 1 are already placed, and the
  // actions of frame 1 haven't run yet. That is why the box can be found here and a script added
  // for frame 1 still runs once.
  void onConstruct() override {
    seenBox = getChildByName("box");
    addFrameScript(1, [this] { ++frameOneRuns; });
  }
};

TEST_F(Timeline, CodeClassSeesItsChildrenAndFrameOneScript) {
  // The class is registered as "Hero" but plays the timeline of "Anim", so className() must give
  // the registered name and not the timeline's.
  rt::symbols().registerClass<CodeClip>("Hero");
  auto obj = rt::symbols().instantiate("Hero");
  auto hero = std::dynamic_pointer_cast<CodeClip>(obj);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->className(), "Hero");
  EXPECT_TRUE(hero->seenBox);
  EXPECT_EQ(hero->frameOneRuns, 1);
}

TEST_F(Timeline, LibraryErrors) {
  EXPECT_THROW(rt::symbols().instantiate("Nope"), rt::SymbolError);
  rt::ClipDefinition d;
  d.name = "Broken";
  d.totalFrames = 2;
  rt::TimelineLayer l;
  // This definition has three faults: a symbol that doesn't exist, a span covering frames 1..3 in
  // a two-frame clip, and a goto to an unknown label on frame 2. validate() has to report each of
  // them.
  l.keyframes = {kf(1, 3, "Missing", "m")};
  d.layers = {l};
  d.actions[2] = {act(K::GotoAndStop, "", 0, "ghost")};
  rt::symbols().addClip(d);
  auto problems = rt::symbols().validate();
  // Looks for a fragment in any of the messages, so their order and the wording around it don't
  // matter.
  auto mentions = [&](const std::string& s) {
    for (const auto& p : problems)
      if (p.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("unknown symbol 'Missing'"));
  EXPECT_TRUE(mentions("unknown label 'ghost'"));
  EXPECT_TRUE(mentions("outside 1..2"));
  // At run time the bad child is skipped and the bad goto reported, not thrown.
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Broken"));
  EXPECT_EQ(mc->numChildren(), 0);
  EXPECT_NO_THROW(stage->tick());
}

TEST_F(Timeline, SelfContainingClipFailsCleanly) {
  rt::ClipDefinition d;
  d.name = "Loop";
  rt::TimelineLayer l;
  // The clip places itself on its own first frame, so building it would go on without end unless
  // the library breaks the chain. The test asks only that this happens without an exception.
  l.keyframes = {kf(1, 1, "Loop", "again")};
  d.layers = {l};
  rt::symbols().addClip(d);
  EXPECT_NO_THROW(rt::symbols().instantiate("Loop"));
}

}  // namespace

TEST_F(Timeline, MaskLayerClipsItsLayerWhileBothArePlaced) {
  addBox("Art", 100, 100);
  addBox("Hole", 20, 20);
  rt::ClipDefinition d;
  d.name = "Masked";
  d.totalFrames = 3;
  rt::TimelineLayer art{1, "art", 2, {kf(1, 3, "Art", "art")}};
  // The hole is a 20 px box placed at 40,40, so masked art can be hit only within 40..60 on both
  // axes. It lasts two frames and the art three.
  rt::TimelineLayer hole{2, "hole", 0, {kf(1, 2, "Hole", "hole", 40, 40)}};
  d.layers = {art, hole};
  rt::symbols().addClip(d);
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Masked"));
  auto a = mc->getChildByName("art");
  auto h = mc->getChildByName("hole");
  ASSERT_TRUE(a && h);
  EXPECT_EQ(a->mask(), h);
  EXPECT_TRUE(h->isMask());
  // Only the hole takes touches on the masked art.
  EXPECT_EQ(stage->hitTarget(10, 10).get(), static_cast<rt::InteractiveObject*>(stage.get()));
  // The art is a plain shape, so a hit inside the hole goes to the clip that holds it.
  EXPECT_EQ(stage->hitTarget(45, 45).get(), static_cast<rt::InteractiveObject*>(mc.get()));
  mc->gotoAndStop(3);  // the mask layer has ended
  // On frame 3 the art goes on without the hole, so its mask must be released and not left
  // pointing at a removed object.
  EXPECT_EQ(a->mask(), nullptr);
}

TEST_F(Timeline, TimelineChildRemovingItselfOnItsFirstFrameLeavesItsParent) {
  rt::ClipDefinition guide;
  guide.name = "Guide";
  guide.totalFrames = 1;
  guide.actions[1] = {act(rt::FrameAction::Kind::Hide), act(rt::FrameAction::Kind::RemoveSelf)};
  rt::symbols().addClip(guide);
  rt::ClipDefinition d;
  d.name = "Holder";
  d.totalFrames = 3;
  d.layers = {rt::TimelineLayer{1, "guide", 0, {kf(1, 3, "Guide", "guide")}}};
  rt::symbols().addClip(d);
  // The guide's only frame runs while the holder is being built, so it asks to be removed in the
  // middle of its own placement. The holder must not put it back, either now or on the ticks that
  // follow.
  auto mc = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("Holder"));
  EXPECT_FALSE(mc->getChildByName("guide"));
  stage->tick();
  stage->tick();  // the same placement goes on: it stays away
  EXPECT_FALSE(mc->getChildByName("guide"));
}
