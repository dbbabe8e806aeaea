/*
 * Checks how rt::EventDispatcher runs its listeners by recording each call in local vectors and
 * counters. The cases cover call order, listeners that share a key, and listener lists that change
 * while an event is being delivered. The rest pin lifetimes: a dispatcher destroyed by its own
 * listener, handles that outlive their dispatcher, and the static ENTER_FRAME broadcast, which
 * reaches listeners across separate dispatchers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"

using rt::Event;
using rt::EventDispatcher;

// Priorities are added out of order, so the result must come from sorting: 999999, 99, the two at
// 0 in the order they were added, then -999999.
TEST(EventDispatcher, HigherPriorityFirstThenOrderOfAddition) {
  EventDispatcher d;
  std::vector<int> seen;
  d.addEventListener(
      "x", [&](Event&) { seen.push_back(1); }, 0);
  d.addEventListener(
      "x", [&](Event&) { seen.push_back(2); }, 99);
  d.addEventListener(
      "x", [&](Event&) { seen.push_back(3); }, 0);
  d.addEventListener(
      "x", [&](Event&) { seen.push_back(4); }, -999999);
  d.addEventListener(
      "x", [&](Event&) { seen.push_back(5); }, 999999);
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, (std::vector<int>{5, 2, 1, 3, 4}));
}

TEST(EventDispatcher, SameKeyIsOneListener) {
  EventDispatcher d;
  int n = 0;
  int owner = 0;
  auto h1 = d.addEventListener("x", {&owner, 1}, [&](Event&) { ++n; });
  // The second add under the same key hands back the first listener's id and drops the new
  // callback. Replacing it would give n = 100, and keeping both would give 101.
  auto h2 = d.addEventListener("x", {&owner, 1}, [&](Event&) { n += 100; });
  EXPECT_EQ(h1.id(), h2.id());
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(n, 1);
}

TEST(EventDispatcher, MutationDuringDispatch) {
  EventDispatcher d;
  std::vector<int> seen;
  rt::ListenerHandle second;
  d.addEventListener("x", [&](Event&) {
    seen.push_back(1);
    second.remove();  // removed before its turn: does not run
    d.addEventListener("x", [&](Event&) { seen.push_back(9); });  // waits for the next event
  });
  second = d.addEventListener("x", [&](Event&) { seen.push_back(2); });
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, (std::vector<int>{1}));
  seen.clear();
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, (std::vector<int>{1, 9}));
}

TEST(EventDispatcher, DispatcherDestroyedByItsOwnListenerStopsCleanly) {
  auto d = std::make_unique<EventDispatcher>();
  int after = 0;
  d->addEventListener("x", [&](Event&) { d.reset(); });
  d->addEventListener("x", [&](Event&) { ++after; });
  // The first listener empties d during the call, so the dispatch goes through a plain pointer
  // taken beforehand.
  EventDispatcher* raw = d.get();
  raw->dispatchEvent(Event("x"));
  EXPECT_EQ(after, 0);
}

TEST(EventDispatcher, ScopedListenerRemovesOnDestruction) {
  EventDispatcher d;
  int n = 0;
  {
    rt::ScopedListener s = d.addEventListener("x", [&](Event&) { ++n; });
    d.dispatchEvent(Event("x"));
  }
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, HandleOutlivingDispatcherIsHarmless) {
  rt::ListenerHandle h;
  {
    EventDispatcher d;
    h = d.addEventListener("x", [](Event&) {});
    EXPECT_TRUE(h.active());
  }
  EXPECT_FALSE(h.active());
  h.remove();
}

TEST(EventDispatcher, EnterFrameBroadcastReachesEveryListenerAndSkipsTheDestroyed) {
  auto a = std::make_unique<EventDispatcher>();
  auto b = std::make_unique<EventDispatcher>();
  std::vector<char> seen;
  a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    seen.push_back('a');
    b.reset();
  });
  b->addEventListener(Event::ENTER_FRAME, [&](Event&) { seen.push_back('b'); });
  EventDispatcher::broadcast(Event(Event::ENTER_FRAME));
  EXPECT_EQ(seen, (std::vector<char>{'a'}));
  // Destroying b already took its listener off the broadcast list; dropping a's as well must bring
  // the count to zero.
  a->removeAllEventListeners();
  EXPECT_EQ(EventDispatcher::broadcastListenerCount(Event::ENTER_FRAME), 0u);
}
