#pragma once

#include <cstdint>
#include <string>

namespace webtest {

// A PNG of width x height one-bit grey pixels, all black: a few kilobytes on the wire that
// decode to width x height ARGB pixels, what a hostile page sends to exhaust memory. The
// zlib stream is made here (one fixed-code block of 258-byte runs of zeros), so any size can
// be written without holding its pixels.
inline std::string blankPng(uint32_t width, uint32_t height) {
  auto crc32 = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const char* type, const std::string& data) {
    const std::string body = type + data;
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crc32(body));
  };

  // Deflate, bits least significant first; Huffman codes go most significant bit first.
  std::string z = "\x78\x01";
  uint32_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      acc |= ((v >> i) & 1u) << bits;
      if (++bits == 8) {
        z.push_back(static_cast<char>(acc));
        acc = 0;
        bits = 0;
      }
    }
  };
  auto code = [&](uint32_t c, int n) {
    for (int i = n - 1; i >= 0; --i) put((c >> i) & 1u, 1);
  };
  const uint64_t raw = static_cast<uint64_t>(height) * (1 + (width + 7) / 8);  // filter byte + row
  put(1, 1);                                                                   // the last block
  put(1, 2);                                                                   // fixed codes
  code(0x30, 8);                                                               // literal 0
  uint64_t left = raw - 1;
  for (; left >= 258; left -= 258) {
    code(0xC5, 8);  // length 258 (code 285)
    code(0, 5);     // distance 1
  }
  for (; left > 0; --left) code(0x30, 8);
  code(0, 7);  // end of block
  if (bits > 0) z.push_back(static_cast<char>(acc));
  // Adler-32 of zeros: a stays 1, b adds it once per byte.
  z += be32(static_cast<uint32_t>((raw % 65521) << 16 | 1));

  std::string ihdr = be32(width) + be32(height);
  ihdr += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) +
         chunk("IEND", "");
}

}  // namespace webtest
