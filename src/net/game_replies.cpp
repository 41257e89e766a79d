// Server values, map markers, market lists, bag item values, the kill and death count, the
// focused NPC's health and the rebirth announcement; and the item-endurance notification.
#include "net/game_replies.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "actors/actors.h"
#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "net/message_layout.h"
#include "net/notify_common.h"
#include "net/notify_items.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// Width of the key field on the wire. The buffer that receives it is one larger, for the
// terminator.
constexpr size_t kKeyChars = 30;
// Serves both market messages: as the size of one record in the seller list and as the leading
// field of the item list.
constexpr size_t kSellerNameBytes = 10;
// Has to equal the bytes ReadListing consumes, since it decides how many records are taken from a
// message; change both together.
constexpr size_t kListingBytes = 60;
// Width of the text field, so the flag of the announcement stands at body offset 100.
constexpr size_t kAnnouncementChars = 100;
constexpr int kExtractionEntries = 20;

using ServerValueSetter = void (*)(CGame& game, int32_t value1, int32_t value2);

// The values the server sets by a key text, in the order they are compared.
struct ServerValue {
    // Includes the leading slash, and is matched over its full length and in its exact case, so
    // "/hp" is never taken for "/fragment_hp".
    const char* key;
    // The lambdas capture nothing, which lets them convert to plain function pointers and the
    // table be constexpr. They all take both values, though only "/shards" uses the second.
    ServerValueSetter apply;
};
// ApplyServerValue stops at the first equal key, so a key entered twice would only ever reach its
// first row. "/handle" is recognised but changes nothing. The "/fragment_" keys differ only in the
// index they pass on, 0 for "hp" up to 8 for "exp".
constexpr ServerValue kServerValues[] = {
    {"/rebirthlevel", [](CGame& g, int32_t v, int32_t) { SetRebirthLevel(g, v); }},
    {"/freecmd", [](CGame& g, int32_t, int32_t) { AllowFreeCommand(g); }},
    {"/coins", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kCoins, v); }},
    {"/rep", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kReputation, v); }},
    {"/majs",
     [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kMajesticPoints, v); }},
    {"/rebirthstatus", [](CGame& g, int32_t v, int32_t) { SetRebirthStatus(g, v); }},
    {"/rebirthenabled", [](CGame& g, int32_t v, int32_t) { SetRebirthEnabled(g, v); }},
    {"/handle", [](CGame&, int32_t, int32_t) {}},
    {"/hp", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kHp, v); }},
    {"/mp", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kMp, v); }},
    {"/sp", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kSp, v); }},
    {"/playerexp",
     [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kExperience, v); }},
    // The server's whole pool of free points, as in the stat points notification: increases
    // picked but not sent start over, or they and the points left would add up to more.
    {"/statspoints", [](CGame& g, int32_t v, int32_t) { SetFreeStatPoints(g, v); }},
    {"/playerlevel",
     [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kLevel, v); }},
    {"/str", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kStrength, v); }},
    {"/dex", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kDexterity, v); }},
    {"/vit", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kVitality, v); }},
    {"/int",
     [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kIntelligence, v); }},
    {"/mag", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kMagic, v); }},
    {"/chr", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kCharisma, v); }},
    {"/contrib",
     [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kContribution, v); }},
    {"/enableitem",
     [](CGame& g, int32_t v, int32_t) {
         // Only the 20 entries of the extraction list; other indexes are ignored.
         if (v < 0 || v >= kExtractionEntries) return;
         // Reached for 0 to 19 only; -1 and 20 have already returned.
         ReleaseExtractionSlot(g, v);
     }},
    {"/closeenchantingpanel", [](CGame& g, int32_t, int32_t) { CloseEnchantingPanel(g); }},
    {"/shards", [](CGame& g, int32_t v1, int32_t v2) { SetShards(g, v1, v2); }},
    {"/fragment_hp", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 0, v); }},
    {"/fragment_dr", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 1, v); }},
    {"/fragment_hprec", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 2, v); }},
    {"/fragment_sprec", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 3, v); }},
    {"/fragment_mprec", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 4, v); }},
    {"/fragment_mr", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 5, v); }},
    {"/fragment_pa", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 6, v); }},
    {"/fragment_ma", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 7, v); }},
    {"/fragment_exp", [](CGame& g, int32_t v, int32_t) { SetFragment(g, 8, v); }},
    {"/eks", [](CGame& g, int32_t v, int32_t) { SetPlayerValue(g, PlayerValue::kEnemyKills, v); }},
    {"/responseping",
     [](CGame& g, int32_t, int32_t) { g.pingResponseTime = g.host.clock().NowMs(); }},
    {"/revive",
     [](CGame& g, int32_t, int32_t) {
         // A repeated "/revive" while the dialog is open leaves it as it is instead of opening it
         // again.
         if (g.dialogOpen[DLG_EVENT_REVIVE] == 0)
             g.OpenDialogBox(DLG_EVENT_REVIVE, 0, 0, 0, nullptr);
     }},
};

// One market listing record (60 bytes).
CMarketListing ReadListing(MessageCursor& c) {
    // The reads follow the order of the fields on the wire, and each one moves the cursor, so
    // swapping two statements or changing a width shifts everything after it. The widths add up to
    // kListingBytes: 28 bytes up to and including the count, 16 from the kind through the colour,
    // and 16 for the last four fields.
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
    // The 16 bits are kept and only read as signed: 0xFFFF on the wire becomes -1.
    item.sprite = static_cast<int16_t>(ReadU16(c));
    item.spriteFrame = static_cast<int16_t>(ReadU16(c));
    item.colour = ReadU8(c);
    // The field takes four bytes on the wire although the item keeps 16 bits of it. Reading only
    // two here would put the attribute and all that follows out of step.
    item.craftQuality = static_cast<int16_t>(ReadI32(c));
    item.attribute = ReadU32(c);
    item.bonusValue = static_cast<int16_t>(ReadI32(c));
    listing.price = ReadI32(c);
    return listing;
}

}  // namespace

// Expects a terminated key, as strcmp reads up to the terminator. The search is linear and ends
// with the first match.
void ApplyServerValue(CGame& game, const char* key, int32_t value1, int32_t value2) {
    for (const ServerValue& value : kServerValues) {
        if (std::strcmp(key, value.key) != 0) continue;
        value.apply(game, value1, value2);
        return;
    }
}

// A complete body has 38 bytes: the key field of 30 and two values of 4 each. Both values must be
// there even for keys that use neither.
void OnMsgSetValue(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    // The key is kept to its field, whether or not the server ended it.
    char key[kKeyChars + 1];
    GetText(c, key, kKeyChars);
    const int32_t value1 = ReadI32(c);
    const int32_t value2 = ReadI32(c);
    // One test after the last read covers all of the reads, and it comes before the game is
    // touched, so a truncated message changes nothing. The other handlers here follow the same
    // pattern.
    if (c.IsShort()) return;
    ApplyServerValue(game, key, value1, value2);
}

void OnMsgAddMapMarker(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t key = ReadI32(c);
    const int16_t x = ReadI16(c);
    const int16_t y = ReadI16(c);
    if (c.IsShort()) return;
    // The message carries no time, so the marker gets the local clock's time of arrival.
    AddGuideMapMarker(game, key, x, y, game.host.clock().NowMs());
}

void OnMsgRemoveMapMarker(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t key = ReadI32(c);
    if (c.IsShort()) return;
    EraseGuideMapMarkers(game, key);
}

void OnMsgShowMapMarkers(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const uint16_t flag = ReadU16(c);
    if (c.IsShort()) return;
    // Only the value 1 shows the markers; 0 and every other value hide them.
    ShowGuideMapMarkers(game, flag == 1);
}

void OnMsgMarkerAnnouncement(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    // The text is kept to its field, whether or not the server ended it.
    char text[kAnnouncementChars + 1];
    GetText(c, text, kAnnouncementChars);
    const uint16_t flag = ReadU16(c);
    if (c.IsShort()) return;
    // Shown only once the flag has been read as well, so an announcement cut off after its text
    // neither raises the banner nor changes the markers.
    game.ShowBanner(text, 10);
    ShowGuideMapMarkers(game, flag == 1);
}

void OnMsgNpcHealth(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t health = ReadI32(c);
    const int32_t maximum = ReadI32(c);
    if (c.IsShort()) return;
    // Both numbers are passed on as they came: no range is enforced here, nor that health stays
    // within the maximum.
    SetNpcHealth(game, health, maximum);
}

void OnMsgKillDeathCount(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t kills = ReadI32(c);
    const int32_t deaths = ReadI32(c);
    if (c.IsShort()) return;
    SetDeathmatchScore(game, kills, deaths);
}

void OnMsgItemWeight(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t slot = ReadI16(c);
    const uint16_t weight = ReadU16(c);
    // The order matters: a slot from a truncated message is never looked up. Slot 0 is refused
    // even if an item is there, and a slot without an item is ignored, so the setter runs only for
    // an existing item.
    if (c.IsShort() || slot == 0 || BagItemAt(game, slot) == nullptr) return;
    SetBagItemWeight(game, slot, weight);
}

void OnMsgItemEndurance(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t slot = ReadI16(c);
    const int32_t endurance = ReadI32(c);
    const int32_t maximum = ReadI32(c);
    // Passing this test lets both setters run, so current and maximum endurance change together or
    // not at all.
    if (c.IsShort() || slot == 0 || BagItemAt(game, slot) == nullptr) return;
    SetBagItemEndurance(game, slot, endurance);
    SetBagItemMaxEndurance(game, slot, maximum);
}

// Not interchangeable with OnMsgItemEndurance: this one is given the whole message, reads a 32-bit
// slot and a 16-bit endurance, and gets no maximum. It also ends the request on the item, and it
// has no special case for slot 0.
void OnNotifyItemEndurance(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t slot = ReadI32(c);
    const uint16_t endurance = ReadU16(c);
    // Looked up before the length test, but the result is not used until that test has passed.
    const CItem* const item = BagItemAt(game, slot);
    if (c.IsShort() || item == nullptr) return;
    SetBagItemEndurance(game, slot, endurance);
    // Reached only for a complete message about an existing item; a notification turned away above
    // leaves the request standing.
    EndItemRequest(game, slot, kHeldByRequest);
    ItemText name, line1, line2;
    game.GetItemDescription(*item, name, line1, line2);
}

void OnMsgMarketSellerList(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const uint16_t count = ReadU16(c);
    if (c.IsShort()) return;
    std::vector<std::string> sellers;
    // The loop runs to this number and not to the announced count, which comes from the server and
    // need not fit the bytes that arrived.
    const size_t names = RecordsPresent(count, c, kSellerNameBytes);
    for (size_t i = 0; i < names; ++i) {
        char name[kSellerNameBytes + 1];
        GetText(c, name, kSellerNameBytes);
        sellers.emplace_back(name);
    }
    // The new list is handed over whole rather than added name by name. A count of 0 therefore
    // still arrives as an empty list, while a body too short for the count returns earlier and
    // leaves the sellers as they were.
    SetMarketSellers(game, std::move(sellers));
}

// The seller's name takes 10 bytes and the count 2, so listing k starts at body offset 12 + 60 *
// k; the third one, k = 2, at 132.
void OnMsgMarketItemList(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    char seller[kSellerNameBytes + 1];
    GetText(c, seller, kSellerNameBytes);
    const uint16_t count = ReadU16(c);
    if (c.IsShort()) return;
    // Sized once to the records to be read, then filled in place, so no element stays unread and
    // the vector never grows.
    std::vector<CMarketListing> listings(RecordsPresent(count, c, kListingBytes));
    for (CMarketListing& listing : listings) listing = ReadListing(c);
    SetMarketListings(game, seller, std::move(listings));
}

void OnMsgRebirth(CGame& game) {
    PlayFanfare(game);
    // The text has to be set before the balloon is shown, because the balloon is given
    // game.textBuffer; the other way round it would get whatever text was left there.
    SetScratchText(game, "Rebirth!");
    ShowPlayerBalloon(game, 23, game.textBuffer);
}
