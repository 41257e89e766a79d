// The game message list: numbered texts, one per token split at ';' and line ends; a text's
// number is its position in the file.
#include <optional>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "data/data.h"
#include "media/str_tok.h"
#include "platform/platform.h"

void DataState::ParseGameMessageList(const char* text) {
    for (auto& message : gameMessages) message.reset();
    CStrTok tokens(text, ";\n");
    for (auto& slot : gameMessages) {
        const char* const token = tokens.GetToken();
        if (token == nullptr) return;
        slot = std::make_unique<CMsg>(0, token, 0);
    }
}

void CGame::LoadGameMessageList() {
    // Without the file the list stays empty; its users show an empty line for a missing text.
    const std::optional<std::string> text = host.files().ReadText(kGameMessageListPath);
    ParseGameMessageList(text ? text->c_str() : "");
}

const char* GameMessageText(const CGame& game, size_t n) {
    const CMsg* const message = n < game.gameMessages.size() ? game.gameMessages[n].get() : nullptr;
    return message != nullptr ? message->text.get() : "";
}
