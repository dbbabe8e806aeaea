#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/store/Value.h"

// Action Message Format 3: the self-describing serialisation of save files
// and local stores.
namespace rt::amf3 {

// Containers nested deeper than this are refused by both directions.
inline constexpr int kMaxDepth = 256;

struct DecodeError {
  size_t offset = 0;  // byte offset in the input where decoding failed
  std::string message;
};

struct DecodeResult {
  Value value;          // undefined on failure
  size_t consumed = 0;  // bytes read by the value, on success
  bool ok = false;
  DecodeError error;  // set when !ok

  explicit operator bool() const { return ok; }
};

// Writes one value, using string, object and trait references. Empty when the
// value cannot be written (nested deeper than kMaxDepth, a string or list
// longer than 2^28 - 1, or out of memory).
std::vector<uint8_t> encode(const Value& v);

// Reads one value starting at byte 0; trailing bytes are ignored. The input is
// untrusted: any malformed, truncated or hostile input gives !ok with the
// offset and a message, never a crash or an exception. A reference to an
// object that is still being read (a cycle) is refused.
DecodeResult decode(std::span<const uint8_t> bytes);

}  // namespace rt::amf3
