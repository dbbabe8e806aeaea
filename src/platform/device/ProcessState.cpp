/*
 * Keeps a process-wide list of named reset functions, filled by ProcessReset constructors and run
 * by resetProcessState.
 */
#include "platform/device/ProcessState.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {

struct Entry {
  std::string name;
  ResetOrder order;
  std::function<void()> reset;
};

// Function-local, so the list exists before the first registration, whatever the order of static
// initialisation across files.
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

// The pointers hold until the next registration, which may reallocate the list.
std::vector<const Entry*> inOrder() {
  std::vector<const Entry*> v;
  for (const auto& e : entries()) v.push_back(&e);
  std::stable_sort(v.begin(), v.end(),
                   [](const Entry* a, const Entry* b) { return a->order < b->order; });
  return v;
}

}  // namespace

ProcessReset::ProcessReset(std::string name, ResetOrder order, std::function<void()> reset) {
  entries().push_back({std::move(name), order, std::move(reset)});
}

void resetProcessState() {
  for (const Entry* e : inOrder())
    if (e->reset) e->reset();
}

std::vector<std::string> processResetNames() {
  std::vector<std::string> names;
  for (const Entry* e : inOrder()) names.push_back(e->name);
  return names;
}

}  // namespace rt
