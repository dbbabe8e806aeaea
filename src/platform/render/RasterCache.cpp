#include "platform/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/DisplayObject.h"

namespace rt::render_detail {

namespace {
constexpr size_t kMaxBytes = size_t(96) << 20;
constexpr size_t kMaxVariants = 16;  // every quarter-pixel phase
}  // namespace

RasterCache& RasterCache::instance() {
  static RasterCache cache;
  return cache;
}

namespace {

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

}  // namespace

void RasterCache::drop(Entry& e) {
  for (Variant& v : e.variants) {
    bytes_ -= surfaceBytes(v.surface);
    if (v.surface) cairo_surface_destroy(v.surface);
  }
  e.variants.clear();
}

void RasterCache::clear() {
  for (auto& [key, e] : entries_) drop(e);
  entries_.clear();
  bytes_ = 0;
}

void RasterCache::sweep() {
  insertsSinceSweep_ = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool RasterCache::draw(cairo_t* cr, const DisplayObject& owner, const RasterKey& signature,
                       const Rectangle& local, const Matrix& m, const ColorTransform& ctIn,
                       const Paint& paint) {
  if (local.isEmpty()) return true;
  // Position: integer part plus a quarter-pixel phase.
  double qtx = std::round(m.tx * 4), qty = std::round(m.ty * 4);
  if (!(std::abs(qtx) < 1e9 && std::abs(qty) < 1e9)) return false;
  double ix = std::floor(qtx / 4), iy = std::floor(qty / 4);
  int qx = static_cast<int>(qtx - ix * 4), qy = static_cast<int>(qty - iy * 4);
  Matrix linear(m.a, m.b, m.c, m.d, qx / 4.0, qy / 4.0);
  Rectangle dev = linear.transformRect(local);
  dev.inflate(2, 2);
  double ox = std::floor(dev.x), oy = std::floor(dev.y);
  double w = std::ceil(dev.right()) - ox, h = std::ceil(dev.bottom()) - oy;
  if (!(w > 0 && h > 0) || w * h > kMaxPixels) return false;

  // Alpha alone is applied when copying, so fading objects keep their raster.
  ColorTransform bake = ctIn;
  double alpha = 1;
  if (bake.alphaOffset == 0) {
    alpha = std::clamp(bake.alphaMultiplier, 0.0, 1.0);
    bake.alphaMultiplier = 1;
  }

  const size_t need =
      static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(w))) *
      static_cast<size_t>(h);
  if (bytes_ + need > kMaxBytes) clear();  // everything is made again when needed
  if (insertsSinceSweep_ > 1024) sweep();

  Entry& e = entries_[&owner];
  bool same = !e.owner.expired() && e.owner.lock().get() == &owner && e.signature == signature &&
              e.a == m.a && e.b == m.b && e.c == m.c && e.d == m.d && e.ct == bake;
  if (!same) {
    drop(e);
    e.owner = owner.weak_from_this();
    e.signature = signature;
    e.a = m.a;
    e.b = m.b;
    e.c = m.c;
    e.d = m.d;
    e.ct = bake;
    ++insertsSinceSweep_;
  }
  Variant* v = nullptr;
  for (Variant& x : e.variants) {
    if (x.qx == qx && x.qy == qy) v = &x;
  }
  if (!v) {
    if (e.variants.size() >= kMaxVariants) drop(e);
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return false;
    }
    cairo_t* rc = cairo_create(s);
    Matrix toRaster = linear;
    toRaster.translate(-ox, -oy);
    paint(rc, toRaster, bake);
    cairo_destroy(rc);
    cairo_surface_flush(s);
    int rox = static_cast<int>(ox), roy = static_cast<int>(oy);
    s = trim(s, rox, roy);
    bytes_ += surfaceBytes(s);
    e.variants.push_back({qx, qy, rox, roy, s});
    v = &e.variants.back();
  }
  if (!v->surface) return true;  // nothing visible
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, v->surface, ix + v->ox, iy + v->oy);
  if (alpha >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  return true;
}

}  // namespace rt::render_detail
