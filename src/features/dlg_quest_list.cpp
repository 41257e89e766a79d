// The quest list (DLG_QUEST_LIST): the quests of the quest files that fit the character's home
// town and level, by kind, and the menu that asks for one, claims a prize or cancels a quest.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 120}, {641, 192}}};

// The page lives in the view: the menu, the contribution and item quests, the stat list, and
// 10 + c the stated quests of stat code c.
constexpr int kMenu = 0;
constexpr int kContributionQuests = 1;
constexpr int kItemQuests = 2;
constexpr int kStatList = 3;
constexpr int kStatedQuests = 10;

constexpr int kRowsRight = 257;
constexpr int kQuestRecords = 500;
// The value 1 of the NPC talk request that names the quest list's officer.
constexpr int kQuestOfficer = 4;

// The list texts of the stat codes; null: the code's row draws nothing.
constexpr const char* kStatNames[10] = {
    nullptr,
    "Poison Resistance",
    nullptr,
    "Defense Ratio",
    "HP recovery",
    "SP recovery",
    "MP recovery",
    "Magic Resistance",
    "Physical Absorption",
    "Magic Absorption",
};

Rgb ItemColour(bool enabled, bool hovered) {
    if (!enabled) return kDisabledInk;
    return hovered ? kWhite : kNavy;
}

// The quest table's slots a page lists.
bool PageRange(int page, int& first, int& last) {
    if (page == kContributionQuests) {
        first = 0, last = 99;
    } else if (page == kItemQuests) {
        first = 100, last = 199;
    } else if (page >= kStatedQuests) {
        first = 200, last = 499;
    } else {
        return false;
    }
    return true;
}

// The slots of the page's quests that fit the character, in slot order.
std::vector<int> QuestRows(const CGame& game, int page) {
    std::vector<int> rows;
    int first = 0, last = 0;
    if (!PageRange(page, first, last)) return rows;
    // The quest list's own test: the home town's first seven characters.
    const int16_t side = std::strncmp(game.homeTown, "aresden", 7) == 0 ? 1 : 2;
    for (int slot = first; slot <= last; ++slot) {
        const CQuestDefinition& quest = game.questRecords[slot];
        if (quest.number == 0 || quest.side != side) continue;
        if (game.level < quest.minLevel || game.level > quest.maxLevel) continue;
        if (page >= kStatedQuests && quest.statCode != page - kStatedQuests) continue;
        rows.push_back(slot);
    }
    return rows;
}

void RowText(const CGame& game, int page, const CQuestDefinition& quest, char* text, size_t size) {
    if (page != kContributionQuests) {
        std::snprintf(text, size, "%s", quest.rewardText);
        return;
    }
    NpcName monster = {};
    game.NpcDisplayName(quest.targetType, monster);
    std::snprintf(text, size, "%s in %.20s - %d Contrib", monster, quest.mapName,
                  quest.contribution);
}

bool InQuestRow(int mx, int my, int r) {
    return InsideBox(mx, my, 0, 61 + 15 * r, kRowsRight, 74 + 15 * r);
}
bool InStatRow(int mx, int my, int k) {
    return InsideBox(mx, my, 0, 61 + 25 * k, kRowsRight, 74 + 25 * k);
}

// The menu's items: the three kinds (edges of their areas included), the prize and the cancel
// (edges excluded).
struct MenuItem {
    const char* text;
    int top;
    bool edgesIncluded;
};
constexpr MenuItem kMenuItems[5] = {
    {"Contribution Quest", 100, true},  {"Item Reward Quest", 130, true},
    {"Stated Reward Quest", 160, true}, {"Claim the price", 250, false},
    {"Cancel the Quest.", 275, false},
};

bool OnMenuItem(int mx, int my, const MenuItem& item) {
    if (item.edgesIncluded) return InsideBox(mx, my, 0, item.top, kRowsRight, item.top + 15);
    return mx > 35 && mx < 220 && my > item.top && my < item.top + 15;
}

bool MenuItemEnabled(const CGame& game, int item) {
    if (item < 3) return game.questSlots[item].targetType == 0;
    for (const CQuestStatus& slot : game.questSlots) {
        if (slot.targetType == 0) continue;
        if (item == 4 || slot.remaining == 0) return true;
    }
    return false;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_QUEST_LIST];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_LIST_BACKGROUND, 0, 0);
    game.DrawSpacedBitmapText(box.x + 90, box.y + 41, "Quest List", kGold);
    const auto text = [&](int top, const char* line, Rgb c) {
        game.DrawCenteredText(box.x, box.x + kRowsRight, box.y + top, line, c);
    };
    if (box.view == kMenu) {
        for (int i = 0; i < 5; ++i) {
            const MenuItem& item = kMenuItems[i];
            text(item.top, item.text,
                 ItemColour(MenuItemEnabled(game, i), OnMenuItem(mx, my, item)));
        }
    } else if (box.view == kStatList) {
        int k = 0;
        for (const int16_t code : game.statedQuestStats) {
            if (code == 0) continue;
            ++k;
            const char* const name = code > 0 && code < 10 ? kStatNames[code] : nullptr;
            if (name != nullptr) text(60 + 25 * k, name, ItemColour(true, InStatRow(mx, my, k)));
        }
    } else {
        const std::vector<int> rows = QuestRows(game, box.view);
        for (size_t r = 0; r < rows.size(); ++r) {
            char line[128];
            RowText(game, box.view, game.questRecords[rows[r]], line, sizeof line);
            const int row = static_cast<int>(r);
            text(60 + 15 * row, line, ItemColour(true, InQuestRow(mx, my, row)));
        }
    }
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_QUEST_LIST];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (box.view == kMenu) {
        for (int i = 0; i < 5; ++i) {
            if (!OnMenuItem(mx, my, kMenuItems[i]) || !MenuItemEnabled(game, i)) continue;
            if (i < 3) {
                box.view = static_cast<int16_t>(kContributionQuests + i);
            } else if (i == 3) {
                SendNpcTalk(game, kQuestOfficer, -1);
            } else {
                // The cancel pages take the list's place rather than lie over it (both boxes
                // are see-through); the city hall brings the list back after them.
                game.CloseDialogBox(DLG_QUEST_LIST);
                OpenQuestCancelList(game);
                PlayClickSound(game);
            }
            return;
        }
    } else if (box.view == kStatList) {
        int k = 0;
        for (const int16_t code : game.statedQuestStats) {
            if (code == 0) continue;
            ++k;
            if (InStatRow(mx, my, k)) {
                box.view = static_cast<int16_t>(kStatedQuests + code);
                return;
            }
        }
    } else {
        const std::vector<int> rows = QuestRows(game, box.view);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!InQuestRow(mx, my, static_cast<int>(r))) continue;
            const int number = game.questRecords[rows[r]].number;
            game.CloseDialogBox(DLG_QUEST_LIST);
            SendNpcTalk(game, kQuestOfficer, number);
            return;
        }
    }
}

}  // namespace

const char* QuestRewardText(const CGame& game, int number) {
    if (number < 0 || number >= kQuestRecords) return "";
    return game.questRecords[number].rewardText;
}

extern const DialogRow kDlgQuestListRow = {
    .id = DLG_QUEST_LIST,
    .draw = Draw,
    .click = Click,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .onScrollThumb = WideListScrollThumb,
};
