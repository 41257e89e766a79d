// Fuzzes the reader of the game message list (GameMsgList.txt): any bytes as the file's
// text. The texts are filled from slot 0 without gaps, each at most one token long.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/data_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tables = std::make_unique<DataState>();
    tables->ParseGameMessageList(text.c_str());
    bool ended = false;
    for (const auto& message : tables->gameMessages) {
        if (message == nullptr) {
            ended = true;
            continue;
        }
        if (ended || message->text == nullptr || std::strlen(message->text.get()) > 255) {
            std::abort();
        }
    }
    return 0;
}
