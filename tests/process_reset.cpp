// Linked into every test executable: each test starts and ends with the process-wide state a
// new process has (rt::resetProcessState), so no test leans on what an earlier one installed
// and nothing a test installed (a clock on its stack, a URL handler, a store folder) outlives it.
#include <gtest/gtest.h>

#include "platform/device/ProcessState.h"

namespace {

class FreshProcessEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { rt::resetProcessState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { rt::resetProcessState(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessEachTest);
  return true;
}();

}  // namespace
