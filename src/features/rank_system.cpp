// The rank system: the server's rank messages (the player's rank values, the candy keys, the
// ranks of the players nearby), the lookups the name plates and chat balloons use, and the rank
// dialog (DLG_RANK_STATS), where rank points become four stat bonuses of at most 30 each.
#include <cstdio>

#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "features/rank_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sound.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "world/world.h"

namespace {

// Columns and rows as first and last pixel, both included.
struct Span {
    int from, to;
};

constexpr DialogLayout kLayout = {258, 272, {{0, 0}, {0, 0}, {0, 0}}};

// The size of one record on the wire: a 32-bit object id and three 16-bit values, 4 + 2 + 2 + 2.
// It must change together with ReadRankRecord. With a count of 5 but only 34 bytes left, three
// records are taken.
constexpr size_t kRankRecordBytes = 10;
constexpr int kBannerSeconds = 5;
constexpr int kRankUpSound = 21;

constexpr int kBackgroundSprite = 98;
constexpr int kBackgroundFrame = 0;
constexpr int kStepSprite = SPRITE_DIALOG_PARTS;
constexpr int kRaiseLitFrame = 5;
constexpr int kLowerLitFrame = 6;
constexpr int16_t kMostPerBonus = 30;

// Both columns are relative to the dialog and do not overlap, so one mouse position can never both
// raise and lower.
constexpr Span kRaise = {167, 177};
constexpr Span kLower = {182, 192};
// Relative to the dialog: the mouse may lie on the edges of the Cancel button, but must lie
// strictly between the top and bottom of the OK button.
constexpr Span kOkButton = {154, 228};
constexpr Span kCancelButton = {35, 109};
constexpr int kButtonTop = 225;
constexpr int kButtonBottom = 245;
// Below this the step columns take no click.
constexpr int kStepColumnsEnd = 272;

struct BonusRow {
    int textTop;
    Span arrows;  // the rows' raise and lower areas, top to bottom
    const char* label;
    // The working value the row shows and changes. Drawing and clicking both reach it through this
    // pointer, so a row needs no code of its own.
    int16_t FeaturesState::*setting;
};
// The arrow areas of different rows do not overlap, so at most one row answers a click. For
// Strength the raise area is x 167 to 177 and y 130 to 136.
constexpr BonusRow kRows[] = {
    {127, {130, 136}, "Strength", &FeaturesState::rankAllocStr},
    {147, {149, 155}, "Dexterity", &FeaturesState::rankAllocDex},
    {167, {168, 174}, "Intelligence", &FeaturesState::rankAllocInt},
    {187, {187, 193}, "Magic", &FeaturesState::rankAllocMag},
};

bool OnArrow(int mx, int my, const BonusRow& row, const Span& column) {
    return InsideBox(mx, my, column.from, row.arrows.from, column.to, row.arrows.to);
}
bool OnOk(int mx, int my) {
    return mx >= kOkButton.from && mx <= kOkButton.to && my > kButtonTop && my < kButtonBottom;
}
bool OnCancel(int mx, int my) {
    return InsideBox(mx, my, kCancelButton.from, kButtonTop, kCancelButton.to, kButtonBottom);
}

// A linear search in which the first entry with the id wins. The pointer leads into nearbyRanks,
// so it must not be kept past the next OnMsgPlayerRanks, which clears and refills that list.
const CPlayerRankEntry* FindEntry(const CGame& game, int32_t objectId) {
    for (const CPlayerRankEntry& entry : game.nearbyRanks) {
        if (entry.objectId == objectId) return &entry;
    }
    return nullptr;
}

// The reads follow the order of the fields in the message. There is no check for a short message
// here: the caller first limits the number of records to those present.
CPlayerRankEntry ReadRankRecord(MessageCursor& c) {
    CPlayerRankEntry entry;
    entry.objectId = ReadI32(c);
    entry.rank = ReadI16(c);
    entry.level = ReadI16(c);
    entry.rebirthLevel = ReadI16(c);
    return entry;
}

// A candy key's switch: one 16-bit value.
void SwitchCandyKey(CGame& game, const uint8_t* body, uint32_t length, bool red) {
    MessageCursor c(body, length);
    const int16_t value = ReadI16(c);
    // A body too short for the value leaves the key as it was.
    if (!c.IsShort()) SetCandyKey(game, red, value);
}

// Only the total of points is copied into the box. The four working settings and the points left
// come from StartRankStats, not from opening the dialog.
int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.values[0] = game.rankPoints;
    return kOpenGoesOn;
}

// Fits the dialog table's draw signature, whose last two arguments this dialog does not need.
void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgRankStatsDraw(game, mouseX, mouseY);
}

}  // namespace

// ---- Server messages ----

void OnMsgPlayerRanks(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t count = ReadI32(c);
    // Checked before the clear, so a message without a full count leaves the earlier list in
    // place.
    if (c.IsShort()) return;
    // Each message replaces the whole list instead of adding to it; a count of zero or less
    // therefore leaves it empty.
    game.nearbyRanks.clear();
    if (count <= 0) return;
    // Only the whole records the message holds.
    const size_t records = RecordsPresent(count, c, kRankRecordBytes);
    while (game.nearbyRanks.size() < records) game.nearbyRanks.push_back(ReadRankRecord(c));
}

void OnMsgRankStatus(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    // STR, DEX, INT and MAG bonuses, then the rank level.
    int16_t shorts[5] = {};
    for (int16_t& value : shorts) value = ReadI16(c);
    int32_t points = 0;
    int32_t experience = 0;
    points = ReadI32(c);
    experience = ReadI32(c);
    // Everything is read into locals first, 5 x 2 + 2 x 4 = 18 bytes, so a shorter message changes
    // none of the player's values.
    if (c.IsShort()) return;
    SetRankBonuses(game, shorts[0], shorts[1], shorts[2], shorts[3]);
    game.rankLevel = shorts[4];
    game.rankPoints = points;
    game.rankExperience = experience;
}

// Sets the level and the points only; the bonuses and the experience keep their values. A short
// message gives neither banner nor sound.
void OnMsgRankLevelUp(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    int16_t level = 0;
    int32_t points = 0;
    level = ReadI16(c);
    points = ReadI32(c);
    if (c.IsShort()) return;
    game.rankLevel = level;
    game.rankPoints = points;
    game.ShowBanner("The rank level has been increased!", kBannerSeconds);
    game.PlaySoundEffect(SOUND_CHARACTER, kRankUpSound, 0, 0);
}

void OnMsgRankValues(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    int32_t values[2] = {};  // the experience and the second value
    for (int32_t& value : values) value = ReadI32(c);
    if (c.IsShort()) return;
    game.rankExperience = values[0];
    game.rankValue2 = values[1];
}

void OnMsgEnableRedCandyKey(CGame& game, const uint8_t* body, uint32_t length) {
    SwitchCandyKey(game, body, length, true);
}

void OnMsgEnableBlueCandyKey(CGame& game, const uint8_t* body, uint32_t length) {
    SwitchCandyKey(game, body, length, false);
}

// ---- Lookups of the players nearby ----

int16_t CGame::FindPlayerRank(int32_t objectId) const {
    // A player who is not listed gets 0, which the caller cannot tell from a listed rank of 0.
    const CPlayerRankEntry* entry = FindEntry(*this, objectId);
    return entry != nullptr ? entry->rank : 0;
}

// When the player is not listed, both outputs are left untouched, so the caller must give them
// their defaults beforehand.
void CGame::FindPlayerLevelInfo(int32_t objectId, int& level, int& rebirthLevel) const {
    const CPlayerRankEntry* entry = FindEntry(*this, objectId);
    if (entry == nullptr) return;
    level = entry->level;
    rebirthLevel = entry->rebirthLevel;
}

// ---- The rank dialog ----

void StartRankStats(CGame& game) {
    // Fills the working copy that the dialog edits from the bonuses last set. Clicks change only
    // this copy, so the real bonuses stay as they are while the player tries out settings.
    game.rankAllocStr = game.rankBonusStr;
    game.rankAllocDex = game.rankBonusDex;
    game.rankAllocInt = game.rankBonusInt;
    game.rankAllocMag = game.rankBonusMag;
    game.rankPointsLeft = static_cast<int16_t>(game.rankPoints);
}

void DlgRankStatsDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RANK_STATS];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(kBackgroundSprite, x, y, kBackgroundFrame, 0, 0);
    const int mx = mouseX - x;
    const int my = mouseY - y;
    game.DrawCenteredText(x, x + box.width, y + 45, "When Rank up, your specific stats", kBlack);
    game.DrawCenteredText(x, x + box.width, y + 60, "will be increased by setting.", kBlack);
    game.DrawText(x + 48, y + 96, "Rank Point left:", kNearBlack);
    char number[16];
    std::snprintf(number, sizeof number, "%d", game.rankPointsLeft);
    // White while there are points to spend, dark once none are left.
    game.DrawText(x + 139, y + 97, number, game.rankPointsLeft > 0 ? kWhite : kNearBlack);
    CSprite* const steps = game.SpriteAt(kStepSprite);
    for (const BonusRow& row : kRows) {
        game.DrawText(x + 51, y + row.textTop, row.label, kNearBlack);
        std::snprintf(number, sizeof number, "%d", game.*row.setting);
        game.DrawText(x + 140, y + row.textTop, number, kNearBlack);
        // Without the arrow sprite the labels and numbers are still drawn; only the lit arrows are
        // left out.
        if (steps == nullptr) continue;
        // An arrow is drawn only while the mouse is over it, at the top left corner of the same
        // area that takes the click.
        if (OnArrow(mx, my, row, kRaise)) {
            steps->DrawAdditive(x + kRaise.from, y + row.arrows.from, kRaiseLitFrame,
                                game.drawTime);
        }
        if (OnArrow(mx, my, row, kLower)) {
            steps->DrawAdditive(x + kLower.from, y + row.arrows.from, kLowerLitFrame,
                                game.drawTime);
        }
    }
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kOkButton.from, y + kButtonTop,
                             ButtonFrame(BUTTON_OK, OnOk(mx, my)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kCancelButton.from, y + kButtonTop,
                             ButtonFrame(BUTTON_CANCEL, OnCancel(mx, my)), 0, 0);
}

// Moves points between the points left and the four settings, then sends the result on OK. Each
// step takes from one side what it gives the other, so their sum stays the same: a setting of 5
// with 3 points left becomes 6 with 2.
void DlgRankStatsClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RANK_STATS];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    // The limit equals the dialog's height, so clicks on the buttons pass through here too, match
    // no arrow and go on below. With a total of zero points even the lower arrows do nothing.
    if (my <= kStepColumnsEnd && game.rankPoints != 0) {
        for (const BonusRow& row : kRows) {
            int16_t& setting = game.*row.setting;
            if (OnArrow(mx, my, row, kRaise) && game.rankPointsLeft != 0) {
                // A bonus already at 30 ends the click without a sound or a change.
                if (setting >= kMostPerBonus || game.rankPointsLeft <= 0) return;
                --game.rankPointsLeft;
                ++setting;
                PlayClickSound(game);
                return;
            }
            if (OnArrow(mx, my, row, kLower)) {
                if (setting <= 0) return;
                ++game.rankPointsLeft;
                --setting;
                PlayClickSound(game);
                return;
            }
        }
    }
    // OK does nothing without rank points, not even close the dialog. All four settings go out
    // together, and the bonuses themselves are not changed here; OnMsgRankStatus sets them.
    if (OnOk(mx, my) && game.rankPoints > 0) {
        SendRankStatsChange(game, game.rankAllocStr, game.rankAllocDex, game.rankAllocInt,
                            game.rankAllocMag);
        PlayClickSound(game);
        game.CloseDialogBox(DLG_RANK_STATS);
        return;
    }
    // Cancel sends nothing and keeps the settings.
    if (OnCancel(mx, my)) game.CloseDialogBox(DLG_RANK_STATS);
}

// The extern is needed because a const object at namespace scope is otherwise private to its
// source file, and the row could not be linked from elsewhere.
extern const DialogRow kDlgRankStatsRow = {
    .id = DLG_RANK_STATS,
    .draw = Draw,
    .click = DlgRankStatsClick,
    .setUp = SetUp,
    .layout = &kLayout,
    .opensBeside = DLG_CHARACTER,
};
