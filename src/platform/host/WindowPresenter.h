#pragma once

// Private to rt_host: how the window host puts a frame on the screen. Two ways:
//   software     the frame is scaled (bilinear) into the window's own surface, which is
//                sent to the screen: no graphics driver is loaded, nothing is drawn twice
//   accelerated  the frame is uploaded into a texture that an SDL renderer (OpenGL or
//                whatever SDL picks) scales and presents
// Software is the default on Linux, where a machine without a GPU would otherwise pay for a
// software OpenGL rasteriser on every frame; elsewhere the accelerated one is tried first.
// When no accelerated renderer can be made, the software way serves.

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>

#include "platform/host/Letterbox.h"

namespace rt {

struct RenderedFrame;

// The GL and EGL drivers behind a window keep allocations for the life of the process and
// unload with the window, so a leak checker would report them as ours. Window set-up and the
// accelerated presenter's work run with leak checking off.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#endif
};

class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;

  // The presenter the `window_present` setting asks for ("auto", "software",
  // "accelerated"), for frames of frameWidth x frameHeight. Null with a message when the
  // window can be drawn into in neither way.
  static std::unique_ptr<WindowPresenter> open(SDL_Window* window, const std::string& setting,
                                               int frameWidth, int frameHeight, std::string* error);
  // Which way frames go, for the log.
  virtual std::string describe() const = 0;
  // The window's drawable size in pixels.
  virtual void outputSize(int* w, int* h) const = 0;
  // Where the frame shows in the window: show-all, centred, black margins around.
  Letterbox letterbox(int frameWidth, int frameHeight) const;

  // Shows `frame` (opaque premultiplied ARGB). `newFrame`: it differs from the one shown
  // last; `wholeWindow`: the screen lost what was shown (the window was exposed, resized or
  // never shown) and everything goes again.
  virtual void present(const RenderedFrame& frame, bool newFrame, bool wholeWindow) = 0;
};

// How a frame is scaled to the window. The software presenter scales bilinear: nearest
// pixels drop or double whole rows and columns of text and outlines, bilinear keeps them
// (bench/ measures both).
enum class StretchFilter { Bilinear, Nearest };

// Scales `frame` into `where` of `into` (a surface of any format), or copies it where the
// sizes are equal. False with SDL's message when it cannot.
bool stretchFrame(const RenderedFrame& frame, SDL_Surface* into, const SDL_Rect& where,
                  StretchFilter filter, std::string* error);

}  // namespace rt
