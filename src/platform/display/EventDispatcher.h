#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace rt {

using Listener = std::function<void(Event&)>;

// Identity of a listener for "the same listener added twice is one listener":
// callers that add the same handler from several places pass the same key
// (usually their own address and a small tag). A default key never matches.
struct ListenerKey {
  const void* owner = nullptr;
  int tag = 0;
  bool valid() const { return owner != nullptr; }
  bool operator==(const ListenerKey&) const = default;
};

class EventDispatcher;

// Names one registration. Removing through a handle whose dispatcher is gone,
// or removing twice, does nothing.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  void remove();
  bool active() const;
  uint64_t id() const { return id_; }

 private:
  friend class EventDispatcher;
  ListenerHandle(std::weak_ptr<int> alive, EventDispatcher* d, uint64_t id)
      : alive_(std::move(alive)), dispatcher_(d), id_(id) {}
  std::weak_ptr<int> alive_;
  EventDispatcher* dispatcher_ = nullptr;
  uint64_t id_ = 0;
};

// A handle that removes its listener when it goes out of scope: for handlers
// that capture an object which may be destroyed before the dispatcher.
class ScopedListener {
 public:
  ScopedListener() = default;
  ScopedListener(ListenerHandle h) : h_(std::move(h)) {}  // NOLINT: implicit by design
  ScopedListener(ScopedListener&& o) noexcept : h_(std::move(o.h_)) { o.h_ = {}; }
  ScopedListener& operator=(ScopedListener&& o) noexcept {
    if (this != &o) {
      h_.remove();
      h_ = std::move(o.h_);
      o.h_ = {};
    }
    return *this;
  }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;
  ~ScopedListener() { h_.remove(); }
  void reset() { h_.remove(); }
  ListenerHandle& handle() { return h_; }

 private:
  ListenerHandle h_;
};

// Listener table with priorities: higher priority runs first, equal priorities
// in the order they were added. Listeners may be added or removed while an
// event is being dispatched: one added during a dispatch first hears the next
// event; one removed before its turn does not run.
//
// Events with `bubbles` set travel from the target up through `bubbleParent()`
// (display objects override it with their parent).
//
// ENTER_FRAME (and any other type marked broadcast) goes to every dispatcher
// that listens for it, wherever it is: see `broadcast`.
class EventDispatcher {
 public:
  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerHandle addEventListener(const std::string& type, Listener fn, int priority = 0);
  // With a key: a second add of the same key for the same type is ignored and
  // returns the first registration's handle.
  ListenerHandle addEventListener(const std::string& type, ListenerKey key, Listener fn,
                                  int priority = 0);
  void removeEventListener(const ListenerHandle& h);
  void removeEventListener(const std::string& type, ListenerKey key);
  void removeAllEventListeners(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;
  // True if this object or an ancestor on the bubbling path listens.
  bool willTrigger(const std::string& type) const;

  // Dispatches to this object and, for bubbling events, its ancestors.
  // Returns false when a listener called preventDefault.
  bool dispatchEvent(Event& e);
  bool dispatchEvent(Event&& e) { return dispatchEvent(e); }

  // Sends `e` to every live dispatcher that listens for its type, in order of
  // their first registration for it. Used for ENTER_FRAME.
  static void broadcast(Event& e);
  static void broadcast(Event&& e) { broadcast(e); }
  static size_t broadcastListenerCount(const std::string& type);

  // The owner that keeps this object alive during a dispatch, if it is held by
  // a shared_ptr (display objects are); may be null.
  virtual std::shared_ptr<EventDispatcher> keepAlive() { return nullptr; }
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

  // Runs this object's own listeners for `e` (no bubbling).
  void invokeListeners(Event& e);

 private:
  struct Entry {
    uint64_t id;
    std::string type;
    ListenerKey key;
    int priority;
    uint64_t order;
    std::shared_ptr<Listener> fn;
  };
  friend class ListenerHandle;
  void removeById(uint64_t id);
  void noteBroadcastType(const std::string& type);
  void forgetBroadcastTypeIfUnused(const std::string& type);

  std::vector<Entry> entries_;
  std::shared_ptr<int> alive_;
};

}  // namespace rt
