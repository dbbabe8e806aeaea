/*
 * Keeps the child list and each child's weak parent link in step, and sends the events that go
 * with a change. Adding first takes the child from its old parent through removeChild; removals
 * end in removeAtImpl, the step that edits the list without events. Listeners may reshape the
 * tree, so parents and positions are looked up again after they run. Drawing and bounds read the
 * same list in index order.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Canvas.h"
#include "platform/display/Stage.h"

namespace rt {

namespace {

void collectSubtree(const std::shared_ptr<DisplayObject>& o,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(o);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
    for (const auto& ch : c->children()) collectSubtree(ch, out);
}

// Sends a non-bubbling stage event to every object of the subtree, each only while it
// still is (or still is not) on a stage, since listeners may move things around.
void broadcastStageEvent(const std::shared_ptr<DisplayObject>& root, const char* type,
                         bool wantOnStage) {
  // The whole list is taken before the first event, so a listener that edits a child list cannot
  // upset the walk, and the shared pointers keep removed objects alive until the loop ends.
  std::vector<std::shared_ptr<DisplayObject>> all;
  collectSubtree(root, all);
  for (const auto& o : all) {
    if ((o->stage() != nullptr) != wantOnStage) continue;
    Event e(type, false);
    o->dispatchEvent(e);
  }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() = default;

void DisplayObjectContainer::addChildImpl(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) throw std::invalid_argument("addChild: child is null");
  if (child->is<Stage>()) throw std::invalid_argument("addChild: a Stage cannot be a child");
  // Starts at this and climbs, keeping the tree free of cycles; with one, the recursive drawing
  // and bounds walks would never end.
  for (const DisplayObject* p = this; p;) {
    if (p == child.get())
      throw std::invalid_argument("addChild: a container cannot hold itself or an ancestor");
    auto par = p->parent_.lock();
    p = par.get();
  }
  // Taken before anything changes: shared_from_this throws for a container on the stack or still
  // in its constructor.
  std::shared_ptr<DisplayObjectContainer> self;
  try {
    self = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
  } catch (const std::bad_weak_ptr&) {
    throw std::logic_error("addChild: the container must be held by a std::shared_ptr");
  }
  if (child->parent_.lock() == self) {
    // The child already counts in numChildren, so with 3 children an index of -1 or 7 gives 2. A
    // reorder sends no events.
    setChildIndex(child, index < 0 ? numChildren() - 1 : std::min(index, numChildren() - 1));
    return;
  }
  if (index > numChildren() && !child->parent_.lock())
    throw std::out_of_range("addChildAt: index out of range");
  if (auto old = child->parent_.lock()) {
    old->removeChild(child);
    // A REMOVED listener may have put it somewhere else already.
    if (auto again = child->parent_.lock()) {
      int i = again->getChildIndex(*child);
      if (i >= 0) again->removeAtImpl(static_cast<size_t>(i));
    }
  }
  if (index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
  // A negative index appends, as does one equal to the child count.
  size_t pos = index < 0 ? children_.size() : static_cast<size_t>(index);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(pos), child);
  child->parent_ = self;
  markChanged();
  child->dispatchEvent(Event(Event::ADDED, true));
  // An ADDED listener may already have moved the child on; then this call sends no stage event.
  if (child->parent_.lock() == self && stage())
    broadcastStageEvent(child, Event::ADDED_TO_STAGE, true);
}

// Callers must pass a valid index. The parent link is cleared before childRemoved, so the hook
// sees the child already detached.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeAtImpl(size_t index) {
  auto child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_.reset();
  markChanged();
  childRemoved(*child);
  return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(
    const std::shared_ptr<DisplayObject>& child) {
  if (!child) throw std::invalid_argument("removeChild: child is null");
  return removeChild(*child);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject& child) {
  int i = getChildIndex(child);
  if (i < 0) throw std::invalid_argument("removeChild: not a child of this container");
  // Events go out while the child is still in place, so REMOVED can bubble through this container;
  // keep holds the child even if a listener drops it.
  std::shared_ptr<DisplayObject> keep = children_[static_cast<size_t>(i)];
  keep->dispatchEvent(Event(Event::REMOVED, true));
  if (keep->stage()) broadcastStageEvent(keep, Event::REMOVED_FROM_STAGE, true);
  // Listeners may have removed or moved it meanwhile.
  i = getChildIndex(*keep);
  if (i >= 0) removeAtImpl(static_cast<size_t>(i));
  return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren())
    throw std::out_of_range("removeChildAt: index out of range");
  return removeChild(children_[static_cast<size_t>(index)]);
}

// endIndex is inclusive and clamped to the last child: with 5 children, (1, 3) removes three and
// (2, 99) removes indices 2 to 4. An empty container returns before any range check.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  if (children_.empty()) return;
  int last = std::min(endIndex, numChildren() - 1);
  if (beginIndex < 0 || beginIndex > last) {
    if (beginIndex == 0 && endIndex == 0x7fffffff) return;
    throw std::out_of_range("removeChildren: index out of range");
  }
  // removeChild runs listeners, so the range is copied first and children already gone are
  // skipped.
  std::vector<std::shared_ptr<DisplayObject>> doomed(children_.begin() + beginIndex,
                                                     children_.begin() + last + 1);
  for (const auto& c : doomed)
    if (getChildIndex(*c) >= 0) removeChild(c);
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
  int i = child ? getChildIndex(*child) : -1;
  if (i < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
  if (index < 0 || index >= numChildren())
    throw std::out_of_range("setChildIndex: index out of range");
  if (i == index) return;
  auto keep = children_[static_cast<size_t>(i)];
  // index is the position after the erase: moving A in [A, B, C, D] to 2 gives [B, C, D], then [B,
  // C, A, D].
  children_.erase(children_.begin() + i);
  children_.insert(children_.begin() + index, keep);
  markChanged();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren())
    throw std::out_of_range("getChildAt: index out of range");
  return children_[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(
    const std::string& name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject& obj) const {
  if (&obj == this) return true;
  for (auto p = obj.parent(); p; p = p->parent())
    if (p.get() == this) return true;
  return false;
}

void DisplayObjectContainer::draw(Canvas& canvas) const {
  for (const auto& child : children_) {
    if (child) canvas.drawChild(*child);
  }
}

Rectangle DisplayObjectContainer::localBounds(bool strokes) const {
  Rectangle r = contentBounds(strokes);
  for (const auto& c : children_) {
    // Child bounds come in the child's own space and are mapped by its matrix into this one.
    // Hidden children count too; empty ones are skipped, so their position alone adds nothing.
    Rectangle cb = c->localBounds(strokes);
    if (cb.isEmpty()) continue;
    r = r.unite(c->transformMatrix().transformRect(cb));
  }
  return r;
}

}  // namespace rt
