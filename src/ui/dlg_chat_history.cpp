// The chat history dialog (DLG_CHAT_HISTORY): the newest listed chat lines in eight rows, a
// scroll bar over 80 of them, and a filter button per channel.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "ui/chat_messages.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {364, 162, {{135, 273}, {205, 380}, {320, 540}}};

constexpr int kRows = 8;
constexpr int kRowHeight = 13;
constexpr int kLastView = 72;  // the view that shows the oldest of the 80 lines at the top
constexpr int kLines = static_cast<int>(std::extent_v<decltype(UiState::chatHistoryLines)>);
constexpr int16_t kEmptyRow = 999;
constexpr int16_t kListed = 99;
// The wheel moves the view by one line per this much wheel value.
constexpr int kWheelPerLine = 30;

constexpr int kThumbSprite = SPRITE_DIALOG_BOXES;
constexpr int kThumbX = 346;
constexpr int kThumbBottom = 138;
constexpr int kThumbTravel = 105;

struct ChannelButton {
    const char* label;
    int channel;
    int labelX;
    int clickLeft;  // the clickable span, both ends included
    int clickRight;
};
constexpr ChannelButton kButtons[] = {
    {"Global", CHAT_GLOBAL, 20, 13, 51},
    {"City", CHAT_CITY, 60, 60, 81},
    {"Local", CHAT_LOCAL_HISTORY, 90, 91, 116},
    {"Guild", CHAT_GUILD, 126, 126, 152},
    {"Party", CHAT_PARTY, 162, 163, 189},
    {"Wisp", CHAT_WHISPER, 198, 198, 224},
    {"GM", CHAT_GM, 234, 233, 252},
};
constexpr int kButtonsY = 27;
constexpr int kButtonsTop = 30;  // the buttons' clickable rows, both ends included
constexpr int kButtonsBottom = 41;
constexpr int kAllClickLeft = 306;
constexpr int kAllClickRight = 331;

struct ChannelColour {
    int channel;
    uint32_t colour;
};
// Lines of other channels are not drawn.
constexpr ChannelColour kColours[] = {
    {CHAT_GUILD, RGB(10, 230, 10)},
    {CHAT_GLOBAL, RGB(255, 85, 130)},
    {CHAT_CITY, RGB(145, 105, 250)},
    {CHAT_PARTY, RGB(255, 245, 45)},
    {CHAT_GM, RGB(130, 255, 130)},
    {CHAT_WHISPER, RGB(150, 150, 170)},
    {CHAT_LOCAL_HISTORY, RGB(230, 230, 230)},
};

// A channel's entry equal to its own index filters the channel out.
bool Listed(const CGame& game, int channel) {
    if (channel < 0 || channel >= static_cast<int>(std::size(game.chatChannelShown))) {
        return false;
    }
    return game.chatChannelShown[channel] != channel;
}

bool AllButtonsListed(const CGame& game) {
    for (const ChannelButton& button : kButtons) {
        if (!Listed(game, button.channel)) return false;
    }
    return true;
}

const uint32_t* ColourOf(int channel) {
    for (const ChannelColour& row : kColours) {
        if (row.channel == channel) return &row.colour;
    }
    return nullptr;
}

int16_t ClampedView(int view) {
    return static_cast<int16_t>(view < 0 ? 0 : (view > kLastView ? kLastView : view));
}

// The rows from the 80 newest history lines whose channels are listed; lines without text take
// no row.
void RebuildRows(CGame& game) {
    for (CChatHistoryLine& row : game.chatHistoryLines) row = CChatHistoryLine{};
    int next = 0;
    for (int k = 0; k < kLines; ++k) {
        const CMsg* const line = game.chatHistory[static_cast<size_t>(k)].get();
        if (line == nullptr || line->text[0] == '\0' || !Listed(game, line->time)) continue;
        CChatHistoryLine& row = game.chatHistoryLines[next];
        row.index = static_cast<int16_t>(next);
        std::memcpy(row.text, line->text.get(), strnlen(line->text.get(), sizeof row.text - 1));
        row.channel = line->time;
        ++next;
    }
}

// The scroll column, where the held left button scrolls the lines: a press anywhere in it holds
// the scroll bar, so the box stays put while the lines follow the pointer.
constexpr int kColumnLeft = 336;
constexpr int kColumnRight = 361;
constexpr int kColumnTop = 19;
constexpr int kColumnBottom = 162;

bool OnScrollColumn(int mx, int my) {
    return InsideBox(mx, my, kColumnLeft, kColumnTop, kColumnRight, kColumnBottom);
}

// The left button held on the scroll column: on the bar it sets the view where the mouse is,
// above the bar the oldest lines, below it the newest.
void DragThumb(CDialogBox& box, int mouseX, int mouseY) {
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (!OnScrollColumn(mx, my)) return;
    if (my >= 28 && my <= 140) {
        box.view = ClampedView(kLastView - (my - 28) * kLastView / kThumbTravel);
    } else if (my >= 19 && my <= 27) {
        box.view = kLastView;
    } else {
        box.view = 0;
    }
}

// The framed, darkened background at (x, y): drawn twice, so that the inside is darker than
// other dialogs.
void DrawChatHistoryShade(CGame& game, int x, int y) {
    game.DrawDialogShade(x, y, DLG_CHAT_HISTORY);
    game.DrawDialogShade(x, y, DLG_CHAT_HISTORY);
}

}  // namespace

void DlgChatHistoryDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_CHAT_HISTORY];
    const int x = box.x;
    const int y = box.y;
    DrawChatHistoryShade(game, x, y);
    game.DrawCenteredTitle(x, x + box.width, y + 5, "Chat History", kWhite);

    for (const ChannelButton& button : kButtons) {
        const bool listed = Listed(game, button.channel);
        game.DrawShadowedText(x + button.labelX, y + kButtonsY, button.label,
                              listed ? kGreen : kRed);
    }
    if (AllButtonsListed(game)) {
        game.DrawShadowedText(x + 305, y + kButtonsY, "None", kGreen);
    } else {
        game.DrawShadowedText(x + 311, y + kButtonsY, "All", kGreen);
    }

    const bool topmost = game.TopmostDialog() == DLG_CHAT_HISTORY;
    if (wheel != 0 && topmost) {
        box.view = ClampedView(box.view + wheel / kWheelPerLine);
        ConsumeWheel(game);
    }
    box.view = ClampedView(box.view);
    game.DrawInterfaceSprite(kThumbSprite, x + kThumbX,
                             y + kThumbBottom - box.view * kThumbTravel / kLastView, BOX_LIST_THUMB,
                             0, 0);

    RebuildRows(game);
    for (int j = 0; j < kRows; ++j) {
        const CChatHistoryLine& row = game.chatHistoryLines[box.view + j];
        const uint32_t* const colour = row.index == kEmptyRow ? nullptr : ColourOf(row.channel);
        if (colour != nullptr) game.DrawText(x + 25, y + 130 - kRowHeight * j, row.text, *colour);
    }

    if (leftButton != 0 && topmost) {
        DragThumb(box, mouseX, mouseY);
    } else {
        box.scrollDragging = 0;
    }
    game.chatAllShown = AllButtonsListed(game) ? 1 : 0;
}

void DlgChatHistoryClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CHAT_HISTORY];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (my < kButtonsTop || my > kButtonsBottom) return;
    for (const ChannelButton& button : kButtons) {
        if (mx < button.clickLeft || mx > button.clickRight) continue;
        int16_t& shown = game.chatChannelShown[button.channel];
        shown = shown == button.channel ? kListed : static_cast<int16_t>(button.channel);
        return;
    }
    if (mx >= kAllClickLeft && mx <= kAllClickRight) {
        for (int16_t i = 0; i < static_cast<int16_t>(std::size(game.chatChannelShown)); ++i) {
            game.chatChannelShown[i] = game.chatAllShown == 1 ? i : kListed;
        }
    }
}

namespace {

bool ThumbArea(const CGame&, const CDialogBox&, int x, int y) {
    return OnScrollColumn(x, y);
}

}  // namespace

extern const DialogRow kDlgChatHistoryRow = {
    .id = DLG_CHAT_HISTORY,
    .draw = DlgChatHistoryDraw,
    .click = DlgChatHistoryClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .onScrollThumb = ThumbArea,
};

void ToggleChatHistory(CGame& game) {
    ToggleDialog(game, DLG_CHAT_HISTORY);
}

bool ChatHistorySenderAt(const CGame& game, int mouseX, int mouseY,
                         char (&sender)[kChatSenderChars + 1], bool& onLine) {
    onLine = false;
    if (game.dialogOpen[DLG_CHAT_HISTORY] == 0) return false;
    const CDialogBox& box = game.dialogs[DLG_CHAT_HISTORY];
    if (mouseX < box.x + 20 || mouseX > box.x + 360 || mouseY < box.y + 39 ||
        mouseY > box.y + 143) {
        return false;
    }
    onLine = true;
    // The rows are those the dialog shows: its listed lines, row 0 at the bottom.
    const int row = (box.y + 143 - mouseY) / kRowHeight;
    int index = std::max(0, box.view + row);
    const auto empty = [&](int i) {
        return i >= kLines || game.chatHistoryLines[i].channel == kEmptyRow;
    };
    if (empty(index)) return false;
    // A wrapped line continues with a blank: its sender is on the line above it.
    if (game.chatHistoryLines[index].text[0] == ' ') {
        ++index;
        if (empty(index)) return false;
    }
    const char* const text = game.chatHistoryLines[index].text;
    const size_t length = std::strcspn(text, ":");
    if (length == 0 || length > kChatSenderChars) return false;
    std::memcpy(sender, text, length);
    sender[length] = '\0';
    return true;
}
