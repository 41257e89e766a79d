// The quest slots and their dialog: the status notice, the details page by quest, the pages the
// completion and cancellation open, and the offer lines the NPC talk shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/notify_dispatch.h"
#include "net/notify_quests.h"
#include "net/notify_social.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

// Two bytes as hex, low byte first: 101 gives "6500" and -3 gives "fdff". The masks keep a
// negative value to two digits per byte.
std::string Le16(int value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x", value & 0xFF, (value >> 8) & 0xFF);
    return hex;
}
// Four bytes, low half first: 12 gives "0c000000".
std::string Le32(int32_t value) {
    return Le16(value & 0xFFFF) + Le16((value >> 16) & 0xFFFF);
}
// A 20-byte map field.
std::string Map20(const std::string& name) {
    // The result is 40 digits for any name. A shorter name is filled up with zero bytes and a
    // longer one is cut after 20.
    std::string hex;
    for (size_t i = 0; i < 20; ++i) {
        char byte[4];
        // The cast to unsigned char matters for bytes above 7f: a negative char would be widened
        // and printed as eight digits, too many for the buffer.
        std::snprintf(byte, sizeof byte, "%02x",
                      i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
        hex += byte;
    }
    return hex;
}

// Feeds notices written as hex straight to their handlers, then reads the result from the quest
// slots, the dialog's state, the texts a draw produces or the lines of the NPC talk.
class QuestTest : public ::testing::Test {
  protected:
    QuestTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        // The talk pages the offers open: two lines each.
        for (const char* page : {"contents/contents21.txt", "contents/contents23.txt",
                                 "contents/contents27.txt", "contents/contents30.txt"}) {
            f.tree().Write(page, "Greetings.\nA task for you.\n");
        }
        // Record 101 is the one given a reward text. In the tests a reward of 101 or more is an
        // item looked up in these records, while 15 and 100 stand for contribution.
        std::snprintf(game.questRecords[101].rewardText, sizeof game.questRecords[101].rewardText,
                      "Giant Sword");
    }

    // Puts four leading bytes before the code, since a handler receives the message from its very
    // start. The bytes live in a local, so the pointer holds for the length of the call.
    void Notify(NotifyHandler handler, const std::string& codeAndBody) {
        const std::string bytes = test_support::BytesOfHex("51dc0000" + codeAndBody);
        handler(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                static_cast<uint32_t>(bytes.size()));
    }
    // Sends a status with some fields fixed: the y position is 20, the range 5 and the spare value
    // -3. The count takes four bytes and the other numbers two; an error in a width would shift
    // the fields after it.
    void Status(int slot, int client, int reward, int target, int count, int x,
                const std::string& map) {
        Notify(OnNotifyQuestStatus, "30dd" + Le16(slot) + Le16(client) + Le16(reward) +
                                        Le16(target) + Le32(count) + Le16(x) + Le16(20) + Le16(5) +
                                        Le16(-3) + Map20(map));
    }
    // The fixed fields come back in the expected lines: 25 points of contribution, target type 10,
    // a count of 12, y 40 and a range of 6. The 40 zero digits are a field of 20 bytes before the
    // map.
    void Offer(int type, int number, int x, const std::string& map) {
        Notify(OnNotifyQuestOffer, "17dd" + Le16(type) + Le16(number) + Le16(0) + Le16(25) +
                                       Le16(10) + Le32(12) + Le16(x) + Le16(40) + Le16(6) +
                                       std::string(40, '0') + Map20(map));
    }
    CDialogBox& Box() { return game.dialogs[DLG_QUEST]; }
    // Draws the dialog once and returns its texts in the order drawn. The log has to exist before
    // the draw, as it collects the lines while it lives.
    std::vector<std::string> Details() {
        TextDrawLog texts(game.display);
        DialogRowOf(DLG_QUEST)->draw(game, 0, 0, 0, 0);
        std::vector<std::string> lines;
        for (const TextDrawLog::Line& line : texts.lines) lines.push_back(line.text);
        return lines;
    }
    // Collects the stored talk lines from an index on and skips empty slots. Called with the
    // dialog's values[0], the number of lines the talk page took, it gives the offer's own lines.
    std::vector<std::string> TalkLines(int from) {
        std::vector<std::string> lines;
        for (size_t i = static_cast<size_t>(from); i < game.npcTalkLines.size(); ++i) {
            if (game.npcTalkLines[i]) lines.emplace_back(game.npcTalkLines[i]->text.get());
        }
        return lines;
    }
    // Asks the game for the name, so that the expected texts follow its own naming and hold no
    // fixed monster name.
    std::string Monster(int16_t type) {
        NpcName name = {};
        game.NpcDisplayName(type, name);
        return name;
    }
    std::string MapName(const char* code) {
        MapDisplayName name = {};
        game.GetMapDisplayName(code, name);
        return name;
    }

    // Declared before game, which is initialised from it.
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(QuestTest, StatusFillsItsSlotAndIgnoresOthers) {
    game.questSlots[1].remaining = 7;
    Status(1, 4, 101, 10, 30, 50, "aresden");
    const CQuestStatus& slot = game.questSlots[1];
    EXPECT_EQ(slot.kind, 2);
    EXPECT_EQ(slot.clientType, 4);
    EXPECT_EQ(slot.targetCount, 30);
    // Sent as fdff, so the field has to be read as a signed number; unsigned it would be 65533.
    EXPECT_EQ(slot.spareValue, -3);
    EXPECT_STREQ(slot.mapName, "aresden");
    EXPECT_EQ(slot.remaining, 7);  // the progress notice's alone
    // 3 is the first number past the three slots, and -1 travels as ffff.
    for (const int outside : {3, -1, 200}) {
        Status(outside, 4, 1, 10, 30, 50, "aresden");
    }
    // The messages carried target type 10. A zero here shows that an outside number was not bent
    // to the first or last slot.
    EXPECT_EQ(game.questSlots[0].targetType, 0);
    EXPECT_EQ(game.questSlots[2].targetType, 0);
}

TEST_F(QuestTest, DetailsShowTheChosenSlot) {
    struct Case {
        const char* name;
        int slot;
        int reward;
        int x;
        const char* map;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string objective = "Objective: slay 30 " + Monster(10);
    // Two things hide the position: the map "NONE", even with x at 50, and an x of 0 on a real
    // map. The absent lines spell out what would be drawn if either were overlooked.
    const std::vector<Case> cases = {
        {"anywhere",
         0,
         15,
         50,
         "NONE",
         {"Location : Anywhere", "Contribution: 15", objective},
         {"Position: 50, 20 Range: 5 block"}},
        {"a map without position",
         1,
         101,
         0,
         "aresden",
         {"Map : " + MapName("aresden"), "Item Reward: Giant Sword"},
         {"Position: 0, 20 Range: 5 block"}},
        {"a map with position",
         2,
         101,
         50,
         "aresden",
         {"Position: 50, 20 Range: 5 block", "Client: Cityhall Officer"},
         {}},
        // A reward outside the 500 records shows no text.
        {"reward past the table", 1, 600, 50, "aresden", {"Item Reward: "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status(c.slot, 4, c.reward, 10, 30, c.x, c.map);
        // Closing and opening again drops the slot chosen in the case before.
        game.CloseDialogBox(DLG_QUEST);
        game.OpenDialogBox(DLG_QUEST, 0, 0, 0, nullptr);
        // The list's rows are 30 pixels apart: slot 0 starts at 100, slot 1 at 130 and slot 2 at
        // 160. The click lands 5 pixels into the row, and view becomes the slot's number plus one.
        const int rowTop = 100 + 30 * c.slot;
        DispatchDialogClick(game, Box().x + 100, Box().y + rowTop + 5);
        EXPECT_EQ(Box().view, c.slot + 1);
        const std::vector<std::string> lines = Details();
        EXPECT_EQ(Box().mode, 1);
        for (const std::string& text : c.present) {
            // Whole lines are compared, so "Item Reward: " matches only a line with nothing after
            // it.
            EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << text;
        }
        for (const std::string& text : c.absent) {
            EXPECT_EQ(std::find(lines.begin(), lines.end(), text), lines.end()) << text;
        }
    }
}

// One running story: each step starts from the slots, page and view that the steps before it left.
TEST_F(QuestTest, PagesAfterCompletionAndCancellation) {
    game.OpenDialogBox(DLG_QUEST, 0, 0, 0, nullptr);
    EXPECT_EQ(Details(), std::vector<std::string>{" You are not on a quest."});

    // The completion shows the quest it completed, not a page empty but for its button; a slot
    // chosen before on the list gives way to it.
    Status(0, 4, 15, 10, 30, 50, "NONE");
    Status(2, 4, 15, 10, 30, 50, "NONE");
    // 165 is 5 pixels into the third row, so slot 2 is chosen and view is 3. The completion of
    // slot 0 below must move it to 1.
    DispatchDialogClick(game, Box().x + 100, Box().y + 165);
    ASSERT_EQ(Box().view, 3);
    Notify(OnNotifyQuestCompleted, "32dd" + Le16(0));
    EXPECT_EQ(Box().mode, 1);
    EXPECT_EQ(Box().view, 1);
    const std::vector<std::string> done = Details();
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), "You accomplished the monster conquering quest.");
    EXPECT_EQ(game.questSlots[0].remaining, 0);
    // A slot outside the three opens nothing.
    game.CloseDialogBox(DLG_QUEST);
    // The dialog was closed just before, so a notice that opened it would show in the check below.
    Notify(OnNotifyQuestCompleted, "32dd" + Le16(3));
    EXPECT_EQ(game.dialogOpen[DLG_QUEST], 0);

    Notify(OnNotifyQuestCancelled, "31dd" + Le16(0));
    EXPECT_EQ(Box().mode, 5);
    EXPECT_EQ(Details(), std::vector<std::string>{"Your quest has been cancelled."});
    // A click on a row chooses a slot that holds a quest; page 5 stays.
    Status(0, 4, 15, 10, 30, 50, "NONE");
    DispatchDialogClick(game, Box().x + 100, Box().y + 105);
    EXPECT_EQ(Box().view, 1);
    EXPECT_EQ(Details(), std::vector<std::string>{"Your quest has been cancelled."});
}

TEST_F(QuestTest, OfferLinesByType) {
    const std::string slay = "Objective: slay 12 " + Monster(10);
    const std::string map = "Map : " + MapName("aresden");
    // The slay and observe offers share these closing lines; the operation plan ends with its own
    // question.
    const std::vector<std::string> ending = {"  ", "I will appreciate it if you succeed.",
                                             "So, would you?", "  "};
    // Takes the lines by value, so the closing lines are added to a copy that belongs to the case.
    const auto with = [&](std::vector<std::string> lines) {
        lines.insert(lines.end(), ending.begin(), ending.end());
        return lines;
    };
    struct Case {
        const char* name;
        int type, number, x;
        const char* map;
        std::vector<std::string> lines;
    };
    // The quest number decides the reward line: 100 shows contribution, 101 an item, and 500 is
    // the last one accepted, with an empty text. Past it, 501 adds no lines at all, while an
    // unhandled type still adds one blank line.
    const std::vector<Case> cases = {
        {"slay anywhere", 1, 100, 30, "NONE", with({"  ", slay, "Location : Anywhere"})},
        {"slay for contribution", 1, 100, 30, "aresden",
         with({"  ", slay, map, "Position: 30,40 within 6 blocks", "Contribution:25Points"})},
        {"slay for an item, no position", 1, 101, 0, "aresden",
         with({"  ", slay, map, "Item Reward: Giant Sword"})},
        {"observe", 7, 100, 0, "aresden",
         with({"  ", "Objective: Observe the enemy", map, "Contribution: 25Points"})},
        {"the last quest number", 1, 500, 0, "aresden", with({"  ", slay, map, "Item Reward: "})},
        {"operation plan",
         10,
         5,
         0,
         "NONE",
         {"  ", "Operation plan: Enemy rear invasion", "Direct teleport to enemy's rear region",
          "and try to destroy the main facilities", "or a mission of making guerila tactics",
          "to obstruct their actions", " ", "Teleport destination: presuposition unknown", "  ",
          "Would you try this quest?", "  "}},
        {"another type", 3, 5, 0, "NONE", {"  "}},
        {"a talk page that is missing", 5, 5, 0, "NONE", {"  "}},
        {"a number outside the quests", 1, 501, 0, "NONE", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.CloseDialogBox(DLG_NPC_TALK);
        // Empties the stored lines as well, so that a case which adds few or none is not judged by
        // lines of the case before.
        for (auto& line : game.npcTalkLines) line.reset();
        Offer(c.type, c.number, c.x, c.map);
        ASSERT_EQ(game.dialogOpen[DLG_NPC_TALK], 1);
        EXPECT_EQ(game.dialogs[DLG_NPC_TALK].mode, 1);  // accept and decline
        // TalkLines turns the index into an unsigned number, so a negative count would become huge
        // and skip every line. The max keeps the start at 0 when no talk page was loaded.
        EXPECT_EQ(TalkLines(std::max(0, game.dialogs[DLG_NPC_TALK].values[0])), c.lines);
    }
    // Lines past the talk's 300 are not stored: a talk page of 297 lines leaves room for three.
    std::string longPage;
    for (int line = 0; line < 297; ++line) longPage += "Greetings.\n";
    f.tree().Write("contents/contents21.txt", longPage);
    game.CloseDialogBox(DLG_NPC_TALK);
    for (auto& line : game.npcTalkLines) line.reset();
    Offer(1, 100, 0, "NONE");
    ASSERT_EQ(game.dialogs[DLG_NPC_TALK].values[0], 297);
    // The whole offer has seven lines, three about the quest and four closing ones. 297 + 3
    // reaches 300, so the closing lines are the ones left out.
    EXPECT_EQ(TalkLines(297), (std::vector<std::string>{"  ", slay, "Location : Anywhere"}));
}

// A second offer while the talk still shows the first replaces the first's lines: none of the
// longer first offer is left below the shorter second.
TEST_F(QuestTest, ASecondOfferReplacesTheFirstsLines) {
    // This offer takes nine lines and the next one seven, so two old lines would remain if the
    // second were merely written over the first.
    Offer(1, 100, 30, "aresden");
    ASSERT_EQ(game.dialogOpen[DLG_NPC_TALK], 1);
    Offer(1, 100, 30, "NONE");
    const std::vector<std::string> second = {
        "  ", "Objective: slay 12 " + Monster(10),    "Location : Anywhere",
        "  ", "I will appreciate it if you succeed.", "So, would you?",
        "  "};
    const int32_t loaded = game.dialogs[DLG_NPC_TALK].values[0];
    EXPECT_EQ(TalkLines(loaded), second);
    // The talk page above the offer stays.
    EXPECT_EQ(TalkLines(0).size(), static_cast<size_t>(loaded) + second.size());
}

}  // namespace
