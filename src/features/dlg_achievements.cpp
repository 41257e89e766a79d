// The achievements dialog (DLG_ACHIEVEMENTS): the tree of achievements, as data below, in which
// a node opens once the nodes above it are done; each open node has a gauge of its percent and
// shows its texts under the mouse. The three lowest nodes done offer the final prize once.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/core.h"
#include "core/game.h"
#include "features/achievements_dialog.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/text_draw.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"

namespace {

constexpr DialogLayout kLayout = {310, 405, {{20, 20}, {20, 20}, {20, 20}}};

constexpr int kIconSprite = 79;
constexpr int kLockedSprite = 78;
constexpr int kLinkSprite = 88;
// Added to a node's done picture when it is open but not done: the first node shows frame 3 when
// done and 47 before that.
constexpr int kNotDoneFrameOffset = 44;
constexpr int kGaugeFrame = 8;
constexpr int kGaugeFillFrame = 9;
// Serves both as the side of the hover box and as the length of a full gauge, so changing it
// changes both.
constexpr int kIconSize = 32;
constexpr int kGaugeDrop = 30;

enum class Link : uint8_t { kHorizontal, kVertical };
// The lit and unlit frames run in opposite order for the two kinds (7 over 6, but 4 under 5), so
// neither can be had from the other by a fixed offset.
constexpr int LitFrame(Link link) {
    return link == Link::kHorizontal ? 7 : 4;
}
constexpr int UnlitFrame(Link link) {
    return link == Link::kHorizontal ? 6 : 5;
}

struct LinkAt {
    Link kind;
    int x, y;
};
constexpr LinkAt H(int x, int y) {
    return {Link::kHorizontal, x, y};
}
constexpr LinkAt V(int x, int y) {
    return {Link::kVertical, x, y};
}

// The array sizes of a Node. A tree row that needs more parents or links needs a higher limit
// here.
constexpr int kMostParents = 2;
constexpr int kMostEntryLinks = 2;
constexpr int kMostExitLinks = 6;

// All places are relative to the dialog's corner. The loops trust the counts, not the lists:
// unused elements are zero, so a count set too high would add node 0 as a parent or draw a link at
// the corner.
struct Node {
    int x, y;
    int doneFrame;
    int parentCount;
    int parents[kMostParents];
    int entryCount;
    LinkAt entry[kMostEntryLinks];
    int exitCount;
    LinkAt exit[kMostExitLinks];
};

// The tree, node k being achievement k: the icon's place, its done picture, the nodes above it
// and the links leading in and out.
constexpr Node kTree[ACHIEVEMENT_COUNT] = {
    {12, 56, 3, 0, {}, 0, {}, 3, {H(45, 72), V(28, 88), V(28, 122)}},
    {76, 56, 2, 0, {}, 0, {}, 2, {H(61, 72), H(109, 72)}},
    {140, 56, 19, 0, {}, 0, {}, 2, {H(125, 72), H(173, 72)}},
    {204, 56, 29, 0, {}, 0, {}, 2, {H(189, 72), H(237, 72)}},
    {268, 56, 39, 0, {}, 0, {}, 3, {H(253, 72), V(284, 88), V(284, 122)}},
    {44, 106, 15, 2, {0, 1}, 1, {V(61, 72)}, 1, {H(77, 122)}},
    {108, 106, 20, 2, {1, 2}, 1, {V(125, 72)}, 2, {H(92, 122), H(141, 122)}},
    {172, 106, 32, 2, {2, 3}, 1, {V(189, 72)}, 2, {H(156, 122), H(205, 122)}},
    {236, 106, 10, 2, {3, 4}, 1, {V(253, 72)}, 1, {H(220, 122)}},
    {12,
     156,
     0,
     1,
     {0},
     0,
     {},
     6,
     {V(28, 188), V(28, 222), V(28, 238), V(28, 272), V(28, 288), V(28, 322)}},
    {76, 156, 14, 2, {5, 6}, 1, {V(92, 122)}, 1, {H(109, 172)}},
    {140, 156, 30, 2, {6, 7}, 1, {V(156, 122)}, 2, {H(124, 172), H(173, 172)}},
    {204, 156, 31, 2, {7, 8}, 1, {V(220, 122)}, 1, {H(188, 172)}},
    {268,
     156,
     34,
     1,
     {4},
     0,
     {},
     6,
     {V(284, 188), V(284, 222), V(284, 238), V(284, 272), V(284, 288), V(284, 322)}},
    {44, 206, 18, 1, {5}, 2, {V(60, 138), V(60, 172)}, 0, {}},
    {108, 206, 1, 2, {10, 11}, 1, {V(124, 172)}, 2, {H(92, 222), H(141, 222)}},
    {172, 206, 28, 2, {11, 12}, 1, {V(188, 172)}, 2, {H(156, 222), H(205, 222)}},
    {236, 206, 41, 1, {8}, 2, {V(252, 138), V(252, 172)}, 0, {}},
    {76, 256, 12, 1, {15}, 1, {V(92, 222)}, 1, {H(109, 272)}},
    {140, 256, 36, 2, {15, 16}, 1, {V(156, 222)}, 2, {H(124, 272), H(173, 272)}},
    {204, 256, 42, 1, {16}, 1, {V(220, 222)}, 1, {H(188, 272)}},
    {44, 306, 24, 1, {14}, 2, {V(60, 238), V(60, 272)}, 0, {}},
    {108, 306, 35, 2, {18, 19}, 1, {V(124, 272)}, 1, {H(141, 322)}},
    {172, 306, 21, 2, {19, 20}, 1, {V(188, 272)}, 1, {H(156, 322)}},
    {236, 306, 8, 1, {17}, 2, {V(252, 238), V(252, 272)}, 0, {}},
    {12, 356, 5, 1, {9}, 0, {}, 0, {}},
    {140, 356, 27, 2, {22, 23}, 1, {V(155, 322)}, 0, {}},
    {268, 356, 43, 1, {13}, 0, {}, 0, {}},
};

// The three lowest nodes, whose completion offers the final prize.
constexpr int kPrizeNodes[] = {25, 26, 27};
// "Achivement Price": the click area, both ends included.
constexpr int kPrizeLeft = 195;
constexpr int kPrizeRight = 290;
// The area starts at the corner where the green prize text is drawn (195, 36), so the two must be
// moved together.
constexpr int kPrizeTop = 36;
constexpr int kPrizeBottom = 51;

// The index is not checked. It is also used with ACHIEVEMENT_PRIZE_SLOT, which lies past the
// tree's last node, so the achievements array must reach that slot.
bool Done(const CGame& game, int index) {
    return game.achievements[index].done != 0;
}

// x and y are the dialog's corner. A count of 0 draws nothing, which is how nodes without entry or
// exit links pass through.
void DrawLinks(CGame& game, CSprite* links, const LinkAt* first, int count, bool lit, int x,
               int y) {
    if (links == nullptr) return;
    for (int i = 0; i < count; ++i) {
        const LinkAt& link = first[i];
        links->Draw(x + link.x, y + link.y, lit ? LitFrame(link.kind) : UnlitFrame(link.kind),
                    game.drawTime);
    }
}

// mx and my are relative to the dialog's corner, like the node's own place.
bool OnIcon(const Node& node, int mx, int my) {
    return InsideBox(mx, my, node.x, node.y, node.x + kIconSize, node.y + kIconSize);
}

void DrawTooltip(CGame& game, const CAchievement& a, int mouseX, int mouseY) {
    const int width = GetTextWidth(a.description);
    // The shade is as wide as the description and 60 pixels high, which holds the four lines at
    // their step of 15.
    game.display.ShadeBox(mouseX, mouseY + 25, mouseX + width, mouseY + 85, SHADE_HALF);
    const int left = mouseX + 5;
    game.DrawText(left, mouseY + 25, a.title, kGold);
    game.DrawText(left, mouseY + 40, a.description, kWhite);
    game.DrawText(left, mouseY + 55, a.reward, kWhite);
    char complete[32];
    // The percent is printed as it is held, without the clamp to 0 and full that the gauge
    // applies.
    std::snprintf(complete, sizeof complete, "Complete: %d%%", a.progress);
    game.DrawText(left, mouseY + 70, complete, kWhite);
}

// Fits the drawing function to the table's signature; the dialog has no use for the wheel or the
// button.
void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgAchievementsDraw(game, mouseX, mouseY);
}

}  // namespace

// Tests the direct parents and no further up: node 5 opens when 0 and 1 are done. The top row has
// no parents, so the loop is skipped and those five nodes are open from the start.
bool IsAchievementUnlocked(const CGame& game, int node) {
    if (node < 0 || node >= ACHIEVEMENT_COUNT) return false;
    const Node& n = kTree[node];
    for (int i = 0; i < n.parentCount; ++i) {
        if (!Done(game, n.parents[i])) return false;
    }
    return true;
}

int AchievementGaugeFill(int8_t progress) {
    // Computed as int, so the product cannot overflow the signed byte. 50 percent gives 16 pixels,
    // 3 gives 0 because the division rounds down, 120 gives 38 and is cut to 32, and a negative
    // percent gives 0.
    return std::min(kIconSize, std::max(0, progress * kIconSize / 100));
}

bool AchievementPrizeOffered(const CGame& game) {
    for (const int node : kPrizeNodes) {
        if (!Done(game, node)) return false;
    }
    // The done flag of the prize slot stands for a prize already claimed, which ends the offer.
    return !Done(game, ACHIEVEMENT_PRIZE_SLOT);
}

void DlgAchievementsDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_ACHIEVEMENTS];
    const int x = box.x;
    const int y = box.y;
    char done[32];
    game.DrawDialogShade(x, y, DLG_ACHIEVEMENTS);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Achivements", kWhite);
    // The count is a value of its own in the game state, not counted from the nodes here, and the
    // 28 is written into the text, so it does not follow ACHIEVEMENT_COUNT.
    std::snprintf(done, sizeof done, "Achivements %d / 28", game.achievementsDone);
    SetScratchText(game, done);
    game.DrawText(x + 18, y + 36, game.textBuffer, kWhite);
    if (AchievementPrizeOffered(game)) {
        // The black copy, one pixel up and left, must come first so that the green text lies over
        // it as its outline.
        game.DrawText(x + 194, y + 35, "Achivement Price", kBlack);
        game.DrawText(x + 195, y + 36, "Achivement Price", kGreen);
    }

    CSprite* const icons = game.SpriteAt(kIconSprite);
    CSprite* const locked = game.SpriteAt(kLockedSprite);
    CSprite* const links = game.SpriteAt(kLinkSprite);
    for (int k = 0; k < ACHIEVEMENT_COUNT; ++k) {
        const Node& node = kTree[k];
        // Inside the loop this flag hides the text buffer of the same name above.
        const bool done = Done(game, k);
        // A locked node has one picture for all, unlit links on both sides and no gauge.
        if (!IsAchievementUnlocked(game, k)) {
            if (locked != nullptr) locked->Draw(x + node.x, y + node.y, 0, game.drawTime);
            DrawLinks(game, links, node.entry, node.entryCount, false, x, y);
            DrawLinks(game, links, node.exit, node.exitCount, false, x, y);
            continue;
        }
        // The parents are all done at this point, so the links leading in are lit whatever the
        // node's own state.
        DrawLinks(game, links, node.entry, node.entryCount, true, x, y);
        if (icons != nullptr) {
            icons->Draw(x + node.x, y + node.y,
                        done ? node.doneFrame : node.doneFrame + kNotDoneFrameOffset,
                        game.drawTime);
        }
        // Links leading out wait for the node itself. Between nodes 0 and 1, node 0 lights its
        // half at (45, 72) and node 1 its half at (61, 72); the link down to node 5 at (61, 72)
        // belongs to node 5 and lights when both are done.
        DrawLinks(game, links, node.exit, node.exitCount, done, x, y);
        if (links != nullptr) {
            const int gaugeY = y + node.y + kGaugeDrop;
            // The empty gauge goes first, since the fill is drawn at the same place over it.
            links->Draw(x + node.x, gaugeY, kGaugeFrame, game.drawTime);
            links->DrawPartialHeight(x + node.x, gaugeY, kGaugeFillFrame,
                                     AchievementGaugeFill(game.achievements[k].progress),
                                     game.drawTime);
        }
    }

    // A second pass, so the tooltip lies over every icon; drawn in the first loop it would be
    // covered by later nodes.
    for (int k = 0; k < ACHIEVEMENT_COUNT; ++k) {
        if (!IsAchievementUnlocked(game, k) || !OnIcon(kTree[k], mouseX - x, mouseY - y)) continue;
        DrawTooltip(game, game.achievements[k], mouseX, mouseY);
        // One tooltip is enough: rows are 50 pixels apart and icons in a row at least 64, so the
        // 32-pixel boxes do not overlap.
        return;
    }
}

void DlgAchievementsClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_ACHIEVEMENTS];
    // The prize is the one thing to click here, so without an offer the place of the mouse does
    // not matter.
    if (!AchievementPrizeOffered(game)) return;
    if (!InsideBox(mouseX - box.x, mouseY - box.y, kPrizeLeft, kPrizeTop, kPrizeRight,
                   kPrizeBottom)) {
        return;
    }
    // Sends the request and changes no state: the offer stays on screen until the prize slot's
    // done flag is set elsewhere.
    SendAchievementReward(game);
}

// A const object at namespace scope is private to its source file by default; extern lets the
// dialog table refer to this row.
extern const DialogRow kDlgAchievementsRow = {
    .id = DLG_ACHIEVEMENTS,
    .draw = Draw,
    .click = DlgAchievementsClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
};
