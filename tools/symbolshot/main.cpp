// verdalis-symbolshot NAME OUT.png [SCALE] [FRAME]: draws one symbol of the packaged symbol
// library into a PNG, for looking at art while it is made. The picture covers the symbol's
// bounds; a clip is shown at FRAME (default 1).
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    rt::logError("symbolshot", "usage: verdalis-symbolshot NAME OUT.png [SCALE] [FRAME]");
    return 2;
  }
  rt::installRenderHooks();
  if (auto err = rt::loadAssetLibrary(rt::packagedAssetsDir())) {
    rt::logError("symbolshot", err->text());
    return 1;
  }
  const double scale = argc > 3 ? std::atof(argv[3]) : 1.0;
  const int frame = argc > 4 ? std::atoi(argv[4]) : 1;
  std::shared_ptr<rt::DisplayObject> obj;
  try {
    obj = rt::symbols().instantiate(argv[1]);
  } catch (const std::exception& e) {
    rt::logError("symbolshot", e.what());
    return 1;
  }
  if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(obj)) mc->gotoAndStop(frame);
  auto holder = std::make_shared<rt::Sprite>();
  holder->addChild(obj);
  rt::Rectangle b = obj->getBounds(*holder);
  const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)));
  rt::BitmapData bd(w, h, true, 0xFFFFFFFF);
  rt::Matrix m;
  m.translate(-b.x, -b.y);
  m.scale(scale, scale);
  bd.draw(*holder, m, nullptr, nullptr, true);
  std::string why;
  if (!rt::writePng(argv[2], bd, &why)) {
    rt::logError("symbolshot", why);
    return 1;
  }
  return 0;
}
