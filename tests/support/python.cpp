// The Python interpreter of the tests.
#include "support/python.h"

#include <cstdlib>

namespace test_support {

const char* PythonInterpreter() {
    const char* const python = std::getenv("KV_PYTHON");
    return python != nullptr && *python != '\0' ? python : "python3";
}

}  // namespace test_support
