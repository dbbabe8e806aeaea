/*
 * Finds parts of a clip tree by path and changes them only when they exist, so a look-up can be
 * passed straight to a setter even if the artwork lacks that part.
 */
#include "catalog/CatalogParts.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace catalogparts {

std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObject& root, std::string_view path) {
  return rt::findByPath(root, path);
}

// Null means either that nothing lies at the path or that it is no movie clip.
std::shared_ptr<rt::MovieClip> clip(const rt::DisplayObject& root, std::string_view path) {
  return std::dynamic_pointer_cast<rt::MovieClip>(child(root, path));
}

std::shared_ptr<rt::TextField> text(const rt::DisplayObject& root, std::string_view path) {
  auto obj = child(root, path);
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(obj)) return field;
  // A text drawn with its frame comes as the caption of a shape.
  auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj);
  // Only direct children are searched and the first field wins; a field nested deeper is not
  // found.
  if (!box) return nullptr;
  for (const auto& c : box->children())
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(c)) return field;
  return nullptr;
}

void takeNoTaps(const std::shared_ptr<rt::DisplayObject>& obj) {
  // A container needs both settings: the first stops taps on itself, the second those on its
  // children.
  if (auto io = std::dynamic_pointer_cast<rt::InteractiveObject>(obj)) io->setMouseEnabled(false);
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj))
    c->setMouseChildren(false);
}

// The container itself stays enabled, so a tap on a child arrives as a tap on the whole.
void tapsAsWhole(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj))
    c->setMouseChildren(false);
}

void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
  if (field) field->setText(text);
}

void gotoAndStop(const std::shared_ptr<rt::MovieClip>& clip, int frame) {
  if (clip) clip->gotoAndStop(frame);
}

void show(const std::shared_ptr<rt::DisplayObject>& obj, bool visible) {
  if (obj) obj->setVisible(visible);
}

}  // namespace catalogparts
