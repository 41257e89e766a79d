// The bag tests' game: a dialog fixture with a 20 x 20 item picture at the bag sprites' first
// slot, an empty drawing order, no worn items or hot keys, a male character in the world with
// the inventory open, and helpers to put items in the bag and read the notice lines.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_modes.h"
#include "media/sprite_slots.h"
#include "platform/clock.h"
#include "support/archive_fixture.h"
#include "support/bag_fixture.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace bag_test {

using dialog_test::DialogFixture;

// Frame 0: a 20 x 20 opaque box; frame 1: the same box with its left half transparent. The
// pivot is the top-left corner.
inline std::string ItemArchive() {
    std::vector<std::vector<uint8_t>> rows(21, std::vector<uint8_t>(41, 1));
    for (auto& row : rows) {
        row[0] = 0;
        for (int x = 21; x < 31; ++x) row[static_cast<size_t>(x)] = 0;
    }
    const std::vector<test_support::FrameSpec> frames = {{1, 1, 20, 20, 0, 0},
                                                         {21, 1, 20, 20, 0, 0}};
    const std::string bmp =
        test_support::EncodeIndexedBmp(rows, 8, {{255, 0, 255}, {255, 255, 255}});
    return test_support::EncodeArchive({test_support::EntrySpec{frames, bmp}}, false);
}

// The bytes of spaced hex text.
inline std::string Bytes(std::string_view spaced) {
    const std::string hex = test_support::Hex(spaced);
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class BagTest : public ::testing::Test {
  protected:
    BagTest() {
        game.display.Init(true, false, false);
        f.tree().Write("sprites/bagitem.pak", ItemArchive());
        game.LoadSpritePak("bagitem", SPRITE_ITEM_PICTURES, 1, false);
        test_support::EmptyBagOrder(game);
        for (int32_t& worn : game.equippedItems) worn = -1;
        for (int16_t& key : game.hotkeys) key = -1;
        game.hotkeySelection = -1;
        game.pendingTarget = -1;
        game.gameMode = MODE_IN_WORLD;
        game.playerType = 1;
        game.level = 50;
        game.strength = 100;
        std::strcpy(game.playerName, "Hero");
        game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    }

    // A new item in a slot, on top of the order, at a bag position.
    CItem& Put(int slot, const char* name, int kind, int x = 40, int y = 30, int position = 0) {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, name);
        item->kind = static_cast<uint8_t>(kind);
        item->equipPosition = static_cast<uint8_t>(position);
        item->bagX = static_cast<int16_t>(x);
        item->bagY = static_cast<int16_t>(y);
        item->endurance = 100;
        item->count = 1;
        game.bagItems[static_cast<size_t>(slot)] = std::move(item);
        test_support::BringBagItemToFront(game, slot);
        return *game.bagItems[static_cast<size_t>(slot)];
    }

    // The screen point of a bag position inside the inventory.
    int ScreenX(int bagX) { return game.dialogs[DLG_INVENTORY].x + 32 + bagX; }
    int ScreenY(int bagY) { return game.dialogs[DLG_INVENTORY].y + 44 + bagY; }

    // The notice lines added since the last call, oldest first (the list keeps six).
    std::vector<std::string> Notices() { return f.Notices(); }

    // The time field that ends a message without a text: the clock's milliseconds.
    std::string TimeHex() {
        const uint32_t t = f.host().clock().NowMs();
        const char bytes[4] = {static_cast<char>(t), static_cast<char>(t >> 8),
                               static_cast<char>(t >> 16), static_cast<char>(t >> 24)};
        return test_support::HexOf(std::string_view(bytes, sizeof bytes));
    }

    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& m : f.Sent()) names.push_back(m.name + " " + m.body);
        return names;
    }

    DialogFixture f;
    CGame& game = f.game();
};

}  // namespace bag_test
