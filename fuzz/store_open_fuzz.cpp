// libFuzzer entry for the whole store open: primary, secondary and master bytes and a storage
// fault from the input (framing in store_open_harness.h). Any input must open to a record the
// writer can write back and read again, take the copy the open rule names, lose no save it
// reported, and read back what that save wrote.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "store_open_harness.h"

namespace {

const std::string& scratch() {
  static const std::string dir = [] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return base + "/verdalis-store-fuzz-" + std::to_string(getpid());
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = storefuzz::run(scratch(), data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "store open: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
