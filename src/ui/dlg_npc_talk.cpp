// The NPC talk dialog (DLG_NPC_TALK): what a town NPC says, from a content file.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// The talk that keeps the lines already loaded, the one of the quest and prize notices, and
// the magic shop's page that the server hears closing.
constexpr int kKeepLines = 100;
constexpr int kNoticeTalk = 241;
constexpr int kMagicTalkPage = 500;

// The talk of value1 is content file value1 + 20.
int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    if (value1 == kKeepLines) return kOpenGoesOn;
    box.view = 0;
    if (value1 == kNoticeTalk) {
        box.values[0] = -1;
        box.mode = 0;
        box.values[1] = value2;
        return kOpenGoesOn;
    }
    box.mode = static_cast<int16_t>(mode);
    box.values[1] = value1 + 20;
    box.values[0] = game.LoadNpcTalkContents(value1 + 20);
    return kOpenGoesOn;
}

void CleanUp(CGame& game, CDialogBox& box) {
    if (box.values[1] == kMagicTalkPage) {
        game.SendGameMessage(MSG_COMMON_COMMAND, CMD_MAGIC_TALK_CLOSED, 0, 0, 0, 0, nullptr, 0);
    }
}

}  // namespace

// placeholder: the talk's drawing and clicks come with the notice and text dialogs.
extern const DialogRow kDlgNpcTalkRow = {
    .id = DLG_NPC_TALK,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = ListScrollThumb,
};
