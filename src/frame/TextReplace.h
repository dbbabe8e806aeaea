#pragma once

#include <map>
#include <memory>
#include <string>

namespace rt {
class TextField;
}

// Fills placeholders of a rich text into its field, always from the same base text.
class TextReplace {
 public:
  // An empty base text takes the field's rich text as it is now.
  explicit TextReplace(const std::shared_ptr<rt::TextField>& field, std::string baseText = "");

  // Replaces the first occurrence of each placeholder; returns the text set (also when the
  // field is gone).
  std::string replace(const std::map<std::string, std::string>& values);

  const std::string& baseText() const { return baseText_; }

 private:
  std::weak_ptr<rt::TextField> field_;
  std::string baseText_;
};
