// Texts that fit their places: every dialog drawn through the real display face with typical
// values (the longest a field allows where it is bounded), where no two texts may overlap and no
// text may leave its dialog, apart from the shadow and bold copies a text is drawn with and the
// named places the interface itself puts too close. Also the face's widths against the width
// estimate the boxes are sized with, within a stated bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "features/dlg_stone_craft.h"
#include "features/features.h"
#include "features/market_dialogs.h"
#include "features/side_menu.h"
#include "kit/dialog_table.h"
#include "media/text_draw.h"
#include "support/text_place_log.h"
#include "ui/sample_game.h"
#include "ui/text_overlap.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/ui_town.h"

namespace {

using test_support::TextPlaceLog;
using text_overlap::Box;
using text_overlap::EstimatedRight;
using text_overlap::EstimateOverlaps;
using text_overlap::Join;
using text_overlap::MergeCopies;
using text_overlap::Overlap;
using text_overlap::SpriteBox;
using text_overlap::Text;

// The name of a dialog's scene, in every mode or in one.
std::string DialogScene(int id) {
    return "dialog " + std::to_string(id) + " ";
}
std::string DialogScene(int id, int mode) {
    return DialogScene(id) + "mode " + std::to_string(mode);
}

// A collision that stays, each named with its cause: the interface's own places (the width
// estimate collides too), a deliberate drawing, a text of the sample data longer than its place,
// or the face's glyph.
const text_overlap::Allowed kAllowed[] = {
    // The status page draws its vertical rule as a column of "|" three pixels apart.
    {DialogScene(DLG_STATUS), "|", "|"},
    // Places: the manufacture list's prompt is drawn below the dialog's height.
    {DialogScene(DLG_MANUFACTURE, 3), "Select an item you want to manufacture.", ""},
    // Places: the slate's cry starts at x 147 and is wider than the 258-pixel dialog's rest.
    {DialogScene(DLG_SLATES, 2), "KURURURURURURURURU!!!", ""},
    // Places: the label is wider than the room before its value box (76 estimated for 71).
    {"side menu settings 1", "Show Shadows", "sprite Grid"},
    // The face: its hyphen is 5 pixels where the estimate counts 4, so the 56-hyphen rules of
    // the price page run 280 pixels from x 29 past the 281-pixel dialog.
    {"side menu majesty", "--------------------------------------------------------", ""},
};

bool IsAllowed(const std::string& scene, const std::string& a, const std::string& b) {
    return text_overlap::IsAllowed(kAllowed, scene, a, b);
}

// The faults of one drawn scene: texts over texts, texts out of the box, and texts a sprite
// drawn after them covers.
std::vector<std::string> Faults(const std::string& scene, const std::vector<Text>& texts,
                                const std::vector<test_support::SpriteDrawLog::Draw>& sprites,
                                const Box& dialog) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Text& a = texts[i];
        const bool inside = a.ink.left >= dialog.left && a.ink.right <= dialog.right &&
                            a.ink.top >= dialog.top && a.ink.bottom <= dialog.bottom;
        if (!inside && !IsAllowed(scene, a.text, "")) {
            const bool estimateLeaves = a.x < dialog.left || EstimatedRight(a) > dialog.right ||
                                        a.ink.top < dialog.top || a.ink.bottom > dialog.bottom;
            faults.push_back(scene + ": \"" + a.text + "\" at " +
                             std::to_string(a.x - dialog.left) + "," +
                             std::to_string(a.y - dialog.top) + " leaves the dialog" +
                             (estimateLeaves ? " (with the estimated width too)" : ""));
        }
        for (size_t k = a.spritesBefore; k < sprites.size(); ++k) {
            if (!Overlap(a.ink, SpriteBox(sprites[k])) ||
                IsAllowed(scene, a.text, "sprite " + sprites[k].name)) {
                continue;
            }
            faults.push_back(scene + ": \"" + a.text + "\" at " +
                             std::to_string(a.x - dialog.left) + "," +
                             std::to_string(a.y - dialog.top) + " is covered by sprite " +
                             std::to_string(sprites[k].slot) + " " + sprites[k].name + " frame " +
                             std::to_string(sprites[k].frame) + " drawn after it");
            break;
        }
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Text& b = texts[j];
            if (!Overlap(a.ink, b.ink) || IsAllowed(scene, a.text, b.text)) continue;
            faults.push_back(
                scene + ": \"" + a.text + "\" at " + std::to_string(a.x - dialog.left) + "," +
                std::to_string(a.y - dialog.top) + " overlaps \"" + b.text + "\" at " +
                std::to_string(b.x - dialog.left) + "," + std::to_string(b.y - dialog.top) +
                (EstimateOverlaps(a, b) ? " (with the estimated widths too)" : ""));
        }
    }
    return faults;
}

class TextFitTest : public dialog_test::SampleArtSuite {
  protected:
    void SetUp() override {
        ASSERT_NE(game().display.font, nullptr) << "no display face";
        game().InitDialogLayout();
    }

    // Draws the dialog (its mode set, the pointer away from it) and returns its faults.
    std::vector<std::string> Draw(const std::string& scene, int id, int mode = 0) {
        game().dialogs[id].mode = static_cast<int16_t>(mode);
        return DrawAsItIs(scene, id);
    }
    // Draws the dialog as its record stands. With boxes, a text a sprite drawn after it covers
    // is a fault too (the value boxes beside the labels of a page).
    std::vector<std::string> DrawAsItIs(const std::string& scene, int id, bool boxes = false) {
        CGame& g = game();
        const CDialogBox& box = g.dialogs[id];
        const DialogRow* row = DialogRowOf(id);
        if (row == nullptr || row->draw == nullptr) return {};
        g.dialogOpen[id] = 1;
        test_support::SpriteDrawLog sprites;
        TextPlaceLog log(g.display, Face(), &sprites);
        g.display.drawSurface->Fill(0);
        row->draw(g, 0, 0, 0, 0);
        g.dialogOpen[id] = 0;
        const Box dialog{box.x, box.y, box.x + box.width - 1, box.y + box.height - 1};
        if (!boxes) sprites.draws.clear();
        return Faults(scene, MergeCopies(log.lines), sprites.draws, dialog);
    }

    // The display face the game loaded.
    const platform::Font& Face() { return *game().display.font; }
};

TEST_F(TextFitTest, EveryDialogInEveryModeKeepsItsTextsApart) {
    std::vector<std::string> faults;
    for (const DialogRow* row : DialogRows()) {
        // A dialog without a default place is placed by its opener; its own tests draw it.
        if (row->draw == nullptr || game().dialogs[row->id].width == 0) continue;
        for (int mode = 0; mode <= 3; ++mode) {
            const std::string scene = DialogScene(row->id, mode);
            for (std::string& f : Draw(scene, row->id, mode)) faults.push_back(std::move(f));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

void Add(std::vector<std::string>& all, std::vector<std::string> more) {
    for (std::string& f : more) all.push_back(std::move(f));
}

TEST_F(TextFitTest, EventMenuWithItsCountsAndEveryEventShown) {
    CGame& g = game();
    for (size_t i = 1; i <= 8; ++i) {
        g.aresdenEventWins[i] = 128;
        g.elvineEventWins[i] = 97;
        g.eventDraws[i] = 16;
        g.eventLastWinner[i] = static_cast<int32_t>(i % 3);
    }
    std::vector<std::string> faults;
    for (int mode = 1; mode <= 8; ++mode) {
        for (int32_t& total : g.eventTotals) total = 0;
        g.currentEvent = static_cast<int16_t>(mode * 2);
        Add(faults, Draw("event menu " + std::to_string(mode), DLG_EVENT_MENU, mode));
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

TEST_F(TextFitTest, SideMenuPagesFullyOpen) {
    CGame& g = game();
    struct Page {
        const char* name;
        int tab;
        int settingsFirstPage;
    };
    const Page pages[] = {
        {"drop list", SIDEMENU_DROP_LIST, 1}, {"news", SIDEMENU_NEWS, 1},
        {"top 15", SIDEMENU_TOP15, 1},        {"information", SIDEMENU_INFORMATION, 1},
        {"commands", SIDEMENU_COMMANDS, 1},   {"settings 1", SIDEMENU_SETTINGS, 1},
        {"settings 2", SIDEMENU_SETTINGS, 0}, {"majesty", SIDEMENU_MAJESTY_COMMANDS, 1},
    };
    std::vector<std::string> faults;
    for (const Page& page : pages) {
        CDialogBox& box = g.dialogs[DLG_SIDE_MENU];
        box.values[kSideMenuTabSlot] = page.tab;
        g.settingsFirstPage = static_cast<uint8_t>(page.settingsFirstPage);
        g.sideMenuSlide = kSideMenuOpen;
        g.sideMenuSlideTime = 0xFFFFFFFF;
        g.sideMenuClosingFirst = 0;
        Add(faults, DrawAsItIs(std::string("side menu ") + page.name, DLG_SIDE_MENU, true));
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

TEST_F(TextFitTest, CrusadeDutyForEveryRankAndDuty) {
    CGame& g = game();
    g.isCitizen = 1;
    g.hp = 1;
    std::vector<std::string> faults;
    for (const int rank : {-1, 0, 1}) {
        g.guildRank = rank;
        Add(faults, Draw("crusade duty choice, rank " + std::to_string(rank), DLG_CRUSADE_DUTY, 1));
    }
    for (const int duty : {1, 2, 3}) {
        g.crusadeDuty = duty;
        Add(faults, Draw("crusade duty " + std::to_string(duty), DLG_CRUSADE_DUTY, 2));
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

TEST_F(TextFitTest, CrusadeReportsRewardsAndOutcomes) {
    CGame& g = game();
    g.isCitizen = 1;
    std::vector<std::string> faults;
    const int32_t values[4] = {12345, 6789, 4321, 987};
    const int32_t durability[4] = {100, 85, 60, 7};
    for (const int aresden : {0, 1}) {
        g.isAresden = aresden;
        for (const char* side : {"aresden", "elvine"}) {
            AddCrusadeReportRow(g, side, values, durability, 4);
            Add(faults, DrawAsItIs(std::string("crusade report ") + side + " to " +
                                       (aresden != 0 ? "aresden" : "elvine"),
                                   DLG_TEXT));
        }
        for (const int32_t reward : {25000, -1, 0}) {
            ShowCrusadeReward(g, reward);
            Add(faults, DrawAsItIs("crusade reward " + std::to_string(reward), DLG_TEXT));
        }
        for (const int32_t winner : {0, 1, 2}) {
            ShowCrusadeOutcome(g, winner);
            Add(faults, DrawAsItIs("crusade outcome " + std::to_string(winner), DLG_TEXT));
        }
    }
    g.CloseDialogBox(DLG_TEXT);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

TEST_F(TextFitTest, StallItemPageOfAWeaponAndAnArmour) {
    CGame& g = game();
    g.marketBuyCurrency = STALL_CURRENCY_COIN;
    g.coins = 100000;
    g.strength = g.dexterity = 10;
    std::snprintf(g.marketSellerName, sizeof g.marketSellerName, "%s", "Wolfhammer");
    struct Item {
        const char* name;
        int position;
        int16_t effects[6];
        int speed;
    };
    const Item items[] = {
        {"GiantSword", 8, {12, 12, 10, 15, 15, 12}, 9},
        {"PlateMail", 3, {45, 0, 0, 0, 0, 0}, 0},
    };
    std::vector<std::string> faults;
    for (const Item& item : items) {
        auto made = std::make_unique<CItem>();
        std::snprintf(made->name, sizeof made->name, "%s", item.name);
        made->equipPosition = static_cast<uint8_t>(item.position);
        std::copy(std::begin(item.effects), std::end(item.effects), made->effectValues);
        made->attackSpeed = static_cast<uint8_t>(item.speed);
        made->price = 1200;
        made->weight = 2400;
        made->endurance = made->maxEndurance = 3000;
        made->levelLimit = 140;
        g.marketBuyItems[0] = std::move(made);
        g.dialogs[DLG_MARKET_BUY].view = 2;
        Add(faults, Draw(std::string("stall item ") + item.name, DLG_MARKET_BUY, 0));
        g.dialogs[DLG_MARKET_BUY].view = 1;
        Add(faults, Draw(std::string("stall list ") + item.name, DLG_MARKET_BUY, 0));
    }
    g.marketBuyItems[0].reset();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// The pages of the item upgrade, stone craft and rebirth dialogs with an item or a state that
// shows them, and the stone replace question naming every effect a stone gives.
TEST_F(TextFitTest, CraftPagesWithTheirItemAndRebirthInBothLanguages) {
    CGame& g = game();
    const auto put = [&g](int position, uint32_t attribute) {
        auto item = std::make_unique<CItem>();
        std::snprintf(item->name, sizeof item->name, "%s", position == 8 ? "LongSword" : "Hauberk");
        item->kind = ITEM_KIND_EQUIPMENT;
        item->equipPosition = static_cast<uint8_t>(position);
        item->attribute = attribute;
        g.bagItems[0] = std::move(item);
    };
    std::vector<std::string> faults;
    put(8, 0x30000000);
    g.OpenDialogBox(DLG_ITEM_UPGRADE, 1, 0, 0, nullptr);
    g.dragSource = 0;
    DlgItemUpgradeDrop(g);
    for (int mode = 1; mode <= 10; ++mode) {
        SetItemUpgradeMode(g, static_cast<int16_t>(mode));
        Add(faults, DrawAsItIs("upgrade page " + std::to_string(mode), DLG_ITEM_UPGRADE));
    }
    g.CloseDialogBox(DLG_ITEM_UPGRADE);
    for (int32_t kind = 1; kind <= 12; ++kind) {
        const bool weapon = kind == 2 || kind >= 10;
        put(weapon ? 8 : 2, static_cast<uint32_t>(kind) << 12 | 3u << 8);
        const std::string name = "stone kind " + std::to_string(kind);
        g.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
        g.dragSource = 0;
        DlgStoneCraftDrop(g);
        Add(faults, DrawAsItIs(name + " craft", DLG_STONE_CRAFT));
        g.CloseDialogBox(DLG_STONE_CRAFT);
        OpenStoneReplace(g, 0, 1);
        Add(faults, DrawAsItIs(name + " replace", DLG_STONE_REPLACE));
        g.CloseDialogBox(DLG_STONE_REPLACE);
    }
    g.bagItems[0].reset();
    for (int16_t language = 0; language < 2; ++language) {
        g.englishText = language;
        for (const int level : {200, 150}) {
            g.level = level;
            g.maxLevel = 200;
            g.rebirthLevel = 2;
            for (int page = 0; page < 3; ++page) {
                Add(faults, Draw("rebirth language " + std::to_string(language) + " level " +
                                     std::to_string(level) + " page " + std::to_string(page),
                                 DLG_REBIRTH, page));
            }
        }
    }
    g.englishText = 0;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// The face's widths of the dialogs' own labels against the width estimate (without its margin
// of 5), printed as a guide to the face's size.
// The boxes are sized by the width estimate, so the face may not stray far from it. Measured
// widths run from 88 to 104 percent of the estimate, 95 percent over all the labels: each label
// must stay within 15 percent of it, and all of them together between 90 and 100 percent.
TEST_F(TextFitTest, TheFaceWidthsStayNearTheEstimate) {
    constexpr int kLabelBoundPercent = 15;
    constexpr int kAllLowestPercent = 90;
    constexpr int kAllHighestPercent = 100;
    const char* const labels[] = {
        "Total Item in Page: ",
        "Total Events Played: ",
        "Aresden Events Wins: ",
        "PRICE",
        "Speed(Min.~Max.)",
        "Transparency",
        "Experience",
        "Weight",
        "1200 Coins",
        "22:20:42",
        "Next Event:",
        "CANCEL",
    };
    const platform::Font& font = Face();
    int faceSum = 0, estimateSum = 0;
    for (const char* label : labels) {
        const int width = font.Measure(label).width;
        const int estimate = GetTextWidth(label) - 5;
        faceSum += width;
        estimateSum += estimate;
        EXPECT_LE(std::abs(width - estimate) * 100, kLabelBoundPercent * estimate)
            << "\"" << label << "\": face " << width << ", estimate " << estimate;
    }
    EXPECT_GE(faceSum * 100, kAllLowestPercent * estimateSum) << faceSum << " of " << estimateSum;
    EXPECT_LE(faceSum * 100, kAllHighestPercent * estimateSum) << faceSum << " of " << estimateSum;
    RecordProperty("face_to_estimate_percent", faceSum * 100 / estimateSum);
}

}  // namespace
