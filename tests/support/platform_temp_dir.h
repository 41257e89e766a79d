// A fresh folder under the system's temporary folder for one test, removed with its contents
// when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

class PlatformTempDir {
  public:
    PlatformTempDir();
    ~PlatformTempDir();
    PlatformTempDir(const PlatformTempDir&) = delete;
    PlatformTempDir& operator=(const PlatformTempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes a file at a path relative to the folder (its folders made first).
    void WriteFile(std::string_view relative, std::string_view bytes) const;
    // The file's bytes, or "" when it cannot be read.
    std::string ReadFile(std::string_view relative) const;

  private:
    std::string path_;
};

}  // namespace test_support
