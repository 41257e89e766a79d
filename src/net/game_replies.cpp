// Server values, map markers, market lists, bag item values, the kill and death count, the
// focused NPC's health and the rebirth announcement; and the item-endurance notification.
#include "net/game_replies.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "net/message_layout.h"
#include "net/notify_common.h"
#include "net/notify_items.h"
#include "platform/platform.h"

namespace {

constexpr size_t kKeyChars = 30;
constexpr size_t kSellerNameBytes = 10;
constexpr size_t kListingBytes = 60;
constexpr size_t kAnnouncementChars = 100;
constexpr int kExtractionEntries = 20;
constexpr size_t kEnchantSlotValue = 0;
constexpr size_t kEnchantStateValue = 14;
constexpr int16_t kNoSlot = -1;

using ServerValueSetter = void (*)(CGame& game, int32_t value1, int32_t value2);

// Unlocks a bag slot that a dialog value holds, and empties the value.
void ReleaseHeldSlot(CGame& game, int32_t& held) {
    if (held >= 0 && static_cast<size_t>(held) < game.bagItems.size()) {
        game.bagItemLocked[held] = 0;
        held = kNoSlot;
    }
}

// The values the server sets by a key text, in the order they are compared.
struct ServerValue {
    const char* key;
    ServerValueSetter apply;
};
constexpr ServerValue kServerValues[] = {
    {"/rebirthlevel", [](CGame& g, int32_t v, int32_t) { g.rebirthLevel = v; }},
    {"/freecmd", [](CGame& g, int32_t, int32_t) { g.freeCommandPending = 1; }},
    {"/coins", [](CGame& g, int32_t v, int32_t) { g.coins = v; }},
    {"/rep", [](CGame& g, int32_t v, int32_t) { g.reputation = v; }},
    {"/majs", [](CGame& g, int32_t v, int32_t) { g.majesticPoints = v; }},
    {"/rebirthstatus", [](CGame& g, int32_t v, int32_t) { g.rebirthStatus = v; }},
    {"/rebirthenabled", [](CGame& g, int32_t v, int32_t) { g.rebirthEnabled = v; }},
    {"/handle", [](CGame&, int32_t, int32_t) {}},
    {"/hp", [](CGame& g, int32_t v, int32_t) { g.hp = v; }},
    {"/mp", [](CGame& g, int32_t v, int32_t) { g.mp = v; }},
    {"/sp", [](CGame& g, int32_t v, int32_t) { g.sp = v; }},
    {"/playerexp", [](CGame& g, int32_t v, int32_t) { g.experience = v; }},
    {"/statspoints",
     [](CGame& g, int32_t v, int32_t) { g.statPointsLeft = static_cast<int16_t>(v); }},
    {"/playerlevel", [](CGame& g, int32_t v, int32_t) { g.level = v; }},
    {"/str", [](CGame& g, int32_t v, int32_t) { g.strength = static_cast<uint8_t>(v); }},
    {"/dex", [](CGame& g, int32_t v, int32_t) { g.dexterity = static_cast<uint8_t>(v); }},
    {"/vit", [](CGame& g, int32_t v, int32_t) { g.vitality = static_cast<uint8_t>(v); }},
    {"/int", [](CGame& g, int32_t v, int32_t) { g.intelligence = static_cast<uint8_t>(v); }},
    {"/mag", [](CGame& g, int32_t v, int32_t) { g.magic = static_cast<uint8_t>(v); }},
    {"/chr", [](CGame& g, int32_t v, int32_t) { g.charisma = static_cast<uint8_t>(v); }},
    {"/contrib", [](CGame& g, int32_t v, int32_t) { g.contribution = v; }},
    {"/enableitem",
     [](CGame& g, int32_t v, int32_t) {
         // Only the 20 entries of the extraction list; other indexes are ignored.
         if (v < 0 || v >= kExtractionEntries) return;
         ReleaseHeldSlot(g, g.dialogs[DLG_ENCHANTING].extras[v]);
     }},
    {"/closeenchantingpanel",
     [](CGame& g, int32_t, int32_t) {
         CDialogBox& box = g.dialogs[DLG_ENCHANTING];
         ReleaseHeldSlot(g, box.values[kEnchantSlotValue]);
         for (int32_t& entry : box.extras) ReleaseHeldSlot(g, entry);
         box.values[kEnchantStateValue] = 0;
         g.enchantDropdownOpen = 0;
         g.enchantDropdownChoice = -1;
         g.enchantDropdownHover = 0;
         g.enchantDropdownGuard = 0;
     }},
    {"/shards",
     [](CGame& g, int32_t v1, int32_t v2) {
         g.lightShards = v1;
         g.strongShards = v2;
     }},
    {"/fragment_hp", [](CGame& g, int32_t v, int32_t) { g.fragments[0] = v; }},
    {"/fragment_dr", [](CGame& g, int32_t v, int32_t) { g.fragments[1] = v; }},
    {"/fragment_hprec", [](CGame& g, int32_t v, int32_t) { g.fragments[2] = v; }},
    {"/fragment_sprec", [](CGame& g, int32_t v, int32_t) { g.fragments[3] = v; }},
    {"/fragment_mprec", [](CGame& g, int32_t v, int32_t) { g.fragments[4] = v; }},
    {"/fragment_mr", [](CGame& g, int32_t v, int32_t) { g.fragments[5] = v; }},
    {"/fragment_pa", [](CGame& g, int32_t v, int32_t) { g.fragments[6] = v; }},
    {"/fragment_ma", [](CGame& g, int32_t v, int32_t) { g.fragments[7] = v; }},
    {"/fragment_exp", [](CGame& g, int32_t v, int32_t) { g.fragments[8] = v; }},
    {"/eks", [](CGame& g, int32_t v, int32_t) { g.enemyKills = v; }},
    {"/responseping",
     [](CGame& g, int32_t, int32_t) { g.pingResponseTime = g.host.clock().NowMs(); }},
    {"/revive",
     [](CGame& g, int32_t, int32_t) {
         if (g.dialogOpen[DLG_EVENT_REVIVE] == 0)
             g.OpenDialogBox(DLG_EVENT_REVIVE, 0, 0, 0, nullptr);
     }},
};

// One market listing record (60 bytes).
CMarketListing ReadListing(MessageCursor& c) {
    CMarketListing listing;
    CItem& item = listing.item;
    listing.listingId = ReadI32(c);
    GetText(c, item.name, 20);
    item.count = ReadI32(c);
    item.kind = ReadU8(c);
    item.equipPosition = ReadU8(c);
    item.levelLimit = ReadI16(c);
    item.gender = ReadU8(c);
    item.endurance = ReadI32(c);
    item.weight = ReadU16(c);
    item.sprite = static_cast<int16_t>(ReadU16(c));
    item.spriteFrame = static_cast<int16_t>(ReadU16(c));
    item.colour = ReadU8(c);
    item.craftQuality = static_cast<int16_t>(ReadI32(c));
    item.attribute = ReadU32(c);
    item.bonusValue = static_cast<int16_t>(ReadI32(c));
    listing.price = ReadI32(c);
    return listing;
}

// A count of records that the body holds whole: the count as sent, at most what is there.
size_t RecordsPresent(uint16_t count, const MessageCursor& c, size_t recordBytes) {
    return std::min<size_t>(count, c.Remaining() / recordBytes);
}

}  // namespace

void ApplyServerValue(CGame& game, const char* key, int32_t value1, int32_t value2) {
    for (const ServerValue& value : kServerValues) {
        if (std::strcmp(key, value.key) != 0) continue;
        value.apply(game, value1, value2);
        return;
    }
}

void EraseMarkersWithKey(CGame& game, int32_t key) {
    std::erase_if(game.guideMapMarkers,
                  [key](const CGuideMapMarker& marker) { return marker.key == key; });
}

void OnMsgSetValue(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    // The key is kept to its field, whether or not the server ended it.
    char key[kKeyChars + 1];
    GetText(c, key, kKeyChars);
    const int32_t value1 = ReadI32(c);
    const int32_t value2 = ReadI32(c);
    if (c.IsShort()) return;
    ApplyServerValue(game, key, value1, value2);
}

void OnMsgAddMapMarker(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t key = ReadI32(c);
    const int16_t x = ReadI16(c);
    const int16_t y = ReadI16(c);
    if (c.IsShort()) return;
    EraseMarkersWithKey(game, key);
    game.guideMapMarkers.push_back({x, y, key, game.host.clock().NowMs()});
}

void OnMsgRemoveMapMarker(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t key = ReadI32(c);
    if (c.IsShort()) return;
    EraseMarkersWithKey(game, key);
}

void OnMsgShowMapMarkers(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const uint16_t flag = ReadU16(c);
    if (c.IsShort()) return;
    game.guideMapMarkersShown = flag == 1 ? 1 : 0;
}

void OnMsgMarkerAnnouncement(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    // The text is kept to its field, whether or not the server ended it.
    char text[kAnnouncementChars + 1];
    GetText(c, text, kAnnouncementChars);
    const uint16_t flag = ReadU16(c);
    if (c.IsShort()) return;
    game.ShowBanner(text, 10);
    game.guideMapMarkersShown = flag == 1 ? 1 : 0;
}

void OnMsgNpcHealth(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t health = ReadI32(c);
    const int32_t maximum = ReadI32(c);
    if (c.IsShort()) return;
    game.npcHealth = health;
    game.npcMaxHealth = maximum;
    game.npcHealthValid = 1;
}

void OnMsgKillDeathCount(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t kills = ReadI32(c);
    const int32_t deaths = ReadI32(c);
    if (c.IsShort()) return;
    game.deathmatchKills = kills;
    game.deathmatchDeaths = deaths;
}

void OnMsgItemWeight(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t slot = ReadI16(c);
    const uint16_t weight = ReadU16(c);
    CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || slot == 0 || item == nullptr) return;
    item->weight = weight;
}

void OnMsgItemEndurance(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t slot = ReadI16(c);
    const int32_t endurance = ReadI32(c);
    const int32_t maximum = ReadI32(c);
    CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || slot == 0 || item == nullptr) return;
    item->endurance = endurance;
    item->maxEndurance = maximum;
}

void OnNotifyItemEndurance(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t slot = ReadI32(c);
    const uint16_t endurance = ReadU16(c);
    CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    item->endurance = endurance;
    game.bagItemLocked[slot] = 0;
    ItemText name, line1, line2;
    game.GetItemDescription(*item, name, line1, line2);
}

void OnMsgMarketSellerList(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const uint16_t count = ReadU16(c);
    if (c.IsShort()) return;
    game.marketNames.clear();
    const size_t names = RecordsPresent(count, c, kSellerNameBytes);
    for (size_t i = 0; i < names; ++i) {
        char name[kSellerNameBytes + 1];
        GetText(c, name, kSellerNameBytes);
        game.marketNames.emplace_back(name);
    }
}

void OnMsgMarketItemList(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    char seller[kSellerNameBytes + 1];
    GetText(c, seller, kSellerNameBytes);
    const uint16_t count = ReadU16(c);
    if (c.IsShort()) return;
    std::memset(game.marketSearchText, 0, sizeof game.marketSearchText);
    std::memcpy(game.marketSearchText, seller, sizeof seller);
    game.marketListings.clear();
    const size_t listings = RecordsPresent(count, c, kListingBytes);
    for (size_t i = 0; i < listings; ++i) game.marketListings.push_back(ReadListing(c));
}

void OnMsgRebirth(CGame& game) {
    PlayFanfare(game);
    std::memset(game.textBuffer, 0, sizeof game.textBuffer);
    std::strcpy(game.textBuffer, "Rebirth!");
    ShowPlayerBalloon(game, 23, game.textBuffer);
}
