#pragma once

// The symbol model: plain data the asset loader fills, and the library that makes display
// objects from it by class name.
//   FrameAction, Keyframe, TimelineLayer, FrameLabel, ClipDefinition   clip symbols
//   TextSpec, ShapeDefinition                                           shape symbols
//   BitmapDefinition                                                    bitmap symbols
//   SymbolLibrary: addClip/addShape/addBitmap (replace by name), registerClass(name, factory)
//     (code classes win over data symbols of the same name), clip/shape/bitmap(name) (null
//     if absent), has(name), names(), instantiate(className) (throws SymbolError),
//     instantiateAs<T>(className) (null if of another type), validate() (problems as text),
//     releaseUnusedBitmaps(), clear()
//   symbols(): the process-wide library.
// Frames are numbered from 1. A keyframe covers frames [start, start + span - 1] of its
// layer. Consecutive keyframes on a layer (no gap) with the same symbol and instance name
// continue one child object, unless the later one sets `fresh`; anything else places a new
// object.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Graphics.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

namespace rt {

class DisplayObject;

class SymbolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FrameAction {
  enum class Kind {
    Stop,
    Play,
    GotoAndStop,
    GotoAndPlay,
    Hide,
    RemoveSelf,
    Sound,
    HitArea,
    MouseOff
  };
  Kind kind = Kind::Stop;
  int frame = 0;      // goto by number when `label` is empty
  std::string label;  // goto by label
  std::string arg;    // Sound: sound id; HitArea: child instance name
};

struct Keyframe {
  int start = 1;
  int span = 1;
  std::string symbol;  // child class name; empty: nothing on these frames
  std::string name;    // instance name
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  std::optional<ColorTransform> colorTransform;
  // Interpolate x, y, scale, rotation, alpha (and colour transform) linearly toward the
  // next keyframe of the same object over this keyframe's span.
  bool tween = false;
  bool fresh = false;
};

struct TimelineLayer {
  int depth = 0;  // higher draws above
  std::string name;
  // > 0: the child on this layer is masked by the child on the layer of that depth.
  int maskDepth = 0;
  std::vector<Keyframe> keyframes;  // in frame order, not overlapping
};

struct FrameLabel {
  std::string name;
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

struct ClipDefinition {
  std::string name;
  int totalFrames = 1;
  std::vector<FrameLabel> labels;  // any order; the clip sorts them by frame
  std::vector<TimelineLayer> layers;
  std::map<int, std::vector<FrameAction>> actions;  // by frame
  Rectangle sizeHint;                               // art size, informative
};

// A caption or label drawn as part of a shape symbol.
struct TextSpec {
  std::string text;
  bool html = false;
  TextFormat format;
  double x = 0, y = 0, width = 100, height = 20;
  bool wordWrap = false;
  bool multiline = false;
  TextFieldAutoSize autoSize = TextFieldAutoSize::None;
  std::string name;  // instance name of the text field
};

struct ShapeDefinition {
  std::string name;
  Graphics graphics;
  std::vector<TextSpec> texts;  // with texts, instances are Sprites holding TextFields
};

struct BitmapDefinition {
  std::string name;
  std::shared_ptr<BitmapData> data;  // shared by every instance
  // Called on first use when `data` is null (lazy decoding or painting), and again after the
  // library let the pixels go (releaseUnusedBitmaps).
  std::function<std::shared_ptr<BitmapData>()> make;
  bool smoothing = true;
};

// The text field a TextSpec describes: not selectable, taking no input.
std::shared_ptr<TextField> makeTextField(const TextSpec& spec);

class SymbolLibrary {
 public:
  using Factory = std::function<std::shared_ptr<DisplayObject>()>;

  void addClip(ClipDefinition def);
  void addShape(ShapeDefinition def);
  void addBitmap(BitmapDefinition def);
  void registerClass(const std::string& name, Factory f);
  template <class T>
  void registerClass(const std::string& name) {
    registerClass(name, [] { return std::make_shared<T>(); });
  }
  void unregisterClass(const std::string& name);

  std::shared_ptr<const ClipDefinition> clip(const std::string& name) const;
  std::shared_ptr<const ShapeDefinition> shape(const std::string& name) const;
  std::shared_ptr<const BitmapDefinition> bitmap(const std::string& name) const;
  // The bitmap symbol's pixels (made on first use); null if absent.
  std::shared_ptr<BitmapData> bitmapData(const std::string& name);
  bool has(const std::string& name) const;
  std::vector<std::string> names() const;

  // A new object for `className`: a registered class, else a clip (a MovieClip on frame 1
  // with frame 1's actions run), a shape (a Shape, or a Sprite when it has texts) or a
  // bitmap (a Bitmap sharing the symbol's BitmapData). Throws SymbolError if unknown.
  std::shared_ptr<DisplayObject> instantiate(const std::string& className);
  template <class T>
  std::shared_ptr<T> instantiateAs(const std::string& className) {
    return std::dynamic_pointer_cast<T>(instantiate(className));
  }

  // Unknown child symbols, goto targets out of range or naming unknown labels, bad spans.
  std::vector<std::string> validate() const;
  // Lets go the pixels of every bitmap that can be made again and that nothing but the library
  // holds; the next use makes them anew. How many were let go.
  int releaseUnusedBitmaps();
  void clear();

 private:
  std::map<std::string, std::shared_ptr<const ClipDefinition>> clips_;
  std::map<std::string, std::shared_ptr<const ShapeDefinition>> shapes_;
  std::map<std::string, std::shared_ptr<BitmapDefinition>> bitmaps_;
  std::map<std::string, Factory> factories_;
};

SymbolLibrary& symbols();

}  // namespace rt
