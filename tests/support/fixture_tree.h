// The sample data tree that CTest's fixture generated once for the run.
#pragma once

#include <string>

namespace test_support {

// Its folder (named by KV_SAMPLE_TREE, and whole when its stamp file is there); "" when there is
// none, as when a test program runs outside CTest.
std::string FixtureSampleTree();

}  // namespace test_support
