/*
 * Turns JSON text into symbols in a SymbolLibrary through two stages: parseText collects each file
 * into a list of Sources, then commit checks the whole list and adds it. The library is touched
 * only in the last loop of commit, so an earlier error leaves it unchanged. Failures travel as an
 * optional AssetError, and exceptions from parsing are converted to one in parseText. The public
 * loaders differ in where the text comes from and in which folder is passed on as root.
 */
#include "platform/assets/AssetLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/assets/SymbolParser.h"
#include "platform/display/Symbol.h"
#include "platform/render/Renderer.h"

namespace rt {

namespace fs = std::filesystem;
using assets_detail::ParsedFile;
using assets_detail::ParseFailure;

// Empty parts are left out, so an error about a whole file reads "a.json: cannot open".
std::string AssetError::text() const {
  std::string out = file;
  if (!symbol.empty()) out += ": symbol \"" + symbol + "\"";
  if (!field.empty()) out += ": field \"" + field + "\"";
  out += ": " + message;
  return out;
}

// With the macro defined the path does not depend on the working directory; without it the folder
// is looked up relative to that directory.
std::string packagedAssetsDir() {
#ifdef VERDALIS_SOURCE_DIR
  return std::string(VERDALIS_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

namespace {

// Packaged files are small; anything near this is not an asset file.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// One parsed file waiting for commit; origin is kept so that errors found across files can still
// name the right one.
struct Source {
  std::string origin;
  ParsedFile parsed;
};

// Appends to out only when both the JSON syntax and the symbol format are accepted. The two steps
// have separate try blocks so that a syntax error is reported as invalid JSON, while a
// ParseFailure keeps its symbol and field.
std::optional<AssetError> parseText(std::string_view text, const std::string& origin,
                                    const std::string& root, std::vector<Source>& out) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    return AssetError{origin, "", "", std::string("invalid JSON: ") + e.what()};
  }
  try {
    out.push_back({origin, assets_detail::parseSymbolFile(doc, root)});
  } catch (const ParseFailure& f) {
    return AssetError{origin, f.symbol, f.field, f.message};
  } catch (const std::exception& e) {
    // Anything the parser did not foresee still names the file.
    return AssetError{origin, "", "", e.what()};
  }
  return std::nullopt;
}

// The size is tested before anything is read, so a huge file is never pulled into memory. text is
// assigned only on success. An empty file succeeds here with empty text and is then rejected by
// the JSON parser.
std::optional<AssetError> readFile(const std::string& path, std::string& text) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return AssetError{path, "", "", "cannot read: " + ec.message()};
  if (size > kMaxFileBytes) return AssetError{path, "", "", "file too large"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return AssetError{path, "", "", "cannot open"};
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return AssetError{path, "", "", "read failed"};
  text = ss.str();
  return std::nullopt;
}

// Returns null both for an unknown name and for one that the library has without clip, shape or
// bitmap data, so commit lets a file define either.
const char* kindOf(const SymbolLibrary& lib, const std::string& name) {
  if (lib.clip(name)) return "clip";
  if (lib.shape(name)) return "shape";
  if (lib.bitmap(name)) return "bitmap";
  return nullptr;
}

// Checks names and references across every source, then adds all or nothing.
std::optional<AssetError> commit(std::vector<Source>& sources, SymbolLibrary& into) {
  std::map<std::string, std::string> fileOf;  // symbol -> origin
  std::map<std::string, const char*> kindOfNew;
  for (const Source& s : sources) {
    auto note = [&](const std::string& name, const char* kind) {
      // emplace keeps the first entry when the name is taken, so it->second still names the file
      // that defined it first.
      auto [it, fresh] = fileOf.emplace(name, s.origin);
      if (!fresh) {
        return std::optional<AssetError>(
            AssetError{s.origin, name, "", "defined again (first in " + it->second + ")"});
      }
      kindOfNew[name] = kind;
      const char* old = kindOf(into, name);
      // A name already in the library may come again with the same kind, as when a file is loaded
      // twice, but a clip cannot take the name of a shape.
      if (old && std::string(old) != kind) {
        return std::optional<AssetError>(
            AssetError{s.origin, name, "type",
                       std::string("the library already has a ") + old + " of this name"});
      }
      return std::optional<AssetError>();
    };
    for (const auto& c : s.parsed.clips)
      if (auto e = note(c.name, "clip")) return e;
    for (const auto& c : s.parsed.shapes)
      if (auto e = note(c.name, "shape")) return e;
    for (const auto& c : s.parsed.bitmaps)
      if (auto e = note(c.name, "bitmap")) return e;
  }
  // References are checked only after every new name is in fileOf, so a file may use a symbol that
  // a later file defines.
  for (const Source& s : sources) {
    for (const auto& ref : s.parsed.refs) {
      if (!fileOf.count(ref.target) && !into.has(ref.target)) {
        return AssetError{s.origin, ref.symbol, ref.field, "unknown symbol \"" + ref.target + "\""};
      }
    }
  }
  // Past this point nothing is checked any more. The definitions are moved out, so sources must
  // not be read afterwards.
  for (Source& s : sources) {
    for (auto& c : s.parsed.clips) into.addClip(std::move(c));
    for (auto& c : s.parsed.shapes) into.addShape(std::move(c));
    for (auto& c : s.parsed.bitmaps) into.addBitmap(std::move(c));
  }
  return std::nullopt;
}

// "art/a.json" gives "art", and a bare "a.json" gives "." because its parent path is empty.
std::string parentDir(const std::string& path) {
  fs::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

}  // namespace

std::optional<AssetError> loadAssetJson(std::string_view text, const std::string& origin,
                                        SymbolLibrary& into, const std::string& root) {
  // The hooks go in before parsing because captions are measured with the renderer's fonts while
  // they are parsed.
  installRenderHooks();
  std::vector<Source> sources;
  if (auto e = parseText(text, origin, root.empty() ? "." : root, sources)) return e;
  return commit(sources, into);
}

std::optional<AssetError> loadAssetFile(const std::string& path, SymbolLibrary& into,
                                        const std::string& root) {
  std::string text;
  if (auto e = readFile(path, text)) return e;
  installRenderHooks();
  std::vector<Source> sources;
  if (auto e = parseText(text, path, root.empty() ? parentDir(path) : root, sources)) return e;
  return commit(sources, into);
}

std::optional<AssetError> loadAssetFile(const std::string& path) {
  return loadAssetFile(path, symbols());
}

std::optional<AssetError> loadAssetJson(std::string_view text, const std::string& origin) {
  return loadAssetJson(text, origin, symbols());
}

std::optional<AssetError> loadAssetLibrary(const std::string& dir) {
  return loadAssetLibrary(dir, symbols());
}

std::optional<AssetError> loadAssetLibrary(const std::string& dir, SymbolLibrary& into) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return AssetError{dir, "", "", "not a folder"};
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return AssetError{dir, "", "", "cannot list: " + ec.message()};
  for (auto end = fs::recursive_directory_iterator(); it != end; it.increment(ec)) {
    if (ec) return AssetError{dir, "", "", "cannot list: " + ec.message()};
    const fs::path rel = fs::relative(it->path(), dir, ec);
    // Only a sounds folder directly under dir is skipped; one deeper, such as dir/ui/sounds, is
    // still searched.
    if (it.depth() == 0 && it->is_directory(ec) && rel == "sounds") {
      it.disable_recursion_pending();  // the sound service reads these
      continue;
    }
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      files.push_back(it->path().string());
    }
  }
  // Directory order is unspecified, so sorting makes the order of loading, and which error is
  // reported first, the same on each run.
  std::sort(files.begin(), files.end());
  installRenderHooks();
  std::vector<Source> sources;
  // All files are parsed before the single commit, which is what lets them refer to each other.
  // Here root is dir for every file, unlike loadAssetFile, which defaults to the file's own
  // folder.
  for (const std::string& f : files) {
    std::string text;
    if (auto e = readFile(f, text)) return e;
    if (auto e = parseText(text, f, dir, sources)) return e;
  }
  return commit(sources, into);
}

}  // namespace rt
