// The skills dialog (DLG_SKILLS): the skills of the content file by number with the player's
// mastery, scrolled by wheel or thumb; a click on a name uses an active skill, a click on the
// marker asks the server to select that skill.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/bag_items.h"
#include "ui/magic.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// The record's last value: a select request waits for the server's answer.
constexpr size_t kSelectPending = kDialogLastValue;

constexpr int kFirstRowY = 45;
constexpr int kRowStep = 15;
constexpr int kRowHeight = 14;
constexpr int kNameX = 30;
constexpr int kMasteryX = 183;
constexpr int kMarkerX = 215;
constexpr int kMarkerSprite = SPRITE_INTERFACE_PARTS;
constexpr int kMarkerFrame = 20;
constexpr int kLitMarkerFrame = 21;
constexpr int kThumbSprite = SPRITE_DIALOG_BOXES;
constexpr int kThumbX = 267;
constexpr int kThumbTop = 35;
constexpr double kThumbTravel = 274.0;

struct Span {
    int from;
    int to;  // included
};
// The hover span that lights a usable skill, and the click spans of the name and the marker.
constexpr Span kHoverSpan = {25, 166};
constexpr Span kNameSpan = {44, 179};
constexpr Span kMarkerSpan = {215, 240};
constexpr DialogArea kThumbTrack = {265, 30, 285, 320};
// The shade reaches past the box, and the thumb's column lies in that strip.
constexpr int kShadePastRight = 20;
constexpr int kShadePastBottom = 25;

// The skill that only the marker reaches: it is selected, never used from the list.
constexpr const char* kSelectOnlySkill = "Pretend-Corpse";

const CSkill* SkillOf(const CGame& game, int number) {
    if (number < 0 || static_cast<size_t>(number) >= game.skills.size()) return nullptr;
    return game.skills[static_cast<size_t>(number)].get();
}

int RowY(int row) {
    return kFirstRowY + kRowStep * row;
}

bool InRow(const CDialogBox& box, int mouseX, int mouseY, int row, const Span& span) {
    const int top = RowY(row);
    return InDialogArea(box, mouseX, mouseY, {span.from, top, span.to, top + kRowHeight});
}

// The highest first row the list may show.
int LastView(const CGame& game) {
    const int span = SkillListSpan(game);
    return span > kSkillRows ? span - kSkillRows : 0;
}

uint32_t RowColour(const CSkill& skill, bool hovered) {
    if (skill.isUsable == 1 && skill.level > 0) {
        return hovered ? kWhite : kSkillInk;
    }
    return skill.level == 100 ? kGold : kWhite;
}

void DrawSkillRow(CGame& game, int number, int row, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SKILLS];
    const CSkill& skill = *SkillOf(game, number);
    const int x = box.x;
    const int y = box.y + RowY(row);
    char name[sizeof skill.name];
    std::memcpy(name, skill.name, sizeof name);
    name[sizeof name - 1] = 0;
    for (char& c : name) {
        if (c == '-') c = ' ';
    }
    char mastery[16];
    std::snprintf(mastery, sizeof mastery, "%3d%%", skill.level);
    const uint32_t colour = RowColour(skill, InRow(box, mouseX, mouseY, row, kHoverSpan));
    game.DrawText(x + kNameX, y, name, colour);
    game.DrawText(x + kMasteryX, y, mastery, colour);
    if (number != game.skillInUseIndex) {
        game.DrawInterfaceSprite(kMarkerSprite, x + kMarkerX, y + 2, kMarkerFrame, 0, 0);
    } else if (CSprite* const marker = game.SpriteAt(kMarkerSprite); marker != nullptr) {
        marker->DrawAdditiveColorShifted(x + kMarkerX, y + 2, kLitMarkerFrame, 50, 50, 50,
                                         game.drawTime);
    }
}

// Whether a skill may be used now; tells the player why not where the player is told.
bool MayUseSkill(CGame& game) {
    if (game.skillInUse != 0) {
        AddNotice(game, "You are already using other skill.");
        return false;
    }
    if (game.commandReady == 0 || game.hp < 1) {
        AddNotice(game, "You can't use a skill while you are moving.");
        return false;
    }
    return game.targeting == 0;
}

void UseSkill(CGame& game, int number, const CSkill& skill) {
    if (skill.isUsable != 1 || skill.level <= 0 || !MayUseSkill(game)) return;
    if (skill.useKind != 0 && skill.useKind != 2) return;
    SendUseSkill(game, number);
    BeginSkillUse(game);
    game.CloseDialogBox(DLG_SKILLS);
    PlayClickSound(game);
}

}  // namespace

int SkillListSpan(const CGame& game) {
    for (int number = static_cast<int>(game.skills.size()) - 1; number >= 0; --number) {
        if (game.skills[static_cast<size_t>(number)] != nullptr) return number + 1;
    }
    return 0;
}

void DlgSkillsDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_SKILLS];
    const int x = box.x;
    const int y = box.y;
    for (int pass = 0; pass < 2; ++pass) {
        game.display.DarkenRect(x, y, x + box.width + kShadePastRight,
                                y + box.height + kShadePastBottom);
    }
    game.DrawSpacedBitmapText(x + 115, y + 5, "Skills", kLightGrey);
    game.DrawText(x + kNameX, y + 30, "Name", kGreen);
    game.DrawText(x + kMasteryX, y + 30, "Progress", kGreen);
    if (box.mode != 0) return;

    for (int row = 0; row < kSkillRows; ++row) {
        const int number = box.view + row;
        if (SkillOf(game, number) != nullptr) DrawSkillRow(game, number, row, mouseX, mouseY);
    }
    const int lastView = LastView(game);
    const bool scrolls = lastView > 0;
    if (scrolls) {
        const int thumbY = kThumbTop + static_cast<int>(box.view * kThumbTravel / lastView);
        game.DrawInterfaceSprite(kThumbSprite, x + kThumbX, y + thumbY, BOX_LIST_THUMB, 0, 0);
    }
    const bool topmost = game.TopmostDialog() == DLG_SKILLS;
    if (leftButton != 0 && scrolls) {
        if (topmost && InDialogArea(box, mouseX, mouseY, kThumbTrack)) {
            const int v =
                static_cast<int>((mouseY - y - kThumbTop) * lastView / kThumbTravel + 0.5);
            if (v <= lastView) box.view = static_cast<int16_t>(v);
        }
    } else {
        box.scrollDragging = 0;
    }
    if (topmost && wheel != 0) {
        box.view = static_cast<int16_t>(box.view + (wheel > 0 ? -1 : 1));
        ConsumeWheel(game);
    }
    // Also bounds a list that does not scroll, so that no row reads past the last skill.
    if (box.view < 0) box.view = 0;
    if (box.view > lastView) box.view = static_cast<int16_t>(lastView);
}

void DlgSkillsClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_SKILLS];
    if (box.mode != 0) return;
    for (int row = 0; row < kSkillRows; ++row) {
        const int number = box.view + row;
        const CSkill* const skill = SkillOf(game, number);
        if (skill == nullptr) continue;
        if (InRow(box, mouseX, mouseY, row, kNameSpan) &&
            std::strcmp(skill->name, kSelectOnlySkill) != 0) {
            UseSkill(game, number, *skill);
            return;
        }
        if (InRow(box, mouseX, mouseY, row, kMarkerSpan) && box.values[kSelectPending] == 0) {
            SendSelectSkill(game, number);
            PlayClickSound(game);
            box.values[kSelectPending] = 1;
            return;
        }
    }
}

namespace {

// A press on the thumb's column holds the thumb, which the drawing then moves.
bool OnThumbTrack(const CGame&, const CDialogBox&, int x, int y) {
    return InsideBox(x, y, kThumbTrack.left, kThumbTrack.top, kThumbTrack.right,
                     kThumbTrack.bottom);
}

}  // namespace

extern const DialogRow kDlgSkillsRow = {
    .id = DLG_SKILLS,
    .draw = DlgSkillsDraw,
    .click = DlgSkillsClick,
    .layout = &kLayout,
    .onScrollThumb = OnThumbTrack,
    .drawnPastRight = kShadePastRight,
    .drawnPastBottom = kShadePastBottom,
};

void EndSkillSelection(CGame& game) {
    game.dialogs[DLG_SKILLS].values[kSelectPending] = 0;
}

void ToggleSkillsDialog(CGame& game) {
    ToggleDialog(game, DLG_SKILLS);
}
