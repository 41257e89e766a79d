// Chat lines from the server (filters, the history and its wrapping, the balloon, the event-line
// echo), the chat history dialog (rows, filters, scrolling) and the chat commands the client
// handles itself, with what a plain line sends as the test server's decoder reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "net/message_ids.h"
#include "support/fixed_width_font.h"
#include "support/press_band.h"
#include "ui/chat_messages.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"
#include "world/map_data.h"

namespace {

using dialog_test::DialogFixture;

// Ten pixels per byte: a line of 30 bytes fits the history's 305 pixels, one of 31 does not.
using test_support::FixedWidthFont;

class ChatTest : public ::testing::Test {
  protected:
    static constexpr int32_t kSpeakerId = 42;
    static constexpr int16_t kSpeakerX = 110;
    static constexpr int16_t kSpeakerY = 210;

    ChatTest() {
        game.display.font = &font;
        std::strcpy(game.playerName, "Aldric");
        game.playerX = 111;
        game.playerY = 212;
        // The speaker stands in the view, so that its balloon can be attached.
        game.mapData = std::make_unique<CMapData>(game);
        game.mapData->Reset();
        game.mapData->SetWindow(100, 200);
        OwnerLook look;
        look.type = 1;
        look.direction = 5;
        char name[12] = "Brienne";
        game.mapData->SetOwner(kSpeakerId, kSpeakerX, kSpeakerY, look, name, 80, 0, 0, 0, 0, 0);
        game.drawTime = 5000;
        for (int16_t& shown : game.chatChannelShown) shown = 99;
    }

    // The server's chat line: id, object id, the speaker's cell, name, channel, text.
    static std::string ChatMessage(int channel, const std::string& sender, const std::string& text,
                                   int32_t objectId = kSpeakerId) {
        std::string m = {'\x16', '\xAC', '\0', '\0'};
        for (const int v : {static_cast<int>(objectId), static_cast<int>(kSpeakerX),
                            static_cast<int>(kSpeakerY)}) {
            m += static_cast<char>(v & 0xFF);
            m += static_cast<char>(v >> 8 & 0xFF);
        }
        std::string name = sender.substr(0, 10);
        name.resize(10, '\0');
        m += name;
        m += static_cast<char>(channel);
        m += text;
        m += '\0';
        return m;
    }
    void Receive(const std::string& message) {
        OnMsgChat(game, reinterpret_cast<const uint8_t*>(message.data()),
                  static_cast<uint32_t>(message.size()));
    }
    void Receive(int channel, const std::string& sender, const std::string& text) {
        Receive(ChatMessage(channel, sender, text));
    }

    // The history, newest first, each line as "text|channel".
    std::vector<std::string> History() const {
        std::vector<std::string> lines;
        for (const auto& line : game.chatHistory) {
            if (line == nullptr) break;
            lines.push_back(std::string(line->text.get()) + "|" + std::to_string(line->time));
        }
        return lines;
    }
    const CMsg* Balloon() const {
        for (const auto& text : game.floatingTexts) {
            if (text != nullptr && text->objectId == kSpeakerId) return text.get();
        }
        return nullptr;
    }
    std::string NewestUpper() const { return game.upperEventLines[5].text; }
    std::string NewestLower() const { return game.lowerEventLines[5].text; }

    FixedWidthFont font;
    DialogFixture f;
    CGame& game = f.game();
};

// ---- Chat lines from the server ----

TEST_F(ChatTest, ALineShowsInTheHistoryOverTheSpeakerAndAsAnEventLine) {
    Receive(CHAT_GUILD, "Brienne", "to the gate");
    EXPECT_EQ(History(), std::vector<std::string>{"Brienne: to the gate|1"});
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_STREQ(Balloon()->text.get(), "to the gate");
    EXPECT_EQ(Balloon()->type, 1);
    EXPECT_EQ(Balloon()->time, 5000);
    EXPECT_EQ(NewestUpper(), "Brienne:to the gate");
    EXPECT_EQ(game.upperEventLines[5].type, CHAT_GUILD);
    // The echo is forced: the same line again is listed again.
    Receive(CHAT_GUILD, "Brienne", "to the gate");
    EXPECT_EQ(game.upperEventLines[4].text, NewestUpper());
    // A newer line of the speaker replaces its balloon.
    Receive(CHAT_GUILD, "Brienne", "now");
    int balloons = 0;
    for (const auto& text : game.floatingTexts) balloons += text != nullptr ? 1 : 0;
    EXPECT_EQ(balloons, 1);
    EXPECT_STREQ(Balloon()->text.get(), "now");
}

TEST_F(ChatTest, LocalSpeechIsStoredAs24AndNeverEchoed) {
    Receive(CHAT_LOCAL, "Brienne", "hello");
    EXPECT_EQ(History(), std::vector<std::string>{"Brienne: hello|24"});
    EXPECT_EQ(NewestUpper(), "");
    EXPECT_NE(Balloon(), nullptr);
}

TEST_F(ChatTest, WithTheHistoryOpenNoEventLineIsAdded) {
    game.OpenDialogBox(DLG_CHAT_HISTORY, 0, 0, 0, nullptr);
    Receive(CHAT_GUILD, "Brienne", "hi");
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(NewestUpper(), "");
}

TEST_F(ChatTest, SpeakersStayAnonymousInEventLocations) {
    struct Case {
        const char* location;
        int32_t allEks;
        bool anonymous;
    };
    const Case cases[] = {
        {"avaevent", 1, true}, {"avaevent", 0, false}, {"evento13x", 0, true},
        {"evento14", 0, true}, {"evento15", 0, false},
    };
    for (const Case& c : cases) {
        std::strcpy(game.locationName, c.location);
        game.allEksEvents[0] = c.allEks;
        Receive(CHAT_PARTY, "Brienne", "here");
        const std::string history = game.chatHistory[0]->text.get();
        EXPECT_EQ(history, c.anonymous ? " ????? : here" : "Brienne: here") << c.location;
        EXPECT_EQ(NewestUpper(), c.anonymous ? " ????? : here" : "Brienne:here") << c.location;
    }
}

TEST_F(ChatTest, FiltersDropTheWholeLine) {
    struct Case {
        const char* name;
        std::function<void(CGame&)> arrange;
        int channel;
        std::string sender;
        std::string text;
        bool shown;
    };
    const auto muteBrienne = [](bool enabled) {
        return [enabled](CGame& g) {
            g.mutedLast = 0;
            std::strcpy(g.mutedNames[0].name, "Brienne");
            g.mutedNames[0].enabled = enabled ? 1 : 0;
        };
    };
    const auto nothing = [](CGame&) {};
    const Case cases[] = {
        {"on the map dm", [](CGame& g) { std::strcpy(g.mapName, "dm"); }, CHAT_LOCAL, "Brienne",
         "hi", false},
        {"muted sender", muteBrienne(true), CHAT_GUILD, "Brienne", "hi", false},
        {"muting disabled", muteBrienne(false), CHAT_GUILD, "Brienne", "hi", true},
        {"own name in the list",
         [](CGame& g) {
             g.mutedLast = 0;
             std::strcpy(g.mutedNames[0].name, "Aldric");
         },
         CHAT_LOCAL, "Aldric", "hi", true},
        {"local with a high byte", nothing, CHAT_LOCAL, "Brienne", "caf\xE9", false},
        {"global with a high byte", nothing, CHAT_GLOBAL, "Brienne", "caf\xE9", false},
        {"city with a high byte", nothing, CHAT_CITY, "Brienne", "caf\xE9", false},
        {"guild with a high byte", nothing, CHAT_GUILD, "Brienne", "caf\xE9", true},
        {"whisper with a high byte", nothing, CHAT_WHISPER, "Brienne", "caf\xE9", true},
        {"whispers off", [](CGame& g) { g.whispersOn = 0; }, CHAT_WHISPER, "Brienne", "psst",
         false},
        {"whispers on", [](CGame& g) { g.whispersOn = 1; }, CHAT_WHISPER, "Brienne", "psst", true},
        {"shouts off, global", [](CGame& g) { g.shoutsOn = 0; }, CHAT_GLOBAL, "Brienne", "hey",
         false},
        {"shouts off, city", [](CGame& g) { g.shoutsOn = 0; }, CHAT_CITY, "Brienne", "hey", false},
        {"shouts off, party", [](CGame& g) { g.shoutsOn = 0; }, CHAT_PARTY, "Brienne", "hey", true},
    };
    for (const Case& c : cases) {
        DialogFixture fresh;
        CGame& g = fresh.game();
        std::strcpy(g.playerName, "Aldric");
        c.arrange(g);
        const std::string m = ChatMessage(c.channel, c.sender, c.text);
        OnMsgChat(g, reinterpret_cast<const uint8_t*>(m.data()), static_cast<uint32_t>(m.size()));
        EXPECT_EQ(g.chatHistory[0] != nullptr, c.shown) << c.name;
        if (!c.shown) {
            EXPECT_STREQ(g.upperEventLines[5].text, "") << c.name;
        }
    }
    // A dropped line leaves no balloon either.
    game.shoutsOn = 0;
    Receive(CHAT_GLOBAL, "Brienne", "hey");
    EXPECT_EQ(Balloon(), nullptr);
}

TEST_F(ChatTest, OutsideBytesAreBoundedAndCheckedFirst) {
    // Shorter than the fields before the text: dropped.
    const std::string whole = ChatMessage(CHAT_GUILD, "Brienne", "hi");
    for (size_t length = 0; length <= 20; ++length) Receive(whole.substr(0, length));
    EXPECT_TRUE(History().empty());
    // A ten-byte name has no terminator; a text without one ends with the message; a text
    // past 99 bytes is cut there.
    std::string m = ChatMessage(CHAT_GUILD, "Brienne123", std::string(150, 'a'));
    m.pop_back();
    game.display.font = nullptr;  // no wrapping
    Receive(m);
    EXPECT_EQ(std::string(game.chatHistory[0]->text.get()),
              "Brienne123: " + std::string(99 - 12, 'a'));
    EXPECT_EQ(std::strlen(Balloon()->text.get()), 99u);
    // A speaker out of the view gets no balloon, but the line is kept.
    Receive(ChatMessage(CHAT_GUILD, "Far", "away", 9999));
    EXPECT_EQ(std::string(game.chatHistory[0]->text.get()), "Far: away");
    for (const auto& text : game.floatingTexts) {
        if (text != nullptr) {
            EXPECT_NE(text->objectId, 9999);
        }
    }
}

TEST_F(ChatTest, LongLinesWrapAt305PixelsWithoutSplittingDoubleBytes) {
    struct Case {
        const char* name;
        std::string text;                 // "Bo: " comes before it
        std::vector<std::string> pieces;  // oldest first
    };
    const std::string a26(26, 'a');
    const Case cases[] = {
        {"fits", std::string(11, 'x'), {"Bo: " + std::string(11, 'x')}},
        {"30 bytes fit", a26, {"Bo: " + a26}},
        // 70 bytes: 31, then a blank and 30 of the rest (31 again), then the blank and 9.
        {"three pieces",
         std::string(66, 'b'),
         {"Bo: " + std::string(27, 'b'), " " + std::string(30, 'b'), " " + std::string(9, 'b')}},
        // The 31st byte is the first of a pair: the cut takes the pair whole.
        {"a pair at the cut",
         std::string(26, 'c') + "\x81\x82" + "dd",
         {"Bo: " + std::string(26, 'c') + "\x81\x82", " dd"}},
        // The piece ends exactly at the cut: no continuation of a lone blank.
        {"nothing left over", std::string(27, 'e'), {"Bo: " + std::string(27, 'e')}},
    };
    for (const Case& c : cases) {
        for (auto& line : game.chatHistory) line.reset();
        Receive(CHAT_GUILD, "Bo", c.text);
        std::vector<std::string> pieces;
        for (auto it = game.chatHistory.rbegin(); it != game.chatHistory.rend(); ++it) {
            if (*it != nullptr) {
                pieces.push_back((*it)->text.get());
                EXPECT_EQ((*it)->time, CHAT_GUILD) << c.name;
            }
        }
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
}

TEST_F(ChatTest, TheHistoryKeepsThe300NewestLines) {
    for (int i = 0; i < 301; ++i) AddChatHistory(game, std::to_string(i).c_str(), CHAT_PARTY);
    EXPECT_STREQ(game.chatHistory[0]->text.get(), "300");
    EXPECT_STREQ(game.chatHistory[299]->text.get(), "1");
    EXPECT_EQ(game.chatHistory[0]->type, 1);
    EXPECT_EQ(game.chatHistory[0]->time, CHAT_PARTY);
}

// ---- The chat history dialog ----

class ChatHistoryDialogTest : public ChatTest {
  protected:
    ChatHistoryDialogTest() {
        game.OpenDialogBox(DLG_CHAT_HISTORY, 0, 0, 0, nullptr);
        box.x = 100;
        box.y = 100;
    }
    void Draw(int wheel = 0, int left = 0, int mouseX = 0, int mouseY = 0) {
        DlgChatHistoryDraw(game, mouseX, mouseY, wheel, left);
    }
    void Click(int dx, int dy) { DlgChatHistoryClick(game, box.x + dx, box.y + dy); }
    // The rows' texts from the newest, up to the first empty one.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const CChatHistoryLine& row : game.chatHistoryLines) {
            if (row.index == 999) break;
            rows.push_back(row.text);
        }
        return rows;
    }

    CDialogBox& box = game.dialogs[DLG_CHAT_HISTORY];
};

TEST_F(ChatHistoryDialogTest, RowsListTheNewestLinesOfListedChannelsOnly) {
    AddChatHistory(game, "guild", CHAT_GUILD);
    AddChatHistory(game, "", CHAT_GUILD);  // an empty line takes no row
    AddChatHistory(game, "local", CHAT_LOCAL);
    AddChatHistory(game, "odd", 77);  // a channel the filters do not have
    AddChatHistory(game, "whisper", CHAT_WHISPER);
    Draw();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"whisper", "local", "guild"}));
    EXPECT_EQ(game.chatHistoryLines[2].index, 2);
    EXPECT_EQ(game.chatHistoryLines[2].channel, CHAT_GUILD);
    // Only the 80 newest history lines are looked at; a row keeps 77 characters.
    for (int i = 0; i < 80; ++i) AddChatHistory(game, std::string(90, 'z').c_str(), CHAT_GM);
    Draw();
    EXPECT_EQ(Rows(), std::vector<std::string>(80, std::string(77, 'z')));
}

TEST_F(ChatHistoryDialogTest, ButtonsFilterTheirChannelsAndTheLastOneAllOrNone) {
    struct Button {
        int dx;
        int channel;
    };
    // Each button at both ends of its span; the first click filters, the second lists again.
    const Button buttons[] = {{13, 2},   {51, 2},   {60, 3},   {81, 3},  {91, 24},
                              {116, 24}, {126, 1},  {152, 1},  {163, 4}, {189, 4},
                              {198, 20}, {224, 20}, {233, 10}, {252, 10}};
    for (const Button& b : buttons) {
        Click(b.dx, 30);
        EXPECT_EQ(game.chatChannelShown[b.channel], b.channel) << b.dx;
        Click(b.dx, 41);
        EXPECT_EQ(game.chatChannelShown[b.channel], 99) << b.dx;
    }
    // Outside the button row or between buttons: nothing.
    const std::pair<int, int> misses[] = {{13, 29}, {13, 42}, {55, 35}, {260, 35}};
    for (const auto& [dx, dy] : misses) Click(dx, dy);
    for (const int16_t shown : game.chatChannelShown) EXPECT_EQ(shown, 99);

    // Everything listed: the last button reads "None" and filters every channel out.
    AddChatHistory(game, "guild", CHAT_GUILD);
    Draw();
    EXPECT_EQ(game.chatAllShown, 1);
    Click(306, 35);
    for (int16_t i = 0; i < 25; ++i) EXPECT_EQ(game.chatChannelShown[i], i);
    Draw();
    EXPECT_EQ(game.chatAllShown, 0);
    EXPECT_TRUE(Rows().empty());
    // Then it reads "All" and lists them all again.
    Click(331, 35);
    for (const int16_t shown : game.chatChannelShown) EXPECT_EQ(shown, 99);
    Draw();
    EXPECT_EQ(Rows(), std::vector<std::string>{"guild"});
}

TEST_F(ChatHistoryDialogTest, WheelAndThumbScrollWithinTheList) {
    // The wheel moves a line per 30 while the dialog is topmost, within 0..72.
    Draw(120);
    EXPECT_EQ(box.view, 4);
    Draw(-240);
    EXPECT_EQ(box.view, 0);
    Draw(30 * 100);
    EXPECT_EQ(box.view, 72);
    game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);  // now on top
    Draw(-120);
    EXPECT_EQ(box.view, 72);
    game.CloseDialogBox(DLG_SKILLS);

    // A press on the thumb's column is taken by the scroll bar.
    EXPECT_EQ(DispatchDialogPress(game, box.x + 350, box.y + 100, 1), -1);
    EXPECT_EQ(box.scrollDragging, 1);
    struct Drag {
        int dx;
        int dy;
        int view;
    };
    // From a view of 36: on the bar, above it, below it, and off the column.
    const Drag drags[] = {
        {350, 28, 72},
        {350, 84, 34},
        {350, 133, 0},
        {350, 140, 0},  // past the bar's travel:
                        // never below 0
        {336, 19, 72},
        {361, 27, 72},
        {350, 141, 0},
        {350, 162, 0},
        {335, 100, 36},
        {362, 100, 36},
        {350, 18, 36},
        {350, 163, 36},
    };
    for (const Drag& d : drags) {
        box.view = 36;
        Draw(0, 1, box.x + d.dx, box.y + d.dy);
        EXPECT_EQ(box.view, d.view) << d.dx << "," << d.dy;
    }
    Draw(0, 0, box.x + 350, box.y + 84);
    EXPECT_EQ(box.scrollDragging, 0);
}

// Wherever the held button scrolls the lines, a press holds the scroll bar and not the box, and
// nowhere else: a press beside the thumb must not move the history while its lines jump.
TEST_F(ChatHistoryDialogTest, APressWhereTheLinesScrollHoldsTheBarNotTheBox) {
    struct Case {
        const char* name;
        int dx, dy;
        bool bar;
    };
    const Case cases[] = {
        {"the thumb's travel", 350, 100, true},
        {"left of the thumb", 337, 100, true},
        {"the column's right edge", 361, 100, true},
        {"above the bar: the oldest lines", 350, 20, true},
        {"below the bar: the newest lines", 350, 150, true},
        {"the column's corners", 336, 19, true},
        {"the column's other corners", 361, 162, true},
        {"left of the column", 335, 100, false},
        {"above the column", 350, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test_support::PressHoldsTheBar(game, box, box.x + c.dx, box.y + c.dy), c.bar);
    }
}

// ---- The chat commands the client handles itself ----

class ChatCommandTest : public ChatTest {
  protected:
    ChatCommandTest() { game.LoadMuteList(); }
    std::string Names() const {
        std::string names;
        for (int i = 0; i <= game.mutedLast; ++i)
            names += std::string(game.mutedNames[i].name) + " ";
        return names;
    }
    std::string MuteFile() { return f.tree().Read("DATA/Aldric/MuteList.txt"); }
};

TEST_F(ChatCommandTest, SwitchesAndTogglesChangeOnlyTheClient) {
    struct Case {
        const char* line;
        std::function<int(CGame&)> value;
        int expected;
        const char* notice;  // the newest lower event line
    };
    const auto whispers = [](CGame& g) { return g.whispersOn; };
    const auto shouts = [](CGame& g) { return g.shoutsOn; };
    const Case cases[] = {
        {"/enabletogglescreen", [](CGame& g) { return g.toggleScreenEnabled; }, 1, ""},
        {"/enabletogglescreenplease", [](CGame& g) { return g.toggleScreenEnabled; }, 1, ""},
        {"/whoff", whispers, 0, "Unable to listen to whispers."},
        {"/whon", whispers, 1, "Enable to listen to whispers."},
        {"/whoffice hours", whispers, 0, "Unable to listen to whispers."},
        {"/whonder", whispers, 1, "Enable to listen to whispers."},
        {"/shoff", shouts, 0, "Unable to chat in public."},
        {"/shon now", shouts, 1, "Enable to chat in public."},
        {"/mouse", [](CGame& g) { return g.input.absoluteCursor; }, 0, "Optimized Mouse Disabled"},
        {"/mouse", [](CGame& g) { return g.input.absoluteCursor; }, 1, "Optimized Mouse Enabled"},
    };
    for (const Case& c : cases) {
        std::memset(game.lowerEventLines[5].text, 0, sizeof game.lowerEventLines[5].text);
        EXPECT_EQ(game.HandleLocalChatCommand(c.line), 1) << c.line;
        EXPECT_EQ(c.value(game), c.expected) << c.line;
        EXPECT_EQ(NewestLower(), c.notice) << c.line;
        if (c.notice[0] != '\0') {
            EXPECT_EQ(game.lowerEventLines[5].type, 10) << c.line;
        }
    }
    // Nothing of it goes to the server.
    EXPECT_EQ(game.SendGameMessage(MSG_CHAT, 0, 0, 0, 0, 0, "/shoff", 0), 0);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(ChatCommandTest, OtherLinesAreSentAsChat) {
    game.playerX = 0x0123;
    game.playerY = 0x0456;
    const std::string lines[] = {"/who",      "/whoa there", "/mouse ", "/binder",
                                 "/MUTE Bob", "hello",       "!global"};
    std::vector<std::string> wanted;
    for (const std::string& line : lines) {
        EXPECT_EQ(game.HandleLocalChatCommand(line.c_str()), 0) << line;
        EXPECT_EQ(game.SendGameMessage(MSG_CHAT, 0, 0, 2, 0, 0, line.c_str(), 0), 1) << line;
        // Id, sub-type 0, the player's cell, the name in 10 bytes, the channel, the text.
        wanted.push_back("MSG_CHAT " +
                         test_support::Hex("16ac0000 0000 2301 5604 416c6472696300000000 02") +
                         test_support::HexOf(line) + "00");
    }
    std::vector<std::string> sent;
    for (const auto& message : f.Sent()) sent.push_back(message.name + " " + message.body);
    EXPECT_EQ(sent, wanted);
}

TEST_F(ChatCommandTest, BindOpensWidensAndClosesTheQuickBar) {
    const int sizes[] = {3, 5, 7, 9, 0, 3};
    for (const int size : sizes) {
        EXPECT_EQ(game.HandleLocalChatCommand("/bind"), 1);
        EXPECT_EQ(game.quickBarSize, size);
        EXPECT_EQ(game.dialogOpen[DLG_QUICK_BAR], size == 0 ? 0 : 1) << size;
    }
    // An open bar of size 0 starts again at 3; a closed one keeps its size.
    game.quickBarSize = 254;
    EXPECT_EQ(game.HandleLocalChatCommand("/bind"), 1);
    EXPECT_EQ(game.quickBarSize, 3);
    game.CloseDialogBox(DLG_QUICK_BAR);
    game.quickBarSize = 7;
    game.HandleLocalChatCommand("/bind");
    EXPECT_EQ(game.quickBarSize, 7);
    EXPECT_EQ(game.dialogOpen[DLG_QUICK_BAR], 1);
}

TEST_F(ChatCommandTest, MuteAddsSavesAndRefuses) {
    struct Case {
        const char* line;
        const char* names;
        const char* notice;
    };
    const Case cases[] = {
        {"/mute Brienne", "Brienne ",
         "Character Brienne has been listed on the message refusing list."},
        {"/mute Brienne", "Brienne ", "User in the Mute list"},
        {"/tooff\tCarl\n", "Brienne Carl ",
         "Character Carl has been listed on the message refusing list."},
        {"/mute Aldric", "Brienne Carl ", "You can't refuse your own messages."},
        {"/mute Abcdefghijk", "Brienne Carl ",
         "The character's name you want to refuse is too long."},
        {"/mute Abcdefghij", "Brienne Carl Abcdefghij ",
         "Character Abcdefghij has been listed on the message refusing list."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.HandleLocalChatCommand(c.line), 1) << c.line;
        EXPECT_EQ(Names(), c.names) << c.line;
        EXPECT_EQ(NewestLower(), c.notice) << c.line;
    }
    EXPECT_EQ(MuteFile(), "Brienne 1\nCarl 1\nAbcdefghij 1\n");
    // Muting works at once on the next chat line.
    Receive(CHAT_GUILD, "Carl", "hi");
    EXPECT_EQ(game.chatHistory[0], nullptr);

    // Without a name nothing changes, and the line is still not sent.
    std::memset(game.lowerEventLines[5].text, 0, sizeof game.lowerEventLines[5].text);
    for (const char* line : {"/mute", "/mute ", "/tooff", "/unmute", "/toon  "}) {
        EXPECT_EQ(game.HandleLocalChatCommand(line), 1) << line;
        EXPECT_EQ(Names(), "Brienne Carl Abcdefghij ") << line;
        EXPECT_EQ(NewestLower(), "") << line;
    }
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(ChatCommandTest, TheNineteenthNameFillsTheList) {
    for (int i = 0; i < 19; ++i) {
        game.HandleLocalChatCommand(("/mute N" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(game.mutedLast, 18);
    EXPECT_EQ(game.HandleLocalChatCommand("/mute Late"), 1);
    EXPECT_EQ(game.mutedLast, 18);
    EXPECT_EQ(NewestUpper(), "Mute List is Full");
    EXPECT_EQ(game.upperEventLines[5].type, 0);
}

TEST_F(ChatCommandTest, UnmuteRemovesTheNameAndItStaysRemovedAfterALoad) {
    f.tree().Write("DATA/Aldric/MuteList.txt", "Anna 1\nBob 0\nCarl 1\n");
    game.LoadMuteList();
    EXPECT_EQ(game.HandleLocalChatCommand("/unmute Bob"), 1);
    EXPECT_EQ(Names(), "Anna Carl ");
    EXPECT_EQ(NewestLower(), "Character Bob has been released from the message refusing list.");
    EXPECT_EQ(game.HandleLocalChatCommand("/toon Anna"), 1);
    game.LoadMuteList();
    EXPECT_EQ(Names(), "Carl ");
    EXPECT_EQ(MuteFile(), "Carl 1\n");
    // A name not on the list changes nothing and says nothing; a long one is refused.
    std::memset(game.lowerEventLines[5].text, 0, sizeof game.lowerEventLines[5].text);
    EXPECT_EQ(game.HandleLocalChatCommand("/unmute Zed"), 1);
    EXPECT_EQ(NewestLower(), "");
    EXPECT_EQ(game.HandleLocalChatCommand("/unmute Abcdefghijk"), 1);
    EXPECT_EQ(NewestLower(), "The character's name you want to refuse is too long.");
    EXPECT_EQ(Names(), "Carl ");
}

}  // namespace
