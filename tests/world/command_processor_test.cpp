// The command processor driven by scripted mouse frames on a headless game in the world: the
// motion requests on the wire byte for byte, the player's occupant moved at once, the lag
// limits, the attack rules, turning, the NPC menu, picking up, and the clicks and double clicks
// a release hands to the dialogs.
#include "world/command_processor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/owner_status.h"
#include "core/game.h"
#include "core/window_messages.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "support/headless_client.h"
#include "support/memory_server.h"
#include "support/message_bytes.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using test_support::ClientFrame;
using test_support::Hex;
using test_support::HexOf;

// A motion request as the server reads it.
struct Motion {
    int command = 0;
    int x = 0, y = 0;
    int dir = 0;
    int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
};

uint32_t Le(const std::string& b, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width && at + i < b.size(); ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

class CommandProcessorTest : public ::testing::Test {
  protected:
    // The window shows map columns 100..139 and rows 200..234; the player stands at its
    // centre column 19, row 17.
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int16_t kPlayerX = 119;
    static constexpr int16_t kPlayerY = 217;
    static constexpr int32_t kPlayerId = 7;
    static constexpr uint32_t kStartMs = 0x01020304;

    CommandProcessorTest()
        : game(std::make_unique<CGame>(client.host())),
          server(*client.host().memoryNet(), game->clientConfig.scrambleKey, 9735, 9736) {
        SetScreenMode(SCREEN_MODE_800X600);
        client.host().fakeClock().Set(kStartMs);
        server.SetGame([this](const ClientFrame& f) {
            sent.push_back(f);
            return test_support::Answer{};
        });
        game->mapData = std::make_unique<CMapData>(*game);
        game->mapData->Reset();
        game->mapData->SetWindow(kPivotX, kPivotY);
        ConnectGameSocket();

        std::strcpy(game->playerName, "Aldric");
        game->playerObjectId = kPlayerId;
        game->playerX = kPlayerX;
        game->playerY = kPlayerY;
        game->playerType = 1;
        game->playerDirection = DIR_SOUTH;
        game->hp = 50;
        game->sp = 20;
        game->commandReady = 1;
        game->appActive = 1;
        PlaceOwner(kPlayerId, kPlayerX, kPlayerY, 1, "Aldric");
    }
    ~CommandProcessorTest() override { SetScreenMode(savedMode_); }

    CMapData& map() { return *game->mapData; }
    CTile& At(int x, int y) { return map().cells[x - kPivotX][y - kPivotY]; }

    void PlaceOwner(int32_t id, int x, int y, int16_t type, const char* name, int32_t status = 0) {
        OwnerLook look;
        look.type = type;
        look.direction = DIR_SOUTH;
        look.status = status;
        char buffer[12] = {};
        std::strncpy(buffer, name, 10);
        ASSERT_EQ(map().SetOwner(id, x, y, look, buffer, MOTION_STOP, 0, 0, 0, 0, 0), 1);
    }
    // What the object layer leaves when the mouse lies over the object of that cell.
    void FocusOn(int x, int y) {
        game->focusX = static_cast<int16_t>(x);
        game->focusY = static_cast<int16_t>(y);
        game->drawOwnerType = At(x, y).ownerType;
        game->drawAdminLevel = At(x, y).ownerAdminLevel;
    }
    void Unfocus() {
        game->focusX = 0;
        game->focusY = 0;
    }
    void BlockCell(int x, int y) { map().staticCells[x][y].walkable = 0; }

    // One in-world frame: the mouse at screen (100, 100) over map cell (cellX, cellY).
    void Frame(int cellX, int cellY, bool left, bool right, int mouseX = 100, int mouseY = 100) {
        game->frameTime = client.host().clock().NowMs();
        game->ProcessCommand(static_cast<int16_t>(mouseX), static_cast<int16_t>(mouseY),
                             static_cast<int16_t>(cellX), static_cast<int16_t>(cellY), left, right);
        server.Pump();
        client.host().fakeClock().Advance(16);
    }
    // A click: pressed in one frame, released in the next.
    void Click(int cellX, int cellY, int mouseX = 100, int mouseY = 100) {
        Frame(cellX, cellY, true, false, mouseX, mouseY);
        Frame(cellX, cellY, false, false, mouseX, mouseY);
    }
    // The player's animation ended and the server confirmed every motion.
    void Confirm() {
        game->commandReady = 1;
        game->unconfirmedCommands = 0;
    }

    // The motion requests sent since the last call.
    std::vector<Motion> Motions() {
        std::vector<Motion> out;
        for (const ClientFrame& f : sent) {
            if (f.msgId != MSG_MOTION_REQUEST) continue;
            const bool attack = f.subType == MOTION_ATTACK || f.subType == MOTION_ATTACK_MOVE;
            EXPECT_EQ(f.body.size(), attack ? 23u : 21u);
            Motion m;
            m.command = f.subType;
            m.x = static_cast<int16_t>(Le(f.body, 6, 2));
            m.y = static_cast<int16_t>(Le(f.body, 8, 2));
            m.dir = static_cast<uint8_t>(f.body[10]);
            m.v1 = static_cast<int16_t>(Le(f.body, 11, 2));
            m.v2 = static_cast<int16_t>(Le(f.body, 13, 2));
            m.v3 = static_cast<int16_t>(Le(f.body, 15, 2));
            if (attack) m.v4 = static_cast<int16_t>(Le(f.body, 17, 2));
            out.push_back(m);
        }
        sent.clear();
        return out;
    }
    int LinesWith(const char* text) const {
        int n = 0;
        for (const CEventLine& line : game->lowerEventLines) n += std::strcmp(line.text, text) == 0;
        return n;
    }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;
    test_support::MemoryServer server;
    std::vector<ClientFrame> sent;

  private:
    void ConnectGameSocket() {
        game->gameSocket =
            std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
        ASSERT_EQ(game->gameSocket->Connect("127.0.0.1", server.GamePort(), kMsgGameSocket), 1);
        game->gameSocket->AllocateBuffers();
        platform::Message m;
        while (client.host().events().Poll(m)) {
            if (m.id == kMsgGameSocket) game->gameSocket->HandleEvent(m.wParam, m.lParam);
        }
        ASSERT_EQ(game->gameSocket->writable, 1);
        server.Pump();
    }
    const int16_t savedMode_ = GetScreenMode();
};

TEST_F(CommandProcessorTest, AClickWalksOneConfirmedStepAtATimeAndMovesThePlayerAtOnce) {
    Unfocus();
    Frame(122, 217, true, false);
    // The first step leaves from the player's cell eastward, sent with the frame's clock.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(HexOf(sent[0].body), Hex("13 AC 00 00 0D 00 77 00 D9 00 03 00 00 00 00 00 00 "
                                       "04 03 02 01"));
    sent.clear();
    EXPECT_EQ(game->playerX, 120);
    EXPECT_EQ(At(120, 217).ownerId, kPlayerId);
    EXPECT_EQ(At(120, 217).ownerMotion, MOTION_MOVE);
    EXPECT_EQ(At(119, 217).ownerId, 0);
    EXPECT_EQ(game->unconfirmedCommands, 1);
    EXPECT_EQ(game->commandReady, 0);
    EXPECT_EQ(game->commandLockTime, kStartMs);

    // Held down, nothing more goes until the step is confirmed: one motion per permitted frame.
    Frame(122, 217, true, false);
    Frame(122, 217, false, false);
    EXPECT_TRUE(Motions().empty());

    std::vector<int> fromX;
    for (int i = 0; i < 5; ++i) {
        Confirm();
        Frame(122, 217, false, false);
        for (const Motion& m : Motions()) {
            EXPECT_EQ(m.command, MOTION_MOVE);
            EXPECT_EQ(m.dir, DIR_EAST);
            fromX.push_back(m.x);
        }
    }
    EXPECT_EQ(fromX, (std::vector<int>{120, 121}));
    EXPECT_EQ(game->playerX, 122);
    EXPECT_EQ(game->currentCommand, MOTION_STOP);
}

TEST_F(CommandProcessorTest, ARunGoesAroundAWallOnTheSideThatIsNotADeadEnd) {
    // East is walled; the clockwise side (south-east, then south) is a dead end.
    BlockCell(120, 217);
    BlockCell(120, 218);
    BlockCell(119, 218);
    game->runMode = 1;
    Unfocus();
    Click(123, 217);
    std::vector<Motion> steps = Motions();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].command, MOTION_RUN);
    EXPECT_EQ(steps[0].dir, DIR_NORTHEAST);
    EXPECT_EQ(game->walkSecondPass, 1);

    int x = 120, y = 216;
    for (int i = 0; i < 8 && game->currentCommand != MOTION_STOP; ++i) {
        Confirm();
        Frame(123, 217, false, false);
        for (const Motion& m : Motions()) {
            EXPECT_EQ(m.command, MOTION_RUN);
            EXPECT_EQ(m.x, x);
            EXPECT_EQ(m.y, y);
            x = game->playerX;
            y = game->playerY;
            EXPECT_EQ(map().staticCells[x][y].walkable, 1);
        }
    }
    EXPECT_EQ(game->playerX, 123);
    EXPECT_EQ(game->playerY, 217);
    EXPECT_EQ(At(123, 217).ownerMotion, MOTION_RUN);
}

struct AttackCase {
    const char* name;
    int weaponCode;
    int dx;
    int targetType;
    bool ready;     // a critical attack left and Alt held
    bool mastered;  // the weapon's skill at 100
    bool arrows;
    int expectedCommand;  // MOTION_ATTACK or MOTION_MOVE (walked toward the target)
    int expectedKind;
};

class AttackRulesTest : public CommandProcessorTest,
                        public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackRulesTest, AClickOnAHostileMonsterAttacksOrWalks) {
    const AttackCase& c = GetParam();
    game->playerAppearance[1] = static_cast<int16_t>(c.weaponCode << 4);
    const int skill = game->GetWeaponSkill();
    if (c.mastered) game->skillLevels[skill] = 100;
    game->critCount = c.ready ? 3 : 0;
    client.host().InjectKey(platform::vk::kMenu, c.ready);
    if (c.arrows) {
        game->bagItems[0] = std::make_unique<CItem>();
        game->bagItems[0]->kind = 6;
    }
    const int tx = kPlayerX + c.dx;
    PlaceOwner(12000, tx, kPlayerY, static_cast<int16_t>(c.targetType), "Orc",
               static_cast<int32_t>(OWNER_STATUS_SPECIAL));
    FocusOn(tx, kPlayerY);

    Click(tx, kPlayerY);
    const std::vector<Motion> m = Motions();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].command, c.expectedCommand);
    EXPECT_EQ(m[0].dir, DIR_EAST);
    if (c.expectedCommand == MOTION_ATTACK) {
        EXPECT_EQ(m[0].v1, tx);
        EXPECT_EQ(m[0].v2, kPlayerY);
        EXPECT_EQ(m[0].v3, c.expectedKind);
        EXPECT_EQ(m[0].v4, 12000);
        EXPECT_EQ(game->playerX, kPlayerX);
        EXPECT_EQ(At(kPlayerX, kPlayerY).ownerMotion, MOTION_ATTACK);
        // A critical attack is spent with its kind.
        EXPECT_EQ(game->critCount, (c.ready ? 3 : 0) - (c.expectedKind > 19 ? 1 : 0));
    } else {
        EXPECT_EQ(game->playerX, kPlayerX + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AttackRulesTest,
    ::testing::Values(
        AttackCase{"HandsNextTo", 0, 1, 12, false, false, false, MOTION_ATTACK, 1},
        AttackCase{"HandsCriticalMastered", 0, 1, 12, true, true, false, MOTION_ATTACK, 20},
        AttackCase{"HandsCriticalNotMastered", 0, 1, 12, true, false, false, MOTION_ATTACK, 1},
        AttackCase{"HandsTwoAway", 0, 2, 12, true, true, false, MOTION_MOVE, 0},
        AttackCase{"HandsTwoAwayLargeTarget", 0, 2, 91, false, false, false, MOTION_ATTACK, 1},
        AttackCase{"DaggerTwoAway", 1, 2, 12, true, true, false, MOTION_MOVE, 0},
        AttackCase{"BowFarWithArrows", 40, 6, 12, false, false, true, MOTION_ATTACK, 2},
        AttackCase{"BowFarWithoutArrows", 40, 6, 12, false, false, false, MOTION_ATTACK, 0},
        AttackCase{"BowCriticalMastered", 40, 6, 12, true, true, true, MOTION_ATTACK, 25},
        AttackCase{"LongSwordTwoAwayReady", 25, 2, 12, true, true, false, MOTION_ATTACK, 24},
        AttackCase{"LongSwordTwoAwayNotReady", 25, 2, 12, false, true, false, MOTION_MOVE, 0},
        AttackCase{"LongSwordThreeAway", 25, 3, 12, true, true, false, MOTION_MOVE, 0},
        AttackCase{"Code15ThreeAway", 15, 3, 12, false, false, false, MOTION_ATTACK, 5},
        AttackCase{"Code15FourAway", 15, 4, 12, false, false, false, MOTION_MOVE, 0},
        AttackCase{"Code15FiveAwayCritical", 15, 5, 12, true, true, false, MOTION_ATTACK, 30},
        AttackCase{"SwordThreeAwayCritical", 10, 3, 12, true, true, false, MOTION_ATTACK, 23},
        AttackCase{"SwordThreeAwayNotMastered", 10, 3, 12, true, false, false, MOTION_MOVE, 0},
        AttackCase{"AxeFourAwayCritical", 7, 4, 12, true, true, false, MOTION_ATTACK, 22},
        AttackCase{"AxeFourAwayNotMastered", 7, 4, 12, true, false, false, MOTION_MOVE, 0},
        AttackCase{"StaffTwoAwayCritical", 35, 2, 12, true, true, false, MOTION_ATTACK, 27}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

TEST_F(CommandProcessorTest, FiveUnconfirmedMotionsWarnAndStillSendSixSendNothing) {
    constexpr const char* kLag = "Network Traffic/Lag. Please wait a moment!";
    Unfocus();
    game->unconfirmedCommands = 5;
    Click(125, 217);
    EXPECT_EQ(Motions().size(), 1u);
    EXPECT_EQ(LinesWith(kLag), 1);
    EXPECT_EQ(game->unconfirmedCommands, 6);

    // The animation ends but the server is silent: nothing is sent and no line is added.
    game->commandReady = 1;
    Frame(125, 217, false, false);
    Frame(125, 217, true, false);
    EXPECT_TRUE(Motions().empty());
    EXPECT_EQ(LinesWith(kLag), 1);
    EXPECT_EQ(game->playerX, kPlayerX + 1);
}

TEST_F(CommandProcessorTest, ARightClickTurnsThePlayerOnceTowardTheCursor) {
    Unfocus();
    Frame(117, 217, false, true);
    Frame(117, 217, false, false);
    std::vector<Motion> m = Motions();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].command, MOTION_STOP);
    EXPECT_EQ(m[0].dir, DIR_WEST);
    EXPECT_EQ(m[0].x, kPlayerX);
    EXPECT_EQ(game->playerDirection, DIR_WEST);
    EXPECT_EQ(At(kPlayerX, kPlayerY).ownerDirection, DIR_WEST);
    EXPECT_EQ(At(kPlayerX, kPlayerY).ownerFrame, 10);
    EXPECT_EQ(game->commandReady, 0);

    // Facing that way already: nothing to send.
    Confirm();
    Frame(110, 217, false, true);
    EXPECT_TRUE(Motions().empty());
    EXPECT_EQ(game->playerX, kPlayerX);
}

// A right press that closes a dialog is the dialog's however long it is held: the player neither
// turns toward the pointer nor loses the target he is choosing; the next right press in the
// world turns him.
TEST_F(CommandProcessorTest, ARightPressThatClosesADialogLeavesThePlayerAsHeWas) {
    game->InitDialogLayout();
    Unfocus();
    game->drawTime = kStartMs;
    game->OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);
    const CDialogBox& box = game->dialogs[DLG_SKILLS];
    game->targeting = 1;
    for (const bool right : {true, true, true, false}) {
        Frame(110, 217, false, right, box.x + 20, box.y + 20);
    }
    EXPECT_EQ(game->dialogOpen[DLG_SKILLS], 0);
    EXPECT_TRUE(Motions().empty()) << "the player does not turn";
    EXPECT_EQ(game->targeting, 1) << "the target is still to be chosen";

    game->targeting = 0;
    game->drawTime += 1000;
    Frame(110, 217, false, true);
    Frame(110, 217, false, false);
    const std::vector<Motion> m = Motions();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].dir, DIR_WEST);
}

TEST_F(CommandProcessorTest, AClickOnATownNpcOpensItsMenuAndCtrlClickDoesNothing) {
    PlaceOwner(11000, 120, 217, 15, "Shop");
    FocusOn(120, 217);
    game->ctrlDown = 1;
    Click(120, 217, 50, 30);
    EXPECT_EQ(game->dialogOpen[DLG_NPC_MENU], 0);
    EXPECT_EQ(game->currentCommand, MOTION_STOP);

    game->ctrlDown = 0;
    Click(120, 217, 50, 30);
    EXPECT_TRUE(Motions().empty());
    ASSERT_EQ(game->dialogOpen[DLG_NPC_MENU], 1);
    const CDialogBox& box = game->dialogs[DLG_NPC_MENU];
    EXPECT_EQ(box.x, 0);  // 50 - 117, kept on the screen
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.values[2], 15);
    EXPECT_EQ(game->playerX, kPlayerX);
}

TEST_F(CommandProcessorTest, AWarehouseKeeperTakesTheHandOverAndSitsUnderTheMouse) {
    PlaceOwner(11001, 120, 218, 20, "Keeper");
    FocusOn(120, 218);
    Click(120, 218, 700, 580);
    const CDialogBox& box = game->dialogs[DLG_NPC_MENU];
    EXPECT_EQ(box.x, 800 - 1 - 235);
    EXPECT_EQ(box.y, 600 - 1 - 100);
    const CDialogBox& handover = game->dialogs[DLG_ITEM_HANDOVER];
    EXPECT_EQ(handover.values[2], 20);
    EXPECT_EQ(handover.values[3], 11001);
    EXPECT_EQ(handover.values[4], 120);
    EXPECT_EQ(handover.values[5], 218);
}

// A bag item dropped on an owner within reach is offered through the menu: its mode by the
// owner's kind, the item, the target and a count of one in its values, placed at the mouse and
// kept whole on the screen.
TEST_F(CommandProcessorTest, AnItemDroppedOnAnOwnerInReachIsOfferedThroughTheMenu) {
    struct Case {
        const char* name;
        int16_t type;
        int mouseX, mouseY;
        int mode;
        int menuX, menuY;
    };
    const Case cases[] = {
        {"a player, near the bottom right", 1, 700, 580, 1, 800 - 1 - 235, 600 - 1 - 100},
        {"the warehouse keeper, near the top left", 20, 50, 30, 3, 0, 0},
        {"the blacksmith, inside the screen", 24, 300, 250, 2, 300 - 117, 250 - 50},
    };
    constexpr int kSlot = 5;
    game->InitDialogLayout();  // the menu's size, which decides what stays on the screen
    int32_t id = 12000;
    int cellX = kPlayerX + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        ++cellX;
        PlaceOwner(id, cellX, kPlayerY + 1, c.type, "Brynja");
        FocusOn(cellX, kPlayerY + 1);
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, "Ring");
        item->count = 1;
        game->CloseDialogBox(DLG_NPC_MENU);
        game->bagItems[kSlot] = std::move(item);
        game->DropItemOnWorld(kSlot, c.mouseX, c.mouseY);
        ASSERT_EQ(game->dialogOpen[DLG_NPC_MENU], 1);
        const CDialogBox& menu = game->dialogs[DLG_NPC_MENU];
        EXPECT_EQ(menu.mode, c.mode);
        EXPECT_EQ(std::vector<int32_t>(menu.values, menu.values + 6),
                  (std::vector<int32_t>{kSlot, c.type, 1, id, cellX, kPlayerY + 1}));
        EXPECT_EQ(menu.x, c.menuX);
        EXPECT_EQ(menu.y, c.menuY);
        if (c.type == 1) {
            EXPECT_STREQ(menu.text, "Brynja");
        }
        EXPECT_EQ(game->bagItemLocked[kSlot], 1);
    }
}

// On the market a click opens a player's stall when that player's own admin byte marks a
// stall owner, whichever owner the object layer drew last (the drawing record's admin level).
TEST_F(CommandProcessorTest, AMarketClickOpensTheStallOfTheClickedOwnerOnly) {
    std::strcpy(game->locationName, "market");
    PlaceOwner(60, 121, 216, 4, "Vendra");
    At(121, 216).ownerAdminLevel = 99;
    PlaceOwner(61, 117, 216, 2, "Brisa");
    auto stallOpens = [this] {
        std::vector<std::string> names;
        for (const ClientFrame& f : sent) {
            if (f.msgId == MSG_STALL_OPEN) names.push_back(f.TextAt(14, 10));
        }
        sent.clear();
        return names;
    };

    // The stall owner clicked after a plain player was drawn.
    FocusOn(121, 216);
    game->drawAdminLevel = 0;
    Click(121, 216);
    EXPECT_EQ(game->dialogOpen[DLG_MARKET_BUY], 1);
    EXPECT_STREQ(game->marketSellerName, "Vendra");
    EXPECT_EQ(stallOpens(), std::vector<std::string>{"Vendra"});
    game->CloseDialogBox(DLG_MARKET_BUY);

    // The plain player clicked after the stall owner was drawn.
    FocusOn(117, 216);
    game->drawAdminLevel = 99;
    Click(117, 216);
    EXPECT_EQ(game->dialogOpen[DLG_MARKET_BUY], 0);
    EXPECT_TRUE(stallOpens().empty());

    // Off the market the stall owner is a plain player too.
    std::strcpy(game->locationName, "aresden");
    FocusOn(121, 216);
    Click(121, 216);
    EXPECT_EQ(game->dialogOpen[DLG_MARKET_BUY], 0);
    EXPECT_TRUE(stallOpens().empty());
}

// The stall's notices name no seller: the server answers each stall request with the stall's
// currency and then its items, and a refresh with the currency and items again, in the order it
// was asked. A stall the player clicked shows only the notices that answer its own request; what
// still arrives of the stall browsed before (its items, its refresh, its end) changes nothing.
TEST_F(CommandProcessorTest, AStallShowsOnlyTheNoticesThatAnswerItsOwnRequest) {
    game->InitDialogLayout();  // the stall's box, off the point clicked in the world
    std::strcpy(game->locationName, "market");
    PlaceOwner(60, 121, 216, 4, "Vendra");
    At(121, 216).ownerAdminLevel = 99;
    PlaceOwner(61, 117, 216, 2, "Brisa");
    At(117, 216).ownerAdminLevel = 99;
    struct Step {
        char what;  // 'V', 'B' a click on Vendra or Brisa; 'c' the currency; 'i' an item for
                    // the slot; 'r' a refresh with the flag; 'x' the player closes the stall
        int value = 0;
        const char* name = "";
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* seller;
        int16_t currency;
        std::vector<std::string> items;  // by slot from 0, "" for none
    };
    const Case cases[] = {
        {"Brisa clicked while Vendra's items arrive",
         {{'V'}, {'c', 2}, {'i', 0, "Dagger"}, {'B'}, {'i', 1, "Bow"}, {'c', 1}, {'i', 2, "Axe"}},
         "Brisa",
         1,
         {"", "", "Axe"}},
        {"Brisa clicked before Vendra's answer",
         {{'V'}, {'B'}, {'c', 2}, {'i', 0, "Dagger"}, {'c', 1}, {'i', 2, "Axe"}},
         "Brisa",
         1,
         {"", "", "Axe"}},
        {"Vendra's refresh after Brisa was clicked",
         {{'V'},
          {'c', 2},
          {'i', 0, "Dagger"},
          {'B'},
          {'r', 0},
          {'c', 2},
          {'i', 0, "Sword"},
          {'c', 1},
          {'i', 2, "Axe"}},
         "Brisa",
         1,
         {"", "", "Axe"}},
        {"Vendra's stall gone after Brisa was clicked",
         {{'V'}, {'c', 2}, {'B'}, {'r', 1}, {'c', 1}, {'i', 2, "Axe"}},
         "Brisa",
         1,
         {"", "", "Axe"}},
        {"Vendra closed and clicked again while her items arrive",
         {{'V'}, {'c', 2}, {'x'}, {'V'}, {'i', 1, "Bow"}, {'c', 2}, {'i', 2, "Axe"}},
         "Vendra",
         2,
         {"", "", "Axe"}},
        {"Vendra's refresh while she is browsed",
         {{'V'}, {'c', 2}, {'i', 0, "Dagger"}, {'r', 0}, {'c', 1}, {'i', 1, "Bow"}},
         "Vendra",
         1,
         {"", "Bow"}},
    };
    auto notify = [this](const test_support::MessageBytes& m) {
        DispatchNotification(*game, m.data(), m.size());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            switch (step.what) {
                case 'V':
                case 'B': {
                    const int x = step.what == 'V' ? 121 : 117;
                    FocusOn(x, 216);
                    Click(x, 216, 600, 300);
                    break;
                }
                case 'c':
                    notify(test_support::MessageBytes(MSG_NOTIFY, NOTIFY_STALL_CURRENCY)
                               .U16(static_cast<uint16_t>(step.value)));
                    break;
                case 'i': {
                    test_support::MessageBytes m(MSG_NOTIFY, NOTIFY_STALL_ITEM);
                    m.U16(static_cast<uint16_t>(step.value)).U16(5).Text(step.name, 20);
                    for (int i = 0; i < 9; ++i) m.U32(0);  // the item's fields and price
                    notify(m.U16(0).U8(0));
                    break;
                }
                case 'r':
                    notify(test_support::MessageBytes(MSG_NOTIFY, NOTIFY_STALL_REFRESH)
                               .U8(static_cast<uint32_t>(step.value)));
                    break;
                case 'x':
                    game->CloseDialogBox(DLG_MARKET_BUY);
                    break;
            }
        }
        EXPECT_EQ(game->dialogOpen[DLG_MARKET_BUY], 1);
        EXPECT_STREQ(game->marketSellerName, c.seller);
        EXPECT_EQ(game->marketBuyCurrency, c.currency);
        for (size_t slot = 0; slot < 5; ++slot) {
            const std::string want = slot < c.items.size() ? c.items[slot] : "";
            const CItem* item = game->marketBuyItems[slot].get();
            EXPECT_EQ(item != nullptr ? std::string(item->name) : "", want) << slot;
        }
        game->CloseDialogBox(DLG_MARKET_BUY);
    }
}

TEST_F(CommandProcessorTest, AClickOnThePlayerOverAGroundItemPicksItUp) {
    At(kPlayerX, kPlayerY).itemSprite = 5;
    game->playerDirection = DIR_NORTHEAST;
    FocusOn(kPlayerX, kPlayerY);
    Click(kPlayerX, kPlayerY);
    const std::vector<Motion> m = Motions();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].command, MOTION_PICK_UP);
    EXPECT_EQ(m[0].dir, DIR_NORTHEAST);
    EXPECT_EQ(m[0].x, kPlayerX);
    EXPECT_EQ(At(kPlayerX, kPlayerY).ownerMotion, MOTION_PICK_UP);
    EXPECT_EQ(game->commandReady, 0);
    EXPECT_EQ(game->commandLockTime, 0u);  // a pick-up does not set the lock time
}

TEST_F(CommandProcessorTest, MovingDuringALogoutCountdownCancelsItButNotAForcedOne) {
    Unfocus();
    game->logoutCountdown = 7;
    Click(121, 217);
    EXPECT_EQ(game->logoutCountdown, 255);
    EXPECT_EQ(LinesWith("Logout count cancels if you are moving during the countdown."), 1);

    Confirm();
    game->logoutCountdown = 7;
    game->forcedLogout = 1;
    Click(123, 217);
    EXPECT_EQ(game->logoutCountdown, 7);
}

TEST_F(CommandProcessorTest, AClickWithASpellAwaitingItsTargetCastsThereWithoutMoving) {
    Unfocus();
    game->targeting = 1;
    game->pendingTarget = 100 + 4;
    Click(124, 219);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msgId, MSG_COMMON_COMMAND);
    EXPECT_EQ(Le(sent[0].body, 11, 4), 124u);
    EXPECT_EQ(Le(sent[0].body, 15, 4), 219u);
    EXPECT_EQ(Le(sent[0].body, 19, 4), 104u) << "the spell number plus 100";
    EXPECT_EQ(game->targeting, 0);
    EXPECT_EQ(game->playerX, kPlayerX);
}

// A release on a dialog after a press it took: a double click when it comes at the place of
// the last click within 300 ms (the system menu has no double click, so its logout button
// stays started), else a click (the same button stops the countdown again).
TEST_F(CommandProcessorTest, ASecondReleaseInPlaceWithin300MsIsADoubleClickOnTheDialog) {
    struct Case {
        const char* name;
        uint32_t gapMs;  // from the first release to the second
        int moveX;       // the second click's offset from the first
        uint8_t countdownAfter;
    };
    const Case cases[] = {
        {"299 ms, in place: double click", 299, 0, 11},
        {"300 ms, in place: click", 300, 0, 255},
        {"32 ms, a pixel off: click", 32, 1, 255},
    };
    game->InitDialogLayout();
    Unfocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.host().fakeClock().Advance(1000);
        game->logoutCountdown = 255;
        game->OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
        const CDialogBox& box = game->dialogs[DLG_SYSTEM_MENU];
        const int x = box.x + 60;  // the logout button
        const int y = box.y + 85;
        Click(kPlayerX, kPlayerY, x, y);
        ASSERT_EQ(game->logoutCountdown, 11);
        client.host().fakeClock().Advance(c.gapMs - 32);  // a click takes two 16 ms frames
        Click(kPlayerX, kPlayerY, x + c.moveX, y);
        EXPECT_EQ(game->logoutCountdown, c.countdownAfter);
        game->CloseDialogBox(DLG_SYSTEM_MENU);
    }
}

// The level-up box takes a quick second release in place as a click: each adds a point.
TEST_F(CommandProcessorTest, TheLevelUpBoxTakesAQuickSecondReleaseAsAClick) {
    game->InitDialogLayout();
    Unfocus();
    game->level = 10;
    for (uint8_t* stat : {&game->strength, &game->vitality, &game->dexterity, &game->intelligence,
                          &game->magic, &game->charisma}) {
        *stat = 10;
    }
    game->OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    const CDialogBox& box = game->dialogs[DLG_LEVEL_UP];
    const int x = box.x + 200;  // the strength row's plus
    const int y = box.y + 130;
    Click(kPlayerX, kPlayerY, x, y);
    Click(kPlayerX, kPlayerY, x, y);
    EXPECT_EQ(game->statChanges[0], 2);
}

// The achievement notice sits 53 pixels lower under the compact bar and with no bar, as the
// level-up notice does; a click on it opens the achievements wherever it is drawn, on the
// upper half of its 16-pixel line as on the lower.
TEST_F(CommandProcessorTest, TheAchievementNoticeIsClickedWhereItIsDrawnInEveryBarStyle) {
    struct Size {
        int16_t mode;
        int noticeX, noticeY;  // where the notice is drawn under the full panel
    };
    const Size sizes[] = {
        {SCREEN_MODE_640X480, 495, 360},
        {SCREEN_MODE_800X600, 655, 480},
        {SCREEN_MODE_1024X768, 879, 640},
    };
    Unfocus();
    for (const Size& size : sizes) {
        SetScreenMode(size.mode);
        game->InitDialogLayout();
        for (const int style : {0, 1, 2}) {
            // The middle of the 150-pixel notice, near the top, in the middle and near the
            // bottom of its line.
            for (const int row : {4, 8, 12}) {
                game->hudStyle = style;
                game->rankUpAvailable = 1;
                const int x = size.noticeX + 75;
                const int y = size.noticeY + (style != 0 ? 53 : 0) + row;
                Frame(kPlayerX, kPlayerY, true, false, x, y);
                Frame(kPlayerX, kPlayerY, false, false, x, y);
                EXPECT_EQ(game->dialogOpen[DLG_ACHIEVEMENTS], 1)
                    << size.mode << " style " << style << " row " << row;
                EXPECT_EQ(game->rankUpAvailable, 0)
                    << size.mode << " style " << style << " row " << row;
                game->CloseDialogBox(DLG_ACHIEVEMENTS);
                Confirm();
            }
        }
    }
}

// A hot spot answers only while its notice is drawn: where the notice gives way to another
// (or to its own open dialog) the press is the world's, and the player walks.
TEST_F(CommandProcessorTest, AHotSpotWhoseNoticeIsNotDrawnLeavesThePressToTheWorld) {
    struct Case {
        const char* name;
        int16_t statPointsLeft;
        int rankPoints;
        int rankUpAvailable;
        int openDialog;  // set open without moving over the spot; 0 for none
        int x, y;        // the middle of the spot at 800 x 600
    };
    const Case cases[] = {
        {"the achievement notice gives way to Level up!", 3, 0, 1, 0, 730, 488},
        {"the achievement notice gives way to Rank Up", 0, 2, 1, 0, 730, 488},
        {"Level up! hidden while its dialog is open", 3, 0, 0, DLG_LEVEL_UP, 735, 517},
        {"Level up! hidden while the majesty dialog is open", 3, 0, 0, DLG_MAJESTY, 735, 517},
        {"no Rank Up while the stat points are below zero", -3, 2, 0, 0, 735, 517},
    };
    game->InitDialogLayout();
    Unfocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->statPointsLeft = c.statPointsLeft;
        game->rankPoints = c.rankPoints;
        game->rankUpAvailable = c.rankUpAvailable;
        game->currentCommand = MOTION_STOP;  // no walk of the row before goes on
        if (c.openDialog != 0) game->dialogOpen[c.openDialog] = 1;
        Motions();
        Click(game->playerX + 3, game->playerY, c.x, c.y);
        EXPECT_EQ(game->dialogOpen[DLG_ACHIEVEMENTS], 0);
        EXPECT_EQ(game->dialogOpen[DLG_RANK_STATS], 0);
        EXPECT_EQ(game->rankUpAvailable, c.rankUpAvailable) << "the notice is still to come";
        EXPECT_EQ(Motions().size(), 1u) << "the player walks";
        if (c.openDialog != 0) game->dialogOpen[c.openDialog] = 0;
        game->CloseDialogBox(DLG_LEVEL_UP);
        Confirm();
    }
}

// A notice that takes a press ends it: holding the button on "Rank Up", "Level up!" or the
// achievement notice opens its dialog and walks nowhere, in every bar style, however long the
// button is held.
TEST_F(CommandProcessorTest, ANoticeThatTakesAPressEndsItAndThePlayerStays) {
    struct Case {
        const char* name;
        int16_t statPointsLeft;
        int rankPoints;
        int rankUpAvailable;
        int dialog;
        int x, y;  // the middle of the spot at 800 x 600 under the full panel
    };
    const Case cases[] = {
        {"Rank Up", 0, 2, 0, DLG_RANK_STATS, 735, 517},
        {"Level up!", 3, 0, 0, DLG_LEVEL_UP, 735, 517},
        {"New Achivement", 0, 0, 1, DLG_ACHIEVEMENTS, 730, 488},
    };
    game->InitDialogLayout();
    Unfocus();
    for (const Case& c : cases) {
        for (const int16_t style : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(style));
            game->hudStyle = style;
            game->statPointsLeft = c.statPointsLeft;
            game->rankPoints = c.rankPoints;
            game->rankUpAvailable = c.rankUpAvailable;
            game->currentCommand = MOTION_STOP;
            Motions();
            const int y = c.y + (style != 0 ? 53 : 0);
            for (const bool left : {true, true, true, false}) {
                Frame(game->playerX + 3, game->playerY, left, false, c.x, y);
            }
            EXPECT_EQ(game->dialogOpen[c.dialog], 1);
            EXPECT_TRUE(Motions().empty()) << "the player stays";
            // The next press on the world walks again.
            game->CloseDialogBox(c.dialog);
            game->statPointsLeft = 0;
            game->rankPoints = 0;
            game->rankUpAvailable = 0;
            Click(game->playerX + 3, game->playerY, c.x, y);
            EXPECT_EQ(Motions().size(), 1u);
            Confirm();
        }
    }
    game->hudStyle = 0;
}

}  // namespace

// ---- The rank dialog's opener ----

TEST_F(CommandProcessorTest, TheStatPointAreaOpensTheRankDialogFromTheConfirmedBonuses) {
    game->InitDialogLayout();
    game->statPointsLeft = 0;
    game->rankPoints = 3;
    game->rankBonusStr = 29;
    game->rankBonusMag = 4;
    game->rankAllocDex = 9;  // left from an earlier opening
    Click(kPlayerX, kPlayerY, 730, 517);
    ASSERT_EQ(game->dialogOpen[DLG_RANK_STATS], 1);
    EXPECT_EQ((std::vector<int>{game->rankAllocStr, game->rankAllocDex, game->rankAllocInt,
                                game->rankAllocMag, game->rankPointsLeft}),
              (std::vector<int>{29, 0, 0, 4, 3}));
    EXPECT_EQ(game->dialogs[DLG_RANK_STATS].values[0], 3);

    // Without rank points the area is the world's.
    game->CloseDialogBox(DLG_RANK_STATS);
    game->rankPoints = 0;
    Click(kPlayerX, kPlayerY, 730, 517);
    EXPECT_EQ(game->dialogOpen[DLG_RANK_STATS], 0);
}
