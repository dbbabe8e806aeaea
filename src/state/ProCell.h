#pragma once

#include <string>
#include <vector>

// One cell of an untyped table row: its text as the file has it and, when the text holds a
// comma, its comma-separated parts as a 1-based list (element 0 empty).
class ProCell {
 public:
  ProCell() = default;
  explicit ProCell(std::string text);

  bool isList() const { return !parts_.empty(); }
  // The cell's text unchanged, also for a list cell.
  const std::string& text() const { return text_; }
  // The 1-based parts of a list cell; empty for a text cell.
  const std::vector<std::string>& list() const { return parts_; }
  // The cell read as a 1-based list of references: the parts of a list cell, or the text of a
  // text cell as its single entry.
  std::vector<std::string> entries() const;

 private:
  std::string text_;
  std::vector<std::string> parts_;
};

using ProRow = std::vector<ProCell>;   // 1-based: element 0 is an empty cell
using ProArray = std::vector<ProRow>;  // 1-based: element 0 is an empty row
