// Replays the kept inputs of the store-open fuzzer (fuzz/corpus/store) through the same harness:
// each opens to a record the writer can write back and read again, takes the copy the open
// rule names, loses no save it reported, and reads back what that save wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../../fuzz/store_open_harness.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(StoreCorpus, EveryKeptInputOpensSoundly) {
  const fs::path dir = fs::path(VERDALIS_SOURCE_DIR) / "fuzz" / "corpus" / "store";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  const std::vector<fs::path> files = testutil::sortedFiles(dir);
  ASSERT_GE(files.size(), 30u);
  testutil::TempDir scratch("verdalis-store-corpus", true);
  for (const fs::path& p : files) {
    const auto bytes = testutil::slurp(p.string());
    const std::string problem =
        storefuzz::run(scratch.path() + "/data", bytes.data(), bytes.size());
    EXPECT_EQ(problem, "") << p.filename().string();
  }
}

}  // namespace
