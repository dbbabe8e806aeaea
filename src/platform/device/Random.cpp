#include "platform/device/Random.h"

#include "platform/device/ProcessState.h"

namespace rt {

Random& random() {
  static Random r(std::random_device{}());
  return r;
}

namespace {
const ProcessReset kProcessReset("random numbers", ResetOrder::Device, [] {
  random().seed(1);  // as a headless run seeds them
});
}  // namespace

}  // namespace rt
