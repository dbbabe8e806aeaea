// libFuzzer entry for the AMF3 reader: any input must decode or fail cleanly,
// and whatever decodes must be written and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/store/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = rt::amf3::decode(std::span<const uint8_t>(data, size));
  if (!r.ok) {
    if (r.error.offset > size || r.error.message.empty()) std::abort();
    return 0;
  }
  if (r.consumed > size) std::abort();
  auto bytes = rt::amf3::encode(r.value);
  if (bytes.empty()) std::abort();
  auto r2 = rt::amf3::decode(bytes);
  if (!r2.ok || !(r2.value == r.value)) std::abort();
  // Readers of decoded data: the copy the store takes and the tool's output.
  if (!(r.value.deepCopy() == r.value)) std::abort();
  (void)r.value.toJson(-1);
  (void)r.value.asString();
  return 0;
}
