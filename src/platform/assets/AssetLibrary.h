#pragma once

// The symbol library read from assets/: JSON files, one per screen or subsystem, loaded into
// a SymbolLibrary (rt::symbols() by default).
//   loadAssetLibrary(dir[, into])      every dir/**/*.json except dir/sounds/ (the sound
//                                      recipes are read by the sound service), in path order
//   loadAssetFile(path[, into, root])  one file; PNG paths are relative to `root` (default:
//                                      the file's directory)
//   loadAssetJson(text, origin[, into, root])  the same from a string (`origin` names it in
//                                      errors; PNG paths default to the working directory)
//   packagedAssetsDir()                the assets/ folder of the source tree
// Each returns std::nullopt on success, else an AssetError naming the file, the symbol and
// the field (a dotted path such as "layers[1].keyframes[0].symbol"). Loading is all or
// nothing: after an error `into` is as it was. Child symbols may be defined in any loaded
// file, already be in `into`, or be classes registered there by code. (Clips make their
// children through rt::symbols(), so another library serves for checking data only.)
//
// File format:
//   { "symbols": { "<Name>": <symbol>, ... } }      ("comment" keys are allowed anywhere a
//                                                     symbol or element object is)
// Clip:   { "type": "clip", "size": [w, h], "frames": n,
//           "labels": [{"name": s, "frame": n}, ...]   (or {"<label>": frame, ...}),
//           "stops": [frame, ...],                      (a stop action on each)
//           "actions": [{"frame": n, "do": "stop" | "play" | "hide" | "removeSelf" |
//                        "mouseOff" | "gotoAndStop" | "gotoAndPlay" | "sound" | "hitArea",
//                        "target": frame | label  (gotos), "id": s (sound),
//                        "child": instanceName (hitArea)}, ...],
//           "layers": [ bottom first:
//             {"name": s, "depth": n (default: position, from 1), "mask": layerName,
//              "keyframes": [{"frame": n, "span": n (default: up to the next keyframe),
//                             "symbol": s (default: the previous keyframe's), "name": s,
//                             "x", "y", "scale" | "scaleX", "scaleY", "rotation", "alpha",
//                             "visible", "brightness": -1..1 | "colorTransform":
//                             {"redMultiplier", ..., "alphaOffset"}, "tween": bool,
//                             "fresh": bool, "empty": true (nothing on these frames)}]}]}
//         "frames" defaults to the last frame any keyframe, label or action names. A keyframe
//         that continues the previous keyframe's object inherits the properties it omits.
// Shape:  { "type": "shape", "draw": [item, ...], "captions": [caption, ...] }
//         item: one of "rect": [x, y, w, h], "roundRect": [x, y, w, h, r] (r: corner
//         radius) or [x, y, w, h, rx, ry], "ellipse": [x, y, w, h], "circle": [cx, cy, r],
//         "polygon": [[x, y], ...], "line": [[x, y], ...]; with "fill": "#rrggbb",
//         "alpha": 0..1, "gradient": {"type": "linear" | "radial", "colors": [...],
//         "alphas": [...], "ratios": [0..1, ...], "angle": degrees (0: left to right)},
//         "stroke": {"color", "width", "alpha"}.
//         caption: {"text": s, "html": bool, "box": [x, y, w, h] (default: the drawing's
//         bounds), "size": px (24), "color" ("#000000"), "bold", "font", "align": "left" |
//         "center" (default) | "right", "valign": "top" | "middle" (default) | "bottom",
//         "wrap": bool, "leading": px, "name": instance name (default "caption",
//         "caption2", ...)}
// Bitmap: { "type": "bitmap", "file": "dir/x.png", "smoothing": bool }   or procedural:
//         { "type": "bitmap", "size": [w, h], "fill", "alpha", "gradient" (as above),
//           "pattern": {"kind": "checker" | "stripes" | "dots" | "grid", "size": px,
//                       "color", "alpha"},
//           "border": {"color", "width"}, "caption": caption, "smoothing": bool }

#include <optional>
#include <string>
#include <string_view>

namespace rt {

class SymbolLibrary;

struct AssetError {
  std::string file;
  std::string symbol;  // empty for errors about the whole file
  std::string field;   // empty for errors about the whole symbol
  std::string message;
  // "file: symbol "S": field "F": message"
  std::string text() const;
};

std::optional<AssetError> loadAssetLibrary(const std::string& dir);
std::optional<AssetError> loadAssetLibrary(const std::string& dir, SymbolLibrary& into);
std::optional<AssetError> loadAssetFile(const std::string& path);
std::optional<AssetError> loadAssetFile(const std::string& path, SymbolLibrary& into,
                                        const std::string& root = "");
std::optional<AssetError> loadAssetJson(std::string_view text, const std::string& origin);
std::optional<AssetError> loadAssetJson(std::string_view text, const std::string& origin,
                                        SymbolLibrary& into, const std::string& root = "");

std::string packagedAssetsDir();

}  // namespace rt
