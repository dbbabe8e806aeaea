#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/render/Renderer.h"

namespace frametest {

// The frame's own symbols, loaded once into the shared library (clips make their children
// through it), with the renderer's hooks so that bitmaps and text are drawn for real.
inline void loadFrameAssets() {
  static const bool ok = [] {
    rt::installRenderHooks();
    auto err = rt::loadAssetFile(rt::packagedAssetsDir() + "/frame/frame.json");
    if (!err) err = rt::loadAssetFile(rt::packagedAssetsDir() + "/frame/backgrounds.json");
    if (err) ADD_FAILURE() << err->text();
    return !err;
  }();
  ASSERT_TRUE(ok);
}

}  // namespace frametest
