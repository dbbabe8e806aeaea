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

const RenderedFrame* render(Stage& s, StageSize visible, bool* fresh, std::string* error) {
  const uint64_t drawn = renderer().framesDrawn();
  const RenderedFrame& f = renderer().render(s);
  if (!f.pixels || f.width != visible.width || f.height != visible.height) {
    if (error) *error = "the renderer gave no frame of the visible area";
    return nullptr;
  }
  *fresh = renderer().framesDrawn() != drawn;
  return &f;
}

bool writePng(Stage& s, StageSize, const std::string& path, std::string* error) {
  renderer().render(s);
  return renderer().writePng(path, error);
}

}  // namespace rt::host_detail
