// Bag items made to order for the dialog tests: an item in a slot, with its art or without, and
// a bag carrying a number of items.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "ui/ui.h"

namespace test_support {

// An item of that name, kind and count in the bag's slot (the slot's former item goes).
inline CItem& PutItem(CGame& game, int slot, const char* name, uint8_t kind, int32_t count) {
    auto item = std::make_unique<CItem>();
    std::strcpy(item->name, name);
    item->kind = kind;
    item->count = count;
    game.bagItems[static_cast<size_t>(slot)] = std::move(item);
    return *game.bagItems[static_cast<size_t>(slot)];
}

// An item with its art (the sprite and frame the bag draws) in the bag's slot, one of it,
// unlocked.
inline CItem& PutArtItem(CGame& game, int slot, const char* name, uint8_t kind, int16_t sprite,
                         int16_t frame) {
    CItem& item = PutItem(game, slot, name, kind, 1);
    item.sprite = sprite;
    item.spriteFrame = frame;
    ReleaseBagItem(game, slot, BagItemHolder(game, slot));
    return item;
}

// A bag carrying items potions in its first slots and nothing else.
inline void Carry(CGame& game, int items) {
    for (int slot = 0; slot < 50; ++slot) {
        if (slot < items) {
            PutItem(game, slot, "Potion", 3, 1);
        } else {
            game.bagItems[static_cast<size_t>(slot)].reset();
        }
    }
}

// The bag's drawing order emptied, and a slot's item brought to the top of it (what the bag does
// when an item arrives). Defined out of line, so that tests of other folders do not depend on
// the bag's private header.
void EmptyBagOrder(CGame& game);
void BringBagItemToFront(CGame& game, int slot);
// A double click on the open bag at a screen point, as the bag's own handler takes it.
void DoubleClickBag(CGame& game, int mouseX, int mouseY);

}  // namespace test_support
