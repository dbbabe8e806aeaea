/*
 * Registers two named callbacks at namespace scope and checks that each rt::releaseMemory() call
 * runs them in the order registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/MemoryRelease.h"

namespace {

std::vector<std::string>& released() {
  static std::vector<std::string> r;
  return r;
}

// Objects in one source file are initialized from top to bottom, so swapping these two lines would
// swap the order the test expects.
const rt::MemoryRelease kFirst("test first", [] { released().push_back("first"); });
const rt::MemoryRelease kSecond("test second", [] { released().push_back("second"); });

TEST(MemoryRelease, EveryCacheRegisteredLetsGoInTheOrderRegistered) {
  released().clear();
  rt::releaseMemory();
  EXPECT_EQ(released(), (std::vector<std::string>{"first", "second"}));
  rt::releaseMemory();
  EXPECT_EQ(released().size(), 4u) << "each call asks again";
  const auto names = rt::memoryReleaseNames();
  auto first = std::find(names.begin(), names.end(), "test first");
  auto second = std::find(names.begin(), names.end(), "test second");
  ASSERT_NE(first, names.end());
  EXPECT_EQ(second, first + 1);
}

}  // namespace
