// The list of the dialog table: one row per dialog id, exported by the dialog's own file and
// declared here once with that file (the ids without a dialog share ui/dialog_rows_empty.cpp;
// the README's Layout holds the same table, checked against this list). The game code is a
// static library, which would drop a dialog's object that only registered itself, so the list
// names each row.
#include <array>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"

// Joins the dialog rows, which are defined in many files, into one table and offers two ways to
// read it. DialogRows hands out the whole list in its written order, as InitDialogLayout uses it
// to place the boxes. DialogRowOf finds a single row through an index that is built from the same
// list on the first call and kept from then on. A new dialog needs a row defined in its file, a
// declaration here and an entry in kDialogRows; a row that is declared but not listed still
// compiles, yet neither function will return it.
extern const DialogRow kDlgCharacterRow;           // ui/dlg_character.cpp
// A const object at namespace scope is private to its file by default in C++. The defining file
// therefore has to give its row external linkage, through extern or a visible extern declaration,
// or linking fails on the reference in kDialogRows.
extern const DialogRow kDlgInventoryRow;           // ui/dlg_inventory.cpp
extern const DialogRow kDlgMagicRow;               // ui/dlg_magic.cpp
extern const DialogRow kDlgDropConfirmRow;         // ui/dlg_drop_confirm.cpp
extern const DialogRow kDlgIntWarningRow;          // ui/dlg_int_warning.cpp
// The path behind each declaration is a note for the reader that the compiler does not check, so
// update it by hand when a row moves to another file.
extern const DialogRow kDlgBattleAreaRow;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgGuildMenuRow;           // ui_town/dlg_guild_menu.cpp
extern const DialogRow kDlgGuildRequestRow;        // ui_town/dlg_guild_request.cpp
extern const DialogRow kDlgGuideMapRow;            // ui/dlg_guide_map.cpp
extern const DialogRow kDlgChatHistoryRow;         // ui/dlg_chat_history.cpp
// InitDialogLayout has no kLayout entry for DLG_SHOP, so the layout in the dialog's row is the
// only place there from which its box can get a position and size.
extern const DialogRow kDlgShopRow;                // ui_town/dlg_shop.cpp
extern const DialogRow kDlgLevelUpRow;             // ui/dlg_level_up.cpp
extern const DialogRow kDlgCityHallRow;            // ui_town/dlg_city_hall.cpp
extern const DialogRow kDlgWarehouseRow;           // ui_town/dlg_warehouse.cpp
extern const DialogRow kDlgSkillsRow;              // ui/dlg_skills.cpp
extern const DialogRow kDlgMagicShopRow;           // ui_town/dlg_magic_shop.cpp
extern const DialogRow kDlgQuantityRow;            // ui_town/dlg_quantity.cpp
extern const DialogRow kDlgTextRow;                // ui/dlg_text.cpp
extern const DialogRow kDlgSystemMenuRow;          // ui/dlg_system_menu.cpp
extern const DialogRow kDlgNpcMenuRow;             // ui_town/dlg_npc_menu.cpp
extern const DialogRow kDlgNpcTalkRow;             // ui/dlg_npc_talk.cpp
extern const DialogRow kDlgAreaMapRow;             // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgSellConfirmRow;         // ui_town/dlg_sell_confirm.cpp
extern const DialogRow kDlgFishingRow;             // ui/dlg_fishing.cpp
extern const DialogRow kDlgShutdownNoticeRow;      // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgManufactureRow;         // ui_town/dlg_manufacture.cpp
extern const DialogRow kDlgExchangeRow;            // ui_town/dlg_exchange.cpp
extern const DialogRow kDlgQuestRow;               // ui_town/dlg_quest.cpp
// The declarations and kDialogRows keep the same order, and the numbered names help to check it:
// counted from one, this is the 29th entry in both. The lookup does not rely on that order, since
// it goes by the id inside each row.
extern const DialogRow kDlgReserved29Row;          // ui/dialog_rows_empty.cpp
// A layout in this row would not last at a known screen size, because InitDialogLayout writes the
// box of DLG_ICON_BAR from its own panel table afterwards.
extern const DialogRow kDlgIconBarRow;             // ui/dlg_icon_bar.cpp
extern const DialogRow kDlgSellListRow;            // ui_town/dlg_sell_list.cpp
extern const DialogRow kDlgPartyRow;               // ui_town/dlg_party.cpp
extern const DialogRow kDlgCrusadeDutyRow;         // ui_town/dlg_crusade_duty.cpp
extern const DialogRow kDlgItemUpgradeRow;         // ui_town/dlg_item_upgrade.cpp
extern const DialogRow kDlgHelpMenuRow;            // ui/dlg_help_menu.cpp
extern const DialogRow kDlgCrusadeCommanderRow;    // ui_town/dlg_crusade_commander.cpp
extern const DialogRow kDlgCrusadeConstructorRow;  // ui_town/dlg_crusade_constructor.cpp
extern const DialogRow kDlgCrusadeSoldierRow;      // ui_town/dlg_crusade_soldier.cpp
extern const DialogRow kDlgItemHandoverRow;        // ui_town/town_dialog_changes.cpp
extern const DialogRow kDlgSlatesRow;              // ui/dlg_slates.cpp
// One file may export several rows, as here, where this row shares its file with kDlgExchangeRow.
// Each row still needs its own declaration and its own entry in the list.
extern const DialogRow kDlgExchangeConfirmRow;     // ui_town/dlg_exchange.cpp
extern const DialogRow kDlgMajestyRow;             // features/dlg_majesty.cpp
extern const DialogRow kDlgFriendsRow;             // features/dlg_friends.cpp
extern const DialogRow kDlgSmallIconBarRow;        // ui/dlg_small_icon_bar.cpp
extern const DialogRow kDlgGaugeBarsRow;           // ui/dlg_gauge_bars.cpp
extern const DialogRow kDlgQuestListRow;           // features/dlg_quest_list.cpp
extern const DialogRow kDlgAchievementsRow;        // features/dlg_achievements.cpp
extern const DialogRow kDlgQuickBarRow;            // features/dlg_quick_bar.cpp
extern const DialogRow kDlgOwnMarketRow;           // features/dlg_own_market.cpp
extern const DialogRow kDlgResurrectRow;           // features/dlg_status.cpp
extern const DialogRow kDlgReserved51Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgSideMenuRow;            // features/dlg_side_menu.cpp
extern const DialogRow kDlgConfirmRow;             // features/dlg_confirm.cpp
extern const DialogRow kDlgMarketBuyRow;           // features/dlg_market_buy.cpp
extern const DialogRow kDlgEventMenuRow;           // features/dlg_events.cpp
extern const DialogRow kDlgStatusRow;              // features/dlg_status.cpp
extern const DialogRow kDlgCoinShopRow;            // features/dlg_coin_shop.cpp
// The box of DLG_TRADE_SHOP likewise has no kLayout entry, though InitDialogLayout does preset its
// first two values.
extern const DialogRow kDlgTradeShopRow;           // features/dlg_trade_shop.cpp
extern const DialogRow kDlgKillListRow;            // features/dlg_kill_list.cpp
extern const DialogRow kDlgNpcTalkExtraRow;        // ui/dlg_npc_talk.cpp
extern const DialogRow kDlgRankStatsRow;           // features/rank_system.cpp
// The ten numbered rows from here on fill positions 62 to 71, so kDlgEnchantingRow after them is
// the 72nd entry. They are real objects like the others, so code that walks the list meets them
// too.
extern const DialogRow kDlgReserved62Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved63Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved64Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved65Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved66Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved67Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved68Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved69Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved70Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgReserved71Row;          // ui/dialog_rows_empty.cpp
extern const DialogRow kDlgEnchantingRow;          // features/dlg_enchanting.cpp
extern const DialogRow kDlgRebirthRow;             // features/dlg_rebirth.cpp
extern const DialogRow kDlgEventReviveRow;         // features/dlg_events.cpp
extern const DialogRow kDlgDeathmatchTopRow;       // features/dlg_events.cpp
extern const DialogRow kDlgMarketPlaceRow;         // features/dlg_market_place.cpp
extern const DialogRow kDlgQuestOffersRow;         // features/dlg_quest_offers.cpp
extern const DialogRow kDlgCharacterQuestsRow;     // features/dlg_character_quests.cpp
extern const DialogRow kDlgTradesRow;              // features/dlg_trades.cpp
extern const DialogRow kDlgTradeBallConfirmRow;    // features/dlg_trades.cpp
extern const DialogRow kDlgHuntBagRow;             // features/dlg_hunt_bag.cpp
extern const DialogRow kDlgStoneCraftRow;          // features/dlg_stone_craft.cpp
extern const DialogRow kDlgStoneReplaceRow;        // features/dlg_stone_craft.cpp
// The last three rows come from a single file; kDlgRecipeBuyRow closes the list as its 86th entry.
extern const DialogRow kDlgRecipeListRow;          // features/recipes.cpp
extern const DialogRow kDlgRecipeCraftRow;         // features/recipes.cpp
extern const DialogRow kDlgRecipeBuyRow;           // features/recipes.cpp

namespace {

// clang-format off
constexpr const DialogRow* kDialogRows[] = {
    &kDlgCharacterRow,
    &kDlgInventoryRow,
    &kDlgMagicRow,
    &kDlgDropConfirmRow,
    &kDlgIntWarningRow,
    &kDlgBattleAreaRow,
    &kDlgGuildMenuRow,
    &kDlgGuildRequestRow,
    &kDlgGuideMapRow,
    &kDlgChatHistoryRow,
    &kDlgShopRow,
    &kDlgLevelUpRow,
    &kDlgCityHallRow,
    &kDlgWarehouseRow,
    &kDlgSkillsRow,
    &kDlgMagicShopRow,
    &kDlgQuantityRow,
    &kDlgTextRow,
    &kDlgSystemMenuRow,
    &kDlgNpcMenuRow,
    &kDlgNpcTalkRow,
    &kDlgAreaMapRow,
    &kDlgSellConfirmRow,
    &kDlgFishingRow,
    &kDlgShutdownNoticeRow,
    &kDlgManufactureRow,
    &kDlgExchangeRow,
    &kDlgQuestRow,
    &kDlgReserved29Row,
    &kDlgIconBarRow,
    &kDlgSellListRow,
    &kDlgPartyRow,
    &kDlgCrusadeDutyRow,
    &kDlgItemUpgradeRow,
    &kDlgHelpMenuRow,
    &kDlgCrusadeCommanderRow,
    &kDlgCrusadeConstructorRow,
    &kDlgCrusadeSoldierRow,
    &kDlgItemHandoverRow,
    &kDlgSlatesRow,
    &kDlgExchangeConfirmRow,
    &kDlgMajestyRow,
    &kDlgFriendsRow,
    &kDlgSmallIconBarRow,
    &kDlgGaugeBarsRow,
    &kDlgQuestListRow,
    &kDlgAchievementsRow,
    &kDlgQuickBarRow,
    &kDlgOwnMarketRow,
    &kDlgResurrectRow,
    &kDlgReserved51Row,
    &kDlgSideMenuRow,
    &kDlgConfirmRow,
    &kDlgMarketBuyRow,
    &kDlgEventMenuRow,
    &kDlgStatusRow,
    &kDlgCoinShopRow,
    &kDlgTradeShopRow,
    &kDlgKillListRow,
    &kDlgNpcTalkExtraRow,
    &kDlgRankStatsRow,
    &kDlgReserved62Row,
    &kDlgReserved63Row,
    &kDlgReserved64Row,
    &kDlgReserved65Row,
    &kDlgReserved66Row,
    &kDlgReserved67Row,
    &kDlgReserved68Row,
    &kDlgReserved69Row,
    &kDlgReserved70Row,
    &kDlgReserved71Row,
    &kDlgEnchantingRow,
    &kDlgRebirthRow,
    &kDlgEventReviveRow,
    &kDlgDeathmatchTopRow,
    &kDlgMarketPlaceRow,
    &kDlgQuestOffersRow,
    &kDlgCharacterQuestsRow,
    &kDlgTradesRow,
    &kDlgTradeBallConfirmRow,
    &kDlgHuntBagRow,
    &kDlgStoneCraftRow,
    &kDlgStoneReplaceRow,
    &kDlgRecipeListRow,
    &kDlgRecipeCraftRow,
    &kDlgRecipeBuyRow,
};
// clang-format on

}  // namespace

// The span is a view of the static array, not a copy, so it stays valid for the whole run and
// callers may keep it. Each entry is the address of a row object and so is never null, which lets
// callers such as InitDialogLayout use it without a test. A row's layout may still be null.
std::span<const DialogRow* const> DialogRows() {
    // The span takes its length from the array type, so adding a row needs no count to be changed.
    return kDialogRows;
}

// Returns the row with the given id, or null when the id is out of range or no row has it, so
// callers must test the result. The index is a local static, built once even if several threads
// make the first call together. Rows live in other files, so a call before main would be sound
// only if they are initialized at compile time.
const DialogRow* DialogRowOf(int id) {
    // Indexed once by id; a row whose id is out of range is never found.
    static const std::array<const DialogRow*, kDialogCount> kById = [] {
        // The empty braces set every slot to null, which is what an id without a row returns
        // later. Slot 0 stays null, as ids start at 1.
        std::array<const DialogRow*, kDialogCount> byId{};
        for (const DialogRow* const row : kDialogRows) {
            // The range test has to come before the write, since an id of kDialogCount would land
            // one past the end of the array. If two rows carry the same id, the later one in
            // kDialogRows replaces the earlier without notice.
            if (row->id > 0 && row->id < kDialogCount) byId[static_cast<size_t>(row->id)] = row;
        }
        return byId;
    }();
    // Checked before the cast, because a negative id such as -1 would turn into a huge size_t and
    // read far outside the array. The highest id accepted is kDialogCount - 1, the last slot.
    if (id <= 0 || id >= kDialogCount) return nullptr;
    return kById[static_cast<size_t>(id)];
}
