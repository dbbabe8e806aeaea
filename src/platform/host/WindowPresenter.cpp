/*
 * Shows rendered frames in an SDL window, either stretched into the window's own surface or
 * uploaded to a texture that an SDL renderer scales. open() picks the way from the setting and
 * falls back to the surface when the renderer or its texture cannot be made. Both ways take the
 * target rectangle from Letterbox::fit and paint the margins black. The surface keeps its picture
 * between calls, so the software way sends only what changed, while the accelerated way redraws
 * everything on each present().
 */
#include "platform/host/WindowPresenter.h"

#include "platform/device/Log.h"
#include "platform/render/Renderer.h"

namespace rt {

namespace {

// Frames are opaque, so their bytes read as either 32-bit RGB layout with red highest.
bool sameLayoutAsFrames(Uint32 format) {
  // SDL's RGB888 also takes 32 bits a pixel; its top byte is unused where ARGB8888 keeps alpha.
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Remembers the surface and size of the last present() to notice when SDL has replaced the
// surface. SDL owns that surface, so nothing is freed here.
class SoftwarePresenter : public WindowPresenter {
 public:
  explicit SoftwarePresenter(SDL_Window* window) : window_(window) {}

  std::string describe() const override { return "through the window's own surface (software)"; }
  void outputSize(int* w, int* h) const override { SDL_GetWindowSizeInPixels(window_, w, h); }

  void present(const RenderedFrame& frame, bool newFrame, bool wholeWindow) override {
    // A resize invalidates the old surface, so it is asked for on each call; surface_ is only
    // compared, never drawn to. The size is compared too, as a new surface may get the old
    // address.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return fail("no window surface");
    // A new surface (the window was resized) holds nothing yet.
    wholeWindow = wholeWindow || s != surface_ || s->w != width_ || s->h != height_;
    surface_ = s;
    width_ = s->w;
    height_ = s->h;
    Letterbox l = Letterbox::fit(s->w, s->h, frame.width, frame.height);
    SDL_Rect where{l.x, l.y, l.w, l.h};
    // Has to come before the stretch, which it would otherwise erase. The margins are painted only
    // here.
    if (wholeWindow) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    std::string err;
    if ((newFrame || wholeWindow) && !stretchFrame(frame, s, where, StretchFilter::Bilinear, &err))
      return fail(err);
    // An 800x600 frame in a 1000x600 window normally sends just the 800 columns between the
    // margins; a full repaint sends the margins as well.
    int rc = wholeWindow ? SDL_UpdateWindowSurface(window_)
                         : SDL_UpdateWindowSurfaceRects(window_, &where, 1);
    if (rc != 0) fail(SDL_GetError());
  }

 private:
  // A frame that cannot be shown is logged once; the game goes on.
  void fail(const std::string& why) {
    // failed_ is never cleared, so a later failure with a different reason is not logged either.
    if (!failed_) logError("window", "cannot show the frame: " + why);
    failed_ = true;
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

// Owns the renderer and the texture. The texture's size is fixed in open() and an upload fills all
// of it, so each frame must have the size given there.
class AcceleratedPresenter : public WindowPresenter {
 public:
  AcceleratedPresenter(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {}
  ~AcceleratedPresenter() override {
    [[maybe_unused]] DriverAllocations untracked;
    // The texture goes first: destroying the renderer frees its textures too, which would leave
    // this pointer dangling.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  std::string describe() const override {
    // Zeroed so that a failed query leaves the name null and "?" is shown.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return std::string("through an accelerated renderer (") + (info.name ? info.name : "?") + ")";
  }
  void outputSize(int* w, int* h) const override { SDL_GetRendererOutputSize(renderer_, w, h); }

  void present(const RenderedFrame& frame, bool newFrame, bool) override {
    [[maybe_unused]] DriverAllocations untracked;
    // The texture keeps the last frame, so a window that was merely exposed needs no upload.
    if (newFrame) SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
    // After a present the back buffer's contents are undefined, so margins and frame are drawn
    // again each time and the wholeWindow argument has no use here.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Letterbox l = letterbox(frame.width, frame.height);
    SDL_Rect dst{l.x, l.y, l.w, l.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
};

std::unique_ptr<WindowPresenter> openAccelerated(SDL_Window* window, int w, int h) {
  [[maybe_unused]] DriverAllocations untracked;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    logInfo("window", std::string("no accelerated renderer: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it must be set before the next call.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture) {
    logInfo("window", std::string("no frame texture: ") + SDL_GetError());
    // The window must be rid of this renderer before open() turns to drawing into its surface.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<AcceleratedPresenter>(renderer, texture);
}

bool accelerateByDefault() {
#if defined(__linux__)
  return false;
#else
  return true;
#endif
}

}  // namespace

// Computed from the current output size on each call, so it follows a resize without stored state.
Letterbox WindowPresenter::letterbox(int frameWidth, int frameHeight) const {
  int ow = 0, oh = 0;
  outputSize(&ow, &oh);
  return Letterbox::fit(ow, oh, frameWidth, frameHeight);
}

std::unique_ptr<WindowPresenter> WindowPresenter::open(SDL_Window* window,
                                                       const std::string& setting, int frameWidth,
                                                       int frameHeight, std::string* error) {
  // Any setting but the two names takes the platform's default. "accelerated" is a preference: if
  // it fails, the reason is logged and the software way is tried.
  const bool accelerate =
      setting == "accelerated" || (setting != "software" && accelerateByDefault());
  if (accelerate) {
    if (auto p = openAccelerated(window, frameWidth, frameHeight)) return p;
  }
  // The window's own surface, not one SDL would keep in a texture of its own renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<SoftwarePresenter>(window);
}

// Wraps the frame's pixels without copying them, so they must stay valid during the call; the
// const_cast only satisfies SDL's signature, as the source is just read.
bool stretchFrame(const RenderedFrame& frame, SDL_Surface* into, const SDL_Rect& where,
                  StretchFilter filter, std::string* error) {
  auto fail = [&] {
    if (error) *error = SDL_GetError();
    return false;
  };
  const Uint32 format = into->format->format;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(frame.pixels), frame.width, frame.height, 32, frame.stride,
      sameLayoutAsFrames(format) ? format : Uint32{SDL_PIXELFORMAT_ARGB8888});
  if (!src) return fail();
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);  // opaque: a copy, not a blend
  // Another layout: the frame in it first, then the scaling between equal formats.
  if (!sameLayoutAsFrames(format)) {
    SDL_Surface* converted = SDL_ConvertSurface(src, into->format, 0);
    SDL_FreeSurface(src);
    if (!converted) return fail();
    src = converted;
  }
  // A copy, because a blit writes the clipped rectangle back into its argument.
  SDL_Rect dst = where;
  int rc = 0;
  // The linear stretch takes only 4-byte pixels. On a 16-bit surface the frame has been converted
  // to 16 bits above and is scaled by nearest pixel, even if Bilinear was asked for.
  if (dst.w == frame.width && dst.h == frame.height)
    rc = SDL_BlitSurface(src, nullptr, into, &dst);
  else if (filter == StretchFilter::Bilinear && into->format->BytesPerPixel == 4)
    rc = SDL_SoftStretchLinear(src, nullptr, into, &dst);
  else
    rc = SDL_SoftStretch(src, nullptr, into, &dst);
  SDL_FreeSurface(src);
  return rc == 0 || fail();
}

}  // namespace rt
