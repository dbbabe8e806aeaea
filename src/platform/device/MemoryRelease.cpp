#include "platform/device/MemoryRelease.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

namespace {

struct Entry {
  std::string name;
  std::function<void()> release;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

}  // namespace

MemoryRelease::MemoryRelease(std::string name, std::function<void()> release) {
  entries().push_back({std::move(name), std::move(release)});
}

void releaseMemory() {
  for (const Entry& e : entries())
    if (e.release) e.release();
#if defined(__GLIBC__)
  // Freed blocks stay with the allocator, scattered between live ones; their whole pages go
  // back to the system, to be faulted in again only when used.
  malloc_trim(0);
#endif
}

std::vector<std::string> memoryReleaseNames() {
  std::vector<std::string> names;
  for (const Entry& e : entries()) names.push_back(e.name);
  return names;
}

}  // namespace rt
