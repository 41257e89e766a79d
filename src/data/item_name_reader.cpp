// The item-name reader: records opened by "Item", each the internal name and the name shown
// to the player. Only '=' and line ends separate, so blanks belong to the names.
#include <optional>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "platform/platform.h"

namespace {

constexpr int kItemNameTokens = 2;

}  // namespace

int DataState::ParseItemNames(const char* text) {
    SeparatorSplitter tokens(text, "=\n");
    size_t next = 0;  // the slot of the next name
    CItemName* record = nullptr;
    const RecordEnd end = RunRecordMachine(
        tokens, "Item", kItemNameTokens, [] { return true; },
        [&](int position, const char* token) {
            if (position == 1) {
                if (next >= itemNames.size()) return false;
                itemNames[next] = std::make_unique<CItemName>();
                record = itemNames[next].get();
                CopyTextField(record->name, token);
                return true;
            }
            CopyTextField(record->displayName, token);
            ++next;
            return true;
        });
    // A last record cut short keeps what it has and is no failure.
    return end == RecordEnd::kRefused ? 0 : 1;
}

int CGame::LoadItemNames() {
    const std::optional<std::string> text = host.files().ReadText(kItemNamesPath);
    return text ? ParseItemNames(text->c_str()) : 0;
}
