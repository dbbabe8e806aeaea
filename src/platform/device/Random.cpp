#include "platform/device/Random.h"

namespace rt {

Random& random() {
  static Random r(std::random_device{}());
  return r;
}

}  // namespace rt
