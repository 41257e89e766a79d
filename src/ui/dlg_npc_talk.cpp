// The NPC talk dialog (DLG_NPC_TALK): what a town NPC says, from a content file or a quest or
// prize notice, with the buttons its mode asks for (close, accept and decline, or next).
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/notice_dialogs.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// The talk that keeps the lines already loaded, the one of the quest and prize notices, and
// the magic shop's page that the server hears closing.
constexpr int kKeepLines = 100;
constexpr int kNoticeTalk = 241;
constexpr int kMagicTalkPage = 500;
// The record's values: the lines the talk page loaded (kNoText: a talk opened without text),
// and the talk page.
constexpr int kLinesSlot = 0;
constexpr int kPageSlot = 1;
constexpr int kNoText = -1;

// The modes: a close button; accept and decline of a quest offer; a "Next" link.
constexpr int kModeClose = 0;
constexpr int kModeOffer = 1;
constexpr int kModeNext = 2;

constexpr int kLinesTop = 57;
constexpr int kLineHeight = 15;
// The row that maps to line 0 when the scroll band is dragged.
constexpr int kBandTop = 40;

// The "Next" link of mode 2, drawn at (190, 270): it lights and takes clicks over the word
// itself, in a band as tall as the buttons' below it.
constexpr int kNextX = 190;
constexpr int kNextY = 270;
bool OnNext(int x, int y) {
    return InsideBox(x, y, kNextX, kNextY, 278, kNextY + 20);
}

bool OnAccept(int x, int y) {
    return InsideBox(x, y, 30, 292, 104, 312);
}
// Decline, and close in the other modes, take clicks on the whole button.
bool OnRightButton(int x, int y) {
    return InsideBox(x, y, 154, 292, 228, 312);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int leftButton) {
    DlgNpcTalkDraw(game, mouseX, mouseY, leftButton);
}

// The talk of value1 is content file value1 + 20.
int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    if (value1 == kKeepLines) return kOpenGoesOn;
    box.view = 0;
    if (value1 == kNoticeTalk) {
        box.values[kLinesSlot] = kNoText;
        box.mode = 0;
        box.values[kPageSlot] = value2;
        return kOpenGoesOn;
    }
    box.mode = static_cast<int16_t>(mode);
    box.values[kPageSlot] = value1 + 20;
    box.values[kLinesSlot] = game.LoadNpcTalkContents(value1 + 20);
    return kOpenGoesOn;
}

void CleanUp(CGame& game, CDialogBox& box) {
    if (box.values[kPageSlot] == kMagicTalkPage) {
        SendMagicTalkClosed(game);
    }
}

int NpcTalkExtraSetUp(CGame&, CDialogBox& box, int, int, int) {
    box.values[0] = 0;
    return kOpenGoesOn;
}

}  // namespace

// A record the NPC talk keeps beside its own; never drawn.
extern const DialogRow kDlgNpcTalkExtraRow = {
    .id = DLG_NPC_TALK_EXTRA,
    .setUp = NpcTalkExtraSetUp,
};

void DlgNpcTalkDraw(CGame& game, int mouseX, int mouseY, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_NPC_TALK];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_LIST_BACKGROUND, 0, 0);
    switch (box.mode) {
        case kModeClose: {
            const bool lit = mx >= 154 && mx <= 228 && my > 292 && my < 312;
            game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                                     ButtonFrame(BUTTON_OK, lit), 0, 0);
            break;
        }
        case kModeOffer:
            game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 292,
                                     ButtonFrame(BUTTON_ACCEPT, OnAccept(mx, my)), 0, 0);
            game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                                     ButtonFrame(BUTTON_DECLINE, OnRightButton(mx, my)), 0, 0);
            break;
        case kModeNext:
            game.DrawBitmapText(x + kNextX, y + kNextY, "Next",
                                OnNext(mx, my) ? kBitmapButtonLit : kBitmapButton);
            break;
        default:
            break;
    }

    const int rows = TextListRows(game.npcTalkLines);
    if (box.values[kLinesSlot] != kNoText) {
        for (int i = 0; i < kTextListShown; ++i) {
            const size_t index = static_cast<size_t>(box.view + i);
            if (index >= game.npcTalkLines.size()) break;
            const CMsg* const line = game.npcTalkLines[index].get();
            // An empty line draws nothing and keeps its row.
            if (line == nullptr || line->text[0] == '\0') continue;
            game.DrawCenteredText(x, x + box.width, y + kLinesTop + kLineHeight * i,
                                  line->text.get(), kNavy);
        }
    }
    DragTextList(game, game.dialogs[DLG_NPC_TALK], rows, kBandTop, mouseX, mouseY, leftButton);
}

void DlgNpcTalkClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_NPC_TALK];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (box.mode == kModeOffer && OnAccept(mx, my)) {
        SendQuestOfferAccept(game);
        game.CloseDialogBox(DLG_NPC_TALK);
        PlayClickSound(game);
    }
    if (box.mode >= kModeClose && box.mode <= kModeNext && OnRightButton(mx, my)) {
        game.CloseDialogBox(DLG_NPC_TALK);
        PlayClickSound(game);
    }
    // "Next" ends the talk as the mode's close does.
    if (box.mode == kModeNext && OnNext(mx, my)) {
        game.CloseDialogBox(DLG_NPC_TALK);
        PlayClickSound(game);
        return;
    }
    if (box.values[kLinesSlot] == kNoText && InsideBox(mx, my, 20, 255, box.width - 20, 270)) {
        game.OpenDialogBox(DLG_NPC_TALK_EXTRA, 0, 0, 0, nullptr);
    }
}

int32_t NpcTalkNoticeStart(CGame& game) {
    int32_t& loaded = game.dialogs[DLG_NPC_TALK].values[kLinesSlot];
    // A page that did not load leaves the talk without text, which would hide the notice's
    // lines: they begin the talk instead.
    if (loaded < 0) loaded = 0;
    return loaded;
}

void ShowNpcTalkPage(CGame& game, int mode, int page) {
    CDialogBox& box = game.dialogs[DLG_NPC_TALK];
    box.mode = static_cast<int16_t>(mode);
    box.view = 0;
    box.values[kLinesSlot] = game.LoadNpcTalkContents(page);
    box.values[kPageSlot] = page;
}

extern const DialogRow kDlgNpcTalkRow = {
    .id = DLG_NPC_TALK,
    .draw = Draw,
    .click = DlgNpcTalkClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = ListScrollThumb,
};
