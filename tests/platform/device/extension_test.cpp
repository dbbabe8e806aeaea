/*
 * Covers two process-wide services: a registry that creates extensions by name, and the exit
 * request. A registered factory builds a context whose calls look up a handler by name, and a name
 * without a handler throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/ExtensionContext.h"
#include "platform/device/Lifecycle.h"

namespace {

TEST(ExtensionContext, AbsentExtensionGivesNull) {
  EXPECT_EQ(rt::ExtensionContext::create("ane.none"), nullptr);
}

TEST(ExtensionContext, RegisteredFakeRecordsCallsAndAnswers) {
  std::vector<std::vector<rt::ExtensionValue>> calls;
  rt::ExtensionContext::registerExtension("ane.fake", [&calls] {
    auto ctx = std::make_shared<rt::FunctionExtension>();
    ctx->on("echo", [&calls](const std::vector<rt::ExtensionValue>& a) {
      calls.push_back(a);
      return a.empty() ? rt::ExtensionValue{} : a[0];
    });
    return ctx;
  });
  auto ctx = rt::ExtensionContext::create("ane.fake");
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(std::get<std::string>(ctx->call("echo", "text", 2.0, true)), "text");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 3u);
  // A string literal must stay a text, not decay to a Boolean.
  EXPECT_TRUE(std::holds_alternative<std::string>(calls[0][0]));
  EXPECT_EQ(std::get<double>(calls[0][1]), 2.0);
  EXPECT_EQ(std::get<bool>(calls[0][2]), true);
  EXPECT_THROW(ctx->call("missing"), rt::ExtensionError);
  // The factory refers to the local calls, so it has to leave the registry before this test
  // returns.
  rt::ExtensionContext::unregisterExtension("ane.fake");
  EXPECT_EQ(rt::ExtensionContext::create("ane.fake"), nullptr);
}

TEST(Lifecycle, FirstExitRequestKeepsItsCode) {
  // The request outlives a single test, so it is cleared before use and again at the end.
  rt::lifecycle::reset();
  EXPECT_FALSE(rt::lifecycle::exitRequested());
  rt::lifecycle::requestExit(3);
  // The later 0 does not replace the 3 already stored.
  rt::lifecycle::requestExit(0);
  EXPECT_TRUE(rt::lifecycle::exitRequested());
  EXPECT_EQ(rt::lifecycle::exitCode(), 3);
  rt::lifecycle::reset();
  EXPECT_FALSE(rt::lifecycle::exitRequested());
}

}  // namespace
