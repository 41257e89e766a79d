// net/ writes ui/'s state in every form the check counts (lines marked foreign), beside reads,
// its own state and calls of ui/'s functions, which it does not count.
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/game.h"
#include "ui/ui.h"

namespace {

void Clear(int& value) {
    value = 0;
}
void ClearText(char* text) {
    text[0] = 0;
}
void Fill(CDialogBox& box) {
    box.values[0] = 1;  // foreign
}
int Read(const CDialogBox& box) {
    return box.values[0];
}

}  // namespace

void NetWrites(CGame& game, int i) {
    game.cursor = 1;                                                                    // foreign
    game.cursor += 2;                                                                   // foreign
    ++game.cursor;                                                                      // foreign
    game.cursor--;                                                                      // foreign
    game.dialogs[5].values[2] = 1;                                                      // foreign
    game.bagItems[i]->count = 0;                                                        // foreign
    game.name = "x";                                                                    // foreign
    game.list.push_back(3);                                                             // foreign
    game.bagItems[i].reset();                                                           // foreign
    Clear(game.cursor);                                                                 // foreign
    ClearText(game.dialogs[1].text);                                                    // foreign
    std::memset(game.chat, 0, 4);                                                       // foreign
    std::strcpy(game.chat, "hi");                                                       // foreign
    std::snprintf(game.dialogs[2].text, sizeof game.dialogs[2].text, "%s", game.chat);  // foreign
    std::swap(game.cursor, i);                                                          // foreign
    Fill(game.dialogs[3]);                                                              // foreign
    CDialogBox& box = game.dialogs[5];
    box.values[2] = 1;  // foreign
    CBagItem* item = game.bagItems[i].get();
    item->count = 4;  // foreign
    int* slot = &game.dialogs[6].values[1];
    *slot = 9;  // foreign
    for (auto& bagItem : game.bagItems) {
        bagItem->count = 1;  // foreign
    }

    // Reads, copies, its own state and ui/'s functions.
    game.socketState = 3;
    int copy = game.cursor;
    copy = game.dialogs[5].values[2] + game.bagItems[i]->count;
    bool same = game.cursor == copy;
    (void)same;
    CDialogBox local = game.dialogs[4];
    local.values[0] = copy;
    const CDialogBox& view = game.dialogs[4];
    copy = view.values[1] + Read(game.dialogs[4]) + static_cast<int>(game.list.size());
    item = nullptr;
    slot = nullptr;
    std::printf("%s %d\n", game.chat, copy);
    FillChat(game.chat);
    SetCursor(game, copy);
    game.SetCursor(copy);
    std::strcpy(local.text, game.chat);
    (void)item;
    (void)slot;
}
