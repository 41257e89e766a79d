// The rows of the player dialogs still to be built, and of the ids that have no dialog: their
// layout, set-up and clean-up, how they are pressed and closed, and stand-in handlers.
#include <cstring>

#include "core/game.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"

namespace {

constexpr DialogLayout kMagicLayout = {258, 328, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kIntWarningLayout = {310, 170, {{320, 260}, {320, 260}, {320, 260}}};
constexpr DialogLayout kGuideMapLayout = {128, 128, {{512, 0}, {672, 0}, {896, 0}}};
constexpr DialogLayout kChatHistoryLayout = {364, 162, {{135, 273}, {205, 380}, {320, 540}}};
constexpr DialogLayout kSkillsLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kSystemMenuLayout = {269, 103, {{360, 320}, {510, 430}, {755, 600}}};
constexpr DialogLayout kFishingLayout = {263, 100, {{193, 241}, {193, 241}, {193, 241}}};
constexpr DialogLayout kHelpMenuLayout = {258, 339, {{358, 65}, {358, 65}, {358, 65}}};
constexpr DialogLayout kSlatesLayout = {258, 339, {{100, 60}, {100, 60}, {100, 60}}};

bool ChatHistoryThumb(const CDialogBox&, int x, int y) {
    return InsideBox(x, y, 340, 22, 360, 138);
}

int FishingSetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    box.values[0] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[1] = value2;
    game.skillInUse = 1;
    return kOpenGoesOn;
}

void FishingCleanUp(CGame& game, CDialogBox&) {
    game.skillInUse = 0;
}

// The slates dialog takes its four slates from the bag; other item dialogs close first.
int SlatesSetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.width = 180;
    box.height = 183;
    box.view = 0;
    box.mode = static_cast<int16_t>(mode);
    for (int i = 0; i < 6; ++i) box.values[i] = -1;
    box.text[0] = box.text[1] = box.text[4] = 0;
    for (const int id : {DLG_QUANTITY, DLG_NPC_MENU, DLG_SELL_CONFIRM, DLG_MANUFACTURE}) {
        game.CloseDialogBox(id);
    }
    return kOpenGoesOn;
}

void SlatesCleanUp(CGame& game, CDialogBox& box) {
    for (int i = 0; i < 4; ++i) FreeBagSlot(game, box.values[i]);
    std::memset(box.text, 0, sizeof box.text);
    for (int i = 0; i < 6; ++i) box.values[i] = -1;
    for (int i = 8; i < 14; ++i) box.values[i] = -1;
    box.values[14] = 0;
    box.values[15] = 0;
}

}  // namespace

// placeholder: the magic dialog comes with its issue. It opens without a set-up.
extern const DialogRow kDlgMagicRow = {
    .id = DLG_MAGIC,
    .draw = PendingDraw,
    .click = PendingClick,
    .press = PendingPress,
    .layout = &kMagicLayout,
};

// placeholder: the INT warning comes with the notice dialogs. The majesty dialog opens it
// without a bag slot, so it frees none when it closes.
extern const DialogRow kDlgIntWarningRow = {
    .id = DLG_INT_WARNING,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = ViewTakesMode,
    .layout = &kIntWarningLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// No dialog is drawn for this id.
extern const DialogRow kDlgBattleAreaRow = RowWithoutDialog(DLG_BATTLE_AREA, false);

// placeholder: the guide map comes with its issue.
extern const DialogRow kDlgGuideMapRow = {
    .id = DLG_GUIDE_MAP,
    .draw = PendingDraw,
    .click = PendingClick,
    .doubleClick = PendingDoubleClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kGuideMapLayout,
};

// placeholder: the chat history comes with its issue.
extern const DialogRow kDlgChatHistoryRow = {
    .id = DLG_CHAT_HISTORY,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kChatHistoryLayout,
    .onScrollThumb = ChatHistoryThumb,
};

// placeholder: the skills dialog comes with its issue. It opens without a set-up.
extern const DialogRow kDlgSkillsRow = {
    .id = DLG_SKILLS,
    .draw = PendingDraw,
    .click = PendingClick,
    .layout = &kSkillsLayout,
    .onScrollThumb = ListScrollThumb,
};

// placeholder: the system menu comes with its issue. It opens without a set-up.
extern const DialogRow kDlgSystemMenuRow = {
    .id = DLG_SYSTEM_MENU,
    .draw = PendingDraw,
    .click = PendingClick,
    .layout = &kSystemMenuLayout,
};

// No dialog is drawn for this id.
extern const DialogRow kDlgAreaMapRow = RowWithoutDialog(DLG_AREA_MAP, false);

// placeholder: fishing comes with the system menu's issue.
extern const DialogRow kDlgFishingRow = {
    .id = DLG_FISHING,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = FishingSetUp,
    .cleanUp = FishingCleanUp,
    .layout = &kFishingLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// No dialog is drawn for this id.
extern const DialogRow kDlgShutdownNoticeRow = RowWithoutDialog(DLG_SHUTDOWN_NOTICE, false);

// placeholder: the help menu comes with the notice dialogs.
extern const DialogRow kDlgHelpMenuRow = {
    .id = DLG_HELP_MENU,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kHelpMenuLayout,
};

// placeholder: the slates come with the system menu's issue.
extern const DialogRow kDlgSlatesRow = {
    .id = DLG_SLATES,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .setUp = SlatesSetUp,
    .cleanUp = SlatesCleanUp,
    .layout = &kSlatesLayout,
};

// The reserved ids: no dialog is drawn for them; most are never dragged.
extern const DialogRow kDlgReserved29Row = RowWithoutDialog(DLG_RESERVED_29, true);
extern const DialogRow kDlgReserved51Row = RowWithoutDialog(DLG_RESERVED_51, false);
extern const DialogRow kDlgReserved62Row = RowWithoutDialog(DLG_RESERVED_62, true);
extern const DialogRow kDlgReserved63Row = RowWithoutDialog(DLG_RESERVED_63, true);
extern const DialogRow kDlgReserved64Row = RowWithoutDialog(DLG_RESERVED_64, true);
extern const DialogRow kDlgReserved65Row = RowWithoutDialog(DLG_RESERVED_65, true);
extern const DialogRow kDlgReserved66Row = RowWithoutDialog(DLG_RESERVED_66, true);
extern const DialogRow kDlgReserved67Row = RowWithoutDialog(DLG_RESERVED_67, false);
extern const DialogRow kDlgReserved68Row = RowWithoutDialog(DLG_RESERVED_68, false);
extern const DialogRow kDlgReserved69Row = RowWithoutDialog(DLG_RESERVED_69, false);
extern const DialogRow kDlgReserved70Row = RowWithoutDialog(DLG_RESERVED_70, true);
extern const DialogRow kDlgReserved71Row = RowWithoutDialog(DLG_RESERVED_71, true);
