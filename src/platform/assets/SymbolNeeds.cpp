/*
 * Keeps a list of the symbols, children, labels and frames that code relies on, and checks such a
 * list against a library. Owners add entries through registerSymbolNeeds, and checkSymbolNeeds
 * runs each need through checkSymbolNeed, which walks the child path and then tests the clip it
 * ends on. Problems are returned as text and nothing is thrown for them, so one pass can report
 * many. An empty result means that no problem was found.
 */
#include "platform/assets/SymbolNeeds.h"

#include <algorithm>
#include <sstream>

#include "platform/display/Symbol.h"

namespace rt {

namespace {

// The list is created on first use, so registration during static initialisation works in whatever
// order the source files are initialised.
std::vector<SymbolNeedsEntry>& entries() {
  static std::vector<SymbolNeedsEntry> e;
  return e;
}

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '.')) out.push_back(part);
  return out;
}

// The symbol of the instance `name` placed by `clip` (on `frame` when > 0); empty if none.
std::string childSymbol(const ClipDefinition& clip, const std::string& name, int frame) {
  for (const auto& layer : clip.layers) {
    for (const auto& k : layer.keyframes) {
      if (k.name != name || k.symbol.empty()) continue;
      // A keyframe covers start up to but not including start + span: with start 5 and span 3 it
      // matches frames 5, 6 and 7.
      if (frame > 0 && (frame < k.start || frame >= k.start + k.span)) continue;
      return k.symbol;
    }
  }
  return {};
}

bool hasCaption(const ShapeDefinition& shape, const std::string& name) {
  return std::any_of(shape.texts.begin(), shape.texts.end(),
                     [&](const TextSpec& t) { return t.name == name; });
}

// The library knows the name but holds no data for it, so there is nothing to inspect and checks
// stop there without a problem.
bool isCodeClass(const SymbolLibrary& lib, const std::string& name) {
  return lib.has(name) && !lib.clip(name) && !lib.shape(name) && !lib.bitmap(name);
}

// Unset parts, null or zero, are left out of the description.
std::string describe(const SymbolNeed& n) {
  std::string s = std::string("symbol \"") + n.symbol + "\"";
  if (n.child) s += std::string(" child \"") + n.child + "\"";
  if (n.label) s += std::string(" label \"") + n.label + "\"";
  if (n.frame) s += " frame " + std::to_string(n.frame);
  if (n.stop) s += " stop " + std::to_string(n.stop);
  if (n.frames) s += " frames " + std::to_string(n.frames);
  return s;
}

}  // namespace

// The needs are copied but their texts are held by pointer, so those must live as long as the
// list; string literals do. The result is always true, which lets a call initialise a static
// variable.
bool registerSymbolNeeds(const char* owner, std::initializer_list<SymbolNeed> needs) {
  entries().push_back({owner, std::vector<SymbolNeed>(needs)});
  return true;
}

const std::vector<SymbolNeedsEntry>& registeredSymbolNeeds() {
  return entries();
}

std::vector<std::string> checkSymbolNeed(const SymbolLibrary& lib, const SymbolNeed& need) {
  std::vector<std::string> problems;
  auto fail = [&](const std::string& why) { problems.push_back(describe(need) + ": " + why); };
  if (!need.symbol || !lib.has(need.symbol)) {
    fail("no such symbol");
    return problems;
  }
  std::string current = need.symbol;
  if (isCodeClass(lib, current)) return problems;

  if (need.child) {
    // For "panel.title", panel is looked up in the starting clip and its symbol becomes current;
    // title is then sought there, as an instance if that is a clip or as a caption if it is a
    // shape.
    auto steps = split(need.child);
    for (size_t i = 0; i < steps.size(); ++i) {
      const bool last = i + 1 == steps.size();
      if (auto clip = lib.clip(current)) {
        // The frame names where the first step stands; deeper steps may be on any frame.
        std::string next = childSymbol(*clip, steps[i], i == 0 ? need.frame : 0);
        if (next.empty()) {
          fail("no instance \"" + steps[i] + "\" under \"" + current + "\"");
          return problems;
        }
        current = next;
        if (isCodeClass(lib, current)) return problems;
      } else if (auto shape = lib.shape(current); shape && last && hasCaption(*shape, steps[i])) {
        // Captions belong to the shape and have no symbol to descend into, so one is accepted only
        // as the last step and ends the check.
        return problems;
      } else {
        fail("\"" + current + "\" has no instance \"" + steps[i] + "\"");
        return problems;
      }
    }
  }

  auto clip = lib.clip(current);
  // With a child, frame only says where the first step is placed; without one it is a frame the
  // clip itself must reach. After this test clip is non-null wherever it is used below.
  if ((need.label || (need.frame && !need.child) || need.stop || need.frames) && !clip) {
    fail("\"" + current + "\" is not a clip");
    return problems;
  }
  // From here on problems add up instead of ending the check, so a missing label and a missing
  // stop are both reported.
  if (need.label && std::none_of(clip->labels.begin(), clip->labels.end(),
                                 [&](const FrameLabel& l) { return l.name == need.label; })) {
    fail("no label on \"" + current + "\"");
  }
  if (need.frame && !need.child && clip->totalFrames < need.frame) {
    fail("\"" + current + "\" has only " + std::to_string(clip->totalFrames) + " frames");
  }
  if (need.frames && clip->totalFrames < need.frames) {
    fail("\"" + current + "\" has only " + std::to_string(clip->totalFrames) + " frames");
  }
  if (need.stop) {
    // A frame can carry several actions, and one stop among them is enough.
    auto it = clip->actions.find(need.stop);
    bool stops = it != clip->actions.end() &&
                 std::any_of(it->second.begin(), it->second.end(), [](const FrameAction& a) {
                   return a.kind == FrameAction::Kind::Stop;
                 });
    if (!stops) fail("no stop on that frame of \"" + current + "\"");
  }
  return problems;
}

std::vector<std::string> checkSymbolNeeds(const SymbolLibrary& lib,
                                          const std::vector<SymbolNeedsEntry>& list) {
  std::vector<std::string> problems;
  for (const auto& e : list) {
    for (const auto& n : e.needs) {
      for (auto& p : checkSymbolNeed(lib, n)) problems.push_back(e.owner + ": " + p);
    }
  }
  return problems;
}

}  // namespace rt
