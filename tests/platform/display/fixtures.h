/*
 * Builders and a base fixture for tests that define timeline symbols in code. The builders fill
 * keyframes, frame actions and box shapes, and the fixture gives each test an empty symbol
 * library, a new stage and a log of the sounds its timelines ask for.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Display.h"

namespace fixtures {

inline rt::Keyframe kf(int start, int span, std::string symbol, std::string name, double x = 0,
                       double y = 0) {
  rt::Keyframe k;
  k.start = start;
  k.span = span;
  k.symbol = std::move(symbol);
  k.name = std::move(name);
  k.x = x;
  k.y = y;
  return k;
}

inline rt::FrameAction act(rt::FrameAction::Kind kind, std::string arg = {}, int frame = 0,
                           std::string label = {}) {
  rt::FrameAction a;
  a.kind = kind;
  a.arg = std::move(arg);
  a.frame = frame;
  a.label = std::move(label);
  return a;
}

// The box is registered as a library shape, so keyframes can place it by name. Calls must come
// after LibraryTest::SetUp, which empties the library.
inline void addBox(const std::string& name, double w = 10, double h = 10) {
  rt::ShapeDefinition s;
  s.name = name;
  s.graphics.beginFill(0xFF0000);
  s.graphics.drawRect(0, 0, w, h);
  s.graphics.endFill();
  rt::symbols().addShape(std::move(s));
}

// A library reset around each test, since symbols() is process-wide.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::symbols().clear();
    // The hook captures this fixture, so TearDown must clear it before the fixture is destroyed.
    rt::setTimelineSoundHook([this](const std::string& id) { sounds.push_back(id); });
    stage = std::make_shared<rt::Stage>();
  }
  void TearDown() override {
    rt::setTimelineSoundHook(nullptr);
    rt::symbols().clear();
  }
  std::vector<std::string> sounds;
  std::shared_ptr<rt::Stage> stage;
};

}  // namespace fixtures
