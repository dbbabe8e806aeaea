#pragma once

// What game code looks up in the symbol library, listed beside the code that looks it up, so
// that a test can hold the shipped assets/ to it: a child renamed or a label dropped in the
// art fails that test instead of a screen at play time.
//
//   // beside the code, at namespace scope in the .cpp that does the look-ups:
//   RT_SYMBOL_NEEDS(GameScene,
//       {.symbol = "GameSceneMc"},
//       {.symbol = "GameSceneMc", .child = "header.ticketTxt"},   // dotted path of instances
//       {.symbol = "zoomMc", .frame = 11},                         // at least 11 frames
//       {.symbol = "GrowCard", .label = "showGrowStart"},
//       {.symbol = "DougaPop", .stop = 5},                         // a stop action on frame 5
//       {.symbol = "GameSceneMc", .child = "zoomMc", .frames = 30});   // the child's frames
//
// A child path is followed through the instance names of a clip's layers (on any frame, or
// on `frame` when one is given with a child), into the child's own symbol; its last step may
// also be a caption of a shape symbol. A symbol registered as a code class counts as present
// and its children are not checked.

#include <initializer_list>
#include <string>
#include <vector>

namespace rt {

class SymbolLibrary;

struct SymbolNeed {
  const char* symbol = nullptr;
  const char* child = nullptr;  // dotted instance path under `symbol`
  const char* label = nullptr;  // a frame label of `symbol` (or of the child's symbol)
  int frame = 0;                // with a child: the child is there on this frame; else the
                                // clip has at least this many frames
  int stop = 0;                 // a stop action on this frame
  int frames = 0;               // the clip (the child's clip when a child is given) has at
                                // least this many frames
};

struct SymbolNeedsEntry {
  std::string owner;  // the class or file that looks the names up
  std::vector<SymbolNeed> needs;
};

// Adds a list; returns true so that it can initialise a static (see RT_SYMBOL_NEEDS).
bool registerSymbolNeeds(const char* owner, std::initializer_list<SymbolNeed> needs);
const std::vector<SymbolNeedsEntry>& registeredSymbolNeeds();

// One problem per unmet need, "owner: symbol "S" child "a.b": no instance "b" under "X"".
std::vector<std::string> checkSymbolNeeds(const SymbolLibrary& lib,
                                          const std::vector<SymbolNeedsEntry>& entries);
std::vector<std::string> checkSymbolNeed(const SymbolLibrary& lib, const SymbolNeed& need);

}  // namespace rt

#define RT_SYMBOL_NEEDS_CAT2(a, b) a##b
#define RT_SYMBOL_NEEDS_CAT(a, b) RT_SYMBOL_NEEDS_CAT2(a, b)
#define RT_SYMBOL_NEEDS(owner, ...)                                                  \
  [[maybe_unused]] static const bool RT_SYMBOL_NEEDS_CAT(rtSymbolNeeds_, __LINE__) = \
      ::rt::registerSymbolNeeds(#owner, {__VA_ARGS__})
