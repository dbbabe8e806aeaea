#pragma once
// Private to the asset loader: one file's JSON into symbol definitions.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/Symbol.h"

namespace rt::assets_detail {

// A child symbol named by a keyframe; checked once every file is read.
struct SymbolRef {
  std::string symbol;  // the clip that names it
  std::string field;
  std::string target;
};

struct ParsedFile {
  std::vector<ClipDefinition> clips;
  std::vector<ShapeDefinition> shapes;
  std::vector<BitmapDefinition> bitmaps;
  std::vector<std::string> names;  // every symbol of the file
  std::vector<SymbolRef> refs;
};

// Thrown for the first fault; `symbol` and `field` may be empty.
struct ParseFailure {
  std::string symbol;
  std::string field;
  std::string message;
};

// `root` is the folder PNG paths are relative to.
ParsedFile parseSymbolFile(const nlohmann::json& doc, const std::string& root);

}  // namespace rt::assets_detail
