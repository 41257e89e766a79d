// The world messages: owner motions in every record form with their floating texts, the
// player's own refresh, presences, map view events, dynamic objects, map steps and motion
// replies in every direction and kind, the packed cell snapshot with damaged counts and
// entries, the look copy, and a long random script after which the window and the position
// tables still agree.
#include "world/world_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "config/protocol_choices.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/motion_replies.h"
#include "support/message_bytes.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/world.h"
#include "world/world_fixture.h"

namespace {

using test_support::MessageBytes;
using world_test::WorldFixture;

using Handler = void (*)(CGame&, const uint8_t*, uint32_t);

// The fields of a full record after the object id, player form: position, type, direction,
// name, appearance words (1 and 3 fixed), colours, status, admin level.
MessageBytes& PlayerFields(MessageBytes& m, int16_t x, int16_t y, int16_t type, uint8_t dir,
                           const char* name, uint16_t app2 = 22, uint16_t app4 = 0,
                           uint8_t admin = 1) {
    // Signed positions and types are cast to 16 bits, so -1 goes out as 0xFFFF; the rejected
    // presence at (-1, -1) relies on that. The chain returns m itself, which lets a caller add
    // more fields behind the admin level, as FullMotion does with its dead flag.
    return m.U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U16(static_cast<uint16_t>(type))
        .U8(dir)
        .Text(name, 10)
        .U16(11)
        .U16(app2)
        .U16(33)
        .U16(app4)
        .U32(0x1234)
        .U32(0x5678)
        .U32(0x40)
        .U8(admin);
}
// The counterpart of PlayerFields for ids from 10000 up. Its fixed status 0x80 differs from the
// 0x40 of the player form, so a record read in the wrong form shows in the status check.
MessageBytes& NpcFields(MessageBytes& m, int16_t x, int16_t y, int16_t type, uint8_t dir,
                        const char* name, uint16_t app2 = 22) {
    return m.U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U16(static_cast<uint16_t>(type))
        .U8(dir)
        .Text(name, 5)
        .U16(app2)
        .U32(0x80);
}

// A full motion record of a player (id below 10000) or an NPC, with its dead flag.
MessageBytes FullMotion(uint16_t motion, uint16_t id, int16_t x, int16_t y, int16_t type,
                        uint8_t dir, const char* name, uint8_t dead = 0, uint16_t app2 = 22) {
    MessageBytes m(MSG_OWNER_MOTION, motion);
    m.U16(id);
    // No field of the record names its form. The id alone decides, so 9999 gets the player fields
    // and 10000 the NPC fields, and the handler has to draw the line at the same place.
    if (id < 10000) {
        PlayerFields(m, x, y, type, dir, name, app2);
    } else {
        NpcFields(m, x, y, type, dir, name, app2);
    }
    // The dead flag is the last byte, so a record cut by one byte loses only this flag and still
    // holds a whole position and look.
    return m.U8(dead);
}
// The head of a short motion record; the motion's own fields follow.
MessageBytes ShortMotion(uint16_t motion, uint16_t objectId, uint8_t dir) {
    MessageBytes m(MSG_OWNER_MOTION, motion);
    // The id travels with 30000 added: 500 goes out as 30500 and 10006 as 40006. The field has 16
    // bits, so 35535 is the highest id that fits.
    return m.U16(objectId + 30000u).U8(dir);
}
// Builds the same fields as a full motion, but with the direction fixed at 1 and no dead flag at
// the end.
MessageBytes Presence(uint16_t subType, uint16_t id, int16_t x, int16_t y, int16_t type,
                      const char* name) {
    MessageBytes m(MSG_OWNER_PRESENCE, subType);
    m.U16(id);
    // Both helpers return a reference to the local m, so the conditional is a reference too; the
    // function returns by value, and the copy is made before m is gone.
    return id < 10000 ? PlayerFields(m, x, y, type, 1, name) : NpcFields(m, x, y, type, 1, name);
}

// Snapshot parts: an occupant (corpses have no admin level), then whole entries.
std::string SnapOccupant(uint16_t id, int16_t type, uint8_t dir, const char* name, bool corpse) {
    // Unlike in the motion record, there is no position here, since the entry carries it, and the
    // name comes after the look instead of before it.
    MessageBytes m;
    m.U16(id).U16(static_cast<uint16_t>(type)).U8(dir);
    if (id < 10000) {
        m.U16(11).U16(22).U16(33).U16(0).U32(0x1234).U32(0x5678).U32(0x40).Text(name, 10);
        // A dead player's part is one byte shorter than a living one's. A reader that takes the
        // wrong length is off by one byte for each part and entry that follows.
        if (!corpse) m.U8(3);
    } else {
        m.U16(22).U32(0x80).Text(name, 5);
    }
    return m.bytes();
}
// The parts carry no tag of their own, so flags must match what is in them: 1 announces an
// occupant alone, 0x0F all four parts. dx and dy count from the origin given outside the snapshot.
std::string SnapEntry(int16_t dx, int16_t dy, uint8_t flags, const std::string& parts) {
    MessageBytes m;
    m.U16(static_cast<uint16_t>(dx)).U16(static_cast<uint16_t>(dy)).U8(flags).Raw(parts);
    return m.bytes();
}
// The count is passed apart from the entries so that a test can make the two disagree, as with a
// count of 9 or -3 over three entries.
std::string Snapshot(int16_t count, const std::string& entries) {
    return MessageBytes().U16(static_cast<uint16_t>(count)).Raw(entries).bytes();
}
// One NPC standing at (dx, dy) from the origin.
std::string OneNpc(uint16_t id, int16_t dx, int16_t dy) {
    // The name fills the five-character NPC field exactly, and flag 1 marks the entry as a lone
    // occupant.
    return Snapshot(1, SnapEntry(dx, dy, 1, SnapOccupant(id, 20, 3, "Orcus", false)));
}

MessageBytes MapStep(int16_t originX, int16_t originY, uint8_t dir, const std::string& snapshot) {
    return MessageBytes(MSG_MAP_STEP, 0)
        .U16(static_cast<uint16_t>(originX))
        .U16(static_cast<uint16_t>(originY))
        .U8(dir)
        .Raw(snapshot);
}
// The reply to the player's own step: a map step with a stamina cost and one more byte, 0xEE,
// before the snapshot. A reader that does not step over that byte takes it for the start of the
// entry count.
MessageBytes Moved(int16_t originX, int16_t originY, uint8_t dir, int8_t cost,
                   const std::string& snapshot) {
    return MessageBytes(MSG_MOTION_REPLY, MOTION_REPLY_MOVED)
        .U16(static_cast<uint16_t>(originX))
        .U16(static_cast<uint16_t>(originY))
        .U8(dir)
        .U8(static_cast<uint8_t>(cost))
        .U8(0xEE)
        .Raw(snapshot);
}

// Starts each test with the living player standing at (119, 217), both in the game's own fields
// and in the map. The two must agree, because the tests compare where each of them ends up. The
// helpers feed raw bytes to the handlers and read back texts and occupants.
class WorldMessagesTest : public WorldFixture {
  protected:
    WorldMessagesTest() {
        game->hp = 30;
        game->sp = 10;
        game->playerX = 119;  // window column 19, row 17
        game->playerY = 217;
        game->playerType = 1;
        game->playerDirection = 3;
        // The same value that Look gives a placed occupant in this word, so the player's fields
        // and the player's cell start out equal.
        game->playerAppearance[1] = 22;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value
        // and cannot be used in a constructor.
        EXPECT_EQ(Put(kPlayerId, 119, 217, 1, "Aldric"), 1);
        // Reads away whatever was requested during the set-up, so that the first call in a test
        // returns only requests made by that test.
        Requests();
    }

    // Hands the bytes to the handler in a buffer of their exact size.
    void Deliver(Handler handler, const std::string& bytes) {
        // A std::string keeps a zero behind its last byte, so a handler that read one byte too far
        // would go unnoticed there. A vector of the exact size gives a memory checker the chance
        // to see it.
        const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        handler(*game, copy.data(), static_cast<uint32_t>(copy.size()));
    }
    void Deliver(Handler handler, const MessageBytes& m) { Deliver(handler, m.bytes()); }
    void Decode(int16_t originX, int16_t originY, const std::string& bytes) {
        // Goes straight to the snapshot decoder: the bytes have no message header, and the origin
        // comes as arguments instead of from the message.
        const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        DecodeMapSnapshot(*game, originX, originY, copy.data(), static_cast<uint32_t>(copy.size()));
    }

    // The floating texts of an object, oldest slot first.
    std::vector<const CMsg*> TextsOf(int32_t objectId) const {
        // The pointers still belong to the slots of game->floatingTexts. They dangle once a
        // message removes or replaces the text, so they must be fetched again after each Deliver.
        std::vector<const CMsg*> texts;
        for (const auto& text : game->floatingTexts) {
            if (text != nullptr && text->objectId == objectId) texts.push_back(text.get());
        }
        return texts;
    }
    // Counts living occupants only: a cell that holds just a corpse has owner type 0 and adds
    // nothing.
    int Occupants() {
        int count = 0;
        for (const auto& column : map().cells) {
            for (const CTile& cell : column) count += cell.ownerType != 0;
        }
        return count;
    }
};

TEST_F(WorldMessagesTest, FullMotionRecordsInBothForms) {
    // Id 42 is below 10000 and takes the player form. The other arguments differ from what
    // PlayerFields fills in itself, so two swapped fields do not pass the checks below.
    Deliver(OnMsgOwnerMotion, FullMotion(MOTION_MOVE, 42, 110, 210, 3, 5, "Brisa", 0, 0x1022));
    const CTile& player = At(110, 210);
    EXPECT_EQ(player.ownerId, 42);
    EXPECT_EQ(player.ownerType, 3);
    EXPECT_EQ(player.ownerDirection, 5);
    EXPECT_EQ(player.ownerMotion, MOTION_MOVE);
    EXPECT_STREQ(player.ownerName, "Brisa");
    EXPECT_EQ(player.ownerAppearance[0], 11);
    EXPECT_EQ(player.ownerAppearance[1], 0x1022);
    EXPECT_EQ(player.ownerAppearance[2], 33);
    EXPECT_EQ(player.ownerColours[0], 0x1234);
    EXPECT_EQ(player.ownerColours[1], 0x5678);
    EXPECT_EQ(player.ownerStatus, 0x40);
    EXPECT_EQ(player.ownerAdminLevel, 1);

    // The NPC form: a 5-character name, appearance word 2 and the status only.
    Deliver(OnMsgOwnerMotion, FullMotion(MOTION_STOP, 10042, 111, 210, 20, 2, "Orcus", 0, 0x77));
    const CTile& npc = At(111, 210);
    EXPECT_EQ(npc.ownerId, 10042);
    EXPECT_EQ(npc.ownerType, 20);
    EXPECT_STREQ(npc.ownerName, "Orcus");
    // The NPC record has no appearance words 1, 3 and 4, no colours and no admin level, so these
    // have to be 0 in the cell and not left over from an earlier record.
    EXPECT_EQ(npc.ownerAppearance[0], 0);
    EXPECT_EQ(npc.ownerAppearance[1], 0x77);
    EXPECT_EQ(npc.ownerColours[0], 0);
    EXPECT_EQ(npc.ownerStatus, 0x80);
    EXPECT_EQ(npc.ownerAdminLevel, 0);

    // The dead flag makes it a corpse.
    Deliver(OnMsgOwnerMotion, FullMotion(MOTION_STOP, 10043, 112, 210, 21, 2, "Skel", 1));
    // A cell keeps its owner and its corpse in separate fields. The dead occupant fills the corpse
    // fields, and the owner type stays 0 although the motion sent was MOTION_STOP.
    EXPECT_EQ(At(112, 210).ownerType, 0);
    EXPECT_EQ(At(112, 210).corpseId, 10043);
    EXPECT_STREQ(At(112, 210).corpseName, "Skel");

    // A record one byte short is dropped.
    std::string cut = FullMotion(MOTION_STOP, 44, 113, 210, 3, 5, "Cut").bytes();
    // Only the dead flag is lost, so everything needed to place the player is still there; the
    // drop can only come from the check of the length.
    cut.pop_back();
    Deliver(OnMsgOwnerMotion, cut);
    EXPECT_EQ(At(113, 210).ownerType, 0);
}

TEST_F(WorldMessagesTest, ShortMotionRecordsByMotion) {
    // fields holds the bytes behind the direction, and p1 to p3 are the motion parameters the cell
    // must hold afterwards, 0 where the motion sends none.
    struct Row {
        const char* name;
        uint16_t motion;
        uint8_t dir;
        std::string fields;
        int x, y;  // where the object ends
        int16_t p1, p2, p3;
    };
    // Single bytes are signed: 0xFE must arrive as -2 and 0xFB as -5, while 300 needs its whole
    // 16-bit field. The moving rows start at (110, 210): direction 3 ends at column 111, direction
    // 1 at row 209, direction 8 one less in both, and the knock-back in direction 5 at row 211.
    const Row rows[] = {
        {"attack", MOTION_ATTACK, 3, MessageBytes().U8(0xFE).U8(3).U16(0x1234).bytes(), 110, 210,
         -2, 3, 0x1234},
        {"damage", MOTION_DAMAGE, 4, MessageBytes().U16(30).U8(0xFB).bytes(), 110, 210, 30, -5, 0},
        {"knock-back", MOTION_DAMAGE_MOVE, 5, MessageBytes().U16(300).U8(2).bytes(), 110, 211, 300,
         2, 0},
        {"magic", MOTION_MAGIC, 6, MessageBytes().U8(12).U8(4).bytes(), 110, 210, 12, 4, 0},
        {"dying", MOTION_DYING, 7, MessageBytes().U16(50).U8(1).U16(110).U16(210).bytes(), 110, 210,
         50, 1, 0},
        {"pick-up", MOTION_PICK_UP, 2, "", 110, 210, 0, 0, 0},
        {"walk", MOTION_MOVE, 3, "", 111, 210, 0, 0, 0},
        {"run", MOTION_RUN, 1, "", 110, 209, 0, 0, 0},
        {"attack-move", MOTION_ATTACK_MOVE, 8, "", 109, 209, 0, 0, 0},
    };
    for (const Row& row : rows) {
        // Object 500 may end a row on another cell, such as (110, 211) after the knock-back, so
        // each row starts with an empty window at the same pivot.
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        ASSERT_EQ(Put(500, 110, 210, 12, "Slime"), 1);
        Deliver(OnMsgOwnerMotion, ShortMotion(row.motion, 500, row.dir).Raw(row.fields));
        const CTile& cell = At(row.x, row.y);
        EXPECT_EQ(cell.ownerId, 500) << row.name;
        // A short record has no type in it, so the 12 can only be the one that Put stored; the
        // handler has to find the object by its id and carry its look along.
        EXPECT_EQ(cell.ownerType, 12) << row.name;
        EXPECT_EQ(cell.ownerMotion, row.motion) << row.name;
        EXPECT_EQ(cell.ownerDirection, row.dir) << row.name;
        EXPECT_EQ(cell.ownerMotionParams[0], row.p1) << row.name;
        EXPECT_EQ(cell.ownerMotionParams[1], row.p2) << row.name;
        EXPECT_EQ(cell.ownerMotionParams[2], row.p3) << row.name;
        // Cut by one byte, the record is dropped.
        if (row.fields.empty()) continue;
        // The cut record asks for direction 1. No row that has fields uses it (they use 3 to 7),
        // so a record applied by mistake would show in the cell's direction.
        std::string cut = ShortMotion(row.motion, 500, 1).Raw(row.fields).bytes();
        cut.pop_back();
        Deliver(OnMsgOwnerMotion, cut);
        EXPECT_EQ(At(row.x, row.y).ownerDirection, row.dir) << row.name;
    }
}

TEST_F(WorldMessagesTest, DamageNumbersAndFailures) {
    // damages are sent one after the other against the same object, so a row can show how a new
    // number treats the ones before it.
    struct Row {
        const char* name;
        int stagger;
        uint16_t motion;
        std::vector<uint16_t> damages;
        // The object's texts afterwards, oldest first: text, kind, stack level.
        std::vector<std::tuple<std::string, int, int>> texts;
        std::vector<std::string> sounds;
    };
    // The kind follows the amount: 11 is still 21, 12 to 39 give 22, and 40 and up give 23. When
    // stacking, each new number lifts the older ones by one: after 5, 20 and 50 the newest is at
    // level 1 and the 5 at level 3. Without stacking, a zero is a miss with its own text and
    // sound, or no text at all for a dying object.
    const Row rows[] = {
        {"a miss", 0, MOTION_DAMAGE, {0}, {{" * Failed! *", 22, 1}}, {"C17"}},
        {"a miss, stacked", 1, MOTION_DAMAGE, {0}, {{"-0Pts", 21, 1}}, {}},
        {"three hits, stacked",
         1,
         MOTION_DAMAGE,
         {5, 20, 50},
         {{"-5Pts", 21, 3}, {"-20Pts", 22, 2}, {"-50Pts", 23, 1}},
         {}},
        {"three hits replace each other",
         0,
         MOTION_DAMAGE_MOVE,
         {5, 20, 11},
         {{"-11Pts", 21, 1}},
         {}},
        {"kinds at their bounds", 0, MOTION_DAMAGE, {12}, {{"-12Pts", 22, 1}}, {}},
        {"heavy", 0, MOTION_DAMAGE, {39}, {{"-39Pts", 22, 1}}, {}},
        {"dying", 0, MOTION_DYING, {40}, {{"-40Pts!", 23, 1}}, {}},
        {"dying of nothing", 0, MOTION_DYING, {0}, {}, {}},
        {"dying, stacked", 1, MOTION_DYING, {3, 0}, {{"-3Pts!", 21, 2}, {"-0Pts!", 21, 1}}, {}},
    };
    for (const Row& row : rows) {
        // The slots are emptied once per row, not per hit, because the numbers of earlier hits in
        // the same row have to stay for the stacking cases.
        for (auto& text : game->floatingTexts) text.reset();
        game->staggerDamage = row.stagger;
        PutText(7, 500, 41, "chat");  // another kind: rises with nothing
        for (const uint16_t damage : row.damages) {
            MessageBytes m = ShortMotion(row.motion, 500, 5).U16(damage).U8(0);
            // A dying record goes on with a position; without it the record would be too short and
            // dropped. The position is the cell where the object already stands.
            if (row.motion == MOTION_DYING) m.U16(110).U16(210);
            // A knock-back in direction 5 takes the object one row down, so the map is set up
            // again before each hit. The floating texts are not touched by this and keep piling
            // up.
            map().Reset();
            map().SetWindow(kPivotX, kPivotY);
            ASSERT_EQ(Put(500, 110, 210), 1);
            Deliver(OnMsgOwnerMotion, m);
        }
        std::vector<std::tuple<std::string, int, int>> texts;
        // stagger is 0 or 1 and also serves as the number of chat lines expected: with stacking
        // off, the new hit takes away all older texts of the object, the chat line among them.
        int chats = 0;
        for (const CMsg* text : TextsOf(500)) {
            if (text->type == 41) {
                ++chats;
                EXPECT_EQ(text->stackLevel, 1) << row.name;
                continue;
            }
            texts.emplace_back(text->text.get(), text->type, text->stackLevel);
        }
        EXPECT_EQ(texts, row.texts) << row.name;
        EXPECT_EQ(chats, row.stagger) << row.name;  // removed unless stacking
        // Reading the sounds also marks them as heard, so every row has to ask, even when it
        // expects none, or its sounds would count against the next row.
        EXPECT_EQ(Sounds(), row.sounds) << row.name;
    }
}

TEST_F(WorldMessagesTest, TextsAreLinkedToTheirObjectOrNotKept) {
    ASSERT_EQ(Put(500, 110, 210), 1);
    // The new text must take its time from here, which the check for 1234 below shows.
    game->drawTime = 1234;
    Deliver(OnMsgOwnerMotion, ShortMotion(MOTION_DAMAGE, 500, 5).U16(25).U8(0));
    const CTile& cell = At(110, 210);
    // Index 0 means that the cell has no text, so slot 0 is not used for linked texts. For the
    // same reason the loop that fills every slot further down starts at 1.
    ASSERT_NE(cell.ownerTextIndex, 0);
    const CMsg* text = game->floatingTexts[static_cast<size_t>(cell.ownerTextIndex)].get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->objectId, 500);
    EXPECT_EQ(text->time, 1234);

    // An object nowhere: asked for, and its text is not kept.
    for (auto& slot : game->floatingTexts) slot.reset();
    // Object 900 was never placed. The message can neither be applied nor have its number hung on
    // a cell, so the client asks the server who it is, exactly once.
    Deliver(OnMsgOwnerMotion, ShortMotion(MOTION_DAMAGE, 900, 5).U16(25).U8(0));
    EXPECT_EQ(Requests(), std::vector<int32_t>{900});
    EXPECT_TRUE(TextsOf(900).empty());

    // Every slot taken: no text, but the motion is applied.
    for (size_t slot = 1; slot < game->floatingTexts.size(); ++slot) {
        // The fillers belong to object 1 and not to 500; otherwise the hit on 500 would first
        // remove its old texts and so free a slot for the new one.
        PutText(static_cast<int>(slot), 1);
    }
    Deliver(OnMsgOwnerMotion, ShortMotion(MOTION_DAMAGE, 500, 3).U16(25).U8(0));
    // The first hit left direction 5, so the 3 shows that this record was applied although there
    // was no slot for its number.
    EXPECT_EQ(At(110, 210).ownerDirection, 3);
    EXPECT_TRUE(TextsOf(500).empty());
}

TEST_F(WorldMessagesTest, SpellNamesOverTheCaster) {
    // Spell 12 is the only one the test defines. 13 has no definition, and -1 goes out as the byte
    // 0xFF.
    game->magics[12] = std::make_unique<CMagic>();
    std::strcpy(game->magics[12]->name, "Fire Ball");
    ASSERT_EQ(Put(500, 110, 210), 1);
    // An older text of the caster. When spell 12 leaves exactly one text, this one must have gone.
    // Spell 13 then has the spell name of the first pass to remove.
    PutText(9, 500);
    for (const int spell : {12, 13, -1}) {
        Deliver(OnMsgOwnerMotion,
                ShortMotion(MOTION_MAGIC, 500, 3).U8(static_cast<uint8_t>(spell)).U8(0));
        const std::vector<const CMsg*> texts = TextsOf(500);
        if (spell == 12) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_STREQ(texts[0]->text.get(), "Fire Ball!");
            EXPECT_EQ(texts[0]->type, 41);
        } else {
            EXPECT_TRUE(texts.empty()) << spell;  // no definition: the old texts go, no new one
        }
    }
}

TEST_F(WorldMessagesTest, AHitOnThePlayerCancelsTheTargetChoice) {
    for (const bool onPlayer : {false, true}) {
        ASSERT_EQ(Put(500, 110, 210), 1);
        // Each of the four fields gets a value that differs from its cleared one, so the pass with
        // object 500 proves that they are kept and the pass with the player that they are cleared.
        game->targeting = 1;
        game->pendingTarget = 5;
        game->cursorBlink = 3;
        game->skillInUse = 1;
        Deliver(OnMsgOwnerMotion,
                ShortMotion(MOTION_DAMAGE, onPlayer ? kPlayerId : 500, 0).U16(5).U8(0));
        EXPECT_EQ(game->targeting, onPlayer ? 0 : 1);
        EXPECT_EQ(game->pendingTarget, onPlayer ? -1 : 5);
        EXPECT_EQ(game->cursorBlink, onPlayer ? 0 : 3);
        EXPECT_EQ(game->skillInUse, onPlayer ? 0 : 1);
    }
}

TEST_F(WorldMessagesTest, ThePlayersOwnRefresh) {
    // app2 carries the weapon state: 0x0FFF still counts as unarmed and 0x1000 as armed, so only
    // the top four bits decide the combat mode.
    struct Row {
        const char* name;
        int8_t command;
        uint16_t app2;
        const char* line;  // the newest event line afterwards
        int combatMode;
        int16_t cellType;  // the player's cell afterwards
    };
    // The player's own fields change at once in every row. The cell takes the new type 2 only in
    // the rows where the player stands; while he runs or casts it keeps type 1.
    const Row rows[] = {
        {"armed while running: the map waits", MOTION_RUN, 0x1000, "Converted to attack mode.", 1,
         1},
        {"still armed while casting", MOTION_MAGIC, 0x2000, "Converted to attack mode.", 1, 1},
        {"disarmed while standing", MOTION_STOP, 0x0022, "Converted to peace mode.", 0, 2},
        {"still unarmed", MOTION_STOP, 0x0FFF, "Converted to peace mode.", 0, 2},
    };
    // Set once and not per row, since the rows build on each other: "still armed" needs the attack
    // mode that the first row switched on.
    game->combatMode = 0;
    for (const Row& row : rows) {
        game->currentCommand = row.command;
        Deliver(OnMsgOwnerMotion,
                FullMotion(MOTION_REFRESH, kPlayerId, 119, 217, 2, 3, "Aldric", 0, row.app2));
        EXPECT_EQ(game->playerType, 2) << row.name;
        EXPECT_EQ(game->playerAppearance[1], static_cast<int16_t>(row.app2)) << row.name;
        EXPECT_EQ(game->playerColours[1], 0x5678) << row.name;
        EXPECT_EQ(game->playerStatus, 0x40) << row.name;
        EXPECT_EQ(game->playerAdminByte, 1) << row.name;
        // Slot 5 is where the newest line is found. In the two "still" rows it is the line left by
        // the row before.
        EXPECT_STREQ(game->lowerEventLines[5].text, row.line) << row.name;
        EXPECT_EQ(game->combatMode, row.combatMode) << row.name;
        EXPECT_EQ(At(119, 217).ownerType, row.cellType) << row.name;
    }
    // Another player's refresh leaves the player's look alone.
    Deliver(OnMsgOwnerMotion, FullMotion(MOTION_REFRESH, 8, 120, 217, 5, 3, "Brisa", 0, 0x3000));
    // The message for player 8 carries type 5 and the armed value 0x3000. Both would show here if
    // the handler did not compare the id with the player's.
    EXPECT_EQ(game->playerType, 2);
    EXPECT_EQ(game->combatMode, 0);
}

TEST_F(WorldMessagesTest, Presence) {
    // A text left from before for the same id; the confirm must clear it, which the check of slot
    // 4 shows.
    PutText(4, 10050);
    Deliver(OnMsgOwnerPresence, Presence(CMD_CONFIRM, 10050, 110, 210, 45, "Herld"));
    EXPECT_EQ(At(110, 210).ownerId, 10050);
    EXPECT_EQ(At(110, 210).ownerMotion, MOTION_STOP);
    EXPECT_EQ(EffectsOfType(64), 1);
    EXPECT_EQ(game->floatingTexts[4], nullptr);
    Deliver(OnMsgOwnerPresence, Presence(CMD_CONFIRM, 12, 111, 210, 3, "Brisa"));
    EXPECT_STREQ(At(111, 210).ownerName, "Brisa");
    EXPECT_EQ(EffectsOfType(64), 1);  // only owner types 43 to 47 arrive with it

    Deliver(OnMsgOwnerPresence, Presence(CMD_REJECT, 10050, 110, 210, 45, "Herld"));
    EXPECT_EQ(At(110, 210).ownerType, 0);
    // The position table must forget the object together with the cell. Otherwise a later short
    // record for 10050 would look for it on a cell it has left.
    EXPECT_EQ(map().objectState[10050], ObjectPlace::kUnknown);
    // This covers all messages of the test so far: neither an arrival nor a departure makes the
    // client ask the server about the object.
    EXPECT_TRUE(Requests().empty());
    // Rejected at (-1, -1) it still leaves: the position is not what takes it out.
    Deliver(OnMsgOwnerPresence, Presence(CMD_REJECT, 12, -1, -1, 3, "Brisa"));
    EXPECT_EQ(At(111, 210).ownerType, 0);
    // Another sub-type only removes the texts.
    PutText(5, 13);
    Deliver(OnMsgOwnerPresence, Presence(0x1234, 13, 112, 210, 3, "Cid"));
    EXPECT_EQ(At(112, 210).ownerType, 0);
    EXPECT_EQ(game->floatingTexts[5], nullptr);
}

// Goes through the sub-types that share one message: item drops, silent item updates, spell
// effects and the clearing of the guild names.
TEST_F(WorldMessagesTest, MapViewEvents) {
    // With cells of 32 pixels this puts (110, 210) 416 pixels right of and 288 below the view's
    // corner, close to the middle of the 800x600 screen.
    game->viewX = (110 - 13) * 32;
    game->viewY = (210 - 9) * 32;
    // All sub-types share this layout of a position and four values, and each reads them its own
    // way: v1 to v3 are sprite, frame and colour for an item, while a spell takes its target from
    // v1 and v2 and its effect type from v3.
    const auto event = [](uint16_t sub, int16_t x, int16_t y, int16_t v1, int16_t v2, uint16_t v3,
                          int16_t v4) {
        return MessageBytes(MSG_MAP_VIEW_EVENT, sub)
            .U16(static_cast<uint16_t>(x))
            .U16(static_cast<uint16_t>(y))
            .U16(static_cast<uint16_t>(v1))
            .U16(static_cast<uint16_t>(v2))
            .U16(v3)
            .U16(static_cast<uint16_t>(v4));
    };
    Deliver(OnMsgMapViewEvent, event(CMD_ITEM_DROP, 110, 210, 6, 0, 0x105, 0));
    EXPECT_EQ(At(110, 210).itemSprite, 6);
    // The colour was sent as 0x105 in 16 bits, but only the low byte counts, which leaves 5.
    EXPECT_EQ(At(110, 210).itemColour, 5);
    EXPECT_EQ(EffectsOfType(4), 1);
    EXPECT_EQ(EffectsOfType(14), 3);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E11"});
    Deliver(OnMsgMapViewEvent, event(CMD_ITEM_DROP, 111, 210, 7, 0, 0, 0));
    EXPECT_EQ(EffectsOfType(4), 1);  // only sprite 6, frame 0 flashes
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E11"});

    // Sprite 0 means that nothing lies there any more. The update sets the cell just as a drop
    // does, but without a sound.
    Deliver(OnMsgMapViewEvent, event(CMD_GROUND_ITEM_UPDATE, 110, 210, 0, 0, 0, 0));
    EXPECT_EQ(At(110, 210).itemSprite, 0);
    EXPECT_TRUE(Sounds().empty());

    const int before = EffectsOfType(5);
    // A spell gives its places in pixels, not cells: 3520 is 110 * 32 and 6720 is 210 * 32. The 5
    // is the effect type.
    Deliver(OnMsgMapViewEvent, event(CMD_MAGIC_CAST, 3520, 6720, 3600, 6800, 5, 9));
    ASSERT_EQ(EffectsOfType(5), before + 1);
    for (const auto& effect : game->effects) {
        if (effect == nullptr || effect->type != 5) continue;
        EXPECT_EQ(effect->sourceX, 3520);
        EXPECT_EQ(effect->destY, 6800);
    }
    // Not an effect type: nothing.
    int effects = 0;
    // Counts effects of every type, because a bad type number could also produce an effect of some
    // other type.
    for (const auto& effect : game->effects) effects += effect != nullptr;
    Deliver(OnMsgMapViewEvent, event(CMD_MAGIC_CAST, 3520, 6720, 0, 0, 253, 0));
    Deliver(OnMsgMapViewEvent, event(CMD_MAGIC_CAST, 3520, 6720, 0, 0, 0xFFFF, 0));
    int after = 0;
    for (const auto& effect : game->effects) after += effect != nullptr;
    EXPECT_EQ(after, effects);

    // One used entry among the rest. The clearing message has no body, and it has to reset every
    // entry to rank -1, not 0.
    game->guildNameCache[3].rank = 2;
    game->guildNameCache[3].time = 77;
    std::strcpy(game->guildNameCache[3].name, "Brisa");
    std::strcpy(game->guildNameCache[3].guildName, "Red Dawn");
    Deliver(OnMsgMapViewEvent, MessageBytes(MSG_MAP_VIEW_EVENT, CMD_GUILD_NAMES_CLEAR));
    for (const CGuildNameCacheEntry& entry : game->guildNameCache) {
        EXPECT_EQ(entry.rank, -1);
        EXPECT_EQ(entry.time, 0u);
        EXPECT_EQ(entry.name[0], 0);
        EXPECT_EQ(entry.guildName[0], 0);
    }
    // A short event and an unknown sub-type change nothing.
    Deliver(OnMsgMapViewEvent, event(CMD_ITEM_DROP, 112, 210, 7, 0, 0, 0).bytes().substr(0, 15));
    Deliver(OnMsgMapViewEvent, event(0x0A0F, 112, 210, 7, 0, 0, 0));
    EXPECT_EQ(At(112, 210).itemSprite, 0);
}

TEST_F(WorldMessagesTest, DynamicObjectMessages) {
    const auto message = [](uint16_t sub, int16_t type) {
        return MessageBytes(MSG_DYNAMIC_OBJECT, sub)
            .U16(110)
            .U16(210)
            .U16(static_cast<uint16_t>(type));
    };
    Deliver(OnMsgDynamicObject, message(CMD_CONFIRM, 10));
    // The sub-type is unknown and the message names type 3, so an unchanged 10 shows that it was
    // ignored as a whole.
    EXPECT_EQ(At(110, 210).dynamicType, 10);  // set with the flag: it stays 10
    Deliver(OnMsgDynamicObject, message(0x0F16, 3));
    EXPECT_EQ(At(110, 210).dynamicType, 10);
    Deliver(OnMsgDynamicObject, message(CMD_REJECT, 3));
    EXPECT_EQ(At(110, 210).dynamicType, 12);  // removed: it fades
    Deliver(OnMsgDynamicObject, message(CMD_CONFIRM, 3).bytes().substr(0, 11));
    EXPECT_EQ(At(110, 210).dynamicType, 12);
}

TEST_F(WorldMessagesTest, MapStepsAndMovedRepliesInEveryDirection) {
    // Indexed by direction: 1 is up, 3 right, 5 down and 7 left, with the diagonals between them.
    // Rows grow downwards. Entry 0 stands for no movement.
    constexpr int kStepX[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
    constexpr int kStepY[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
    for (const bool reply : {false, true}) {
        // 0 and 9 lie just outside the valid range at either end, so both bounds of the direction
        // check are tried.
        for (uint8_t dir = 0; dir <= 9; ++dir) {
            const std::string label =
                (reply ? "reply, direction " : "step, direction ") + std::to_string(dir);
            map().Reset();
            map().SetWindow(kPivotX, kPivotY);
            ASSERT_EQ(Put(kPlayerId, 119, 217, 1, "Aldric"), 1);
            ASSERT_EQ(Put(500, 115, 215), 1);  // inside the part that is kept
            ASSERT_EQ(Put(501, 101, 201), 1);  // outside it
            game->playerX = 119;
            game->playerY = 217;
            // The values below are chosen so that each field shows both outcomes: the flags start
            // at the opposite of what the handler writes, and the view target has a value to which
            // a shift of 32 can be added.
            game->viewTargetX = 1000;
            game->viewTargetY = 2000;
            game->backgroundDirty = 0;
            game->mapDataFlag = 1;
            game->unconfirmedCommands = 1;
            // The new edge carries an NPC, placed from the snapshot.
            const std::string snapshot = OneNpc(10077, 5, 6);
            if (reply) {
                Deliver(OnMsgMotionReply, Moved(120, 200, dir, 0, snapshot));
            } else {
                Deliver(OnMsgMapStep, MapStep(120, 200, dir, snapshot));
            }
            // A bad direction moves neither pivot nor player, but the origin is still taken over
            // and the snapshot still decoded, so the checks below apply to all ten values.
            const bool valid = dir >= 1 && dir <= 8;
            const int dx = valid ? kStepX[dir] : 0;
            const int dy = valid ? kStepY[dir] : 0;
            EXPECT_EQ(map().pivotX, kPivotX + dx) << label;
            EXPECT_EQ(map().pivotY, kPivotY + dy) << label;
            EXPECT_EQ(game->mapOriginX, 120) << label;
            EXPECT_EQ(game->mapOriginY, 200) << label;
            // The NPC is placed from the origin in the message, 120 + 5 and 200 + 6, and not from
            // the pivot, so its cell is the same for every direction.
            EXPECT_EQ(At(125, 206).ownerId, 10077) << label;
            EXPECT_EQ(game->backgroundDirty, 1) << label;
            // Cells keep their map position; a bad direction empties the whole window.
            EXPECT_EQ(At(115, 215).ownerId, valid ? 500 : 0) << label;
            // (101, 201) would still lie in the window after any single step, for example at
            // column 0, row 0 after direction 4. It is emptied all the same, because only an inner
            // part of the window is kept.
            EXPECT_EQ(At(101, 201).ownerType, 0) << label;
            // With a valid direction these are the player, object 500 and the new NPC; after a bad
            // one only the NPC remains.
            EXPECT_EQ(Occupants(), valid ? 3 : 1) << label;
            if (reply) {
                // The command processor moved the player when it asked.
                EXPECT_EQ(game->playerX, 119) << label;
                EXPECT_EQ(game->viewTargetX, 1000) << label;
                // The reply settles one command the client had sent. A step that the server starts
                // by itself, in the other branch, leaves the count alone.
                EXPECT_EQ(game->unconfirmedCommands, 0) << label;
                EXPECT_EQ(game->mapDataFlag, 1) << label;
            } else {
                // Nobody has moved the player yet in this case, so the handler does it, and the
                // view target follows by 32 pixels for each cell.
                EXPECT_EQ(game->playerX, 119 + dx) << label;
                EXPECT_EQ(game->playerY, 217 + dy) << label;
                EXPECT_EQ(game->viewTargetX, 1000 + 32 * dx) << label;
                EXPECT_EQ(game->viewTargetY, 2000 + 32 * dy) << label;
                EXPECT_EQ(game->mapDataFlag, 0) << label;
                EXPECT_EQ(game->unconfirmedCommands, 1) << label;
            }
        }
    }
    // A step too short for its header changes nothing.
    Deliver(OnMsgMapStep, MapStep(130, 200, 3, "").bytes().substr(0, 10));
    // 120 is what the last pass of the loop left, and 130 would show up if the cut message were
    // applied. The pivot is back at its start because that pass used the invalid direction 9.
    EXPECT_EQ(game->mapOriginX, 120);
    EXPECT_EQ(map().pivotX, kPivotX);
}

TEST_F(WorldMessagesTest, MotionReplyCounts) {
    struct Row {
        const char* name;
        uint16_t kind;
        uint8_t before, after;
    };
    // Only the two accepting codes take one off the count, and it stops at 0, so a reply too many
    // must not turn it into a wrong number of open commands.
    const Row rows[] = {
        {"accepted", MOTION_REPLY_ACCEPTED, 3, 2},
        {"accepted, other code", MOTION_REPLY_ACCEPTED_ALT, 1, 0},
        {"a surplus reply stays at 0", MOTION_REPLY_ACCEPTED, 0, 0},
        {"an unknown kind", 0x07D3, 3, 3},
    };
    for (const Row& row : rows) {
        game->unconfirmedCommands = row.before;
        Deliver(OnMsgMotionReply, MessageBytes(MSG_MOTION_REPLY, row.kind));
        EXPECT_EQ(game->unconfirmedCommands, row.after) << row.name;
    }
    // A surplus step reply, and stamina that does not go below 0.
    game->unconfirmedCommands = 0;
    game->sp = 3;
    Deliver(OnMsgMotionReply, Moved(120, 200, 3, 5, Snapshot(0, "")));
    // This reply comes with nothing outstanding and costs 5 with only 3 stamina left; both values
    // must stop at 0. The next one has enough: 9 less 4 is 5.
    EXPECT_EQ(game->unconfirmedCommands, 0);
    EXPECT_EQ(game->sp, 0);
    game->sp = 9;
    Deliver(OnMsgMotionReply, Moved(120, 200, 3, 4, Snapshot(0, "")));
    EXPECT_EQ(game->sp, 5);
}

TEST_F(WorldMessagesTest, RejectedAndRecentreRepliesPutThePlayerBack) {
    // A rejection carries only the position where the server has the player; the look and the
    // direction have to come from the game's own fields.
    const auto rejected = [](int16_t x, int16_t y) {
        return MessageBytes(MSG_MOTION_REPLY, MOTION_REPLY_REJECTED)
            .U16(static_cast<uint16_t>(x))
            .U16(static_cast<uint16_t>(y));
    };
    // Sends a full player record with a new place, direction, weapon word and admin level. The
    // name in it is a false one, since the player must keep the name the game already has.
    const auto recentre = [](uint16_t kind, uint16_t id, int16_t type) {
        MessageBytes m(MSG_MOTION_REPLY, kind);
        m.U16(id);
        return PlayerFields(m, 121, 219, type, 6, "ignored", 0x1022, 0, 4);
    };
    // x, y and frame are compared only when applies is set; the rows that change nothing fill them
    // with 0.
    struct Row {
        const char* name;
        MessageBytes message;
        int hp;
        bool applies;
        int x, y, frame;
        std::vector<std::string> sounds;
    };
    // Types 3 and 4 sit on either side of the border between the two sounds. A dead player and a
    // foreign id change nothing, and the handler must find that out before it writes a field or
    // plays a sound.
    const Row rows[] = {
        {"rejected", rejected(118, 216), 30, true, 118, 216, 0, {}},
        {"rejected while dead", rejected(118, 216), 0, false, 0, 0, 0, {}},
        {"re-centred", recentre(MOTION_REPLY_RECENTRE, kPlayerId, 2), 30, true, 121, 219, 7, {}},
        {"re-centred with a male sound",
         recentre(MOTION_REPLY_RECENTRE_SOUND, kPlayerId, 3),
         30,
         true,
         121,
         219,
         7,
         {"C12"}},
        {"re-centred with a female sound",
         recentre(MOTION_REPLY_RECENTRE_SOUND, kPlayerId, 4),
         30,
         true,
         121,
         219,
         7,
         {"C13"}},
        {"re-centred for another id",
         recentre(MOTION_REPLY_RECENTRE, 8, 2),
         30,
         false,
         0,
         0,
         0,
         {}},
        {"re-centred while dead",
         recentre(MOTION_REPLY_RECENTRE_SOUND, kPlayerId, 2),
         0,
         false,
         0,
         0,
         0,
         {}},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        ASSERT_EQ(Put(kPlayerId, 119, 217, 1, "Aldric"), 1);
        game->hp = row.hp;
        game->playerX = 119;
        game->playerY = 217;
        game->playerType = 1;
        game->currentCommand = MOTION_RUN;
        game->unconfirmedCommands = 4;
        game->targeting = 1;
        game->pathRetry = 0;
        game->backgroundDirty = 0;
        game->viewX = game->viewTargetX = 5;
        Deliver(OnMsgMotionReply, row.message);
        // Checked before the early continue, so that the rows that must change nothing are also
        // shown to stay silent.
        EXPECT_EQ(Sounds(), row.sounds) << row.name;
        if (!row.applies) {
            EXPECT_EQ(game->playerX, 119) << row.name;
            EXPECT_EQ(game->unconfirmedCommands, 4) << row.name;
            EXPECT_EQ(game->currentCommand, MOTION_RUN) << row.name;
            EXPECT_EQ(game->viewX, 5) << row.name;
            continue;
        }
        EXPECT_EQ(game->playerX, row.x) << row.name;
        EXPECT_EQ(game->playerY, row.y) << row.name;
        EXPECT_EQ(game->destinationX, row.x) << row.name;
        EXPECT_EQ(game->destinationY, row.y) << row.name;
        EXPECT_EQ(game->currentCommand, MOTION_STOP) << row.name;
        // Four commands were outstanding. All of them are void once the server has put the player
        // elsewhere, so the count goes to 0 and not to 3.
        EXPECT_EQ(game->unconfirmedCommands, 0) << row.name;
        EXPECT_EQ(game->targeting, 0) << row.name;
        // The view jumps to its target at once instead of scrolling there. For the rejection to
        // (118, 216) that is 32 * 118 - 400 = 3376 across and 32 * 216 - 304 = 6608 down.
        EXPECT_EQ(game->viewX, 32 * row.x - 400) << row.name;
        EXPECT_EQ(game->viewTargetY, 32 * row.y - 304) << row.name;
        EXPECT_STREQ(game->playerName, "Aldric") << row.name;
        const CTile& cell = At(row.x, row.y);
        EXPECT_EQ(cell.ownerId, kPlayerId) << row.name;
        EXPECT_EQ(cell.ownerMotion, MOTION_STOP) << row.name;
        EXPECT_EQ(cell.ownerFrame, row.frame) << row.name;
        EXPECT_STREQ(cell.ownerName, "Aldric") << row.name;
        // The player has to leave the old cell; otherwise one id would be held by two cells.
        EXPECT_EQ(At(119, 217).ownerType, 0) << row.name;
        // Frame 7 appears only in the re-centring rows, so it also tells the two kinds of reply
        // apart here.
        if (row.frame == 7) {
            EXPECT_EQ(game->pathRetry, 1) << row.name;
            EXPECT_EQ(game->playerDirection, 6) << row.name;
            EXPECT_EQ(game->playerAppearance[1], 0x1022) << row.name;
            EXPECT_EQ(game->playerAdminByte, 4) << row.name;
            EXPECT_EQ(cell.ownerType, game->playerType) << row.name;
        } else {
            EXPECT_EQ(game->backgroundDirty, 1) << row.name;
            // The rejection names no direction, so the 3 comes from the constructor by way of
            // playerDirection, which the loop does not set again. The re-centring rows leave it at
            // 6, so this row has to run before them.
            EXPECT_EQ(cell.ownerDirection, 3) << row.name;
        }
    }
}

TEST_F(WorldMessagesTest, RecentringByScreenMode) {
    // a is half the screen width. b is not quite half the height: 224, 304 and 416 stand against
    // 240, 300 and 384. The cell (50, 60) lies at pixel (1600, 1920).
    struct Row {
        int16_t mode;
        int a, b;
    };
    for (const Row& row : {Row{SCREEN_MODE_640X480, 320, 224}, Row{SCREEN_MODE_800X600, 400, 304},
                           Row{SCREEN_MODE_1024X768, 512, 416}}) {
        // The screen mode is global and outlives the test; the fixture's destructor puts the saved
        // one back.
        SetScreenMode(row.mode);
        game->playerX = 50;
        game->playerY = 60;
        RecentreCamera(*game);
        EXPECT_EQ(game->viewX, 1600 - row.a) << row.mode;
        EXPECT_EQ(game->viewTargetX, 1600 - row.a) << row.mode;
        EXPECT_EQ(game->viewY, 1920 - row.b) << row.mode;
        EXPECT_EQ(game->viewTargetY, 1920 - row.b) << row.mode;
    }
}

TEST_F(WorldMessagesTest, SnapshotEntries) {
    // One cell with all four parts, in flag order.
    const std::string parts =
        SnapOccupant(42, 3, 5, "Brisa", false) + SnapOccupant(10043, 21, 2, "Skel", true) +
        MessageBytes().U16(9).U16(2).U8(0xFF).bytes() + MessageBytes().U16(0xBEEF).U16(3).bytes();
    // Flags 0x0F announce all four parts, and the offset (10, 10) from the origin (100, 200) gives
    // cell (110, 210).
    Decode(100, 200, Snapshot(1, SnapEntry(10, 10, 0x0F, parts)));
    const CTile& cell = At(110, 210);
    EXPECT_EQ(cell.ownerId, 42);
    EXPECT_EQ(cell.ownerType, 3);
    EXPECT_EQ(cell.ownerDirection, 5);
    // A snapshot says nothing about motion, so an occupant placed from it stands still.
    EXPECT_EQ(cell.ownerMotion, MOTION_STOP);
    EXPECT_EQ(cell.ownerAppearance[1], 22);
    EXPECT_EQ(cell.ownerStatus, 0x40);
    EXPECT_EQ(cell.ownerAdminLevel, 3);
    EXPECT_STREQ(cell.ownerName, "Brisa");
    EXPECT_EQ(cell.corpseId, 10043);
    EXPECT_EQ(cell.corpseType, 21);
    EXPECT_EQ(cell.corpseAppearance[1], 22);
    EXPECT_EQ(cell.corpseStatus, 0x80);
    EXPECT_STREQ(cell.corpseName, "Skel");
    EXPECT_EQ(cell.itemSprite, 9);
    EXPECT_EQ(cell.itemSpriteFrame, 2);
    // The colour byte 0xFF is signed and arrives as -1.
    EXPECT_EQ(cell.itemColour, -1);
    // In the dynamic part the type is the second word. The first, 0xBEEF, only has to be stepped
    // over.
    EXPECT_EQ(cell.dynamicType, 3);
    EXPECT_TRUE(Sounds().empty());  // items from a snapshot were not dropped just now

    struct Row {
        const char* name;
        std::string snapshot;
        int placed;  // how many of the NPCs 10001.. (at dx 1, 2, ...) were placed
    };
    std::string three;
    for (int i = 1; i <= 3; ++i) {
        // Each entry is a whole NPC one column further right, so the id 10000 + i belongs at dx i,
        // and the number placed tells how far the decoder got.
        three += SnapEntry(static_cast<int16_t>(i), 0, 1,
                           SnapOccupant(static_cast<uint16_t>(10000 + i), 20, 1, "Orc", false));
    }
    // The count is only an upper limit: decoding ends at the first entry that is not whole, and
    // the entries before it stay placed. The -3 is sent as 0xFFFD; read as unsigned it would place
    // all three NPCs instead of none.
    const Row rows[] = {
        {"whole", Snapshot(3, three), 3},
        {"a count past the entries", Snapshot(9, three), 3},
        {"the last entry cut", Snapshot(3, three.substr(0, three.size() - 1)), 2},
        {"the count cut", std::string(1, '\x03'), 0},
        {"a negative count", Snapshot(-3, three), 0},
        {"empty", "", 0},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        Decode(110, 210, row.snapshot);
        int placed = 0;
        for (int i = 1; i <= 3; ++i) placed += At(110 + i, 210).ownerId == 10000 + i;
        EXPECT_EQ(placed, row.placed) << row.name;
    }

    // Positions are 16-bit: the origin and the offset wrap together.
    map().Reset();
    map().SetWindow(-19, -17);
    // 32767 + 32767 is 65534, which is -2 in signed 16 bits. The window was moved to start at
    // (-19, -17) so that column -2 lies inside it and the result can be seen.
    Decode(32767, 0, Snapshot(1, SnapEntry(32767, 3, 1, SnapOccupant(10001, 20, 1, "W", false))));
    EXPECT_EQ(At(-2, 3).ownerId, 10001);
}

TEST_F(WorldMessagesTest, LookCopiesAndTheGuildNameCache) {
    ASSERT_EQ(Put(600, 112, 212, 14, "Gob"), 1);
    game->CopyOwnerLook(600);
    EXPECT_EQ(game->lookObjectId, 600);
    EXPECT_EQ(game->illusionOwnerType, 14);
    EXPECT_EQ(game->lookAppearance[2], 33);
    EXPECT_EQ(game->lookStatus, 0x40);
    EXPECT_EQ(game->lookColourA, 0x1234);
    EXPECT_EQ(game->lookColourB, 0x5678);
    EXPECT_STREQ(game->lookName, "Gob");
    // 601 is on no cell. The id and an empty name are still taken over, so the name of 600 must
    // not remain beside the new id.
    game->CopyOwnerLook(601);
    EXPECT_EQ(game->lookObjectId, 601);
    EXPECT_STREQ(game->lookName, "");
    EXPECT_EQ(game->illusionOwnerType, 14);  // nobody to copy: the rest stays
}

TEST_F(WorldMessagesTest, WithoutMapDataOnlyThePlayersOwnFieldsChange) {
    // From here on each handler meets a null map. It must leave out the work on cells but still
    // read the message and keep the game's own fields up to date.
    game->mapData.reset();
    game->unconfirmedCommands = 2;
    Deliver(OnMsgOwnerMotion, FullMotion(MOTION_MOVE, 42, 110, 210, 3, 5, "Brisa"));
    Deliver(OnMsgOwnerMotion, ShortMotion(MOTION_DAMAGE, 42, 5).U16(3).U8(0));
    Deliver(OnMsgOwnerPresence, Presence(CMD_REJECT, 42, 110, 210, 3, "Brisa"));
    Deliver(OnMsgDynamicObject, MessageBytes(MSG_DYNAMIC_OBJECT, CMD_CONFIRM).U16(1).U16(2).U16(3));
    Deliver(OnMsgMapStep, MapStep(120, 200, 3, OneNpc(10077, 5, 6)));
    Deliver(OnMsgMotionReply, Moved(121, 201, 3, 0, OneNpc(10077, 5, 6)));
    // The step in direction 3 took the player from 119 to 120, and the reply did not move him
    // again. The origin 121 comes from the reply, which arrived last, and it brought the count
    // from 2 to 1.
    EXPECT_EQ(game->playerX, 120);
    EXPECT_EQ(game->mapOriginX, 121);
    EXPECT_EQ(game->unconfirmedCommands, 1);
    EXPECT_TRUE(TextsOf(42).empty());
}

// Motions, presences, steps and replies at random, with a fixed seed. Afterwards (and on the
// way) every id is held by at most one cell, and the position tables say where and as what.
TEST_F(WorldMessagesTest, ARandomScriptKeepsTheWindowAndTheTablesAgreed) {
    std::mt19937 rng(20240611);
    // The standard fixes the numbers of mt19937 but not how uniform_int_distribution uses them, so
    // the script is the same on every run of one build yet can differ between standard libraries.
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    // A handful of ids for thousands of messages, so the same object keeps turning up on new cells
    // while an older place is still recorded. The player comes first, which lets a pick from 1
    // leave him out.
    const uint16_t ids[] = {kPlayerId, 3, 4, 5, 9, 10001, 10002, 10003, 10004, 10005, 10006};
    const uint16_t motions[] = {
        MOTION_MOVE, MOTION_RUN,         MOTION_ATTACK, MOTION_DAMAGE,  MOTION_DYING,
        MOTION_STOP, MOTION_DAMAGE_MOVE, MOTION_MAGIC,  MOTION_REFRESH, MOTION_ATTACK_MOVE};
    const auto name = [](uint16_t id) { return "N" + std::to_string(id); };
    // A position near the window, now and then outside it.
    const auto near = [&](bool column) {
        const int first = column ? map().pivotX : map().pivotY;
        const int size = column ? kViewColumns : kViewRows;
        // The range follows the current pivot and reaches three cells past each side: with 40
        // columns the offset runs from -3 to 42, while 0 to 39 are inside.
        return static_cast<int16_t>(first + pick(-3, size + 2));
    };
    const auto check = [&](int step) {
        // Living occupants and corpses are counted together, so an id that is alive on one cell
        // and a corpse on another is caught as held twice.
        std::map<int, int> held;
        for (int c = 0; c < kViewColumns; ++c) {
            for (int r = 0; r < kViewRows; ++r) {
                const CTile& cell = map().cells[c][r];
                const int x = map().pivotX + c;
                const int y = map().pivotY + r;
                if (cell.ownerType != 0) {
                    ++held[cell.ownerId];
                    ASSERT_EQ(map().objectState[cell.ownerId], ObjectPlace::kLive) << step;
                    ASSERT_EQ(map().objectX[cell.ownerId], x) << step;
                    ASSERT_EQ(map().objectY[cell.ownerId], y) << step;
                }
                // Only corpses at frame 255 have to agree with the tables. One at any other frame
                // is passed over and does not count as holding its id.
                if (cell.corpseType != 0 && cell.corpseFrame == 255) {
                    ++held[cell.corpseId];
                    ASSERT_EQ(map().objectState[cell.corpseId], ObjectPlace::kCorpse) << step;
                    ASSERT_EQ(map().objectX[cell.corpseId], x) << step;
                    ASSERT_EQ(map().objectY[cell.corpseId], y) << step;
                }
            }
        }
        for (const auto& [id, count] : held) ASSERT_LE(count, 1) << "id " << id << ", " << step;
    };

    int placedSomething = 0;
    for (int step = 0; step < 3000; ++step) {
        const uint16_t id = ids[pick(0, std::size(ids) - 1)];
        // The type fits the id: 1 to 6 for players and 20 for NPCs.
        const int16_t type = id < 10000 ? static_cast<int16_t>(pick(1, 6)) : 20;
        // About one direction in 21 is drawn from the whole byte, so invalid ones come up now and
        // then; the rest are valid.
        const uint8_t dir = static_cast<uint8_t>(pick(0, 20) == 0 ? pick(0, 255) : pick(1, 8));
        switch (pick(0, 9)) {
            case 0:
            case 1: {
                const uint16_t motion = motions[pick(0, std::size(motions) - 1)];
                const uint8_t dead = pick(0, 8) == 0 ? 1 : 0;
                Deliver(OnMsgOwnerMotion, FullMotion(motion, id, near(true), near(false), type, dir,
                                                     name(id).c_str(), dead));
                break;
            }
            case 2:
            case 3:
            case 4: {
                const uint16_t motion = motions[pick(0, std::size(motions) - 1)];
                MessageBytes m = ShortMotion(motion, id, dir);
                // The same tail serves every motion, and each reads what it needs: a walk nothing,
                // a hit the first three bytes, and a dying object also the position, which may lie
                // outside the window.
                m.U16(static_cast<uint16_t>(pick(0, 60))).U8(0).U16(near(true)).U16(near(false));
                Deliver(OnMsgOwnerMotion, m);
                break;
            }
            case 5:
                Deliver(OnMsgOwnerPresence,
                        Presence(pick(0, 1) ? CMD_CONFIRM : CMD_REJECT, id, near(true), near(false),
                                 type, name(id).c_str()));
                break;
            case 6:
            case 7: {
                // The player's step with some occupants on the new edge.
                std::string entries;
                const int count = pick(0, 3);
                for (int i = 0; i < count; ++i) {
                    // Picks from 1 and so leaves out the player, who must not be placed again by
                    // the snapshot of his own step. The same id can come twice in one snapshot or
                    // already stand elsewhere, and then its earlier place must be given up.
                    const uint16_t other = ids[pick(1, std::size(ids) - 1)];
                    entries += SnapEntry(static_cast<int16_t>(pick(-1, 40)),
                                         static_cast<int16_t>(pick(-1, 35)), 1,
                                         SnapOccupant(other, 20, 1, name(other).c_str(), false));
                }
                // The origin is taken before the step shifts the pivot. After a step to the right
                // the window covers ox + 1 to ox + 40, so an offset of 40 falls on its new edge
                // and -1 outside it.
                const int16_t ox = map().pivotX;
                const int16_t oy = map().pivotY;
                if (pick(0, 1)) {
                    Deliver(OnMsgMapStep, MapStep(ox, oy, dir, Snapshot(count, entries)));
                } else {
                    Deliver(OnMsgMotionReply, Moved(ox, oy, dir, 1, Snapshot(count, entries)));
                }
                break;
            }
            case 8:
                Deliver(OnMsgOwnerMotion, FullMotion(MOTION_STOP, id, near(true), near(false), type,
                                                     1, name(id).c_str()));
                break;
            default:
                Deliver(OnMsgMotionReply, MessageBytes(MSG_MOTION_REPLY, MOTION_REPLY_ACCEPTED));
                break;
        }
        // Counts the steps after which the window holds at least one occupant, not the placements.
        placedSomething += Occupants() > 0;
        if (step % 50 == 0) check(step);
        // An ASSERT inside check returns from the lambda only, so the test has to look for the
        // failure itself, or the script would run on with broken tables.
        if (HasFatalFailure()) return;
    }
    // The last sweep, after all steps; -1 marks it in a failure message, as no step has that
    // number.
    check(-1);
    // Without this the test could pass on a window that stayed empty, where check has nothing to
    // compare.
    EXPECT_GT(placedSomething, 1000);  // the script kept the window busy
    Requests();
}

}  // namespace
