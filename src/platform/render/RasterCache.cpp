#include "platform/render/RasterCache.h"

#include <algorithm>
#include <cmath>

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

void RasterCache::drop(Entry& e) {
  for (Variant& v : e.variants) {
    bytes_ -= static_cast<size_t>(cairo_image_surface_get_stride(v.surface)) *
              cairo_image_surface_get_height(v.surface);
    cairo_surface_destroy(v.surface);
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
    bytes_ += static_cast<size_t>(cairo_image_surface_get_stride(s)) * static_cast<size_t>(h);
    e.variants.push_back({qx, qy, static_cast<int>(ox), static_cast<int>(oy), s});
    v = &e.variants.back();
  }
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
