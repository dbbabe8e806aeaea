#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Application.h"
#include "platform/device/ProcessState.h"
#include "platform/host/HeadlessHost.h"
#include "temp_dir.h"

namespace gametest {

// The executable's own application on the headless host, over a data folder of its own, as a
// fresh process starts it.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::resetProcessState();
    rt::HostOptions o;
    o.settings.dataDir = dir_.path();
    host_ = std::make_unique<rt::HeadlessHost>(verdalis::applicationFactory(o.settings), o);
    ASSERT_TRUE(host_->built()) << host_->buildError();
  }
  void TearDown() override {
    host_.reset();
    rt::resetProcessState();
  }

  testutil::TempDir dir_{"verdalis-game"};
  std::unique_ptr<rt::HeadlessHost> host_;
};

}  // namespace gametest
