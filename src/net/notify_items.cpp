// The item notifications: the bag kept in step with the server and told to the player, shop
// refusals and the stalls.
#include "net/notify_items.h"

#include <cstring>
#include <memory>

#include "actors/actors.h"
#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_common.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr int16_t kNewItemX = 40;  // where a received item without a namesake goes
constexpr int16_t kNewItemY = 30;

// These two kinds keep one bag slot with a growing count. ReceiveItem adds to an existing stack
// only for them; other kinds take a new slot each time.
bool Stackable(uint8_t kind) {
    return kind == ITEM_KIND_STACK || kind == ITEM_KIND_ARROW;
}

// The item record of the obtained and purchased notices, from offset 7.
struct ReceivedItem {
    // Holds the 20-byte name field and a terminating null.
    char name[21];
    int32_t count;
    uint8_t kind;
    uint8_t equipPosition;
    // 0 to 3 choose one of the currencies named in AnnounceReceivedItem; any other value, negative
    // ones included, stands for gold.
    int8_t currency;
    int16_t levelLimit;
    uint8_t gender;
    uint16_t endurance;
    uint16_t weight;
    uint16_t sprite;
    uint16_t frame;
    uint8_t colour;
    uint16_t craftQuality;  // obtained
    int32_t price;          // purchased
    uint32_t attribute;     // obtained
    int8_t bonus;           // obtained
};

bool ReadReceivedItem(const uint8_t* message, uint32_t length, bool purchased, ReceivedItem& r) {
    // The name follows one byte of the body.
    MessageCursor c = CursorAt(message, length, kMessageHeaderSize + 1);
    GetText(c, r.name, 20);
    r.count = ReadI32(c);
    r.kind = ReadU8(c);
    r.equipPosition = ReadU8(c);
    r.currency = ReadI8(c);
    r.levelLimit = ReadI16(c);
    r.gender = ReadU8(c);
    r.endurance = ReadU16(c);
    r.weight = ReadU16(c);
    r.sprite = ReadU16(c);
    r.frame = ReadU16(c);
    r.colour = ReadU8(c);
    // The fields at the end of the record differ between the two notices, so all four start at 0.
    // AnnounceReceivedItem reads the attribute and the bonus of a purchase too, and must not find
    // them unset.
    r.craftQuality = 0;
    r.price = 0;
    r.attribute = 0;
    r.bonus = 0;
    // The flag must fit the notice that came: a purchase ends with a 4-byte price, an obtained
    // item with 7 bytes of quality, attribute and bonus. The wrong branch would read one as the
    // other.
    if (purchased) {
        r.price = ReadI32(c);
    } else {
        r.craftQuality = ReadU16(c);
        r.attribute = ReadU32(c);
        r.bonus = ReadI8(c);
    }
    // One test after all reads is enough, and on false the record must not be used, even where its
    // fields look filled.
    return !c.IsShort();
}

void AnnounceReceivedItem(CGame& game, const ReceivedItem& r, bool purchased) {
    ItemText shown, line1, line2;
    // A purchase comes with attribute and bonus 0, so its description is built from the name
    // alone.
    game.GetItemDescriptionFromFields(r.name, r.attribute, shown, line1, line2, r.bonus);
    if (!purchased) {
        if (r.count == 1) {
            AddNoticef(game, "You got a %s.", shown);
        } else {
            AddNoticef(game, "You got %d %s.", r.count, shown);
        }
        game.PlaySoundEffect(SOUND_EFFECT, kSoundItemGained, 0, 0);
        return;
    }
    static constexpr const char* kBought[] = {
        "You bought a %s with %d Enemy Kills.", "You bought a %s with %d Contributions.",
        "You bought a %s with %d Coins.", "You bought a %s with %d Pk Points."};
    // The range test guards the index. Currency 2 with a price of 50 reads "with 50 Coins", while
    // -1 or 4 reads "with 50 Gold". Each line takes the name and then the price, and a new one
    // must keep that order.
    const char* const format =
        r.currency >= 0 && r.currency < 4 ? kBought[r.currency] : "You bought a %s with %d Gold.";
    AddNoticef(game, format, shown, r.price);
}

// Compares at most 20 characters, the length of the name field in the messages, so two names that
// agree that far count as the same item.
bool SameItemName(const char* a, const char* b) {
    return std::strncmp(a, b, 20) == 0;
}

// Adds a received item to the bag: onto its stack, or into the first free slot beside a
// namesake (the server learns the place at once).
void ReceiveItem(CGame& game, const uint8_t* message, uint32_t length, bool purchased) {
    ReceivedItem r;
    if (!ReadReceivedItem(message, length, purchased, r)) return;
    AnnounceReceivedItem(game, r, purchased);
    // A stackable item without a stack in the bag falls through this block and gets a slot of its
    // own like any other item.
    if (Stackable(r.kind)) {
        for (size_t slot = 0; slot < game.bagItems.size(); ++slot) {
            const CItem* const item = game.bagItems[slot].get();
            if (item == nullptr || !SameItemName(item->name, r.name)) continue;
            // The server's counts may be anything: the sum wraps instead of overflowing.
            AddToBagStack(game, static_cast<int>(slot), r.count);
            // Only for an obtained item, not a purchase. It runs after the count has grown, on the
            // slot that took the addition.
            if (!purchased) FreeForArrivingStack(game, static_cast<int>(slot));
            game.BuildCraftableList();
            return;
        }
    }
    int16_t x = kNewItemX;
    int16_t y = kNewItemY;
    // The first namesake in slot order gives the place, so equal items lie together. Without one
    // the fixed starting place remains.
    for (const auto& item : game.bagItems) {
        if (item == nullptr || !SameItemName(item->name, r.name)) continue;
        x = item->bagX;
        y = item->bagY;
        break;
    }
    size_t slot = 0;
    while (slot < game.bagItems.size() && game.bagItems[slot] != nullptr) ++slot;
    // Every slot is taken, so the bag stays as it is and no position goes to the server.
    if (slot == game.bagItems.size()) return;
    auto item = std::make_unique<CItem>();
    // Copies the whole array with its terminating null. The size comes from the target, so
    // ReceivedItem::name must be at least as long as CItem::name.
    std::memcpy(item->name, r.name, sizeof item->name);
    item->count = r.count;
    item->bagX = x;
    item->bagY = y;
    item->kind = r.kind;
    item->equipPosition = r.equipPosition;
    item->levelLimit = r.levelLimit;
    item->gender = r.gender;
    item->endurance = r.endurance;
    item->weight = r.weight;
    // The message holds an unsigned number and the item a signed one: the bits stay the same, but
    // a value above 32767, such as 60000, becomes negative, here -5536.
    item->sprite = static_cast<int16_t>(r.sprite);
    item->spriteFrame = static_cast<int16_t>(r.frame);
    item->colour = r.colour;
    // A purchase carries none of these three, so the new item keeps the values CItem starts with.
    if (!purchased) {
        item->craftQuality = static_cast<int16_t>(r.craftQuality);
        item->attribute = r.attribute;
        item->bonusValue = r.bonus;
    }
    // Ownership moves into the bag and the local pointer is empty afterwards. That is why the
    // position sent below comes from x and y and not from item.
    PutBagItem(game, static_cast<int>(slot), std::move(item));
    // The server learns where the new item lies once its slot holds it.
    SendItemPosition(game, static_cast<int32_t>(slot), x, y);
    // Every change of the bag marks the recipes again: an open recipe list shows what the bag
    // holds now, a bought ingredient or a grown stack included.
    game.BuildCraftableList();
}

// A bag slot and a count, then a receiver's name (20 bytes) when asked: the give notices.
struct GiveNotice {
    // Points at the item in the bag and does not own it, so it is good only while that slot keeps
    // its item.
    const CItem* item = nullptr;
    int32_t count = 0;
    // Stays an empty text when the notice carries no receiver.
    char receiver[21] = {};
};
bool ReadGiveNotice(CGame& game, const uint8_t* message, uint32_t length, bool withReceiver,
                    GiveNotice& out) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t slot = ReadU16(c);
    out.count = ReadI32(c);
    // Read only on request: the thrown-away notice has no name, and asking for one would make the
    // message count as too short.
    if (withReceiver) GetText(c, out.receiver, 20);
    out.item = BagItemAt(game, slot);
    // True only when the message was complete and the slot holds an item, so the callers may use
    // the pointer without a test of their own.
    return !c.IsShort() && out.item != nullptr;
}

}  // namespace

void OnNotifyItemObtained(CGame& game, const uint8_t* message, uint32_t length) {
    // Obtained and purchased items share one path. The flag decides how the record ends, how the
    // notice reads, whether a grown stack is freed and whether quality, attribute and bonus are
    // stored.
    ReceiveItem(game, message, length, false);
}

void OnNotifyItemPurchased(CGame& game, const uint8_t* message, uint32_t length) {
    ReceiveItem(game, message, length, true);
}

void OnNotifyBagFull(CGame& game, const uint8_t*, uint32_t) {
    AddNotice(game, "You can't carry anymore items.");
    AddNotice(game, " Your bag is full.");
    RestoreWarehousePage(game);
}

void OnNotifyNotEnoughGold(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t slot = ReadI8(c);
    if (c.IsShort()) return;
    // The slot goes on without a look into the bag, so the repair is ended and the notice shown
    // even if the slot is empty here.
    EndUnpaidRepair(game, slot);
    AddNotice(game, "Not enough Gold.");
}

void OnNotifyItemWornOut(CGame& game, const uint8_t* message, uint32_t length) {
    // Starts 2 bytes further than most notices, at offset 8, where the slot lies.
    MessageCursor c = CursorAt(message, length, kMessageHeaderSize + 2);
    const int16_t slot = ReadI16(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    ItemText shown;
    ItemShownName(game, *item, shown);
    AddNoticef(game, "Item %s: exhausted!", shown);
    MarkBagItemUnworn(game, slot);
    // A worn-out item stays in the bag, taken off and with endurance 0. Only the used-up and
    // dropped notices remove one.
    SetBagItemEndurance(game, slot, 0);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundItemWornOut, 0, 0);
}

void OnNotifyItemDropped(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const int32_t count = ReadI32(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    // Must run while the item is still in its slot, so that nothing worn refers to a slot that is
    // about to be emptied.
    ReleaseIfWorn(game, slot);
    ItemText shown;
    ItemShownName(game, *item, shown);
    // A living player threw the item away; at 0 hp it was lost in dying. The count serves only the
    // wording of the second case, as the whole slot is emptied either way.
    if (game.hp > 0) {
        AddNoticef(game, "You threw the %s away on the ground.", shown);
    } else if (count > 1) {
        AddNoticef(game, "You dropped %s.", shown);
    } else {
        AddNoticef(game, "You dropped a %s.", shown);
    }
    // The item pointer is no longer valid after this. Its shown name was copied out before, and
    // nothing below may read the item.
    game.RemoveBagItem(slot);
    game.BuildCraftableList();
}

// Removes an item that is gone for good. Its kind and the used byte choose the wording, and all of
// that has to happen before the slot is emptied.
void OnNotifyItemUsedUp(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const uint8_t used = ReadU8(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    ReleaseIfWorn(game, slot);
    ItemText shown;
    ItemShownName(game, *item, shown);
    // Comes before the used byte is looked at, so the end of a stack reads the same whatever that
    // byte holds.
    if (Stackable(item->kind)) {
        AddNoticef(game, "Item %s: exhausted.", shown);
    } else if (used == 1) {
        if (item->kind == ITEM_KIND_CONSUMABLE || item->kind == ITEM_KIND_ON_ITEM) {
            AddNoticef(game, "You used %s.", shown);
        } else if (item->kind == ITEM_KIND_FOOD) {
            AddNoticef(game, "You ate %s.", shown);
            game.PlaySoundEffect(SOUND_CHARACTER,
                                 IsMaleType(game.playerType) ? kSoundEatMale : kSoundEatFemale, 0,
                                 0);
        } else {
            AddNoticef(game, "Item %s: was broken.", shown);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundItemWornOut, 0, 0);
        }
    } else {
        AddNotice(game, "");
    }
    // Only a used byte of 1 answers the player's own use, and lets the next one follow. This holds
    // for a stack too, although its notice above ignores the byte.
    if (used == 1) EndItemUse(game);
    game.RemoveBagItem(slot);
    game.BuildCraftableList();
}

void OnNotifyItemCount(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const int32_t count = ReadI32(c);
    const uint8_t unlock = ReadU8(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    // A potion or food that a use holds and the server counts down instead of using up: the
    // count that frees it is the use's answer, so the next use may follow.
    const bool usedPiece = unlock == 1 && BagItemHolder(game, slot) == kHeldByRequest &&
                           (item->kind == ITEM_KIND_CONSUMABLE || item->kind == ITEM_KIND_FOOD);
    // usedPiece has to be worked out before the lines below, because EndItemRequest lets go of the
    // hold that BagItemHolder reports.
    SetBagItemCount(game, slot, count);
    game.BuildCraftableList();
    // An unlock byte of 1 on a held potion ends both the request and the use. On a held arrow
    // stack it ends the request only, and any other byte changes just the count.
    if (unlock == 1) EndItemRequest(game, slot, kHeldByRequest);
    if (usedPiece) EndItemUse(game);
}

void OnNotifyEquipmentReleased(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t position = ReadI16(c);
    const int16_t slot = ReadI16(c);
    if (c.IsShort()) return;
    // An angelic pendant taken off ends its stat bonus.
    struct PendantBonus {
        const char* name;
        // A pointer to a member, so that one loop can clear whichever of the four stat bonuses
        // belongs to the name.
        int32_t PlayerState::*bonus;
    };
    static constexpr PendantBonus kPendants[] = {
        {"AngelicPandent(STR)", &PlayerState::bonusStr},
        {"AngelicPandent(DEX)", &PlayerState::bonusDex},
        {"AngelicPandent(INT)", &PlayerState::bonusInt},
        {"AngelicPandent(MAG)", &PlayerState::bonusMag},
    };
    // The upper limit keeps the index inside equippedItems. The first test has already ruled out
    // negative positions, which the cast to size_t would turn into huge ones.
    if (position > 10 && static_cast<size_t>(position) < std::size(game.equippedItems)) {
        // Looks up the worn item through its equipment position, not through the slot in the
        // message. It must happen before MarkBagItemUnworn changes what is worn.
        const CItem* const worn = BagItemAt(game, game.equippedItems[position]);
        if (worn != nullptr && worn->kind == ITEM_KIND_EQUIPMENT) {
            for (const PendantBonus& pendant : kPendants) {
                if (std::strcmp(worn->name, pendant.name) == 0)
                    SetWornItemBonus(game, pendant.bonus, 0);
            }
        }
    }
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return;
    ItemText shown;
    ItemShownName(game, *item, shown);
    AddNoticef(game, "Item %s: equipment has been released.", shown);
    MarkBagItemUnworn(game, slot);
    const bool pendant = std::strncmp(item->name, "AngelicPendant", 14) == 0;
    game.PlaySoundEffect(SOUND_EFFECT, pendant ? kSoundPendantOff : kSoundItemPlaced, 0, 0);
}

void OnNotifyGiveItemDropped(CGame& game, const uint8_t* message, uint32_t length) {
    GiveNotice n;
    // The give notices only tell the player what happened. They leave the bag alone, so the count
    // and removal have to arrive by other notices.
    if (!ReadGiveNotice(game, message, length, true, n)) return;
    ItemText shown;
    ItemShownName(game, *n.item, shown);
    if (n.count == 1) {
        AddNoticef(game, "%s: dropped to the ground. Unable to transfer to %s.", shown, n.receiver);
    } else {
        AddNoticef(game, "%d %s: dropped to the ground. Unable to transfer to %s.", n.count, shown,
                   n.receiver);
    }
}

void OnNotifyItemGiven(CGame& game, const uint8_t* message, uint32_t length) {
    GiveNotice n;
    if (!ReadGiveNotice(game, message, length, true, n)) return;
    ItemText shown;
    ItemShownName(game, *n.item, shown);
    if (n.count == 1) {
        AddNoticef(game, "You gave a %s to %s.", shown, n.receiver);
    } else {
        AddNoticef(game, "You gave %d %s to %s.", n.count, shown, n.receiver);
    }
}

void OnNotifyItemThrownAway(CGame& game, const uint8_t* message, uint32_t length) {
    GiveNotice n;
    // Read without a receiver, since this notice names none. The count is always part of the text,
    // even when it is 1.
    if (!ReadGiveNotice(game, message, length, false, n)) return;
    ItemText shown;
    ItemShownName(game, *n.item, shown);
    AddNoticef(game, "You threw %d %s away on the ground.", n.count, shown);
}

void OnNotifyItemDyed(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t slot = ReadU16(c);
    const int16_t colour = ReadI16(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    ItemText shown;
    ItemShownName(game, *item, shown);
    // -1 is the server's refusal and leaves the item unchanged. Any other value is cut to its low
    // byte, so 258 would be stored as 2.
    if (colour == -1) {
        AddNoticef(game, "Item %s: can not be dyed.", shown);
        return;
    }
    SetBagItemColour(game, slot, static_cast<uint8_t>(colour));
    AddNoticef(game, "You dyed %s.", shown);
}

void OnNotifyItemUpgraded(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const uint32_t attribute = ReadU32(c);
    const int32_t endurance = ReadI32(c);
    const int32_t quality = ReadI32(c);
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    // Must be compared before SetBagItemAttribute, because item points into the bag and would
    // afterwards hold the new value. Only the attribute decides: a message that brings the old one
    // counts as a failed upgrade, even if endurance or quality differ.
    const bool changed = item->attribute != attribute;
    SetBagItemAttribute(game, slot, attribute);
    // 0 means that the message brings no new value, so the item keeps its own. The same holds for
    // the quality.
    if (endurance != 0) SetBagItemEndurance(game, slot, static_cast<int16_t>(endurance));
    if (quality != 0) SetBagItemQuality(game, slot, static_cast<int16_t>(quality));
    AnswerItemUpgrade(game, slot, changed ? UPGRADE_SUCCEEDED : UPGRADE_FAILED);
    if (!changed) {
        game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 5, 0);
        return;
    }
    PlaySuccessSounds(game);
}

void OnNotifyMajesticPoints(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t points = ReadI16(c);
    if (c.IsShort()) return;
    SetPlayerValue(game, PlayerValue::kMajesticPoints, points);
    AddNotice(game, "Item upgrade is possible.");
}

void OnNotifyItemReplaced(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const uint8_t kind = ReadU8(c);
    const uint16_t endurance = ReadU16(c);
    const uint16_t sprite = ReadU16(c);
    const uint16_t frame = ReadU16(c);
    const uint8_t colour = ReadU8(c);
    const uint16_t quality = ReadU16(c);
    const uint32_t attribute = ReadU32(c);
    BagItemKind to;
    GetText(c, to.name, 20);
    // The slot is tested once more through the bag, so an item that has left it meanwhile is not
    // replaced.
    if (c.IsShort() || BagItemAt(game, slot) == nullptr) return;
    to.kind = kind;
    to.endurance = endurance;
    to.sprite = static_cast<int16_t>(sprite);
    to.spriteFrame = static_cast<int16_t>(frame);
    to.colour = colour;
    to.craftQuality = static_cast<int16_t>(quality);
    to.attribute = attribute;
    // The message carries no count and no place in the bag, so to describes only what the item has
    // become.
    ChangeBagItemKind(game, slot, to);
    // The item has another name now: the recipes' marks follow what the bag holds.
    game.BuildCraftableList();
    // No comparison as in OnNotifyItemUpgraded: the arrival of this notice is itself the success.
    AnswerItemUpgrade(game, slot, UPGRADE_SUCCEEDED);
    PlaySuccessSounds(game);
}

void OnNotifyUpgradeRefused(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t reason = ReadI16(c);
    if (c.IsShort()) return;
    // Refusals 1 to 3 in the order of their pages; another reason keeps the page.
    const int16_t page =
        reason >= 1 && reason <= 3 ? static_cast<int16_t>(UPGRADE_NO_MORE + reason - 1) : 0;
    // A refusal names no slot, hence -1. Reason 1 gives UPGRADE_NO_MORE, reason 3 the page two
    // after it, and reason 7 gives 0. The failure sounds only if the call returns true.
    if (!AnswerItemUpgrade(game, -1, page)) return;
    game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 5, 0);
}

void OnNotifyItemAttribute(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const uint32_t attribute = ReadU32(c);
    const int16_t bonus = ReadI16(c);
    if (c.IsShort() || BagItemAt(game, slot) == nullptr) return;
    SetBagItemAttribute(game, slot, attribute);
    // The bonus is 16 bits wide in this message, while the obtained notice sends a single byte.
    SetBagItemBonus(game, slot, bonus);
    AnswerItemUpgrade(game, slot, UPGRADE_SUCCEEDED);
    PlaySuccessSounds(game);
}

void OnNotifyNotEnoughCurrency(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t currency = ReadI8(c);
    if (c.IsShort()) return;
    static constexpr const char* kLines[] = {"Not enough Enemy Kills.", "Not enough Contributions.",
                                             "Not enough Coins.", "Not enough Pks."};
    // The order matches the currencies of the purchase notices, 0 to 3. Other values show nothing,
    // as missing gold has its own notice.
    if (currency >= 0 && currency < 4) AddNotice(game, kLines[currency]);
}

void OnNotifyStallRefresh(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t clear = ReadI8(c);
    if (c.IsShort()) return;
    RefreshBrowsedStall(game, clear != 0);
}

void OnNotifyStallCurrency(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t currency = ReadI16(c);
    if (c.IsShort()) return;
    SetStallCurrency(game, currency);
}

void OnNotifyOwnStallState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t state = ReadI8(c);
    if (c.IsShort()) return;
    // Only the two known states are taken. Another value is ignored and not treated as closed, so
    // the stall keeps its state.
    if (state == OWN_STALL_CLOSED || state == OWN_STALL_OPEN) {
        SetOwnStallOpen(game, state == OWN_STALL_OPEN);
    }
}
