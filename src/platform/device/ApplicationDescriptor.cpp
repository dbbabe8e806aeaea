/*
 * Holds one descriptor text for the whole process; installing replaces it, also for references
 * handed out earlier.
 */
#include "platform/device/ApplicationDescriptor.h"

#include <utility>

namespace rt {

namespace {
std::string& slot() {
  static std::string text;
  return text;
}
}  // namespace

const std::string& applicationDescriptor() {
  return slot();
}

void installApplicationDescriptor(std::string text) {
  slot() = std::move(text);
}

}  // namespace rt
