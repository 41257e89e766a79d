// Fuzzes the reader of the spell file (magiccfg.txt): any bytes as the file's text. Every record it
// keeps must hold terminated texts, and the result must be 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/data_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tables = std::make_unique<DataState>();
    const int result = tables->ParseMagicConfig(text.c_str());
    if (result != 0 && result != 1) std::abort();
    for (const auto& record : tables->magics) {
        if (record == nullptr) continue;
        CheckTerminated(record->name);
    }
    return 0;
}
