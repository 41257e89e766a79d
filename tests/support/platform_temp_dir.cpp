// A fresh folder under the system's temporary folder for one test.
#include "support/platform_temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace test_support {

// Makes a uniquely named folder, under TMPDIR when that is set and not empty and else under /tmp,
// and ties its life to the object. Reads and writes take paths relative to it.
PlatformTempDir::PlatformTempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kv-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with an ending
    // zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

PlatformTempDir::~PlatformTempDir() {
    if (path_.empty()) return;
    std::error_code error;
    // The overload with an error code reports failures without a filesystem exception, which must
    // not leave a destructor.
    std::filesystem::remove_all(path_, error);
}

void PlatformTempDir::WriteFile(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path path = std::filesystem::path(path_) / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // An existing file is replaced whole, and binary mode keeps the bytes unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PlatformTempDir::ReadFile(std::string_view relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
