#pragma once

#include <string>

namespace rt {

// The app's descriptor document as text (the packaged application descriptor of a phone
// build: identity, entitlements such as the push environment). Empty until a host or a test
// installs one. Like the native extensions it belongs to the device a test builds: a test that
// installs one puts it back.
const std::string& applicationDescriptor();
void installApplicationDescriptor(std::string text);

}  // namespace rt
