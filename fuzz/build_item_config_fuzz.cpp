// Fuzzes the reader of the manufacture recipe file (BItemcfg.txt): any bytes as the file's text.
// Every record it keeps must hold terminated texts, and the result must be 0 or 1.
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
    // One set of tables serves every input (making them costs more than reading a file); the
    // reader empties the recipes first, and they are emptied after it, so that nothing of an
    // input outlives it.
    static const auto tables = std::make_unique<DataState>();
    const int result = tables->ParseBuildItemConfig(text.c_str());
    if (result != 0 && result != 1) std::abort();
    for (const auto& record : tables->buildItems) {
        if (record == nullptr) continue;
        CheckTerminated(record->name);
        for (const auto& ingredient : record->ingredientNames) CheckTerminated(ingredient);
    }
    for (auto& record : tables->buildItems) record.reset();
    return 0;
}
