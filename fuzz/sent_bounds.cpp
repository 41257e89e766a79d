// The table of what each client message may carry, the reader of the sent layouts and the
// checks of decoded values against the table. The table is written from what each message's
// values mean (a direction 1 to 8, a warehouse page 0 to 9, the hunt bag's rows, the two
// recipes), not from the senders' rows, so that a row one too wide or too narrow differs from it.
#include "sent_bounds.h"

#include <climits>
#include <cstring>

#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"

namespace sent_bounds {

namespace {

using enum Field;
using enum Kind;

// Both bounds are inclusive, as Refusal compares with >= and <=. Members of Rule not named here
// keep their defaults.
Rule Range(Field field, const char* what, int32_t first, int32_t last) {
    return {.field = field, .kind = kRange, .what = what, .first = first, .last = last};
}
// The upper bound is the largest int32_t, so only the lower one can refuse: with first at -1, the
// values -1 and 0 pass and -2 does not.
Rule AtLeast(Field field, const char* what, int32_t first) {
    return Range(field, what, first, INT32_MAX);
}
// A value the sender's type or the sender itself fixes.
Rule Fixed(Field field, const char* what, int32_t first, int32_t last) {
    // The check is the one Range gives; only the probed flag differs. Refusal does not read that
    // flag, so a fixed value outside its bounds is still refused.
    Rule r = Range(field, what, first, last);
    r.probed = false;
    return r;
}
// No bounds are stored, because which indices are good depends on the bag at the moment of the
// check. In a message with a Count rule, the first rule made here also names the item whose stack
// limits the count.
Rule BagItem(Field field, const char* what = "bag index") {
    return {.field = field, .kind = kBagItem, .what = what};
}
// The index -1 stands for no item and passes. This is a kind of its own, so a Count rule never
// takes such a field for the item it counts.
Rule BagItemOrNone(Field field, const char* what) {
    return {.field = field, .kind = kBagItemOrNone, .what = what};
}
// The rule does not say which item it counts: Refusal looks for the first kBagItem rule of the
// same message. A message given a Count without a BagItem has every count refused.
Rule Count(Field field) {
    return {.field = field, .kind = kStackCount, .what = "count"};
}
// The rule holds the list and not a last row, since the list's length is read from the game when
// the value is checked (LastRow).
Rule Row(Field field, const char* what, List list) {
    return {.field = field, .kind = kListRow, .what = what, .list = list};
}
// Only an empty text is refused. Whether the name exists in the game is not checked, and what
// serves just for the wording of the refusal.
Rule Named(const char* what) {
    return {.field = kText, .kind = kNamed, .what = what};
}
// The whole text must match, letter case included, up to the first zero byte of the field.
Rule Text(const char* text) {
    return {.field = kText, .kind = kExactText, .what = "text", .text = text, .probed = false};
}

// Fills the command column of a row whose anyCommand flag is true. The flag does the work, not
// this value: a row with command 0 and the flag false matches command 0 alone.
constexpr uint16_t kAnyCommand = 0;

// The columns are name, message id, command, anyCommand and rules. Find returns the first row that
// fits, so a second row for the same id and command would never be reached. Rules are tried in the
// order written and the first failure is the one reported. An empty rule list still matters: it
// makes the message known, while a message with no row is refused unless BuiltApart names it.
std::vector<Message> MakeTable() {
    // Excludes 0, so the motion row, where 0 is allowed, writes a range of its own.
    const Rule direction = Range(kDir, "direction", 1, 8);
    return {
        // ---- Connection, world entry, moving and talking: nothing the caller picks but a
        // direction, a window state and the news file's size ----
        {"player join", MSG_PLAYER_JOIN, 0, false, {}},
        {"world request", MSG_WORLD_REQUEST, 0, false, {}},
        {"keep alive", MSG_KEEP_ALIVE, 0, false, {}},
        {"window focus", MSG_WINDOW_FOCUS, 0, false, {Fixed(kValue1, "state", 1, 2)}},
        {"disconnect ack", MSG_COMMON_COMMAND, CMD_DISCONNECT_ACK, false, {}},
        {"restart", MSG_RESTART, 0, false, {}},
        {"logout", MSG_LOGOUT, 0, false, {}},
        {"logout cancel", MSG_LOGOUT_CANCEL, 0, false, {}},
        {"change city", MSG_CHANGE_CITY, 0, false, {}},
        {"news file size", MSG_NEWS_FILE_SIZE, 0, false, {AtLeast(kValue1, "size", 0)}},
        // A motion names direction 1 to 8, or 0 where it has none; its values are cells,
        // objects and spells the world names.
        {"motion", MSG_MOTION_REQUEST, kAnyCommand, true, {Range(kDir, "direction", 0, 8)}},
        {"observer move", MSG_OBSERVER_MOVE, 0, false, {direction}},
        {"status request", MSG_STATUS_REQUEST, 0, false, {}},
        {"top lists request", MSG_TOP_LISTS_REQUEST, 0, false, {}},
        {"ctrl w request", MSG_CTRL_W_REQUEST, 0, false, {}},
        {"chat", MSG_CHAT, 0, false, {}},
        {"toggle combat mode", MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE, false, {}},
        {"home key", MSG_COMMON_COMMAND, CMD_HOME_KEY, false, {}},
        {"special ability", MSG_COMMON_COMMAND, CMD_SPECIAL_ABILITY, false, {}},
        {"map goto", MSG_COMMON_COMMAND, CMD_MAP_GOTO, false, {}},
        // The label data's values, whatever the server gave.
        {"guild name query", MSG_COMMON_COMMAND, CMD_GUILD_NAME_QUERY, false, {}},
        {"revive accept", MSG_REVIVE_ACCEPT, 0, false, {}},
        {"revive decline", MSG_REVIVE_DECLINE, 0, false, {}},

        // ---- The bag ----
        {"item drop", MSG_COMMON_COMMAND, CMD_ITEM_DROP, false, {BagItem(kValue1), Count(kValue2)}},
        {"item position", MSG_ITEM_POSITION, 0, false, {BagItem(kDir)}},
        {"equip item", MSG_COMMON_COMMAND, CMD_EQUIP_ITEM, false, {BagItem(kValue1)}},
        {"release item", MSG_COMMON_COMMAND, CMD_RELEASE_ITEM, false, {BagItem(kValue1)}},
        // The short form names the item; the long one a clicked cell and a target item or none.
        {"use item",
         MSG_COMMON_COMMAND,
         CMD_USE_ITEM,
         false,
         {BagItem(kValue1), BagItemOrNone(kValue4, "target bag index")}},
        {"use candy", MSG_COMMON_COMMAND, CMD_USE_CANDY, false, {BagItem(kValue1)}},
        // A cell and the spell's number as the server counts them.
        {"magic cast", MSG_COMMON_COMMAND, CMD_MAGIC_CAST, false, {}},
        {"use skill",
         MSG_COMMON_COMMAND,
         CMD_USE_SKILL,
         false,
         {Row(kValue1, "skill", List::kSkills)}},
        {"select skill",
         MSG_COMMON_COMMAND,
         CMD_SELECT_SKILL,
         false,
         {Row(kValue1, "skill", List::kSkills)}},
        {"fish", MSG_COMMON_COMMAND, CMD_FISH, false, {}},
        // A give and an exchange offer: the item in the dir byte, a count of it, a target cell
        // and the target's id (0 when it has none).
        {"give item",
         MSG_COMMON_COMMAND,
         CMD_GIVE_ITEM,
         false,
         {BagItem(kDir), Count(kValue1), AtLeast(kValue4, "target id", 0)}},
        {"exchange request",
         MSG_COMMON_COMMAND,
         CMD_EXCHANGE_REQUEST,
         false,
         {BagItem(kDir), Count(kValue1), AtLeast(kValue4, "target id", 0)}},

        // ---- Crafting ----
        {"slates combine",
         MSG_COMMON_COMMAND,
         CMD_SLATES_COMBINE,
         false,
         {{.field = kSlots, .kind = kIngredients, .what = "slate slot"}}},
        {"mix potion",
         MSG_COMMON_COMMAND,
         CMD_MIX_POTION,
         false,
         {{.field = kSlots, .kind = kIngredients, .what = "ingredient slot"}}},
        {"manufacture",
         MSG_COMMON_COMMAND,
         CMD_MANUFACTURE,
         false,
         {Named("item name"), {.field = kSlots, .kind = kIngredients, .what = "ingredient slot"}}},
        {"craft",
         MSG_COMMON_COMMAND,
         CMD_CRAFT,
         false,
         {{.field = kSlots, .kind = kIngredients, .what = "ingredient slot"}}},
        {"item upgrade", MSG_COMMON_COMMAND, CMD_ITEM_UPGRADE, false, {BagItem(kValue1)}},
        {"apply stone", MSG_COMMON_COMMAND, CMD_APPLY_STONE, false, {BagItem(kValue1)}},
        // The client's recipe table holds two recipes, 0 and 1.
        {"recipe craft",
         MSG_COMMON_COMMAND,
         CMD_RECIPE_CRAFT,
         false,
         {Range(kValue1, "recipe", 0, 1)}},
        {"recipe buy", MSG_COMMON_COMMAND, CMD_RECIPE_BUY, false, {Range(kValue1, "recipe", 0, 1)}},
        {"enchant extract",
         MSG_ENCHANT_EXTRACT,
         0,
         false,
         {{.field = kSlots, .kind = kBagItems, .what = "extracted bag index"}}},
        // The upgrade item, the kind (1 shard, 2 fragment) and the shard kind or fragment stat.
        {"enchant upgrade",
         MSG_ENCHANT_UPGRADE,
         0,
         false,
         {BagItem(kValue1), Range(kValue2, "kind", 1, 2)}},

        // ---- Shops, NPCs and the warehouse ----
        // The NPC's kind, and a quest number for the quest officer (-1 its list).
        {"NPC talk", MSG_COMMON_COMMAND, CMD_NPC_TALK, false, {AtLeast(kValue2, "quest", -1)}},
        {"magic talk closed", MSG_COMMON_COMMAND, CMD_MAGIC_TALK_CLOSED, false, {}},
        {"quest offer accept", MSG_COMMON_COMMAND, CMD_QUEST_OFFER_ACCEPT, false, {}},
        {"buy item",
         MSG_COMMON_COMMAND,
         CMD_BUY_ITEM,
         false,
         {Named("item name"), AtLeast(kValue1, "quantity", 1)}},
        {"trade shop buy",
         MSG_COMMON_COMMAND,
         CMD_TRADE_SHOP_BUY,
         false,
         {Named("item name"), AtLeast(kValue1, "quantity", 1)}},
        {"learn magic", MSG_COMMON_COMMAND, CMD_LEARN_MAGIC, false, {Named("spell name")}},
        // The bytes the server reads: the NPC's kind before the count, its id last.
        {"sell query",
         MSG_COMMON_COMMAND,
         CMD_SELL_QUERY,
         false,
         {BagItem(kValue1), Count(kValue3), AtLeast(kValue4, "NPC id", 0)}},
        {"repair query",
         MSG_COMMON_COMMAND,
         CMD_REPAIR_QUERY,
         false,
         {BagItem(kValue1), AtLeast(kValue4, "NPC id", 0)}},
        // The price is what the shop offered.
        {"sell item", MSG_COMMON_COMMAND, CMD_SELL_ITEM, false, {BagItem(kValue1), Count(kValue2)}},
        {"repair item", MSG_COMMON_COMMAND, CMD_REPAIR_ITEM, false, {BagItem(kValue1)}},
        {"repair all", MSG_COMMON_COMMAND, CMD_REPAIR_ALL, false, {}},
        {"sell list",
         MSG_SELL_LIST,
         0,
         false,
         {{.field = kRecords, .kind = kSellRecords, .what = "sell list entry"}}},
        {"warehouse page",
         MSG_COMMON_COMMAND,
         CMD_WAREHOUSE_PAGE,
         false,
         {Range(kValue1, "page", 0, 9)}},
        {"take bank item",
         MSG_TAKE_BANK_ITEM,
         CMD_CONFIRM,
         false,
         {{.field = kValue1, .kind = kBankItem, .what = "warehouse slot"}}},

        // ---- The exchange ----
        {"exchange add",
         MSG_COMMON_COMMAND,
         CMD_EXCHANGE_ADD,
         false,
         {BagItem(kValue1), Count(kValue2)}},
        // The first entry's sprite and count, as the exchange shows them.
        {"exchange confirm", MSG_COMMON_COMMAND, CMD_EXCHANGE_CONFIRM, false, {}},
        {"exchange cancel", MSG_COMMON_COMMAND, CMD_EXCHANGE_CANCEL, false, {}},

        // ---- Guild and city hall ----
        {"create guild", MSG_CREATE_GUILD, CMD_CONFIRM, false, {Named("guild name")}},
        {"disband guild", MSG_DISBAND_GUILD, CMD_CONFIRM, false, {}},
        // The long form with an empty text.
        {"guild leave", MSG_COMMON_COMMAND, CMD_GUILD_LEAVE, false, {}},
        {"guild join approved",
         MSG_COMMON_COMMAND,
         CMD_GUILD_JOIN_APPROVED,
         false,
         {Named("applicant")}},
        {"guild join refused",
         MSG_COMMON_COMMAND,
         CMD_GUILD_JOIN_REFUSED,
         false,
         {Named("applicant")}},
        {"guild leave approved",
         MSG_COMMON_COMMAND,
         CMD_GUILD_LEAVE_APPROVED,
         false,
         {Named("applicant")}},
        {"guild leave refused",
         MSG_COMMON_COMMAND,
         CMD_GUILD_LEAVE_REFUSED,
         false,
         {Named("applicant")}},
        {"guild online query", MSG_COMMON_COMMAND, CMD_GUILD_ONLINE_QUERY, false, {}},
        {"book arena", MSG_BOOK_ARENA, 0, false, {Range(kValue1, "arena", 1, 8)}},
        {"arena tickets", MSG_COMMON_COMMAND, CMD_ARENA_TICKETS, false, {}},
        {"citizenship request", MSG_CITIZENSHIP_REQUEST, CMD_CONFIRM, false, {}},
        {"take prize gold", MSG_COMMON_COMMAND, CMD_TAKE_PRIZE_GOLD, false, {}},
        {"play mode change", MSG_COMMON_COMMAND, CMD_PLAY_MODE_CHANGE, false, {}},
        // Quest kinds 1 contribution, 2 item reward, 3 stated reward.
        {"quest cancel",
         MSG_COMMON_COMMAND,
         CMD_QUEST_CANCEL,
         false,
         {Range(kValue1, "quest kind", 1, 3)}},
        // Hero items 1 to 7, and the edition's six 101 to 106.
        {"hero item",
         MSG_COMMON_COMMAND,
         CMD_HERO_ITEM,
         false,
         {{.field = kValue1,
           .kind = kEitherRange,
           .what = "item number",
           .first = 1,
           .last = 7,
           .second = 101,
           .secondLast = 106}}},
        {"special item",
         MSG_COMMON_COMMAND,
         CMD_DK_ITEM,
         false,
         {Range(kValue1, "item number", 1, 8)}},
        {"teleport list request", MSG_TELEPORT_LIST_REQUEST, 0, false, {Text("William")}},
        {"teleport request",
         MSG_TELEPORT_REQUEST,
         0,
         false,
         {{.field = kValue1, .kind = kDestination, .what = "destination"}}},

        // ---- Party, friends and the hunt bag ----
        {"party", MSG_COMMON_COMMAND, CMD_PARTY, false, {Fixed(kValue1, "request", 0, 2)}},
        {"party answer",
         MSG_COMMON_COMMAND,
         CMD_PARTY_ANSWER,
         false,
         {Fixed(kValue1, "answer", 0, 2)}},
        {"friend query",
         MSG_COMMON_COMMAND,
         CMD_FRIEND_QUERY,
         false,
         {Row(kValue1, "friend index", List::kFriends), Named("friend name")}},
        {"hunt bag add", MSG_COMMON_COMMAND, CMD_HUNT_BAG_ADD, false, {BagItem(kValue1)}},
        {"hunt bag raffle", MSG_COMMON_COMMAND, CMD_HUNT_BAG_RAFFLE, false, {}},
        {"hunt bag take",
         MSG_COMMON_COMMAND,
         CMD_HUNT_BAG_TAKE,
         false,
         {Row(kValue1, "row", List::kHuntBag)}},
        {"hunt bag toggle", MSG_COMMON_COMMAND, CMD_HUNT_BAG_TOGGLE, false, {}},
        {"hunt bag watch",
         MSG_COMMON_COMMAND,
         CMD_HUNT_BAG_WATCH,
         false,
         {Fixed(kValue1, "open", 0, 1)}},

        // ---- Crusade ----
        {"crusade duty",
         MSG_COMMON_COMMAND,
         CMD_CRUSADE_DUTY,
         false,
         {Range(kValue1, "duty", 1, 3)}},
        {"crusade map query",
         MSG_COMMON_COMMAND,
         CMD_CRUSADE_MAP_QUERY,
         false,
         {Named("map name")}},
        {"set teleport point",
         MSG_COMMON_COMMAND,
         CMD_SET_TELEPORT_POINT,
         false,
         {Text("middleland")}},
        {"set build point", MSG_COMMON_COMMAND, CMD_SET_BUILD_POINT, false, {Text("middleland")}},
        {"crusade teleport", MSG_COMMON_COMMAND, CMD_CRUSADE_TELEPORT, false, {}},
        {"crusade summon",
         MSG_COMMON_COMMAND,
         CMD_CRUSADE_SUMMON,
         false,
         {Fixed(kValue2, "count", 1, 1)}},

        // ---- Quests and achievements ----
        // The chosen offer's quest id, as the server listed it.
        {"quest accept", MSG_QUEST_ACCEPT, 0, false, {}},
        {"quest reward", MSG_QUEST_REWARD, 0, false, {Row(kValue1, "quest row", List::kOwnQuests)}},
        {"quest enable", MSG_QUEST_ENABLE, 0, false, {Row(kValue1, "quest row", List::kOwnQuests)}},
        {"quest disable",
         MSG_QUEST_DISABLE,
         0,
         false,
         {Row(kValue1, "quest row", List::kOwnQuests)}},
        {"quest dismiss",
         MSG_QUEST_DISMISS,
         0,
         false,
         {Row(kValue1, "quest row", List::kOwnQuests)}},
        {"achievement reward", MSG_COMMON_COMMAND, CMD_ACHIEVEMENT_REWARD, false, {}},

        // ---- Stalls, the market and trades ----
        {"stall open", MSG_STALL_OPEN, 0, false, {Named("owner name")}},
        {"stall buy",
         MSG_STALL_BUY,
         0,
         false,
         {Row(kValue1, "row", List::kStallRows), Named("owner name")}},
        // The price is the player's to choose.
        {"stall item", MSG_STALL_ITEM, 0, false, {BagItem(kValue1)}},
        // 1 contributions, 2 coins, -1 closed.
        {"stall state",
         MSG_STALL_STATE,
         0,
         false,
         {{.field = kValue1, .kind = kClosedOrRange, .what = "currency", .first = 1, .last = 2}}},
        {"market post item", MSG_MARKET_POST_ITEM, 0, false, {BagItem(kValue1)}},
        {"market seller list", MSG_MARKET_SELLER_LIST, 0, false, {}},
        {"market item list", MSG_MARKET_ITEM_LIST, 0, false, {}},
        {"market buy item", MSG_MARKET_BUY_ITEM, 0, false, {}},
        // The trade list's page, the chosen row of its list and the amount.
        {"trade buy",
         MSG_TRADE_BUY,
         0,
         false,
         {Row(kValue2, "row", List::kTradeRows), AtLeast(kValue3, "amount", 1)}},
        {"convert balls", MSG_CONVERT_BALLS, 0, false, {AtLeast(kValue2, "amount", 1)}},

        // ---- Character ----
        {"stats change", MSG_STATS_CHANGE, 0, false, {}},
        // The four bonuses as set in the dialog, none below 0, each an i16 on the wire.
        {"rank stats change",
         MSG_RANK_STATS_CHANGE,
         0,
         false,
         {Range(kValue1, "bonus", 0, INT16_MAX), Range(kValue2, "bonus", 0, INT16_MAX),
          Range(kValue3, "bonus", 0, INT16_MAX), Range(kValue4, "bonus", 0, INT16_MAX)}},
    };
}

// ---- The reader of the sent layouts ----

class Reader {
  public:
    // Keeps the pointer without copying, so the message's bytes must outlive the reader.
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Reads an unsigned little-endian number: the bytes 2C 01 give 44 + 256 = 300. Bytes past the
    // end count as zero, which lets the decoders below read their fields first and compare the
    // length afterwards.
    uint32_t U(size_t at, size_t width) const {
        uint32_t v = 0;
        // The width must not exceed 4, because shifting a 32-bit value by 32 bits or more is
        // undefined. The bound on size_ is tested before each byte is touched.
        for (size_t i = 0; i < width && at + i < size_; ++i)
            v |= uint32_t{data_[at + i]} << (8 * i);
        return v;
    }
    // Four bytes of FF come out as -1.
    int32_t I32(size_t at) const { return static_cast<int32_t>(U(at, 4)); }
    // The cast to int16_t is what brings the sign back: FF FF gives -1 here and 65535 from U16.
    // Fields where -1 has a meaning need this one.
    int32_t I16(size_t at) const { return static_cast<int16_t>(U(at, 2)); }
    // Never negative, so a field read this way can fail a row or slot check only by being too
    // high.
    int32_t U16(size_t at) const { return static_cast<int32_t>(U(at, 2)); }
    // Used for slot and bag index bytes in which FF means none, read here as -1.
    int32_t I8(size_t at) const { return static_cast<int8_t>(U(at, 1)); }
    // Gives 0 to 255; a byte of FF is 255 and not -1.
    int32_t U8(size_t at) const { return static_cast<int32_t>(U(at, 1)); }
    // A zero-padded text field; to the end of the message when width is 0.
    std::string Text(size_t at, size_t width) const {
        // Stops at the first zero byte, so whatever follows it inside the field is not seen. A
        // field filled to its full width needs no zero: with at 11 and width 20 the last byte read
        // is 30.
        std::string text;
        for (size_t i = at; i < size_ && (width == 0 || i < at + width) && data_[i] != 0; ++i) {
            text.push_back(static_cast<char>(data_[i]));
        }
        return text;
    }

  private:
    // Not owned; the caller of Decode holds the buffer.
    const uint8_t* data_;
    size_t size_;
};

// The requests built apart from the named senders: an object's info, a ground item's info and an
// NPC's health, each naming an object the view holds.
bool BuiltApart(uint32_t id) {
    // Both Decode and Refusal ask this. Decode then takes any length from 6 bytes up without
    // filling the values, and Refusal passes the message without looking for a row. An id dropped
    // from here would need a layout and a row in the table.
    return id == MSG_OBJECT_INFO_REQUEST || id == MSG_GROUND_ITEM_INFO ||
           id == MSG_NPC_HEALTH_REQUEST;
}

bool IsMotionLayout(uint32_t id) {
    // These share one body, so Decode reads a direction and three values for each of them. Only
    // the motion's row has a rule on those fields; the other rows just require command 0.
    return id == MSG_MOTION_REQUEST || id == MSG_STATUS_REQUEST || id == MSG_TOP_LISTS_REQUEST ||
           id == MSG_LOGOUT_CANCEL || id == MSG_LOGOUT || id == MSG_CHANGE_CITY;
}

// The messages of a body of their own that carries nothing a rule reads, with their lengths.
struct PlainLayout {
    // Compared with the id alone; the command is checked later, by Find.
    uint32_t msgId;
    // The whole message, with the 6 bytes of id and command counted in. A size of 6 is thus a
    // message with no body.
    size_t size;
};
// Lengths must match exactly. The values of such a message are never filled, so giving its table
// row a rule also means giving it a case in DecodeOwn.
constexpr PlainLayout kPlainLayouts[] = {
    {MSG_MARKET_SELLER_LIST, 6}, {MSG_MARKET_ITEM_LIST, 16},   {MSG_MARKET_BUY_ITEM, 48},
    {MSG_PLAYER_JOIN, 47},       {MSG_WORLD_REQUEST, 47},      {MSG_KEEP_ALIVE, 10},
    {MSG_DISBAND_GUILD, 56},     {MSG_CITIZENSHIP_REQUEST, 6}, {MSG_REVIVE_DECLINE, 6},
    {MSG_REVIVE_ACCEPT, 6},      {MSG_STATS_CHANGE, 20},       {MSG_RESTART, 6},
    {MSG_CTRL_W_REQUEST, 6},
};

// The command decides between two families: the crafting messages with six slot bytes, and the
// general form with three numbers and, when long, a text and a fourth number. A length that does
// not belong to the command's family makes the message unknown.
bool DecodeCommon(const Reader& r, size_t size, Wire& w) {
    // Read before any length check; in a message too short to have this byte it is 0, and the
    // length check then drops the message.
    w.dir = r.U8(10);
    // These two carry slots only, while manufacture and craft put a 20-byte name in front of them,
    // which moves the slots from byte 11 to byte 31.
    const bool slots = w.command == CMD_SLATES_COMBINE || w.command == CMD_MIX_POTION;
    const bool namedSlots = w.command == CMD_MANUFACTURE || w.command == CMD_CRAFT;
    if (slots || namedSlots) {
        // With the name, 11 + 20 + 6 = 37 bytes. Without it, the slots end at byte 16 and one more
        // byte, which is not read, makes 18.
        if (size != (slots ? 18u : 37u)) return false;
        const size_t at = slots ? 11 : 31;
        // Signed bytes, so that FF becomes -1, the empty slot that kIngredients lets through.
        for (size_t i = 0; i < 6; ++i) w.slots.push_back(r.I8(at + i));
        // Filled for craft as well, though only manufacture has a rule on the name.
        if (namedSlots) w.text = r.Text(11, 20);
        return true;
    }
    // The short form has its three numbers at bytes 11 to 22 and four further bytes that are not
    // read. The long form has the text at 23 to 52 and value4 at 53 to 56.
    if (size != 27 && size != 57) return false;
    w.value1 = r.I32(11);
    w.value2 = r.I32(15);
    w.value3 = r.I32(19);
    if (size == 57) {
        w.text = r.Text(23, 30);
        w.value4 = r.I32(53);
        // Tells Refusal that value4 came from the message. In the short form the flag is not set
        // here, and rules on value4 are passed over.
        w.hasValue4 = true;
    }
    return true;
}

// The messages of a body of their own; false for one of another length or of no known layout.
bool DecodeOwn(const Reader& r, size_t size, Wire& w) {
    // Each case fills the fields first and returns the length comparison last. That order works
    // because Reader gives zeros past the end and Decode throws the Wire away on false.
    switch (w.msgId) {
        case MSG_OBSERVER_MOVE:
            w.dir = r.U8(6);
            return size == 7;
        case MSG_MARKET_POST_ITEM:
            w.value1 = r.I32(6);
            w.value2 = r.I32(10);
            return size == 14;
        case MSG_CREATE_GUILD:
            // The name is the last field: 36 + 20 = 56. The bytes from 6 to 35 are skipped.
            w.text = r.Text(36, 20);
            return size == 56;
        case MSG_ITEM_POSITION:
            // This byte carries the bag index and not a direction, which is why the table's rule
            // for this message is BagItem(kDir).
            w.dir = r.U8(6);
            w.value1 = r.U16(7);
            w.value2 = r.U16(9);
            return size == 11;
        case MSG_SELL_LIST:
            // Twelve entries are read whether used or not, each a signed index byte and a 4-byte
            // count. Entry k starts at 6 + 5 * k, so the last has its index at 61 and its count at
            // 62 to 65; the four bytes up to 70 are not read.
            for (size_t k = 0; k < 12; ++k) {
                w.records.push_back({r.I8(6 + 5 * k), r.I32(7 + 5 * k)});
            }
            return size == 70;
        case MSG_TAKE_BANK_ITEM:
            // Unsigned, so a slot sent as -1 arrives as 65535 and is refused as beyond the
            // warehouse's end.
            w.value1 = r.U16(6);
            return size == 8;
        case MSG_TELEPORT_LIST_REQUEST:
            w.text = r.Text(6, 20);
            return size == 26;
        case MSG_TELEPORT_REQUEST:
        case MSG_BOOK_ARENA:
        case MSG_NEWS_FILE_SIZE:
        case MSG_WINDOW_FOCUS:
        case MSG_QUEST_REWARD:
        case MSG_QUEST_ENABLE:
        case MSG_QUEST_DISABLE:
        case MSG_QUEST_DISMISS:
            // One layout for all these ids: a single number after the head. What it may hold
            // differs by row, for example 1 to 8 for the arena and 0 upwards for the news file's
            // size.
            w.value1 = r.I32(6);
            return size == 10;
        case MSG_STALL_OPEN:
            w.value1 = r.I32(6);
            w.value2 = r.I32(10);
            w.text = r.Text(14, 10);
            return size == 24;
        case MSG_STALL_BUY:
            w.value1 = r.U16(6);
            w.value2 = r.U16(8);
            // The owner's name has only 10 bytes here and in the stall open message, against 20 or
            // 30 for the names in other messages.
            w.text = r.Text(10, 10);
            return size == 20;
        case MSG_STALL_ITEM:
            w.value1 = r.U16(6);
            w.value2 = r.I32(8);
            return size == 12;
        case MSG_STALL_STATE:
            // Must be read signed: a closed stall sends FF FF, which the kClosedOrRange rule
            // expects as -1.
            w.value1 = r.I16(6);
            return size == 8;
        case MSG_QUEST_ACCEPT:
            w.value1 = r.I16(6);
            return size == 8;
        case MSG_RANK_STATS_CHANGE:
            // The four bonuses take bytes 6 to 13. The rest of the 300 bytes is not read, but the
            // length must still be exact.
            w.value1 = r.I16(6);
            w.value2 = r.I16(8);
            w.value3 = r.I16(10);
            w.value4 = r.I16(12);
            // Without this the rule on the fourth bonus would be passed over, since Refusal
            // ignores value4 rules while the flag is false.
            w.hasValue4 = true;
            return size == 300;
        case MSG_TRADE_BUY:
            // No rule reads this value; the row is in value2 and the amount in value3.
            w.value1 = r.I16(6);
            w.value2 = r.I32(8);
            w.value3 = r.I32(12);
            return size == 16;
        case MSG_CONVERT_BALLS:
            // As in the trade message, value1 has no rule here; the amount checked is value2.
            w.value1 = r.I16(6);
            w.value2 = r.I32(8);
            return size == 12;
        case MSG_ENCHANT_UPGRADE:
            w.value1 = r.I16(6);
            w.value2 = r.I16(8);
            w.value3 = r.I16(10);
            return size == 12;
        case MSG_ENCHANT_EXTRACT: {
            // The one message here whose length depends on its contents: a count, then that many
            // 4-byte bag indices.
            const int32_t count = r.I32(6);
            // The count is bounded before it is used, as a negative one would turn into a huge
            // size_t in the product. A count of 3 needs exactly 10 + 12 = 22 bytes, and a count of
            // 0 exactly 10, which leaves slots without an entry.
            if (count < 0 || count > 20 || size != 10 + 4 * static_cast<size_t>(count))
                return false;
            for (int32_t i = 0; i < count; ++i)
                w.slots.push_back(r.I32(10 + 4 * static_cast<size_t>(i)));
            // The length was compared above, before the slots were read.
            return true;
        }
        // Every case above returns, so only ids without a case get to the table of plain layouts.
        default:
            break;
    }
    for (const PlainLayout& plain : kPlainLayouts) {
        if (plain.msgId == w.msgId) return size == plain.size;
    }
    // An id in neither place has no layout, and Decode gives no Wire for it.
    return false;
}

// ---- The checks ----

int32_t ValueAt(const Wire& w, Field field) {
    // Text, slots and records are no single number, so those fields give 0. Refusal calls this for
    // every rule, but the kinds that check text or lists read the Wire themselves and do not use
    // the 0.
    switch (field) {
        case kDir:
            return w.dir;
        case kValue1:
            return w.value1;
        case kValue2:
            return w.value2;
        case kValue3:
            return w.value3;
        case kValue4:
            return w.value4;
        default:
            return 0;
    }
}

// Null means either an index outside the bag or an empty place in it; callers treat both as no
// item. The pointer belongs to the game's bag and is for use during the check only.
const CItem* ItemAt(const CGame& game, int32_t bagIndex) {
    // The sign is tested before the cast below, where -1 would become a very large index.
    if (bagIndex < 0 || bagIndex >= static_cast<int32_t>(game.bagItems.size())) return nullptr;
    return game.bagItems[static_cast<size_t>(bagIndex)].get();
}

// Gives the last valid index, not the count. An empty list gives -1, so the check v >= 0 && v <=
// -1 refuses every row without a special case.
int32_t LastRow(const CGame& game, List list) {
    switch (list) {
        case List::kSkills:
            return static_cast<int32_t>(game.skills.size()) - 1;
        case List::kOwnQuests:
            return static_cast<int32_t>(game.ownQuests.size()) - 1;
        case List::kFriends:
            // Already the index of the last friend, so nothing is subtracted as with the sizes.
            return game.friendLast;
        case List::kStallRows:
            // The rows of a stall are counted in marketBuyItems.
            return static_cast<int32_t>(game.marketBuyItems.size()) - 1;
        // The count is held within 0 to 24 before 1 is taken off: a count of 30 gives last row 23,
        // and a negative count gives -1, no row at all.
        case List::kHuntBag:
            // The bag shows 24 rows at most.
            return (game.huntBag.itemCount < 0    ? 0
                    : game.huntBag.itemCount > 24 ? 24
                                                  : game.huntBag.itemCount) -
                   1;
        case List::kTradeRows:
            return static_cast<int32_t>(game.tradeList.size()) - 1;
    }
    // Reached only by a List value without a case above; -1 then refuses every row.
    return -1;
}

// For a direction of 9 this gives "direction 9 out of range"; the Refusal over the whole message
// puts the message's name in front.
std::string Out(const Rule& rule, int32_t value, const char* why) {
    return std::string(rule.what) + " " + std::to_string(value) + " " + why;
}

// An item whose count is 1 or less is taken as a single piece. A stack of 5 allows 1 to 5, while a
// count field of 0 or 1 allows exactly 1; a count of 0 or below is never accepted.
bool InCount(const CItem& item, int32_t count) {
    return count >= 1 && count <= (item.count > 1 ? item.count : 1);
}

}  // namespace

const std::vector<Message>& Table() {
    // Built at the first call and kept to the end of the program, so the pointers Find returns
    // stay valid. Nothing may alter the table after that, and the const sees to it.
    static const std::vector<Message> table = MakeTable();
    return table;
}

// Null when no row fits. The id alone is not enough: a confirm message such as create guild must
// also carry CMD_CONFIRM, and the common commands share one id and differ only in the command.
const Message* Find(uint32_t msgId, uint16_t command) {
    for (const Message& m : Table()) {
        if (m.msgId == msgId && (m.anyCommand || m.command == command)) return &m;
    }
    return nullptr;
}

// Returns nothing for a message whose length or layout is not known, so a caller can tell that
// apart from a message with a refused value. Values are not judged here; that is left to Refusal.
std::optional<Wire> Decode(const uint8_t* message, size_t size) {
    // The head is a 4-byte id and a 2-byte command, and every layout starts with it.
    if (size < 6) return std::nullopt;
    const Reader r(message, size);
    Wire w;
    w.msgId = r.U(0, 4);
    w.command = static_cast<uint16_t>(r.U(4, 2));
    bool known = false;
    // The tests run from shared layouts to single ones. DecodeOwn comes last, as it answers false
    // for each id it does not know.
    if (w.msgId == MSG_COMMON_COMMAND) {
        known = DecodeCommon(r, size, w);
    } else if (IsMotionLayout(w.msgId)) {
        // 23 bytes for the two attack motions, which carry value4.
        w.dir = r.U8(10);
        // Signed 16-bit numbers here, where the common command has 32-bit ones from the same byte
        // 11.
        w.value1 = r.I16(11);
        w.value2 = r.I16(13);
        w.value3 = r.I16(15);
        // The length alone tells whether value4 is there. In the 21-byte form bytes 17 and 18
        // exist too but are not value4, so reading them regardless would give a false value.
        w.hasValue4 = size == 23;
        if (w.hasValue4) w.value4 = r.I16(17);
        known = size == 21 || size == 23;
    } else if (BuiltApart(w.msgId)) {
        // No length is required and no value is read; Refusal passes these without using the
        // fields.
        known = true;
    } else if (w.msgId == MSG_CHAT) {
        // At least 22 bytes: the text starts at byte 21 and must end in a zero, so an empty text
        // is a lone zero there. The last byte has to be that zero, though an earlier zero already
        // ends the text that is read.
        known = size >= 22 && message[size - 1] == 0;
        w.text = r.Text(21, 0);
    } else {
        known = DecodeOwn(r, size, w);
    }
    // A decoder that answers false may have filled some fields already; the Wire is dropped whole
    // so that none of them is used.
    if (!known) return std::nullopt;
    return w;
}

// Checks one rule; an empty string means the value passes. The game is read as it stands at the
// call, so the answer holds for its bag and lists at that moment. The message is needed only by
// kStackCount, which has to find the rule that names the item.
std::string Refusal(const CGame& game, const Message& message, const Rule& rule, const Wire& w) {
    // The short use item message has no target, for instance, so its target rule must not judge a
    // value that was never sent.
    if (rule.field == kValue4 && !w.hasValue4) return "";
    const int32_t v = ValueAt(w, rule.field);
    switch (rule.kind) {
        case kRange:
            return v >= rule.first && v <= rule.last ? "" : Out(rule, v, "out of range");
        case kClosedOrRange:
            // -1 passes beside the range; for the stall state this leaves -1, 1 and 2, and refuses
            // 0.
            return v == -1 || (v >= rule.first && v <= rule.last) ? ""
                                                                  : Out(rule, v, "out of range");
        case kEitherRange:
            // The gap between the two ranges is refused: for the hero items 7 and 101 pass, 8 and
            // 100 do not.
            return (v >= rule.first && v <= rule.last) || (v >= rule.second && v <= rule.secondLast)
                       ? ""
                       : Out(rule, v, "out of range");
        case kBagItem:
            return ItemAt(game, v) != nullptr ? "" : Out(rule, v, "names no bag item");
        case kBagItemOrNone:
            return v == -1 || ItemAt(game, v) != nullptr ? "" : Out(rule, v, "names no bag item");
        // Give item shows the need for the search below: its item is in the dir byte and its count
        // in value1, while item drop has them in value1 and value2.
        case kStackCount: {
            // The count is of the item the message's first bag value names.
            for (const Rule& r : message.rules) {
                // Only kBagItem counts as the named item, so an optional target, of kind
                // kBagItemOrNone, is passed over.
                if (r.kind != kBagItem) continue;
                const CItem* const item = ItemAt(game, ValueAt(w, r.field));
                // With the bag item's rule placed before the count's, as in the table, the
                // whole-message check reports the bad index first and does not come here.
                if (item == nullptr) return Out(rule, v, "counts no bag item");
                return InCount(*item, v) ? "" : Out(rule, v, "outside the stack");
            }
            // The message has no kBagItem rule at all, so there is no stack to measure against and
            // the count is refused.
            return Out(rule, v, "counts no bag item");
        }
        case kListRow:
            // LastRow is the last index itself, hence <= and not <.
            return v >= 0 && v <= LastRow(game, rule.list) ? "" : Out(rule, v, "not a listed row");
        case kBankItem:
            // The range is tested before the slot is read, and a slot inside the range can still
            // be empty.
            return v >= 0 && v < static_cast<int32_t>(game.bankItems.size()) &&
                           game.bankItems[static_cast<size_t>(v)] != nullptr
                       ? ""
                       : Out(rule, v, "names no warehouse item");
        case kDestination:
            // The value is compared with the ids of the destinations, not with their positions in
            // the list. The loop goes no further than 37 entries, whatever teleportCount says.
            for (int32_t i = 0; i < game.teleportCount && i < 37; ++i) {
                if (game.teleportDestinations[i].id == v) return "";
            }
            return Out(rule, v, "is no listed destination");
        case kNamed:
            return !w.text.empty() ? "" : std::string("no ") + rule.what;
        case kExactText:
            // Compares contents, since w.text is a string and not a pointer.
            return w.text == rule.text ? "" : std::string("text is not ") + rule.text;
        case kIngredients:
            for (const int32_t slot : w.slots) {
                // -1 is a slot left empty. With slots 3, -1, -1, -1, -1, -1 only bag index 3 is
                // looked up, and six empty slots pass.
                if (slot != -1 && ItemAt(game, slot) == nullptr) {
                    return Out(rule, slot, "names no bag item");
                }
            }
            return "";
        case kBagItems:
            for (const int32_t slot : w.slots) {
                // No -1 is let through here, unlike the ingredients: this list has its own count,
                // so each entry in it must name an item.
                if (ItemAt(game, slot) == nullptr) return Out(rule, slot, "names no bag item");
            }
            return "";
        case kSellRecords:
            for (const Wire::Record& record : w.records) {
                // An unused entry is skipped before its count is looked at, so the count beside a
                // -1 may be anything.
                if (record.bagIndex == -1) continue;
                const CItem* const item = ItemAt(game, record.bagIndex);
                if (item == nullptr) return Out(rule, record.bagIndex, "names no bag item");
                // Each entry is measured by itself against the item's stack; counts of two entries
                // naming the same item are not added up.
                if (!InCount(*item, record.count)) {
                    return Out(rule, record.count, "counts outside the stack");
                }
            }
            return "";
    }
    // Reached only by a kind without a case above. The text is not empty, so such a rule refuses
    // the value and does not pass it unnoticed.
    return "an unknown rule";
}

// The check of a whole decoded message, meant to follow Decode: the row is found by id and
// command, then its rules run in order until one refuses.
std::string Refusal(const CGame& game, const Wire& wire) {
    // Must come before the search, since these ids have no row and would be refused for that.
    if (BuiltApart(wire.msgId)) return "";
    const Message* const message = Find(wire.msgId, wire.command);
    if (message == nullptr) {
        // Gives the id and the command as numbers, parted by a slash, as there is no row to take a
        // name from.
        return "message " + std::to_string(wire.msgId) + "/" + std::to_string(wire.command) +
               " has no row in the table";
    }
    for (const Rule& rule : message->rules) {
        std::string why = Refusal(game, *message, rule, wire);
        // Stops at the first refusal, so a message with two wrong values names only the one whose
        // rule stands first. An observer move with direction 9 gives "observer move: direction 9
        // out of range".
        if (!why.empty()) return std::string(message->name) + ": " + why;
    }
    return "";
}

}  // namespace sent_bounds
