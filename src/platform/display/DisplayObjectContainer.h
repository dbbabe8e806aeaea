#pragma once

// rt::DisplayObjectContainer: an interactive object with an ordered child list (index 0 at
// the bottom). The container must itself be held by a std::shared_ptr.
//   addChild(c), addChildAt(c, i)   reparents c if it has a parent; returns c (typed)
//   removeChild(c), removeChildAt(i), removeChildren(begin = 0, end = last)
//   setChildIndex(c, i), getChildIndex(c), getChildAt(i), numChildren(), children()
//   contains(c) (c is this or a descendant), getChildByName(name) (first match, direct
//   children only)
//   mouseChildren()/setMouseChildren(): false makes this container the target for hits on
//   any of its descendants.
// Events: ADDED (bubbles) on the child after it is inserted, then ADDED_TO_STAGE on it and
// every descendant when the container is on a stage; REMOVED (bubbles) and
// REMOVED_FROM_STAGE before removal. Listeners may change the tree while these run.
// Errors (std::invalid_argument / std::out_of_range): adding null, this or an ancestor;
// removing a non-child; an index out of range.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
 public:
  DisplayObjectContainer() { setClassName("DisplayObjectContainer"); }
  ~DisplayObjectContainer() override;

  template <class T>
  std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
    addChildImpl(child, -1);
    return child;
  }
  template <class T>
  std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
    addChildImpl(child, index);
    return child;
  }
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
  void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
  int getChildIndex(const DisplayObject& child) const;  // -1 if not a child
  int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
    return child ? getChildIndex(*child) : -1;
  }
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
  int numChildren() const { return static_cast<int>(children_.size()); }
  bool contains(const DisplayObject& obj) const;
  bool contains(const std::shared_ptr<DisplayObject>& obj) const { return obj && contains(*obj); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // Draws the children, bottom first.
  void draw(Canvas& canvas) const override;

 protected:
  Rectangle localBounds(bool strokes) const override;
  // Called after a child left this container (by code or by the timeline).
  virtual void childRemoved(const DisplayObject& /*child*/) {}
  void addChildImpl(std::shared_ptr<DisplayObject> child, int index);

 private:
  friend class MovieClip;
  std::shared_ptr<DisplayObject> removeAtImpl(size_t index);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

}  // namespace rt
