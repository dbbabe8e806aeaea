#pragma once

#include <ostream>

#include "platform/store/Value.h"

namespace rt {
// Lets test failures show values as JSON.
inline void PrintTo(const Value& v, std::ostream* os) {
  *os << v.toJson(-1);
}
}  // namespace rt
