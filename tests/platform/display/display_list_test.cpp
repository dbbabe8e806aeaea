/*
 * Exercises the display tree: adding, moving and removing children, the events this sends, and
 * dispatch from a target up through its ancestors. A parent owns its children, while a child's
 * link back is weak, so a dropped parent leaves the child as its own root. The event tests mostly
 * log a string per listener call and compare the whole log, which checks order as well as absence.
 * Several listeners alter the tree or the listener lists during a dispatch, to fix what such
 * changes may affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Display.h"

namespace {

using rt::Event;

std::shared_ptr<rt::Sprite> named(const std::string& n) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(n);
  return s;
}

TEST(DisplayList, ReparentKeepsIdentityAndSendsEventsInOrder) {
  auto stage = std::make_shared<rt::Stage>();
  auto a = stage->addChild(named("a"));
  auto b = named("b");  // off stage
  auto child = a->addChild(named("child"));
  auto grand = child->addChild(named("grand"));
  std::vector<std::string> log;
  for (auto& o : {std::static_pointer_cast<rt::DisplayObject>(child),
                  std::static_pointer_cast<rt::DisplayObject>(grand)}) {
    for (const char* t :
         {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
      o->addEventListener(t, [&log, name = o->name(), t](Event& e) {
        // An event that bubbles also reaches the ancestors of its target, so this keeps just those
        // aimed at the object itself.
        if (e.currentTarget == e.target) log.push_back(name + ":" + t);
      });
  }
  // Moving to another parent removes first and adds second. b is off stage, so the stage events
  // here are removals, and grand gets one although its own parent stays the same.
  b->addChild(child);
  EXPECT_EQ(child->parent(), b);
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(child->getChildAt(0), grand);
  EXPECT_EQ(log, (std::vector<std::string>{"child:removed", "child:removedFromStage",
                                           "grand:removedFromStage", "child:added"}));
  log.clear();
  // child and grand keep their parents, so they hear that they are on stage but get no added event
  // of their own.
  stage->addChild(b);
  EXPECT_EQ(log, (std::vector<std::string>{"child:addedToStage", "grand:addedToStage"}));
  EXPECT_EQ(grand->stage(), stage);
  // The root is the topmost object below the stage, not the stage itself.
  EXPECT_EQ(grand->root(), b);
}

TEST(DisplayList, ChildIndexOperations) {
  auto c = std::make_shared<rt::Sprite>();
  auto x = c->addChild(named("x"));
  auto y = c->addChild(named("y"));
  // The order is now z, x, y. Moving z to index 2 gives x, y, z, and adding x again gives y, z, x,
  // which is why y is removed at index 0.
  auto z = c->addChildAt(named("z"), 0);
  EXPECT_EQ(c->getChildIndex(z), 0);
  EXPECT_EQ(c->getChildIndex(y), 2);
  c->setChildIndex(z, 2);
  EXPECT_EQ(c->getChildAt(2), z);
  c->addChild(x);  // already a child: moves to the top
  EXPECT_EQ(c->getChildAt(2), x);
  EXPECT_EQ(c->getChildByName("y"), y);
  EXPECT_EQ(c->getChildByName("nobody"), nullptr);
  EXPECT_TRUE(c->contains(*x));
  EXPECT_TRUE(c->contains(*c));
  EXPECT_EQ(c->removeChildAt(0), y);
  c->removeChildren();
  EXPECT_EQ(c->numChildren(), 0);
  EXPECT_EQ(x->parent(), nullptr);
}

TEST(DisplayList, Errors) {
  auto c = std::make_shared<rt::Sprite>();
  auto k = c->addChild(named("k"));
  EXPECT_THROW(c->addChild(std::shared_ptr<rt::Sprite>()), std::invalid_argument);
  EXPECT_THROW(c->addChild(c), std::invalid_argument);
  // Together with the line above, this keeps the tree free of cycles, on which a walk up the
  // parents would not end.
  EXPECT_THROW(k->addChild(c), std::invalid_argument);  // an ancestor
  EXPECT_THROW(c->removeChild(named("stranger")), std::invalid_argument);
  EXPECT_THROW(c->getChildAt(1), std::out_of_range);
  EXPECT_THROW(c->getChildAt(-1), std::out_of_range);
  EXPECT_THROW(c->addChildAt(named("far"), 5), std::out_of_range);
  EXPECT_THROW(c->setChildIndex(k, 3), std::out_of_range);
  EXPECT_THROW(k->setMask(c), std::invalid_argument);
  auto m1 = named("m1"), m2 = named("m2");
  m1->setMask(m2);
  // m2 already masks m1, so this would make the two mask each other.
  EXPECT_THROW(m2->setMask(m1), std::invalid_argument);
  EXPECT_THROW(c->setHitArea(c), std::invalid_argument);
  // No shared_ptr owns this object, so a child could not be given a weak link to it as its parent.
  rt::Sprite onStack;
  EXPECT_THROW(onStack.addChild(named("x")), std::logic_error);
}

TEST(DisplayList, WeakParentAfterParentIsDropped) {
  auto child = named("child");
  {
    auto parent = std::make_shared<rt::Sprite>();
    // The child does not keep its parent alive: the block holds the one owner, which goes at the
    // closing brace.
    parent->addChild(child);
    EXPECT_TRUE(child->parent());
  }
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->stage(), nullptr);
  EXPECT_EQ(child->root(), child);
  EXPECT_DOUBLE_EQ(child->localToGlobal({1, 2}).x, 1);  // no dangling walk up
}

TEST(DisplayList, RemovedAndDroppedObjectIsDestroyed) {
  auto stage = std::make_shared<rt::Stage>();
  std::weak_ptr<rt::Sprite> w;
  {
    auto s = stage->addChild(named("s"));
    w = s;
  }
  EXPECT_FALSE(w.expired());
  // The stage was the last owner. The returned pointer is not kept, so the object is gone once
  // this statement ends.
  stage->removeChildAt(0);
  EXPECT_TRUE(w.expired());
}

TEST(DisplayList, BubblingPriorityAndStopPropagation) {
  auto stage = std::make_shared<rt::Stage>();
  auto outer = stage->addChild(named("outer"));
  auto inner = outer->addChild(named("inner"));
  std::vector<std::string> log;
  // Makes a listener that logs a fixed name. The name is copied because the argument is a
  // temporary, while the log is shared by reference.
  auto rec = [&](const std::string& s) { return [&log, s](Event&) { log.push_back(s); }; };
  inner->addEventListener("ping", rec("inner0"), 0);
  // Added second but called first: a higher priority goes ahead of the order of adding.
  inner->addEventListener("ping", rec("inner5"), 5);
  outer->addEventListener("ping", rec("outer"));
  stage->addEventListener("ping", rec("stage"));
  inner->dispatchEvent(Event("ping", true));
  EXPECT_EQ(log, (std::vector<std::string>{"inner5", "inner0", "outer", "stage"}));

  log.clear();
  // Priority 10 makes this run before the listener that logs outer, so that entry shows that its
  // own object's remaining listeners still get their turn.
  outer->addEventListener(
      "ping", [](Event& e) { e.stopPropagation(); }, 10);
  inner->dispatchEvent(Event("ping", true));
  // stopPropagation lets the rest of outer's listeners run, but the stage hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"inner5", "inner0", "outer"}));

  log.clear();
  inner->dispatchEvent(Event("ping", false));
  EXPECT_EQ(log, (std::vector<std::string>{"inner5", "inner0"}));
}

TEST(DisplayList, ListenersChangedWhileAnEventBubbles) {
  auto stage = std::make_shared<rt::Stage>();
  auto outer = stage->addChild(named("outer"));
  auto inner = outer->addChild(named("inner"));
  std::vector<std::string> log;
  // The handle stands for this one listener, which lets inner cancel it without touching the other
  // on the same object.
  rt::ListenerHandle outerFirst =
      outer->addEventListener("ping", [&](Event&) { log.push_back("outer-1"); });
  outer->addEventListener("ping", [&](Event&) { log.push_back("outer-2"); });
  inner->addEventListener("ping", [&](Event&) {
    log.push_back("inner");
    outerFirst.remove();  // removed before its turn: skipped
    outer->addEventListener(
        "ping", [&](Event&) { log.push_back("outer-late"); }, 100);
  });
  inner->dispatchEvent(Event("ping", true));
  // Each object's listeners are read when the event reaches it: the late one, added to an
  // object not reached yet, hears this event, in priority order.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer-late", "outer-2"}));
}

TEST(DisplayList, TargetRemovedAndDroppedDuringItsOwnEvent) {
  auto stage = std::make_shared<rt::Stage>();
  auto panel = stage->addChild(named("panel"));
  auto button = panel->addChild(named("button"));
  std::weak_ptr<rt::Sprite> weak = button;
  std::vector<std::string> log;
  // raw is a plain pointer on purpose: a shared_ptr captured by a listener stored in the button
  // would make it own itself, and weak would not expire.
  button->addEventListener("tap", [&, raw = button.get()](Event& e) {
    panel->removeChild(*raw);  // the last owner lets go while its listener runs
    log.push_back("button");
    // targetObject needs no prefix because it is found through the namespace of its argument.
    EXPECT_EQ(targetObject(e).get(), raw);
  });
  button->addEventListener("tap", [&](Event&) { log.push_back("button-2"); });
  panel->addEventListener("tap", [&](Event&) { log.push_back("panel"); });
  button.reset();
  // The temporary from lock() also owns the button until this statement ends, so expiry is checked
  // afterwards.
  weak.lock()->dispatchEvent(Event("tap", true));
  // The path was fixed when the dispatch began, and held alive until it ended.
  EXPECT_EQ(log, (std::vector<std::string>{"button", "button-2", "panel"}));
  EXPECT_TRUE(weak.expired());
}

TEST(DisplayList, ListenersChangingTheTreeDuringAdded) {
  auto stage = std::make_shared<rt::Stage>();
  auto box = named("box");
  auto other = stage->addChild(named("other"));
  // Runs inside the stage's addChild. The parent test is true for that first add and false for the
  // added event that the move to other sends, so the listener does not repeat itself.
  box->addEventListener(Event::ADDED, [&](Event&) {
    // Moves itself elsewhere at once: the first add must not resurrect it.
    if (box->parent() == stage) other->addChild(box);
  });
  stage->addChild(box);
  EXPECT_EQ(box->parent(), other);
  // An object that is not a child gives -1 here, not an exception.
  EXPECT_EQ(stage->getChildIndex(box), -1);
}

TEST(DisplayList, TypeTests) {
  // Held by its base type, so the checks below depend on the object's real class: as gives null
  // where it does not fit.
  std::shared_ptr<rt::DisplayObject> o = std::make_shared<rt::MovieClip>();
  EXPECT_TRUE(o->as<rt::Sprite>());
  EXPECT_TRUE(o->is<rt::InteractiveObject>());
  EXPECT_FALSE(o->as<rt::Shape>());
  EXPECT_FALSE(o->is<rt::Stage>());
}

TEST(DisplayList, TreeDumpAndPaths) {
  auto stage = std::make_shared<rt::Stage>();
  auto panel = stage->addChild(named("panel"));
  panel->setX(12.5);
  auto clip = panel->addChild(std::make_shared<rt::MovieClip>());
  clip->setName("clip");
  clip->setVisible(false);
  clip->setY(-3);
  panel->addChild(std::make_shared<rt::Shape>());
  // Each level indents by two spaces, a dash stands for a missing name, and hidden objects are
  // listed too.
  EXPECT_EQ(rt::displayTreeText(*stage),
            "- Stage visible 0,0\n"
            "  panel Sprite visible 12.5,0\n"
            "    clip MovieClip 1/1 hidden 0,-3\n"
            "    - Shape visible 0,0\n");
  // Paths start below the given object and join names with dots. A step that finds no child gives
  // null, also when the path runs on past the last object.
  EXPECT_EQ(rt::findByPath(*stage, "panel.clip"), clip);
  EXPECT_EQ(rt::findByPath(*stage, "panel.none"), nullptr);
  EXPECT_EQ(rt::findByPath(*stage, "panel.clip.deeper"), nullptr);
}

}  // namespace
