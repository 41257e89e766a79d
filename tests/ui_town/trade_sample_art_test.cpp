// The warehouse, the sell list and the sale or repair confirmation drawn on the sample art in
// each of their pages, with the mouse on their rows and buttons: every sprite frame they draw
// is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "support/sprite_draw_log.h"
#include "ui/sample_game.h"

namespace {

// Draws the warehouse, sell list and sale confirmation through their dialog table rows while a
// draw log records each sprite frame asked for, then expects the list of missing frames to be
// empty. The one test fills the bank, bag and sell list by hand, opens each dialog before drawing
// it, and empties what it filled at the end.
class TradeSampleArtTest : public dialog_test::SampleArtSuite {
  protected:
    // The frames drawn that the sample art lacks, as "sprite/frame".
    std::string MissingFrames(int id, int mouseX, int mouseY) {
        test_support::SpriteDrawLog log;
        DialogRowOf(id)->draw(game(), mouseX, mouseY, 0, 0);
        std::string missing;
        for (const test_support::SpriteDrawLog::Draw& d : log.draws) {
            // A missing sprite or a missing frame both count, so slot 61 lacking frame 7 adds
            // "61/7 "; an empty result means nothing was missing.
            if (d.sprite == nullptr || !d.frameExists) {
                missing += std::to_string(d.slot) + "/" + std::to_string(d.frame) + " ";
            }
        }
        return missing;
    }

    // The slot owns the new item and drops what it held before, so the reference lasts only until
    // the slot is reset or refilled.
    CItem& Put(std::unique_ptr<CItem>& slot, const char* name, int page) {
        slot = std::make_unique<CItem>();
        std::snprintf(slot->name, sizeof slot->name, "%s", name);
        slot->count = 1;
        slot->kind = 1;
        slot->sprite = 6;
        slot->warehousePage = static_cast<int16_t>(page);
        return *slot;
    }
};

TEST_F(TradeSampleArtTest, EveryPageOfTheWarehouseAndTheSellDialogsHasItsArt) {
    CGame& g = game();
    // Twelve rows fit, so the thirteenth item brings in the scroll thumb.
    for (int i = 0; i < 13; ++i) Put(g.bankItems[static_cast<size_t>(i)], "Dagger", 9);
    Put(g.bagItems[4], "Dagger", 0);
    for (CSellListEntry& entry : g.sellList) entry = CSellListEntry{-1, 0};

    g.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    CDialogBox& warehouse = g.dialogs[DLG_WAREHOUSE];
    // Page 9 holds the items; -1 is the state while a take-out waits for its answer.
    for (const int mode : {9, -1}) {
        SCOPED_TRACE(mode);
        warehouse.mode = static_cast<int16_t>(mode);
        // The offset 100, 115 lies on the first row, since rows start at 110 and are 15 high.
        EXPECT_EQ(MissingFrames(DLG_WAREHOUSE, warehouse.x + 100, warehouse.y + 115), "");
    }
    warehouse.mode = 0;
    g.CloseDialogBox(DLG_WAREHOUSE);

    g.OpenDialogBox(DLG_SELL_LIST, 0, 0, 0, nullptr);
    const CDialogBox& list = g.dialogs[DLG_SELL_LIST];
    EXPECT_EQ(MissingFrames(DLG_SELL_LIST, list.x + 160, list.y + 300), "");
    // Entry 4 points at the bag slot filled above; -1 marks an empty entry.
    g.sellList[0] = CSellListEntry{4, 1};
    EXPECT_EQ(MissingFrames(DLG_SELL_LIST, list.x + 40, list.y + 300), "");
    g.sellList[0] = CSellListEntry{-1, 0};
    g.CloseDialogBox(DLG_SELL_LIST);

    for (const int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        // Closes the previous pass's box so that each mode is opened afresh.
        g.CloseDialogBox(DLG_SELL_CONFIRM);
        g.OpenDialogBox(DLG_SELL_CONFIRM, mode, 4, 100, nullptr);
        const CDialogBox& confirm = g.dialogs[DLG_SELL_CONFIRM];
        EXPECT_EQ(MissingFrames(DLG_SELL_CONFIRM, confirm.x + 40, confirm.y + 300), "");
        EXPECT_EQ(MissingFrames(DLG_SELL_CONFIRM, confirm.x + 160, confirm.y + 300), "");
    }
    g.CloseDialogBox(DLG_SELL_CONFIRM);
    for (auto& item : g.bankItems) item.reset();
    g.bagItems[4].reset();
}

}  // namespace
