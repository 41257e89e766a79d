// The generated sample data tree, made once per test program and shared by its tests, and a
// headless platform over it.
#pragma once

#include <memory>
#include <string>

#include "platform/headless_host.h"

namespace test_support {

// The folder of the sample tree; generated on the first call. "" when the generator failed.
const std::string& SampleTreePath();

// A fresh headless platform (fake clock, in-memory key-value store) over the sample tree.
std::unique_ptr<platform::HeadlessPlatform> SampleTreePlatform();

}  // namespace test_support
