/*
 * Checks the comparison between what code needs from a symbol and what the loaded art offers: a
 * child path, a frame, a label, a stop or a number of frames. A small nested library is loaded for
 * each parameterised case, which pairs one need with whether it is met. An empty list of problems
 * means that it is. Two further tests cover a list of needs with a named owner and a symbol
 * registered from code.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"

namespace {

// Outer shows "inner" on frames 1 and 2 and "dot" from frame 3, so whether a child is found
// depends on the frame. The longest path is inner.label.txt, which ends at a caption.
constexpr const char* kArt = R"({"symbols": {
  "Dot": {"type": "shape", "draw": [{"circle": [0, 0, 4], "fill": "#ff0000"}]},
  "Label": {"type": "shape", "draw": [{"rect": [0, 0, 40, 20], "fill": "#ffffff"}],
            "captions": [{"text": "x", "name": "txt"}]},
  "Inner": {"type": "clip", "frames": 3, "labels": {"open": 1, "close": 3}, "stops": [1, 3],
            "layers": [{"keyframes": [{"frame": 1, "symbol": "Label", "name": "label"}]}]},
  "Outer": {"type": "clip", "frames": 4,
            "layers": [{"keyframes": [{"frame": 1, "span": 2, "symbol": "Inner", "name": "inner"},
                                      {"frame": 3, "symbol": "Dot", "name": "dot"}]}]}
}})";

struct Case {
  // Becomes the suffix of the test name, so it must be unique and free of spaces or punctuation.
  const char* name;
  rt::SymbolNeed need;
  bool met;
};

class SymbolNeedsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    auto err = rt::loadAssetJson(kArt, "art.json", lib_);
    ASSERT_FALSE(err) << err->text();
  }
  rt::SymbolLibrary lib_;
};

TEST_P(SymbolNeedsTest, NeedIsMetOnlyWhenTheArtHasIt) {
  auto problems = rt::checkSymbolNeed(lib_, GetParam().need);
  // The first problem is printed on failure; the check for empty avoids indexing an empty list.
  EXPECT_EQ(problems.empty(), GetParam().met) << (problems.empty() ? "" : problems[0]);
}

// Fields left out keep their defaults, so each case asks only for what it names. When a child is
// given, label and frames apply to it: "open" is found on Inner through "inner", and 4 frames are
// too many for its 3. A shape has no timeline, so even frames = 1 on "dot" is not met.
INSTANTIATE_TEST_SUITE_P(
    Needs, SymbolNeedsTest,
    ::testing::Values(
        Case{"Symbol", {.symbol = "Outer"}, true}, Case{"MissingSymbol", {.symbol = "Nope"}, false},
        Case{"NestedChild", {.symbol = "Outer", .child = "inner.label"}, true},
        Case{"CaptionAtTheEnd", {.symbol = "Outer", .child = "inner.label.txt"}, true},
        Case{"RenamedChild", {.symbol = "Outer", .child = "inner.lable"}, false},
        Case{"ChildOnItsFrame", {.symbol = "Outer", .child = "dot", .frame = 3}, true},
        Case{"ChildNotOnThatFrame", {.symbol = "Outer", .child = "dot", .frame = 1}, false},
        Case{"Label", {.symbol = "Inner", .label = "close"}, true},
        Case{"MissingLabel", {.symbol = "Inner", .label = "end"}, false},
        Case{"LabelOfChild", {.symbol = "Outer", .child = "inner", .label = "open"}, true},
        Case{"EnoughFrames", {.symbol = "Outer", .frame = 4}, true},
        Case{"TooFewFrames", {.symbol = "Outer", .frame = 5}, false},
        Case{"Stop", {.symbol = "Inner", .stop = 3}, true},
        Case{"NoStop", {.symbol = "Inner", .stop = 2}, false},
        Case{"LabelOnAShape", {.symbol = "Dot", .label = "x"}, false},
        Case{"FramesOfAClip", {.symbol = "Inner", .frames = 3}, true},
        Case{"FramesOfAChild", {.symbol = "Outer", .child = "inner", .frames = 3}, true},
        Case{"TooFewFramesOfAChild", {.symbol = "Outer", .child = "inner", .frames = 4}, false},
        Case{"FramesOfAShapeChild", {.symbol = "Outer", .child = "dot", .frames = 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolNeeds, RegisteredListsAreCheckedWithTheirOwnerNamed) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetJson(kArt, "art.json", lib);
  ASSERT_FALSE(err) << err->text();
  std::vector<rt::SymbolNeedsEntry> list{{"Owner", {{.symbol = "Outer", .child = "gone"}}}};
  auto problems = rt::checkSymbolNeeds(lib, list);
  ASSERT_EQ(problems.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the wording open.
  EXPECT_EQ(problems[0].rfind("Owner: symbol \"Outer\" child \"gone\"", 0), 0u) << problems[0];
}

TEST(SymbolNeeds, CodeClassesCountAsPresent) {
  rt::SymbolLibrary lib;
  // The factory returns a null object and no art defines this name, yet the need counts as met,
  // even for a child path that exists nowhere.
  lib.registerClass("Coded", [] { return std::shared_ptr<rt::DisplayObject>(); });
  EXPECT_TRUE(rt::checkSymbolNeed(lib, {.symbol = "Coded", .child = "any.thing"}).empty());
}

}  // namespace
