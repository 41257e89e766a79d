// The text dialog (DLG_TEXT): a page of a content file with its scroll bar, and the line list
// and scroll band it shares with the NPC talk.
#include <algorithm>
#include <optional>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "ui/notice_dialogs.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{20, 65}, {80, 120}, {93, 152}}};

// The thumb's top for line 0, and the row that maps to line 0 when dragging.
constexpr int kThumbTop = 35;
constexpr int kLinesLeft = 24;
constexpr int kLinesRight = 236;
constexpr int kLinesTop = 50;
constexpr int kLineHeight = 13;
// A wheel notch (120) scrolls two lines.
constexpr int kWheelPerLine = 60;

// The close button takes clicks from x 154 to 228 strictly inside its row; it is drawn lit
// only strictly inside its box.
bool OnCloseButton(int x, int y) {
    return x >= 154 && x <= 228 && y > 292 && y < 312;
}
bool CloseButtonLit(int x, int y) {
    return x > 154 && x < 228 && y > 292 && y < 312;
}

// One line's text and colour: a leading ';' or '_' picks the colour and is not shown. With
// see-through dialogs every line is black and shown whole.
void DrawPageLine(CGame& game, int left, int right, int top, const char* text) {
    if (text[0] == '\0') return;
    if (game.transparentDialogs != 0) {
        game.DrawCenteredText(left, right, top, text, kBlack);
    } else if (text[0] == ';') {
        game.DrawCenteredText(left, right, top, text + 1, kNavy);
    } else if (text[0] == '_') {
        game.DrawCenteredText(left, right, top, text + 1, kWhite);
    } else {
        game.DrawCenteredText(left, right, top, text, kDarkBrown);
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgTextDraw(game, mouseX, mouseY, wheel, leftButton);
}

// The file number comes as the mode; 0 keeps the lines that are there. The side menu and its
// confirmation give way to the page; a closed side menu is left alone, since its clean-up
// would empty the goods of a shop open beside the page.
int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    for (const int id : {DLG_SIDE_MENU, DLG_CONFIRM}) {
        if (game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    }
    if (mode != 0) game.LoadTextDialogContents(mode);
    box.mode = 0;
    box.view = 0;
    return kOpenGoesOn;
}

}  // namespace

int TextListRows(const TextLines& lines) {
    for (size_t i = lines.size(); i > 0; --i) {
        if (lines[i - 1] != nullptr) return static_cast<int>(i);
    }
    return 0;
}

void DragTextList(CGame& game, CDialogBox& box, int rows, int bandTop, int mouseX, int mouseY,
                  int leftButton) {
    const int last = rows - kTextListShown;
    const ListThumbBar bar = {.area = {240, 40, 260, 320},
                              .bandTop = bandTop,
                              .band = static_cast<int>(kTextListBand),
                              .rounded = false,
                              .letGoOffBar = true};
    if (const std::optional<int> line =
            DragListThumb(game, box, last, bar, mouseX, mouseY, leftButton)) {
        box.view = static_cast<int16_t>(std::min(*line, last));
    }
}

void DlgTextDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_TEXT];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_BACKGROUND, 0, 0);
    const int rows = TextListRows(game.textDialogLines);
    const int last = rows - kTextListShown;

    if (rows > kTextListShown && game.TopmostDialog() == DLG_TEXT && wheel != 0) {
        box.view = static_cast<int16_t>(box.view - wheel / kWheelPerLine);
        ConsumeWheel(game);
    }
    if (box.view < 0) box.view = 0;
    if (rows > kTextListShown && box.view > last) box.view = static_cast<int16_t>(last);

    if (rows > kTextListShown) {
        const int thumb = static_cast<int>(box.view * kTextListBand / last + 0.5);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 242, y + kThumbTop + thumb,
                                 BOX_LIST_THUMB, 0, 0);
    }
    for (int i = 0; i < kTextListShown; ++i) {
        const size_t index = static_cast<size_t>(box.view + i);
        if (index >= game.textDialogLines.size()) break;
        if (const CMsg* const line = game.textDialogLines[index].get()) {
            DrawPageLine(game, x + kLinesLeft, x + kLinesRight, y + kLinesTop + kLineHeight * i,
                         line->text.get());
        }
    }
    DragTextList(game, box, rows, kThumbTop, mouseX, mouseY, leftButton);

    const bool overClose = CloseButtonLit(mouseX - x, mouseY - y);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                             ButtonFrame(BUTTON_OK, overClose), 0, 0);
}

void DlgTextClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_TEXT];
    if (OnCloseButton(mouseX - box.x, mouseY - box.y)) {
        game.CloseDialogBox(DLG_TEXT);
        PlayClickSound(game);
    }
}

extern const DialogRow kDlgTextRow = {
    .id = DLG_TEXT,
    .draw = Draw,
    .click = DlgTextClick,
    .setUp = SetUp,
    .layout = &kLayout,
    .onScrollThumb = ListScrollThumb,
};
