// NOTIFY_STALL_ITEM: one item of the stall the player browses, read into a new item for the
// stall's slot.
#include <memory>
#include <utility>

#include "core/game.h"
#include "features/features.h"
#include "net/notify_common.h"
#include "net/notify_items.h"

// Decodes one stall row from the message into a new item and hands it over together with the slot
// and the echo that came before it. The reads and skips follow the order of the bytes in the
// message, so moving, adding or dropping one shifts every field after it.
void OnNotifyStallItem(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const int16_t echo = ReadI16(c);
    auto item = std::make_unique<CItem>();
    GetText(c, item->name, kItemNameChars);
    c.Skip(4);
    item->kind = ReadU8(c);
    item->equipPosition = ReadU8(c);
    c.Skip(1);
    // The cast keeps the sign of the 16-bit field: 0xFFFF arrives as -1.
    item->levelLimit = static_cast<int16_t>(ReadU16(c));
    item->gender = ReadU8(c);
    item->endurance = ReadU16(c);
    item->weight = ReadU16(c);
    item->sprite = static_cast<int16_t>(ReadU16(c));
    item->spriteFrame = static_cast<int16_t>(ReadU16(c));
    item->colour = ReadU8(c);
    c.Skip(2);
    item->attribute = ReadU32(c);
    item->craftQuality = static_cast<int16_t>(ReadU16(c));
    item->bonusValue = ReadI8(c);
    for (int16_t& value : item->effectValues) value = ReadI8(c);
    item->attackSpeed = ReadU8(c);
    item->price = ReadI32(c);
    // Checked once after the last read; the half-filled item is freed on return and the stall
    // stays untouched.
    if (c.IsShort()) return;
    PutStallItem(game, slot, echo, std::move(item));
}
