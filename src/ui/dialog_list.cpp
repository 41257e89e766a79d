// The list of the dialog table: every dialog that has a file of its own, by the row that file
// exports. The game code is a static library, which would drop a dialog's object that only
// registered itself, so the list names each row; a dialog that gets its file adds its row's
// declaration and its entry here.
#include <array>

#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"

extern const DialogRow kDlgShopRow;       // ui_town/dlg_shop.cpp
extern const DialogRow kDlgTextRow;       // ui/dlg_text.cpp
extern const DialogRow kDlgNpcTalkRow;    // ui/dlg_npc_talk.cpp
extern const DialogRow kDlgCoinShopRow;   // features/dlg_coin_shop.cpp
extern const DialogRow kDlgTradeShopRow;  // features/dlg_trade_shop.cpp

namespace {

// clang-format off
constexpr const DialogRow* kDialogRows[] = {
    &kDlgShopRow,
    &kDlgTextRow,
    &kDlgNpcTalkRow,
    &kDlgCoinShopRow,
    &kDlgTradeShopRow,
};
// clang-format on

}  // namespace

std::span<const DialogRow* const> DialogRows() {
    return kDialogRows;
}

const DialogRow* DialogRowOf(int id) {
    // Indexed once by id; a row whose id is out of range is never found.
    static const std::array<const DialogRow*, kDialogCount> kById = [] {
        std::array<const DialogRow*, kDialogCount> byId{};
        for (const DialogRow* const row : kDialogRows) {
            if (row->id > 0 && row->id < kDialogCount) byId[static_cast<size_t>(row->id)] = row;
        }
        return byId;
    }();
    if (id <= 0 || id >= kDialogCount) return nullptr;
    return kById[static_cast<size_t>(id)];
}
