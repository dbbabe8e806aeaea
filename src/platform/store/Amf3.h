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

// What one record may produce, counted on the value read and not on the bytes it was read
// from, so that whatever decodes decodes again after encode(), which writes repeated strings
// and shared containers as references and so may be far shorter than the input:
// - the values it reaches, every path through a shared container counted again, so that
//   readers walking a record as a tree (text conversion, the game's own loops) finish in
//   milliseconds however the record shares its containers;
// - the bytes of the strings it holds, each occurrence counted (names and class names too),
//   since every one is a copy in memory.
// A record the game writes reaches a few thousand values and holds a few kilobytes of text.
inline constexpr uint64_t kReachBudget = uint64_t{1} << 20;
inline constexpr uint64_t kStringBudget = uint64_t{16} << 20;

// Why decoding failed; callers decide by this, the message is for people.
enum class DecodeErrc : uint8_t {
  None,
  Truncated,      // the input ends inside the value (end of data)
  Malformed,      // bytes that are not AMF3: unknown marker, reference out of range, a cycle
  Unsupported,    // AMF3 this reader does not take: dictionaries, externalizable classes,
                  // a shared-object file header
  TooDeep,        // containers nested deeper than kMaxDepth
  TooLarge,       // more string bytes or more reachable values than the budgets allow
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
// can still reach), and more reachable values or string bytes than the
// budgets allow. The budgets count the value, not the input, so whatever
// decodes is encoded to bytes that decode to the same value.
DecodeResult decode(std::span<const uint8_t> bytes);

// decode() of an input that must hold exactly one value: trailing bytes, and
// the header of a shared-object file, are refused.
DecodeResult decodeWhole(std::span<const uint8_t> bytes);

}  // namespace rt::amf3
