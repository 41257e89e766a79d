// Fuzzes the readers of the content pages: any bytes as a shop file and as a text page. Pages
// must stay inside the item table, every text terminated, and the results 0 or 1 and within
// the line table.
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
    // One set of tables serves every input (making them is far slower than reading a page);
    // what the readers fill is emptied before each.
    static const auto tables = std::make_unique<DataState>();
    for (CShopPage& page : tables->shopPages) page = CShopPage{-1, -1, {}};
    for (auto& item : tables->shopItems) item.reset();
    tables->shopCurrency = -1;
    std::memset(tables->shopCurrencyName, 0, sizeof tables->shopCurrencyName);

    const int result = tables->ParseShopContents(text.c_str());
    if (result != 0 && result != 1) std::abort();
    const int32_t items = static_cast<int32_t>(tables->shopItems.size());
    for (const CShopPage& page : tables->shopPages) {
        CheckTerminated(page.title);
        if (page.firstItem < -1 || page.firstItem > items) std::abort();
        if (page.lastItem < -1 || page.lastItem >= items) std::abort();
    }
    CheckTerminated(tables->shopCurrencyName);
    for (const auto& item : tables->shopItems) {
        if (item != nullptr) CheckTerminated(item->name);
    }

    const int lines = DataState::ParseTextLines(text.c_str(), tables->textDialogLines);
    if (lines < 0 || lines > static_cast<int>(tables->textDialogLines.size())) std::abort();
    for (int i = 0; i < lines; ++i) {
        const CMsg* const line = tables->textDialogLines[static_cast<size_t>(i)].get();
        if (line == nullptr || std::strlen(line->text.get()) > 255) std::abort();
    }
    // Freed within the input, so that the fuzzer's leak check sees as many frees as mallocs.
    for (auto& item : tables->shopItems) item.reset();
    for (auto& line : tables->textDialogLines) line.reset();
    return 0;
}
