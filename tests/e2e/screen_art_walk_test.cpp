// Every front-end screen at every screen size, started headless on the generated sample tree and
// walked with a recorder of sprite draws installed: each screen is drawn in its first frame,
// with every item focused and with the mouse over every click rectangle, and every sprite frame
// it draws must be one that the sample tree holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "media/bitmap_font.h"
#include "media/screen_mode.h"
#include "platform/clock.h"
#include "platform/headless_host.h"
#include "screens/screens.h"
#include "support/sample_tree.h"
#include "support/screen_driver.h"
#include "support/sprite_draw_log.h"

namespace {

using test_support::SpriteDrawLog;

struct ScreenCase {
    std::string name;
    int8_t mode;
    // State the screen reads, set before its mode is entered.
    std::function<void(CGame&)> before;
    // State set after the screen's first frame, which resets its own fields.
    std::function<void(CGame&)> afterFirstFrame;
};

void SetText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

// Two characters in the first two slots, the last two empty.
void WithCharacters(CGame& game) {
    game.characters[0] = test_support::MakeCharacter("Hero", 1, 12, "aresden");
    game.characters[1] = test_support::MakeCharacter("Maid", 2, 40, "elvine");
    game.characters[2].reset();
    game.characters[3].reset();
    game.characterCount = 2;
    game.menuFocus = 1;
    SetText(game.playerName, sizeof(game.playerName), "Hero");
}

std::function<void(CGame&)> WithCode(const char* code) {
    return [code](CGame& game) {
        WithCharacters(game);
        SetText(game.screenCode, sizeof(game.screenCode), code);
    };
}

std::vector<ScreenCase> Cases() {
    std::vector<ScreenCase> cases = {
        {"main menu", MODE_MAIN_MENU, nullptr, nullptr},
        {"login", MODE_SELECT_SERVER, nullptr, nullptr},
        {"account creation", MODE_CREATE_ACCOUNT, nullptr, nullptr},
        {"message", MODE_MESSAGE, WithCode("Character deleting is refused."), nullptr},
        {"connection lost", MODE_CONNECTION_LOST, nullptr, nullptr},
        {"quit", MODE_QUIT, nullptr, nullptr},
        {"character selection", MODE_SELECT_CHARACTER, WithCharacters, nullptr},
        {"character in use", MODE_CHARACTER_IN_USE, WithCharacters, nullptr},
        {"character deletion", MODE_DELETE_CHARACTER,
         [](CGame& game) {
             WithCharacters(game);
             game.enterGameSubType = 1;
         },
         nullptr},
        {"character creation", MODE_CREATE_CHARACTER,
         [](CGame& game) {
             WithCharacters(game);
             screens::RandomizeNewCharacter(game);
         },
         [](CGame& game) {
             // A form that may be sent: the create button lights.
             SetText(game.newCharacterName, sizeof(game.newCharacterName), "Hero2");
             for (int k = 5; k < 10; ++k) game.newCharacterValues[k] = 14;
         }},
        {"password change", MODE_CHANGE_PASSWORD, WithCharacters,
         [](CGame& game) {
             // A complete form: OK lights.
             SetText(game.passwordFormAccount, sizeof(game.passwordFormAccount), "demo");
             SetText(game.passwordFormOld, sizeof(game.passwordFormOld), "secret1");
             SetText(game.passwordFormNew, sizeof(game.passwordFormNew), "secret22");
             SetText(game.passwordFormConfirm, sizeof(game.passwordFormConfirm), "secret22");
             SetText(game.accountEmail, sizeof(game.accountEmail), "demo@example.com");
         }},
        {"version mismatch", MODE_VERSION_MISMATCH, nullptr, nullptr},
    };
    // The connecting and waiting boxes over each screen they can show behind them.
    for (const char* code : {"01", "11", "22", "33", "41", "55"}) {
        cases.push_back(
            {std::string("connecting over ") + code[0], MODE_CONNECTING, WithCode(code), nullptr});
        cases.push_back({std::string("waiting over ") + code[0], MODE_WAITING_RESPONSE,
                         WithCode(code), nullptr});
    }
    // The result box over each screen it returns to; then with each of its messages.
    for (const char* code : {"05", "11", "28", "47", "54", "6B", "6C", "7H"}) {
        cases.push_back(
            {std::string("result ") + code, MODE_LOGIN_RESULT, WithCode(code), nullptr});
    }
    for (const char key : std::string("12345789ABCDEFGHJXZ")) {
        const std::string code = std::string("3") + key;
        cases.push_back({"result 3" + std::string(1, key), MODE_LOGIN_RESULT,
                         [code](CGame& game) {
                             WithCode(code.c_str())(game);
                             game.blockDate[0] = 2030;
                         },
                         nullptr});
    }
    return cases;
}

struct SizeCase {
    const char* argument;
    int16_t mode;
};
constexpr std::array<SizeCase, 3> kSizes = {{
    {"1", SCREEN_MODE_640X480},
    {"2", SCREEN_MODE_800X600},
    {"3", SCREEN_MODE_1024X768},
}};

class ScreenArtWalkTest : public ::testing::Test {
  protected:
    void Boot(const char* sizeArgument) {
        ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
        app.reset();
        host = test_support::SampleTreePlatform();
        app = std::make_unique<App>(*host);
        ASSERT_TRUE(app->Start({"kestrovia", sizeArgument}));
        host->InjectActivation(true);
        for (int pass = 0; pass < 400 && game().gameMode != MODE_MAIN_MENU; ++pass) {
            app->RunOnePass();
        }
        ASSERT_EQ(game().gameMode, MODE_MAIN_MENU);
    }
    CGame& game() { return *app->game(); }

    void Frame() {
        host->fakeClock().Advance(20);
        game().RunFrame();
    }

    // The click rectangles of every screen that owns some.
    std::vector<platform::Rect> ClickRects() {
        std::vector<platform::Rect> rects;
        CGame& g = game();
        for (const CMouseInterface* mouse :
             {g.mainMenuMouse.get(), g.quitMouse.get(), g.loginMouse.get(),
              g.createAccountMouse.get(), g.selectCharacterMouse.get(), g.questionMouse.get(),
              g.createCharacterMouse.get(), g.loginResultMouse.get(), g.changePasswordMouse.get(),
              g.versionMismatchMouse.get()}) {
            if (mouse == nullptr) continue;
            for (const auto& rect : mouse->rects) {
                if (rect != nullptr) rects.push_back(*rect);
            }
        }
        return rects;
    }

    // Runs the screen's first frames, then a frame with each item focused and one with the
    // mouse over each click rectangle, for as long as the screen stays.
    void Walk(const ScreenCase& screen) {
        CGame& g = game();
        if (screen.before) screen.before(g);
        host->InjectMouseMove(2, 2);
        g.frameTime = host->clock().NowMs();
        g.SetGameMode(screen.mode);
        const int8_t mode = g.gameMode;
        Frame();
        if (g.gameMode != mode) return;
        if (screen.afterFirstFrame) screen.afterFirstFrame(g);
        Frame();
        const uint8_t items = g.menuItemCount;
        for (uint8_t focus = 1; focus <= items && g.gameMode == mode; ++focus) {
            g.menuFocus = focus;
            Frame();
        }
        for (const platform::Rect& rect : ClickRects()) {
            if (g.gameMode != mode) return;
            host->InjectMouseMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            Frame();
        }
    }

    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<App> app;
};

std::string Describe(const CGame& game, const SpriteDrawLog::Draw& draw) {
    std::ostringstream out;
    if (draw.sprite == nullptr) {
        out << "empty slot " << draw.slot;
    } else {
        out << "sprite \"" << draw.name << "\"";
        for (size_t slot = 0; slot < game.sprites.size(); ++slot) {
            if (game.sprites[slot].get() == draw.sprite) out << " in slot " << slot;
        }
    }
    out << ", frame " << draw.frame << " at (" << draw.x << ", " << draw.y << ")";
    return out.str();
}

TEST_F(ScreenArtWalkTest, EveryScreenDrawsOnlyFramesTheSampleTreeHolds) {
    const std::vector<ScreenCase> cases = Cases();
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        std::set<std::string> faults;
        {
            // The loading picture: its first frames come before the slots they draw are
            // loaded, so only a slot that stays empty once loading is done is a fault.
            SpriteDrawLog loading;
            Boot(size.argument);
            ASSERT_EQ(GetScreenMode(), size.mode);
            ASSERT_FALSE(loading.draws.empty());
            for (const SpriteDrawLog::Draw& draw : loading.draws) {
                const bool stillEmpty =
                    draw.sprite == nullptr && game().SpriteAt(draw.slot) == nullptr;
                if (stillEmpty || (draw.sprite != nullptr && !draw.frameExists)) {
                    faults.insert("loading: " + Describe(game(), draw));
                }
            }
        }
        for (const ScreenCase& screen : cases) {
            SpriteDrawLog log;
            Walk(screen);
            EXPECT_FALSE(log.draws.empty()) << screen.name << " drew no sprite";
            for (const SpriteDrawLog::Draw& draw : log.draws) {
                if (draw.sprite == nullptr || !draw.frameExists) {
                    faults.insert(screen.name + ": " + Describe(game(), draw));
                }
            }
        }
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
}

// The lines of the notice and result boxes are drawn whole, each on its own row and on the
// box: none wraps its last word onto the line below (the display font is wider than the one
// the boxes were laid out for), and the notice's web address is not left off the box.
TEST_F(ScreenArtWalkTest, BoxLinesStayWholeOnTheBox) {
    Boot("1");  // the notice and the result box both sit at (0, 0) here
    const uint16_t kParchment = 25 << 11 | 51 << 5 | 19;  // the box, RGB(204, 204, 153)
    struct Row {
        const char* name;
        int8_t mode;
        const char* code;
        int left;
        int right;
        int top;
        const char* text;  // null: the download page's address
    };
    const Row rows[] = {
        {"notice, first line", MODE_VERSION_MISMATCH, "", 168, 474, 160,
         "Client program version does not match with server!"},
        {"notice, web address", MODE_VERSION_MISMATCH, "", 168, 474, 250, nullptr},
        {"offline server", MODE_LOGIN_RESULT, "3G", 198, 453, 195,
         "You cannot log in because the game server"},
        {"blocked account", MODE_LOGIN_RESULT, "7H", 198, 453, 195,
         "You can't login because account is blocked."},
    };
    const platform::Font* const font = host->displayFont();
    ASSERT_NE(font, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = row.text != nullptr ? row.text : game().clientConfig.downloadPage;
        WithCode(row.code)(game());
        game().blockDate[0] = 2030;
        host->InjectMouseMove(2, 2);
        game().frameTime = host->clock().NowMs();
        game().SetGameMode(row.mode);
        Frame();
        const platform::Surface& frame = host->LastFrame();
        // Where the whole line lies when it is centred on the middle of its edges.
        const int width = font->Measure(text).width;
        const int left = (row.left + row.right - width) / 2;
        int inkLeft = frame.Width();
        int inkRight = -1;
        for (int y = row.top; y < row.top + font->CellHeight(); ++y) {
            for (int x = left - 2; x < left + width + 2; ++x) {
                const uint16_t pixel = frame.Pixels()[y * frame.Pitch() + x];
                if (pixel == 0) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                } else if (x >= left && x < left + width) {
                    ASSERT_EQ(pixel, kParchment) << "off the box at " << x << ", " << y;
                }
            }
        }
        EXPECT_GE(inkRight - inkLeft + 1, width - 6);
    }
}

// The title font of the sample tree against the advance table the text routines move by: each
// routine draws a brighter copy one pixel to the right of a glyph, so a glyph fits its advance
// when its frame is at most advance - 2 wide; letters and digits take all of that width, so
// that no glyph leaves a gap its advance does not mean.
TEST_F(ScreenArtWalkTest, TitleGlyphsFitTheirAdvances) {
    Boot("2");
    const CSprite* const font = game().SpriteAt(SPRITE_FONT_TITLE);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->frameCount, 122 - 33 + 1);
    for (int c = 33; c <= 122; ++c) {
        const CSpriteFrame& glyph = font->frames[c - 33];
        const int advance = TitleFontAdvance(static_cast<uint8_t>(c));
        SCOPED_TRACE(std::string(1, static_cast<char>(c)));
        EXPECT_GE(glyph.width, 1);
        EXPECT_LE(glyph.width, advance - 2);
        if (std::isalnum(c) != 0) {
            EXPECT_EQ(glyph.width, advance - 2);
        }
        EXPECT_EQ(glyph.pivotX, 0);
        EXPECT_EQ(glyph.pivotY, 0);
    }
}

}  // namespace
