/*
 * Wraps path look-ups and small display changes so that a part the art lacks turns into a null or
 * a skipped step. The path versions find the object and hand it to the pointer versions, where the
 * null check or cast sits. No state is kept here.
 */
#include "growing/ClipUtil.h"

#include "platform/display/DisplayTree.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace cliputil {

std::shared_ptr<rt::DisplayObject> childAt(const rt::DisplayObject& root, std::string_view path) {
  return rt::findByPath(root, path);
}

std::shared_ptr<rt::MovieClip> clipAt(const rt::DisplayObject& root, std::string_view path) {
  // Null means either that nothing is at the path or that the object there is no MovieClip.
  return std::dynamic_pointer_cast<rt::MovieClip>(rt::findByPath(root, path));
}

std::shared_ptr<rt::TextField> textOf(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (!obj) return nullptr;
  if (auto tf = std::dynamic_pointer_cast<rt::TextField>(obj)) return tf;
  // Looks one level down only, in child order; a field nested deeper is not found, and with two
  // fields the first is taken.
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj))
    for (const auto& ch : c->children())
      if (auto tf = std::dynamic_pointer_cast<rt::TextField>(ch)) return tf;
  return nullptr;
}

std::shared_ptr<rt::TextField> textAt(const rt::DisplayObject& root, std::string_view path) {
  return textOf(rt::findByPath(root, path));
}

void setText(const rt::DisplayObject& root, std::string_view path, const std::string& text) {
  setText(textAt(root, path), text);
}

void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
  if (field) field->setText(text);
}

std::string textIn(const rt::DisplayObject& root, std::string_view path) {
  auto tf = textAt(root, path);
  // An absent field and an empty one both read as "", so this can't be used to test whether a
  // field exists.
  return tf ? tf->text() : std::string();
}

void gotoAndStop(const std::shared_ptr<rt::MovieClip>& clip, int frame) {
  if (clip) clip->gotoAndStop(frame);
}

void show(const std::shared_ptr<rt::DisplayObject>& obj, bool visible) {
  if (obj) obj->setVisible(visible);
}

void noTaps(const std::shared_ptr<rt::DisplayObject>& obj) {
  // Casting a null pointer gives null, so this one test covers both a missing object and one that
  // takes no input.
  if (auto io = std::dynamic_pointer_cast<rt::InteractiveObject>(obj)) io->setMouseEnabled(false);
}

void noChildTaps(const std::shared_ptr<rt::DisplayObject>& obj) {
  setChildTaps(obj, false);
}

void setChildTaps(const std::shared_ptr<rt::DisplayObject>& obj, bool on) {
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj)) c->setMouseChildren(on);
}

void takeNoTaps(const std::shared_ptr<rt::DisplayObject>& obj) {
  noTaps(obj);
  noChildTaps(obj);
}

void park(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (!obj) return;
  obj->setVisible(false);
  // The old x is lost while y is kept, so whoever shows the object again has to set x as well.
  obj->setX(-3000);
}

}  // namespace cliputil
