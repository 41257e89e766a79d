// The Python interpreter the tests start the test server, its decoder and the sample generator
// with.
#pragma once

namespace test_support {

// KV_PYTHON when CTest names it (the interpreter itself, resolved when the build was
// configured: a version manager's shim in front of python3 can take seconds to start on a busy
// machine), else "python3" on the path.
const char* PythonInterpreter();

}  // namespace test_support
