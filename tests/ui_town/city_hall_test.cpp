// The city hall: the menu's bands (drawn and clicked by conditions that differ on purpose), the
// item pages, the citizenship answer, the quest cancel pages and the teleport list with its
// refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;
using test_support::TextDrawLog;

// Every test starts with the city hall open. Clicks go through the common click dispatch and draws
// through the dialog's row in the table, so the tests also cover how the dialog is registered.
// Pages are mostly chosen by writing the box's mode directly.
class CityHallTest : public ::testing::Test {
  protected:
    // Opening the dialog may queue messages; the last call takes them out, so a test that counts
    // what was sent sees only its own clicks.
    CityHallTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        game.level = 60;
        game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
        f.Sent();
    }

    CDialogBox& Box() { return game.dialogs[DLG_CITY_HALL]; }
    // Offsets count from the box's corner, so the numbers in the tests hold wherever the box
    // stands on the screen.
    void Click(int x, int y) { DispatchDialogClick(game, Box().x + x, Box().y + y); }
    void Draw(int x, int y) {
        DialogRowOf(DLG_CITY_HALL)->draw(game, Box().x + x, Box().y + y, 0, 0);
    }
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const test_support::DecodedMessage& m : f.Sent()) names.push_back(m.name);
        return names;
    }

    // Must stay declared before game: members are initialised in the order of declaration, and the
    // reference below is taken from this fixture.
    DialogFixture f;
    CGame& game = f.game();
};

// Each case draws the menu and then clicks it, because the click may change the page or close the
// dialog. Colour and effect are checked separately: a row may be white and still work, or
// highlighted and refuse.
TEST_F(CityHallTest, MenuBandsDrawAndClickByTheirOwnConditions) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t isHunter;
        int32_t crusade;
        const char* row;
        // True expects the row in colour 255, 200, 0 and false in white. It says nothing about
        // what the click does.
        bool drawnAvailable;
        int clickY;
        int16_t modeAfter;  // -1: the city hall is closed after the click
    };
    // The cases sit on both sides of a limit. At level 100 a combatant's click on the play mode
    // row gives page 9, at 101 the page stays 0, while isHunter set to 1 opens it at 150.
    const Case cases[] = {
        {"combatant at 100 opens the play mode", 100, 0, 0, "Change the play mode.", false, 180, 9},
        {"combatant at 101 does not", 101, 0, 0, "Change the play mode.", false, 180, 0},
        {"civilian of any level does", 150, 1, 0, "Change the play mode.", true, 180, 9},
        {"Dark Knight items drawn at 190, refused", 190, 0, 0, "Take the Dk's items.", true, 265,
         0},
        {"Dark Knight items at the cap", 200, 0, 0, "Take the Dk's items.", true, 265, 12},
        {"teleports during a crusade: drawn white, asked", 60, 0, 1, "Teleport List", false, 200,
         10},
        {"crusade mode outside a crusade does nothing", 60, 0, 0, "Crusade mode", false, 230, 0},
        {"trade items at level 50: drawn white, opens", 50, 0, 0, "Trade Items", false, 250, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.level = c.level;
        game.isHunter = c.isHunter;
        game.crusadeActive = c.crusade;
        // Opened again for each case because a click may have closed it. The mode is then written
        // by hand, so the page reached by the case before cannot carry over.
        game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
        Box().mode = 0;
        // A new log for each case, so a row drawn in the case before cannot satisfy this one.
        TextDrawLog texts(game.display);
        Draw(0, 0);
        EXPECT_TRUE(c.drawnAvailable ? texts.DrawnIn(c.row, 255, 200, 0)
                                     : texts.DrawnIn(c.row, 255, 255, 255));
        Click(100, c.clickY);
        if (c.modeAfter < 0) {
            EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
        } else {
            EXPECT_EQ(Box().mode, c.modeAfter);
        }
        // The trade row closes the city hall and opens this dialog. It is closed, and the sent
        // messages dropped, so that a case leaves nothing behind.
        game.CloseDialogBox(DLG_TRADES);
        f.Sent();
    }
}

// Counts how often each label is drawn. A second copy thickens the text, which is expected on page
// 11 alone; a row drawn by two overlapping conditions would show up here as 2.
TEST_F(CityHallTest, MenuRowsAreDrawnOnceAndOnlyTheItemConfirmationThickensItsLabel) {
    struct Case {
        const char* name;
        int16_t page;
        const char* label;
        size_t copies;
    };
    const Case cases[] = {
        {"city hall menu", 0, "Citizenship request.", 1},
        {"officer menu", 20, "Teleport List", 1},
        {"hero items", 7, "Hero's Cape (EK 300)", 1},
        {"edition hero items", 21, "Solvaine Hero Helm", 1},
        {"Dark Knight items", 12, "Dark Mage Robe", 1},
        {"item confirmation", 11, "Hero's Cape (EK 300)", 2},
    };
    // The first case looks for the citizenship request, so the player must not be a citizen yet.
    game.isCitizen = 0;
    // Page 11 shows this text as its label. A click on an item list normally fills it; here the
    // page is set directly, so the test has to write it.
    std::snprintf(game.heroItemScratch, sizeof game.heroItemScratch, "Hero's Cape (EK 300)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().mode = c.page;
        TextDrawLog texts(game.display);
        Draw(0, 0);
        size_t copies = 0;
        // The whole line must equal the label, so a longer text that merely contains it is not
        // counted.
        for (const TextDrawLog::Line& line : texts.lines) copies += line.text == c.label ? 1 : 0;
        EXPECT_EQ(copies, c.copies);
    }
}

// At y 242 the trade band and the crusade band both take the click, so one click opens two dialogs
// and closes the city hall. The list kind starts at 0 so that the 5 can only come from the click.
TEST_F(CityHallTest, TheOverlapOfTradeAndCrusadeBandsDoesBoth) {
    game.crusadeActive = 1;
    game.tradeListKind = 0;
    Click(100, 242);
    EXPECT_EQ(game.tradeListKind, 5);
    EXPECT_EQ(game.dialogOpen[DLG_TRADES], 1);
    EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 1);
    EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
}

TEST_F(CityHallTest, QuestListAsksForTheOffersAndTeleportListForTheList) {
    Click(100, 150);
    EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
    EXPECT_EQ(game.dialogOpen[DLG_QUEST_OFFERS], 1);
    const std::vector<test_support::DecodedMessage> chat = f.Sent();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].name, "MSG_CHAT");
    EXPECT_NE(chat[0].body.find(Hex("2f676574717565737473")), std::string::npos);  // "/getquests"

    // The officer menu asks for the teleports without citizenship.
    game.isCitizen = 0;
    // The quest click above closed the dialog, so it has to be opened again before the officer
    // menu can be clicked.
    game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
    Box().mode = 20;
    Click(100, 130);
    EXPECT_EQ(Box().mode, 10);
    // A count of -1 means that a list has been asked for and has not arrived yet, which differs
    // from 0, an empty list.
    EXPECT_EQ(game.teleportCount, -1);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so a missing or additional byte fails as well as a wrong one.
    EXPECT_EQ(sent[0].body, Hex("77ac0000 0000 57696c6c69616d00 202020202020202020202020"));
}

// Each case sets the page and the player's figures, clicks once, and checks the page after and
// that at most one message went out.
TEST_F(CityHallTest, ItemPagesSendTheirNumbers) {
    struct Case {
        const char* name;
        int16_t page;
        int32_t kills, contribution;
        uint8_t strength, magic;
        int clickY;
        const char* sent;  // null: nothing; the page after is given
        int16_t pageAfter;
    };
    // A click has one of three results: the confirmation page 11 with nothing sent, a command sent
    // at once with the page back at 0, or a refusal that leaves the page as it was.
    const Case cases[] = {
        // Hero items go through the confirmation page with the label.
        {"cape with 300 kills", 7, 300, 0, 0, 0, 105, nullptr, 11},
        {"helm without contribution", 7, 300, 5, 0, 0, 130, nullptr, 7},
        // Strength 39..129: the hammer's row is not drawn yet asks for item 8.
        {"hidden hammer", 12, 0, 0, 60, 0, 80, "40ac", 0},
        {"wand for anyone", 12, 0, 0, 0, 0, 130, "40ac", 0},
        {"robe without magic", 12, 0, 0, 0, 50, 205, nullptr, 12},
        // The edition items ask for 20,000 kills; with fewer the page takes no click.
        {"edition item short of kills", 21, 19999, 0, 0, 0, 105, nullptr, 21},
        {"edition item", 21, 20000, 0, 0, 0, 105, nullptr, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().mode = c.page;
        // All four figures are written for every case, so none is inherited from the one before.
        game.enemyKills = c.kills;
        game.contribution = c.contribution;
        game.strength = c.strength;
        game.magic = c.magic;
        Click(100, c.clickY);
        EXPECT_EQ(Box().mode, c.pageAfter);
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        if (c.sent == nullptr) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            // The body is text with two hex digits to a byte. Position 8 skips the first four
            // bytes, and the next four digits are the command, low byte first: "40ac" is 0xac40.
            EXPECT_EQ(sent[0].body.substr(8, 4), c.sent);
        }
    }
    // Confirming an edition item sends it and goes back to its list; "No" does the same.
    Box().mode = 21;
    // This click relies on the 20,000 kills left by the last case of the table; with fewer, page
    // 21 would not react.
    Click(100, 105);
    EXPECT_STREQ(game.heroItemScratch, "Solvaine Hero Helm");
    Click(40, 300);
    EXPECT_EQ(Box().mode, 21);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "67ac");       // the hero item command
    // Digits 22 to 29 are bytes 11 to 14, a number with its low byte first: 65000000 is 0x65,
    // which is 101.
    EXPECT_EQ(sent[0].body.substr(22, 8), "65000000");  // item 101
    Box().mode = 7;
    game.enemyKills = 300;
    Click(100, 105);
    // The page to go back to depends on the list the item came from: 21 above, 7 here.
    Click(160, 300);
    EXPECT_EQ(Box().mode, 7);
}

TEST_F(CityHallTest, CitizenshipAnswerSetsThePageAndTheTown) {
    // The page is kept and restored around the request, so the answer meets the page the test
    // chose and not the one the request leaves.
    const auto answer = [&](const std::string& hex) {
        // Each answer's request is sent first, from the citizenship offer.
        const int16_t page = Box().mode;
        Box().mode = 1;
        Click(40, 300);
        Box().mode = page;
        // After the id come two bytes of result, low byte first, and then the town's name: "0100"
        // accepts and leads to page 3, "0000" refuses and leads to page 4.
        const std::string bytes = test_support::BytesOfHex("31dc0000" + hex);
        OnMsgCitizenshipResult(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                               static_cast<uint32_t>(bytes.size()));
    };
    game.isCitizen = 0;
    Box().mode = 2;
    answer("0000 656c76696e6500000000");  // refused: nothing changes but the page
    EXPECT_EQ(Box().mode, 4);
    EXPECT_EQ(game.isCitizen, 0);
    answer("0100 656c76696e6532000000");  // "elvine2": a prefix of the second town
    EXPECT_EQ(Box().mode, 3);
    EXPECT_STREQ(game.homeTown, "elvine2");
    EXPECT_EQ(game.isCitizen, 1);
    EXPECT_EQ(game.isElvine, 1);
    answer("0100 61726573");  // cut short: ignored
    EXPECT_STREQ(game.homeTown, "elvine2");
    Box().mode = 2;
    answer("0200 6172657364656e000000");  // neither result
    EXPECT_EQ(Box().mode, 2);
}

TEST_F(CityHallTest, QuestCancelListChoosesOnlySlotsInUse) {
    // A target type other than 0 marks the slot as used. Only slot 1 is filled, so the row of slot
    // 0 must ignore its click.
    game.questSlots[1].targetType = 30;
    Box().mode = 13;
    Click(100, 105);  // slot 0 is empty
    EXPECT_EQ(Box().mode, 13);
    Click(100, 135);
    EXPECT_EQ(Box().mode, 8);
    // The choice is kept counting from 1: slot index 1 becomes 2, and the same 2 goes out in the
    // command below.
    EXPECT_EQ(Box().values[0], 2);
    TextDrawLog texts(game.display);
    Draw(0, 0);
    EXPECT_TRUE(texts.Has("Item Reward Quest?"));
    Click(40, 300);
    EXPECT_EQ(Box().mode, 0);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "35ac");
    EXPECT_EQ(sent[0].body.substr(22, 8), "02000000");
}

// A teleport list of count records as the server sends it, each named by its index.
std::string TeleportList(int32_t count, const std::vector<std::pair<int, int>>& flags) {
    // Builds six bytes of header, a four byte count and 28 bytes for each record. The count is
    // independent of the number of records, so a test can make them disagree.
    std::string hex = "33dc0000 0000";
    char number[16];
    // "%08x" prints the high byte first but the message holds the low byte first, so the bytes are
    // swapped: 3 becomes "03000000" and -5 becomes "fbffffff".
    std::snprintf(number, sizeof number, "%08x", __builtin_bswap32(static_cast<uint32_t>(count)));
    hex += number;
    for (size_t k = 0; k < flags.size(); ++k) {
        // The record's number is its index plus 7, so a reply that carried the row instead of the
        // number would be noticed.
        std::snprintf(number, sizeof number, "%08x",
                      __builtin_bswap32(static_cast<uint32_t>(k + 7)));
        hex += number;
        hex += "6d6170";  // "map" and its index
        std::snprintf(number, sizeof number, "%02x", static_cast<unsigned>('0' + k % 10));
        hex += number;
        hex += "000000000000 01000000 02000000 e8030000";
        // The first flag lists the record under the event prices, with its cost; the second lists
        // it under the events, without a cost. With neither it is a normal teleport.
        std::snprintf(number, sizeof number, "%02x%02x", flags[k].first, flags[k].second);
        hex += number;
    }
    return test_support::BytesOfHex(hex);
}

TEST_F(CityHallTest, TeleportListRowsByGroupAndTheChoice) {
    const auto receive = [&](const std::string& bytes) {
        game.teleportCount = -1;  // each list's request waits
        OnMsgTeleportList(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size()));
    };
    Box().mode = 10;
    receive(TeleportList(3, {{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(game.teleportCount, 3);
    TextDrawLog texts(game.display);
    Draw(0, 0);
    for (const auto& [text, top] : std::vector<std::pair<std::string, int>>{
             {"map0 - Cost : 1000", 75}, {"map1 - Cost : 1000", 165}, {"map2", 255}}) {
        SCOPED_TRACE(text);
        const TextDrawLog::Line* line = texts.Find(text);
        // Stops the test here if the row is missing, since the next line reads through the
        // pointer.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->y, Box().y + top);
    }
    // The row drawn at 165 is record 1, whose number is 1 + 7 = 8, the value in the message below.
    Click(100, 170);
    EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Hex("78ac0000 0000 08000000"));

    // Counts that pass the records sent keep only the whole records, at most 37; a list with
    // only event prices still heads its empty normal group.
    struct Case {
        const char* name;
        int32_t count;
        size_t records;
        int32_t kept;
    };
    // Count 9 with two records keeps 2, count 40 with forty records keeps 37, and a negative count
    // keeps none although a record follows.
    for (const Case& c : {Case{"none", 0, 0, 0}, Case{"forty", 40, 40, 37},
                          Case{"count past the bytes", 9, 2, 2}, Case{"negative", -5, 1, 0}}) {
        SCOPED_TRACE(c.name);
        receive(TeleportList(c.count, std::vector<std::pair<int, int>>(c.records, {1, 0})));
        EXPECT_EQ(game.teleportCount, c.kept);
    }
    game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
    Box().mode = 10;
    texts.Clear();
    Draw(0, 0);
    // The last case above left the count at 0, and that is what brings up this text.
    EXPECT_TRUE(texts.Has("There is no area that you can teleport."));
    receive(TeleportList(2, {{1, 0}, {1, 1}}));
    texts.Clear();
    Draw(0, 0);
    EXPECT_TRUE(texts.Has("Normal teleports"));
    EXPECT_TRUE(texts.Has("Event Price Teleports"));
    EXPECT_TRUE(texts.Has("map1 - Cost : 1000"));
    EXPECT_TRUE(texts.Has("map1"));  // both flags: listed in both event groups
    // Normal destinations only: the event groups, empty, have no heading.
    receive(TeleportList(2, {{0, 0}, {0, 0}}));
    texts.Clear();
    Draw(0, 0);
    EXPECT_TRUE(texts.Has("Normal teleports"));
    EXPECT_FALSE(texts.Has("Event Price Teleports"));
    EXPECT_FALSE(texts.Has("Event Teleports"));
}

TEST_F(CityHallTest, TeleportRefusalsNameTheirReason) {
    // The reason follows the header as two bytes, low byte first. The fourth call below gives only
    // one byte and must add no notice, so three are expected, in the order received.
    const auto refuse = [&](const std::string& hex) {
        const std::string bytes = test_support::BytesOfHex("34dc0000 0000" + hex);
        OnMsgTeleportRefused(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
    };
    refuse("0100");
    refuse("0600");
    refuse("0700");
    refuse("00");  // cut short: nothing
    EXPECT_EQ(f.Notices(), (std::vector<std::string>{"Your level is too low to go to the area.",
                                                     "You need more gold to teleport.",
                                                     ".........................."}));
}

}  // namespace
