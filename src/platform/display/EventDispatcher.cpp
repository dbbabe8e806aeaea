/*
 * Stores listeners per dispatcher and delivers events to them in two ways. dispatchEvent starts at
 * one target and, for bubbling events, follows bubbleParent outwards; broadcast goes to every
 * dispatcher listed for the event's type in a process-wide registry, without bubbling. Both end in
 * invokeListeners. Listeners may remove others, or destroy dispatchers, while they run, so the
 * code works on copies and checks ids, serials and alive tokens before going on. The registry and
 * counters have no locking, so use must stay on one thread.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace rt {

namespace {

uint64_t g_nextId = 1;
uint64_t g_nextOrder = 1;
uint64_t g_nextSerial = 1;

// Types named here are tracked in the registry; broadcasting another type finds no list and does
// nothing.
bool isBroadcastType(const std::string& type) {
  return type == Event::ENTER_FRAME;
}

struct BroadcastRegistry {
  // Per type, the listening dispatchers in order of registration, by serial.
  std::map<std::string, std::vector<std::pair<uint64_t, EventDispatcher*>>> byType;
  // Serials are not reused, while a new dispatcher may get the address of a destroyed one, so
  // lists are matched by serial.
  std::unordered_map<const EventDispatcher*, uint64_t> serialOf;
  std::unordered_map<uint64_t, EventDispatcher*> live;
};

// Built on first use, inside the first dispatcher's constructor, so it is ready for static
// dispatchers and is destroyed after them.
BroadcastRegistry& registry() {
  static BroadcastRegistry r;
  return r;
}

}  // namespace

void ListenerHandle::remove() {
  // The token shows that the dispatcher still exists; without it dispatcher_ may dangle. Clearing
  // both fields makes a second call do nothing.
  if (auto a = alive_.lock()) {
    dispatcher_->removeById(id_);
  }
  alive_.reset();
  dispatcher_ = nullptr;
}

bool ListenerHandle::active() const {
  if (alive_.expired() || dispatcher_ == nullptr) return false;
  for (const auto& e : dispatcher_->entries_)
    if (e.id == id_) return true;
  return false;
}

EventDispatcher::EventDispatcher() : alive_(std::make_shared<int>(0)) {
  auto& r = registry();
  uint64_t s = g_nextSerial++;
  r.serialOf[this] = s;
  r.live[s] = this;
}

EventDispatcher::~EventDispatcher() {
  auto& r = registry();
  auto it = r.serialOf.find(this);
  if (it != r.serialOf.end()) {
    uint64_t s = it->second;
    r.live.erase(s);
    r.serialOf.erase(it);
    for (auto& [type, list] : r.byType)
      std::erase_if(list, [s](const auto& p) { return p.first == s; });
  }
}

ListenerHandle EventDispatcher::addEventListener(const std::string& type, Listener fn,
                                                 int priority) {
  return addEventListener(type, ListenerKey{}, std::move(fn), priority);
}

ListenerHandle EventDispatcher::addEventListener(const std::string& type, ListenerKey key,
                                                 Listener fn, int priority) {
  if (key.valid()) {
    // Adding the same type and key again returns the existing handle; the new function and
    // priority are dropped.
    for (const auto& e : entries_)
      if (e.type == type && e.key == key) return ListenerHandle(alive_, this, e.id);
  }
  // The function sits in a shared pointer so that a running dispatch can keep it alive after its
  // entry is erased.
  Entry e{g_nextId++, type,          key,
          priority,   g_nextOrder++, std::make_shared<Listener>(std::move(fn))};
  uint64_t id = e.id;
  // Keep entries sorted: priority descending, then order of addition.
  auto pos = std::find_if(entries_.begin(), entries_.end(),
                          [&](const Entry& x) { return x.priority < priority; });
  entries_.insert(pos, std::move(e));
  if (isBroadcastType(type)) noteBroadcastType(type);
  return ListenerHandle(alive_, this, id);
}

void EventDispatcher::removeEventListener(const ListenerHandle& h) {
  if (h.dispatcher_ == this) removeById(h.id_);
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerKey key) {
  if (!key.valid()) return;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.type == type && e.key == key; });
  if (it != entries_.end()) removeById(it->id);
}

void EventDispatcher::removeById(uint64_t id) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  // Copied because the erase destroys the entry, and the registry may be updated only afterwards,
  // when hasEventListener no longer sees it.
  std::string type = it->type;
  entries_.erase(it);
  if (isBroadcastType(type)) forgetBroadcastTypeIfUnused(type);
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
  std::erase_if(entries_, [&](const Entry& e) { return e.type == type; });
  if (isBroadcastType(type)) forgetBroadcastTypeIfUnused(type);
}

void EventDispatcher::removeAllEventListeners() {
  // The types are gathered before the clear, which would lose them; a repeated type is harmless.
  std::vector<std::string> types;
  for (const auto& e : entries_)
    if (isBroadcastType(e.type)) types.push_back(e.type);
  entries_.clear();
  for (const auto& t : types) forgetBroadcastTypeIfUnused(t);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d != nullptr; d = d->bubbleParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

void EventDispatcher::invokeListeners(Event& e) {
  // Snapshot: listeners added now wait for the next event; removed ones are
  // skipped by checking they are still registered before each call.
  std::vector<std::pair<uint64_t, std::shared_ptr<Listener>>> snap;
  for (const auto& en : entries_)
    if (en.type == e.type) snap.emplace_back(en.id, en.fn);
  if (snap.empty()) return;
  std::weak_ptr<int> alive = alive_;
  e.currentTarget = this;
  for (auto& [id, fn] : snap) {
    // A listener may have destroyed this dispatcher, so this check must come before entries_ is
    // touched.
    if (alive.expired()) return;
    bool still = std::any_of(entries_.begin(), entries_.end(),
                             [id = id](const Entry& x) { return x.id == id; });
    if (!still) continue;
    (*fn)(e);
    if (e.immediatePropagationStopped()) break;
  }
}

// The path is fixed before the first listener runs, so moving the target during the dispatch does
// not reroute bubbling. A dispatcher whose keepAlive gives null is not held, hence the token check
// at each step. Only the propagation flags are reset: an event already default-prevented stays so
// when reused, and the result is false.
bool EventDispatcher::dispatchEvent(Event& e) {
  e.resetPropagation();
  e.target = this;
  // Hold every object on the path for the whole dispatch.
  std::vector<std::shared_ptr<EventDispatcher>> hold;
  std::vector<std::weak_ptr<int>> alive;
  std::vector<EventDispatcher*> path;
  for (EventDispatcher* d = this; d != nullptr; d = e.bubbles ? d->bubbleParent() : nullptr) {
    path.push_back(d);
    if (auto k = d->keepAlive()) hold.push_back(std::move(k));
    alive.push_back(d->alive_);
  }
  for (size_t i = 0; i < path.size(); ++i) {
    if (alive[i].expired()) break;
    path[i]->invokeListeners(e);
    if (e.propagationStopped()) break;
  }
  e.currentTarget = nullptr;
  return !e.isDefaultPrevented();
}

void EventDispatcher::noteBroadcastType(const std::string& type) {
  auto& r = registry();
  uint64_t s = r.serialOf[this];
  auto& list = r.byType[type];
  // A dispatcher is listed once however many listeners it has, and keeps its place until its last
  // one for the type goes.
  for (const auto& p : list)
    if (p.first == s) return;
  list.emplace_back(s, this);
}

void EventDispatcher::forgetBroadcastTypeIfUnused(const std::string& type) {
  if (hasEventListener(type)) return;
  auto& r = registry();
  auto it = r.byType.find(type);
  if (it == r.byType.end()) return;
  uint64_t s = r.serialOf[this];
  std::erase_if(it->second, [s](const auto& p) { return p.first == s; });
}

void EventDispatcher::broadcast(Event& e) {
  auto& r = registry();
  auto it = r.byType.find(e.type);
  if (it == r.byType.end()) return;
  // Copied because listeners may change the list; dispatchers added now wait for the next
  // broadcast.
  auto snap = it->second;
  for (const auto& [serial, ptr] : snap) {
    auto lv = r.live.find(serial);
    if (lv == r.live.end()) continue;
    EventDispatcher* d = lv->second;
    auto hold = d->keepAlive();
    // Reset for each dispatcher, so stopImmediatePropagation skips only the remaining listeners of
    // the current one.
    e.resetPropagation();
    e.target = d;
    d->invokeListeners(e);
  }
  e.target = nullptr;
  e.currentTarget = nullptr;
}

// Counts dispatchers, not listeners: one with three ENTER_FRAME listeners adds 1.
size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
  auto& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? 0 : it->second.size();
}

}  // namespace rt
