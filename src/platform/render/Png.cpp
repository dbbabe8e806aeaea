/*
 * Converts between 32-bit pixel buffers and PNG bytes held in memory, with cairo doing the PNG
 * work and small callbacks feeding it or collecting its output. Writing goes from a bitmap through
 * the encoder to a byte vector and then to a file; reading loads the file, checks the declared
 * size and then decodes into a new bitmap. No state is shared between calls. Failure comes back as
 * an empty vector, false or null, and the functions that take an error string put a message in it.
 */
#include "platform/render/Png.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/display/BitmapData.h"

namespace rt {

namespace {

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Cairo expects exactly the requested length, so a short remainder is an error; this is how a
// truncated PNG fails to decode. Comparing with what is left avoids a sum that could wrap: with
// size 100 and pos 90, a request for 20 exceeds the 10 left.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* c = static_cast<ReadCursor*>(closure);
  if (length > c->size - c->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, c->data + c->pos, length);
  c->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// The casts come before the shifts because a byte promotes to signed int. Bytes 00 00 01 2C give
// 256 + 44 = 300.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int stride,
                               bool opaque) {
  std::vector<uint8_t> out;
  // A row needs four bytes per pixel, so a width of 10 needs a stride of at least 40.
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return out;
  // The surface borrows the caller's pixels without copying or owning them, so they must stay
  // valid until it is destroyed below. The const_cast only satisfies cairo's signature; encoding
  // reads them.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      const_cast<uint8_t*>(pixels), opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
      height, stride);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    if (cairo_surface_write_to_png_stream(s, appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
      // Bytes collected before the failure are discarded, since an empty result is how callers
      // recognise one.
      out.clear();
    }
  }
  cairo_surface_destroy(s);
  return out;
}

std::vector<uint8_t> encodePng(const BitmapData& bitmap) {
  return encodePng(bitmap.data(), bitmap.width(), bitmap.height(), bitmap.stride(),
                   !bitmap.transparent());
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error) {
  // Checked before opening, because mode "wb" would already have emptied an existing file.
  if (bytes.empty()) {
    setError(error, path + ": nothing to write");
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved before fclose, which can change errno. fclose runs whether or not the write succeeded,
  // and as it flushes buffered data it can be the first to report a full disk; an earlier write
  // error keeps precedence.
  int savedErrno = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    setError(error, path + ": write failed: " + std::strerror(savedErrno));
    std::remove(path.c_str());
  }
  return ok;
}

bool writePng(const std::string& path, const BitmapData& bitmap, std::string* error) {
  if (!bitmap.data()) {
    setError(error, path + ": the bitmap is disposed");
    return false;
  }
  std::vector<uint8_t> bytes = encodePng(bitmap);
  if (bytes.empty()) {
    setError(error, path + ": PNG encoding failed");
    return false;
  }
  return writeFileBytes(path, bytes, error);
}

// The width sits at bytes 16 to 19 and the height at 20 to 23, hence the minimum of 24. Both
// outputs are left untouched when this returns false.
bool pngDeclaredSize(const uint8_t* bytes, size_t size, uint32_t* width, uint32_t* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, IHDR length and type, width, height.
  if (!bytes || size < 24 || std::memcmp(bytes, kSignature, 8) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return false;
  *width = bigEndian32(bytes + 16);
  *height = bigEndian32(bytes + 20);
  return true;
}

std::shared_ptr<BitmapData> decodePng(const uint8_t* bytes, size_t size, std::string* error) {
  uint32_t w = 0, h = 0;
  if (!pngDeclaredSize(bytes, size, &w, &h)) {
    setError(error, "not a PNG image");
    return nullptr;
  }
  // Checked before decoding so a forged header cannot make cairo allocate gigabytes.
  if (w == 0 || h == 0 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide) {
    setError(error, "PNG size " + std::to_string(w) + " x " + std::to_string(h) +
                        " is outside 1.." + std::to_string(BitmapData::kMaxSide));
    return nullptr;
  }
  ReadCursor cursor{bytes, size, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
  // On failure cairo returns an error surface rather than null, so the status is what tells, and
  // the surface is still destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    setError(error, std::string("PNG decoding failed: ") +
                        cairo_status_to_string(cairo_surface_status(s)));
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  cairo_format_t fmt = cairo_image_surface_get_format(s);
  std::shared_ptr<BitmapData> out;
  if ((fmt == CAIRO_FORMAT_ARGB32 || fmt == CAIRO_FORMAT_RGB24) && width > 0 && height > 0 &&
      width <= BitmapData::kMaxSide && height <= BitmapData::kMaxSide) {
    bool opaque = fmt == CAIRO_FORMAT_RGB24;
    out = std::make_shared<BitmapData>(width, height, !opaque, 0);
    const uint8_t* src = cairo_image_surface_get_data(s);
    int srcStride = cairo_image_surface_get_stride(s);
    uint32_t* dst = out->pixels();
    for (int y = 0; y < height; ++y) {
      // Source rows are stepped by cairo's stride, which may exceed the row's pixels; destination
      // rows are packed at exactly width pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<long>(y) * srcStride);
      for (int x = 0; x < width; ++x) {
        // RGB24 leaves the top byte undefined.
        dst[static_cast<long>(y) * width + x] = opaque ? (row[x] | 0xFF000000u) : row[x];
      }
    }
    out->markChanged();
  } else {
    setError(error, "PNG decoded to an unsupported pixel format");
  }
  cairo_surface_destroy(s);
  return out;
}

std::shared_ptr<BitmapData> readPng(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    setError(error, path + ": cannot open");
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // Collected separately so that the path can be put in front of the decoder's message.
  std::string why;
  auto bmp = decodePng(bytes.data(), bytes.size(), &why);
  if (!bmp) setError(error, path + ": " + why);
  return bmp;
}

}  // namespace rt
