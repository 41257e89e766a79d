// The Python interpreter the tests start the test server, its decoder and the sample generator
// with, and a script of the source tree run by it as a child process.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// KV_PYTHON when CTest names it (the interpreter itself, resolved when the build was
// configured: a version manager's shim in front of python3 can take seconds to start on a busy
// machine), else "python3" on the path.
const char* PythonInterpreter();

// A script of the source tree (KV_SOURCE_DIR, else the working folder) run as
// "<python> -B <script> <args>...", its standard output (and with a two-way channel its
// standard input) one end of a socket pair of ours. Sends use MSG_NOSIGNAL, so that a child that
// died fails the test instead of killing it with SIGPIPE.
class PythonProcess {
  public:
    PythonProcess() = default;
    PythonProcess(const PythonProcess&) = delete;
    PythonProcess& operator=(const PythonProcess&) = delete;
    ~PythonProcess() { Stop(0); }

    // False when the child could not be made (a failed exec shows as its end: ReadLine fails).
    bool Start(const std::string& script, const std::vector<std::string>& args, bool twoWay);
    bool Running() const { return fd_ >= 0; }
    // Every byte written to the child's input; false when it is gone.
    bool SendAll(const std::string& bytes);
    // The next line the child printed; false at its end or when the time (scaled by
    // KV_TEST_TIME_SCALE) is up.
    bool ReadLine(std::string& line, int timeoutMs);
    // Ends the child: sent the signal first when one is given, otherwise left to end by itself
    // once its input closes. A later Start reads only its own child's lines.
    void Stop(int signal);

  private:
    int pid_ = -1;
    int fd_ = -1;
    std::string pending_;
};

}  // namespace test_support
