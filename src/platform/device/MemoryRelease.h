#pragma once

// Memory that can be made again, given back when what was shown has gone (the game asks at
// a screen change). Each cache whose content can be made again registers, beside that cache,
// how to let it go; releaseMemory() runs them all, then hands the allocator's free pages back
// to the system. Nothing shown changes: what is shown next is made again as it is needed.
//
//   namespace { const rt::MemoryRelease kRelease("rasters", [] { cache().clear(); }); }
//   rt::releaseMemory();

#include <functional>
#include <string>
#include <vector>

namespace rt {

// Registers one release for the life of the process; usually a namespace-scope constant in
// the cache's own source file.
class MemoryRelease {
 public:
  MemoryRelease(std::string name, std::function<void()> release);
  MemoryRelease(const MemoryRelease&) = delete;
  MemoryRelease& operator=(const MemoryRelease&) = delete;
};

// Runs every registered release, in the order registered, then trims the allocator.
void releaseMemory();
// The registered names, in the order releaseMemory runs them.
std::vector<std::string> memoryReleaseNames();

}  // namespace rt
