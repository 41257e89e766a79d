// The Top 15 tab of the side menu: the six ranking lists the server sends, one notification per
// list, a selection page and the chosen list.
#include <cstdio>
#include <cstring>
#include <span>

#include "core/game.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "world/world.h"

namespace {

constexpr int kLists = 6;
constexpr int kRows = 15;
constexpr int kAssassinList = 3;
constexpr size_t kNameBytes = 11;
constexpr size_t kRowBytes = 16;
constexpr size_t kAssassinRowBytes = 15;

struct ListInfo {
    const char* title;
    const char* subtitle;  // null: none (the assassin list has its frame instead)
};
constexpr ListInfo kListInfo[kLists] = {
    {"Top Ek", "*Killed total count*"},
    {"Top Enemy Killed", "*Killed total count x 1*"},
    {"Top City Killed", "*Killed total friend count x 1*"},
    {"Assassin Top", nullptr},
    {"Top Players Deaths", nullptr},
    {"Top Players Killeds", "*Killed total count x 1*"},
};

// The choices of the selection page, top to bottom, and the list each chooses.
struct Choice {
    int y;
    const char* text;
    int list;
};
constexpr Choice kChoices[] = {
    {125, "Players Killed Top 15", 5}, {175, "Enemy Killed Top 15", 1},
    {225, "Enemy Kill Top 15", 0},     {275, "City Friend Killed Top 15", 2},
    {325, "Assassin Top 15", 3},       {375, "Players Death Top 15", 4},
};

bool Strictly(int mx, int my, int left, int top, int right, int bottom) {
    return mx > left && mx < right && my > top && my < bottom;
}

void Title(CGame& game, int x, int width, int y, const char* text) {
    game.DrawCenteredTitle(x, x + width, y, text, kUntinted);
    game.DrawCenteredTitle(x, x + width, y + 1, text, kGold);
}

const char* TownText(uint8_t town) {
    if (town == 1) return "Aresden";
    if (town == 2) return "Elvine";
    return "NONE";
}

// One row of a list: position, name, town text and count, shadowed.
void DrawRow(CGame& game, int x, int y, int position, const CTopListEntry& entry, bool withTown,
             Rgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", position);
    ShadowText(game, x + 36, y, text, colour);
    // The name may fill its field without a terminator.
    char name[sizeof(entry.name) + 1] = {};
    std::memcpy(name, entry.name, sizeof(entry.name));
    ShadowText(game, x + 69, y, name, colour);
    if (withTown) {
        char town[sizeof(entry.townText) + 1] = {};
        std::memcpy(town, entry.townText, sizeof(entry.townText));
        ShadowText(game, x + 159, y, town, colour);
    }
    std::snprintf(text, sizeof text, "%d", entry.count);
    ShadowText(game, x + 219, y, text, colour);
}

void DrawSelection(CGame& game, int x, int y, int width, int mx, int my) {
    Title(game, x, width, y + 74, "Select the Top");
    for (const Choice& choice : kChoices) {
        const bool over = Strictly(mx, my, x + 24, y + choice.y, x + 259, y + choice.y + 20);
        if (over) {
            game.DrawCenteredTitle(x, x + width, y + choice.y, choice.text, kGold);
        } else {
            game.DrawCenteredTitle(x, x + width, y + choice.y, choice.text, kOffWhite);
        }
    }
}

// The 15 rows of one list: the six lists share one table, so a row past a list's end would read
// the next list's first.
std::span<CTopListEntry> ListRows(CGame& game, int list) {
    return std::span<CTopListEntry>(game.topLists)
        .subspan(static_cast<size_t>(list) * kRows, kRows);
}

void DrawList(CGame& game, int x, int y, int width, int list) {
    const ListInfo& info = kListInfo[list];
    const bool assassin = list == kAssassinList;
    Title(game, x, width, y + 74, info.title);
    if (assassin) {
        const char* const frame[] = {
            "***********The Most Wanted************",
            "*                                                                         *",
            "**************************************"};
        const int rows[] = {94, 104, 119};
        for (int i = 0; i < 3; ++i) {
            game.DrawCenteredText(x, x + width + 4, y + rows[i], frame[i], kBlack);
            game.DrawCenteredText(x, x + width + 5, y + rows[i] + 1, frame[i], kRed);
        }
    } else if (info.subtitle != nullptr) {
        CentredShadowText(game, x, x + width, y + 94, info.subtitle, kGold);
    }
    const int heads = assassin ? y + 129 : y + 114;
    ShadowText(game, x + 34, heads, "Pos.", kGreen);
    ShadowText(game, x + 74, heads, "Nombre", kGreen);
    if (!assassin) ShadowText(game, x + 164, y + 114, "Ciudad", kGreen);
    ShadowText(game, x + 229, heads, "Eks", kGreen);
    const std::span<CTopListEntry> rows = ListRows(game, list);
    for (size_t k = 0; k < rows.size(); ++k) {
        CTopListEntry& entry = rows[k];
        if (!assassin) {
            std::snprintf(entry.townText, sizeof entry.townText, "%s", TownText(entry.town));
        }
        const bool first = k == 0;
        const int position = static_cast<int>(k) + 1;
        const int rowY = assassin && first ? y + 104 : y + 127 + 18 * static_cast<int>(k);
        if (first) {
            DrawRow(game, x, rowY, position, entry, !assassin, kHoverYellow);
        } else {
            DrawRow(game, x, rowY, position, entry, true, kWhite);
        }
    }
}

}  // namespace

void DrawTopLists(CGame& game, int x, int y, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SIDE_MENU];
    const int list = box.values[kSideMenuTopListSlot];
    if (list >= 0 && list < kLists) {
        DrawList(game, x, y, box.width, list);
    } else {
        DrawSelection(game, x, y, box.width, mouseX, mouseY);
    }
}

void ClickTopListSelect(CGame& game, int x, int y, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SIDE_MENU];
    if (box.values[kSideMenuTopListSlot] != -1) return;
    if (mouseX <= x + 24 || mouseX >= x + 259) return;
    for (const Choice& choice : kChoices) {
        if (mouseY > y + choice.y && mouseY < y + choice.y + 20) {
            ChooseTopList(game, choice.list);
            return;
        }
    }
}

void RequestTopLists(CGame& game) {
    SendTopListsRequest(game);
    ++game.topListsAsked;
}

void OnNotifyTopLists(CGame& game, const uint8_t* message, uint32_t length) {
    // The server answers one request with its six lists, and the request counted as one
    // unconfirmed command: the first list answers it, whatever it holds. The others, and lists
    // nothing asked for, leave the count to the motions still waiting.
    if (game.topListsAsked > 0) {
        --game.topListsAsked;
        ConfirmCommand(game);
    }
    MessageCursor c(message, length);
    c.Skip(kMessageHeaderSize);
    const int8_t list = ReadI8(c);
    // A list the table does not have is ignored.
    if (c.IsShort() || list < 0 || list >= kLists) return;
    const bool assassin = list == kAssassinList;
    const size_t rows = RecordsPresent(kRows, c, assassin ? kAssassinRowBytes : kRowBytes);
    const std::span<CTopListEntry> table = ListRows(game, list);
    for (size_t k = 0; k < rows; ++k) {
        CTopListEntry& entry = table[k];
        std::memset(entry.name, 0, sizeof entry.name);
        GetBytes(c, entry.name, kNameBytes);
        if (!assassin) entry.town = ReadU8(c);
        entry.count = ReadI32(c);
    }
}
