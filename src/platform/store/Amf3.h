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

// The values one record may reach, every path through a shared container counted again: this
// many plus so many per byte of input. Readers that walk a record as a tree (text conversion,
// comparisons, the game's own loops) then do work in proportion to the bytes read, however the
// record shares its containers.
inline constexpr uint64_t kReachBudgetBase = 1u << 16;
inline constexpr uint64_t kReachBudgetPerByte = 16;

// Why decoding failed; callers decide by this, the message is for people.
enum class DecodeErrc : uint8_t {
  None,
  Truncated,      // the input ends inside the value (end of data)
  Malformed,      // bytes that are not AMF3: unknown marker, reference out of range, a cycle
  Unsupported,    // AMF3 this reader does not take: dictionaries, externalizable classes,
                  // a shared-object file header
  TooDeep,        // containers nested deeper than kMaxDepth
  TooLarge,       // more strings or more reachable values than the input's length allows
  DuplicateName,  // one object or array names the same member twice
  TrailingBytes,  // bytes follow the value (decodeWhole)
  OutOfMemory,
};
const char* decodeErrcName(DecodeErrc kind);

struct DecodeError {
  DecodeErrc kind = DecodeErrc::None;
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
// kind, the offset and a message, never a crash or an exception. Refused too,
// so that whatever decodes can be written back by encode(): a reference to an
// object that is still being read (a cycle), a member name given twice in one
// object or array (the later value would hide a container that references
// can still reach), and more reachable values than the reach budget allows.
DecodeResult decode(std::span<const uint8_t> bytes);

// decode() of an input that must hold exactly one value: trailing bytes, and
// the header of a shared-object file, are refused.
DecodeResult decodeWhole(std::span<const uint8_t> bytes);

}  // namespace rt::amf3
