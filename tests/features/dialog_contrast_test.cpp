// The dialogs drawn with box art read on the sample art: each is drawn with the Transparency
// setting off over a fixed striped scene (the shop and the bag, darkened see-through boxes, also
// over the sample town's ground), its texts are found on the frame by their place and colour,
// and each text's pixels and the box pixels around them differ in luminance by a contrast ratio
// of at least 3:1. With KV_SHOT_KEEP set, a picture of each dialog is kept for a person to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/market_dialogs.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "media/sprite.h"
#include "support/bag_fixture.h"
#include "support/contrast.h"
#include "support/frame_picture.h"
#include "support/sample_tree.h"
#include "support/text_place_log.h"
#include "ui/sample_game.h"
#include "ui/ui.h"

namespace {

using test_support::Contrast565;

// One text as it reads on the frame: the lowest contrast its ink reaches against any pixel
// behind it, the pixels of its own cells (each line's advance width by the cell height) that no
// text's ink covers, and how many of those pixels fall below 3:1.
struct Reading {
    std::string text;
    double contrast = 0;
    int below = 0;
    int behind = 0;
    int left = 0, top = 0;  // where its cell starts, for a person reading a failure
};

class DialogContrast : public dialog_test::SampleArtSuite {
  protected:
    static constexpr double kLeast = 3.0;

    void TearDown() override {
        for (auto& item : game().marketBuyItems) item.reset();
        game().friendLast = -1;
        game().guildRequests[0] = {};
        for (int id = 1; id < 87; ++id) {
            if (game().dialogOpen[static_cast<size_t>(id)] != 0) game().CloseDialogBox(id);
        }
        for (auto& item : game().bagItems) item.reset();
    }

    CItem& Put(int slot, const char* name, uint8_t kind, int16_t sprite, int16_t frame) {
        return test_support::PutArtItem(game(), slot, name, kind, sprite, frame);
    }

    uint16_t Pixel(int x, int y) {
        const DXC_ddraw& d = game().display;
        return d.drawPixels[y * d.pitch + x];
    }
    void SetPixel(int x, int y, uint16_t p) {
        DXC_ddraw& d = game().display;
        d.drawPixels[y * d.pitch + x] = p;
    }

    // The fixed scene: bands of a grass green and a stone grey, 8 rows each, under every dialog,
    // so that text drawn past its box's art lands on something busy.
    void StripedScene() {
        const uint16_t green = game().display.ColorRefToPixel(RGB(60, 140, 60));
        const uint16_t grey = game().display.ColorRefToPixel(RGB(150, 150, 150));
        for (int y = 0; y < game().display.height; ++y) {
            for (int x = 0; x < game().display.width; ++x)
                SetPixel(x, y, (y / 8) % 2 ? green : grey);
        }
    }

    // The sample town's ground, roads and buildings around its middle, drawn from the town map
    // of the sample tree with the tile and object art the loader read.
    void TownScene() {
        game().display.drawSurface->Fill(0);
        const std::string path = test_support::SampleTreePath() + "/mapdata/aresden.amd";
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 256u) << path;
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(bytes.data(), "MAPSIZEX = %d MAPSIZEY = %d", &width, &height), 2);
        const auto field = [&](int x, int y, int at) {
            const size_t i = 256 + static_cast<size_t>((y * width + x) * 10 + at);
            return static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                        static_cast<uint8_t>(bytes[i + 1]) << 8);
        };
        // The window's corner cell: the houses of the north-west quarter and the main road.
        const int firstX = 4, firstY = 2;
        const int columns = game().display.width / 32 + 1, rows = game().display.height / 32 + 3;
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 0; r < rows && firstY + r < height; ++r) {
                for (int c = 0; c < columns && firstX + c < width; ++c) {
                    const int mx = firstX + c, my = firstY + r;
                    const int16_t sprite = field(mx, my, pass == 0 ? 0 : 4);
                    const int16_t frame = field(mx, my, pass == 0 ? 2 : 6);
                    if (pass == 1 && sprite == 0) continue;
                    if (sprite < 0 || static_cast<size_t>(sprite) >= game().tileSprites.size()) {
                        continue;
                    }
                    CSprite* const art = game().tileSprites[static_cast<size_t>(sprite)].get();
                    if (art == nullptr) continue;
                    // Ground tiles from their corner; objects stand on their cell's bottom.
                    const int x = c * 32 + (pass == 0 ? 0 : 16);
                    const int y = r * 32 + (pass == 0 ? 0 : 32);
                    art->Draw(x, y, frame, game().frameTime);
                }
            }
        }
    }

    // Draws the dialog over the scene with the mouse away from it and reads every text on it.
    std::vector<Reading> Read(int id, const std::string& picture,
                              const std::function<void()>& scene) {
        CGame& g = game();
        g.transparentDialogs = 0;
        scene();
        const platform::Font& face = *g.display.font;
        test_support::TextPlaceLog texts(g.display);
        DialogRowOf(id)->draw(g, -50, -50, 0, 0);
        test_support::KeepFramePicture(g, picture);
        const int w = g.display.width, h = g.display.height, cell = face.CellHeight();
        const auto& drawn = texts.drawn;
        // Each call drawn again alone in white on black: a text drawn at a point has the cell
        // of its measured width; a centred one is told by its box, wider than its text.
        // Where any text's ink lies: those pixels are nobody's background.
        platform::Surface inked(w, h);
        inked.Fill(0);
        for (const auto& d : drawn) test_support::DrawAlone(face, d, inked);
        const auto isInk = [&](const platform::Surface& s, int x, int y) {
            return s.Pixels()[y * s.Pitch() + x] != 0;
        };
        std::vector<Reading> out;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const test_support::TextPlaceLog::Drawn& line = drawn[i];
            // Only the last of a text's copies a pixel or two apart is read: the shadows and
            // bold copies before it are part of its ink.
            if (test_support::LaterPassFollows(drawn, i) ||
                line.text.find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            platform::Surface own(w, h);
            own.Fill(0);
            const bool atPoint = test_support::DrawAlone(face, line, own);
            Reading reading;
            reading.text = line.text;
            reading.left = line.cell.left;
            reading.top = line.cell.top;
            reading.contrast = 1e9;
            bool shows = false;
            // Each line of the text in turn: its cells run from its first ink column to its
            // last (a point-drawn text: its whole advance) down one cell height.
            for (int top = line.cell.top; top <= line.cell.bottom; top += cell) {
                int left = w, right = -1;
                for (int y = std::max(0, top); y < std::min(h, top + cell); ++y) {
                    for (int x = std::max(0, line.cell.left - 8);
                         x < std::min(w, line.cell.right + 9); ++x) {
                        if (!isInk(own, x, y)) continue;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        // The ink must still be on the frame: a text wholly covered by a later
                        // drawing shows nothing to read.
                        shows |= Pixel(x, y) == line.colour;
                    }
                }
                if (atPoint) {
                    left = line.cell.left;
                    right = line.cell.right;
                }
                for (int y = std::max(0, top); y < std::min(h, top + cell); ++y) {
                    for (int x = std::max(0, left); x <= std::min(w - 1, right); ++x) {
                        if (isInk(inked, x, y)) continue;
                        const double ratio = Contrast565(Pixel(x, y), line.colour);
                        reading.contrast = std::min(reading.contrast, ratio);
                        ++reading.behind;
                        if (ratio < kLeast) ++reading.below;
                    }
                }
            }
            if (!shows || reading.behind == 0) continue;
            out.push_back(reading);
        }
        return out;
    }

    // The texts of the dialog that read below 3:1, with their contrast; "" when all read.
    std::string Unreadable(int id, const std::string& picture, const std::function<void()>& scene,
                           const std::vector<std::string>& allowed = {}) {
        const std::vector<Reading> readings = Read(id, picture, scene);
        if (readings.empty()) return "no text found on " + picture;
        // The lowest of each dialog, for a person reading the log.
        const auto lowest = std::min_element(
            readings.begin(), readings.end(),
            [](const Reading& a, const Reading& b) { return a.contrast < b.contrast; });
        std::printf("%s: %zu texts, the lowest %.2f:1 (\"%s\")\n", picture.c_str(), readings.size(),
                    lowest->contrast, lowest->text.c_str());
        std::string out;
        for (const Reading& r : readings) {
            if (r.contrast >= kLeast) continue;
            if (std::find(allowed.begin(), allowed.end(), r.text) != allowed.end()) continue;
            char ratio[96];
            std::snprintf(ratio, sizeof ratio, "%.2f (%d of %d pixels, from %d, %d)", r.contrast,
                          r.below, r.behind, r.left, r.top);
            out += "\"" + r.text + "\" " + ratio + "; ";
        }
        return out;
    }

    std::string Unreadable(int id, const std::string& picture,
                           const std::vector<std::string>& allowed = {}) {
        return Unreadable(
            id, picture, [this] { StripedScene(); }, allowed);
    }
};

struct Case {
    const char* name;
    int id;
    std::function<void(CGame&)> open;
    // The texts the dialog's own colours keep below 3:1 on any board that its other texts at
    // the same place also read on, each named with its reason below.
    std::vector<std::string> allowed = {};
    // Drawn over the sample town rather than the striped scene: a dialog of shaded boxes, whose
    // texts stand on the darkened world.
    bool town = false;
};

TEST_F(DialogContrast, EveryBoxArtDialogReadsAtThreeToOne) {
    const auto open = [](int id, int mode = 0, int v1 = 0, int v2 = 0) {
        return [=](CGame& g) { g.OpenDialogBox(id, mode, v1, v2, nullptr); };
    };
    // A page set after the opening, with a name for the pages that show one.
    const auto page = [](int id, int mode) {
        return [=](CGame& g) {
            g.OpenDialogBox(id, mode, 0, 0, nullptr);
            g.dialogs[static_cast<size_t>(id)].mode = static_cast<int16_t>(mode);
            std::strcpy(g.dialogs[static_cast<size_t>(id)].text, "Aldric");
        };
    };
    const auto offer = [this](int mode) {
        return [this, mode](CGame& g) {
            Put(3, "LongSword", ITEM_KIND_EQUIPMENT, 1, 1);
            g.OpenDialogBox(DLG_SELL_CONFIRM, 0, 0, 0, nullptr);
            CDialogBox& box = g.dialogs[DLG_SELL_CONFIRM];
            box.mode = mode;
            box.values[0] = 3;
            box.values[1] = 1200;
            box.values[2] = 1450;
            box.values[3] = 1;
        };
    };
    // Another player's stall selling a sword for coins, on its list or its item page.
    const auto stall = [](int16_t page) {
        return [page](CGame& g) {
            g.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
            g.marketBuyCurrency = STALL_CURRENCY_COIN;
            // Coins and strength enough: the page's red warnings, centred across its tan labels
            // and its dark values, read on neither half (named in the art's notes).
            g.coins = 5000;
            g.strength = 20;
            auto item = std::make_unique<CItem>();
            std::strcpy(item->name, "LongSword");
            item->kind = ITEM_KIND_EQUIPMENT;
            item->sprite = 1;
            item->spriteFrame = 1;
            item->count = 1;
            item->price = 1200;
            item->endurance = 300;
            item->equipPosition = 8;  // a weapon: its damage and speed lines too
            item->weight = 800;
            item->effectValues[0] = 2;
            item->effectValues[1] = 8;
            item->effectValues[2] = 1;
            g.marketBuyItems[0] = std::move(item);
            g.dialogs[DLG_MARKET_BUY].mode = 0;
            g.dialogs[DLG_MARKET_BUY].view = page;
        };
    };
    // The side menu slid open on its settings tab, on the first page or the second.
    const auto settings = [](int firstPage) {
        return [firstPage](CGame& g) {
            g.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
            const CDialogBox& menu = g.dialogs[DLG_SIDE_MENU];
            DlgSideMenuClick(g, menu.x + 220, menu.y + 56);
            for (int i = 0; i < 12; ++i) {
                g.drawTime += 16;
                DrawSideMenu(g, -50, -50, 0, 0);
            }
            g.settingsFirstPage = firstPage;
        };
    };
    const Case cases[] = {
        {"sell-offer", DLG_SELL_CONFIRM, offer(1)},
        {"repair-offer", DLG_SELL_CONFIRM, offer(2)},
        {"drop-question", DLG_DROP_CONFIRM,
         [this](CGame& g) {
             Put(2, "RedPotion", ITEM_KIND_FOOD, 6, 1);
             g.OpenDialogBox(DLG_DROP_CONFIRM, 2, 0, 0, nullptr);
         }},
        {"own-stall",
         DLG_OWN_MARKET,
         [this](CGame& g) {
             g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
             for (CMarketSlot& slot : g.ownMarketSlots) slot = CMarketSlot{-1};
             const char* const names[] = {"LongSword", "RedPotion"};
             for (int i = 0; i < 2; ++i) {
                 Put(3 + i, names[i], ITEM_KIND_EQUIPMENT, 1, 1);
                 CMarketSlot& slot = g.ownMarketSlots[i];
                 slot.bagIndex = 3 + i;
                 slot.price = i == 0 ? 1200 : -1;  // the second one sold
                 std::strcpy(slot.name, names[i]);
             }
         },
         // A sold item's name and price are pure red, over the tan that the help lines' black
         // and a stall item page's dark labels need at the same place: no board reads both
         // (their black shadow edges them).
         {"RedPotion", "SOLD!"}},
        {"own-stall-empty", DLG_OWN_MARKET,
         [](CGame& g) {
             g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
             for (CMarketSlot& slot : g.ownMarketSlots) slot = CMarketSlot{-1};
         }},
        {"stall-list", DLG_MARKET_BUY, stall(1)},
        {"stall-item-page", DLG_MARKET_BUY, stall(2)},
        {"friends",
         DLG_FRIENDS,
         [](CGame& g) {
             g.OpenDialogBox(DLG_FRIENDS, 0, 0, 0, nullptr);
             std::strcpy(g.friends[0].name, "Aldric");
             g.friends[0].online = 1;
             std::strcpy(g.friends[1].name, "Brenna");
             g.friends[1].online = 0;
             g.friendLast = 1;
         },
         // Pure red on the stalls' board, as a sold item's name.
         {"OFF LINE"}},
        {"level-up", DLG_LEVEL_UP, open(DLG_LEVEL_UP)},
        {"text", DLG_TEXT, open(DLG_TEXT, 900)},
        {"help-menu", DLG_HELP_MENU, open(DLG_HELP_MENU)},
        {"npc-talk", DLG_NPC_TALK, open(DLG_NPC_TALK, 0, 1)},
        {"int-warning", DLG_INT_WARNING, open(DLG_INT_WARNING)},
        {"fishing",
         DLG_FISHING,
         [](CGame& g) {
             g.OpenDialogBox(DLG_FISHING, 0, 0, 0, nullptr);
             std::strcpy(g.dialogs[DLG_FISHING].text, "RedPotion");
         },
         // The chance's figure, in bitmap digits the text log does not see, is drawn into the
         // end of its cell: those pixels are another text's ink, not the board.
         {"Value: 0 Gold"}},
        {"confirm", DLG_CONFIRM, open(DLG_CONFIRM, CONFIRM_MANAME)},
        {"exchange-confirm", DLG_EXCHANGE_CONFIRM,
         [](CGame& g) {
             g.OpenDialogBox(DLG_EXCHANGE_CONFIRM, 0, 0, 0, nullptr);
             g.dialogs[DLG_EXCHANGE_CONFIRM].mode = 1;  // asking
         }},
        {"majesty", DLG_MAJESTY, open(DLG_MAJESTY)},
        {"rank", DLG_RANK_STATS, open(DLG_RANK_STATS)},
        {"status", DLG_STATUS, open(DLG_STATUS)},
        {"status-2", DLG_STATUS,
         [](CGame& g) {
             g.OpenDialogBox(DLG_STATUS, 0, 0, 0, nullptr);
             g.dialogs[DLG_STATUS].view = 1;
         }},
        // Shaded boxes over the town: the Mana figure's pure blue reaches 2.4:1 at best, on
        // black, so it reads on no darkened ground.
        // The character's picture reaches down into the stat row's first figure.
        {"character", DLG_CHARACTER, open(DLG_CHARACTER), {"0/0", "0"}, true},
        {"quest", DLG_QUEST, open(DLG_QUEST)},
        {"quest-list", DLG_QUEST_LIST, open(DLG_QUEST_LIST)},
        {"trade-shop", DLG_TRADE_SHOP, open(DLG_TRADE_SHOP, -2)},
        // The kills shop's item page, with kills too few for the price (drawn in gold) and
        // strength too low for the shield (the warning line).
        {"kills-shop-item",
         DLG_TRADE_SHOP,
         [](CGame& g) {
             g.OpenDialogBox(DLG_TRADE_SHOP, -1, 0, 0, nullptr);
             g.enemyKills = 0;
             g.strength = 1;
             g.dialogs[DLG_TRADE_SHOP].mode = 1;
         },
         // The warning's dark red reads only on a board darker than the help menu's and the
         // quest list's dark entries at the same place allow.
         {"*Your STR should be at least 9 to use this item."}},
        {"guild-request", DLG_GUILD_REQUEST,
         [](CGame& g) {
             g.guildRequests[0].kind = 1;
             std::strcpy(g.guildRequests[0].name, "Aldric");
             g.OpenDialogBox(DLG_GUILD_REQUEST, 0, 0, 0, nullptr);
         }},
        {"item-upgrade", DLG_ITEM_UPGRADE, open(DLG_ITEM_UPGRADE, 1)},
        {"item-upgrade-5", DLG_ITEM_UPGRADE, open(DLG_ITEM_UPGRADE, 5)},
        {"manufacture", DLG_MANUFACTURE, open(DLG_MANUFACTURE, 3)},
        {"crusade-duty", DLG_CRUSADE_DUTY,
         [](CGame& g) {
             g.guildRank = 0;
             g.hp = 100;
             g.isCitizen = 1;
             g.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
         }},
        {"exchange", DLG_EXCHANGE, open(DLG_EXCHANGE, 1)},
        // Shaded town menus over the town, on the pages whose texts the menus colour for
        // themselves: the refused guild, the Dark Knight items' prompt, the party invitation and
        // the wait for the invited player.
        {"guild-refused", DLG_GUILD_MENU, page(DLG_GUILD_MENU, 4), {}, true},
        {"dark-knight-items", DLG_CITY_HALL, page(DLG_CITY_HALL, 12), {}, true},
        {"party-invitation", DLG_PARTY, page(DLG_PARTY, 1), {}, true},
        {"party-waiting", DLG_PARTY, page(DLG_PARTY, 3), {}, true},
        {"settings-1", DLG_SIDE_MENU, settings(1)},
        {"settings-2", DLG_SIDE_MENU, settings(0)},
        // Without a sound device the sound rows say "disabled" in their dim grey, which reads on
        // the near-black value box but runs 11 pixels past its end onto the panel, which the
        // world shows through at half: no ground darkened by half is dark enough.
        {"settings-1-no-sound",
         DLG_SIDE_MENU,
         [settings](CGame& g) {
             settings(1)(g);
             g.soundAvailable = 0;
         },
         {"disabled"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t sound = game().soundAvailable;
        c.open(game());
        if (game().dialogOpen[static_cast<size_t>(c.id)] == 0) {
            ADD_FAILURE() << c.name << " did not open";
            continue;
        }
        const std::string picture = std::string("contrast-") + c.name;
        if (c.town) {
            EXPECT_EQ(Unreadable(
                          c.id, picture, [this] { TownScene(); }, c.allowed),
                      "");
        } else {
            EXPECT_EQ(Unreadable(c.id, picture, c.allowed), "");
        }
        game().soundAvailable = sound;
        game().CloseDialogBox(c.id);
        for (auto& item : game().bagItems) item.reset();
    }
}

TEST_F(DialogContrast, TheShopAndTheBagReadOverTheTown) {
    CGame& g = game();
    Put(0, "RedPotion", ITEM_KIND_FOOD, 6, 1);
    for (const int id : {DLG_SHOP, DLG_INVENTORY}) {
        SCOPED_TRACE(id);
        g.OpenDialogBox(id, 0, 0, 0, nullptr);
        ASSERT_NE(g.dialogOpen[static_cast<size_t>(id)], 0);
        const std::string name = id == DLG_SHOP ? "shop" : "bag";
        EXPECT_EQ(Unreadable(id, "contrast-" + name + "-striped"), "");
        EXPECT_EQ(Unreadable(id, "contrast-" + name + "-town", [this] { TownScene(); }), "");
        g.CloseDialogBox(id);
    }
}

}  // namespace
