#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.h"

// A fresh folder under the system's temporary directory, removed at the end of the test.
struct TempDir : testutil::TempDir {
  TempDir() : testutil::TempDir("verdalis-store") {}
};

using testutil::slurp;
using testutil::spit;

// Bytes that differ at every position between two seeds, so a mix of an old
// and a new file can never pass for either.
inline std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

// Names of the files (not folders) directly inside dir.
inline std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) out.push_back(e.path().filename().string());
  return out;
}
