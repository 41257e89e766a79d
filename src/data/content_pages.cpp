// Shop contents, text pages, NPC talk pages and the news text the server sends; the changes
// other subsystems make to them.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "data/config_readers.h"
#include "data/data.h"
#include "media/str_tok.h"
#include "net/common_commands.h"
#include "net/message_layout.h"
#include "platform/platform.h"

namespace {

constexpr char kShopSeparators[] = "= ,\t\n";
constexpr char kNewsPath[] = "contents\\contents1000.txt";
constexpr char kNewsNotice[] = "Press Ctrol + P for news and Panel.";
// Players up to this level get the help menu opened with fresh news.
constexpr int32_t kHelpMenuMaxLevel = 41;

// Tokens of one "Item" record after its keyword.
constexpr int kShopItemTokens = 19;

int32_t Number(const char* token) {
    int32_t value = 0;
    return ReadDecimal(token, value) ? value : 0;
}

// What each token of an "Item" record sets, by its position 1..19; null: skipped. Numbers are
// kept in the width of their field, as a C assignment would.
using ItemFieldSetter = void (*)(CItem&, const char*);
constexpr ItemFieldSetter kShopItemFields[kShopItemTokens + 1] = {
    nullptr,
    [](CItem& item, const char* t) { CopyTextField(item.name, t); },
    [](CItem& item, const char* t) { item.kind = static_cast<uint8_t>(Number(t)); },
    [](CItem& item, const char* t) { item.equipPosition = static_cast<uint8_t>(Number(t)); },
    nullptr,
    [](CItem& item, const char* t) { item.effectValues[0] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.effectValues[1] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.effectValues[2] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.effectValues[3] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.effectValues[4] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.effectValues[5] = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.maxEndurance = static_cast<uint16_t>(Number(t)); },
    nullptr,
    [](CItem& item, const char* t) { item.sprite = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.spriteFrame = static_cast<int16_t>(Number(t)); },
    [](CItem& item, const char* t) { item.price = Number(t); },
    [](CItem& item, const char* t) { item.weight = Number(t); },
    nullptr,
    [](CItem& item, const char* t) { item.attackSpeed = static_cast<uint8_t>(Number(t)); },
    [](CItem& item, const char* t) {
        item.levelLimit = static_cast<int16_t>(Number(t));
        item.count = 1;
    },
};

// The currency words of a "Trade-Type" record, each compared over its own length.
struct Currency {
    std::string_view word;
    int32_t currency;
};
constexpr Currency kCurrencies[] = {
    {"EnemyKills", 1}, {"Contributions", 2}, {"Coins", 3}, {"Pks", 4}};
// The currency of a file with pages that names none.
constexpr int32_t kPagesWithoutCurrency = 99;

template <size_t N>
void EmptyLines(std::array<std::unique_ptr<CMsg>, N>& lines) {
    for (auto& line : lines) line.reset();
}

std::string ContentPath(int32_t number) {
    char path[40];
    std::snprintf(path, sizeof path, "contents\\contents%d.txt", static_cast<int>(number));
    return path;
}

}  // namespace

int DataState::ParseShopContents(const char* text) {
    enum class Record { kNone, kItem, kTitle, kTradeType };
    CStrTok tokens(text, kShopSeparators);
    Record record = Record::kNone;
    int position = 0;  // of the next token inside an "Item" record
    size_t items = 0;
    size_t pages = 0;
    // The last page ends with the last item read, and a file with pages that names no currency
    // is a gold shop with pages: also when a full table stops the reading early, so that the
    // last page shows the goods read into it.
    const auto closeLastPage = [&] {
        if (pages == 0) return;
        shopPages[pages - 1].lastItem = static_cast<int32_t>(items) - 1;
        if (shopCurrency == -1) shopCurrency = kPagesWithoutCurrency;
    };
    while (const char* token = tokens.GetToken()) {
        switch (record) {
            case Record::kNone:
                if (HasKeyword(token, "Item")) {
                    if (items >= shopItems.size()) {
                        closeLastPage();
                        return 0;
                    }
                    shopItems[items] = std::make_unique<CItem>();
                    record = Record::kItem;
                    position = 1;
                } else if (HasKeyword(token, "Title")) {
                    // A full item or page table ends the reading: later pages would have
                    // nowhere to go.
                    if (items >= shopItems.size() || pages >= std::size(shopPages)) {
                        closeLastPage();
                        return 0;
                    }
                    record = Record::kTitle;
                } else if (HasKeyword(token, "Trade-Type")) {
                    record = Record::kTradeType;
                }
                break;
            case Record::kItem:
                if (const ItemFieldSetter set = kShopItemFields[position])
                    set(*shopItems[items], token);
                if (position == kShopItemTokens) {
                    ++items;
                    record = Record::kNone;
                } else {
                    ++position;
                }
                break;
            case Record::kTitle: {
                if (pages > 0) shopPages[pages - 1].lastItem = static_cast<int32_t>(items) - 1;
                CShopPage& page = shopPages[pages++];
                page.firstItem = static_cast<int32_t>(items);
                // Titles are one token, so their blanks are written as underscores.
                CopyTextField(page.title, token);
                for (char& c : page.title) c = c == '_' ? ' ' : c;
                record = Record::kNone;
                break;
            }
            case Record::kTradeType:
                CopyTextField(shopCurrencyName, token);
                for (const Currency& currency : kCurrencies) {
                    if (HasKeyword(token, currency.word)) shopCurrency = currency.currency;
                }
                record = Record::kNone;
                break;
        }
    }
    closeLastPage();
    return record == Record::kNone ? 1 : 0;
}

int DataState::ParseTextLines(const char* text, std::array<std::unique_ptr<CMsg>, 300>& lines) {
    EmptyLines(lines);
    CStrTok tokens(text, "\n");
    size_t count = 0;
    // Lines past the table are dropped.
    while (const char* line = tokens.GetToken()) {
        if (count >= lines.size()) break;
        lines[count++] = std::make_unique<CMsg>(0, line, 0);
    }
    return static_cast<int>(count);
}

void CGame::ClearShopContents() {
    for (auto& item : shopItems) item.reset();
    for (CShopPage& page : shopPages) page = CShopPage{-1, -1, {}};
}

void SetNpcTalkLine(CGame& game, int32_t index, const char* text) {
    if (index < 0 || static_cast<size_t>(index) >= game.npcTalkLines.size()) return;
    game.npcTalkLines[static_cast<size_t>(index)] = std::make_unique<CMsg>(0, text, 0);
}

void ClearNpcTalkLinesFrom(CGame& game, int32_t first) {
    for (size_t i = first > 0 ? static_cast<size_t>(first) : 0; i < game.npcTalkLines.size(); ++i) {
        game.npcTalkLines[i].reset();
    }
}

void ForgetShopCurrency(CGame& game) {
    game.shopCurrency = -1;
    // The word too: a file that names no currency must not show the last shop's.
    std::memset(game.shopCurrencyName, 0, sizeof game.shopCurrencyName);
}

void CGame::LoadShopContents(int8_t shopNumber) {
    std::string path;
    switch (shopNumber) {
        case -1:
            path = "contents\\TradeEk.cfg";
            break;
        case -2:
            path = "contents\\TradeContrib.cfg";
            break;
        case -3:
            path = "contents\\TradeCoins.cfg";
            break;
        default:
            path = ContentPath(shopNumber);
            break;
    }
    const std::optional<std::string> text = host.files().ReadText(path);
    if (text) ParseShopContents(text->c_str());
}

void CGame::LoadTextDialogContents(int32_t fileNumber) {
    EmptyLines(textDialogLines);
    const std::optional<std::string> text = host.files().ReadText(ContentPath(fileNumber));
    if (text) ParseTextLines(text->c_str(), textDialogLines);
}

int CGame::LoadNpcTalkContents(int32_t fileNumber) {
    EmptyLines(npcTalkLines);
    const std::optional<std::string> text = host.files().ReadText(ContentPath(fileNumber));
    return text ? ParseTextLines(text->c_str(), npcTalkLines) : -1;
}

void OnMsgNewsText(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    if (header.subType == CMD_CONFIRM || header.subType == CMD_REJECT) {
        // The text runs to its zero byte or, without one, to the end of the message.
        MessageCursor cursor(message, length);
        cursor.Skip(kMessageHeaderSize);
        const char* const start = reinterpret_cast<const char*>(cursor.Position());
        const size_t available = cursor.Remaining();
        const void* const zero = std::memchr(start, '\0', available);
        const size_t textLength = zero != nullptr
                                      ? static_cast<size_t>(static_cast<const char*>(zero) - start)
                                      : available;
        if (!game.host.files().WriteText(kNewsPath, std::string_view(start, textLength))) return;
    }
    game.AddEventLine(kNewsNotice, kEventLineNotice, 1);
    if (game.level <= kHelpMenuMaxLevel) game.OpenDialogBox(DLG_HELP_MENU, 0, 0, 0, nullptr);
}
