// The quest list of the quest files, the server's quest offers and the character's own quests
// with the tracker: their rows, pages, requests and the lists the server sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "features/features.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "net/notify_quests.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;
using test_support::TextDrawLog;

// A fixed-width text field in hex.
std::string Field(const std::string& text, size_t width) {
    std::string hex;
    for (size_t i = 0; i < width; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x",
                      i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
        hex += byte;
    }
    return hex;
}
std::string Le16(int value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x", value & 0xFF, (value >> 8) & 0xFF);
    return hex;
}
std::string Le32(int32_t value) {
    return Le16(value & 0xFFFF) + Le16((value >> 16) & 0xFFFF);
}

struct Offer {
    int id;
    const char* mob;
    const char* map;
    int kills;
    const char* reward;
};
std::string OfferRecord(const Offer& o) {
    return Le16(o.id) + Field(o.mob, 21) + Field("x", 12) + Field(o.map, 12) + Le32(o.kills) +
           Le32(0) + Field(o.reward, 21);
}

struct Own {
    int id;
    const char* mob;
    int current, kills;
    const char* reward;
    int active, completed;
};
std::string OwnRecord(const Own& o) {
    return Le16(o.id) + Field(o.mob, 21) + Field("x", 12) + Field("huntmap", 12) + Le32(o.current) +
           Le32(o.kills) + Le32(0) + Field(o.reward, 21) + Le16(o.active) + Le16(o.completed);
}

class QuestDialogsTest : public ::testing::Test {
  protected:
    QuestDialogsTest() { game.display.Init(true, false, false); }  // a surface for the texts
    void Body(void (*handler)(CGame&, const uint8_t*, uint32_t), const std::string& hex) {
        const std::string bytes = test_support::BytesOfHex(hex);
        handler(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                static_cast<uint32_t>(bytes.size()));
    }
    // The count the message names: that of the records unless given.
    static constexpr int kRecordCount = INT32_MIN;
    // The list is asked for as every opener asks ("/getquests", then the dialog opened or
    // raised); then its answer comes.
    void AskForOffers() { AskForQuestOffers(game); }
    void Offers(const std::vector<Offer>& offers, int count = kRecordCount) {
        AskForOffers();
        OffersAnswer(offers, count);
    }
    void OffersAnswer(const std::vector<Offer>& offers, int count = kRecordCount) {
        std::string hex = Le16(count == kRecordCount ? static_cast<int>(offers.size()) : count);
        for (const Offer& o : offers) hex += OfferRecord(o);
        Body(OnMsgQuestOffers, hex);
    }
    void OwnQuests(const std::vector<Own>& quests, int count = kRecordCount) {
        std::string hex = Le16(count == kRecordCount ? static_cast<int>(quests.size()) : count);
        for (const Own& o : quests) hex += OwnRecord(o);
        Body(OnMsgCharacterQuests, hex);
    }
    // The texts a dialog draws with the mouse at (x, y) of the dialog.
    std::vector<std::string> Texts(int id, int x = 0, int y = 0) {
        TextDrawLog texts(game.display);
        const CDialogBox& box = game.dialogs[id];
        DialogRowOf(id)->draw(game, box.x + x, box.y + y, 0, 0);
        std::vector<std::string> lines;
        for (const TextDrawLog::Line& line : texts.lines) {
            if (std::find(lines.begin(), lines.end(), line.text) == lines.end()) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    void Click(int id, int x, int y) {
        DispatchDialogClick(game, game.dialogs[id].x + x, game.dialogs[id].y + y);
    }
    std::vector<std::string> SentBodies() {
        std::vector<std::string> bodies;
        for (const test_support::DecodedMessage& m : f.Sent()) {
            bodies.push_back(m.name + " " + m.body);
            EXPECT_TRUE(m.name.rfind("MSG_QUEST_", 0) != 0 || m.keyByte == 0) << m.name;
        }
        return bodies;
    }

    DialogFixture f;
    CGame& game = f.game();
};

// ---- The quest list ----

void SetQuest(CGame& game, int slot, int16_t side, int16_t minLevel, int16_t maxLevel,
              int16_t statCode, const char* reward) {
    CQuestDefinition& q = game.questRecords[slot];
    q.number = static_cast<int16_t>(slot);
    q.side = side;
    q.minLevel = minLevel;
    q.maxLevel = maxLevel;
    q.statCode = statCode;
    q.targetType = 10;
    q.contribution = 40;
    std::snprintf(q.mapName, sizeof q.mapName, "huntmap");
    std::snprintf(q.rewardText, sizeof q.rewardText, "%s", reward);
}

TEST_F(QuestDialogsTest, QuestListRowsByTownLevelAndStatCode) {
    SetQuest(game, 110, 1, 10, 30, 0, "Aresden sword");
    SetQuest(game, 120, 2, 10, 30, 0, "Elvine sword");
    SetQuest(game, 130, 1, 31, 60, 0, "Higher sword");
    SetQuest(game, 210, 1, 10, 30, 4, "Ring - HP 21%");
    SetQuest(game, 220, 1, 10, 30, 7, "Ring - MR 14%");
    SetQuest(game, 230, 1, 10, 30, 2, "Ring of code two");
    game.statedQuestStats[4] = 4;
    game.statedQuestStats[2] = 2;
    struct Case {
        const char* name;
        const char* town;
        int32_t level;
        int16_t page;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"first town by its seven characters", "aresden2", 30, 2, {"Aresden sword"}},
        {"other towns", "elvine", 10, 2, {"Elvine sword"}},
        {"level range, both ends", "aresden", 31, 2, {"Higher sword"}},
        {"stated quests of one code", "aresden", 20, 14, {"Ring - HP 21%"}},
        {"code without a stat text still lists", "aresden", 20, 12, {"Ring of code two"}},
    };
    game.OpenDialogBox(DLG_QUEST_LIST, 0, 0, 0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::snprintf(game.homeTown, sizeof game.homeTown, "%s", c.town);
        game.level = c.level;
        game.dialogs[DLG_QUEST_LIST].view = c.page;
        std::vector<std::string> rows = Texts(DLG_QUEST_LIST);
        EXPECT_EQ(rows, c.rows);
    }
    // The stat list: code 2 takes its row without a text, and leads to page 12.
    game.dialogs[DLG_QUEST_LIST].view = 3;
    EXPECT_EQ(Texts(DLG_QUEST_LIST), std::vector<std::string>{"HP recovery"});
    Click(DLG_QUEST_LIST, 100, 90);  // row 1 at 86..99
    EXPECT_EQ(game.dialogs[DLG_QUEST_LIST].view, 12);
    // A quest row closes the list and asks for the quest by number.
    game.level = 20;
    game.dialogs[DLG_QUEST_LIST].view = 12;
    f.Sent();
    Click(DLG_QUEST_LIST, 100, 65);
    EXPECT_EQ(game.dialogOpen[DLG_QUEST_LIST], 0);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "73ac");                // the NPC talk command
    EXPECT_EQ(sent[0].body.substr(22, 16), "04000000e6000000");  // officer 4, quest 230
}

TEST_F(QuestDialogsTest, QuestListMenuClaimsAndCancels) {
    game.OpenDialogBox(DLG_QUEST_LIST, 0, 0, 0, nullptr);
    f.Sent();
    // Nothing in use: claim and cancel are disabled.
    Click(DLG_QUEST_LIST, 100, 255);
    Click(DLG_QUEST_LIST, 100, 280);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
    game.questSlots[2].targetType = 10;
    game.questSlots[2].remaining = 0;
    Click(DLG_QUEST_LIST, 100, 255);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(22, 16), "04000000ffffffff");
    // The cancel pages take the list's place, and the list comes back when they end: closed
    // on the list, or after the question's answer (which sends the cancel or not).
    const auto cancelPages = [&] {
        Click(DLG_QUEST_LIST, 100, 280);
        EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 1);
        EXPECT_EQ(game.dialogs[DLG_CITY_HALL].mode, 13);
        EXPECT_EQ(game.dialogOpen[DLG_QUEST_LIST], 0);
    };
    const auto listBack = [&] {
        EXPECT_EQ(game.dialogOpen[DLG_CITY_HALL], 0);
        EXPECT_EQ(game.dialogOpen[DLG_QUEST_LIST], 1);
        EXPECT_EQ(game.TopmostDialog(), DLG_QUEST_LIST);
    };
    cancelPages();
    game.CloseDialogBox(DLG_CITY_HALL);
    listBack();
    for (const int answerX : {40, 190}) {  // Yes, No
        SCOPED_TRACE(answerX);
        cancelPages();
        Click(DLG_CITY_HALL, 100, 165);  // the stated quest's row
        EXPECT_EQ(game.dialogs[DLG_CITY_HALL].mode, 8);
        Click(DLG_CITY_HALL, answerX, 300);
        listBack();
        EXPECT_EQ(f.Sent().size(), answerX == 40 ? 1u : 0u);
    }
    // The city hall opened as the officer's menu does, and closed, leaves the list alone.
    game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
    game.CloseDialogBox(DLG_QUEST_LIST);
    game.CloseDialogBox(DLG_CITY_HALL);
    EXPECT_EQ(game.dialogOpen[DLG_QUEST_LIST], 0);
    game.OpenDialogBox(DLG_QUEST_LIST, 0, 0, 0, nullptr);
    // The kind whose slot is taken is disabled.
    Click(DLG_QUEST_LIST, 100, 165);
    EXPECT_EQ(game.dialogs[DLG_QUEST_LIST].view, 0);
    Click(DLG_QUEST_LIST, 100, 135);
    EXPECT_EQ(game.dialogs[DLG_QUEST_LIST].view, 2);
}

// ---- Quest offers ----

TEST_F(QuestDialogsTest, SplitCamelCaseNames) {
    struct Case {
        const char* source;
        size_t size;
        const char* split;
    };
    for (const Case& c : {Case{"DarkElfBow", 32, "Dark Elf Bow"}, Case{"ABCTest", 32, "ABCTest"},
                          Case{"already split", 32, "already split"}, Case{"", 32, ""},
                          Case{"DarkElfBow", 6, "Dark "}, Case{"aB", 2, "a"}}) {
        SCOPED_TRACE(c.source);
        char out[64];
        SplitCamelCase(c.source, out, c.size);
        EXPECT_STREQ(out, c.split);
    }
    char same[32] = "GiantSword";
    SplitCamelCase(same, same, sizeof same);
    EXPECT_STREQ(same, "Giant Sword");
}

TEST_F(QuestDialogsTest, OffersAreGroupedAndOneIsAccepted) {
    Offers({{150, "DarkElf", "dungeon", 40, "GiantSword"},
            {20, "OrcMage", "farm", 10, "none"},
            {160, "Troll", "cave", 5, "None"}});
    ASSERT_EQ(game.offeredQuests.size(), 3u);
    // Rows: blank, heading, offer 1; blank, heading, offers 0 and 2; at 75 + 15 i.
    const std::vector<std::string> list = Texts(DLG_QUEST_OFFERS);
    for (const char* text : {"Contribution Quest", "Items Quest", "OrcMage", "Dark Elf", "Troll"}) {
        EXPECT_TRUE(Has(list, text)) << text;
    }
    // The reward tooltip of the hovered offer; none for "None".
    EXPECT_TRUE(Has(Texts(DLG_QUEST_OFFERS, 100, 75 + 15 * 5 + 5), "Giant Sword"));
    EXPECT_FALSE(Has(Texts(DLG_QUEST_OFFERS, 100, 75 + 15 * 6 + 5), "None"));
    // The top pixel line of a row takes no click, nor does a heading.
    Click(DLG_QUEST_OFFERS, 100, 75 + 15 * 5);
    Click(DLG_QUEST_OFFERS, 100, 75 + 15 * 4 + 5);
    EXPECT_EQ(game.dialogs[DLG_QUEST_OFFERS].mode, 0);
    Click(DLG_QUEST_OFFERS, 100, 75 + 15 * 5 + 5);
    EXPECT_EQ(game.dialogs[DLG_QUEST_OFFERS].mode, 1);
    EXPECT_EQ(game.selectedQuestRow, 0);
    const std::vector<std::string> page = Texts(DLG_QUEST_OFFERS);
    for (const char* text : {"Giant Sword", "Mob: Multiple", "Map: dungeon", "Kills: 40"}) {
        EXPECT_TRUE(Has(page, text)) << text;
    }
    f.Sent();
    Click(DLG_QUEST_OFFERS, 40, 300);
    EXPECT_EQ(game.dialogs[DLG_QUEST_OFFERS].mode, 0);
    EXPECT_EQ(SentBodies(), std::vector<std::string>{"MSG_QUEST_ACCEPT 5dc7000000009600"});
}

TEST_F(QuestDialogsTest, OfferListsTheServerSends) {
    struct Case {
        const char* name;
        int count;
        size_t records;
        size_t kept;
    };
    for (const Case& c : {Case{"empty", 0, 0, 0}, Case{"count past the bytes", 5, 2, 2},
                          Case{"negative count", -1, 1, 0}, Case{"whole", 3, 3, 3}}) {
        SCOPED_TRACE(c.name);
        Offers(std::vector<Offer>(c.records, {10, "Orc", "farm", 5, "none"}), c.count);
        EXPECT_EQ(game.offeredQuests.size(), c.kept);
    }
    // A record cut short is not read; a text filling its field is terminated.
    AskForOffers();
    Body(OnMsgQuestOffers,
         Le16(1) + OfferRecord({10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "m", 1, "r"}).substr(0, 150));
    EXPECT_TRUE(game.offeredQuests.empty());
    Offers({{10, "ABCDEFGHIJKLMNOPQRSTU", "m", 1, "r"}});
    EXPECT_STREQ(game.offeredQuests[0].mobName, "ABCDEFGHIJKLMNOPQRST");

    // A shorter list while an offer is shown returns to the list: the old choice is gone.
    Offers({{10, "Orc", "farm", 5, "none"}, {11, "Rat", "farm", 5, "none"}});
    Click(DLG_QUEST_OFFERS, 100, 75 + 15 * 3 + 5);
    EXPECT_EQ(game.selectedQuestRow, 1);
    Offers({{12, "Bat", "farm", 5, "none"}});
    EXPECT_EQ(game.dialogs[DLG_QUEST_OFFERS].mode, 0);
    EXPECT_EQ(game.selectedQuestRow, -1);
    f.Sent();
    game.dialogs[DLG_QUEST_OFFERS].mode = 1;
    Click(DLG_QUEST_OFFERS, 40, 300);
    EXPECT_TRUE(f.Sent().empty());
}

// A list answers an opening that asked for it: with none asked for, after the close, or for an
// opening before the close, it changes nothing; the newest opening's list fills the dialog.
TEST_F(QuestDialogsTest, AnOfferListAnswersTheOpeningThatAskedForIt) {
    Offers({{10, "Orc", "farm", 5, "none"}});
    OffersAnswer({{11, "Rat", "farm", 5, "none"}});  // doubled: none asked for
    ASSERT_EQ(game.offeredQuests.size(), 1u);
    EXPECT_STREQ(game.offeredQuests[0].mobName, "Orc");

    AskForOffers();
    game.CloseDialogBox(DLG_QUEST_OFFERS);
    OffersAnswer({{11, "Rat", "farm", 5, "none"}});  // after the close
    EXPECT_STREQ(game.offeredQuests[0].mobName, "Orc");

    AskForOffers();
    game.CloseDialogBox(DLG_QUEST_OFFERS);
    AskForOffers();
    OffersAnswer({{11, "Rat", "farm", 5, "none"}});  // the opening before the close
    EXPECT_STREQ(game.offeredQuests[0].mobName, "Orc");
    OffersAnswer({{12, "Bat", "farm", 5, "none"}});
    EXPECT_STREQ(game.offeredQuests[0].mobName, "Bat");
}

// A press on the dialog raises it and asks for nothing: the list that answers an opening still
// fills the dialog after presses and clicks, before its answer as after it.
TEST_F(QuestDialogsTest, APressOnTheDialogAsksForNoList) {
    const auto press = [&] {
        const CDialogBox& box = game.dialogs[DLG_QUEST_OFFERS];
        DispatchDialogPress(game, box.x + 100, box.y + 10, 1);
    };
    AskForOffers();
    press();  // before the first answer
    OffersAnswer({{10, "Orc", "farm", 5, "none"}});
    ASSERT_EQ(game.offeredQuests.size(), 1u);
    press();
    Click(DLG_QUEST_OFFERS, 100, 75 + 15 * 2 + 5);  // the offer
    ASSERT_EQ(game.dialogs[DLG_QUEST_OFFERS].mode, 1);
    press();
    AskForOffers();
    OffersAnswer({{11, "Rat", "farm", 5, "none"}});
    ASSERT_EQ(game.offeredQuests.size(), 1u);
    EXPECT_STREQ(game.offeredQuests[0].mobName, "Rat");
}

// ---- Character quests and the tracker ----

class CharacterQuestsTest : public QuestDialogsTest {
  protected:
    CharacterQuestsTest() {
        game.OpenDialogBox(DLG_CHARACTER_QUESTS, 0, 0, 0, nullptr);
        f.Sent();
    }
    CDialogBox& Box() { return game.dialogs[DLG_CHARACTER_QUESTS]; }
    void ClickRow(int row) { Click(DLG_CHARACTER_QUESTS, 100, 80 + 15 * row + 5); }
};

// The totals of a multi quest are the sums of its entries' counts, whatever the server sends:
// two entries at the 32-bit maximum add up without wrapping.
TEST_F(CharacterQuestsTest, AMultiQuestsTotalsHoldLargeCounts) {
    constexpr int kMax = 2147483647;
    OwnQuests({{1, "Orc", kMax, kMax, "GiantSword", 1, 0}, {1, "Imp", kMax, kMax, "", 1, 0}});
    EXPECT_TRUE(Has(Texts(DLG_CHARACTER_QUESTS), "4294967294/4294967294"));
    ClickRow(0);
    ASSERT_EQ(Box().mode, 1);
    Box().mode = 2;  // the question before dismissing it
    EXPECT_TRUE(Has(Texts(DLG_CHARACTER_QUESTS), "Progress: 4294967294/4294967294"));
}

TEST_F(CharacterQuestsTest, GroupsGiveOneRowEach) {
    OwnQuests({{1, "Orc", 3, 10, "GiantSword", 1, 0},
               {2, "Bat", 1, 5, "none", 0, 0},
               {2, "Rat", 2, 5, "none", 1, 0},
               {3, "Troll", 4, 4, "None", 1, 1},
               {3, "Ogre", 1, 4, "none", 1, 2},
               {1, "Imp", 2, 10, "", 1, 1}});
    // Quest 1 is a multi quest named by its reward; 2 has no name and no row; 3 is named
    // "None"; the entry with completed 2 keeps its quest from counting as completed.
    const std::vector<std::string> list = Texts(DLG_CHARACTER_QUESTS);
    for (const char* text : {"Giant Sword", "5/20", "Multi", "None", "5/8"}) {
        EXPECT_TRUE(Has(list, text)) << text;
    }
    EXPECT_FALSE(Has(list, "Bat"));
    EXPECT_FALSE(Has(list, "3/10"));
    ClickRow(1);
    EXPECT_EQ(game.selectedOwnQuestRow, 3);
    EXPECT_EQ(Box().mode, 1);
    const std::vector<std::string> page = Texts(DLG_CHARACTER_QUESTS);
    for (const char* text :
         {"Troll", "Ogre", "4/4", "1/4", "Status: Active", "Dismiss", "Disable"}) {
        EXPECT_TRUE(Has(page, text)) << text;
    }
}

TEST_F(CharacterQuestsTest, ButtonsSendTheChosenEntryIndex) {
    struct Case {
        const char* name;
        Own quest;
        const char* action;  // the left button's label
        const char* sent;    // the left button's request, as the server's decoder reads it
        int16_t pageAfter;
        bool dismissable;
    };
    const Case cases[] = {
        {"active",
         {5, "Orc", 1, 9, "none", 1, 0},
         "Disable",
         "MSG_QUEST_DISABLE 3dc70000000001000000",
         1,
         true},
        {"paused",
         {5, "Orc", 1, 9, "none", 0, 0},
         "Enable",
         "MSG_QUEST_ENABLE 2dc70000000001000000",
         1,
         true},
        {"completed",
         {5, "Orc", 9, 9, "none", 1, 1},
         "Get reward",
         "MSG_QUEST_REWARD 1dc70000000001000000",
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnQuests({{4, "Bat", 0, 3, "none", 0, 0}, c.quest});
        ClickRow(1);
        const std::vector<std::string> page = Texts(DLG_CHARACTER_QUESTS);
        EXPECT_TRUE(Has(page, c.action));
        EXPECT_EQ(Has(page, "Dismiss"), c.dismissable);
        Click(DLG_CHARACTER_QUESTS, 40, 300);
        EXPECT_EQ(Box().mode, c.pageAfter);
        EXPECT_EQ(SentBodies(), std::vector<std::string>{c.sent});
    }
    // Dismiss: confirmed with "Yes"; a completed quest cannot be dismissed.
    OwnQuests({{5, "Orc", 1, 9, "none", 1, 0}});
    ClickRow(0);
    Click(DLG_CHARACTER_QUESTS, 250, 40);
    EXPECT_EQ(Box().mode, 2);
    EXPECT_TRUE(Has(Texts(DLG_CHARACTER_QUESTS), "Current Kills: 1/9"));
    Click(DLG_CHARACTER_QUESTS, 40, 300);
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(SentBodies(), std::vector<std::string>{"MSG_QUEST_DISMISS 4dc70000000000000000"});
}

TEST_F(CharacterQuestsTest, ANewListReturnsToTheListAndProgressUpdatesOneEntry) {
    OwnQuests({{4, "Bat", 0, 3, "none", 1, 0}, {5, "Orc", 1, 9, "none", 1, 0}});
    ClickRow(1);
    ASSERT_EQ(Box().mode, 1);
    OwnQuests({{4, "Bat", 0, 3, "none", 1, 0}});
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(game.selectedOwnQuestRow, -1);
    // A page the selection no longer names sends nothing.
    Box().mode = 1;
    Click(DLG_CHARACTER_QUESTS, 40, 300);
    Box().mode = 2;
    Click(DLG_CHARACTER_QUESTS, 40, 300);
    EXPECT_TRUE(f.Sent().empty());

    // Progress: only an index of the list, and only a whole message.
    for (const std::string& hex :
         {Le32(0) + Le32(2) + Le16(0) + Le16(1), Le32(1) + Le32(3) + Le16(1) + Le16(1),
          Le32(-1) + Le32(3) + Le16(1) + Le16(1), Le32(0) + Le32(3) + Le16(1)}) {
        Body(OnMsgQuestProgress, hex);
    }
    ASSERT_EQ(game.ownQuests.size(), 1u);
    EXPECT_EQ(game.ownQuests[0].currentKills, 2);
    EXPECT_EQ(game.ownQuests[0].active, 0);
    EXPECT_EQ(game.ownQuests[0].completed, 1);
    // Entries the message does not hold whole are not read.
    OwnQuests({{4, "Bat", 0, 3, "none", 1, 0}}, 40);
    EXPECT_EQ(game.ownQuests.size(), 1u);
}

// The taken quests are the character's: the next character to enter (after a logout or a lost
// connection) neither sees them in the tracker or the dialog nor sends a request that names
// one of them by its index, which the server would apply to its own quests.
TEST_F(CharacterQuestsTest, ANewCharacterStartsWithoutTheLastOnesQuests) {
    OwnQuests({{1, "Orc", 1, 5, "GiantSword", 1, 0}, {2, "Bat", 2, 6, "DarkBow", 1, 0}});
    ClickRow(1);
    ASSERT_EQ(Box().mode, 1);
    game.ResetGameState();
    EXPECT_TRUE(game.ownQuests.empty());
    TextDrawLog tracker(game.display);
    game.DrawQuestTracker();
    EXPECT_TRUE(tracker.lines.empty());
    game.OpenDialogBox(DLG_CHARACTER_QUESTS, 0, 0, 0, nullptr);
    f.Sent();
    ClickRow(1);
    EXPECT_EQ(Box().mode, 0);
    Box().mode = 2;  // the dismiss confirmation, had it stayed
    Click(DLG_CHARACTER_QUESTS, 40, 300);
    EXPECT_TRUE(f.Sent().empty());
}

// The taken quests are the character's state, not the answer to one request: the server sends
// the list on "/getcharquests" and again when a quest changes at the player's asking (a pause,
// a resume, a reward, a dismissal, none of which changes the list by itself), and Ctrl+Q shows
// the list kept without asking. So every list is taken as it comes, asked for or not, with the
// dialog open or closed, and the tracker follows it.
TEST_F(CharacterQuestsTest, EveryListIsTakenAskedForOrNot) {
    auto tracker = [this] {
        TextDrawLog texts(game.display);
        game.DrawQuestTracker();
        std::vector<std::string> lines;
        for (const TextDrawLog::Line& line : texts.lines) {
            if (lines.empty() || lines.back() != line.text) lines.push_back(line.text);
        }
        return lines;
    };
    game.CloseDialogBox(DLG_CHARACTER_QUESTS);
    OwnQuests({{1, "Orc", 1, 5, "none", 1, 0}});
    EXPECT_TRUE(Has(tracker(), "Orc: 1/5"));

    ToggleCharacterQuests(game);  // Ctrl+Q: opens on the kept list, asks for nothing
    ASSERT_EQ(Box().mode, 0);
    EXPECT_TRUE(Has(Texts(DLG_CHARACTER_QUESTS), "Orc"));
    ClickRow(0);
    Click(DLG_CHARACTER_QUESTS, 40, 300);  // "Disable"
    EXPECT_EQ(SentBodies(), std::vector<std::string>{"MSG_QUEST_DISABLE 3dc70000000000000000"});
    EXPECT_EQ(game.ownQuests[0].active, 1);  // the request changes nothing by itself

    // The server's list after the pause, then the same list doubled: each is taken.
    for (int list = 0; list < 2; ++list) {
        OwnQuests({{1, "Orc", 1, 5, "none", 0, 0}, {2, "Bat", 0, 3, "none", 1, 0}});
        ClickRow(0);
        EXPECT_TRUE(Has(Texts(DLG_CHARACTER_QUESTS), "Enable")) << list;
        EXPECT_EQ(tracker(), (std::vector<std::string>{"Bat: 0/3"})) << list;
    }
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(CharacterQuestsTest, TrackerShowsTheFirstActiveQuest) {
    struct Case {
        const char* name;
        std::vector<Own> quests;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"nothing taken", {}, {}},
        {"none active", {{1, "Orc", 1, 5, "GiantSword", 0, 0}}, {}},
        {"single",
         {{1, "Orc", 1, 5, "none", 0, 0}, {2, "Bat", 2, 6, "GiantSword", 1, 0}},
         {"Giant Sword", "Bat: 2/6"}},
        {"multi, all entries of the group",
         {{3, "Rat", 0, 4, "none", 1, 0},
          {9, "Imp", 1, 2, "", 1, 0},
          {3, "Ogre", 3, 4, "DarkBow", 0, 0}},
         {"Dark Bow", "Rat: 0/4", "Ogre: 3/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnQuests(c.quests);
        TextDrawLog texts(game.display);
        game.DrawQuestTracker();
        std::vector<std::string> lines;
        for (const TextDrawLog::Line& line : texts.lines) {
            if (lines.empty() || lines.back() != line.text) lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
        if (!c.lines.empty()) {
            EXPECT_EQ(texts.Find(c.lines[0])->x, 675);  // 800x600
            EXPECT_EQ(texts.Find(c.lines.back())->y,
                      242 + 15 * static_cast<int>(c.lines.size() - 1));
        }
    }
}

}  // namespace
