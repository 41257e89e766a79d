// The generated sample tree for the benchmarks that run on it: a folder of the run's own under the
// system's temporary folder, made by the tree's generator and removed when the program ends, so
// that two runs at once never touch each other's tree. KV_SAMPLE_TREE names a tree made before
// (the test build's, for example) to read instead; the benchmarks only read it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_tree {

class GeneratedTree {
  public:
    GeneratedTree() {
        const char* const given = std::getenv("KV_SAMPLE_TREE");
        if (given != nullptr && *given != '\0') {
            path_ = given;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kestrovia_bench_tree-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const std::filesystem::path source =
            std::filesystem::path(__FILE__).parent_path().parent_path();
        const std::filesystem::path out = folder_ / "tree";
        const std::string command = "python3 -B '" +
                                    (source / "tools/sampledata/generate.py").string() + "' '" +
                                    out.string() + "'";
        std::fprintf(stderr, "Generating the sample tree in %s\n", out.c_str());
        if (std::system(command.c_str()) == 0) path_ = out.string();
    }
    ~GeneratedTree() {
        if (folder_.empty()) return;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    GeneratedTree(const GeneratedTree&) = delete;
    GeneratedTree& operator=(const GeneratedTree&) = delete;

    // The tree's folder; "" when it could not be generated.
    const std::string& path() const { return path_; }

  private:
    std::filesystem::path folder_;  // the run's own folder, removed at the end
    std::string path_;
};

// The tree of this run, generated on the first call.
inline const std::string& SampleTree() {
    static const GeneratedTree tree;
    return tree.path();
}

}  // namespace bench_tree
