// World entry: the join result, the character's values, the items with their faults held to
// the tables, and the world data with its resets, map, pivot, camera and time of day.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "platform/platform.h"
#include "support/content_tree.h"
#include "support/map_fixture.h"
#include "support/message_bytes.h"
#include "ui/ui.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

using test_support::ContentTree;
using test_support::MapCellSpec;
using test_support::MessageBytes;

// ---- Message builders, field by field as the server writes them ----

struct CharacterFields {
    // CharacterValuesAreStored expects these defaults by value, so a change here needs the same
    // change there.
    int16_t hp = 61, mp = 42, sp = 53;
    int32_t level = 12;
    uint8_t stats[6] = {14, 11, 12, 13, 10, 9};  // str, int, vit, dex, mag, cha
    // The game keeps this number less 3, so the default 8 is expected back as 5.
    uint16_t statPoints = 8;
    int32_t experience = 1200, enemyKills = 3, prizeGold = 70;
    std::string homeTown = "aresden";
    std::string guild = "NONE";
    int32_t guildRank = -1, reservedArena = 2;
    uint8_t alternateDialogs = 0;
};

// The fields take 74 bytes, and the 6-byte header brings the message to the 80 that the tests pass
// as its size. A field added or widened here moves all that follow it, and the handler reads by
// the same layout.
MessageBytes CharacterMessage(const CharacterFields& f) {
    MessageBytes m(MSG_PLAYER_CHARACTER, 0);
    m.U16(static_cast<uint16_t>(f.hp)).U16(static_cast<uint16_t>(f.mp));
    m.U16(static_cast<uint16_t>(f.sp)).U32(static_cast<uint32_t>(f.level));
    // One byte per stat in the order of the array, where intelligence comes second, ahead of
    // vitality and dexterity.
    for (const uint8_t stat : f.stats) m.U8(stat);
    m.U16(f.statPoints).U32(static_cast<uint32_t>(f.experience));
    m.U32(static_cast<uint32_t>(f.enemyKills)).Zeros(4).U32(static_cast<uint32_t>(f.prizeGold));
    // Text fields have a fixed width, 10 bytes for the town and 20 for the guild, so a guild name
    // of 20 characters fills its field and leaves no room for a terminator.
    m.Text(f.homeTown, 10).Text(f.guild, 20).U32(static_cast<uint32_t>(f.guildRank));
    m.U32(static_cast<uint32_t>(f.reservedArena)).Zeros(1).U8(f.alternateDialogs);
    return m;
}

struct ItemFields {
    std::string name = "Dagger";
    int32_t count = 1;
    uint8_t kind = 1, equipPosition = 0, worn = 0;
    int16_t levelLimit = 0;
    uint8_t gender = 0;
    // Unsigned on the wire: an endurance of 65535 must come back as 65535 and not as -1.
    uint16_t endurance = 300, weight = 100;
    int16_t sprite = 1, spriteFrame = 2;
    uint8_t colour = 0;
    int16_t craftQuality = 0;
    uint32_t attribute = 0;
    int8_t bonus = 0;
    // Sent in bag records only; a warehouse record has no place for them, so values set here on a
    // stored item never reach the message.
    int16_t bagX = 40, bagY = 30;
    int8_t page = 0;
};

// The first 26 bytes, which bag and warehouse records share. The split from the body exists
// because a bag record puts its worn flag between the two, while a warehouse record goes straight
// on.
void PutItemHead(MessageBytes& m, const ItemFields& f) {
    m.Text(f.name, 20).U32(static_cast<uint32_t>(f.count)).U8(f.kind).U8(f.equipPosition);
}
// The 19 bytes shared after the head. Negative values keep their bit pattern through the unsigned
// casts: a level limit of -2 travels as 0xFFFE, and the handler has to read it as signed to get -2
// back.
void PutItemBody(MessageBytes& m, const ItemFields& f) {
    m.U16(static_cast<uint16_t>(f.levelLimit)).U8(f.gender).U16(f.endurance).U16(f.weight);
    m.U16(static_cast<uint16_t>(f.sprite)).U16(static_cast<uint16_t>(f.spriteFrame)).U8(f.colour);
    m.U16(static_cast<uint16_t>(f.craftQuality)).U32(f.attribute).U8(static_cast<uint8_t>(f.bonus));
}

// MSG_PLAYER_ITEMS with the counts as given (they may disagree with the records).
MessageBytes ItemsMessage(int8_t bagCount, const std::vector<ItemFields>& bag,
                          int16_t warehouseCount, const std::vector<ItemFields>& warehouse,
                          const std::string& spellsAndSkills = std::string(160, '\0')) {
    MessageBytes m(MSG_PLAYER_ITEMS, 0);
    // The count is one signed byte here but two bytes for the warehouse, and neither is taken from
    // the vector's size, so a test can promise more or fewer records than it sends.
    m.U8(static_cast<uint8_t>(bagCount));
    // A bag record is 50 bytes: 26 of head, 1 worn flag, 19 of body and 4 of position.
    for (const ItemFields& f : bag) {
        PutItemHead(m, f);
        m.U8(f.worn);
        PutItemBody(m, f);
        m.U16(static_cast<uint16_t>(f.bagX)).U16(static_cast<uint16_t>(f.bagY));
    }
    m.U16(static_cast<uint16_t>(warehouseCount));
    // A warehouse record is 46 bytes: head and body without a worn flag, then the page as one
    // signed byte in place of the position.
    for (const ItemFields& f : warehouse) {
        PutItemHead(m, f);
        PutItemBody(m, f);
        m.U8(static_cast<uint8_t>(f.page));
    }
    // The tail is 160 bytes, 100 of spells followed by 60 of skill levels. An empty string leaves
    // it out, which gives a message that ends after the warehouse records.
    return m.Raw(spellsAndSkills);
}

struct WorldFields {
    uint16_t objectId = 7, pivotX = 100, pivotY = 50, ownerType = 2;
    uint16_t appearance[4] = {0x0123, 0x0456, 0x0789, 0x0ABC};
    // The negative colour checks that the full 32 bits survive the trip as a signed value.
    int32_t colours[2] = {0x11223344, -5};
    int32_t status = 0x10;
    std::string map = "town";
    std::string location = "townhall";
    uint8_t dayNight = 1, weather = 0, notPlaced = 0;
    // A signed byte: -20 is sent as 0xEC and must be widened with its sign.
    int8_t priceModifier = -20;
    uint8_t admin = 0;
};

MessageBytes WorldMessage(const WorldFields& f) {
    // The fields up to the admin byte take 53 bytes, so with the 6-byte header the part before the
    // snapshot ends at 59. The two zero bytes of the empty snapshot make 61 in all. The test of
    // the cut message relies on these numbers.
    MessageBytes m(MSG_WORLD_DATA, 0);
    m.U16(f.objectId).U16(f.pivotX).U16(f.pivotY).U16(f.ownerType);
    for (const uint16_t word : f.appearance) m.U16(word);
    for (const int32_t word : f.colours) m.U32(static_cast<uint32_t>(word));
    m.U32(static_cast<uint32_t>(f.status)).Text(f.map, 10).Text(f.location, 10);
    m.U8(f.dayNight).U8(f.weather).U8(f.notPlaced).U8(static_cast<uint8_t>(f.priceModifier));
    return m.U8(f.admin).U16(0);  // an empty snapshot
}

class WorldEntryTest : public ::testing::Test {
  protected:
    // Members are initialized in the order they are declared, so the old mode is saved before the
    // body changes it, and the tree exists before game is bound to the object inside it. Moving
    // game above tree would bind it to an object not yet built.
    WorldEntryTest() : savedMode(GetScreenMode()), game(tree.game()) {
        SetScreenMode(SCREEN_MODE_800X600);
        game.mapData = std::make_unique<CMapData>(game);
        std::strcpy(game.playerName, "Aldric");
    }
    // The screen mode is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    ~WorldEntryTest() override { SetScreenMode(savedMode); }

    const int16_t savedMode;
    ContentTree tree;
    CGame& game;
};

// ---- The join ----

TEST_F(WorldEntryTest, JoinConfirmedWaitsForTheDataRefusedShows3J) {
    game.SetGameMode(MODE_WAITING_RESPONSE);
    // A size of 6 is the bare header: the sub-type alone carries the result.
    OnMsgPlayerJoinResult(game, MessageBytes(MSG_PLAYER_JOIN_RESULT, 0x1234).data(), 6);
    EXPECT_EQ(game.gameMode, MODE_WAITING_RESPONSE);  // another sub-type does nothing

    OnMsgPlayerJoinResult(game, MessageBytes(MSG_PLAYER_JOIN_RESULT, CMD_CONFIRM).data(), 6);
    EXPECT_EQ(game.gameMode, MODE_WAITING_INIT_DATA);

    // Filling the buffer first shows that the handler clears all of it: after the code "3J" every
    // remaining byte must be zero, not just the terminator.
    std::memset(game.screenCode, 'x', sizeof(game.screenCode));
    OnMsgPlayerJoinResult(game, MessageBytes(MSG_PLAYER_JOIN_RESULT, CMD_REJECT).data(), 6);
    EXPECT_EQ(game.gameMode, MODE_LOGIN_RESULT);
    EXPECT_STREQ(game.screenCode, "3J");
    EXPECT_EQ(std::string(game.screenCode, sizeof(game.screenCode)),
              "3J" + std::string(sizeof(game.screenCode) - 2, '\0'));
}

// ---- The character ----

TEST_F(WorldEntryTest, CharacterValuesAreStored) {
    // A leftover bonus from an earlier character, there to show that the message clears it.
    game.bonusDex = 9;
    CharacterFields fields;
    // Any non-zero byte counts as on: 3 is expected to be stored as 1.
    fields.alternateDialogs = 3;
    const MessageBytes message = CharacterMessage(fields);
    // Stops the test here if the builder's layout drifts, since the literal sizes 79 and 80 used
    // below and in the next test depend on it.
    ASSERT_EQ(message.size(), 80u);
    OnMsgPlayerCharacter(game, message.data(), message.size());
    EXPECT_EQ(game.hp, 61);
    EXPECT_EQ(game.mp, 42);
    EXPECT_EQ(game.sp, 53);
    EXPECT_EQ(game.level, 12);
    EXPECT_EQ(game.strength, 14);
    EXPECT_EQ(game.intelligence, 11);
    EXPECT_EQ(game.vitality, 12);
    EXPECT_EQ(game.dexterity, 13);
    EXPECT_EQ(game.magic, 10);
    EXPECT_EQ(game.charisma, 9);
    EXPECT_EQ(game.statPointsLeft, 5);
    EXPECT_EQ(game.experience, 1200);
    EXPECT_EQ(game.enemyKills, 3);
    EXPECT_EQ(game.prizeGold, 70);
    EXPECT_STREQ(game.homeTown, "aresden");
    EXPECT_STREQ(game.guildName, "");
    EXPECT_EQ(game.guildRank, -1);
    EXPECT_EQ(game.reservedArena, 2);
    EXPECT_EQ(game.alternateDialogSprites, 1);
    EXPECT_EQ(game.bonusDex, 0);  // the items message sets it again

    // A message cut short changes nothing.
    game.bonusDex = 9;
    fields.level = 99;
    // One byte short of 80. The length has to be checked before the first write, because neither
    // the level, which comes early in the message, nor the bonus, which is not in it, may change.
    OnMsgPlayerCharacter(game, CharacterMessage(fields).data(), 79);
    EXPECT_EQ(game.level, 12);
    EXPECT_EQ(game.bonusDex, 9);
}

TEST_F(WorldEntryTest, HomeTownGuildAndStatPoints) {
    struct Row {
        const char* homeTown;
        int32_t aresden, elvine, citizen, hunter;
    };
    // The town names match by their beginning and by case: "aresdenX" still counts as aresden,
    // while "aresde" and "Aresden" match nothing. The hunter names keep their side and are
    // citizens too. A name that matches nothing, the empty one included, gives no side and no
    // citizenship but does set the hunter flag.
    const Row rows[] = {
        {"aresden", 1, 0, 1, 0}, {"aresdenX", 1, 0, 1, 0}, {"arehunter", 1, 0, 1, 1},
        {"elvine", 0, 1, 1, 0},  {"elvine2", 0, 1, 1, 0},  {"elvhunter", 0, 1, 1, 1},
        {"aresde", 0, 0, 0, 1},  {"", 0, 0, 0, 1},         {"Aresden", 0, 0, 0, 1},
    };
    for (const Row& row : rows) {
        CharacterFields fields;
        fields.homeTown = row.homeTown;
        // The temporary message lives until the end of the full expression, so its data pointer
        // stays valid during the call. Storing that pointer for a later call would leave it
        // dangling.
        OnMsgPlayerCharacter(game, CharacterMessage(fields).data(), 80);
        EXPECT_EQ(game.isAresden, row.aresden) << row.homeTown;
        EXPECT_EQ(game.isElvine, row.elvine) << row.homeTown;
        EXPECT_EQ(game.isCitizen, row.citizen) << row.homeTown;
        EXPECT_EQ(game.isHunter, row.hunter) << row.homeTown;
    }

    struct GuildRow {
        std::string wire;
        const char* shown;
    };
    // Just the exact name "NONE" means no guild. In other names underscores become spaces, so
    // "NONE_" is kept and shown with a trailing space.
    const GuildRow guilds[] = {
        {"NONE", ""},
        {"Iron_Wolves_of_North", "Iron Wolves of North"},  // 20 characters, no terminator
        {"NONE_", "NONE "},
    };
    for (const GuildRow& row : guilds) {
        CharacterFields fields;
        fields.guild = row.wire;
        OnMsgPlayerCharacter(game, CharacterMessage(fields).data(), 80);
        EXPECT_STREQ(game.guildName, row.shown) << row.wire;
    }

    // The subtraction of 3 has no floor: 3 gives 0, and 0 gives -3.
    for (const auto& [wire, left] : {std::pair<uint16_t, int16_t>{3, 0}, {0, -3}, {10, 7}}) {
        CharacterFields fields;
        fields.statPoints = wire;
        OnMsgPlayerCharacter(game, CharacterMessage(fields).data(), 80);
        EXPECT_EQ(game.statPointsLeft, left) << wire;
    }
}

// ---- The items ----

TEST_F(WorldEntryTest, BagWarehouseSpellsAndSkills) {
    // Slot 3 is filled again by the new list, while warehouse slot 150 lies past the two records
    // sent and must end up empty.
    game.bagItems[3] = std::make_unique<CItem>();  // the old bag goes
    game.bankItems[150] = std::make_unique<CItem>();
    // A slot held by a request before the list arrives is released by it, even though the new bag
    // has no item there.
    HoldBagItem(game, 7, kHeldByRequest);
    // The skill object must exist beforehand for its level to be checked: the handler is expected
    // to update it along with the plain level table.
    game.skills[2] = std::make_unique<CSkill>();

    // Carries the same upgrade bits as the pendant, to show that the item's name and not its
    // attribute alone decides whether a stat bonus is given.
    ItemFields sword{.name = "LongSword", .equipPosition = 8, .worn = 1, .attribute = 0x30000000};
    ItemFields pendant{.name = "AngelicPandent(DEX)",
                       .equipPosition = 12,
                       .worn = 1,
                       .attribute = 0x30000000,
                       .bonus = 2};
    // Goes into both the bag and the warehouse below; its position lies outside the panel on the
    // left and at the bottom.
    ItemFields gold{.name = "Gold", .count = 500, .kind = 6, .bagX = -5, .bagY = 200};
    ItemFields edge{.name = "Edge", .bagX = 500, .bagY = -20};
    ItemFields stored{.name = "Shield",
                      .levelLimit = -2,
                      .endurance = 65535,
                      .bonus = -3,
                      .bagX = 99,
                      .bagY = 99,
                      .page = -1};
    // Spells take bytes 0 to 99 and skills 100 to 159, so indexes 99 and 159 test the last entry
    // of each part.
    std::string tables(160, '\0');
    tables[1] = 1;
    tables[99] = 1;
    tables[100 + 2] = 77;
    tables[100 + 59] = 100;
    const MessageBytes message =
        ItemsMessage(4, {sword, pendant, gold, edge}, 2, {stored, gold}, tables);
    OnMsgPlayerItems(game, message.data(), message.size());

    ASSERT_NE(game.bagItems[0], nullptr);
    ASSERT_NE(game.bagItems[3], nullptr);
    EXPECT_EQ(game.bagItems[4], nullptr);
    const CItem& first = *game.bagItems[0];
    EXPECT_STREQ(first.name, "LongSword");
    EXPECT_EQ(first.sprite, 1);
    EXPECT_EQ(first.spriteFrame, 2);
    EXPECT_EQ(first.endurance, 300);
    EXPECT_EQ(first.attribute, 0x30000000u);
    EXPECT_STREQ(game.bagItems[3]->name, "Edge");
    EXPECT_EQ(game.equippedItems[8], 0);
    EXPECT_EQ(game.equippedItems[12], 1);
    // -1 marks a position with nothing worn, because 0 is a valid bag slot, the one the sword has
    // here.
    EXPECT_EQ(game.equippedItems[0], -1);
    EXPECT_EQ(game.bagItemEquipped[0], 1);
    EXPECT_EQ(game.bagItemEquipped[2], 0);
    EXPECT_EQ(game.bagItemLocked[7], 0);
    // The upgrade is the top four bits of the attribute: 0x30000000 gives 3.
    EXPECT_EQ(game.bonusDex, 5);  // bonus 2 + upgrade 3
    EXPECT_EQ(game.bonusStr, 0);  // a sword with upgrade bits is no pendant
    EXPECT_EQ(game.bagOrder[3], 3);
    // 0xFF ends the drawing order where there is no item; slots 0 to 3 hold the four that were
    // sent.
    EXPECT_EQ(game.bagOrder[4], 0xFF);
    // Bag positions held to the panel.
    EXPECT_EQ(game.bagItems[2]->bagX, 0);
    // X is held to 0 to 170 and Y to -10 to 95, so Gold at (-5, 200) lands at (0, 95) and Edge at
    // (500, -20) at (170, -10).
    EXPECT_EQ(game.bagItems[2]->bagY, 95);
    EXPECT_EQ(game.bagItems[3]->bagX, 170);
    EXPECT_EQ(game.bagItems[3]->bagY, -10);
    EXPECT_EQ(game.bagItems[2]->count, 500);

    ASSERT_NE(game.bankItems[1], nullptr);
    EXPECT_EQ(game.bankItems[2], nullptr);
    EXPECT_EQ(game.bankItems[150], nullptr);
    const CItem& shield = *game.bankItems[0];
    EXPECT_STREQ(shield.name, "Shield");
    EXPECT_EQ(shield.levelLimit, -2);
    EXPECT_EQ(shield.endurance, 65535);
    EXPECT_EQ(shield.bonusValue, -3);
    EXPECT_EQ(shield.warehousePage, -1);
    // The 99 set on the shield was never sent: a stored item starts from the fixed bag place (40,
    // 30).
    EXPECT_EQ(shield.bagX, 40);
    EXPECT_EQ(shield.bagY, 30);

    EXPECT_EQ(game.learnedMagics[1], 1);
    EXPECT_EQ(game.learnedMagics[99], 1);
    EXPECT_EQ(game.skillLevels[2], 77);
    EXPECT_EQ(game.skillLevels[59], 100);
    EXPECT_EQ(game.skills[2]->level, 77);
}

// Two items worn at one position: the later one is worn, and the earlier one's worn flag goes.
TEST_F(WorldEntryTest, OfTwoItemsWornAtOnePositionTheLaterIsWorn) {
    // The apple between the rings keeps their slots apart, so the expected 2 is a bag slot and not
    // a count of worn items.
    std::vector<ItemFields> bag = {{.name = "Ring", .equipPosition = 9, .worn = 1},
                                   {.name = "Apple", .kind = 6},
                                   {.name = "Ring2", .equipPosition = 9, .worn = 1}};
    const MessageBytes message = ItemsMessage(3, bag, 0, {}, std::string(160, '\0'));
    OnMsgPlayerItems(game, message.data(), message.size());
    EXPECT_EQ(game.equippedItems[9], 2);
    EXPECT_EQ(game.bagItemEquipped[2], 1);
    EXPECT_EQ(game.bagItemEquipped[0], 0);
}

// A second list of the bag (only a faulty server sends one) takes every item away: a dialog
// that held one closes, so that none names an emptied slot (the drop's Yes would name nothing).
TEST_F(WorldEntryTest, ASecondBagListClosesTheDialogsThatHeldItsItems) {
    std::vector<ItemFields> bag(6, ItemFields{.name = "Apple", .kind = 6});
    const MessageBytes six = ItemsMessage(6, bag, 0, {}, std::string(160, '\0'));
    OnMsgPlayerItems(game, six.data(), six.size());
    // Slot 5 is the last of the six, and the shorter list that follows leaves it empty.
    OpenDropConfirm(game, 5, 400, 300);
    ASSERT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 1);
    bag.resize(2);
    const MessageBytes two = ItemsMessage(2, bag, 0, {}, std::string(160, '\0'));
    OnMsgPlayerItems(game, two.data(), two.size());
    EXPECT_EQ(game.bagItems[5], nullptr);
    EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 0);
}

// The open recipe list marks what the second list's bag holds, as after any bag change.
TEST_F(WorldEntryTest, ASecondBagListMarksTheOpenRecipeListAgain) {
    // The recipe needs one Wood. The first bag holds an apple alone, so the recipe is listed but
    // cannot be built.
    auto recipe = std::make_unique<CBuildItem>();
    std::strcpy(recipe->name, "Bow");
    std::strcpy(recipe->ingredientNames[0], "Wood");
    recipe->ingredientCounts[0] = 1;
    game.buildItems[0] = std::move(recipe);
    const MessageBytes apple =
        ItemsMessage(1, {{.name = "Apple", .kind = 6}}, 0, {}, std::string(160, '\0'));
    OnMsgPlayerItems(game, apple.data(), apple.size());
    // The dialog has to be open before the second list arrives, since the marks are made again for
    // an open recipe list.
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ASSERT_NE(game.buildableItems[0], nullptr);
    ASSERT_EQ(game.buildableItems[0]->canBuild, 0);
    const MessageBytes wood =
        ItemsMessage(1, {{.name = "Wood", .kind = 5}}, 0, {}, std::string(160, '\0'));
    OnMsgPlayerItems(game, wood.data(), wood.size());
    EXPECT_EQ(game.buildableItems[0]->canBuild, 1);
}

TEST_F(WorldEntryTest, CountsAndPositionsBeyondTheTablesAreHeld) {
    // Used in slot 49, the last of the bag table, and again in record 55, beyond it. If the later
    // record were not passed over, the rule that the later item is worn would take the position
    // away from slot 49.
    ItemFields worn{.name = "Ring", .equipPosition = 9, .worn = 1};
    // Positions 15 and 200 are both outside the equip table; 200 would also turn negative if the
    // byte were read as signed.
    ItemFields badPlace{.name = "Odd", .equipPosition = 15, .worn = 1};
    ItemFields farPlace{.name = "Odder", .equipPosition = 200, .worn = 1};
    std::vector<ItemFields> bag(60, ItemFields{.name = "Apple", .kind = 6});
    bag[0] = badPlace;
    bag[1] = farPlace;
    bag[49] = worn;
    bag[55] = worn;  // past the table: passed over
    std::vector<ItemFields> warehouse(250, ItemFields{.name = "Stone"});
    warehouse[200].name = "Last";
    std::string tables(160, '\0');
    tables[5] = 1;
    const MessageBytes message = ItemsMessage(60, bag, 250, warehouse, tables);
    OnMsgPlayerItems(game, message.data(), message.size());

    for (size_t i = 0; i < 50; ++i) ASSERT_NE(game.bagItems[i], nullptr) << i;
    EXPECT_EQ(game.bagItemEquipped[0], 0);  // no such equip position: not worn
    EXPECT_EQ(game.bagItemEquipped[1], 0);
    EXPECT_EQ(game.bagItemEquipped[49], 1);
    EXPECT_EQ(game.equippedItems[9], 49);
    // An index written for a bad position would show as 0 or 1 in one of the entries.
    for (const int32_t index : game.equippedItems) EXPECT_TRUE(index == -1 || index == 49);
    // The warehouse count still stands behind all 60 bag records.
    for (size_t i = 0; i < 201; ++i) ASSERT_NE(game.bankItems[i], nullptr) << i;
    EXPECT_STREQ(game.bankItems[200]->name, "Last");
    // The spell bytes stand behind all 250 warehouse records, so records that find no slot must
    // still be read past, not skipped by ending early.
    EXPECT_EQ(game.learnedMagics[5], 1);

    struct Row {
        const char* name;
        MessageBytes message;
        size_t bagItems, bankItems;
    };
    // A negative count means no records, and reading goes on with the next part: after a bag count
    // of -1 the one warehouse record still arrives. When five records are promised and two sent,
    // the two whole ones are kept.
    const Row rows[] = {
        {"negative bag count", ItemsMessage(-1, {}, 1, {ItemFields{}}), 0, 1},
        {"negative warehouse count", ItemsMessage(1, {ItemFields{}}, -1, {}), 1, 0},
        {"more records promised than sent",
         ItemsMessage(5, {ItemFields{}, ItemFields{}}, 0, {}, ""), 2, 0},
        {"the header only", MessageBytes(MSG_PLAYER_ITEMS, 0), 0, 0},
    };
    // The rows run on one game, so the exact counts also show that each message empties the old
    // tables first, even one that is nothing but a header.
    for (const Row& row : rows) {
        std::memset(game.learnedMagics, 9, sizeof(game.learnedMagics));
        OnMsgPlayerItems(game, row.message.data(), row.message.size());
        size_t bagItems = 0;
        size_t bankItems = 0;
        for (const auto& item : game.bagItems) bagItems += item != nullptr;
        for (const auto& item : game.bankItems) bankItems += item != nullptr;
        EXPECT_EQ(bagItems, row.bagItems) << row.name;
        EXPECT_EQ(bankItems, row.bankItems) << row.name;
    }
    // Without its spell and skill bytes a message leaves them as they were.
    EXPECT_EQ(game.learnedMagics[0], 9);
}

// ---- The world data ----

TEST_F(WorldEntryTest, PivotPlayerAndCameraBySize) {
    struct Row {
        int16_t screenMode;
        int32_t viewX, viewY;
    };
    // The player stands at tile (119, 67), and a tile is 32 pixels. X is the player's place less
    // half the screen width: 119 * 32 - 400 = 3408 at 800x600. Y is 67 * 32 = 2144 less 304, 224
    // or 416 for the three sizes, which is not exactly half the height.
    const Row rows[] = {
        {SCREEN_MODE_800X600, 3408, 1840},
        {SCREEN_MODE_640X480, 3488, 1920},
        {SCREEN_MODE_1024X768, 3296, 1728},
    };
    for (const Row& row : rows) {
        SetScreenMode(row.screenMode);
        const MessageBytes message = WorldMessage({});
        OnMsgWorldData(game, message.data(), message.size());
        EXPECT_EQ(game.gameMode, MODE_IN_WORLD);
        EXPECT_TRUE(game.mapData->hasWindow);
        EXPECT_EQ(game.mapData->pivotX, 100);
        EXPECT_EQ(game.mapData->pivotY, 50);
        // The player's tile is the pivot plus a fixed offset of 19 across and 17 down, the same in
        // every screen mode.
        EXPECT_EQ(game.playerX, 119);
        EXPECT_EQ(game.playerY, 67);
        EXPECT_EQ(game.playerDirection, 5);
        EXPECT_EQ(game.viewX, row.viewX) << row.screenMode;
        // The camera and its target start equal, so the view does not slide into place on entry.
        EXPECT_EQ(game.viewTargetX, row.viewX) << row.screenMode;
        EXPECT_EQ(game.viewY, row.viewY) << row.screenMode;
        EXPECT_EQ(game.viewTargetY, row.viewY) << row.screenMode;
    }
}

TEST_F(WorldEntryTest, ThePlayersLookMapPlaceAndPrices) {
    // Style 1 calls for the small icon bar; the next test leaves the style at 0 and gets the other
    // bar.
    game.hudStyle = 1;
    game.newsRequested = 1;
    WorldFields fields;
    fields.admin = 2;
    // The combat bits are the top four of the second word, as in every motion record; the
    // first word's top bits say nothing of it.
    fields.appearance[1] = 0x1000;
    const MessageBytes message = WorldMessage(fields);
    OnMsgWorldData(game, message.data(), message.size());
    EXPECT_EQ(game.playerObjectId, 7);
    EXPECT_EQ(game.playerType, 2);
    EXPECT_EQ(game.playerAppearance[1], 0x1000);
    EXPECT_EQ(game.playerAppearance[3], 0x0ABC);
    EXPECT_EQ(game.playerColours[0], 0x11223344);
    EXPECT_EQ(game.playerColours[1], -5);
    EXPECT_EQ(game.playerStatus, 0x10);
    EXPECT_STREQ(game.mapName, "town");
    EXPECT_STREQ(game.locationName, "townhall");
    EXPECT_EQ(game.shopPriceModifier, -20);
    EXPECT_EQ(game.playerAdminByte, 2);
    EXPECT_EQ(game.combatMode, 1);
    EXPECT_EQ(game.dialogOpen[DLG_SMALL_ICON_BAR], 1);
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 0);
    EXPECT_EQ(game.newsRequested, 0);
    EXPECT_EQ(game.backgroundDirty, 1);
    EXPECT_EQ(game.mapIndex, -1);  // a code without a guide map
    EXPECT_EQ(game.dialogs[DLG_GUIDE_MAP].width, -1);
    // The code "town" has no display name, so the line shows the code itself.
    EXPECT_STREQ(game.lowerEventLines[5].text, "This is town.");

    fields.map = "aresden";
    // The words are now the other way round: all top bits set in the first and none in the second,
    // so combat mode has to go from 1 back to 0.
    fields.appearance[0] = 0xF000;
    fields.appearance[1] = 0x0FFF;
    const MessageBytes town = WorldMessage(fields);
    OnMsgWorldData(game, town.data(), town.size());
    EXPECT_EQ(game.mapIndex, 11);
    EXPECT_STREQ(game.mapDisplayName, "Aresden City");
    EXPECT_EQ(game.dialogs[DLG_GUIDE_MAP].width, 128);
    EXPECT_EQ(game.dialogs[DLG_GUIDE_MAP].height, 128);
    EXPECT_EQ(game.combatMode, 0);
    EXPECT_STREQ(game.lowerEventLines[5].text, "This is Aresden City.");
}

TEST_F(WorldEntryTest, ThePlaceLeftBehindIsReset) {
    // Every value set from here on differs from its reset state, so a reset that is left out shows
    // up as a failure below.
    game.marketSetupActive = 1;
    game.OpenDialogBox(DLG_SHOP, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_NPC_TALK, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    game.effects[4] = std::make_unique<CEffect>();
    game.floatingTexts[9] = std::make_unique<CMsg>(1, "hello", 0);
    game.weatherParticles[599].x = 12;
    game.guildNameCache[3].rank = 2;
    game.guideMapMarkers.push_back({});
    game.allEksEvents[1] = 1;
    game.unconfirmedCommands = 4;
    game.pendingTarget = 8;
    game.restartCountdown = 10;
    game.lookObjectId = 55;
    const MessageBytes message = WorldMessage({});
    OnMsgWorldData(game, message.data(), message.size());
    EXPECT_EQ(game.marketSetupActive, 0);
    EXPECT_EQ(game.dialogOpen[DLG_SHOP], 0);
    EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK], 0);
    // Dialogs tied to the place close, but the inventory belongs to the player and stays open.
    EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 1);
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 1);  // bar style 0
    EXPECT_EQ(game.effects[4], nullptr);
    EXPECT_EQ(game.floatingTexts[9], nullptr);
    EXPECT_EQ(game.weatherParticles[599].x, 0);
    // A rank of -1 marks an unused cache entry; 0 would not do as the empty value here.
    EXPECT_EQ(game.guildNameCache[3].rank, -1);
    EXPECT_TRUE(game.guideMapMarkers.empty());
    EXPECT_EQ(game.allEksEvents[1], 0);
    EXPECT_EQ(game.unconfirmedCommands, 0);
    // -1 means no target and, on the next line, no countdown running.
    EXPECT_EQ(game.pendingTarget, -1);
    EXPECT_EQ(game.restartCountdown, -1);
    EXPECT_EQ(game.lookObjectId, 0);
    EXPECT_EQ(game.currentCommand, MOTION_STOP);
}

TEST_F(WorldEntryTest, TimeOfDayAndWeather) {
    struct Row {
        uint8_t dayNight, weather;
        uint8_t mode;
        // The 7 is a value the handler does not write itself, so finding it again proves the flag
        // was left alone.
        int32_t isNight;  // starting from 7
    };
    // Bytes 2 and 3 both give night. With 3 the weather byte sets the flag: 2 clears it, 4 and 6
    // set it. An unknown byte such as 9 is stored as it came and leaves the flag untouched.
    const Row rows[] = {
        {1, 0, DAYNIGHT_DAY, 0},   {2, 2, DAYNIGHT_NIGHT, 0}, {3, 2, DAYNIGHT_NIGHT, 0},
        {3, 4, DAYNIGHT_NIGHT, 1}, {3, 6, DAYNIGHT_NIGHT, 1}, {9, 5, 9, 7},
    };
    for (const Row& row : rows) {
        game.isNight = 7;
        WorldFields fields;
        fields.dayNight = row.dayNight;
        fields.weather = row.weather;
        const MessageBytes message = WorldMessage(fields);
        OnMsgWorldData(game, message.data(), message.size());
        EXPECT_EQ(dayNightMode, row.mode) << int{row.dayNight} << " " << int{row.weather};
        EXPECT_EQ(game.isNight, row.isNight) << int{row.dayNight} << " " << int{row.weather};
        EXPECT_EQ(game.mapEnvironment, row.weather);
    }
    // A global that outlives the fixture, and the last row left it at 9, so it is set back for
    // later tests.
    dayNightMode = DAYNIGHT_DAY;
}

TEST_F(WorldEntryTest, TheBeginnerZoneGreets) {
    WorldFields fields;
    fields.map = "aresden";
    // Builds the message twice, once for the bytes and once for the size; both calls see the same
    // fields, so the two agree.
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    EXPECT_STREQ(game.bannerText, "");
    fields.map = "default";  // shown as "Beginner Zone"
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    EXPECT_STREQ(game.mapDisplayName, "Beginner Zone");
    EXPECT_STREQ(game.bannerText, "Bienvenidos a Kestrovia Solvaine");
    EXPECT_EQ(game.bannerSeconds, 5);
}

TEST_F(WorldEntryTest, TheMapReplacesTheWholeGrid) {
    // The first number of a cell is its tile sprite and the third its object sprite, as the checks
    // on the small map show.
    const auto walkable = [](int, int) { return MapCellSpec{3, 0, 0, 0, 0}; };
    tree.Write("mapdata/big.amd", test_support::EncodeMap(20, 20, walkable));
    tree.Write("mapdata/small.amd", test_support::EncodeMap(4, 4, [](int x, int y) {
                   // The casts are needed because the conditional yields an int, and braces refuse
                   // to narrow it to 16 bits.
                   return MapCellSpec{static_cast<int16_t>(x == 1 && y == 1 ? 1000 : 5), 0,
                                      static_cast<int16_t>(x == 2 ? -7 : 0), 0, 0};
               }));
    WorldFields fields;
    fields.map = "big";
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    ASSERT_EQ(game.mapData->mapSizeX, 20);
    EXPECT_EQ(game.mapData->staticCells[10][10].walkable, 1);

    // A smaller map: nothing of the bigger one shows past its edge. Sprite numbers outside the
    // tile table are kept as they are.
    fields.map = "small";
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    EXPECT_EQ(game.mapData->mapSizeX, 4);
    EXPECT_EQ(game.mapData->staticCells[3][3].walkable, 1);
    EXPECT_EQ(game.mapData->staticCells[1][1].tileSprite, 1000);
    // The first index is x and the second y: the object was put in the column x == 2.
    EXPECT_EQ(game.mapData->staticCells[2][0].objectSprite, -7);
    EXPECT_EQ(game.mapData->staticCells[4][4].walkable, 0);
    EXPECT_EQ(game.mapData->staticCells[10][10].walkable, 0);
    EXPECT_EQ(game.mapData->staticCells[10][10].tileSprite, 0);

    // A missing map still enters the world, on blocked ground, and says which file it missed.
    game.SetGameMode(MODE_WAITING_INIT_DATA);
    fields.map = "nowhere";
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    EXPECT_EQ(game.gameMode, MODE_IN_WORLD);
    EXPECT_EQ(game.mapData->staticCells[0][0].walkable, 0);
    // This cell held -7 in the small map, so the 0 shows that a failed load clears the old grid
    // too.
    EXPECT_EQ(game.mapData->staticCells[2][0].objectSprite, 0);
    const auto& debug = tree.host().DebugTexts();
    ASSERT_FALSE(debug.empty());
    // The path is reported with a backslash, although the tree writes its files with forward
    // slashes.
    EXPECT_NE(debug.back().find("mapdata\\nowhere.amd"), std::string::npos) << debug.back();

    // A code that names no file the client may open: the same, right after a map that loaded,
    // and nothing of that map's size is kept either.
    fields.map = "big";
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    ASSERT_EQ(game.mapData->mapSizeX, 20);
    // "big" loads from the map folder, so it is the step up to the parent folder that makes this
    // code unacceptable, and no file is opened for it.
    fields.map = "../big";
    OnMsgWorldData(game, WorldMessage(fields).data(), WorldMessage(fields).size());
    EXPECT_EQ(game.mapData->staticCells[10][10].walkable, 0);
    EXPECT_EQ(game.mapData->mapSizeX, 0);
    EXPECT_EQ(game.mapData->mapSizeY, 0);
    EXPECT_EQ(game.gameMode, MODE_IN_WORLD);
}

TEST_F(WorldEntryTest, AWorldDataMessageCutBeforeItsSnapshotIsDropped) {
    game.SetGameMode(MODE_WAITING_INIT_DATA);
    game.marketSetupActive = 1;
    const MessageBytes message = WorldMessage({});
    // Drops the admin byte, the last one before the snapshot. The market flag still being 1 shows
    // that the length is checked before any of the old place is reset.
    OnMsgWorldData(game, message.data(), 58);
    EXPECT_EQ(game.gameMode, MODE_WAITING_INIT_DATA);
    EXPECT_EQ(game.marketSetupActive, 1);
    // Up to its snapshot it is whole: entered with no snapshot at all.
    OnMsgWorldData(game, message.data(), 59);
    EXPECT_EQ(game.gameMode, MODE_IN_WORLD);
}

}  // namespace
