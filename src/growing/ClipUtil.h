#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

// Small look-ups over editor clips, shared by the growing screen, the catalog and their dialogs.
// A missing child gives null; callers skip what the art lacks instead of failing (the
// symbol-needs check catches it in the tests). Art places a text field as a caption shape whose
// instance carries the field's name, so a text look-up accepts the field itself or a holder whose
// first text field it is.
namespace cliputil {

// Children by dotted instance path below root ("a.b.c").
std::shared_ptr<rt::DisplayObject> childAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::MovieClip> clipAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::TextField> textAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::TextField> textOf(const std::shared_ptr<rt::DisplayObject>& obj);

// The direct child of that name as a T: null when there is none, it is no T, or the holder is
// missing.
template <class T = rt::DisplayObject>
std::shared_ptr<T> childAs(const rt::DisplayObjectContainer& holder, const std::string& name) {
  return std::dynamic_pointer_cast<T>(holder.getChildByName(name));
}
template <class T = rt::DisplayObject>
std::shared_ptr<T> childAs(const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                           const std::string& name) {
  return holder ? childAs<T>(*holder, name) : nullptr;
}

// Writes the text when the field exists.
void setText(const rt::DisplayObject& root, std::string_view path, const std::string& text);
void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);
std::string textIn(const rt::DisplayObject& root, std::string_view path);

// Null-safe steps on a part the art may lack.
void gotoAndStop(const std::shared_ptr<rt::MovieClip>& clip, int frame);
void show(const std::shared_ptr<rt::DisplayObject>& obj, bool visible);

// The object takes no touches itself (its children still may).
void noTaps(const std::shared_ptr<rt::DisplayObject>& obj);
// Its children take no touches: the object answers taps as a whole (a single tap target).
void noChildTaps(const std::shared_ptr<rt::DisplayObject>& obj);
void setChildTaps(const std::shared_ptr<rt::DisplayObject>& obj, bool on);
// Neither the object nor its children take touches.
void takeNoTaps(const std::shared_ptr<rt::DisplayObject>& obj);

// Hidden and parked at x = -3000 like every hidden panel.
void park(const std::shared_ptr<rt::DisplayObject>& obj);

}  // namespace cliputil
