// The object layer on solid-colour art at 1024 x 768: the drawing order of corpses, owners and
// rows, see-through trees, picking into the focus, ground items with their colours and blink,
// the cursor kinds, lamp smoke, bytes from the server that index nothing, and the hover label
// under the dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/owner_status.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/world_frame.h"
#include "kit/dialog_ids.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_archive.h"
#include "platform/platform.h"
#include "support/archive_fixture.h"
#include "support/headless_client.h"
#include "support/text_draw_log.h"
#include "support/world_window.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using test_support::Rgb;

constexpr Rgb kRed{248, 0, 0};
constexpr Rgb kGreen{0, 252, 0};
constexpr Rgb kBlue{0, 0, 248};
constexpr Rgb kYellow{248, 252, 0};
constexpr Rgb kWhite{248, 252, 248};

uint16_t Pixel565(Rgb c) {
    return ComposePixel(PIXEL_FORMAT_565, c.r >> 3, c.g >> 2, c.b >> 3);
}

// Every draw with its blitter and tint, in order.
class BlitLog final : public SpriteDrawRecorder {
  public:
    struct Draw {
        std::string name;
        int frame;
        int x;
        int y;
        std::string blitter;
        int tint[3];
    };
    BlitLog() : previous_(spriteDrawRecorder) { spriteDrawRecorder = this; }
    ~BlitLog() override { spriteDrawRecorder = previous_; }
    BlitLog(const BlitLog&) = delete;
    BlitLog& operator=(const BlitLog&) = delete;

    void Record(const SpriteDrawRecord& d) override {
        draws.push_back({d.name, d.frame, d.x, d.y, d.blitter, {d.tint[0], d.tint[1], d.tint[2]}});
    }
    // The draws of one sprite, by its archive name.
    std::vector<Draw> Of(const std::string& name) const {
        std::vector<Draw> out;
        for (const Draw& d : draws) {
            if (d.name == name) out.push_back(d);
        }
        return out;
    }
    // Index of the first draw of a sprite; -1 when none.
    int FirstOf(const std::string& name) const {
        for (size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Draw> draws;

  private:
    SpriteDrawRecorder* previous_;
};

// The window shows map columns 100..139 and rows 200..234; with a zero origin the centre of
// map cell (x, y) lies on the screen at (32 (x - 100), 32 (y - 200)).
class ObjectLayerTest : public ::testing::Test {
  protected:
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int kBackground = 0x0841;

    ObjectLayerTest() : game(std::make_unique<CGame>(client.host())) {
        EXPECT_TRUE(game->display.Init(0, 0, 1));
        test_support::MakeWindowedMap(*game, kPivotX, kPivotY);
        std::strcpy(game->playerName, "Aldric");
        game->appActive = 1;
        game->detailLevel = 1;
        game->groundItemLimit = 100;
        game->drawTime = 10000;
        game->frameTime = 10000;
        dayNightMode = DAYNIGHT_DAY;
        game->display.drawSurface->Fill(kBackground);
    }
    ~ObjectLayerTest() override {
        SetScreenMode(savedMode_);
        dayNightMode = DAYNIGHT_DAY;
    }

    CMapData& map() { return *game->mapData; }
    CTile& At(int x, int y) { return map().cells[x - kPivotX][y - kPivotY]; }
    static int ScreenX(int x) { return 32 * (x - kPivotX); }
    static int ScreenY(int y) { return 32 * (y - kPivotY); }

    // A sprite of `frames` equal frames of a w x h block of one colour, centred on the point it
    // is drawn at (pivotY lets it stand up from the point instead).
    std::unique_ptr<CSprite> Solid(const std::string& name, Rgb colour, int w, int h,
                                   int pivotY = 0x7FFF, int frames = 16) {
        if (pivotY == 0x7FFF) pivotY = -h / 2;
        const std::string path = "sprites/" + name + ".pak";
        if (written_.insert(name).second) {
            // The top-left pixel is the colour key: one keyed row and column round the block.
            std::vector<std::vector<Rgb>> rows(
                static_cast<size_t>(h + 1), std::vector<Rgb>(static_cast<size_t>(w + 1), colour));
            rows[0][0] = {255, 0, 255};
            std::vector<test_support::FrameSpec> specs(
                static_cast<size_t>(frames),
                {1, 1, static_cast<int16_t>(w), static_cast<int16_t>(h),
                 static_cast<int16_t>(-w / 2), static_cast<int16_t>(pivotY)});
            client.data().WriteFile(path, test_support::EncodeArchive(
                                              {{specs, test_support::EncodeRgbBmp(rows)}}, false));
        }
        auto file = SpriteArchiveFile::Open(client.host().files(), SpriteArchivePath(name, true));
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return nullptr;
        return CSprite::FromArchive(*file, &game->display, name.c_str(), 0, false, true);
    }
    // The body sets of an NPC or monster type (10 and up) or of player type 1, in one colour.
    void MonsterArt(int type, Rgb colour, int w, int h, const std::string& name,
                    int pivotY = 0x7FFF) {
        const int first = 17000 + 56 * (type - 10);
        for (int i = 0; i < 56; ++i) game->sprites[first + i] = Solid(name, colour, w, h, pivotY);
    }
    // Player bodies stand up from their cell centre.
    void PlayerArt(Rgb colour, int w, int h, const std::string& name = "player") {
        for (int i = 0; i < 120; ++i) game->sprites[500 + i] = Solid(name, colour, w, h, -h);
    }

    // A live occupant standing in a cell.
    CTile& PutOwner(int x, int y, int16_t type, const char* name, int16_t id, int32_t status = 0,
                    int8_t motion = MOTION_STOP) {
        CTile& cell = At(x, y);
        cell.ownerType = type;
        cell.ownerId = id;
        cell.ownerMotion = static_cast<uint8_t>(motion);
        cell.ownerDirection = 5;
        cell.ownerFrame = 0;
        cell.ownerStatus = status;
        std::strncpy(cell.ownerName, name, 10);
        return cell;
    }
    CTile& PutCorpse(int x, int y, int16_t type, const char* name, int16_t id) {
        CTile& cell = At(x, y);
        cell.corpseType = type;
        cell.corpseId = id;
        cell.corpseDirection = 5;
        cell.corpseFrame = 255;
        std::strncpy(cell.corpseName, name, 10);
        return cell;
    }

    void Draw(int mouseX = 0, int mouseY = 0) {
        game->DrawWorldObjects(kPivotX, kPivotY, 0, 0, 0, 0, static_cast<int16_t>(mouseX),
                               static_cast<int16_t>(mouseY));
    }
    uint16_t PixelAt(int x, int y) const {
        return game->display.drawPixels[static_cast<size_t>(y) * game->display.pitch + x];
    }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;

  private:
    const int16_t savedMode_ = GetScreenMode();
    std::set<std::string> written_;
};

TEST_F(ObjectLayerTest, OwnersStandInFrontOfCorpsesAndLowerRowsOverUpperOnes) {
    game->detailLevel = 0;  // no shadows
    MonsterArt(10, kRed, 20, 20, "red");
    MonsterArt(11, kGreen, 40, 40, "green");
    // The blue one stands a row lower and reaches up over the red one's cell.
    MonsterArt(12, kBlue, 20, 60, "blue", -50);
    PutCorpse(110, 210, 11, "", 30);
    PutOwner(110, 210, 10, "Slime", 31);
    PutOwner(112, 210, 10, "Slime", 32);
    PutOwner(112, 211, 12, "Tall", 33);
    BlitLog log;
    Draw();

    const int cx = ScreenX(110);
    const int cy = ScreenY(210);
    EXPECT_EQ(PixelAt(cx, cy), Pixel565(kRed)) << "the owner over the corpse of its cell";
    EXPECT_NE(PixelAt(cx + 15, cy + 15), kBackground) << "the corpse shows round it";
    EXPECT_NE(PixelAt(cx + 15, cy + 15), Pixel565(kRed));
    EXPECT_LT(log.FirstOf("green"), log.FirstOf("red"));
    EXPECT_EQ(PixelAt(ScreenX(112), ScreenY(210)), Pixel565(kBlue))
        << "the lower row is drawn later";
    EXPECT_EQ(PixelAt(ScreenX(112), ScreenY(210) - 20), kBackground);
}

TEST_F(ObjectLayerTest, PickingFillsTheFocusAndTheLowestObjectWins) {
    MonsterArt(10, kRed, 20, 20, "red");
    MonsterArt(12, kBlue, 20, 60, "blue", -50);
    PlayerArt(kYellow, 20, 40);
    PutCorpse(110, 210, 1, "Bram", 40);  // a named player's corpse
    PutOwner(110, 210, 10, "Slime", 41, OWNER_STATUS_CRIMINAL);
    PutOwner(114, 210, 10, "Upper", 42);
    PutOwner(114, 211, 12, "Lower", 43);
    PutOwner(118, 210, 10, "Picker", 44, 0, MOTION_PICK_UP);

    struct Case {
        const char* name;
        int mouseX, mouseY;
        int16_t focusX, focusY;
        const char* focusName;
        int cursor;
    };
    const int x110 = ScreenX(110);
    const int y210 = ScreenY(210);
    const Case cases[] = {
        {"a hostile owner over its corpse", x110, y210, 110, 210, "Slime", 3},
        {"the corpse beside the owner", x110 + 7, y210 - 30, 110, 210, "Bram", 6},
        {"two owners overlap: the lower one", ScreenX(114), y210, 114, 211, "Lower", 6},
        {"picking up: focused all the same", ScreenX(118), y210, 118, 210, "Picker", 6},
        {"nothing under the mouse", 900, 100, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.mouseX, c.mouseY);
        EXPECT_EQ(game->focusX, c.focusX);
        EXPECT_EQ(game->focusY, c.focusY);
        EXPECT_STREQ(game->focusName, c.focusName);
        EXPECT_EQ(game->cursorBlink, c.cursor);
    }

    Draw(x110 + 7, y210 - 30);
    EXPECT_EQ(game->focusRecord.look.motion, MOTION_CORPSE_HIGHLIGHT);
    EXPECT_EQ(game->focusRecord.look.ownerType, 1);
    EXPECT_EQ(game->focusRecord.look.objectId, 40);
    Draw(x110, y210);
    EXPECT_EQ(game->focusRecord.look.motion, MOTION_STOP);
    EXPECT_EQ(game->focusRecord.look.objectId, 41);
    EXPECT_EQ(game->focusRecord.screenX, x110);
    EXPECT_EQ(game->focusRecord.screenY, y210);

    // Over the full bottom panel nothing is picked, whatever stands there; with the compact
    // bar or none the world shows down to the last row and is picked there.
    PutOwner(110, 223, 10, "Panel", 45);
    ASSERT_GT(ScreenY(223), 768 - 49);
    const struct {
        int16_t hudStyle;
        int16_t focusY;
    } styles[] = {{0, 0}, {1, 223}, {2, 223}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style.hudStyle);
        game->hudStyle = style.hudStyle;
        Draw(x110, ScreenY(223));
        EXPECT_EQ(game->focusY, style.focusY);
    }
    game->hudStyle = 0;
    SetBottomPanelShown(true);  // as the next test's game starts
}

// The shadows end above the full bottom panel, which covers the screen's last 53 rows; with the
// compact bar or none the world shows down to the last row, and so do its shadows.
TEST_F(ObjectLayerTest, ShadowsEndAboveTheBottomPanelOnlyWhileItIsShown) {
    MonsterArt(12, kRed, 20, 40, "red", -40);  // stands up from its cell centre
    // Standing on row 223 (y 736): the shadow lies on rows 722..735, below 768 - 53, and leans
    // left: its top row reaches from x 297 to 316, left of the body (310..329).
    PutOwner(110, 223, 12, "Low", 41);
    const struct {
        int16_t hudStyle;
        bool shadowShows;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hudStyle);
        game->display.drawSurface->Fill(kBackground);
        game->hudStyle = c.hudStyle;
        Draw();
        EXPECT_EQ(PixelAt(300, 722),
                  c.shadowShows ? QuarterPixel(PIXEL_FORMAT_565, kBackground) : kBackground);
        EXPECT_EQ(PixelAt(320, 730), Pixel565(kRed)) << "the body, in every style";
    }
    SetBottomPanelShown(true);  // as the next test's game starts
}

// The owner under the mouse is drawn again with the record its normal call left: its aura
// kind and aura frame (and text link and body rectangle) come back with it.
// Cells are drawn while their centre lies at most 48 rows below the play area: under the full
// panel (the screen's last 53 rows) that is row 763 and below; with the compact bar or none the
// play area reaches the screen's bottom, so a body standing on the screen's last row (its centre
// at 768, the body on rows 728..767) is drawn and picked, as is one reaching into the screen
// from the row below; the row after that shows nothing and is left out.
TEST_F(ObjectLayerTest, TheLastRowsAreDrawnAndPickedWhenTheFullPanelIsNotShown) {
    game->detailLevel = 0;  // no shadows
    PlayerArt(kYellow, 20, 40);
    game->sprites[105] = Solid("item", kWhite, 10, 10, -10);
    ASSERT_EQ(ScreenY(224), 768);
    PutOwner(110, 224, 1, "Last", 41);
    PutOwner(114, 225, 1, "Below", 42);
    PutOwner(118, 226, 1, "Gone", 43);
    At(122, 224).itemSprite = 5;
    struct Case {
        int16_t hudStyle;
        size_t bodies;  // player bodies drawn (the picked one drawn again as highlighted)
        int items;
        const char* picked;  // under the mouse on the last row's body
    };
    const Case cases[] = {{0, 0, 0, ""}, {1, 2, 1, "Last"}, {2, 2, 1, "Last"}};  // not "Gone"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hudStyle);
        game->hudStyle = c.hudStyle;
        BlitLog log;
        Draw(ScreenX(110), 750);
        std::set<int> columns;
        for (const BlitLog::Draw& d : log.Of("player")) columns.insert(d.x);
        EXPECT_EQ(columns.size(), c.bodies);
        EXPECT_EQ(log.Of("item").size(), static_cast<size_t>(c.items));
        EXPECT_STREQ(game->focusName, c.picked);
    }
    game->hudStyle = 0;
    SetBottomPanelShown(true);  // as the next test's game starts
}

TEST_F(ObjectLayerTest, TheHighlightRedrawGetsTheWholeRecordOfTheNormalPass) {
    game->detailLevel = 0;
    MonsterArt(10, kRed, 20, 20, "red");
    game->effectSprites[26] = Solid("aura", kBlue, 30, 10);
    CTile& cell = PutOwner(110, 210, 10, "Slime", 41);
    cell.ownerEffectKind = 1;
    cell.ownerEffectFrame = 5;
    PutOwner(114, 210, 10, "Other", 42);  // drawn later in the pass, without an aura
    BlitLog log;
    Draw(ScreenX(110), ScreenY(210));
    ASSERT_EQ(game->focusX, 110);
    const std::vector<BlitLog::Draw> auras = log.Of("aura");
    ASSERT_EQ(auras.size(), 2u) << "the normal pass and the highlight redraw";
    for (const BlitLog::Draw& aura : auras) {
        EXPECT_EQ(aura.frame, 5);
        EXPECT_EQ(aura.x, auras[0].x);
        EXPECT_EQ(aura.y, auras[0].y);
    }
}

// A walker under the mouse is redrawn where its normal pass drew it, whether or not its type
// shows half the walking frame: its aura (and so its label and text) stays on the body. East,
// half-step 0: the body lies 30 - 4 f pixels left of its cell.
TEST_F(ObjectLayerTest, TheHighlightOfAWalkerLiesWhereItsBodyWasDrawn) {
    game->detailLevel = 0;
    game->effectSprites[26] = Solid("aura", kBlue, 30, 10);
    struct Case {
        const char* name;
        int16_t type;
        uint8_t frame;
        int8_t motion = MOTION_MOVE;
    };
    const Case cases[] = {
        {"type 20 shows half the frame: an even frame", 20, 6},
        {"type 20 on an odd frame", 20, 7},
        {"type 91 shows half the frame", 91, 6},
        {"type 90 shows the whole frame", 90, 3},
        {"type 28 shows the whole frame", 28, 5},
        {"a monster sent running walks", 20, 7, MOTION_RUN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterArt(c.type, kRed, 40, 40, "walker");
        CTile& cell = PutOwner(110, 210, c.type, "Walker", 41, 0, c.motion);
        cell.ownerDirection = 3;
        cell.ownerFrame = c.frame;
        cell.ownerEffectKind = 1;
        const int bodyX = ScreenX(110) - (30 - 4 * c.frame);
        BlitLog log;
        Draw(bodyX, ScreenY(210));
        ASSERT_EQ(game->focusX, 110);
        const std::vector<BlitLog::Draw> auras = log.Of("aura");
        ASSERT_EQ(auras.size(), 2u) << "the normal pass and the highlight redraw";
        EXPECT_EQ(auras[0].x, bodyX);
        EXPECT_EQ(auras[1].x, bodyX);
        EXPECT_EQ(auras[1].y, auras[0].y);
        cell = CTile{};
    }
}

TEST_F(ObjectLayerTest, ACrystalTakesTheFocusCellButKeepsTheLastOwnersRecord) {
    MonsterArt(10, kRed, 20, 20, "red");
    game->sprites[401] = Solid("crystal", kWhite, 16, 16, -8, 2);
    PutOwner(110, 210, 10, "Slime", 41, OWNER_STATUS_CRIMINAL);
    At(115, 210).dynamicType = 5;
    Draw(ScreenX(110), ScreenY(210));
    ASSERT_EQ(game->focusX, 110);

    Draw(ScreenX(115), ScreenY(210));
    EXPECT_EQ(game->focusX, 115);
    EXPECT_EQ(game->focusY, 210);
    EXPECT_STREQ(game->focusName, "");
    EXPECT_EQ(game->focusRecord.look.status, 0);
    EXPECT_EQ(game->focusRecord.look.objectId, 41) << "the rest of the record stays";
    EXPECT_EQ(game->cursorBlink, 6) << "status 0 is no foe";
}

TEST_F(ObjectLayerTest, ATreeInFrontOfThePlayerIsSeeThroughAtHighDetailOnly) {
    PlayerArt(kYellow, 20, 40);
    game->tileSprites[100] = Solid("tree", kGreen, 120, 160, -100);
    game->tileSprites[150] = Solid("treeshadow", kBlue, 8, 8);
    PutOwner(110, 210, 1, "Aldric", 7);
    // The tree stands a row below the player, its picture reaching up over the whole body.
    map().staticCells[110][211].objectSprite = 100;
    // One a row above the player is drawn before it and never turns see-through.
    map().staticCells[110][209].objectSprite = 100;

    struct Case {
        const char* name;
        int detail;
        int hide;
        const char* treeBlitter;  // "" when the tree is not drawn
        const char* substituteBlitter;
    };
    game->tileSprites[104] = Solid("substitute", kWhite, 10, 10);
    const Case cases[] = {
        {"high detail", 2, 0, "DrawAverage", ""},
        {"user detail", 3, 0, "DrawAverage", ""},
        {"normal detail", 1, 0, "Draw", ""},
        {"low detail: the plain substitute", 0, 0, "", "Draw"},
        {"user detail, trees hidden", 3, 1, "", "Draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->detailLevel = c.detail;
        game->hideTrees = c.hide;
        BlitLog log;
        Draw();
        const std::vector<BlitLog::Draw> trees = log.Of("tree");
        const std::vector<BlitLog::Draw> substitutes = log.Of("substitute");
        if (c.treeBlitter[0] == '\0') {
            EXPECT_TRUE(trees.empty());
            ASSERT_EQ(substitutes.size(), 2u);
            EXPECT_EQ(substitutes[0].blitter, c.substituteBlitter);
            continue;
        }
        ASSERT_EQ(trees.size(), 2u);
        EXPECT_EQ(trees[0].blitter, "Draw") << "the tree above the player";
        EXPECT_EQ(trees[1].blitter, c.treeBlitter) << "the tree in front of the player";
        EXPECT_EQ(trees[1].x, ScreenX(110) - 16) << "at the cell's top-left corner";
        const std::vector<BlitLog::Draw> shadows = log.Of("treeshadow");
        ASSERT_EQ(shadows.size(), 2u);
        EXPECT_EQ(shadows[1].blitter,
                  std::string(c.treeBlitter) == "DrawAverage" ? "DrawSilhouette" : "Draw");
        EXPECT_EQ(shadows[1].x, ScreenX(110)) << "the shadow at the cell centre";
    }

    // A body wider than the tree is not hidden by it.
    game->detailLevel = 2;
    PlayerArt(kYellow, 200, 40, "wideplayer");
    BlitLog log;
    Draw();
    ASSERT_EQ(log.Of("tree").size(), 2u);
    EXPECT_EQ(log.Of("tree")[1].blitter, "Draw");
    EXPECT_EQ(game->viewTargetX, 32 * 110 - 512) << "the camera aims at the player";
    EXPECT_EQ(game->viewTargetY, 32 * 210 - 416);
}

TEST_F(ObjectLayerTest, GroundItemsAreTintedByTheirColourAndBadNumbersDrawNothing) {
    game->sprites[105] = Solid("item", kWhite, 10, 10);
    game->sprites[101] = Solid("sword", kWhite, 10, 10);
    for (int i = 0; i < 45; ++i) {
        game->colourTableR[i] = static_cast<int16_t>(i);
        game->colourTableG[i] = static_cast<int16_t>(2 * i);
        game->colourTableB[i] = static_cast<int16_t>(3 * i);
        game->weaponColourTableR[i] = static_cast<int16_t>(10 + i);
        game->weaponColourTableG[i] = 0;
        game->weaponColourTableB[i] = 0;
    }
    game->colourTableR[0] = 1;
    struct Case {
        const char* name;
        int16_t sprite;
        int32_t colour;
        const char* item;  // "" when nothing may be drawn
        const char* blitter;
        int tint[3];
    };
    const Case cases[] = {
        {"no colour", 5, 0, "item", "Draw", {0, 0, 0}},
        {"a colour: normal table minus its entry 0", 5, 3, "item", "DrawColorShifted", {2, 6, 9}},
        {"weapon pictures take the weapon table", 1, 2, "sword", "DrawColorShifted", {11, 0, 0}},
        {"a colour past the tables draws plain", 5, 45, "item", "Draw", {0, 0, 0}},
        {"a negative colour draws plain", 5, -3, "item", "Draw", {0, 0, 0}},
        {"a sprite past the item set", 150, 0, "", "", {0, 0, 0}},
        {"a negative sprite", -4, 0, "", "", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTile& cell = At(110, 210);
        cell.itemSprite = c.sprite;
        cell.itemSpriteFrame = 0;
        cell.itemColour = c.colour;
        BlitLog log;
        Draw();
        if (c.item[0] == '\0') {
            EXPECT_TRUE(log.draws.empty());
            continue;
        }
        ASSERT_EQ(log.draws.size(), 1u);
        EXPECT_EQ(log.draws[0].name, c.item);
        EXPECT_EQ(log.draws[0].blitter, c.blitter);
        EXPECT_EQ(log.draws[0].x, ScreenX(110));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(log.draws[0].tint[k], c.tint[k]) << k;
    }

    At(110, 210).itemSprite = 5;
    At(110, 210).itemColour = 0;
    game->display.drawSurface->Fill(kBackground);
    game->groundItemLimit = 300;
    game->sprites[305] = Solid("bigitem", kRed, 10, 10);
    Draw();
    EXPECT_EQ(PixelAt(ScreenX(110), ScreenY(210)), Pixel565(kRed)) << "Item-Grounds 300";
}

TEST_F(ObjectLayerTest, TheCursorBlinksOverAGroundItemEvery200Ms) {
    At(110, 210).itemSprite = 5;
    const int x = ScreenX(110);
    const int y = ScreenY(210);
    struct Step {
        uint32_t advance;
        int mouseX;
        int cursor;
    };
    // The phase starts at 1 and toggles when more than 200 ms passed since the last toggle.
    const Step steps[] = {
        {201, x, 2}, {100, x, 2}, {101, x + 12, 1}, {300, x + 13, 0}, {0, x - 12, 2}};
    for (const Step& s : steps) {
        game->drawTime += s.advance;
        Draw(s.mouseX, y);
        EXPECT_EQ(game->cursorBlink, s.cursor) << "mouse x " << s.mouseX - x;
    }
}

// Ctrl+F and Ctrl+T act on the character under the mouse: after a pass with nothing under it
// the drawing record still names the last object drawn (here a player's corpse lower on the
// screen), which must not count.
TEST_F(ObjectLayerTest, CtrlFAndCtrlTActOnlyOnTheCharacterUnderTheMouse) {
    PlayerArt(kYellow, 20, 40);
    game->gameMode = MODE_IN_WORLD;
    PutOwner(110, 210, 1, "Brienne", 41);
    PutCorpse(116, 214, 1, "Ewan", 42);
    struct Case {
        const char* name;
        int key;
        int mouseX, mouseY;
        const char* friendAdded;  // null: none
        bool friendListOpens;
        bool whisperLineStarts;
    };
    const int bare = ScreenX(104);
    const Case cases[] = {
        {"Ctrl+F on bare ground opens the list", 'F', bare, ScreenY(204), nullptr, true, false},
        {"Ctrl+F over a player adds him", 'F', ScreenX(110), ScreenY(210) - 20, "Brienne", false,
         false},
        {"Ctrl+T on bare ground starts a /to line", 'T', bare, ScreenY(204), nullptr, false, true},
        {"Ctrl+T over a player whispers to him", 'T', ScreenX(110), ScreenY(210) - 20, nullptr,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->CloseDialogBox(DLG_FRIENDS);
        game->EndTextInput();
        game->friendLast = -1;
        game->host.files().WriteText("DATA\\Aldric\\FriendList.txt", "");
        Draw(c.mouseX, c.mouseY);
        if (c.mouseX == bare) {
            ASSERT_EQ(game->focusX, 0);
            ASSERT_STREQ(game->drawName, "Ewan") << "the record names the last object drawn";
        }
        game->ctrlDown = 1;
        game->HandleKeyUp(static_cast<uintptr_t>(c.key));
        EXPECT_EQ(game->dialogOpen[DLG_FRIENDS] != 0, c.friendListOpens);
        const bool added = game->friendLast >= 0;
        EXPECT_EQ(added, c.friendAdded != nullptr);
        if (added && c.friendAdded != nullptr) {
            EXPECT_STREQ(game->friends[0].name, c.friendAdded);
        }
        EXPECT_EQ(game->textInputActive != 0 && std::strcmp(game->chatInput, "/to ") == 0,
                  c.whisperLineStarts);
    }
}

TEST_F(ObjectLayerTest, TargetingAndEventMapsSetTheCursorKind) {
    MonsterArt(10, kRed, 20, 20, "red");
    PutOwner(110, 210, 10, "Foe", 41, OWNER_STATUS_CRIMINAL);
    PutOwner(112, 210, 10, "Calm", 42);
    struct Case {
        const char* name;
        int targeting;
        int pending;
        int ready;
        int mouseX;
        const char* location;
        int eventIndex;
        int cursor;
    };
    const int foe = ScreenX(110);
    const int calm = ScreenX(112);
    const Case cases[] = {
        {"a spell while no command may be sent", 1, 100, 0, foe, "", -1, 8},
        {"a spell over a foe", 1, 150, 1, foe, "", -1, 5},
        {"a spell over a friend", 1, 199, 1, calm, "", -1, 4},
        {"a spell over nothing", 1, 100, 1, 900, "", -1, 4},
        {"a bag item", 1, 0, 1, calm, "", -1, 10},
        {"another pending target leaves the kind", 1, 60, 1, calm, "", -1, 6},
        {"no targeting", 0, 100, 0, calm, "", -1, 6},
        {"all against all", 0, 0, 1, calm, "avaevent", 0, 3},
        {"a longer name is no event map", 0, 0, 1, calm, "avaevent2", 0, 6},
        {"event 13 by its prefix", 0, 0, 1, calm, "evento13b", 1, 3},
        {"event 14 needs its flag", 0, 0, 1, calm, "evento14", -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->targeting = c.targeting;
        game->pendingTarget = c.pending;
        game->commandReady = c.ready;
        std::memset(game->locationName, 0, sizeof game->locationName);
        std::strncpy(game->locationName, c.location, sizeof game->locationName - 1);
        for (int32_t& flag : game->allEksEvents) flag = 0;
        if (c.eventIndex >= 0) game->allEksEvents[c.eventIndex] = 1;
        Draw(c.mouseX, ScreenY(210));
        EXPECT_EQ(game->cursorBlink, c.cursor);
    }
}

TEST_F(ObjectLayerTest, LampsSmokeAtNightEvery400Ms) {
    game->tileSprites[370] = Solid("lamp", kWhite, 10, 10);
    map().staticCells[110][210].objectSprite = 370;
    map().staticCells[110][210].objectFrame = 9;
    const auto smoke = [this] {
        int n = 0;
        for (const auto& effect : game->effects) n += effect != nullptr && effect->type == 65;
        return n;
    };
    game->viewX = 3200;
    game->viewY = 6400;
    game->objectLayerTime = game->drawTime;
    game->drawTime += 401;
    Draw();
    EXPECT_EQ(smoke(), 0) << "daytime";

    dayNightMode = DAYNIGHT_NIGHT;
    Draw();
    ASSERT_EQ(smoke(), 1);
    for (const auto& effect : game->effects) {
        if (effect == nullptr) continue;
        EXPECT_EQ(effect->sourceX, 3200 + ScreenX(110) + 14);
        EXPECT_EQ(effect->sourceY, 6400 + ScreenY(210) - 350);
    }
    game->drawTime += 400;
    Draw();
    EXPECT_EQ(smoke(), 1) << "not 400 ms, only more";
    game->drawTime += 1;
    Draw();
    EXPECT_EQ(smoke(), 2);
}

TEST_F(ObjectLayerTest, CellsOutsideTheWindowAndTheMapAreEmpty) {
    // The window at the map's corner: the pass reaches 7 rows above and 4 columns left of it,
    // and the map is smaller than the reach to the right.
    map().SetWindow(0, 0);
    map().mapSizeX = 10;
    map().mapSizeY = 10;
    game->tileSprites[5] = Solid("rock", kWhite, 8, 8);
    map().staticCells[0][0].objectSprite = 5;
    map().staticCells[12][3].objectSprite = 5;   // beyond the map's width: not drawn
    map().staticCells[3][3].objectSprite = 999;  // a number past the loaded tiles
    map().staticCells[4][4].objectSprite = -7;
    map().cells[0][0].itemSprite = 32767;
    map().cells[1][1].dynamicType = 200;
    map().cells[2][2].dynamicType = 2;
    map().cells[2][2].dynamicFrame = -128;
    map().cells[3][3].ownerType = 10;
    std::strcpy(map().cells[3][3].ownerName, "Odd");
    map().cells[3][3].ownerMotion = 200;  // a motion nobody draws
    BlitLog log;
    game->DrawWorldObjects(0, 0, 0, 0, 0, 0, 10, 10);
    ASSERT_EQ(log.Of("rock").size(), 1u);
    EXPECT_EQ(log.Of("rock")[0].x, -16);

    // A view left of the window draws nothing at all.
    log.draws.clear();
    game->focusX = 5;
    game->DrawWorldObjects(0, 0, -1, 0, 0, 0, 10, 10);
    EXPECT_TRUE(log.draws.empty());
    EXPECT_EQ(game->focusX, 5) << "nor clears the focus";
}

}  // namespace

namespace {

// The label of the owner under the mouse belongs to the world: a dialog over that place is
// drawn over it, so every text of the dialog comes after the label's.
TEST_F(ObjectLayerTest, TheHoverLabelIsDrawnUnderTheDialogs) {
    PlayerArt(kYellow, 20, 40);
    PutOwner(110, 210, 1, "Bram", 40);
    game->viewX = 32 * kPivotX;
    game->viewY = 32 * kPivotY;
    game->logoutCountdown = 255;
    game->changeCityCountdown = 255;
    game->SetGameMode(MODE_IN_WORLD);
    game->OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    CDialogBox& bag = game->dialogs[DLG_INVENTORY];
    bag.x = static_cast<int16_t>(ScreenX(110) - 120);
    bag.y = static_cast<int16_t>(ScreenY(210) - 60);
    client.host().InjectMouseMove(ScreenX(110), ScreenY(210) - 20);

    test_support::TextDrawLog texts(game->display);
    ScreenInWorld(*game);
    ASSERT_EQ(game->focusX, 110) << "the owner is under the mouse";
    int label = -1;
    int dialog = -1;
    for (size_t i = 0; i < texts.lines.size(); ++i) {
        const std::string& text = texts.lines[i].text;
        if (text.find("Bram") != std::string::npos) label = static_cast<int>(i);
        // The bag's count of items, drawn on its top edge.
        if (text == "0 / 50" && dialog < 0) dialog = static_cast<int>(i);
    }
    ASSERT_GE(label, 0) << "the label is drawn";
    ASSERT_GE(dialog, 0) << "the bag draws its texts";
    EXPECT_LT(label, dialog);
}

}  // namespace
