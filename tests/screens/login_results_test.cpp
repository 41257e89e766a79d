// What the screens make of each step of a login request that the login exchange hands them:
// the mode that follows, the code it starts with and the focus of the character list.
#include "screens/login_results.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "support/content_tree.h"

namespace {

using screens::LoginResult;
using screens::LoginResultKind;
using test_support::ContentTree;

TEST(LoginResultsTest, EachResultLeadsToItsScreen) {
    const std::string deleteRefused =
        "For security reasons, to delete a Character you must go to our site!";
    struct Row {
        const char* name;
        LoginResult result;
        int8_t mode;
        std::string code;  // screenCode afterwards; "keep" where it stays "9Z"
        uint8_t focus;     // menuFocus afterwards (it starts at 3)
    };
    const Row rows[] = {
        {"connecting", {LoginResultKind::kConnecting, "11"}, MODE_CONNECTING, "11", 3},
        {"a longer code is cut", {LoginResultKind::kConnecting, "334"}, MODE_CONNECTING, "33", 3},
        {"waiting", {LoginResultKind::kWaitingResponse}, MODE_WAITING_RESPONSE, "keep", 3},
        {"result box", {LoginResultKind::kResultBox, "7H"}, MODE_LOGIN_RESULT, "7H", 3},
        {"result box without a code", {LoginResultKind::kResultBox, ""}, MODE_LOGIN_RESULT, "", 3},
        {"character list", {LoginResultKind::kCharacterList}, MODE_SELECT_CHARACTER, "keep", 1},
        {"version mismatch", {LoginResultKind::kVersionMismatch}, MODE_VERSION_MISMATCH, "keep", 1},
        {"message",
         {LoginResultKind::kMessage, deleteRefused.c_str()},
         MODE_MESSAGE,
         deleteRefused,
         3},
        {"in use", {LoginResultKind::kCharacterInUse}, MODE_CHARACTER_IN_USE, "keep", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContentTree tree;
        CGame& game = tree.game();
        game.SetGameMode(MODE_WAITING_RESPONSE);
        std::memset(game.screenCode, 'x', sizeof game.screenCode);
        std::memcpy(game.screenCode, "9Z", 3);
        game.menuFocus = 3;
        game.frameTime = 5000;
        game.screenFrame = 7;

        screens::OnLoginResult(game, row.result);
        EXPECT_EQ(game.gameMode, row.mode);
        EXPECT_EQ(game.screenFrame, 0);
        EXPECT_EQ(game.modeStartTime, 5000u);
        EXPECT_STREQ(game.screenCode, row.code == "keep" ? "9Z" : row.code.c_str());
        if (row.code != "keep") {
            // The rest of the field is cleared.
            EXPECT_EQ(game.screenCode[sizeof game.screenCode - 1], '\0');
        }
        EXPECT_EQ(game.menuFocus, row.focus);
    }
}

}  // namespace
