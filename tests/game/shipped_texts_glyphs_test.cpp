// Every text the shipped art and tables put on the screen can be drawn with the game's one font:
// the renderer sees only that font, so a character it lacks shows as an empty box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/render/TextEngine.h"

namespace fs = std::filesystem;

namespace {

// Characters of `text` that the font draws as unknown glyphs (laid out one by one).
std::string missingGlyphs(const std::string& text) {
  std::string missing;
  rt::TextStyle style;
  style.size = 20;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string ch = text.substr(i, len);
    i += len;
    if (c < 0x20) continue;  // line breaks and tabs are not drawn
    const auto& run = rt::render_detail::runLayout(ch, style);
    if (pango_layout_get_unknown_glyphs_count(run.layout) > 0 &&
        missing.find(ch) == std::string::npos)
      missing += ch;
  }
  return missing;
}

void collectTexts(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      if (k == "text" && v.is_string()) out.insert(v.get<std::string>());
      collectTexts(v, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collectTexts(v, out);
  }
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedTexts, EveryCharacterIsInTheGamesFont) {
  const fs::path assets = rt::packagedAssetsDir();
  // Whole texts per file, so a failure names where the character is.
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(assets)) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::set<std::string> texts;
    collectTexts(nlohmann::json::parse(readFile(e.path()), nullptr, false), texts);
    std::string all;
    for (const auto& t : texts) all += t;
    EXPECT_EQ(missingGlyphs(all), "") << e.path().filename() << " has characters the font lacks";
  }
  EXPECT_GT(files, 10u);
  const fs::path tables = assets.parent_path() / "textfile";
  for (const auto& e : fs::directory_iterator(tables)) {
    if (e.path().extension() != ".txt") continue;
    EXPECT_EQ(missingGlyphs(readFile(e.path())), "")
        << e.path().filename() << " has characters the font lacks";
  }
}

TEST(ShippedTexts, TheCheckSeesACharacterTheFontLacks) {
  EXPECT_EQ(missingGlyphs("订单完成 ★"), "");
  EXPECT_EQ(missingGlyphs("✿ 订单完成 ✿"), "✿");
}

}  // namespace
