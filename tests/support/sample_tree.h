// The generated sample data tree, shared by the tests, and a headless platform over it.
#pragma once

#include <memory>
#include <string>

#include "platform/headless_host.h"

namespace test_support {

// The folder of the sample tree the tests read: the one CTest's fixture made for the run, else
// one generated on the first call and removed when the program ends; "" when the generator
// failed. The tests only read it: one that changes files copies it (ContentTree::GenerateSample).
const std::string& SampleTreePath();

// A fresh headless platform (fake clock, in-memory key-value store) over the sample tree.
std::unique_ptr<platform::HeadlessPlatform> SampleTreePlatform();

}  // namespace test_support
