// Every message the bag, the equipment and the drops send, byte for byte after the test
// server's decoder read it with its layout check: one named row per path that sends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ui/bag_fixture.h"
#include "ui/bag_items.h"
#include "ui/ui.h"

namespace {

using bag_test::BagTest;

// The common command's head as this fixture sends it: id, sub-code, the player's cell (100,
// 120) and the direction byte.
std::string Head(const char* subCode, const char* dir = "00") {
    return test_support::Hex(std::string("14ac0000 ") + subCode + " 6400 7800 " + dir);
}

std::string Text30(const char* text) {
    return test_support::HexText(text, 30);
}

class BagMessagesTest : public BagTest {
  protected:
    // Head has this cell written into its bytes as little-endian 16-bit values: 100 is 0x0064,
    // sent as 6400, and 120 is 0x0078, sent as 7800. Change both together.
    BagMessagesTest() {
        game.playerX = 100;
        game.playerY = 120;
    }
};

// One game serves all rows. The loop clears what earlier rows left, empties the message log, runs
// the row's act and compares everything sent since, so a missing, extra or reordered message fails
// the row.
TEST_F(BagMessagesTest, EveryPathSendsWhatTheServerReads) {
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;  // "NAME hex" per message, in order
    };
    const std::string v = "MSG_COMMON_COMMAND ";
    // The expected strings, TimeHex() included, are worked out while this table is built; the acts
    // run later, after the loop's reset.
    const std::vector<Row> rows = {
        {"use by double click",
         [&] {
             Put(1, "RedPotion", 7);
             DlgInventoryDoubleClick(game, ScreenX(45), ScreenY(35));
         },
         {v + Head("70af") + test_support::Hex("01000000 00000000 00000000") + TimeHex()}},
        {"use at a position",
         [&] {
             Put(3, "Fertilizer", 8);
             game.pendingTarget = 3;
             // The arguments come back in the message: 30 as 1e000000, 40 as 28000000 and the
             // closing -1 as ffffffff.
             game.UseSelectionAt(30, 40, -1);
         },
         {v + Head("70af") + test_support::Hex("03000000 1e000000 28000000") + Text30("") +
          test_support::Hex("ffffffff")}},
        {"use on another item by press",
         [&] {
             Put(5, "Dye", 9, 100, 60);
             Put(4, "Cleaner", 11, 0, 0);
             game.targeting = 1;
             game.pendingTarget = 4;
             DlgInventoryDraw(game, 0, 0);
             // The press lands on the item placed at (100, 60), so its slot 5 closes the message,
             // while the pending slot 4 opens it.
             DlgInventoryPress(game, ScreenX(105), ScreenY(65));
         },
         {v + Head("70af") + test_support::Hex("04000000 00000000 00000000") + Text30("") +
          test_support::Hex("05000000")}},
        {"equip",
         [&] {
             Put(6, "Helm", 1, 40, 30, 1);
             EquipItem(game, 6);
         },
         {v + Head("44ac") + test_support::Hex("06000000 00000000 00000000") + TimeHex()}},
        {"release by dragging onto the bag",
         [&] {
             Put(6, "Helm", 1, 40, 30, 1);
             EquipItem(game, 6);
             // Equipping sends a message of its own, as the row before shows; reading the log here
             // drops it, leaving only what the release sends.
             f.Sent();
             game.dragSource = 6;
             // With no grab offset the item lands at the mouse: 50 is 3200 and 20 is 1400 in the
             // position message.
             game.dragOffsetX = game.dragOffsetY = 0;
             DlgInventoryDrop(game, ScreenX(50), ScreenY(20));
         },
         {"MSG_ITEM_POSITION " + test_support::Hex("46ac0000 0000 06 3200 1400"),
          v + Head("45ac") + test_support::Hex("06000000 00000000 00000000") + TimeHex()}},
        {"drop on the ground, name remembered and the option on",
         [&] {
             Put(2, "Shield", 1, 40, 30, 7);
             game.noRepeatRequests = 1;
             // Called for its side effect of remembering the name; the drop then sends its message
             // with no dialog to click.
             ShouldConfirmDrop(game, "Shield");
             // The loop's reset leaves focusX alone, so each row that drops on the world sets it.
             game.focusX = 0;
             game.DropItemOnWorld(2, 300, 300);
         },
         {v + Head("020a") + test_support::Hex("02000000 01000000 00000000") + Text30("Shield") +
          test_support::Hex("00000000")}},
        {"drop confirmed",
         [&] {
             Put(2, "Shield", 1, 40, 30, 7);
             game.focusX = 0;
             game.DropItemOnWorld(2, 300, 300);
             const CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
             DlgDropConfirmClick(game, box.x + 30, box.y + 55);
         },
         {v + Head("020a") + test_support::Hex("02000000 01000000 00000000") + Text30("Shield") +
          test_support::Hex("00000000")}},
        {"give to an owner in reach",
         [&] {
             Put(7, "Ring", 1, 40, 30, 10);
             // The cell (104, 116) goes out as 68000000 and 74000000 after the count of 1. The
             // slot, 7, travels in the head's direction byte.
             game.focusX = 104;
             game.focusY = 116;
             game.DropItemOnWorld(7, 300, 300);
         },
         {v + Head("57ac", "07") + test_support::Hex("01000000 68000000 74000000") +
          Text30("Ring") + test_support::Hex("00000000")}},
        {"repair query at the blacksmith",
         [&] {
             Put(8, "Sword", 1, 40, 30, 8);
             // The same double click uses an item in the first row; the open shop turns it into a
             // query carrying slot 8, 24 (0x18) and 777 (0x309).
             game.OpenDialogBox(DLG_SHOP, 2, 0, 0, nullptr);  // his own shop
             game.dialogs[DLG_ITEM_HANDOVER].values[2] = 24;
             game.dialogs[DLG_ITEM_HANDOVER].values[3] = 777;
             DlgInventoryDoubleClick(game, ScreenX(45), ScreenY(35));
         },
         {v + Head("52ac") + test_support::Hex("08000000 18000000 00000000") + Text30("Sword") +
          test_support::Hex("09030000")}},
        {"spell cast at a cell",
         [&] {
             // The value of pendingTarget picks the path: 3 used a bag item, 103 casts and is sent
             // whole as 67000000.
             game.pendingTarget = 103;
             game.UseSelectionAt(30, 40, -1);
         },
         {v + Head("080a") + test_support::Hex("1e000000 28000000 67000000") + TimeHex()}},
        {"party member picked",
         [&] {
             game.pendingTarget = 200;
             std::strcpy(game.focusName, "Cyrene");
             game.UseSelectionAt(30, 40, -1);
         },
         {v + Head("33ac") + test_support::Hex("01000000 00000000 00000000") + Text30("Cyrene") +
          test_support::Hex("00000000")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto& item : game.bagItems) item.reset();
        for (uint8_t& entry : game.bagOrder) entry = kEmptyOrderEntry;
        for (int i = 0; i < kBagSlots; ++i) {
            game.bagItemEquipped[i] = 0;
            ReleaseBagItem(game, i, BagItemHolder(game, i));
        }
        // An empty place is -1, because 0 is a valid bag slot.
        for (int32_t& worn : game.equippedItems) worn = -1;
        for (int id : {DLG_DROP_CONFIRM, DLG_SHOP}) game.CloseDialogBox(id);
        game.noRepeatRequestCount = 0;
        game.noRepeatRequests = 0;
        game.targeting = 0;
        game.pendingTarget = -1;
        game.skillInUse = 0;
        // Emptied after the reset, so nothing the clearing may send counts towards the row.
        f.Sent();
        row.act();
        std::vector<std::string> sent;
        for (const auto& m : f.Sent()) sent.push_back(m.name + " " + m.body);
        EXPECT_EQ(sent, row.expected);
    }
}

}  // namespace
