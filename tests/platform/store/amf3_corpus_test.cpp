#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/store/Amf3.h"
#include "platform/store/value_print.h"
#include "temp_dir.h"

// Replays the fuzzing corpus through the decoder. Files named golden-* and
// record-* must decode, bad-* must be refused; any other (mutated inputs,
// crashers the fuzzer found) only must not crash. Whatever decodes must
// survive a second trip through the writer unchanged.
namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

TEST(Amf3Corpus, EveryFileDecodesOrFailsCleanly) {
  fs::path dir = fs::path(VERDALIS_SOURCE_DIR) / "fuzz" / "corpus" / "amf3";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  const std::vector<fs::path> files = testutil::sortedFiles(dir);
  ASSERT_GE(files.size(), 30u);
  for (const fs::path& p : files) {
    SCOPED_TRACE(p.filename().string());
    const std::string name = p.filename().string();
    auto bytes = testutil::slurp(p.string());
    auto r = rt::amf3::decode(bytes);
    if (startsWith(name, "golden-") || startsWith(name, "record-")) {
      EXPECT_TRUE(r.ok) << r.error.offset << ": " << r.error.message;
    } else if (startsWith(name, "bad-")) {
      EXPECT_FALSE(r.ok);
    }
    if (!r.ok) {
      EXPECT_LE(r.error.offset, bytes.size());
      EXPECT_FALSE(r.error.message.empty());
      continue;
    }
    EXPECT_LE(r.consumed, bytes.size());
    // What readers of decoded data do: the store's copy, the tool's output.
    EXPECT_EQ(r.value.deepCopy(), r.value);
    EXPECT_FALSE(r.value.toJson(-1).empty());
    (void)r.value.asString();
    auto again = rt::amf3::encode(r.value);
    ASSERT_FALSE(again.empty());
    auto r2 = rt::amf3::decode(again);
    ASSERT_TRUE(r2.ok) << r2.error.message;
    EXPECT_EQ(r2.value, r.value);
    EXPECT_EQ(r2.consumed, again.size());
  }
}

}  // namespace
