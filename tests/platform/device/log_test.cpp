/*
 * Reads log lines back through a replaceable sink. Captures nest, and an inner one hands the sink
 * back when its scope ends.
 */
#include "platform/device/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureCollectsLinesAndRestoresTheOuterSinkWhenNested) {
  rt::LogCapture outer;
  rt::logInfo("outer", "first");
  {
    rt::LogCapture inner;
    rt::logWarn("store", "primary copy unreadable: bad marker");
    EXPECT_TRUE(inner.contains(rt::LogLevel::Warn, "store", "unreadable"));
    EXPECT_FALSE(inner.contains(rt::LogLevel::Error, "store", "unreadable"));
    EXPECT_FALSE(inner.contains("first"));
  }
  rt::logError("outer", "second");
  ASSERT_EQ(outer.lines().size(), 2u);
  EXPECT_EQ(outer.lines()[1].message, "second");
  // outer holds one Info and one Error line, so a count of 1 shows that the level is a minimum.
  EXPECT_EQ(outer.count(rt::LogLevel::Warn), 1u);
}

TEST(Log, ASinkThatLogsAgainDoesNotRecurse) {
  int calls = 0;
  auto previous = rt::installLogSink([&](const rt::LogLine& l) {
    ++calls;
    rt::logDebug("sink", "echo of " + l.message);
  });
  rt::logInfo("a", "b");
  rt::installLogSink(std::move(previous));
  EXPECT_EQ(calls, 1);
}

}  // namespace
