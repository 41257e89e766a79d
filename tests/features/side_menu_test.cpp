// The side menu: the slide of its panel by the draw clock, the text page's thumb, the price
// page's rows, the confirmation of a paid command, the settings rows with Save and Close, the
// sliders, the news size and the Top 15 lists the server sends.
#include "features/side_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core.h"
#include "features/features.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "support/archive_fixture.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using test_support::MessageBytes;
using test_support::SpriteDrawLog;

constexpr int kMenuX = 30;
constexpr int kMenuY = 30;

class SideMenuTest : public testing::Test {
  protected:
    SideMenuTest() {
        std::snprintf(g().playerName, sizeof g().playerName, "Tester");
        g().OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
        f.Sent();
    }

    CGame& g() { return f.game(); }
    CDialogBox& menu() { return g().dialogs[DLG_SIDE_MENU]; }

    // One frame of the menu with the draw clock 16 ms on; the slide height after it.
    int Frame(int mx = 0, int my = 0, int button = 0) {
        g().drawTime += 16;
        DrawSideMenu(g(), mx, my, 0, button);
        return g().sideMenuSlide;
    }
    void OpenFully() {
        for (int i = 0; i < 12; ++i) Frame();
    }
    void Click(int dx, int dy) { DlgSideMenuClick(g(), kMenuX + dx, kMenuY + dy); }
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& m : f.Sent()) names.push_back(m.name);
        return names;
    }

    DialogFixture f;
};

// Tab centres: upper row y 30, lower row y 56 (plus the row's offset).
constexpr int kNewsX = 50, kDropX = 140, kInfoX = 220;
constexpr int kCommandsX = 50, kTopX = 140, kSettingsX = 220;

TEST_F(SideMenuTest, TheFirstTabOpensThePanelInStepsOf31AndAnOtherRowClosesItFirst) {
    Click(kNewsX, 30);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"MSG_NEWS_FILE_SIZE"});
    std::vector<int> heights;
    for (int i = 0; i < 11; ++i) heights.push_back(Frame());
    EXPECT_EQ(heights, (std::vector<int>{31, 62, 93, 124, 155, 186, 217, 248, 279, 312, 312}));
    EXPECT_EQ(g().sideMenuSlideTime, 0xFFFFFFFFu);
    EXPECT_EQ(menu().height, 420);

    // The lower row rides below the open panel: Top 15 sits at y + 44 + 312 + 23.
    Click(kTopX, 56 + 312 + 23);
    EXPECT_EQ(menu().values[kSideMenuTabSlot], SIDEMENU_TOP15);
    EXPECT_EQ(menu().values[kSideMenuTopListSlot], -1);
    heights.clear();
    for (int i = 0; i < 12; ++i) heights.push_back(Frame());
    EXPECT_EQ(heights, (std::vector<int>{281, 250, 219, 188, 157, 126, 95, 64, 33, 0, 31, 62}));
    EXPECT_EQ(g().sideMenuLowerPageShown, 1);
    EXPECT_EQ(g().sideMenuUpperPageShown, 0);

    // A tab of the other row while the panel opens closes what is open of it.
    Frame();
    Click(kInfoX, 30);
    heights.clear();
    for (int i = 0; i < 5; ++i) heights.push_back(Frame());
    EXPECT_EQ(heights, (std::vector<int>{62, 31, 0, 31, 62}));
    EXPECT_EQ(menu().values[kSideMenuTabSlot], SIDEMENU_INFORMATION);

    // A tab of the same row switches the page at once.
    OpenFully();
    Click(kDropX, 30);
    EXPECT_EQ(Frame(), 312);
    EXPECT_EQ(menu().values[kSideMenuTabSlot], SIDEMENU_DROP_LIST);
}

// The menu opens where its open panel fits, but it may be dragged low while closed (108 rows
// high): when a tab then opens the panel (420 rows), the menu moves up as far as the open panel
// needs to end on the screen and, while the full panel shows, above it, at every size and in
// every bar style, so that its lower tab row can still be clicked.
TEST(SideMenuPlace, APanelOpenedLowMovesUpToEndAboveTheBottomPanel) {
    struct Size {
        int16_t mode;
        int height, panelTop;
    };
    struct Row {
        Size size;
        int16_t barStyle;
    };
    constexpr Size k640 = {SCREEN_MODE_640X480, 480, 427};
    constexpr Size k800 = {SCREEN_MODE_800X600, 600, 547};
    constexpr Size k1024 = {SCREEN_MODE_1024X768, 768, 715};
    const Row rows[] = {
        {k640, BAR_BIG}, {k640, BAR_SMALL}, {k640, BAR_OFF},    {k800, BAR_BIG},  {k800, BAR_SMALL},
        {k800, BAR_OFF}, {k1024, BAR_BIG},  {k1024, BAR_SMALL}, {k1024, BAR_OFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size.height) + " bar " + std::to_string(row.barStyle));
        DialogFixture f(row.size.mode);
        CGame& g = f.game();
        g.hudStyle = row.barStyle;
        ShowBarStyle(g);
        const int bottom = row.barStyle == BAR_BIG ? row.size.panelTop : row.size.height;
        g.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
        CDialogBox& box = g.dialogs[DLG_SIDE_MENU];
        box.y = static_cast<int16_t>(bottom - 108);  // dragged down, closed
        DlgSideMenuClick(g, box.x + kNewsX, box.y + 30);
        for (int i = 0; i < 12; ++i) {
            g.drawTime += 16;
            DrawSideMenu(g, 0, 0, 0, 0);
        }
        ASSERT_EQ(g.sideMenuSlide, 312);
        EXPECT_EQ(box.y + box.height, bottom);
        EXPECT_EQ(DialogUnderPoint(g, box.x + kTopX, box.y + 56 + 312 + 23), DLG_SIDE_MENU);
    }
}

TEST_F(SideMenuTest, TheTextPageShowsItsThumbOnlyOpenAndPastTwentyThreeLines) {
    auto page = [&](int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "$Line " + std::to_string(i) + "\n";
        f.tree().Write("contents/contents3000.txt", text);
    };
    auto thumbs = [&](const SpriteDrawLog& log) {
        std::vector<int> ys;
        for (const auto& d : log.draws) {
            if (d.slot == 61 && d.frame == 7) ys.push_back(d.y);
        }
        return ys;
    };
    page(24);
    Click(kDropX, 30);
    {
        SpriteDrawLog log;
        for (int i = 0; i < 9; ++i) Frame();
        EXPECT_TRUE(thumbs(log).empty());  // not open yet
    }
    {
        SpriteDrawLog log;
        Frame();
        EXPECT_EQ(thumbs(log), std::vector<int>{kMenuY + 70 - 20});
    }
    // A notch down shows the last line: the thumb at the bottom of its band.
    {
        SpriteDrawLog log;
        DrawSideMenu(g(), 0, 0, -120, 0);
        EXPECT_EQ(menu().view, 1);
        EXPECT_EQ(thumbs(log), std::vector<int>{kMenuY + 70 - 20 + 317});
    }
    page(23);
    {
        SpriteDrawLog log;
        DrawSideMenu(g(), 0, 0, 120, 0);
        EXPECT_TRUE(thumbs(log).empty());
    }
}

// Two ways the menu went blank or deaf: a short page shown after a longer one scrolled down,
// and a slider still held when the menu closed.
TEST_F(SideMenuTest, APageOrAPressLeftOverDoesNotOutliveItsPlace) {
    auto page = [&](int number, int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + "\n";
        f.tree().Write("contents/contents" + std::to_string(number) + ".txt", text);
    };
    struct Case {
        const char* name;
        std::function<void()> steps;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a short page after a scrolled longer page starts at its first line",
         [&] {
             page(3000, 60);
             page(2000, 5);
             Click(kDropX, 30);
             OpenFully();
             for (int i = 0; i < 20; ++i) DrawSideMenu(g(), 0, 0, -120, 0);
             EXPECT_EQ(menu().view, 37);
             Click(kInfoX, 30);  // the same row: the page changes at once
             Frame();
         },
         [&] { EXPECT_EQ(menu().view, 0); }},
        {"a long page opens at its own first line, not where the last page was",
         [&] {
             page(2000, 60);
             page(1000, 60);
             Click(kInfoX, 30);
             OpenFully();
             for (int i = 0; i < 10; ++i) DrawSideMenu(g(), 0, 0, -120, 0);
             EXPECT_EQ(menu().view, 20);
             Click(kNewsX, 30);
             Frame();
         },
         [&] { EXPECT_EQ(menu().view, 0); }},
        {"a slider held while the menu closed leaves the reopened menu taking presses",
         [&] {
             g().LoadSettings();
             Click(kSettingsX, 56);
             OpenFully();
             EXPECT_EQ(DispatchDialogPress(g(), kMenuX + 100, kMenuY + 130, 1), -1);
             g().CloseDialogBox(DLG_SIDE_MENU);  // Ctrl+P with the button still down
             g().OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
         },
         [&] {
             EXPECT_EQ(menu().scrollDragging, 0);
             EXPECT_EQ(DispatchDialogPress(g(), kMenuX + kDropX, kMenuY + 30, 1), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().CloseDialogBox(DLG_SIDE_MENU);
        g().OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
        c.steps();
        c.check();
    }
}

// The thumb takes a press where it is drawn (the menu does not move), and a drag that began
// there follows the pointer over the whole track: its top shows the first line, its end the
// last, and the pointer past either end holds it there.
TEST_F(SideMenuTest, TheThumbIsGrabbedWhereItIsDrawnAndItsDragReachesBothEnds) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + "\n";
    f.tree().Write("contents/contents3000.txt", text);
    Click(kDropX, 30);
    OpenFully();
    int thumbY = -1;
    {
        SpriteDrawLog log;
        Frame();
        for (const auto& d : log.draws) {
            if (d.slot == 61 && d.frame == 7) thumbY = d.y;
        }
    }
    ASSERT_EQ(thumbY, kMenuY + 70 - 20);
    const int thumbX = kMenuX + 24 + 232;
    EXPECT_EQ(DispatchDialogPress(g(), thumbX, thumbY, 1), -1);
    EXPECT_EQ(menu().scrollDragging, 1);
    EXPECT_EQ(menu().x, kMenuX);
    struct Step {
        int y;
        int view;
    };
    const Step steps[] = {
        {thumbY + 317, 37},      // the track's end: the last 23 lines
        {thumbY + 600, 37},      // past it
        {thumbY + 317 / 2, 18},  // the middle, rounded to the nearest line
        {thumbY, 0},             // the track's top
        {0, 0},                  // above it
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.y - thumbY);
        DrawSideMenu(g(), thumbX + 40, step.y, 0, 1);
        EXPECT_EQ(menu().view, step.view);
    }
    DrawSideMenu(g(), thumbX, thumbY, 0, 0);
    EXPECT_EQ(menu().scrollDragging, 0);
}

TEST_F(SideMenuTest, APriceRowOpensTheConfirmationOnlyWhenThePointsCoverIt) {
    Click(kCommandsX, 56);
    OpenFully();
    Click(140, 150);  // "* Commands *"
    ASSERT_EQ(menu().values[kSideMenuTabSlot], SIDEMENU_MAJESTY_COMMANDS);
    struct Case {
        int32_t points;
        int y;
        int code;  // 0: nothing opens
    };
    for (const Case& c : {Case{10, 125, 0}, Case{10, 165, 0}, Case{250, 125, 0}, Case{250, 145, 0},
                          Case{250, 165, CONFIRM_CHANGECITY}, Case{300, 125, CONFIRM_MANAME},
                          Case{300, 145, CONFIRM_ZERKME}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, row " << c.y);
        g().majesticPoints = c.points;
        Click(140, c.y);
        EXPECT_EQ(g().dialogOpen[DLG_CONFIRM] != 0, c.code != 0);
        if (c.code != 0) {
            EXPECT_EQ(g().dialogs[DLG_CONFIRM].values[0], c.code);
        }
    }
    // Any click on the menu closes the confirmation; Back goes to the commands menu.
    Click(236, 390);
    EXPECT_EQ(g().dialogOpen[DLG_CONFIRM], 0);
    EXPECT_EQ(menu().values[kSideMenuTabSlot], SIDEMENU_COMMANDS);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(SideMenuTest, YesCarriesTheConfirmedCommandOut) {
    CDialogBox& box = g().dialogs[DLG_CONFIRM];
    auto yes = [&](int code) {
        g().OpenDialogBox(DLG_CONFIRM, code, 0, 0, nullptr);
        DlgConfirmClick(g(), box.x + 30, box.y + 75);
    };
    std::snprintf(g().chatInput, sizeof g().chatInput, "half typed");
    yes(CONFIRM_MANAME);
    EXPECT_EQ(std::string(g().chatInput), "/maname");
    EXPECT_EQ(g().dialogOpen[DLG_CONFIRM], 0);
    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_CHAT");
    EXPECT_NE(sent[0].body.find("2f6d616e616d65"), std::string::npos);  // "/maname"

    g().changeCityCountdown = 255;
    yes(CONFIRM_CHANGECITY);
    EXPECT_EQ(g().changeCityCountdown, 11);
    g().changeCityCountdown = 4;
    yes(CONFIRM_CHANGECITY);
    EXPECT_EQ(g().changeCityCountdown, 4);
    EXPECT_EQ(g().dialogOpen[DLG_CONFIRM], 0);

    // An unknown code ignores Yes; No only closes.
    yes(0);
    EXPECT_NE(g().dialogOpen[DLG_CONFIRM], 0);
    g().CloseDialogBox(DLG_CONFIRM);
    g().OpenDialogBox(DLG_CONFIRM, CONFIRM_ZERKME, 0, 0, nullptr);
    DlgConfirmClick(g(), box.x + 244, box.y + 55);
    EXPECT_EQ(g().dialogOpen[DLG_CONFIRM], 0);
    EXPECT_TRUE(f.Sent().empty());
}

class SettingsTest : public SideMenuTest {
  protected:
    SettingsTest() {
        g().LoadSettings();
        Click(kSettingsX, 56);
        OpenFully();
        f.Notices();
    }
};

TEST_F(SettingsTest, EachRowChangesItsOption) {
    struct Case {
        const char* name;
        int page;  // 1 or 2
        int x, y;
        const char* key;  // the option as the settings file names it
        int32_t before, after;
        const char* line;  // the event line, or ""
    };
    const Case cases[] = {
        {"zoom", 1, 120, 105, "Zoom", 0, 1, ""},
        {"auto screenshot", 1, 240, 105, "AutoSS", 0, 1, ""},
        {"shouts off", 1, 60, 165, "Shout", 1, 0, "Unable to chat in public."},
        {"whispers on", 1, 200, 165, "Whisper", 0, 1, "Enable to listen to whispers."},
        {"grid", 1, 200, 185, "ShowGrid", 0, 1, ""},
        {"dialog transparency", 1, 60, 225, "Transparency", 0, 1, ""},
        {"detail 1 to 2", 1, 200, 225, "Detail", 1, 2, "Detail Level : High"},
        {"detail 3 to 0", 1, 200, 225, "Detail", 3, 0, "Detail Level : Low"},
        {"ground items", 1, 60, 245, "Item-Grounds", 100, 300, ""},
        {"glares make the detail USER", 1, 60, 295, "Glares", 1, 0, ""},
        {"old camera", 2, 220, 305, "OldCamera", 0, 1, ""},
        {"net graph", 2, 197, 320, "NetGraph", 1, 0, ""},
        {"stagger", 2, 241, 195, "StaggerDmg", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().settingsFirstPage = c.page == 1 ? 1 : 0;
        SetSettingOption(g(), c.key, c.before);
        Click(c.x, c.y);
        EXPECT_EQ(GetSettingOption(g(), c.key), c.after);
        const std::vector<std::string> lines = f.Notices();
        if (c.line[0] != 0) {
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
        }
    }
    EXPECT_EQ(g().detailLevel, 3);  // after the glares switch
}

TEST_F(SettingsTest, SecondPageOptionsSwitchTheirArchives) {
    using test_support::EncodeArchive;
    using test_support::EncodeRgbBmp;
    using test_support::EntrySpec;
    using test_support::PatternPicture;
    const EntrySpec entry{{{0, 0, 8, 8, 0, 0}}, EncodeRgbBmp(PatternPicture(8, 8))};
    f.tree().Write("sprites/effect2b.pak", EncodeArchive({entry, entry, entry}, false));
    f.tree().Write("sprites/GameDialogb.pak",
                   EncodeArchive(std::vector<EntrySpec>(8, entry), false));
    g().settingsFirstPage = 0;
    SetSettingOption(g(), "RedSteeps", 0);
    SetSettingOption(g(), "TransBag", 0);
    Click(220, 125);  // Red Steps: effects 10..12 from the alternative archive
    EXPECT_EQ(g().redSteps, 1);
    for (int slot : {10, 11, 12}) {
        ASSERT_NE(g().effectSprites[slot], nullptr);
        EXPECT_STREQ(g().effectSprites[slot]->name, "effect2b");
    }
    Click(220, 225);  // Character Shines: entry 7 of the alternative dialog art into 67
    EXPECT_EQ(g().transparentBag, 1);
    ASSERT_NE(g().SpriteAt(67), nullptr);
    EXPECT_STREQ(g().SpriteAt(67)->name, "GameDialogb");
    // Without the plain archives the option still switches; the slots keep what they hold.
    Click(220, 225);
    EXPECT_EQ(g().transparentBag, 0);
    EXPECT_STREQ(g().SpriteAt(67)->name, "GameDialogb");
}

TEST_F(SettingsTest, GridColourCyclesWithinItsTransparencyPair) {
    struct Case {
        int32_t transparent;
        std::vector<int> colours;
    };
    for (const Case& c : {Case{0, {2, 4, 6, 8, 0}}, Case{1, {3, 5, 7, 9, 1}}}) {
        SetSettingOption(g(), "GridTransparency", c.transparent);
        SetSettingOption(g(), "GridColor", c.transparent);
        std::vector<int> seen;
        for (int i = 0; i < 5; ++i) {
            Click(60, 205);
            seen.push_back(g().gridColour);
        }
        EXPECT_EQ(seen, c.colours);
    }
    SetSettingOption(g(), "GridColor", 2);
    SetSettingOption(g(), "GridTransparency", 0);
    Click(200, 205);
    EXPECT_EQ(g().gridColour, 3);
    Click(200, 205);
    EXPECT_EQ(g().gridColour, 2);
}

TEST_F(SettingsTest, SaveKeepsAChangeThroughCloseAndCloseAloneDropsIt) {
    ASSERT_EQ(g().showGrid, 0);
    Click(200, 185);  // Show Grid
    Click(70, 388);   // Save
    EXPECT_STREQ(g().upperEventLines[5].text, "Settings Saved");
    EXPECT_NE(f.tree().Read("DATA/Tester/Settings.cfg").find("ShowGrid = 1"), std::string::npos);
    Click(210, 388);  // Close
    EXPECT_EQ(g().dialogOpen[DLG_SIDE_MENU], 0);
    EXPECT_EQ(g().showGrid, 1);

    g().OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
    Click(kSettingsX, 56);
    OpenFully();
    const int32_t boxes = g().showItemBoxes;
    Click(60, 225);   // Transp. Box, not saved
    Click(200, 355);  // Items Boxs, which the file does not keep
    g().CloseDialogBox(DLG_SIDE_MENU);
    EXPECT_EQ(g().transparentDialogs, 0);
    EXPECT_EQ(g().showItemBoxes, boxes != 0 ? 0 : 1);
    EXPECT_EQ(g().showGrid, 1);
}

TEST_F(SettingsTest, SlidersStoreTheirEndsAndTogglesWaitForASoundDevice) {
    g().OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);  // raised over the guide map
    struct Case {
        int mouseX, mouseY;
        int32_t CoreState::*field;
        int32_t value;
    };
    for (const Case& c : {Case{kMenuX + 70, kMenuY + 130, &CoreState::soundVolume, 0},
                          Case{kMenuX + 178, kMenuY + 130, &CoreState::soundVolume, 100},
                          Case{kMenuX + 66, kMenuY + 150, &CoreState::musicVolume, 0},
                          Case{kMenuX + 178, kMenuY + 150, &CoreState::musicVolume, 100}}) {
        g().*c.field = 50;
        Frame(c.mouseX, c.mouseY, 1);
        EXPECT_EQ(g().*c.field, c.value);
    }
    g().soundAvailable = 0;
    g().soundOn = 1;
    Click(240, 130);
    EXPECT_EQ(g().soundOn, 1);
    g().soundAvailable = 1;
    Click(240, 130);
    EXPECT_EQ(g().soundOn, 0);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Sound Off"});
}

TEST_F(SideMenuTest, TheNewsSizeIsTheFileSizeOrZero) {
    g().SendNewsFileSize();
    f.tree().Write("contents/contents1000.txt", "news!");
    g().SendNewsFileSize();
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body.substr(sent[0].body.size() - 8), "00000000");
    EXPECT_EQ(sent[1].body.substr(sent[1].body.size() - 8), "05000000");
}

// ---- Top 15 lists ----

MessageBytes TopList(int index, int rows, const std::string& name = "Ann") {
    MessageBytes m(0x0BB4, NOTIFY_TOP_LISTS);
    m.U8(static_cast<uint8_t>(index));
    for (int k = 0; k < rows; ++k) {
        m.Text(name, 11);
        if (index != 3) m.U8(2);
        m.U32(static_cast<uint32_t>(100 - k));
    }
    return m;
}

TEST_F(SideMenuTest, TopListNotificationsFillTheirRowsOnly) {
    EXPECT_EQ(g().topLists[0].count, -1);
    EXPECT_EQ(g().topLists[0].town, 255);

    const MessageBytes full = TopList(1, 15, "ElevenChars");
    OnNotifyTopLists(g(), full.data(), full.size());
    EXPECT_EQ(std::string(g().topLists[15].name, 11), "ElevenChars");
    EXPECT_EQ(g().topLists[15].town, 2);
    EXPECT_EQ(g().topLists[29].count, 86);

    // The assassin list has no town byte: the stored towns stay.
    const MessageBytes assassins = TopList(3, 15);
    OnNotifyTopLists(g(), assassins.data(), assassins.size());
    EXPECT_EQ(g().topLists[45].count, 100);
    EXPECT_EQ(g().topLists[59].town, 255);

    // A list the table does not have, and a message that holds fewer rows than it says.
    for (const MessageBytes& m : {TopList(6, 15), TopList(-1, 15)}) {
        OnNotifyTopLists(g(), m.data(), m.size());
    }
    const MessageBytes part = TopList(0, 2);
    OnNotifyTopLists(g(), part.data(), part.size());
    EXPECT_EQ(g().topLists[1].count, 99);
    EXPECT_EQ(g().topLists[2].count, -1);
    EXPECT_EQ(g().topLists[75].count, -1);
}

TEST_F(SideMenuTest, TheSelectionPageChoosesEachList) {
    Click(kTopX, 56);
    OpenFully();
    struct Case {
        int y;
        int list;
    };
    for (const Case& c :
         {Case{135, 5}, Case{185, 1}, Case{235, 0}, Case{285, 2}, Case{335, 3}, Case{385, 4}}) {
        menu().values[kSideMenuTopListSlot] = -1;
        Click(140, c.y);
        EXPECT_EQ(menu().values[kSideMenuTopListSlot], c.list);
    }
    menu().values[kSideMenuTopListSlot] = -1;
    Click(140, 125);  // on the edge
    EXPECT_EQ(menu().values[kSideMenuTopListSlot], -1);
    for (int list = 0; list < 6; ++list) {
        menu().values[kSideMenuTopListSlot] = list;
        Frame();  // every list draws, sent or not
    }
}

}  // namespace
