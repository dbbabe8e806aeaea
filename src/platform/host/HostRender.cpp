#include <cstring>

#include "platform/display/Stage.h"
#include "platform/host/HostCore.h"
#include "platform/render/Renderer.h"

namespace rt::host_detail {

namespace {
// One renderer for the run: it also installs the text measurer and the
// BitmapData.draw hook the application relies on.
Renderer& renderer() {
  static Renderer r;
  return r;
}
}  // namespace

void prepareRendering() {
  renderer();
}

bool render(Stage& s, StageSize visible, std::vector<uint32_t>* pixels, std::string* error) {
  const RenderedFrame& f = renderer().render(s);
  if (!f.pixels || f.width != visible.width || f.height != visible.height) {
    if (error) *error = "the renderer gave no frame of the visible area";
    return false;
  }
  pixels->resize(static_cast<size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y)
    std::memcpy(pixels->data() + static_cast<size_t>(y) * f.width, f.pixels + y * f.stride,
                static_cast<size_t>(f.width) * 4);
  return true;
}

bool writePng(Stage& s, StageSize, const std::string& path, std::string* error) {
  renderer().render(s);
  return renderer().writePng(path, error);
}

}  // namespace rt::host_detail
