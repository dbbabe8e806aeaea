#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace rt

// Small look-ups shared by the growing screen's bars, panel and dialogs. Art places a text field
// as a caption shape whose instance carries the field's name, so a text look-up accepts the
// field itself or a holder whose first text field it is.
namespace cliputil {

std::shared_ptr<rt::DisplayObject> childAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::MovieClip> clipAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::TextField> textAt(const rt::DisplayObject& root, std::string_view path);
std::shared_ptr<rt::TextField> textOf(const std::shared_ptr<rt::DisplayObject>& obj);
// Writes the text when the field exists.
void setText(const rt::DisplayObject& root, std::string_view path, const std::string& text);
std::string textIn(const rt::DisplayObject& root, std::string_view path);

// The object takes no touches itself (its children still may).
void noTaps(const std::shared_ptr<rt::DisplayObject>& obj);
// Its children take no touches (a single tap target).
void noChildTaps(const std::shared_ptr<rt::DisplayObject>& obj);
void setChildTaps(const std::shared_ptr<rt::DisplayObject>& obj, bool on);

// Hidden and parked at x = -3000 like every hidden panel.
void park(const std::shared_ptr<rt::DisplayObject>& obj);

}  // namespace cliputil
