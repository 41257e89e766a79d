// The mute list: its file read and written back per character, a save that never lands in
// another character's file, removal, and Ctrl+M over a chat history line muting its sender.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/frame_fixture.h"
#include "kit/dialog_ids.h"
#include "platform/platform.h"

namespace {

using frame_test::FrameFixture;

class MuteListTest : public FrameFixture {
  protected:
    std::string Names() const {
        std::string names;
        for (int i = 0; i <= game->mutedLast; ++i) {
            names += std::string(game->mutedNames[i].name) +
                     (game->mutedNames[i].enabled != 0 ? "+" : "-") + " ";
        }
        return names;
    }
    // Ctrl+M released with the mouse on the newest line of an open chat history.
    // The line is the bottom row the history dialog shows.
    void MuteFromChatLine(const char* line) {
        CChatHistoryLine& row = game->chatHistoryLines[0];
        row.index = 0;
        row.channel = 24;
        std::snprintf(row.text, sizeof row.text, "%s", line);
        game->OpenDialogBox(DLG_CHAT_HISTORY, 0, 0, 0, nullptr);
        CDialogBox& box = game->dialogs[DLG_CHAT_HISTORY];
        box.x = 100;
        box.y = 100;
        box.view = 0;
        client.host().InjectMouseMove(200, 240);
        game->ctrlDown = 1;
        game->HandleKeyUp('M');
        game->ctrlDown = 0;
    }
};

TEST_F(MuteListTest, TheFileLoadsAndSavesBackEntryForEntry) {
    client.data().WriteFile("DATA/Aldric/MuteList.txt",
                            "Anna 1\nBob 0\n\nCarl 1\nfar_too_long_name 1\n");
    game->LoadMuteList();
    EXPECT_EQ(Names(), "Anna+ Bob- Carl+ ");
    game->SaveMuteList();
    EXPECT_EQ(client.data().ReadFile("DATA/Aldric/MuteList.txt"), "Anna 1\nBob 0\nCarl 1\n");
}

TEST_F(MuteListTest, RemovingMovesTheLaterEntriesUpWithoutSaving) {
    client.data().WriteFile("DATA/Aldric/MuteList.txt", "Anna 1\nBob 0\nCarl 1\n");
    game->LoadMuteList();
    game->RemoveMuted(0);
    EXPECT_EQ(Names(), "Bob- Carl+ ");
    EXPECT_EQ(game->mutedNames[2].name[0], '\0');
    game->RemoveMuted(7);
    EXPECT_EQ(game->mutedLast, 1);
    EXPECT_EQ(client.data().ReadFile("DATA/Aldric/MuteList.txt"), "Anna 1\nBob 0\nCarl 1\n");
}

TEST_F(MuteListTest, ASaveWritesOnlyTheListLoadedForThisCharacter) {
    client.data().WriteFile("DATA/Aldric/MuteList.txt", "Anna 1\n");
    client.data().WriteFile("DATA/Brienne/MuteList.txt", "Zed 1\n");
    game->LoadMuteList();
    // Another character takes the game over without loading its own list.
    std::strcpy(game->playerName, "Brienne");
    game->SaveMuteList();
    EXPECT_EQ(client.data().ReadFile("DATA/Brienne/MuteList.txt"), "Zed 1\n");
    // The reset for the next character empties the list; still nothing is written.
    game->ResetMuteListForNewCharacter();
    game->SaveMuteList();
    EXPECT_EQ(client.data().ReadFile("DATA/Brienne/MuteList.txt"), "Zed 1\n");
    EXPECT_EQ(game->mutedLast, -1);
}

TEST_F(MuteListTest, CtrlMOnAChatLineMutesItsSender) {
    game->LoadMuteList();
    MuteFromChatLine("Brienne: hello");
    EXPECT_EQ(Names(), "Brienne+ ");
    EXPECT_EQ(LastLine(), "Character Brienne has been listed on the message refusing list.");
    EXPECT_EQ(client.data().ReadFile("DATA/Aldric/MuteList.txt"), "Brienne 1\n");
    MuteFromChatLine("Brienne: again");
    EXPECT_EQ(LastLine(), "User in the Mute list");
    MuteFromChatLine("Aldric: me");
    EXPECT_EQ(LastLine(), "You can't refuse your own messages.");
    EXPECT_EQ(game->mutedLast, 0);
}

TEST_F(MuteListTest, ASenderNameBeyondTenCharactersIsNotTaken) {
    game->LoadMuteList();
    MuteFromChatLine("AVeryLongSenderName: spam");
    EXPECT_EQ(game->mutedLast, -1);
    EXPECT_EQ(game->dialogOpen[DLG_GUIDE_MAP], 0) << "the mouse was on a line";
}

TEST_F(MuteListTest, TheListHoldsNineteen) {
    game->LoadMuteList();
    for (int i = 0; i < 20; ++i) {
        const std::string line = "P" + std::to_string(i) + ": hi";
        MuteFromChatLine(line.c_str());
    }
    EXPECT_EQ(game->mutedLast, 18);
    EXPECT_STREQ(game->upperEventLines[5].text, "Mute List is Full");
}

}  // namespace
