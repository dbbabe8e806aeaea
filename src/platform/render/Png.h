#pragma once

// PNG encoding and decoding of ARGB32 premultiplied pixels (the layout of BitmapData and of
// the renderer's frame), through cairo.
//   encodePng(bitmap) / encodePng(pixels, w, h, stride, opaque)  -> PNG bytes (empty on
//       failure); opaque pixels are written without an alpha channel
//   writePng(path, bitmap|bytes, error)  writes a file; false and a message on failure
//   decodePng(bytes, size, error)  -> a new BitmapData, or null and a message for data that
//       is not a PNG, is truncated, or is larger than BitmapData::kMaxSide per side
//   pngDeclaredSize(bytes, size, &w, &h)  the size the header declares, before any decoding
//   readPng(path, error)           the same from a file
// The same pixels always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class BitmapData;

std::vector<uint8_t> encodePng(const BitmapData& bitmap);
std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int stride,
                               bool opaque = false);
bool writePng(const std::string& path, const BitmapData& bitmap, std::string* error = nullptr);
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error = nullptr);

// The size a PNG declares in its header, read without decoding anything; false for data that
// does not begin as a PNG.
bool pngDeclaredSize(const uint8_t* bytes, size_t size, uint32_t* width, uint32_t* height);
std::shared_ptr<BitmapData> decodePng(const uint8_t* bytes, size_t size,
                                      std::string* error = nullptr);
std::shared_ptr<BitmapData> readPng(const std::string& path, std::string* error = nullptr);

}  // namespace rt
