/*
 * Loads the packaged assets once for the suite and then tests the "DemoStage" symbol through the
 * shared library that rt::symbols() returns. One test walks the object tree by dotted names and
 * ticks the stage to see the animation move. The other renders the stage and samples pixels of the
 * button. Both depend on the suite set-up having loaded the library first.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Display.h"
#include "platform/render/Renderer.h"

namespace {

// The demo library is what the executable shows until the game's screens exist.
class DemoLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto err = rt::loadAssetLibrary(rt::packagedAssetsDir());
    ASSERT_FALSE(err) << err->text();
  }
  template <class T>
  static std::shared_ptr<T> child(const rt::DisplayObject& root, const char* path) {
    // Gives null when the path finds nothing, so callers assert the result before using it.
    auto obj = rt::findByPath(root, path);
    return obj ? obj->as<T>() : nullptr;
  }
};

TEST_F(DemoLibrary, LoadsValidatesAndInstantiates) {
  EXPECT_TRUE(rt::symbols().validate().empty());
  auto stage = std::make_shared<rt::Stage>();
  auto demo = stage->addChild(rt::symbols().instantiateAs<rt::MovieClip>("DemoStage"));
  ASSERT_TRUE(demo);
  EXPECT_GT(demo->totalFrames(), 10);

  auto bg = child<rt::Bitmap>(*demo, "background");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->bitmapData()->width(), 640);
  EXPECT_EQ(bg->bitmapData()->height(), 1120);

  auto label = child<rt::TextField>(*demo, "title.text.label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "点击开始");
  auto caption = child<rt::TextField>(*demo, "startButton.caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "开始游戏");
  // The caption fits its button.
  auto button = rt::findByPath(*demo, "startButton");
  EXPECT_LE(caption->textWidth(), button->width());

  EXPECT_FALSE(child<rt::DisplayObject>(*demo, "leafLight")->colorTransform().isIdentity());
  EXPECT_FALSE(child<rt::DisplayObject>(*demo, "leafDark")->colorTransform().isIdentity());

  auto clip = rt::symbols().clip("DemoStage");
  // At least one layer must carry a mask depth above 0; which layer it is does not matter.
  bool masked = false;
  for (const auto& layer : clip->layers) masked = masked || layer.maskDepth > 0;
  EXPECT_TRUE(masked) << "one layer shows the mask";

  // The ball moves over the frames and the title pulses.
  auto ball = rt::findByPath(*demo, "ball");
  auto text = rt::findByPath(*demo, "title.text");
  // Starting values, taken before the nine ticks so that the later comparisons show change.
  double x1 = ball->x(), s1 = text->scaleX();
  for (int i = 0; i < 9; ++i) stage->tick();
  // The pointers are held across the ticks. If a keyframe had replaced the ball, the old pointer
  // would no longer follow the animation.
  EXPECT_EQ(rt::findByPath(*demo, "ball"), ball) << "the same object all along";
  EXPECT_GT(ball->x(), x1 + 100);
  EXPECT_GT(text->scaleX(), s1);
}

TEST_F(DemoLibrary, RendersTheButtonAndItsCaption) {
  auto stage = std::make_shared<rt::Stage>();
  stage->addChild(rt::symbols().instantiate("DemoStage"));
  rt::Renderer r;
  r.render(*stage);
  auto shot = r.snapshot();
  ASSERT_EQ(shot->width(), 640);
  // Orange button face next to the caption, white glyph pixels inside it.
  uint32_t face = shot->getPixel32(200, 1000);
  // Pixels are 0xAARRGGBB: shifting by 16 gives red, the low byte is blue. Limits instead of an
  // exact colour leave room for shading.
  EXPECT_GT((face >> 16) & 0xff, 0xC0u);
  EXPECT_LT(face & 0xff, 0x80u);
  int white = 0;
  // The 140 by 40 area is centred on x = 320, the middle of the 640 wide picture. The mask drops
  // alpha, so only the colour has to be white.
  for (int y = 980; y < 1020; ++y)
    for (int x = 250; x < 390; ++x) white += (shot->getPixel32(x, y) & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(white, 100);
}

}  // namespace
