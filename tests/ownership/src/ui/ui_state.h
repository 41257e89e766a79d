// ui/'s state, with a record declared beside it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/item.h"
#include "kit/dialog_box.h"

struct CBagItem {
    int count = 0;
};

struct UiState {
    // Indexed by the dialog id itself: DLG_FEATURE is 8, so nine records are needed.
    std::array<CDialogBox, 9> dialogs;
    // Resetting an entry leaves a null slot; the vector keeps its size.
    std::vector<std::unique_ptr<CBagItem>> bagItems;
    std::array<CItem, 4> items;
    int cursor = 0;
    char chat[32] = {};
    std::string name;
    std::vector<int> list;
    void SetCursor(int value) { cursor = value; }
};
