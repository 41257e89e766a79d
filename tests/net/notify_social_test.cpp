// Guilds, the party, whispers, friends, quests, prizes and texts; and the crafting answers and
// the hunt bag.
#include <algorithm>

#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/notify_fixture.h"
#include "support/text_draw_log.h"

namespace notify_test {
namespace {

using Texts = std::vector<std::string>;
using NotifySocialTest = NotifyFixture;

TEST_F(NotifySocialTest, TheGuildMasterComesFirstAndAFullListTakesNoMore) {
    Notify(NOTIFY_GUILD_MEMBER_ONLINE, MessageBytes().U8(5).Text("Brisa", 10));
    Notify(NOTIFY_GUILD_MEMBER_ONLINE, MessageBytes().U8(0).Text("Master", 10));
    EXPECT_STREQ(game->guildMembersOnline[0].name, "Master");
    EXPECT_STREQ(game->guildMembersOnline[1].name, "Brisa");
    for (int i = 2; i < 120; ++i) {
        Notify(NOTIFY_GUILD_MEMBER_ONLINE, MessageBytes().U8(3).Text("M" + std::to_string(i), 10));
    }
    EXPECT_EQ(game->guildMembersOnlineCount, 100);
    EXPECT_STREQ(game->guildMembersOnline[99].name, "M99");
}

TEST_F(NotifySocialTest, PartyNamesAreClampedToTheTableAndTheBody) {
    game->partyMemberNames[3][0] = 'x';
    Notify(NOTIFY_PARTY, MessageBytes().U16(5).U16(0).U16(0));
    EXPECT_STREQ(game->partyMemberNames[3], "");
    MessageBytes many;
    many.U16(5).U16(0).U16(20);
    for (int i = 0; i < 20; ++i) many.Text("P" + std::to_string(i), 10).U8(0);
    Notify(NOTIFY_PARTY, many);
    EXPECT_STREQ(game->partyMemberNames[14], "P14");
    EXPECT_STREQ(game->partyMemberNames[15], "");
    // Three names announced, one and a half present.
    Notify(NOTIFY_PARTY, MessageBytes().U16(5).U16(0).U16(3).Text("Ann", 10).U8(0).Text("Bo", 5));
    EXPECT_STREQ(game->partyMemberNames[0], "Ann");
    EXPECT_STREQ(game->partyMemberNames[1], "");
}

TEST_F(NotifySocialTest, PartyKindsOpenTheDialogOnTheirPages) {
    Notify(NOTIFY_PARTY, MessageBytes().U16(1).U16(1).U16(0));
    EXPECT_EQ(game->partyState, 1);
    EXPECT_EQ(game->dialogs[DLG_PARTY].mode, 8);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_COMMON_COMMAND);
    EXPECT_EQ(sent[0].command, CMD_PARTY);
    Notify(NOTIFY_PARTY, MessageBytes().U16(4).U16(1).U16(0).Text("Brisa", 10));
    EXPECT_EQ(Texts{"Brisa joined the party."}, Lines());
    Notify(NOTIFY_PARTY, MessageBytes().U16(4).U16(1).U16(0).Text("Aldric", 10));
    EXPECT_EQ(game->partyState, 2);
    Notify(NOTIFY_PARTY, MessageBytes().U16(6).U16(1).U16(0).Text("Aldric", 10));
    EXPECT_EQ(game->partyState, 0);
    EXPECT_EQ(game->dialogs[DLG_PARTY].mode, 6);
    // The inviter's name is kept to the dialog's 32 bytes however long it is.
    Notify(NOTIFY_PARTY_INVITATION, MessageBytes().Raw(std::string(300, 'n')));
    EXPECT_EQ(game->dialogs[DLG_PARTY].mode, 1);
    EXPECT_EQ(std::string(game->dialogs[DLG_PARTY].text), std::string(31, 'n'));
}

TEST_F(NotifySocialTest, WhispersKeepTheLastFiveNewestFirst) {
    for (int i = 1; i <= 6; ++i)
        Notify(NOTIFY_WHISPER_ON, MessageBytes().Text("W" + std::to_string(i), 10));
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(game->whisperTargets[i], nullptr);
        EXPECT_EQ(std::string(game->whisperTargets[i]->text.get()), "W" + std::to_string(6 - i));
    }
    EXPECT_EQ(game->whisperMode, 0);
}

TEST_F(NotifySocialTest, IndexesOutsideTheirTablesAreIgnored) {
    Notify(NOTIFY_PARTY_MEMBER_HP, MessageBytes().U8(15).U8(50));
    Notify(NOTIFY_PARTY_MEMBER_NAME, MessageBytes().U8(0xFF).Text("X", 10));
    Notify(NOTIFY_FRIEND_STATE, MessageBytes().U8(19).U8(1));
    Notify(NOTIFY_GUILD_NAME, MessageBytes().U16(1).U16(100).Text("G", 20));
    Notify(NOTIFY_QUEST_PROGRESS, MessageBytes().U16(3).U32(0));
    EXPECT_TRUE(Lines().empty());
    game->guildNameQueries[99].unanswered = 1;  // the label asked for the entry's name
    Notify(NOTIFY_GUILD_NAME, MessageBytes().U16(0xFFFF).U16(99).Text("Night_Watch", 20));
    EXPECT_EQ(game->guildNameCache[99].rank, -1);
    EXPECT_STREQ(game->guildNameCache[99].guildName, "Night Watch");
    Notify(NOTIFY_PARTY_MEMBER_HP, MessageBytes().U8(14).U8(50));
    EXPECT_EQ(game->partyMemberPositions[14].hpPercent, 50);
}

TEST_F(NotifySocialTest, APrizeOfExperienceZeroLeavesItsLineEmpty) {
    game->contribution = 10;
    Notify(NOTIFY_PRIZE, MessageBytes().U16(0).U16(1).U16(1).Text("Reward", 20).U32(0).U32(25));
    EXPECT_EQ(game->contribution, 25);
    const int32_t first = game->dialogs[DLG_NPC_TALK].values[0];
    if (first >= 0 && first + 3 < 300) {
        ASSERT_NE(game->npcTalkLines[first + 1], nullptr);
        EXPECT_STREQ(game->npcTalkLines[first + 1]->text.get(), "");
        EXPECT_STREQ(game->npcTalkLines[first + 3]->text.get(),
                     "Contribution ascent to 15 points.");
    }
}

// A prize or a quest offer whose talk page has no file (the fixture's tree has no talk pages)
// starts the talk with its own lines, and the talk shows them.
TEST_F(NotifySocialTest, APrizeOrAnOfferWithoutItsTalkPageShowsItsOwnLines) {
    game->display.Init(true, false, false);  // a surface for the texts
    const auto shown = [&] {
        test_support::TextDrawLog texts(game->display);
        const CDialogBox& box = game->dialogs[DLG_NPC_TALK];
        DialogRowOf(DLG_NPC_TALK)->draw(*game, box.x, box.y, 0, 0);
        Texts lines;
        for (const test_support::TextDrawLog::Line& line : texts.lines) {
            lines.push_back(line.text);
        }
        return lines;
    };
    const auto has = [](const Texts& lines, const char* text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    game->contribution = 10;
    Notify(NOTIFY_PRIZE, MessageBytes().U16(0).U16(1).U16(1).Text("Reward", 20).U32(100).U32(25));
    Texts lines = shown();
    EXPECT_TRUE(has(lines, "Prize: Experience 100 points")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(lines, "Contribution ascent to 15 points."));
    // A slay quest anywhere: type 1, quest 5, 10 monsters of type 10, the map "NONE".
    Notify(NOTIFY_QUEST_OFFER, MessageBytes()
                                   .U16(1)
                                   .U16(5)
                                   .U16(0)
                                   .U16(30)
                                   .U16(10)
                                   .U32(10)
                                   .U16(0)
                                   .U16(0)
                                   .U16(0)
                                   .Raw(std::string(20, '\0'))
                                   .Text("NONE", 20));
    lines = shown();
    EXPECT_TRUE(has(lines, "Location : Anywhere")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(lines, "So, would you?"));
}

TEST_F(NotifySocialTest, TopListsAndQuestsLowerAndClearTheirState) {
    game->unconfirmedCommands = 0;
    Notify(NOTIFY_TOP_LISTS, MessageBytes().U8(0));
    EXPECT_EQ(game->unconfirmedCommands, 0);
    game->questSlots[1].remaining = 7;
    game->questSlots[1].spareValue = 4;
    game->questSlots[1].targetType = 2;
    Notify(NOTIFY_QUEST_CANCELLED, MessageBytes().U16(1));
    EXPECT_EQ(game->questSlots[1].targetType, 0);
    EXPECT_EQ(game->questSlots[1].spareValue, 4);
    EXPECT_EQ(game->dialogs[DLG_QUEST].mode, 5);
    Notify(NOTIFY_QUEST_PROGRESS, MessageBytes().U16(2).U32(0));
    EXPECT_EQ(game->currentQuestSlot, 2);
    EXPECT_EQ(Lines(), Texts{"Quest Terminada!"});
}

// Opening the side menu asks for the status and the top lists, two unconfirmed commands; the
// server answers with the status and six lists, which together count them down twice. The
// motions still waiting keep their count, and a list nothing asked for changes nothing.
TEST_F(NotifySocialTest, TheSixTopListsAnswerTheirOneRequestOnce) {
    game->unconfirmedCommands = 3;  // three motions wait for their replies
    ToggleSideMenu(*game);
    ASSERT_EQ(game->unconfirmedCommands, 5);
    Notify(NOTIFY_STATUS_DATA, MessageBytes().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6));
    for (uint8_t list = 0; list < 6; ++list) Notify(NOTIFY_TOP_LISTS, MessageBytes().U8(list));
    EXPECT_EQ(game->unconfirmedCommands, 3);
    Notify(NOTIFY_TOP_LISTS, MessageBytes().U8(2));
    EXPECT_EQ(game->unconfirmedCommands, 3);
}

TEST_F(NotifySocialTest, TextsRunToTheirEndAndUnderscoresBecomeBlanks) {
    Notify(NOTIFY_PLAIN_TEXT, MessageBytes().Raw("Hello_there"));  // no terminator
    EXPECT_EQ(Lines(), Texts{"Hello there"});
    Notify(NOTIFY_ANNOUNCEMENT, MessageBytes().Raw(std::string("Gates open") + '\0' + "junk"));
    EXPECT_STREQ(game->bannerText, "Gates open");
    Notify(NOTIFY_UPPER_TEXT, MessageBytes().Raw("On top"));
    EXPECT_EQ(Lines(true), Texts{"On top"});
}

// ---- Crafting and the hunt bag ----

TEST_F(NotifySocialTest, TheHuntBagKeepsTwentyFourRowsAndPrizes) {
    MessageBytes rows;
    rows.U8(30).U8(1);
    for (int i = 0; i < 30; ++i)
        rows.Text("Item" + std::to_string(i), 20).Text("Own", 12).U32(1).U32(0);
    Notify(NOTIFY_HUNT_BAG_CONTENTS, rows);
    EXPECT_EQ(game->huntBag.itemCount, 24);
    EXPECT_STREQ(game->huntBag.items[23], "Item23");
    EXPECT_EQ(game->huntBag.raffleRunning, 1);
    // A row count the bytes do not hold is cut to the rows present.
    Notify(NOTIFY_HUNT_BAG_CONTENTS,
           MessageBytes().U8(5).U8(0).Text("One", 20).Text("Own", 12).U32(1).U32(0));
    EXPECT_EQ(game->huntBag.itemCount, 1);
    game->huntBag.prizeCount = 24;
    Notify(NOTIFY_HUNT_BAG_ADDED, MessageBytes().Text("Win", 12).Text("Gem", 20).U32(1).U32(0));
    EXPECT_EQ(game->huntBag.prizeCount, 24);
}

// The crafting dialog's counter sends the craft (and closes the dialog) five seconds after
// "Try Now!".
void SendCraftFromDialog(CGame& game) {
    game.OpenDialogBox(DLG_MANUFACTURE, 8, 0, 0, nullptr);
    for (uint32_t t = 2000; t <= 8000 && game.dialogOpen[DLG_MANUFACTURE] != 0; t += 1100) {
        game.drawTime = t;
        DialogRowOf(DLG_MANUFACTURE)->draw(game, 0, 0, 0, 0);
    }
}

TEST_F(NotifySocialTest, CraftingAnswers) {
    // With no craft waiting, an answer changes nothing.
    game->contribution = 100;
    game->craftResult = 30;
    Notify(NOTIFY_CRAFT_FAILED, MessageBytes().U32(7));
    Notify(NOTIFY_CRAFT_DONE);
    EXPECT_EQ(game->contribution, 100);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Sounds().empty());
    game->craftResult = 0;

    SendCraftFromDialog(*game);
    ASSERT_EQ(Sent().size(), 1u);
    Sounds();
    Notify(NOTIFY_CRAFT_FAILED, MessageBytes().U32(7));
    EXPECT_EQ(Lines(), Texts{"Crafting failed"});
    EXPECT_EQ(Sounds(), Texts{"E24"});
    SendCraftFromDialog(*game);
    Sounds();
    game->contribution = 100;
    game->craftResult = 30;
    Notify(NOTIFY_CRAFT_DONE);
    EXPECT_EQ(game->contribution, 70);
    EXPECT_EQ(game->craftResult, 0);
    EXPECT_EQ(Sounds(), (Texts{"E23", "C21"}));
    // The stone dialog is closed: nothing happens.
    PutItem(3, "Stone");
    Notify(NOTIFY_STONE_RESULT, MessageBytes().U16(3).U32(0).U8(1));
    EXPECT_EQ(game->bagItemLocked[3], 0);
    Notify(NOTIFY_RECIPE_CRAFT_RESULT, MessageBytes().U8(1));
    EXPECT_EQ(Lines(), Texts{"Demon Slayer creado con exito!"});
}

}  // namespace
}  // namespace notify_test
