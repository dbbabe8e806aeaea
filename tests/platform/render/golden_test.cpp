/*
 * Draws one small scene that combines a gradient, a rotated outlined button, a colour transform, a
 * mask, a scaled bitmap and text, then compares the snapshot with a stored PNG. scene() builds the
 * tree afresh; the test renders it and either rewrites the reference and skips, or walks the
 * pixels of both images. The single largest channel difference decides the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Display.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

// Regenerate the reference after an intended change with
//   VERDALIS_UPDATE_GOLDEN=1 build/tests/tests_platform_render --gtest_filter=Golden.*
// and look at the image before committing it.

namespace {

const std::string kGolden =
    std::string(VERDALIS_SOURCE_DIR) + "/tests/platform/render/golden/scene.png";
// Per channel: room for antialiasing differences between library builds, not for a
// missing or moved element.
constexpr int kTolerance = 16;

std::shared_ptr<rt::Stage> scene() {
  auto stage = std::make_shared<rt::Stage>();
  stage->setStageSize(96, 72);

  auto bg = stage->addChild(std::make_shared<rt::Shape>());
  rt::GradientFill g;
  g.stops = {{0xDFF3E4, 1, 0}, {0x5C9EAD, 1, 1}};
  g.x1 = 0;
  g.y1 = 64;
  bg->graphics().beginGradientFill(g);
  bg->graphics().drawRect(0, 0, 96, 72);
  bg->graphics().endFill();

  auto button = stage->addChild(std::make_shared<rt::Shape>());
  button->graphics().lineStyle(2, 0x7A3306);
  button->graphics().beginFill(0xFFB347);
  // Drawn around its own origin, so the rotation turns the button about its centre, and (28, 16)
  // is where that centre lands.
  button->graphics().drawRoundRect(-20, -10, 40, 20, 10);
  button->graphics().endFill();
  button->setX(28);
  button->setY(16);
  button->setRotation(-10);

  auto lit = stage->addChild(std::make_shared<rt::Shape>());
  lit->graphics().beginFill(0x4CAF50);
  lit->graphics().drawEllipse(56, 4, 32, 20);
  lit->graphics().endFill();
  lit->setColorTransform(rt::ColorTransform::lighten(0.5));

  auto disc = stage->addChild(std::make_shared<rt::Shape>());
  disc->graphics().beginFill(0xE63946);
  disc->graphics().drawCircle(20, 46, 14);
  disc->graphics().endFill();
  auto window = stage->addChild(std::make_shared<rt::Shape>());
  window->graphics().beginFill(0);
  // The disc spans x 6 to 34 and y 32 to 60, so through this window only its band from y = 40 to
  // 50 shows.
  window->graphics().drawRect(6, 40, 28, 10);
  window->graphics().endFill();
  disc->setMask(window);

  auto checker = std::make_shared<rt::BitmapData>(4, 4, false, 0xFFFFFFFF);
  for (int i = 0; i < 16; ++i) {
    // Column plus row odd gives a dark pixel: i = 1 is (1, 0) and dark, i = 5 is (1, 1) and stays
    // white.
    if ((i % 4 + i / 4) % 2) checker->setPixel32(i % 4, i / 4, 0xFF1D3557);
  }
  auto bmp = stage->addChild(std::make_shared<rt::Bitmap>(checker));
  bmp->setX(40);
  bmp->setY(34);
  bmp->setScaleX(4);
  bmp->setScaleY(4);

  auto text = stage->addChild(std::make_shared<rt::TextField>());
  text->setDefaultTextFormat(rt::TextFormat(std::nullopt, 14.0, 0x8A0000, true));
  text->setText("开始 Go");
  text->setAutoSize(rt::TextFieldAutoSize::Left);
  text->setX(36);
  text->setY(52);
  return stage;
}

TEST(Golden, SceneMatchesTheReferenceImage) {
  rt::Renderer r;
  auto stage = scene();
  r.render(*stage);
  auto shot = r.snapshot();
  ASSERT_TRUE(shot);

  // An empty value counts as unset. After writing, GTEST_SKIP leaves the test, so a fresh
  // reference is not compared with the image it came from.
  if (const char* update = std::getenv("VERDALIS_UPDATE_GOLDEN"); update && *update) {
    std::string error;
    ASSERT_TRUE(r.writePng(kGolden, &error)) << error;
    GTEST_SKIP() << "wrote " << kGolden;
  }
  std::string error;
  auto ref = rt::readPng(kGolden, &error);
  ASSERT_TRUE(ref) << error << " (set VERDALIS_UPDATE_GOLDEN=1 to create it)";
  // Sizes must match before the loops, which take their bounds from ref and read shot at the same
  // coordinates.
  ASSERT_EQ(ref->width(), shot->width());
  ASSERT_EQ(ref->height(), shot->height());
  int worst = 0, wx = 0, wy = 0;
  for (int y = 0; y < ref->height(); ++y) {
    for (int x = 0; x < ref->width(); ++x) {
      uint32_t a = ref->getPixel32(x, y), b = shot->getPixel32(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        // The casts to int come before the subtraction: unsigned 0x10 - 0x20 would wrap to a huge
        // value.
        int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
        // Strictly greater, so on a tie the first pixel in row order is the one reported.
        if (d > worst) {
          worst = d;
          wx = x;
          wy = y;
        }
      }
    }
  }
  EXPECT_LE(worst, kTolerance) << "largest difference at (" << wx << ", " << wy << ")";
}

}  // namespace
