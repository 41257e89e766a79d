// Checks shared by the fuzz harnesses: a failed check aborts, which the fuzzer reports.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

// A fixed text field must keep its terminator whatever the input was.
template <size_t N>
void CheckTerminated(const char (&field)[N]) {
    if (std::memchr(field, '\0', N) == nullptr) std::abort();
}
