/*
 * Builds one Pro on the first call and shares it as const with later callers; its loader callback
 * turns a table name into the bytes of that file in the source tree.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "state/Pro.h"

namespace testutil {

// The shipped game tables (textfile/), parsed once per test program.
inline std::shared_ptr<const Pro> shippedTables() {
  static const std::shared_ptr<Pro> pro = [] {
    auto p = std::make_shared<Pro>();
    p->onCompleteLoader([](const std::string& name) {
      std::ifstream in(std::filesystem::path(VERDALIS_SOURCE_DIR) / "textfile" / name,
                       std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      return ss.str();
    });
    return p;
  }();
  return pro;
}

}  // namespace testutil
