/*
 * Feeds JSON text and temporary asset folders to the loader and checks both outcomes: an error
 * that carries file, symbol, field and message, or a library whose contents can be read back.
 * Failures run from a table against a library that already holds one symbol, so each row checks
 * the reported place and that the set of names is unchanged. The other tests load valid art and
 * inspect the resulting keyframes and bitmaps, or write several files to disk first to see how
 * they are loaded as one library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Display.h"
#include "platform/render/Png.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A library that already holds one symbol, to see that failed loads leave it alone.
struct Fixture {
  rt::SymbolLibrary lib;
  Fixture() {
    rt::ShapeDefinition s;
    // The rows use this name as a valid child symbol, so that a keyframe fails for its intended
    // fault and not for an unknown symbol. The clashing kind row redefines it as a clip.
    s.name = "Existing";
    s.graphics.beginFill(0);
    s.graphics.drawRect(0, 0, 1, 1);
    lib.addShape(s);
  }
};

struct ErrorCase {
  const char* name;
  const char* json;
  // Compared exactly. It is empty when the error lies outside any symbol, as in the last two rows.
  const char* symbol;
  // Also compared exactly: a path inside the symbol with indexes counted from 0, so
  // layers[0].keyframes[1].frame is the second keyframe of the first layer. Without a symbol it
  // starts at the top of the JSON.
  const char* field;
  const char* message;  // a part of it
};

// Some rows fix a rule that is easy to miss. Unknown keys are errors, not ignored: "scalex" fails
// by its own name, and a top-level "symbol" is reported as unknown. A keyframe may leave out its
// symbol only when an earlier one can be continued, so a lone {"frame": 1} lacks "symbol", while
// {"frame": 2} after frame 5 fails on order instead. Frames count from 1, so target 9 in a clip of
// 3 frames is outside 1..3.
const ErrorCase kErrors[] = {
    {"unknown child symbol",
     R"({"symbols": {"Clip": {"type": "clip", "layers": [{"keyframes": [
        {"frame": 1, "symbol": "Nope"}]}]}}})",
     "Clip", "layers[0].keyframes[0].symbol", "unknown symbol \"Nope\""},
    {"missing keyframe frame",
     R"({"symbols": {"Clip": {"type": "clip", "layers": [{"keyframes": [
        {"symbol": "Existing"}]}]}}})",
     "Clip", "layers[0].keyframes[0].frame", "missing field"},
    {"missing type", R"({"symbols": {"S": {"draw": []}}})", "S", "type", "missing field"},
    {"frames of the wrong type", R"({"symbols": {"C": {"type": "clip", "frames": "ten"}}})", "C",
     "frames", "expected an integer, found a string"},
    {"fractional frame", R"({"symbols": {"C": {"type": "clip", "stops": [1.5]}}})", "C", "stops[0]",
     "expected an integer"},
    {"number out of range",
     R"({"symbols": {"C": {"type": "clip", "layers": [{"keyframes": [
        {"frame": 1, "symbol": "Existing", "x": 1e300}]}]}}})",
     "C", "layers[0].keyframes[0].x", "from -1000000 to 1000000"},
    {"bad colour",
     R"({"symbols": {"S": {"type": "shape", "draw": [{"rect": [0, 0, 1, 1], "fill": "red"}]}}})",
     "S", "draw[0].fill", "expected a colour"},
    {"rect with three numbers",
     R"({"symbols": {"S": {"type": "shape", "draw": [{"rect": [0, 0, 1], "fill": "#fff"}]}}})", "S",
     "draw[0].rect", "expected an array of 4 numbers"},
    {"caption without text",
     R"({"symbols": {"S": {"type": "shape", "captions": [{"box": [0, 0, 10, 10]}]}}})", "S",
     "captions[0].text", "missing field"},
    {"misspelt field",
     R"({"symbols": {"C": {"type": "clip", "layers": [{"keyframes": [
        {"frame": 1, "symbol": "Existing", "scalex": 2}]}]}}})",
     "C", "layers[0].keyframes[0].scalex", "unknown field"},
    {"goto to an unknown label",
     R"({"symbols": {"C": {"type": "clip", "frames": 3,
        "actions": [{"frame": 3, "do": "gotoAndPlay", "target": "loop"}]}}})",
     "C", "actions[0].target", "no label \"loop\""},
    {"goto beyond the last frame",
     R"({"symbols": {"C": {"type": "clip", "frames": 3,
        "actions": [{"frame": 3, "do": "gotoAndStop", "target": 9}]}}})",
     "C", "actions[0].target", "outside 1..3"},
    {"hit area naming no child",
     R"({"symbols": {"C": {"type": "clip", "actions": [{"frame": 1, "do": "hitArea",
        "child": "hit"}]}}})",
     "C", "actions[0].child", "no child named \"hit\""},
    {"unknown action", R"({"symbols": {"C": {"type": "clip", "actions": [{"frame": 1,
        "do": "jump"}]}}})",
     "C", "actions[0].do", "unknown action \"jump\""},
    {"keyframes out of order",
     R"({"symbols": {"C": {"type": "clip", "layers": [{"keyframes": [
        {"frame": 5, "symbol": "Existing"}, {"frame": 2}]}]}}})",
     "C", "layers[0].keyframes[1].frame", "frame order"},
    {"keyframe beyond the frame count",
     R"({"symbols": {"C": {"type": "clip", "frames": 2, "layers": [{"keyframes": [
        {"frame": 3, "symbol": "Existing"}]}]}}})",
     "C", "layers[0].keyframes[0].frame", "beyond the clip's 2 frames"},
    {"continuing nothing",
     R"({"symbols": {"C": {"type": "clip", "layers": [{"keyframes": [{"frame": 1}]}]}}})", "C",
     "layers[0].keyframes[0].symbol", "missing field"},
    {"mask naming no layer",
     R"({"symbols": {"C": {"type": "clip", "layers": [{"mask": "m", "keyframes": [
        {"frame": 1, "symbol": "Existing"}]}]}}})",
     "C", "layers[0].mask", "no layer is named \"m\""},
    {"bitmap without size", R"({"symbols": {"B": {"type": "bitmap", "fill": "#fff"}}})", "B",
     "size", "missing field"},
    {"bitmap too large", R"({"symbols": {"B": {"type": "bitmap", "size": [9000, 10]}}})", "B",
     "size", "from 1 to 8192"},
    {"missing PNG file", R"({"symbols": {"B": {"type": "bitmap", "file": "none/x.png"}}})", "B",
     "file", "none/x.png"},
    {"PNG path leaving the assets", R"({"symbols": {"B": {"type": "bitmap",
        "file": "../etc/x.png"}}})",
     "B", "file", "inside the assets folder"},
    {"unknown symbol type", R"({"symbols": {"X": {"type": "sprite"}}})", "X", "type",
     "expected \"clip\", \"shape\" or \"bitmap\""},
    {"clashing kind", R"({"symbols": {"Existing": {"type": "clip"}}})", "Existing", "type",
     "already has a shape"},
    {"no symbols object", R"({"symbol": {}})", "", "symbol", "unknown field"},
    {"invalid JSON", R"({"symbols": {)", "", "", "invalid JSON"},
};

TEST(AssetErrors, NameTheFileTheSymbolAndTheField) {
  for (const ErrorCase& c : kErrors) {
    // A new library for each row keeps one row's load from affecting the next.
    Fixture f;
    auto names = f.lib.names();
    auto err = rt::loadAssetJson(c.json, "screens/test.json", f.lib);
    // Fatal because the lines below dereference err. It ends the whole loop, whereas the EXPECT
    // checks let the remaining rows run.
    ASSERT_TRUE(err.has_value()) << c.name;
    EXPECT_EQ(err->file, "screens/test.json") << c.name;
    EXPECT_EQ(err->symbol, c.symbol) << c.name;
    EXPECT_EQ(err->field, c.field) << c.name << ": " << err->text();
    EXPECT_NE(err->message.find(c.message), std::string::npos) << c.name << ": " << err->text();
    std::string text = err->text();
    EXPECT_NE(text.find("screens/test.json"), std::string::npos) << c.name;
    // An empty string is found in any text, so for rows without a symbol the search would prove
    // nothing.
    if (*c.symbol) {
      EXPECT_NE(text.find(c.symbol), std::string::npos) << c.name;
    }
    if (*c.field) {
      EXPECT_NE(text.find(c.field), std::string::npos) << c.name;
    }
    EXPECT_EQ(f.lib.names(), names) << c.name << ": a failed load changed the library";
  }
}

// The four keyframes each cover one rule: a first placement, a continuation with gaps, a fresh
// object under the same name, and an empty frame that ends it.
TEST(AssetLoader, KeyframesContinueAnObjectAndInheritWhatTheyOmit) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetJson(R"({"symbols": {
    "Dot": {"type": "shape", "draw": [{"circle": [0, 0, 5], "fill": "#ff0000"}]},
    "C": {"type": "clip", "stops": [4],
      "labels": {"end": 6, "start": 1},
      "layers": [{"keyframes": [
        {"frame": 1, "symbol": "Dot", "name": "dot", "x": 10, "y": 20, "alpha": 0.5,
         "brightness": 0.5, "tween": true},
        {"frame": 4, "x": 40},
        {"frame": 5, "symbol": "Dot", "name": "dot", "fresh": true},
        {"frame": 6, "empty": true}
      ]}]}}})",
                               "t.json", lib);
  // The text is streamed only when the assertion fails, so a successful load never dereferences
  // err.
  ASSERT_FALSE(err) << err->text();
  auto c = lib.clip("C");
  ASSERT_TRUE(c);
  // The clip states no "frames", so the count comes from its content, whose last keyframe and
  // label are at frame 6.
  EXPECT_EQ(c->totalFrames, 6);
  ASSERT_EQ(c->labels.size(), 2u);
  // Labels come out ordered by frame: "end" is written first in the JSON but lies at frame 6,
  // after "start" at frame 1.
  EXPECT_EQ(c->labels[0], (rt::FrameLabel{"start", 1}));
  EXPECT_EQ(c->labels[1], (rt::FrameLabel{"end", 6}));
  // An entry in "stops" becomes a Stop action stored under its frame number.
  ASSERT_EQ(c->actions.count(4), 1u);
  EXPECT_EQ(c->actions.at(4).at(0).kind, rt::FrameAction::Kind::Stop);

  const auto& k = c->layers.at(0).keyframes;
  ASSERT_EQ(k.size(), 4u);
  // No span is given, so it reaches to the next keyframe: from 1 to 4 gives 4 - 1 = 3 frames.
  EXPECT_EQ(k[0].span, 3);
  EXPECT_TRUE(k[0].tween);
  // The keyframe at frame 4 gives only x, so symbol and name come from the one before it.
  EXPECT_EQ(k[1].symbol, "Dot");
  EXPECT_EQ(k[1].name, "dot");
  EXPECT_EQ(k[1].x, 40);
  EXPECT_EQ(k[1].y, 20) << "inherited";
  EXPECT_EQ(k[1].alpha, 0.5) << "inherited";
  EXPECT_EQ(k[1].colorTransform, rt::ColorTransform::brightness(0.5)) << "inherited";
  EXPECT_FALSE(k[1].tween) << "a tween belongs to its keyframe";
  EXPECT_TRUE(k[2].fresh);
  // Keyframe 2 repeats the symbol and name, yet "fresh" cuts the inheritance: y is 0, not the 20
  // that a continuation would have kept.
  EXPECT_EQ(k[2].y, 0) << "a fresh object starts from the defaults";
  EXPECT_TRUE(k[3].symbol.empty());
  EXPECT_EQ(k[3].start, 6);
  EXPECT_TRUE(lib.validate().empty());
}

class AssetDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body. With an empty path the folders below would be
    // created relative to the working directory.
    ASSERT_FALSE(tmp_.path().empty());
    dir_ = tmp_.path();
    fs::create_directories(dir_ / "screens");
    fs::create_directories(dir_ / "sounds");
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader reads it. The parent folder must already exist, since opening the stream does not
  // create it.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  testutil::TempDir tmp_{"assets-test"};
  fs::path dir_;
};

// Clip A in one file places B from another, so child names have to be resolved across the whole
// folder and not within a single file.
TEST_F(AssetDir, FilesReferToEachOtherAndSoundsAreLeftAlone) {
  write("screens/a.json", R"({"symbols": {"A": {"type": "clip", "layers": [{"keyframes": [
        {"frame": 1, "symbol": "B", "name": "b"}]}]}}})");
  write("b.json", R"({"symbols": {"B": {"type": "bitmap", "file": "pics/b.png"}}})");
  // This is invalid JSON on purpose: if the loader parsed the sounds folder, the load would fail.
  write("sounds/recipes.json", "not json at all");
  fs::create_directories(dir_ / "pics");
  rt::BitmapData px(3, 2, true, 0x80FF0000);
  ASSERT_TRUE(rt::writePng((dir_ / "pics/b.png").string(), px));

  rt::SymbolLibrary lib;
  auto err = rt::loadAssetLibrary(dir_.string(), lib);
  ASSERT_FALSE(err) << err->text();
  EXPECT_TRUE(lib.clip("A"));
  auto data = lib.bitmapData("B");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->width(), 3);
  // Compares the last pixel of the 3 by 2 picture with the source bitmap instead of a literal, so
  // only the trip through the PNG file is tested.
  EXPECT_EQ(data->getPixel32(2, 1), px.getPixel32(2, 1));
}

// The error is placed in the second file and its message mentions the first. The library stays
// empty, so not even the first, valid definition is kept.
TEST_F(AssetDir, ASymbolDefinedTwiceNamesBothFiles) {
  const char* shape = R"({"symbols": {"S": {"type": "shape", "draw": [
      {"rect": [0, 0, 1, 1], "fill": "#000000"}]}}})";
  write("a.json", shape);
  write("screens/b.json", shape);
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetLibrary(dir_.string(), lib);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->symbol, "S");
  EXPECT_NE(err->file.find("screens/b.json"), std::string::npos);
  EXPECT_NE(err->message.find("a.json"), std::string::npos);
  EXPECT_TRUE(lib.names().empty());
}

TEST_F(AssetDir, AnErrorInALaterFileNamesThatFile) {
  write("a.json", R"({"symbols": {}})");
  write("screens/z.json", R"({"symbols": {"Z": {"type": "shape", "draw": [{"circle": [0, 0]}]}}})");
  // The temporary library lives until the end of the full expression, long enough for the call
  // that takes it by reference. Only the error matters here.
  auto err = rt::loadAssetLibrary(dir_.string(), *std::make_unique<rt::SymbolLibrary>());
  ASSERT_TRUE(err);
  EXPECT_NE(err->file.find("screens/z.json"), std::string::npos);
  EXPECT_EQ(err->field, "draw[0].circle");
  // A folder that does not exist is an error that includes its path, not a successful load of
  // nothing.
  auto missing =
      rt::loadAssetLibrary((dir_ / "nothing").string(), *std::make_unique<rt::SymbolLibrary>());
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->text().find("nothing"), std::string::npos);
}

TEST(AssetLoader, ProceduralBitmapsPaintTheirFillAndCaption) {
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetJson(R"({"symbols": {"P": {"type": "bitmap", "size": [80, 40],
      "fill": "#204060", "caption": {"text": "开始", "size": 20, "color": "#ffffff"}}}})",
                               "p.json", lib);
  ASSERT_FALSE(err) << err->text();
  auto bd = lib.bitmapData("P");
  ASSERT_TRUE(bd);
  EXPECT_EQ(bd->width(), 80);
  // A point near the corner, clear of the caption, shows the bare fill. The colour "#204060" has
  // no alpha, and the pixel comes out opaque.
  EXPECT_EQ(bd->getPixel32(1, 1), 0xFF204060u);
  // Only pure opaque white counts, so blended glyph edges are left out. The low limit of 20 avoids
  // depending on exact glyph shapes.
  int white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) white += bd->getPixel32(x, y) == 0xFFFFFFFFu;
  EXPECT_GT(white, 20) << "the caption is drawn";
}

}  // namespace
