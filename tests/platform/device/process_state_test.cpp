/*
 * Changes the clock, settings, device, exit request, frame number and random seed, then expects
 * one reset to restore the start-up values. The clock is installed by pointer and lives on the
 * stack, so the reset has to let go of it before the test returns.
 */
#include <gtest/gtest.h>

#include "platform/device/Clock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/MainLoop.h"
#include "platform/device/ProcessState.h"
#include "platform/device/Random.h"
#include "platform/device/Settings.h"

namespace {

TEST(ProcessState, OneResetPutsEveryDeviceServiceBackAsANewProcessHasIt) {
  rt::ManualClock clock(5000, 7);
  rt::installClock(&clock);
  rt::Settings s;
  s.serverHost = "maker.test";
  rt::installSettings(s);
  rt::installDeviceInfo(*rt::DeviceInfo::forProfile("ios"));
  rt::lifecycle::requestExit(3);
  rt::mainloop::setFrameNumber(42);
  rt::random().seed(99);

  rt::resetProcessState();

  EXPECT_NE(rt::getTimer(), 7);  // the system clock again, not the stack one
  EXPECT_EQ(rt::settings().serverHost, "");
  EXPECT_EQ(rt::deviceInfo().manufacturer, rt::DeviceInfo::forProfile("linux")->manufacturer);
  EXPECT_FALSE(rt::lifecycle::exitRequested());
  EXPECT_EQ(rt::mainloop::frameNumber(), 0u);
  // This draw moves the generator on, so equal values need the second reset to seed it again.
  const double first = rt::mathRandom();
  rt::resetProcessState();
  EXPECT_EQ(rt::mathRandom(), first);  // the same fixed seed every time
}

}  // namespace
