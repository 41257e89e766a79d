// The help menu (DLG_HELP_MENU): the help topics and the news, each opening its page in the
// text dialog.
#include <iterator>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "ui/notice_dialogs.h"
#include "world/world.h"

namespace {

// Lists the help topics and turns a click on a row into a page of the text dialog. Drawing and
// clicking both make the mouse box-relative and ask the same two hit tests, so the row that lights
// up is the row a click opens. A row's place on screen comes from its index in the topic table,
// and the page number travels to the text dialog as the open call's first argument. A topic click
// leaves the menu open; the button at the bottom closes it.
constexpr DialogLayout kLayout = {258, 339, {{358, 65}, {358, 65}, {358, 65}}};

struct Topic {
    const char* name;
    int page;  // the content page the text dialog shows
};
constexpr Topic kTopics[] = {
    {"News", 1000},
    {"Kestrovia Vexary?", 900},
    {"How to move", 901},
    {"Attack, Defence, Enemy, Friend", 902},
    {"Interface", 903},
    {"Magic", 904},
    {"Specific Point, Skill System", 905},
    {"Guilds", 906},
    {"Items", 907},
    {"Communication", 908},
    {"What's the Crusade?", 909},
    {"Commands", 910},
    {"F.A.Q.", 911},
    {"Beginner's Guide", 912},
};
// The interface page leaves a help dialog pending.
constexpr int kInterfaceTopic = 4;
// Rows are counted from here in steps of kRowHeight, for drawing and hit testing alike. The 14
// topics fill y 50 to 259, clear of the close button, so one click cannot hit both.
constexpr int kFirstRow = 50;
constexpr int kRowHeight = 15;

// The topic row under the mouse (box-relative), or -1.
int TopicAt(int x, int y) {
    // The test on y must precede the division, which truncates toward zero: y = 40 would otherwise
    // give row 0. With it, y = 64 gives row 0, 65 gives row 1, and 260 gives 14, past the table,
    // so -1.
    if (x < 25 || x > 248 || y < kFirstRow) return -1;
    const int row = (y - kFirstRow) / kRowHeight;
    return row < static_cast<int>(std::size(kTopics)) ? row : -1;
}

bool OnCloseButton(int x, int y) {
    return x >= 154 && x <= 228 && y > 292 && y < 312;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgHelpMenuDraw(game, mouseX, mouseY);
}

}  // namespace

void DlgHelpMenuDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_HELP_MENU];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_LIST_BACKGROUND, 0, 0);
    const int hovered = TopicAt(mouseX - x, mouseY - y);
    for (int k = 0; k < static_cast<int>(std::size(kTopics)); ++k) {
        const int top = y + kFirstRow + kRowHeight * k;
        // With no row under the mouse hovered is -1, which matches no k.
        if (k == hovered) {
            game.DrawCenteredText(x, x + box.width, top, kTopics[k].name, kWhite);
        } else {
            game.DrawCenteredText(x, x + box.width, top, kTopics[k].name, kNavy);
        }
    }
    const bool overClose = OnCloseButton(mouseX - x, mouseY - y);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                             ButtonFrame(BUTTON_OK, overClose), 0, 0);
}

void DlgHelpMenuClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_HELP_MENU];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    const int topic = TopicAt(mx, my);
    if (topic >= 0) {
        // Closed first, so that the opening loads the page afresh and starts at its top.
        game.CloseDialogBox(DLG_TEXT);
        game.OpenDialogBox(DLG_TEXT, kTopics[topic].page, 0, 0, nullptr);
        if (topic == kInterfaceTopic) SetHelpDialogPending(game, 1);
    }
    if (OnCloseButton(mx, my)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_HELP_MENU);
    }
}

extern const DialogRow kDlgHelpMenuRow = {
    .id = DLG_HELP_MENU,
    .draw = Draw,
    .click = DlgHelpMenuClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
};
