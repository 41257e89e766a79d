// The friend list's file, adding and removing friends, the guild members online, and the
// friends dialog's tabs, rows, scrolling and clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "features/features.h"
#include "features/friend_list.h"
#include "features/personal_dialogs.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "world/world.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

// What a request carried: its name, the common command's sub-code and first value, and its
// text (the chat line, or the common command's text).
struct Request {
    std::string name;
    // Stays 0, like value1, for every request but a MSG_COMMON_COMMAND of at least six bytes.
    int command = 0;
    int value1 = 0;
    std::string text;
};

// Takes two hex digits per byte, so "2f74" becomes "/t"; an odd digit left at the end is dropped.
std::string Unhex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// The text ends at its first NUL or at the end of the body, so a field that fills the rest of the
// message without a terminator is never read past. An offset beyond the body gives an empty text.
std::string TextAt(const std::string& body, size_t at) {
    if (at >= body.size()) return {};
    return std::string(body.c_str() + at, strnlen(body.c_str() + at, body.size() - at));
}

// Little-endian: 01 00 00 00 reads as 1 and FF FF FF FF as -1. A body too short for four bytes
// gives 0, which looks the same as a sent 0.
int32_t I32At(const std::string& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.data() + at);
    // The top byte is widened to unsigned before its shift, since a value of 0x80 or more moved up
    // 24 bits does not fit an int.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
}

class FriendsTest : public ::testing::Test {
  protected:
    FriendsTest() {
        std::strcpy(g().playerName, "Aldric");
        // Without a guild until a test calls SetGuild; the test of the guildless request relies on
        // this value.
        g().guildRank = -1;
        g().display.Init(true, false, false);  // a surface for the texts
    }
    CGame& g() { return f.game(); }

    // Reading the sent messages also uses them up, so the tests call this with its result ignored
    // to discard what the setup sent.
    std::vector<Request> Requests() {
        std::vector<Request> out;
        for (const auto& m : f.Sent()) {
            const std::string body = Unhex(m.body);
            Request r;
            r.name = m.name;
            if (m.name == "MSG_CHAT") r.text = TextAt(body, 21);
            if (m.name == "MSG_COMMON_COMMAND" && body.size() >= 6) {
                // Each byte goes through uint8_t because char may be signed: 04 AD must give
                // 0xAD04, and a sign-extended AD would turn the result negative.
                r.command = static_cast<uint8_t>(body[4]) | static_cast<uint8_t>(body[5]) << 8;
                r.value1 = I32At(body, 11);
                r.text = TextAt(body, 23);
            }
            out.push_back(r);
        }
        return out;
    }
    // Goes through Requests, so it uses up the pending common commands along with the chat lines.
    std::vector<std::string> Chats() {
        std::vector<std::string> lines;
        for (const Request& r : Requests()) {
            if (r.name == "MSG_CHAT") lines.push_back(r.text);
        }
        return lines;
    }
    std::string Names() {
        std::string names;
        // friendLast is the index of the last friend, not a count, hence the <=; at -1 the result
        // is empty. Every name is followed by a space, the last one too.
        for (int i = 0; i <= g().friendLast; ++i) names += g().friends[i].name + std::string(" ");
        return names;
    }

    // The dialog opened as Ctrl+F opens it, at (100, 50), on a tab.
    void Open(int tab) {
        g().LoadFriendList();
        g().LoadMuteList();
        g().RequestGuildMembersOnline();
        g().OpenDialogBox(DLG_FRIENDS, 0, 0, 0, nullptr);
        CDialogBox& box = g().dialogs[DLG_FRIENDS];
        // Moved after opening, to the corner that ClickTab and ClickRow add their offsets to.
        box.x = 100;
        box.y = 50;
        ClickTab(tab);
        // Drops the state and member requests sent by the loading above, leaving a test only the
        // messages of its own clicks.
        Requests();
    }
    void ClickTab(int tab) {
        static constexpr int kTabX[] = {50, 130, 200};
        DlgFriendsClick(g(), 100 + kTabX[tab], 50 + 350);
    }
    // A click on a row (0-based) in a column: name, status or action.
    void ClickRow(int row, int column) {
        // Rows are 15 pixels apart, so row 2 in the action column is clicked at (330, 187).
        static constexpr int kColumnX[] = {60, 180, 230};
        DlgFriendsClick(g(), 100 + kColumnX[column], 50 + 57 + 15 * row);
    }
    void AddMember(const char* name, uint8_t rank) {
        // Room for ten characters and the terminator; snprintf cuts a longer name.
        char field[11] = {};
        std::snprintf(field, sizeof field, "%s", name);
        AddGuildMemberOnline(g(), rank, field);
    }

    // Built before the constructor's body, which already reaches the game through it.
    DialogFixture f;
};

TEST_F(FriendsTest, TheFileLoadsItsFirstNineteenNamesAndAsksForEachState) {
    struct Case {
        const char* name;
        std::string file;
        std::string names;
    };
    std::string twentyFive;
    for (int i = 0; i < 25; ++i) twentyFive += "Pal" + std::to_string(i) + "\n";
    std::string nineteen;
    for (int i = 0; i < 19; ++i) nineteen += "Pal" + std::to_string(i) + " ";
    // The cases share one game, so each load also has to replace the list of the case before. In
    // the long names, the 11 and 21 character lines are left out whole, not cut, while the ten
    // character one stays; Luna is read without a closing newline.
    for (const Case& c : {Case{"twenty-five lines", twentyFive, nineteen},
                          Case{"empty lines", "\nBrisa\n\n\nToro\n", "Brisa Toro "},
                          Case{"long names", "ElevenChars\nTenCharsXY\nABCDEFGHIJKLMNOPQRSTU\nLuna",
                               "TenCharsXY Luna "},
                          Case{"no file", "", ""}}) {
        SCOPED_TRACE(c.name);
        if (c.file.empty()) {
            // A character no case writes a file for; Aldric's would still be there from the
            // earlier cases.
            std::strcpy(g().playerName, "Nobody");
        } else {
            std::strcpy(g().playerName, "Aldric");
            f.tree().Write("DATA/Aldric/FriendList.txt", c.file);
        }
        // A stale state that the load must clear, even when there is no file to read.
        g().friends[0].online = 1;
        g().LoadFriendList();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(g().friends[0].online, 0);
        const std::vector<Request> sent = Requests();
        // Fatal on a mismatch, because the loop below indexes sent by friend.
        ASSERT_EQ(static_cast<int>(sent.size()), g().friendLast + 1);
        for (int i = 0; i <= g().friendLast; ++i) {
            EXPECT_EQ(sent[i].command, 0xAD04);
            EXPECT_EQ(sent[i].value1, i);
            EXPECT_EQ(sent[i].text, g().friends[i].name);
        }
    }
}

TEST_F(FriendsTest, AddingTakesANewNameOnceAndNotPastNineteen) {
    f.tree().Write("DATA/Aldric/FriendList.txt", "Brisa\n");
    g().LoadFriendList();
    Requests();
    g().AddFriend("Toro");
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Friend added"});
    EXPECT_EQ(f.tree().Read("DATA/Aldric/FriendList.txt"), "Brisa\nToro\n");
    const std::vector<Request> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    // Toro's index in the list, after Brisa at 0.
    EXPECT_EQ(sent[0].value1, 1);
    EXPECT_EQ(sent[0].text, "Toro");

    g().AddFriend("Toro");
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Friend in the list"});
    // Indices 2 to 18 add 17 names to the two present, which makes the full 19.
    for (int i = 2; i < 19; ++i) g().AddFriend(("Pal" + std::to_string(i)).c_str());
    f.Notices();
    Requests();
    g().AddFriend("Late");
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Friend not added, full list"});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g().friendLast, 18);
}

// The world entry empties the list in memory; a friend added before the dialog was opened
// again joins the friends of the character's file instead of replacing them.
TEST_F(FriendsTest, AFriendAddedAfterTheWorldEntryJoinsTheFileList) {
    struct Case {
        const char* name;
        // Empty when no list was read before the world entry.
        const char* before;  // the character whose list was read before the world entry
        const char* added;
        std::string file;  // Brynja's file afterwards
        const char* line;
    };
    const Case cases[] = {
        {"the first add since the world entry", "", "Luna", "Dora\nToro\nLuna\n", "Friend added"},
        {"the list of another character read before", "Aldric", "Luna", "Dora\nToro\nLuna\n",
         "Friend added"},
        {"a name the file holds", "", "Toro", "Dora\nToro\n", "Friend in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written anew in each pass, so a name added by one case does not reach the
        // next.
        f.tree().Write("DATA/Aldric/FriendList.txt", "Brisa\n");
        f.tree().Write("DATA/Brynja/FriendList.txt", "Dora\nToro\n");
        if (c.before[0] != '\0') {
            std::strcpy(g().playerName, c.before);
            g().LoadFriendList();
        }
        g().ResetFeaturesForNewCharacter();  // the world entry
        std::strcpy(g().playerName, "Brynja");
        f.Notices();
        g().AddFriend(c.added);
        const std::vector<std::string> lines = f.Notices();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.line);
        EXPECT_EQ(f.tree().Read("DATA/Brynja/FriendList.txt"), c.file);
        // The add must not write to the file of the character played before.
        EXPECT_EQ(f.tree().Read("DATA/Aldric/FriendList.txt"), "Brisa\n");
    }
}

TEST_F(FriendsTest, TheFriendTabWhispersToOnlineFriendsAndDeletes) {
    f.tree().Write("DATA/Aldric/FriendList.txt", "Brisa\nToro\nLuna\n");
    f.tree().Write("DATA/Aldric/MuteList.txt", "Zed 1\n");
    Open(0);
    // Set after Open, because loading the list puts the states back to offline.
    SetFriendOnline(g(), 1, 1);
    {
        TextDrawLog texts(g().display);
        DlgFriendsDraw(g(), 0, 0, 0, 0);
        EXPECT_TRUE(texts.DrawnIn("ON LINE", 0, 255, 0));
        EXPECT_TRUE(texts.DrawnIn("OFF LINE", 255, 0, 0));
        ASSERT_NE(texts.Find("Toro"), nullptr);
        // Row 1's text starts at y 115, and ClickRow(1, ...) lands 7 pixels below that, at 122.
        EXPECT_EQ(texts.Find("Toro")->y, 50 + 65);
    }
    ClickRow(0, 0);  // offline
    ClickRow(1, 0);
    ClickRow(3, 0);  // no fourth friend
    EXPECT_EQ(Chats(), std::vector<std::string>{"/to Toro"});
    // The action column of Luna's row; the deletion is in the file at once, with no need to close
    // the dialog.
    ClickRow(2, 2);
    EXPECT_EQ(Names(), "Brisa Toro ");
    EXPECT_EQ(f.tree().Read("DATA/Aldric/FriendList.txt"), "Brisa\nToro\n");
    // The mute list still has its one entry: a click on the friend tab leaves the other tab's list
    // alone.
    EXPECT_EQ(g().mutedLast, 0);
}

TEST_F(FriendsTest, MuteChangesReachTheFileWhenTheDialogClosesAndTheTabStays) {
    f.tree().Write("DATA/Aldric/MuteList.txt", "Zed 1\nAnna 0\nBob 1\n");
    Open(1);
    ClickRow(1, 0);  // a disabled entry takes a whisper
    // Zed is enabled, so this click sends no whisper.
    ClickRow(0, 0);
    EXPECT_EQ(Chats(), std::vector<std::string>{"/to Anna"});
    // The status column turns Zed from 1 to 0, then the action column removes Bob; neither is in
    // the file until the dialog closes.
    ClickRow(0, 1);
    ClickRow(2, 2);
    EXPECT_EQ(f.tree().Read("DATA/Aldric/MuteList.txt"), "Zed 1\nAnna 0\nBob 1\n");
    g().CloseDialogBox(DLG_FRIENDS);
    EXPECT_EQ(f.tree().Read("DATA/Aldric/MuteList.txt"), "Zed 0\nAnna 0\n");

    // Read back from the file just written. No tab is clicked after this, so Zed, who is only in
    // the mute list, can be drawn only if the dialog kept its tab.
    g().LoadMuteList();
    g().OpenDialogBox(DLG_FRIENDS, 0, 0, 0, nullptr);
    TextDrawLog texts(g().display);
    DlgFriendsDraw(g(), 0, 0, 0, 0);
    EXPECT_TRUE(texts.DrawnIn("Zed", 200, 200, 200)) << "reopened on the mute tab";
}

TEST_F(FriendsTest, GuildMembersOnlineKeepTheMasterOnTopAndScroll) {
    SetGuild(g(), "Lobos", 0);
    Open(2);
    // Added before the master, so the order checked below cannot come from the order of arrival.
    AddMember("Member0", 5);
    AddMember("Master", 0);
    for (int i = 1; i < 29; ++i) AddMember(("Member" + std::to_string(i)).c_str(), 3);
    ASSERT_EQ(g().guildMembersOnlineCount, 30);
    EXPECT_STREQ(g().guildMembersOnline[0].name, "Master");
    EXPECT_STREQ(g().guildMembersOnline[1].name, "Member0");

    g().OpenDialogBox(DLG_FRIENDS, 0, 0, 0, nullptr);  // on top
    {
        TextDrawLog texts(g().display);
        DlgFriendsDraw(g(), 0, 0, 0, 0);
        EXPECT_TRUE(texts.DrawnIn("Master", 0, 255, 0));
        EXPECT_EQ(texts.Find("Member17"), nullptr) << "18 rows: Master, Member0..Member16";
        EXPECT_TRUE(texts.Has("Member16"));
        int bans = 0;
        for (const auto& line : texts.lines) bans += line.text == "Ban" ? 1 : 0;
        EXPECT_EQ(bans, 2 * 17) << "every member row but the master's, each with its shadow";
    }
    // The draw call handles the wheel: one notch of -120 moves the view by two rows. Ten more at
    // that step would reach 22, so the next check sees the limit of 12.
    DlgFriendsDraw(g(), 0, 0, -120, 0);
    EXPECT_EQ(g().dialogs[DLG_FRIENDS].view, 2);
    DlgFriendsDraw(g(), 0, 0, -1200, 0);
    EXPECT_EQ(g().dialogs[DLG_FRIENDS].view, 12) << "at most 30 - 18";
    // With the view at 12, row 0 is member index 12: Master is 0 and Member0 is 1, which makes it
    // Member11.
    ClickRow(0, 0);
    ClickRow(0, 2);
    ClickRow(18, 0);  // below the last shown row
    EXPECT_EQ(Chats(), (std::vector<std::string>{"/to Member11", "/ban Member11"}));

    SetGuildRank(g(), 4);
    TextDrawLog texts(g().display);
    DlgFriendsDraw(g(), 0, 0, 0, 0);
    EXPECT_FALSE(texts.Has("Ban"));
    // The ban is refused as well as hidden: a click where the button was sends nothing.
    ClickRow(1, 2);
    EXPECT_TRUE(Chats().empty());
}

TEST_F(FriendsTest, WithoutAGuildTheListStaysEmptyAndNothingIsAsked) {
    // A leftover count that the request must reset even though it sends nothing.
    g().guildMembersOnlineCount = 3;
    g().RequestGuildMembersOnline();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g().guildMembersOnlineCount, 0);
    // The clearing reaches far past the three counted entries, and an empty one has rank 0xFF.
    EXPECT_EQ(g().guildMembersOnline[99].rank, 0xFF);
    SetGuild(g(), "Lobos", 2);
    g().RequestGuildMembersOnline();
    const std::vector<Request> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 0xAD05);
}

}  // namespace
