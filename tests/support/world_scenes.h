// The seeded in-world scenes the world-frame benchmark times and the frame test checks pixel
// for pixel: synthetic art (one archive per kind of picture), a town laid out from a seed, and
// a fixed clock step. A is a busy town at night in the rain, B a stress scene with a player in
// every visible cell, C the town with the ground redrawn every frame, D the town of A as a
// player sees it: the sample tree's interface art, the icon bar with its gauges, chat lines,
// the bag and the warehouse with a full page open.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "core/sprite_numbering.h"
#include "core/world_frame.h"
#include "kit/dialog_ids.h"
#include "media/color_tables.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_archive.h"
#include "platform/headless_host.h"
#include "support/sprite_stage.h"
#include "ui/event_line.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world_messages.h"

namespace world_scenes {

constexpr uint32_t kFrameStepMs = 16;
constexpr int kWarmUpFrames = 40;

// ---- Art: one archive per kind of picture, every slot of its sets a sprite of it ----

struct Art {
    const char* name;
    int w;
    int h;
    int pivotX;
    int pivotY;
    bool opaque;  // a full block (ground tiles), else an ellipse on the colour key
    uint32_t seed;
};

// Sprite frames reach up to 8 directions of 16 frames in the layered sets.
constexpr int kArtFrames = 128;

// A 24-bit picture: the ellipse (or the block) in noisy shades of one colour, magenta round
// it; the top-left pixel is the key.
inline std::string Picture(const Art& art) {
    std::mt19937 random(art.seed);
    const int r0 = 40 + static_cast<int>(random() % 160);
    const int g0 = 40 + static_cast<int>(random() % 160);
    const int b0 = 40 + static_cast<int>(random() % 160);
    return sprite_stage::Bmp24(art.w, art.h, [&](int x, int y) -> sprite_stage::Rgb {
        const double dx = (x + 0.5 - art.w / 2.0) / (art.w / 2.0);
        const double dy = (y + 0.5 - art.h / 2.0) / (art.h / 2.0);
        const bool inside = art.opaque ? !(x == 0 && y == 0) : dx * dx + dy * dy <= 1.0;
        if (!inside) return {255, 0, 255};
        const int n = static_cast<int>(random() % 40);
        return {r0 + n, g0 + n, b0 + n};
    });
}

// One entry of kArtFrames equal frames.
inline std::string Archive(const Art& art) {
    return sprite_stage::OneEntryArchive(kArtFrames, art.w, art.h, art.pivotX, art.pivotY,
                                         Picture(art));
}

constexpr Art kBody{"body", 60, 92, -30, -80, false, 1};
constexpr Art kLayer{"layer", 52, 84, -26, -76, false, 2};
constexpr Art kMonster{"monster", 90, 96, -45, -80, false, 3};
constexpr Art kTree{"tree", 150, 210, -60, -190, false, 4};
constexpr Art kTreeShadow{"treeshadow", 150, 60, -40, -40, false, 5};
constexpr Art kEffect{"effect", 64, 64, -32, -32, false, 6};
// Rain drops, snow flakes and sparks: effect sprite 11.
constexpr Art kParticle{"particle", 6, 18, -3, -9, false, 11};
constexpr Art kItem{"item", 32, 24, -16, -12, false, 7};
constexpr Art kTile{"tile", 32, 32, 0, 0, true, 8};
constexpr Art kCursor{"cursor", 16, 16, 0, 0, false, 9};
constexpr Art kLamp{"lamp", 40, 120, -4, -110, false, 10};

// ---- The town ----

struct SceneSpec {
    const char* name;
    int players;  // -1: one in every visible cell
    int monsters;
    int corpses;
    int items;
    int trees;
    int effects;  // effects started round the player; those they start come on top (A: about 160)
    int lightning;
    uint8_t weather;  // 0 none, 1..3 rain, 4..6 snow
    bool night;
    int texts;
    bool groundRedraw;
    // The interface a player has open over the town (needs the town made with the sample
    // tree's interface art).
    bool playerHud = false;
};

constexpr SceneSpec kSceneA{"A town", 80, 40, 50, 50, 150, 50, 0, 2, true, 100, false};
constexpr SceneSpec kSceneB{"B stress", -1, 0, 0, 0, 0, 300, 20, 5, false, 499, false};
constexpr SceneSpec kSceneC{"C ground redraw", 80, 40, 50, 50, 150, 50, 0, 2, true, 100, true};
constexpr SceneSpec kSceneD{
    "D town with HUD", 80, 40, 50, 50, 150, 50, 0, 2, true, 100, false, true};

// Effect types that start at a pixel, and those drawn at their destination cell.
constexpr int16_t kPixelEffects[] = {6, 7, 8, 9, 13, 15, 33, 36, 52, 61, 63, 66, 68, 73};
constexpr int16_t kCellEffects[] = {101, 102, 112, 150, 165, 176};
constexpr int16_t kLightning = 143;

class Town {
  public:
    static constexpr int16_t kPivotX = 80;
    static constexpr int16_t kPivotY = 80;
    static constexpr int kPlayerColumn = 19;
    static constexpr int kPlayerRow = 17;

    // sampleTree: the generated sample tree, whose interface and bag art the town loads for
    // scene D as the loader does (the synthetic art of the world stays); "" for none. The
    // display is made in screenMode, which it sets as the process's mode; the town is drawn
    // while that mode is set.
    explicit Town(const std::string& sampleTree = "", int16_t screenMode = SCREEN_MODE_1024X768)
        : stage_("kv-world") {
        game_ = std::make_unique<CGame>(stage_.host());
        const auto want = [screenMode](int16_t mode) -> uint8_t { return screenMode == mode; };
        if (!game_->display.Init(want(SCREEN_MODE_800X600), want(SCREEN_MODE_640X480),
                                 want(SCREEN_MODE_1024X768)) ||
            game_->display.pixelFormat != PIXEL_FORMAT_565) {
            std::abort();
        }
        // As the application does at its start: the colour-shifting blitters read them.
        BuildColorTables();
        LoadArt();
        if (!sampleTree.empty()) LoadInterfaceArt(sampleTree);
        game_->mapData = std::make_unique<CMapData>(*game_);
    }
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;

    CGame& game() { return *game_; }
    platform::HeadlessPlatform& host() { return host_; }
    size_t owners() const { return owners_.size(); }

    // Lays the scene out anew from its seed, then runs the warm-up frames (surfaces are built
    // on their first draw). The frames that follow are the same on every run of the same scene.
    void Build(const SceneSpec& scene) {
        scene_ = scene;
        random_.seed(20240601);
        host_.random().Seed(7);
        host_.fakeClock().Set(100000);
        // A fixed local time: the net graph draws the second on the screen.
        host_.fakeClock().SetLocal({2026, 6, 1, 12, 0, 30, 1});
        CGame& g = *game_;
        for (auto& effect : g.effects) effect.reset();
        for (auto& text : g.floatingTexts) text.reset();
        owners_.clear();
        BuildMap();
        g.SetGameMode(MODE_IN_WORLD);
        // No logout under way (255), as a new character's reset leaves it: at 0 every frame
        // would end as the logout does, before the cursor, the flip and the animation.
        g.logoutCountdown = 255;
        std::strcpy(g.playerName, "Player");
        g.playerX = kPivotX + kPlayerColumn;
        g.playerY = kPivotY + kPlayerRow;
        // The snapshot's origin: the top-left of the cells the screen shows, beyond which the
        // animation lets occupants go.
        g.mapOriginX = kPivotX + kPlayerColumn - 16;
        g.mapOriginY = kPivotY + kPlayerRow - 13;
        // Where the object layer aims the camera for the screen mode: (512, 416) at 1024 x 768.
        const CameraAnchor anchor = PlayerCameraAnchor();
        g.viewTargetX = 32 * g.playerX - anchor.x;
        g.viewTargetY = 32 * g.playerY - anchor.y;
        g.viewX = g.viewTargetX;
        g.viewY = g.viewTargetY;
        g.appActive = 1;
        g.detailLevel = 2;
        g.groundItemLimit = 100;
        g.backgroundDirty = 1;
        dayNightMode = scene.night ? DAYNIGHT_NIGHT : DAYNIGHT_DAY;
        g.isNight = scene.night && scene.weather >= 4 ? 1 : 0;
        g.ApplyWeather(scene.weather != 0 ? 1 : 0, scene.weather);
        host_.InjectMouseMove(600, 380);
        PlaceOccupants();
        if (scene.playerHud) OpenPlayerHud();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            BeforeFrame();
            ScreenInWorld(*game_);
            Keep();
        }
    }

    // The fixed clock step; every frame draws (something always moves in a town), and scene C
    // redraws its ground.
    void BeforeFrame() {
        host_.fakeClock().Advance(kFrameStepMs);
        // As the frame takes it; the effect update on its own steps by it too.
        game_->drawTime = host_.clock().NowMs();
        if (scene_.groundRedraw) game_->backgroundDirty = 1;
        game_->worldRedraw = -1;
    }
    // Puts back what a frame used up: motions that ended and effects that finished.
    void Keep() {
        CMapData& map = *game_->mapData;
        for (const Owner& owner : owners_) {
            CTile& cell = map.cells[owner.column][owner.row];
            if (cell.ownerMotion == owner.motion || cell.ownerType == 0) continue;
            cell.ownerMotion = owner.motion;
            cell.ownerFrame = 0;
        }
        int live = 0;
        int bolts = 0;
        for (const auto& effect : game_->effects) {
            if (effect == nullptr) continue;
            ++live;
            bolts += effect->type == kLightning ? 1 : 0;
        }
        for (; bolts < scene_.lightning; ++bolts, ++live) AddEffect(kLightning);
        while (live++ < scene_.effects) AddEffect(0);
        // Chat lines show for five seconds; they are kept as if just said.
        if (scene_.playerHud) {
            for (CEventLine& line : game_->upperEventLines) line.time = game_->drawTime;
            for (CEventLine& line : game_->lowerEventLines) line.time = game_->drawTime;
        }
    }

  private:
    struct Owner {
        int column;
        int row;
        uint8_t motion;
    };

    void LoadArt() {
        const auto fill = [this](auto& table, const Art& art, int first, int count) {
            auto file = stage_.Archive(art.name, [&art] { return Archive(art); });
            for (int slot = first; slot < first + count; ++slot) {
                table[static_cast<size_t>(slot)] =
                    CSprite::FromArchive(*file, &game_->display, art.name, 0, false, true);
            }
        };
        CGame& g = *game_;
        fill(g.sprites, kCursor, 0, 1);
        fill(g.sprites, kItem, 101, 30);
        fill(g.sprites, kItem, 400, 3);
        fill(g.sprites, kBody, 500, 720);
        for (const int female : {0, 10000}) {
            for (const int base : {1400, 1600, 1800, 2100, 2300, 2500, 2600, 2800}) {
                fill(g.sprites, kLayer, base + female, 45);
            }
            fill(g.sprites, kLayer, 3128 + female, 64);  // weapon group 2
            fill(g.sprites, kLayer, 6500 + female, 28);
        }
        fill(g.sprites, kMonster, 17000, 56 * 8);  // owner types 10 to 17
        fill(g.tileSprites, kTile, 1, 8);
        fill(g.tileSprites, kTree, 100, 11);
        fill(g.tileSprites, kTreeShadow, 150, 11);
        fill(g.tileSprites, kLamp, 370, 1);
        fill(g.effectSprites, kEffect, 0, 300);
        fill(g.effectSprites, kParticle, 11, 1);
    }

    // The interface as the application loads it: its first sprites, then the loader's rows of
    // the interface (step 0) and of the items (step 12), from the sample tree's archives. A row
    // that would put a picture where the synthetic art of the world lies (the cursor, the items
    // on the ground) is left out, so that the town looks as in scene A.
    void LoadInterfaceArt(const std::string& sampleTree) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(sampleTree) / "sprites")) {
            if (entry.is_regular_file()) stage_.CopyIn(entry.path());
        }
        CGame& g = *game_;
        std::vector<bool> synthetic(g.sprites.size());
        for (size_t slot = 0; slot < g.sprites.size(); ++slot) {
            synthetic[slot] = g.sprites[slot] != nullptr;
        }
        const auto takesSynthetic = [&](const SpriteLoadRow& row) {
            for (const SpriteSlotRun& run : row.runs) {
                for (int32_t slot = run.slot; slot < run.slot + run.count; ++slot) {
                    if (slot >= 0 && static_cast<size_t>(slot) < synthetic.size() &&
                        synthetic[static_cast<size_t>(slot)]) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (const SpriteLoadRow& row : FirstSpriteRows()) LoadSpriteRow(g, row);
        for (const SpriteLoadRow& row : SpriteLoadRows()) {
            if (row.table != SpriteTable::kSprites || (row.step != 0 && row.step != 12)) continue;
            if (!takesSynthetic(row)) LoadSpriteRow(g, row);
        }
        if (g.SpriteAt(64) == nullptr) std::abort();  // no icon bar: the tree is not the sample
        interfaceLoaded_ = true;
    }

    // What a player has open in the town: the icon bar with its gauges part full, chat lines in
    // both lists, a bag of 30 items and the warehouse on a full page of 20, the pointer over
    // one of its rows (whose details it shows).
    void OpenPlayerHud() {
        if (!interfaceLoaded_) std::abort();
        CGame& g = *game_;
        // Every dialog at its place for the screen size, as initialisation leaves them.
        g.InitDialogLayout();
        g.hudStyle = 0;
        g.level = 80;
        g.strength = 90;
        g.vitality = 80;
        g.magic = 60;
        g.intelligence = 70;
        g.hp = 280;
        g.mp = 190;
        g.sp = 120;
        g.isAresden = 1;
        std::strcpy(g.mapDisplayName, "Town");
        g.OpenDialogBox(DLG_ICON_BAR, 0, 0, 0, nullptr);

        // Item sprites with pictures in the sample art, and how many frames each has.
        static constexpr struct {
            int16_t sprite;
            int16_t frames;
            const char* name;
            uint8_t kind;
        } kItems[] = {{1, 8, "LongSword", ITEM_KIND_EQUIPMENT},
                      {2, 4, "Helm", ITEM_KIND_EQUIPMENT},
                      {3, 4, "PlateMail", ITEM_KIND_EQUIPMENT},
                      {6, 4, "RedPotion", ITEM_KIND_FOOD}};
        const auto make = [](int i) {
            auto item = std::make_unique<CItem>();
            const auto& kind = kItems[static_cast<size_t>(i) % std::size(kItems)];
            std::snprintf(item->name, sizeof item->name, "%s", kind.name);
            item->kind = kind.kind;
            item->sprite = kind.sprite;
            item->spriteFrame = static_cast<int16_t>(i / 4 % kind.frames);
            item->count = 1;
            return item;
        };
        for (auto& item : g.bagItems) item.reset();
        for (uint8_t& entry : g.bagOrder) entry = 0xFF;
        for (int i = 0; i < 30; ++i) {
            auto item = make(i);
            item->bagX = static_cast<int16_t>(i % 10 * 16);
            item->bagY = static_cast<int16_t>(i / 10 * 36);
            g.bagItems[static_cast<size_t>(i)] = std::move(item);
            g.bagItemLocked[static_cast<size_t>(i)] = 0;
            g.bagOrder[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        }
        g.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);

        for (auto& item : g.bankItems) item.reset();
        for (int i = 0; i < 26; ++i) {
            auto item = make(i + 1);
            item->warehousePage = static_cast<int16_t>(i < 20 ? 0 : 1);
            g.bankItems[static_cast<size_t>(i)] = std::move(item);
        }
        g.warehousePage = 0;
        g.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
        g.dialogs[DLG_WAREHOUSE].mode = 0;

        static constexpr struct {
            const char* text;
            int type;
        } kLines[] = {{"Pc12: anyone selling arrows?", 0},
                      {"Pc40: meet at the bank", 1},
                      {"Guild: raid at nine", 3},
                      {"Pc7: lol", 0},
                      {"Pc23: wts long sword 500g", 4},
                      {"Pc61: thanks!", 0},
                      {"You have received 120 experience points.", kEventLineNotice},
                      {"Pc9 has been killed.", kEventLineEnemyKilled},
                      {"Your skill has improved.", kEventLineNotice}};
        for (const auto& line : kLines) g.AddEventLine(line.text, line.type, 1);
        // The pointer over the warehouse's sixth row.
        const CDialogBox& warehouse = g.dialogs[DLG_WAREHOUSE];
        host_.InjectMouseMove(warehouse.x + 120, warehouse.y + 110 + 15 * 5 + 5);
    }

    void BuildMap() {
        CMapData& map = *game_->mapData;
        map.Reset();
        map.mapSizeX = 200;
        map.mapSizeY = 200;
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 200; ++y) {
                CTileSpr& cell = map.staticCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                cell = CTileSpr{};
                cell.tileSprite = static_cast<int16_t>(1 + random_() % 8);
            }
        }
        map.SetWindow(kPivotX, kPivotY);
    }

    // The map cells a 1024 x 768 screen shows (the view puts the player at (512, 416)); a smaller
    // screen shows a part of them.
    std::vector<std::pair<int, int>> VisibleCells() const {
        std::vector<std::pair<int, int>> cells;
        const int firstColumn = kPlayerColumn - 16;
        const int firstRow = kPlayerRow - 13;
        for (int c = firstColumn; c < firstColumn + 33; ++c) {
            for (int r = firstRow; r < firstRow + 24; ++r) {
                if (c != kPlayerColumn || r != kPlayerRow) cells.emplace_back(c, r);
            }
        }
        return cells;
    }

    void PlaceOccupants() {
        CGame& g = *game_;
        CMapData& map = *g.mapData;
        std::vector<std::pair<int, int>> free = VisibleCells();
        std::shuffle(free.begin(), free.end(), random_);
        size_t next = 0;
        const auto take = [&]() { return free[next++ % free.size()]; };
        // Every motion an owner is drawn in, standing twice as often.
        static constexpr uint8_t kMotions[] = {
            MOTION_STOP,   MOTION_STOP,        MOTION_MOVE,  MOTION_RUN,
            MOTION_ATTACK, MOTION_ATTACK_MOVE, MOTION_MAGIC, MOTION_PICK_UP,
            MOTION_DAMAGE, MOTION_DAMAGE_MOVE, MOTION_DYING};
        int id = 1;
        const auto owner = [&](int column, int row, int16_t type, bool player) {
            CTile& cell = map.cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
            cell.ownerType = type;
            cell.ownerId = static_cast<int16_t>(player ? id : 10000 + id);
            cell.ownerDirection = static_cast<uint8_t>(1 + random_() % 8);
            cell.ownerMotion = kMotions[random_() % std::size(kMotions)];
            cell.ownerFrameTime = host_.clock().NowMs();
            if (player) {
                // Underwear, hair, armour, hauberk, leggings, helm, shoes, mantle, weapon, shield.
                cell.ownerAppearance[0] = 0x0231;
                cell.ownerAppearance[1] = 0x0021;
                cell.ownerAppearance[2] = 0x1111;
                cell.ownerAppearance[3] = 0x1100;
            }
            std::snprintf(cell.ownerName, sizeof cell.ownerName, "%s%d", player ? "Pc" : "Npc", id);
            owners_.push_back({column, row, cell.ownerMotion});
            ++id;
            return &cell;
        };
        CTile* const self = owner(kPlayerColumn, kPlayerRow, 1, true);
        std::strcpy(self->ownerName, "Player");
        self->ownerMotion = MOTION_STOP;
        owners_.back().motion = MOTION_STOP;

        std::vector<CTile*> speakers;
        const int players = scene_.players < 0 ? static_cast<int>(free.size()) : scene_.players;
        for (int i = 0; i < players; ++i) {
            const auto [c, r] = take();
            speakers.push_back(owner(c, r, static_cast<int16_t>(1 + random_() % 6), true));
        }
        for (int i = 0; i < scene_.monsters; ++i) {
            const auto [c, r] = take();
            speakers.push_back(owner(c, r, static_cast<int16_t>(10 + random_() % 8), false));
        }
        for (int i = 0; i < scene_.corpses; ++i) {
            const auto [c, r] = free[random_() % free.size()];
            CTile& cell = map.cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            cell.corpseType = static_cast<int16_t>(10 + random_() % 8);
            cell.corpseId = static_cast<int16_t>(20000 + i);
            cell.corpseDirection = static_cast<uint8_t>(1 + random_() % 8);
            cell.corpseFrame = 255;
        }
        for (int i = 0; i < scene_.items; ++i) {
            const auto [c, r] = free[random_() % free.size()];
            CTile& cell = map.cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            cell.itemSprite = static_cast<int16_t>(1 + random_() % 30);
            cell.itemColour = static_cast<int32_t>(random_() % 4);
        }
        for (int i = 0; i < scene_.trees; ++i) {
            const auto [c, r] = free[random_() % free.size()];
            CTileSpr& cell =
                map.staticCells[static_cast<size_t>(kPivotX + c)][static_cast<size_t>(kPivotY + r)];
            cell.objectSprite = static_cast<int16_t>(100 + random_() % 11);
        }
        if (scene_.night) {
            // A few street lamps smoking.
            for (int i = 0; i < 6; ++i) {
                const auto [c, r] = free[random_() % free.size()];
                CTileSpr& cell = map.staticCells[static_cast<size_t>(kPivotX + c)]
                                                [static_cast<size_t>(kPivotY + r)];
                cell.objectSprite = 370;
                cell.objectFrame = 9;
            }
        }
        std::shuffle(speakers.begin(), speakers.end(), random_);
        const int texts = std::min<int>(scene_.texts, static_cast<int>(speakers.size()));
        static constexpr const char* kLines[] = {"Hello there!", "Selling a long sword, cheap",
                                                 "lol",          "Anyone for the dungeon?",
                                                 "-37",          "Critical!"};
        for (int i = 0; i < texts && i + 1 < 500; ++i) {
            CTile& cell = *speakers[static_cast<size_t>(i)];
            const uint8_t kind = i % 3 == 0 ? 41 : 1;
            auto text = std::make_unique<CMsg>(kind, kLines[random_() % std::size(kLines)],
                                               static_cast<int32_t>(host_.clock().NowMs()));
            text->objectId = cell.ownerId;
            g.floatingTexts[static_cast<size_t>(i + 1)] = std::move(text);
            cell.ownerTextIndex = i + 1;
        }
        Keep();
    }

    // An effect round the player: any of the common kinds, or a bolt.
    void AddEffect(int16_t type) {
        CGame& g = *game_;
        const int cx = g.playerX - 12 + static_cast<int>(random_() % 25);
        const int cy = g.playerY - 9 + static_cast<int>(random_() % 19);
        if (type == 0) {
            const size_t pick = random_() % (std::size(kPixelEffects) + std::size(kCellEffects));
            if (pick < std::size(kPixelEffects)) {
                g.AddEffect(kPixelEffects[pick], 32 * cx, 32 * cy, 0, 0, 0, 0);
                return;
            }
            type = kCellEffects[pick - std::size(kPixelEffects)];
        }
        g.AddEffect(type, g.playerX, g.playerY, cx, cy, 0, 0);
    }

    // The game goes before the platform and the folder it draws from.
    sprite_stage::SpriteStage stage_;
    platform::HeadlessPlatform& host_ = stage_.host();
    std::unique_ptr<CGame> game_;
    SceneSpec scene_ = kSceneA;
    std::mt19937 random_;
    std::vector<Owner> owners_;
    bool interfaceLoaded_ = false;
};

}  // namespace world_scenes
