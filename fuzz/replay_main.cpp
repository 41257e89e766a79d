// Runs a fuzz harness over every file of a corpus folder, so that the seed corpus is checked
// on every test run (under the sanitizers of the test build), or over one input file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A harness's check over the whole corpus, where it has one (the dialogs' reach table of the
// message harnesses): non-zero fails the replay.
extern "C" int KvFuzzReplayFinished() __attribute__((weak));

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or input file>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    const bool oneInput = std::filesystem::is_regular_file(argv[1], error);
    if (oneInput) {
        files.emplace_back(argv[1]);
    } else {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1], error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "%s: no corpus files in %s\n", argv[0], argv[1]);
        return 1;
    }
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu corpus files replayed\n", files.size());
    // One input replayed alone (a crash's) reaches only what it reaches.
    if (!oneInput && KvFuzzReplayFinished != nullptr) return KvFuzzReplayFinished();
    return 0;
}
