// The setters of the view window: full and short records with their searches, placing and
// refusals, leaving the view, corpses by name, ground items with their drop sound and sparkles,
// dynamic objects, text links and the read-backs; and the position tables at small coordinates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_host.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world_fixture.h"

namespace {

using world_test::WorldFixture;

class MapOccupantsTest : public WorldFixture {
  protected:
    // How many window cells hold the id as a live occupant or a corpse.
    int CellsHolding(int32_t id) {
        int count = 0;
        for (const auto& column : map().cells) {
            for (const CTile& cell : column) {
                count += cell.ownerType != 0 && cell.ownerId == id;
                count += cell.corpseType != 0 && cell.corpseId == id;
            }
        }
        return count;
    }
    void ExpectRemembered(int32_t id, int x, int y, ObjectPlace place) {
        EXPECT_EQ(map().objectState[id], place);
        if (place == ObjectPlace::kUnknown) return;
        EXPECT_EQ(map().objectX[id], x);
        EXPECT_EQ(map().objectY[id], y);
    }
    // A steady corpse placed as the snapshot does.
    void PutCorpse(int32_t id, int x, int y, const char* name, int16_t type = 12) {
        ASSERT_EQ(map().SetCorpse(id, x, y, Look(type), name), 1);
    }
};

TEST_F(MapOccupantsTest, AFullRecordMovesTheObjectWithItsTextAndAura) {
    ASSERT_EQ(Put(500, 110, 210), 1);
    CTile& first = At(110, 210);
    EXPECT_EQ(first.ownerId, 500);
    EXPECT_EQ(first.ownerType, 12);
    EXPECT_STREQ(first.ownerName, "Slime");
    EXPECT_EQ(first.ownerMotion, MOTION_STOP);
    EXPECT_EQ(first.ownerAppearance[2], 33);
    EXPECT_EQ(first.ownerColours[1], 0x5678);
    EXPECT_EQ(first.ownerStatus, 0x40);
    EXPECT_EQ(first.ownerAdminLevel, 2);
    EXPECT_EQ(first.ownerFrameTime, map().now);
    ExpectRemembered(500, 110, 210, ObjectPlace::kLive);

    // Far away in the window: found through the remembered position, no search needed.
    first.ownerTextIndex = 5;
    first.ownerEffectFrame = 3;
    first.ownerEffectFrameCount = 9;
    first.ownerEffectKind = 4;
    ASSERT_EQ(Put(500, 135, 230), 1);
    EXPECT_EQ(first.ownerType, 0);
    EXPECT_EQ(first.ownerId, 0);
    EXPECT_EQ(first.ownerName[0], 0);
    EXPECT_EQ(first.ownerTextIndex, 0);
    EXPECT_EQ(first.ownerEffectKind, 4);  // only a searched-out occupant loses its aura kind
    const CTile& second = At(135, 230);
    EXPECT_EQ(second.ownerTextIndex, 5);
    EXPECT_EQ(second.ownerEffectFrame, 3);
    EXPECT_EQ(second.ownerEffectFrameCount, 9);
    ExpectRemembered(500, 135, 230, ObjectPlace::kLive);

    // Forgotten: the 15 x 15 square around the new position finds it.
    map().ForgetObject(500);
    At(135, 230).ownerEffectKind = 4;
    ASSERT_EQ(Put(500, 128, 224), 1);
    EXPECT_EQ(At(135, 230).ownerType, 0);
    EXPECT_EQ(At(135, 230).ownerEffectKind, 0);
    EXPECT_EQ(At(128, 224).ownerTextIndex, 5);
    EXPECT_EQ(CellsHolding(500), 1);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(MapOccupantsTest, PositionsNearTheMapCornerAreRememberedLikeAnyOther) {
    // A player at (0, 0) puts the window's corner at (-19, -17); (0, 0) is a real cell.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{-1, -1}, std::pair{0, 5}}) {
        map().Reset();
        map().SetWindow(-19, -17);
        ASSERT_EQ(Put(3, x, y), 1);
        ExpectRemembered(3, x, y, ObjectPlace::kLive);
        // Beyond the 15 x 15 square: only the remembered position finds the old cell.
        ASSERT_EQ(Put(3, 15, 12), 1);
        EXPECT_EQ(CellsHolding(3), 1) << x << "," << y;
        EXPECT_EQ(At(x, y).ownerType, 0);
    }
}

TEST_F(MapOccupantsTest, ARememberedPositionOutsideTheWindowIsForgotten) {
    struct Row {
        const char* name;
        ObjectPlace place;
        bool shortRecord;
        std::vector<int32_t> requests;
    };
    const Row rows[] = {
        {"full record, live", ObjectPlace::kLive, false, {500}},
        {"full record, corpse", ObjectPlace::kCorpse, false, {}},
        {"short record, live", ObjectPlace::kLive, true, {}},
        {"short record, corpse", ObjectPlace::kCorpse, true, {}},
    };
    for (const Row& row : rows) {
        map().RememberObject(500, 90, 210, row.place);
        std::string name = "Slime";
        const int id = row.shortRecord ? 30500 : 500;
        EXPECT_EQ(Set(id, 110, 210, Look(12), name, MOTION_MOVE), 0) << row.name;
        EXPECT_EQ(map().objectState[500], ObjectPlace::kUnknown) << row.name;
        EXPECT_EQ(CellsHolding(500), 0) << row.name;
        EXPECT_EQ(Requests(), row.requests) << row.name;
    }
}

TEST_F(MapOccupantsTest, PlacingOntoAnOccupiedCell) {
    struct Row {
        const char* name;
        int32_t standing;  // the id on the target cell
        int standingMotion;
        int32_t mover;
        int expected;
        std::vector<int32_t> requests;
    };
    const Row rows[] = {
        {"onto a monster", 600, MOTION_STOP, 601, 0, {}},
        {"onto the player", kPlayerId, MOTION_STOP, 601, 0, {601}},
        {"the player onto a monster", 600, MOTION_STOP, kPlayerId, 0, {}},
        {"onto a dying monster", 600, MOTION_DYING, 601, 1, {}},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        ASSERT_EQ(Put(row.standing, 110, 210, 12, "Stand", row.standingMotion), 1);
        At(110, 210).ownerTextIndex = 8;
        At(110, 210).ownerEffectKind = 1;
        At(110, 210).ownerEffectFrame = 6;
        EXPECT_EQ(Put(row.mover, 110, 210, 14, "Mover"), row.expected) << row.name;
        EXPECT_EQ(Requests(), row.requests) << row.name;
        const CTile& cell = At(110, 210);
        if (row.expected == 0) {
            EXPECT_EQ(cell.ownerId, row.standing) << row.name;
            EXPECT_EQ(CellsHolding(row.mover), 0) << row.name;
            // Refused, the new position is remembered for the next record's search.
            ExpectRemembered(row.mover, 110, 210, ObjectPlace::kLive);
            continue;
        }
        // The dying occupant became the cell's steady corpse, under the mover.
        EXPECT_EQ(cell.ownerId, row.mover) << row.name;
        EXPECT_EQ(cell.ownerType, 14) << row.name;
        EXPECT_EQ(cell.corpseId, row.standing) << row.name;
        EXPECT_EQ(cell.corpseType, 12) << row.name;
        EXPECT_EQ(cell.corpseFrame, 255) << row.name;
        EXPECT_STREQ(cell.corpseName, "Stand") << row.name;
        EXPECT_EQ(cell.corpseTextIndex, 8) << row.name;
        EXPECT_EQ(cell.corpseAppearance[0], 11) << row.name;
        EXPECT_EQ(cell.ownerTextIndex, 0) << row.name;
        EXPECT_EQ(cell.ownerEffectKind, 0) << row.name;
        EXPECT_EQ(cell.ownerEffectFrame, 0) << row.name;
        ExpectRemembered(row.standing, 110, 210, ObjectPlace::kCorpse);
        ExpectRemembered(row.mover, 110, 210, ObjectPlace::kLive);
    }
}

TEST_F(MapOccupantsTest, ACorpseRecordLiesUnderAStandingOccupant) {
    ASSERT_EQ(Put(600, 110, 210), 1);
    std::string name = "Dead";
    ASSERT_EQ(Set(601, 110, 210, Look(15), name, MOTION_STOP, 1), 1);
    const CTile& cell = At(110, 210);
    EXPECT_EQ(cell.ownerId, 600);
    EXPECT_EQ(cell.corpseId, 601);
    EXPECT_EQ(cell.corpseType, 15);
    EXPECT_STREQ(cell.corpseName, "Dead");
    ExpectRemembered(601, 110, 210, ObjectPlace::kCorpse);
    // Its next live record finds it as the corpse and stands it up.
    ASSERT_EQ(Put(601, 111, 210, 15, "Dead"), 1);
    EXPECT_EQ(cell.corpseType, 0);
    EXPECT_EQ(At(111, 210).ownerId, 601);
    ExpectRemembered(601, 111, 210, ObjectPlace::kLive);
}

// The aura of a cell is its live occupant's: a corpse record laid under a standing occupant
// neither takes the occupant's aura away nor gives it the corpse's.
TEST_F(MapOccupantsTest, ACorpseRecordLeavesTheStandingOccupantsAura) {
    struct Row {
        const char* name;
        int16_t occupantWord4;
        int16_t corpseWord4;
    };
    const Row rows[] = {
        {"an aura kept under a corpse without one", 0x0010, 0x0000},
        {"no aura taken from the corpse", 0x0000, 0x0020},
        {"its own aura, not the corpse's", 0x0020, 0x0010},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        std::string standing = "Aldo";
        ASSERT_EQ(Set(600, 110, 210, Look(1, row.occupantWord4), standing, MOTION_STOP), 1);
        const CTile& cell = At(110, 210);
        const int32_t kind = cell.ownerEffectKind;
        const int32_t lastFrame = cell.ownerEffectFrameCount;
        std::string dead = "Dead";
        ASSERT_EQ(Set(601, 110, 210, Look(15, row.corpseWord4), dead, MOTION_STOP, 1), 1);
        EXPECT_EQ(cell.ownerId, 600);
        EXPECT_EQ(cell.corpseId, 601);
        EXPECT_EQ(cell.ownerEffectKind, kind);
        EXPECT_EQ(cell.ownerEffectFrameCount, lastFrame);
    }
}

TEST_F(MapOccupantsTest, TheAuraFollowsAppearanceWordFour) {
    struct Row {
        const char* name;
        int16_t appearance4;
        int motion;
        int32_t kind, frame, lastFrame;
    };
    // The old cell's aura: frame 5 of last frame 9.
    const Row rows[] = {
        {"none", 0x000F, MOTION_STOP, 0, 5, 9},
        {"kind 1", 0x0010, MOTION_STOP, 1, 5, 13},
        {"kind 2", 0x0020, MOTION_STOP, 2, 5, 11},
        {"kind 3 keeps its last frame", 0x0030, MOTION_STOP, 3, 5, 9},
        {"a refresh restarts it", 0x0020, MOTION_REFRESH, 2, 0, 11},
        {"a refresh of kind 3 starts without a last frame", 0x0030, MOTION_REFRESH, 3, 0, 0},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        ASSERT_EQ(Put(500, 110, 210), 1);
        At(110, 210).ownerEffectFrame = 5;
        At(110, 210).ownerEffectFrameCount = 9;
        At(110, 210).ownerEffectFrameTime = 1;
        map().now = 4000;
        std::string name;
        ASSERT_EQ(Set(500, 111, 210, Look(12, row.appearance4), name, row.motion), 1) << row.name;
        const int x = row.motion == MOTION_REFRESH ? 110 : 111;
        const CTile& cell = At(x, 210);
        EXPECT_EQ(cell.ownerEffectKind, row.kind) << row.name;
        EXPECT_EQ(cell.ownerEffectFrame, row.frame) << row.name;
        EXPECT_EQ(cell.ownerEffectFrameCount, row.lastFrame) << row.name;
        if (row.motion == MOTION_REFRESH) {
            EXPECT_EQ(cell.ownerEffectFrameTime, 4000u) << row.name;
        }
    }
}

TEST_F(MapOccupantsTest, ARefreshKeepsMotionFrameAndNameAndTakesTheLook) {
    ASSERT_EQ(Put(500, 110, 210), 1);
    At(110, 210).ownerMotion = MOTION_ATTACK;
    At(110, 210).ownerFrame = 4;
    std::string name = "Other";
    // The refresh's own position is ignored: the object stays where it is.
    ASSERT_EQ(Set(500, 120, 220, Look(13, 0, 6), name, MOTION_REFRESH), 1);
    const CTile& cell = At(110, 210);
    EXPECT_EQ(cell.ownerType, 13);
    EXPECT_EQ(cell.ownerDirection, 6);
    EXPECT_EQ(cell.ownerMotion, MOTION_ATTACK);
    EXPECT_EQ(cell.ownerFrame, 4);
    EXPECT_STREQ(cell.ownerName, "Slime");
    EXPECT_EQ(name, "Slime");
    // Outside the window a refresh takes the object out like any full record.
    ASSERT_EQ(Set(500, 90, 210, Look(13), name, MOTION_REFRESH), 0);
    EXPECT_EQ(CellsHolding(500), 0);
}

TEST_F(MapOccupantsTest, ShortRecords) {
    struct Row {
        const char* name;
        int32_t mover;  // the object id; the record carries it + 30000
        int motion;
        uint8_t direction;
        int expected;
        int endX, endY;  // where the mover ends, or 0 when it is nowhere
        std::vector<int32_t> requests;
        const char* returnedName;
    };
    // Monster 500 "Slime" at (110, 210), monster 501 "Bat" north-east of it at (111, 209), the
    // player "Aldric" at (109, 210), monster 502 "Edge" on the last column (139, 220), a dying
    // monster 503 "Dying" at (109, 211).
    const Row rows[] = {
        {"an id nowhere", 900, MOTION_MOVE, 3, 0, 0, 0, {900}, ""},
        {"a walk onto another monster", 500, MOTION_MOVE, 2, 0, 110, 210, {500}, ""},
        {"a walk onto the player", 500, MOTION_RUN, 7, 0, 110, 210, {500}, ""},
        {"a walk to a free cell", 500, MOTION_MOVE, 3, 1, 111, 210, {}, "Slime"},
        {"a knock-back", 500, MOTION_DAMAGE_MOVE, 5, 1, 110, 211, {}, "Slime"},
        {"an attack stays", 500, MOTION_ATTACK, 2, 1, 110, 210, {}, "Slime"},
        {"a bad direction stays", 500, MOTION_MOVE, 9, 1, 110, 210, {}, "Slime"},
        {"no direction stays", 500, MOTION_ATTACK_MOVE, 0, 1, 110, 210, {}, "Slime"},
        {"over the window's edge", 502, MOTION_MOVE, 3, 0, 0, 0, {}, ""},
        {"the player onto a monster", kPlayerId, MOTION_MOVE, 3, 0, 0, 0, {}, "Aldric"},
        {"the player onto a dying monster", kPlayerId, MOTION_MOVE, 5, 1, 109, 211, {}, "Aldric"},
        {"an id past the short range", 30000, MOTION_MOVE, 3, 0, 0, 0, {}, "Given"},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        ASSERT_EQ(Put(500, 110, 210, 12, "Slime"), 1);
        ASSERT_EQ(Put(501, 111, 209, 13, "Bat"), 1);
        ASSERT_EQ(Put(kPlayerId, 109, 210, 1, "Aldric"), 1);
        ASSERT_EQ(Put(502, 139, 220, 12, "Edge"), 1);
        ASSERT_EQ(Put(503, 109, 211, 12, "Dying", MOTION_DYING), 1);
        At(139, 220).ownerTextIndex = 4;
        PutText(4, 502);
        std::string name = "Given";
        const int result = Set(row.mover + 30000, 0, 0, Look(0, 0, row.direction), name, row.motion,
                               0, 0, 7, 8, 9);
        EXPECT_EQ(result, row.expected) << row.name;
        EXPECT_EQ(Requests(), row.requests) << row.name;
        EXPECT_EQ(name, row.returnedName) << row.name;
        // Leaving over the edge takes the text along.
        EXPECT_EQ(game->floatingTexts[4] == nullptr, row.mover == 502) << row.name;
        if (row.endX == 0) {
            if (row.mover < kMapObjectIds) {
                EXPECT_EQ(CellsHolding(row.mover), 0) << row.name;
            }
            continue;
        }
        EXPECT_EQ(CellsHolding(row.mover), 1) << row.name;
        const CTile& cell = At(row.endX, row.endY);
        EXPECT_EQ(cell.ownerId, row.mover) << row.name;
        if (row.expected == 1) {
            // The stored look, the record's motion, direction and parameters.
            EXPECT_EQ(cell.ownerMotion, row.motion) << row.name;
            EXPECT_EQ(cell.ownerDirection, row.direction) << row.name;
            EXPECT_EQ(cell.ownerType, row.mover == kPlayerId ? 1 : 12) << row.name;
            EXPECT_EQ(cell.ownerAppearance[1], 22) << row.name;
            EXPECT_EQ(cell.ownerMotionParams[0], 7) << row.name;
            EXPECT_EQ(cell.ownerMotionParams[2], 9) << row.name;
            ExpectRemembered(row.mover, row.endX, row.endY, ObjectPlace::kLive);
        }
    }
}

TEST_F(MapOccupantsTest, ADyingRecordLandsOnItsOwnCellOnlyInsideTheWindow) {
    // The player's corpse lies under a monster; the player's dying record goes to the cell it
    // names instead, when that cell is in the window.
    for (const bool inside : {false, true}) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        PutCorpse(kPlayerId, 110, 210, "Aldric", 1);
        ASSERT_EQ(Put(600, 110, 210), 1);
        std::string name;
        const int x = inside ? 112 : 90;
        EXPECT_EQ(Set(kPlayerId + 30000, x, 211, Look(0, 0, 4), name, MOTION_DYING),
                  inside ? 1 : 0);
        EXPECT_EQ(At(110, 210).ownerId, 600);
        EXPECT_EQ(At(110, 210).corpseType, 0);
        EXPECT_EQ(name, "Aldric");
        if (!inside) {
            EXPECT_EQ(CellsHolding(kPlayerId), 0);
            continue;
        }
        EXPECT_EQ(At(112, 211).ownerId, kPlayerId);
        EXPECT_EQ(At(112, 211).ownerType, 1);  // the corpse's look
        EXPECT_EQ(At(112, 211).ownerMotion, MOTION_DYING);
        ExpectRemembered(kPlayerId, 112, 211, ObjectPlace::kLive);
    }
}

TEST_F(MapOccupantsTest, LeavingTheView) {
    struct Row {
        const char* name;
        bool corpse;
        bool forget;         // the table does not know it: found by the window search
        bool outsideMemory;  // the table remembers it outside the window
        bool nowhere;
        std::vector<int32_t> requests;
        const char* returnedName;
    };
    const Row rows[] = {
        {"a remembered occupant", false, false, false, false, {}, ""},
        {"a remembered corpse", true, false, false, false, {500}, ""},
        {"a searched-out occupant", false, true, false, false, {}, ""},
        {"a searched-out corpse", true, true, false, false, {}, ""},
        {"remembered outside the window", false, false, true, false, {}, "Slime"},
        {"nowhere", false, true, false, true, {500}, ""},
    };
    for (const bool throughSetOwner : {false, true}) {
        for (const Row& row : rows) {
            map().Reset();
            map().SetWindow(kPivotX, kPivotY);
            if (row.corpse) {
                PutCorpse(500, 110, 210, "Slime");
                At(110, 210).corpseTextIndex = 6;
            } else {
                ASSERT_EQ(Put(500, 110, 210), 1);
                At(110, 210).ownerTextIndex = 6;
                At(110, 210).ownerEffectKind = 2;
            }
            PutText(6, 500);
            if (row.forget) map().ForgetObject(500);
            if (row.outsideMemory) map().RememberObject(500, 90, 210, ObjectPlace::kLive);
            if (row.nowhere) At(110, 210).ownerType = 0;
            std::string name = "Slime";
            if (throughSetOwner) {
                EXPECT_EQ(Set(500, 90, 210, Look(12), name, MOTION_MOVE), 0) << row.name;
            } else {
                char buffer[12] = "Slime";
                map().RemoveOwner(500, buffer);
                name = buffer;
            }
            EXPECT_EQ(Requests(), row.requests) << row.name;
            EXPECT_EQ(name, row.returnedName) << row.name;
            EXPECT_EQ(map().objectState[500], ObjectPlace::kUnknown) << row.name;
            const CTile& cell = At(110, 210);
            if (row.outsideMemory) {
                EXPECT_EQ(cell.ownerId, 500) << row.name;  // nothing is searched
                continue;
            }
            if (row.nowhere) continue;
            if (row.corpse) {
                EXPECT_EQ(cell.corpseFrame, 0) << row.name;  // fades out
                EXPECT_EQ(cell.corpseTextIndex, 0) << row.name;
            } else {
                EXPECT_EQ(cell.ownerType, 0) << row.name;
                EXPECT_EQ(cell.ownerEffectKind, 0) << row.name;
                EXPECT_EQ(cell.ownerTextIndex, 0) << row.name;
            }
            EXPECT_EQ(game->floatingTexts[6], nullptr) << row.name;
        }
    }
}

TEST_F(MapOccupantsTest, ACorpseTakesThePlaceOfTheOldOneOfItsName) {
    struct Row {
        const char* name;
        int oldX, oldY;  // an older corpse of the same name
        bool nearbyToo;  // and another one two cells from the new place
        int newX, newY;
        int expected;
        bool oldStays;
    };
    const Row rows[] = {
        {"two cells away", 112, 212, false, 110, 210, 1, false},
        {"ten cells away, another nearby", 120, 210, true, 110, 210, 1, true},
        {"ten cells away, none nearby", 120, 210, false, 110, 210, 1, false},
        {"placed outside the window", 120, 210, true, 90, 210, 0, false},
    };
    for (const Row& row : rows) {
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        PutCorpse(40, row.oldX, row.oldY, "Bob");
        if (row.nearbyToo) {
            // Laid by hand: placing it would take the older one away.
            CTile& nearby = At(108, 208);
            nearby.corpseId = 41;
            nearby.corpseType = 12;
            std::strcpy(nearby.corpseName, "Bob");
        }
        PutCorpse(42, 111, 211, "Carl");
        EXPECT_EQ(map().SetCorpse(43, row.newX, row.newY, Look(3, 0, 5), "Bob"), row.expected)
            << row.name;
        EXPECT_EQ(At(row.oldX, row.oldY).corpseType != 0, row.oldStays) << row.name;
        EXPECT_EQ(At(108, 208).corpseType, 0) << row.name;
        EXPECT_EQ(At(111, 211).corpseType, 12) << row.name;  // another name stays
        if (row.expected == 0) continue;
        const CTile& cell = At(row.newX, row.newY);
        EXPECT_EQ(cell.corpseId, 43) << row.name;
        EXPECT_EQ(cell.corpseType, 3) << row.name;
        EXPECT_EQ(cell.corpseDirection, 5) << row.name;
        EXPECT_EQ(cell.corpseFrame, 255) << row.name;
        EXPECT_EQ(cell.corpseAdminLevel, 0) << row.name;
        EXPECT_STREQ(cell.corpseName, "Bob") << row.name;
        ExpectRemembered(43, row.newX, row.newY, ObjectPlace::kCorpse);
    }
    // An id past the position tables is refused before anything changes.
    PutCorpse(44, 115, 215, "Dan");
    EXPECT_EQ(map().SetCorpse(30000, 115, 216, Look(3), "Dan"), 0);
    EXPECT_EQ(map().SetCorpse(-1, 115, 216, Look(3), "Dan"), 0);
    EXPECT_EQ(At(115, 215).corpseType, 12);
    EXPECT_EQ(At(115, 216).corpseType, 0);
}

// An id is held by one cell in one role: a corpse takes the id from the live occupant or the
// older corpse that holds it, wherever they stand, and a type outside the frame table is no
// corpse at all.
TEST_F(MapOccupantsTest, ACorpseTakesItsIdFromWhateverHeldIt) {
    struct Row {
        const char* name;
        bool live;  // the id held by a live occupant, else by an older corpse
        int oldX, oldY;
    };
    const Row rows[] = {
        {"the live occupant of the same cell", true, 110, 210},
        {"a live occupant elsewhere", true, 125, 222},
        {"an older corpse elsewhere", false, 125, 222},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        if (row.live) {
            ASSERT_EQ(Put(5, row.oldX, row.oldY), 1);
            At(row.oldX, row.oldY).ownerTextIndex = 3;
        } else {
            PutCorpse(5, row.oldX, row.oldY, "Older");
            At(row.oldX, row.oldY).corpseTextIndex = 3;
        }
        ASSERT_EQ(map().SetCorpse(5, 110, 210, Look(12), "Slime"), 1);
        EXPECT_EQ(CellsHolding(5), 1);
        EXPECT_EQ(At(110, 210).corpseId, 5);
        EXPECT_EQ(At(110, 210).corpseTextIndex, 3) << "the text link goes with the id";
        ExpectRemembered(5, 110, 210, ObjectPlace::kCorpse);
        // The server's "left" then takes away the one record there is.
        map().RemoveOwner(5, nullptr);
        EXPECT_EQ(At(110, 210).ownerType, 0);
        EXPECT_EQ(At(row.oldX, row.oldY).ownerType, 0);
        EXPECT_EQ(At(110, 210).corpseFrame, 0) << "the corpse fades out";
    }

    map().Reset();
    map().SetWindow(kPivotX, kPivotY);
    ASSERT_EQ(Put(6, 110, 210), 1);
    for (const int16_t type : {0, -1, 200}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(map().SetCorpse(6, 110, 210, Look(type), "Slime"), 0);
        EXPECT_EQ(At(110, 210).corpseType, 0);
        EXPECT_EQ(At(110, 210).ownerId, 6) << "nothing changes";
        ExpectRemembered(6, 110, 210, ObjectPlace::kLive);
    }
}

TEST_F(MapOccupantsTest, GroundItemsAndTheDropSound) {
    // The view centre cell at 800 x 600 is (viewX / 32 + 13, viewY / 32 + 9) = (110, 210).
    game->viewX = 97 * 32 + 31;
    game->viewY = 201 * 32;
    EXPECT_EQ(map().SetGroundItem(140, 210, 5, 1, 2, 1), 0);
    EXPECT_EQ(map().SetGroundItem(110, 210, 5, 3, 0x1FF, 0), 1);
    EXPECT_EQ(At(110, 210).itemSprite, 5);
    EXPECT_EQ(At(110, 210).itemSpriteFrame, 3);
    EXPECT_EQ(At(110, 210).itemColour, -1);                   // the low byte, sign-extended
    EXPECT_EQ(map().SetGroundItem(111, 210, 0, 0, 0, 1), 1);  // no item: no sound
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(EffectsOfType(14), 0);

    ASSERT_EQ(map().SetGroundItem(113, 208, 7, 0, 4, 1), 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E11"});
    EXPECT_EQ(client.host().audio().Plays().back().volume, -600);  // three cells away
    EXPECT_EQ(EffectsOfType(14), 3);
    int atCell = 0;
    for (const auto& effect : game->effects) {
        if (effect == nullptr || effect->type != 14) continue;
        atCell += effect->sourceX == 32 * 113 && effect->sourceY == 32 * 208;
        EXPECT_GE(effect->sourceX, 32 * 113 + 10 - 19);
        EXPECT_LE(effect->sourceX, 32 * 113 + 10);
        EXPECT_GE(effect->frame, 0);
        EXPECT_LE(effect->frame, 1);
    }
    EXPECT_GE(atCell, 1);
}

// A drop is heard from the cell the camera centres on the player: at 1024 x 768 the player
// stands 13 rows below the camera's top row (416 pixels), so a drop on his cell is at distance 0
// and one two rows above him at distance 2.
TEST_F(MapOccupantsTest, TheDropSoundIsHeardFromThePlayersCellAtEverySize) {
    struct Row {
        const char* name;
        int16_t screenMode;
        int x, y;  // the dropped item's cell; the camera's top-left cell is (100, 200)
        int volume;
    };
    const Row rows[] = {
        {"640 x 480, on the player", SCREEN_MODE_640X480, 110, 207, 0},
        {"800 x 600, on the player", SCREEN_MODE_800X600, 113, 209, 0},
        {"1024 x 768, on the player", SCREEN_MODE_1024X768, 116, 213, 0},
        {"1024 x 768, two rows above him", SCREEN_MODE_1024X768, 116, 211, -400},
        {"1024 x 768, two rows below him", SCREEN_MODE_1024X768, 116, 215, -400},
    };
    game->viewX = 100 * 32;
    game->viewY = 200 * 32;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetScreenMode(row.screenMode);
        ASSERT_EQ(map().SetGroundItem(row.x, row.y, 7, 0, 0, 1), 1);
        ASSERT_EQ(Sounds(), std::vector<std::string>{"E11"});
        EXPECT_EQ(client.host().audio().Plays().back().volume, row.volume);
    }
}

TEST_F(MapOccupantsTest, DynamicObjects) {
    struct Row {
        const char* name;
        int16_t oldType, type;
        int flag;
        int16_t expectedType;
        int minFrame, maxFrame;
    };
    const Row rows[] = {
        {"plain type", 0, 3, 1, 3, 0, 4},
        {"drifting", 0, 2, 1, 2, 0, 4},
        {"type 6", 0, 6, 1, 6, 0, 3},
        {"type 7", 0, 7, 1, 7, 4, 7},
        {"type 10 with the flag", 0, 10, 1, 10, -7, 0},
        {"type 10 without it", 0, 10, 0, 11, 0, 7},
        {"removing 10 fades it", 10, 0, 1, 12, 0, 0},
        {"removing 11 fades it", 11, 0, 1, 12, 0, 0},
        {"removing 3", 3, 0, 1, 0, 0, 4},
    };
    client.host().fakeClock().Set(777);
    for (const Row& row : rows) {
        for (int draw = 0; draw < 40; ++draw) {
            At(110, 210).dynamicType = row.oldType;
            ASSERT_EQ(map().SetDynamicObject(110, 210, row.type, row.flag), 1) << row.name;
            const CTile& cell = At(110, 210);
            EXPECT_EQ(cell.dynamicType, row.expectedType) << row.name;
            EXPECT_GE(cell.dynamicFrame, row.minFrame) << row.name;
            EXPECT_LE(cell.dynamicFrame, row.maxFrame) << row.name;
            EXPECT_EQ(cell.dynamicFrameTime, 777u) << row.name;
            const bool drifts = row.type == 2;
            for (int axis = 0; axis < 2; ++axis) {
                EXPECT_GE(cell.dynamicOffset[axis], drifts ? -20 : 0) << row.name;
                EXPECT_LE(cell.dynamicOffset[axis], drifts ? 19 : 0) << row.name;
                EXPECT_GE(cell.dynamicSpeed[axis], drifts ? -5 : 0) << row.name;
                EXPECT_LE(cell.dynamicSpeed[axis], drifts ? 4 : 0) << row.name;
            }
        }
    }
    EXPECT_EQ(EffectsOfType(15), 0);
    At(110, 210).dynamicType = 1;
    ASSERT_EQ(map().SetDynamicObject(110, 210, 0, 1), 1);
    EXPECT_EQ(EffectsOfType(15), 4);
    EXPECT_EQ(map().SetDynamicObject(100, 235, 3, 1), 0);
}

TEST_F(MapOccupantsTest, TextLinks) {
    ASSERT_EQ(Put(600, 112, 212), 1);
    // Laid by hand: placing a corpse takes its id from the occupant.
    At(112, 212).corpseId = 600;
    At(112, 212).corpseType = 12;
    PutCorpse(601, 139, 234, "Far");
    // Occupant before corpse in a cell.
    EXPECT_EQ(map().AttachOwnerText(600, 110, 210, 3), 1);
    EXPECT_EQ(At(112, 212).ownerTextIndex, 3);
    EXPECT_EQ(At(112, 212).corpseTextIndex, 0);
    // Beyond the 9 x 9 square the whole window is searched; the anywhere form searches it
    // at once, and finds corpses as well.
    EXPECT_EQ(map().AttachOwnerText(601, 110, 210, 4), 1);
    EXPECT_EQ(At(139, 234).corpseTextIndex, 4);
    EXPECT_EQ(map().AttachOwnerTextAnywhere(601, 5), 1);
    EXPECT_EQ(At(139, 234).corpseTextIndex, 5);
    EXPECT_EQ(map().AttachOwnerText(601, 90, 210, 6), 0);  // a position outside the window
    EXPECT_EQ(map().AttachOwnerTextAnywhere(602, 6), 0);
    EXPECT_EQ(map().AttachOwnerTextAnywhere(30000, 6), 0);

    PutText(3, 600);
    PutText(5, 601);
    map().DeleteOwnerText(112, 212);
    EXPECT_EQ(At(112, 212).ownerTextIndex, 0);
    EXPECT_EQ(game->floatingTexts[3], nullptr);
    map().ClearCorpseText(139, 234);
    EXPECT_EQ(At(139, 234).corpseTextIndex, 0);
    EXPECT_NE(game->floatingTexts[5], nullptr);  // cleared, not deleted
}

TEST_F(MapOccupantsTest, ReadBacks) {
    ASSERT_EQ(Put(600, 112, 212, 14, "Gob"), 1);
    char name[12] = "junk";
    int16_t type = 99;
    int32_t status = 99;
    int16_t id = 99;
    EXPECT_EQ(map().GetOwnerAt(112, 212, name, &type, &status, &id), 1);
    EXPECT_STREQ(name, "Gob");
    EXPECT_EQ(type, 14);
    EXPECT_EQ(status, 0x40);
    EXPECT_EQ(id, 600);
    EXPECT_EQ(map().GetOwnerAt(113, 212, name, &type, &status, &id), 1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(type, 0);
    std::strcpy(name, "junk");
    type = 99;
    EXPECT_EQ(map().GetOwnerAt(140, 212, name, &type, &status, &id), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(type, 99);  // untouched outside

    OwnerIdentity owner;
    EXPECT_TRUE(map().GetOwnerById(600, owner));
    EXPECT_EQ(owner.look.type, 14);
    EXPECT_EQ(owner.look.direction, 1);
    EXPECT_EQ(owner.look.appearance[2], 33);
    EXPECT_EQ(owner.look.colours[0], 0x1234);
    EXPECT_STREQ(owner.name, "Gob");
    OwnerIdentity untouched;
    untouched.look.type = 77;
    EXPECT_FALSE(map().GetOwnerById(601, untouched));
    EXPECT_EQ(untouched.look.type, 77);
}

TEST_F(MapOccupantsTest, WithoutAWindowNothingIsPlaced) {
    map().Reset();
    EXPECT_EQ(Put(600, -1, -1), 0);
    EXPECT_EQ(map().SetCorpse(600, -1, -1, Look(3), "Bob"), 0);
    EXPECT_EQ(map().SetGroundItem(-1, -1, 5, 0, 0, 1), 0);
    EXPECT_EQ(map().SetDynamicObject(-1, -1, 3, 0), 0);
    EXPECT_EQ(map().AttachOwnerText(600, -1, -1, 3), 0);
    char name[12] = "x";
    map().RemoveOwner(600, name);
    EXPECT_EQ(map().objectState[600], ObjectPlace::kUnknown);
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
