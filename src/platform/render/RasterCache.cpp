/*
 * Keeps finished rasters in memory, grouped by change mark, then by the rest of the key, then by
 * quarter-pixel phase. A drawing asks find first and, on a miss, hands a new surface to keep,
 * which trims it, makes room and stores it. Each form records the frame and pass that last used
 * it, and endPass advances those counters and sweeps out stale forms. Raster pointers handed out
 * point into vectors, so a later keep, clear or endPass can invalidate them.
 */
#include "platform/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/device/MemoryRelease.h"

namespace rt::render_detail {

namespace {
constexpr size_t kMaxVariants = 16;  // every quarter-pixel phase
constexpr size_t kMaxForms = 4;
}  // namespace

RasterCache& RasterCache::instance() {
  static RasterCache cache;
  return cache;
}

namespace {

// A screen left: the looks it showed go; the next frames make what they show.
const MemoryRelease kRelease("rasters", [] { RasterCache::instance().clear(); });

size_t surfaceBytes(cairo_surface_t* s) {
  if (!s) return 0;
  return static_cast<size_t>(cairo_image_surface_get_stride(s)) *
         static_cast<size_t>(cairo_image_surface_get_height(s));
}

// Cuts the fully transparent border off a raster: fewer pixels to copy every frame.
// Returns null for a raster with nothing in it; `ox`, `oy` move with the cut.
cairo_surface_t* trim(cairo_surface_t* s, int& ox, int& oy) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Pixels are premultiplied, so a fully transparent one is a zero word.
      if (row[x] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = y;
    }
  }
  if (x1 < 0) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  int tw = x1 - x0 + 1, th = y1 - y0 + 1;
  if (tw == w && th == h) return s;
  cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  if (cairo_surface_status(t) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(t);
    // Trimming merely saves work, so if the smaller surface cannot be made the full one is kept,
    // with its origin unchanged.
    return s;
  }
  cairo_surface_flush(t);
  uint8_t* out = cairo_image_surface_get_data(t);
  int outStride = cairo_image_surface_get_stride(t);
  for (int y = 0; y < th; ++y) {
    std::memcpy(out + static_cast<size_t>(y) * outStride,
                data + static_cast<size_t>(y + y0) * stride + static_cast<size_t>(x0) * 4,
                static_cast<size_t>(tw) * 4);
  }
  cairo_surface_mark_dirty(t);
  cairo_surface_destroy(s);
  ox += x0;
  oy += y0;
  return t;
}

// Whether every pixel is opaque: such a raster replaces what it covers.
bool opaque(cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace

// The size is taken while the surface still exists, and the image goes first because it points at
// the surface's pixels. Nulling both makes a second release harmless: a null surface counts as 0
// bytes.
void RasterCache::release(Raster& r) {
  bytes_ -= surfaceBytes(r.surface);
  if (r.image) pixman_image_unref(r.image);
  if (r.surface) cairo_surface_destroy(r.surface);
  r.image = nullptr;
  r.surface = nullptr;
}

void RasterCache::drop(Form& f) {
  for (Raster& r : f.rasters) release(r);
  f.rasters.clear();
}

void RasterCache::letPixelsGo(const Raster* raster) {
  // The cache's own raster, reached through what find and keep handed out.
  auto* r = const_cast<Raster*>(raster);
  release(*r);
  // Tells this raster from one that is truly empty, whose surface is null as well. Phase, origin
  // and size stay as they were.
  r->away = true;
}

void RasterCache::clear() {
  // Raster has no destructor, so the handles must be released before the map lets the entries go.
  for (auto& [mark, forms] : byMark_) {
    for (Form& f : forms) drop(f);
  }
  byMark_.clear();
  bytes_ = 0;
}

size_t RasterCache::rasters() const {
  size_t n = 0;
  for (const auto& [mark, forms] : byMark_) {
    for (const Form& f : forms) n += f.rasters.size();
  }
  return n;
}

const Raster* RasterCache::find(const RasterKey& key, int qx, int qy) {
  auto it = byMark_.find(key.mark);
  if (it == byMark_.end()) return nullptr;
  for (Form& f : it->second) {
    if (!(f.key == key)) continue;
    // The form counts as used even when this phase is missing, so a keep that follows in the same
    // pass will not drop it as unused when making room.
    f.lastFrame = frame_;
    f.lastPass = pass_;
    for (const Raster& r : f.rasters) {
      if (r.qx == qx && r.qy == qy) return &r;
    }
    return nullptr;
  }
  return nullptr;
}

const Raster* RasterCache::keep(const RasterKey& key, int qx, int qy, cairo_surface_t* surface,
                                int ox, int oy) {
  surface = trim(surface, ox, oy);
  // Measured after trimming; an empty raster costs nothing but is still stored, so that it is
  // found next time.
  const size_t size = surfaceBytes(surface);
  // Full: first what this drawing has not used, then everything (made again when needed).
  if (bytes_ + size > kMaxBytes) dropIf([this](const Form& f) { return f.lastPass < pass_; });
  if (bytes_ + size > kMaxBytes) clear();
  // Looked up only after the drops above, which may erase this mark's entry and would leave an
  // earlier reference dangling.
  std::vector<Form>& forms = byMark_[key.mark];
  Form* form = nullptr;
  for (Form& f : forms) {
    if (f.key == key) form = &f;
  }
  if (!form) {
    // One look seen under many scales (a zoom, a tween) keeps its latest few.
    if (forms.size() >= kMaxForms) {
      auto oldest = std::min_element(forms.begin(), forms.end(), [](const Form& x, const Form& y) {
        return x.lastPass < y.lastPass;
      });
      drop(*oldest);
      forms.erase(oldest);
    }
    forms.push_back(Form{key, frame_, pass_, {}});
    form = &forms.back();
  }
  auto same = std::find_if(form->rasters.begin(), form->rasters.end(),
                           [&](const Raster& r) { return r.qx == qx && r.qy == qy; });
  // A raster already held for this phase is replaced, which also covers one whose pixels were let
  // go.
  if (same != form->rasters.end()) {
    release(*same);
    form->rasters.erase(same);
  } else if (form->rasters.size() >= kMaxVariants) {
    drop(*form);
  }
  form->lastFrame = frame_;
  form->lastPass = pass_;
  // Added after any clear above, which resets the total to zero.
  bytes_ += size;
  Raster r{qx, qy, ox, oy};
  if (surface) {
    r.surface = surface;
    r.width = cairo_image_surface_get_width(surface);
    r.height = cairo_image_surface_get_height(surface);
    r.opaque = opaque(surface);
    // Shares the surface's pixels instead of copying them, so the surface must outlive the image.
    r.image = pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, r.width, r.height,
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
        cairo_image_surface_get_stride(surface));
  }
  form->rasters.push_back(r);
  return &form->rasters.back();
}

void RasterCache::endPass(bool frame) {
  ++pass_;
  if (frame) ++frame_;
  // Sweeps run only when the frame count reaches a multiple of 16 or the pass count a multiple of
  // 1024. A form last used at frame 10 survives the sweep at 16 and goes at 32, since 10 + 16 <
  // 32.
  if (!(frame && frame_ % kKeepFrames == 0) && pass_ % kKeepPasses != 0) return;
  dropIf([this](const Form& f) {
    return f.lastFrame + kKeepFrames < frame_ || f.lastPass + kKeepPasses < pass_;
  });
}

template <class Gone>
void RasterCache::dropIf(Gone gone) {
  for (auto it = byMark_.begin(); it != byMark_.end();) {
    std::vector<Form>& forms = it->second;
    for (auto f = forms.begin(); f != forms.end();) {
      if (gone(*f)) {
        drop(*f);
        f = forms.erase(f);
      } else {
        ++f;
      }
    }
    // Marks left without forms are erased too, so the map does not grow with marks no longer
    // drawn.
    it = forms.empty() ? byMark_.erase(it) : std::next(it);
  }
}

}  // namespace rt::render_detail
