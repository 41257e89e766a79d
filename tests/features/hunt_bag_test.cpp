// The party's hunt bag dialog: the count against the party size, who may add, take back and
// raffle, the prizes' colours and the status line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawn_dialog_test.h"
#include "features/hunt_bag_dialog.h"
#include "kit/dialog_table.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using test_support::MessageBytes;
using test_support::TextDrawLog;

class HuntBagTest : public DrawnDialogTest {
  protected:
    HuntBagTest() {
        std::strcpy(g.playerName, "Aldric");
        g.OpenDialogBox(DLG_HUNT_BAG, 0, 0, 0, nullptr);
        g.frameTime = 100000;
        f.Clicks();
    }
    void Party(std::vector<const char*> names) {
        for (auto& name : g.partyMemberNames) name[0] = '\0';
        for (size_t i = 0; i < names.size(); ++i) std::strcpy(g.partyMemberNames[i], names[i]);
    }
    // count items, those from `own` on put in by the player.
    void Items(int count, int own = 0) {
        g.huntBag.itemCount = count;
        for (int i = 0; i < count; ++i) {
            std::snprintf(g.huntBag.items[i], sizeof g.huntBag.items[i], "Item%d", i);
            std::strcpy(g.huntBag.owners[i], i >= own ? "Aldric" : "Brisa");
        }
    }
    const CDialogBox& Box() { return g.dialogs[DLG_HUNT_BAG]; }
    // A click at a point of the dialog.
    void ClickAt(int dx, int dy) { DlgHuntBagClick(g, Box().x + dx, Box().y + dy); }
    void ClickRow(int row) { ClickAt(20, 50 + 15 * row + 5); }
    void ClickRaffle() { ClickAt(60, 300); }
    std::vector<std::string> SentCommands() {
        std::vector<std::string> out;
        for (const auto& m : f.Sent())
            out.push_back(m.name + " " + m.body.substr(8, 4) + " " + m.body.substr(22, 8));
        return out;
    }
};

TEST_F(HuntBagTest, TheCountIsShownAgainstTheNextWholeMultipleOfTheParty) {
    struct Row {
        const char* name;
        std::vector<const char*> party;
        int items;
        const char* count;
        bool possible;
        const char* raffle;  // how "Sortear" is drawn: "enabled", "disabled" or "none"
    };
    const Row rows[] = {
        {"party of 3 with 5 items", {"Aldric", "Brisa", "Cato"}, 5, "5/6", false, "disabled"},
        {"party of 3 with 6 items", {"Aldric", "Brisa", "Cato"}, 6, "6/6", true, "enabled"},
        {"an empty bag aims at the party size",
         {"Aldric", "Brisa", "Cato"},
         0,
         "0/3",
         false,
         "none"},
        {"a member sees no button", {"Brisa", "Aldric", "Cato"}, 6, "6/6", true, "none"},
        {"no party: size 1, nobody leads", {}, 5, "5/5", true, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Party(row.party);
        Items(row.items);
        EXPECT_EQ(HuntBagRafflePossible(g), row.possible);
        TextDrawLog log(g.display);
        DlgHuntBagDraw(g, 0, 0);
        EXPECT_TRUE(row.possible ? log.DrawnIn(row.count, 120, 220, 120)
                                 : log.DrawnIn(row.count, 220, 60, 60));
        const std::string raffle = !log.Has("Sortear")                     ? "none"
                                   : log.DrawnIn("Sortear", 120, 120, 120) ? "disabled"
                                                                           : "enabled";
        EXPECT_EQ(raffle, row.raffle);
        EXPECT_EQ(log.Has("( vacia )"), row.items == 0);
    }
}

TEST_F(HuntBagTest, TheLeaderAddsTakesBackAndRaffles) {
    Party({"Aldric", "Brisa", "Cato"});
    Items(6, 4);
    g.bagItems[7] = std::make_unique<CItem>();
    g.dragSource = 7;
    DlgHuntBagDrop(g, 0, 0);
    g.dragSource = 8;  // an empty slot
    DlgHuntBagDrop(g, 0, 0);
    ClickRow(5);
    ClickRaffle();
    ClickRow(6);  // below the last row: nothing
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"MSG_COMMON_COMMAND 12ad 07000000",
                                                        "MSG_COMMON_COMMAND 14ad 05000000",
                                                        "MSG_COMMON_COMMAND 13ad 00000000"}));
    EXPECT_EQ(f.Clicks(), 2);

    // The leader's own item under the mouse is marked; another's is not.
    TextDrawLog log(g.display);
    DlgHuntBagDraw(g, Box().x + 20, Box().y + 50 + 15 * 4 + 2);
    DlgHuntBagDraw(g, Box().x + 20, Box().y + 50 + 15 * 3 + 2);
    int marked = 0;
    for (const auto& line : log.lines) {
        if (line.colour == log.Pixel(255, 100, 100)) ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(log.DrawnIn("Arrastra un item para agregarlo", 180, 0, 0));
}

TEST_F(HuntBagTest, ARaffleOrHuntModeSealsTheBag) {
    Party({"Aldric", "Brisa", "Cato"});
    Items(6);
    g.bagItems[7] = std::make_unique<CItem>();
    g.dragSource = 7;
    struct Row {
        uint8_t raffle, mode;
        const char* status;
        bool dropped;
    };
    for (const Row& row :
         {Row{1, 0, "[ Sorteo en curso ]", true}, Row{0, 1, "[ Modo Hunt: bag sellada ]", false}}) {
        g.huntBag.raffleRunning = row.raffle;
        g.huntBag.huntMode = row.mode;
        DlgHuntBagDrop(g, 0, 0);
        ClickRow(0);
        EXPECT_EQ(SentCommands().size(), row.dropped ? 1u : 0u) << row.status;
        TextDrawLog log(g.display);
        DlgHuntBagDraw(g, 0, 0);
        EXPECT_TRUE(log.Has(row.status));
    }
    // In hunt mode the raffle is drawn disabled and refused.
    ClickRaffle();
    EXPECT_TRUE(SentCommands().empty());
}

TEST_F(HuntBagTest, AMemberOnlyWatches) {
    Party({"Brisa", "Aldric", "Cato"});
    Items(6);
    g.bagItems[7] = std::make_unique<CItem>();
    g.dragSource = 7;
    DlgHuntBagDrop(g, 0, 0);
    ClickRow(0);
    ClickRaffle();
    EXPECT_TRUE(SentCommands().empty());
    g.huntBag.viewTotal = 3;  // viewers are the leader's to see
    TextDrawLog log(g.display);
    DlgHuntBagDraw(g, 0, 0);
    EXPECT_TRUE(log.DrawnIn("Hunt Bag del lider", 180, 0, 0));

    ClickAt(160, 300);  // "Cerrar"
    EXPECT_EQ(g.dialogOpen[DLG_HUNT_BAG], 0);
}

// The rows and the banner name an item by its attribute word, as the server sends it beside the
// count: the upgrade level shows, the count does not.
TEST_F(HuntBagTest, ItemsAndPrizesAreNamedByTheirAttributeWord) {
    struct Case {
        const char* name;
        bool prize;  // won in the raffle, else put in the bag
        const char* item;
        uint32_t count;
        uint32_t attribute;
        const char* row;
        const char* banner;  // null: no banner
    };
    const Case cases[] = {
        {"a +3 sword put in", false, "LongSword", 1, 0x30000000, "1. LongSword+3",
         "Se agrego LongSword+3 al Hunt Bag"},
        {"a pendant of upgrade 1 won", true, "AngelicPandent(STR)", 1, 0x10000000,
         "1. AngelicPandent(STR)+1", nullptr},
        {"five arrows put in: no count shown", false, "Arrow", 5, 0, "1. Arrow",
         "Se agrego Arrow al Hunt Bag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.huntBag = CHuntBag{};
        g.bannerText[0] = '\0';
        MessageBytes message(MSG_NOTIFY,
                             c.prize ? NOTIFY_HUNT_BAG_ADDED : NOTIFY_HUNT_BAG_CONTENTS);
        if (c.prize) {
            message.Text("Brisa", 12).Text(c.item, 20).U32(c.count).U32(c.attribute);
        } else {
            message.U8(1).U8(0).Text(c.item, 20).Text("Aldric", 12).U32(c.count).U32(c.attribute);
        }
        const std::string& bytes = message.bytes();
        const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        DispatchNotification(g, copy.data(), static_cast<uint32_t>(copy.size()));
        EXPECT_STREQ(g.bannerText, c.banner == nullptr ? "" : c.banner);
        TextDrawLog log(g.display);
        DlgHuntBagDraw(g, 0, 0);
        EXPECT_TRUE(log.Has(c.row));
    }
}

TEST_F(HuntBagTest, FreshPrizesShineThenFadeAndViewersShowForTheLeader) {
    Party({"Aldric", "Brisa"});
    g.huntBag.prizeCount = 2;
    std::strcpy(g.huntBag.winners[0], "Brisa");
    std::strcpy(g.huntBag.winners[1], "Cato");
    g.huntBag.prizeTimes[0] = static_cast<int32_t>(g.frameTime - 2000);
    g.huntBag.prizeTimes[1] = static_cast<int32_t>(g.frameTime - 1999);
    Items(1);
    g.huntBag.viewIndex = 1;
    g.huntBag.viewTotal = 2;
    TextDrawLog log(g.display);
    DlgHuntBagDraw(g, 0, 0);
    EXPECT_TRUE(log.DrawnIn("Brisa", 120, 200, 120));
    EXPECT_TRUE(log.DrawnIn("Cato", 255, 255, 120));
    EXPECT_TRUE(log.DrawnIn("Mirando: 1/2", 220, 0, 0));
    // The bag's item comes after the prizes, numbered on.
    bool third = false;
    for (const auto& line : log.lines) third = third || line.text.rfind("3. ", 0) == 0;
    EXPECT_TRUE(third);
    log.Clear();
    g.huntBag.viewIndex = 2;
    DlgHuntBagDraw(g, 0, 0);
    EXPECT_TRUE(log.DrawnIn("Mirando: 2/2", 120, 0, 0));
}

// Past the 13 rows above the count line the list scrolls, by the wheel or the thumb, and a
// click takes the bag item drawn under it.
TEST_F(HuntBagTest, ALongListScrollsAndItsRowsAreClickedWhereTheyAreDrawn) {
    Party({"Aldric", "Brisa"});
    g.huntBag.prizeCount = 10;
    for (int r = 0; r < 10; ++r) {
        std::snprintf(g.huntBag.prizes[r], sizeof g.huntBag.prizes[r], "Prize%d", r);
    }
    Items(10);  // rows 11 to 20
    const DialogRow& row = *DialogRowOf(DLG_HUNT_BAG);
    const auto shown = [&](int wheel, int mouseY, int leftButton) {
        TextDrawLog log(g.display);
        // The mouse on the thumb's bar, 5 pixels inside the right edge.
        row.draw(g, Box().x + Box().width - 5, mouseY, wheel, leftButton);
        std::vector<std::string> first;
        for (const auto& line : log.lines) {
            if (line.y >= Box().y + 50 && line.y < Box().y + 250 && line.x == Box().x + 15) {
                first.push_back(line.text);
            }
        }
        return first;
    };
    std::vector<std::string> rows = shown(0, 0, 0);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows.front(), "1. Prize0");
    EXPECT_EQ(rows.back(), "13. Item2");

    rows = shown(-3 * 120, 0, 0);  // three notches down
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows.front(), "4. Prize3");
    EXPECT_EQ(rows.back(), "16. Item5");
    ClickRow(7);   // the eighth row shown: "11. Item0"
    ClickRow(13);  // below the rows shown: nothing
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"MSG_COMMON_COMMAND 14ad 00000000"}));

    rows = shown(-10 * 120, 0, 0);  // the wheel stops at the last row
    EXPECT_EQ(rows.back(), "20. Item9");
    // The thumb dragged to the top of its bar.
    rows = shown(0, Box().y + 44, 1);
    EXPECT_EQ(rows.front(), "1. Prize0");
}

}  // namespace
