// The event lines and the banner: which list a line goes to, the lines dropped, five seconds
// of fake time on the screen, the banner's blinking and end, and the banners of the game
// message list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;

std::vector<std::string> Texts(const CEventLine (&lines)[6]) {
    std::vector<std::string> out;
    for (const CEventLine& line : lines) out.emplace_back(line.text);
    return out;
}

// The newest line of a list.
const CEventLine& Newest(const CEventLine (&lines)[6]) {
    return lines[5];
}

TEST(EventLinesTest, ListsFiltersAndRepeats) {
    struct Step {
        const char* text;
        int type;
        int force;
        const char* newestUpper;
        const char* newestLower;
    };
    const Step steps[] = {
        {"7", 0, 0, "", ""},                 // a bare number chat echo is dropped
        {"15", 0, 1, "", ""},                // even forced
        {"16", 0, 0, "16", ""},              // past 15 it is a line
        {"7", 10, 0, "16", "7"},             // a notice of a number is kept
        {"Hello", 2, 0, "Hello", "7"},       // chat to the upper list
        {"Hello", 2, 0, "Hello", "7"},       // the same text again: dropped
        {"Hello", 12, 0, "Hello", "7"},      // also for the lower list
        {"Hello", 12, 1, "Hello", "Hello"},  // unless forced
        {"Hello", 2, 1, "Hello", "Hello"},
        {"Odd", 99, 0, "Odd", "Hello"},  // any other type goes up
    };
    DialogFixture f;
    CGame& game = f.game();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.text << " type " << step.type);
        game.AddEventLine(step.text, step.type, step.force);
        EXPECT_STREQ(Newest(game.upperEventLines).text, step.newestUpper);
        EXPECT_STREQ(Newest(game.lowerEventLines).text, step.newestLower);
    }
    // The forced repeat is listed twice.
    EXPECT_EQ(Texts(game.upperEventLines),
              (std::vector<std::string>{"", "", "16", "Hello", "Hello", "Odd"}));
    // A seventh line pushes the oldest of its list out; the other list stays.
    for (const char* text : {"a", "b", "c", "d", "e", "f"}) game.AddEventLine(text, 11, 0);
    EXPECT_EQ(Texts(game.lowerEventLines),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_STREQ(Newest(game.upperEventLines).text, "Odd");
    // 95 characters are kept.
    const std::string longText(120, 'x');
    game.AddEventLine(longText.c_str(), 0, 0);
    EXPECT_EQ(std::string(Newest(game.upperEventLines).text), longText.substr(0, 95));
}

// The rows of the lists that are drawn now, read from the pixels the text leaves: a row counts
// as drawn when some pixel of its 15-pixel band is not black.
std::vector<int> DrawnRows(CGame& game, int top) {
    std::vector<int> rows;
    for (int row = 0; row < 6; ++row) {
        bool inked = false;
        for (int y = top + 15 * row; y < top + 15 * row + 15 && !inked; ++y) {
            for (int x = 10; x < 60 && !inked; ++x) {
                inked = game.display.drawPixels[y * game.display.pitch + x] != 0;
            }
        }
        if (inked) rows.push_back(row);
    }
    return rows;
}

TEST(EventLinesTest, LinesShowForFiveSecondsInTheirListsPlace) {
    struct Case {
        int16_t size;
        int16_t style;
        int lowerTop;
    };
    const Case cases[] = {
        {SCREEN_MODE_640X480, BAR_BIG, 324},
        {SCREEN_MODE_800X600, BAR_SMALL, 374 + 120},
        {SCREEN_MODE_1024X768, BAR_BIG, 324 + 286},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        DialogFixture f(c.size);
        CGame& game = f.game();
        game.display.Init(c.size == SCREEN_MODE_800X600, c.size == SCREEN_MODE_640X480,
                          c.size == SCREEN_MODE_1024X768);
        game.hudStyle = c.style;
        game.drawTime = 10000;
        game.AddEventLine("Chat line", 0, 0);
        game.AddEventLine("Notice", 10, 0);
        game.AddEventLine("Unknown kind", 7, 0);  // kept but never drawn
        game.drawTime = 12000;
        game.AddEventLine("Later", 13, 0);

        for (const uint32_t now : {10000u, 14999u, 15000u, 16999u, 17000u}) {
            SCOPED_TRACE(now);
            game.display.ClearDrawSurface();
            game.DrawEventLines(now);
            const bool first = now - 10000 <= 4999;
            const bool later = now - 12000 <= 4999;
            EXPECT_EQ(DrawnRows(game, 10), first ? std::vector<int>{4} : std::vector<int>{});
            std::vector<int> lower;
            if (first) lower.push_back(4);
            if (later) lower.push_back(5);
            EXPECT_EQ(DrawnRows(game, c.lowerTop), lower);
        }
    }
}

TEST(EventLinesTest, TheBannerBlinksEvery250MsAndEnds) {
    DialogFixture f(SCREEN_MODE_800X600);
    CGame& game = f.game();
    game.display.Init(1, 0, 0);
    game.frameTime = 50000;
    game.ShowBanner("Crusade begins", 5);
    EXPECT_EQ(game.bannerStartTime, 50000u);
    const auto textShown = [&game]() {
        // The text lies on the darkened strip centred at row 10; white pixels mark it.
        const uint16_t white = game.display.ColorRefToPixel(0xFFFFFF);
        for (int y = 10; y < 26; ++y) {
            for (int x = 300; x < 500; ++x) {
                if (game.display.drawPixels[y * game.display.pitch + x] == white) return true;
            }
        }
        return false;
    };
    struct Step {
        uint32_t at;
        bool shown;
        bool kept;
    };
    const Step steps[] = {{50000, true, true},
                          {50249, true, true},
                          {50250, false, true},
                          {50499, false, true},
                          {50500, true, true},
                          {55000, true, true},
                          // Drawn once more in the frame that ends it.
                          {55001, true, false},
                          {55002, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        game.frameTime = step.at;
        game.display.ClearDrawSurface();
        game.DrawBanner();
        EXPECT_EQ(textShown(), step.shown);
        EXPECT_EQ(game.bannerText[0] != '\0', step.kept);
    }
    // A new banner replaces the old one at once.
    game.ShowBanner("One", 10);
    game.ShowBanner("Two", 3);
    EXPECT_STREQ(game.bannerText, "Two");
    EXPECT_EQ(game.bannerSeconds, 3);
}

TEST(EventLinesTest, TheBannersOfTheGameMessageList) {
    DialogFixture f;
    CGame& game = f.game();
    const std::string longEntry(300, 'L');
    game.gameMessages[0] = std::make_unique<CMsg>(0, "Zero", 0);
    for (size_t n : {10u, 11u, 18u, 20u, 91u}) {
        game.gameMessages[n] = std::make_unique<CMsg>(0, ("Entry" + std::to_string(n)).c_str(), 0);
    }
    game.constructionPointX = 120;
    game.constructionPointY = -4;
    struct Case {
        void (CGame::*show)(int);
        int kind;
        const char* text;  // "" : no banner
        int seconds;
    };
    const Case cases[] = {
        {&CGame::ShowGameMessageBanner, 1, "Zero", 5},
        {&CGame::ShowGameMessageBanner, 2, "Entry10", 10},
        {&CGame::ShowGameMessageBanner, 3, "Entry91", 5},
        {&CGame::ShowGameMessageBanner, 4, "Entry11", 10},
        {&CGame::ShowGameMessageBanner, 5, "", 0},
        {&CGame::ShowGameMessagePointBanner, 1, "Entry18", 5},
        {&CGame::ShowGameMessagePointBanner, 3, "Entry20", 5},
        {&CGame::ShowGameMessagePointBanner, 4, "Entry20", 5},
        {&CGame::ShowGameMessagePointBanner, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.bannerText[0] = '\0';
        game.bannerSeconds = 0;
        (game.*c.show)(c.kind);
        EXPECT_STREQ(game.bannerText, c.text);
        EXPECT_EQ(game.bannerSeconds, c.seconds);
    }
    // The point banner's text: a short entry whole, a long one cut to the scratch buffer
    // and then to the banner.
    game.gameMessages[19] = std::make_unique<CMsg>(0, "Build here", 0);
    game.ShowGameMessagePointBanner(2);
    EXPECT_STREQ(game.bannerText, "Build here XY(120, -4)");
    game.gameMessages[19] = std::make_unique<CMsg>(0, longEntry.c_str(), 0);
    game.ShowGameMessagePointBanner(2);
    EXPECT_EQ(std::string(game.textBuffer), longEntry.substr(0, 127));
    EXPECT_EQ(std::string(game.bannerText), longEntry.substr(0, 63));
    // An entry the list does not hold shows an empty text.
    game.gameMessages[91].reset();
    game.ShowGameMessageBanner(3);
    EXPECT_STREQ(game.bannerText, "");
    EXPECT_EQ(game.bannerSeconds, 5);
}

}  // namespace
