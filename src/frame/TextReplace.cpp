/*
 * Substitutes placeholders in a copy of the base text, so repeated calls never build on earlier
 * results.
 */
#include "frame/TextReplace.h"

#include "platform/display/TextField.h"

TextReplace::TextReplace(const std::shared_ptr<rt::TextField>& field, std::string baseText)
    : field_(field), baseText_(std::move(baseText)) {
  if (baseText_.empty() && field) baseText_ = field->htmlText();
}

std::string TextReplace::replace(const std::map<std::string, std::string>& values) {
  std::string text = baseText_;
  // Keys go in sorted order, each searching the text already changed, so an inserted value can
  // itself match a later key.
  for (const auto& [key, value] : values) {
    if (key.empty()) continue;
    size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
  }
  if (auto field = field_.lock()) field->setHtmlText(text);
  return text;
}
