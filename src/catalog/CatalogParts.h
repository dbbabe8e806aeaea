#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace rt

// Small look-ups over the catalog's editor clips: children by dotted instance path, typed, and
// the tap settings the screens and dialogs give them. A missing child gives null; callers skip
// what the art lacks instead of failing (the symbol-needs check catches it in the tests).
namespace catalogparts {

std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::MovieClip> clip(const rt::DisplayObject& root, std::string_view path);
// The text field at the path, or the first caption of the shape at the path.
std::shared_ptr<rt::TextField> text(const rt::DisplayObject& root, std::string_view path);

// The object and its children take no taps.
void takeNoTaps(const std::shared_ptr<rt::DisplayObject>& obj);
// The object takes taps as a whole: its children take none.
void tapsAsWhole(const std::shared_ptr<rt::DisplayObject>& obj);

void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);
void gotoAndStop(const std::shared_ptr<rt::MovieClip>& clip, int frame);
void show(const std::shared_ptr<rt::DisplayObject>& obj, bool visible);

}  // namespace catalogparts
