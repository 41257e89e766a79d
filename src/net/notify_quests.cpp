// The city hall's quest family: the hunting quests (a slot's status, progress, cancellation
// and completion, an offer whose lines the NPC talk dialog shows under its accept and decline
// buttons).
#include "net/notify_quests.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "net/notify_common.h"
#include "net/notify_social.h"
#include "ui/ui.h"
#include "ui_town/town_records.h"
#include "ui_town/ui_town.h"

namespace {

constexpr int kQuestSlots = 3;
constexpr int kQuestRecords = 500;
constexpr int kLastContributionQuest = 100;

constexpr int16_t kOfferSlay = 1;
constexpr int16_t kOfferObserve = 7;
constexpr int16_t kOfferOperationPlan = 10;
constexpr int16_t kOfferSpecial = 100;
// The talk text of the special offer, and the talk mode with accept and decline.
constexpr int kSpecialOfferTalk = 21;
constexpr int kTalkOfferMode = 1;

// The offer's map field starts behind 20 unread bytes.
constexpr size_t kOfferMapOffset = 46;

bool Anywhere(const char* map) {
    return std::strncmp(map, "NONE", 4) == 0;
}

// Appends the offer's lines from the talk dialog's line count on; lines past the talk's 300
// entries are dropped by SetNpcTalkLine.
class TalkLines {
  public:
    TalkLines(CGame& game, int32_t first) : game_(game), next_(first) {}
    void Add(const char* text) { SetNpcTalkLine(game_, next_++, text); }
    void Addf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[128];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        Add(line);
    }

  private:
    CGame& game_;
    int32_t next_;
};

}  // namespace

void OnNotifyQuestStatus(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    CQuestStatus status;
    status.clientType = static_cast<int16_t>(ReadU16(c));
    status.reward = static_cast<int16_t>(ReadU16(c));
    status.targetType = static_cast<int16_t>(ReadU16(c));
    status.targetCount = ReadI32(c);
    status.x = static_cast<int16_t>(ReadU16(c));
    status.y = static_cast<int16_t>(ReadU16(c));
    status.range = static_cast<int16_t>(ReadU16(c));
    status.spareValue = ReadI16(c);
    GetBytes(c, status.mapName, 20);
    // A slot the table does not have is ignored.
    if (c.IsShort() || slot < 0 || slot >= kQuestSlots) return;
    status.kind = static_cast<int16_t>(slot + 1);
    SetQuestStatus(game, slot, status);
}

void OnNotifyQuestOffer(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t type = ReadI16(c);
    const uint16_t number = ReadU16(c);
    const int16_t handedOn = ReadI16(c);
    const int16_t contribution = ReadI16(c);
    const int16_t target = static_cast<int16_t>(ReadU16(c));
    const int32_t count = ReadI32(c);
    const int16_t x = ReadI16(c);
    const int16_t y = ReadI16(c);
    const int16_t range = ReadI16(c);
    MessageCursor at = CursorAt(message, length, kOfferMapOffset);
    char map[21] = {};
    GetBytes(at, map, 20);
    if (c.IsShort() || at.IsShort()) return;

    // The offer is a talk of its own, as a prize is: a talk still open (an NPC's page, a prize,
    // an earlier offer) closes, so that the offer opens afresh with its own page and its Accept
    // and Decline instead of being written under the open one.
    game.CloseDialogBox(DLG_NPC_TALK);
    if (type == kOfferSpecial) {
        ShowNpcTalkPage(game, kTalkOfferMode, kSpecialOfferTalk);
        game.OpenDialogBox(DLG_NPC_TALK, kTalkOfferMode, 1, kOfferSpecial, nullptr);
    } else {
        game.OpenDialogBox(DLG_NPC_TALK, kTalkOfferMode, type, handedOn, nullptr);
    }
    if (number < 1 || number > kQuestRecords) return;

    // A talk page that did not load leaves the offer to start the talk.
    const int32_t loaded = NpcTalkNoticeStart(game);
    // Lines a longer talk left past the page are not the offer's.
    ClearNpcTalkLinesFrom(game, loaded);
    TalkLines lines(game, loaded);
    lines.Add("  ");
    MapDisplayName mapName = {};
    game.GetMapDisplayName(map, mapName);
    if (type == kOfferSlay || type == kOfferObserve || type == kOfferSpecial) {
        if (type == kOfferObserve) {
            lines.Add("Objective: Observe the enemy");
        } else {
            NpcName monster = {};
            game.NpcDisplayName(target, monster);
            lines.Addf("Objective: slay %d %s", count, monster);
        }
        if (Anywhere(map)) {
            lines.Add("Location : Anywhere");
        } else {
            lines.Addf("Map : %s", mapName);
            if (x != 0) lines.Addf("Position: %d,%d within %d blocks", x, y, range);
            if (number <= kLastContributionQuest) {
                lines.Addf(
                    type == kOfferObserve ? "Contribution: %dPoints" : "Contribution:%dPoints",
                    contribution);
            } else {
                lines.Addf("Item Reward: %s", QuestRewardText(game, number));
            }
        }
        lines.Add("  ");
        lines.Add("I will appreciate it if you succeed.");
        lines.Add("So, would you?");
        lines.Add("  ");
    } else if (type == kOfferOperationPlan) {
        lines.Add("Operation plan: Enemy rear invasion");
        lines.Add("Direct teleport to enemy's rear region");
        lines.Add("and try to destroy the main facilities");
        lines.Add("or a mission of making guerila tactics");
        lines.Add("to obstruct their actions");
        lines.Add(" ");
        if (Anywhere(map)) {
            lines.Add("Teleport destination: presuposition unknown");
        } else {
            lines.Addf("Teleport destination: %s", mapName);
        }
        lines.Add("  ");
        lines.Add("Would you try this quest?");
        lines.Add("  ");
    }
}

void OnNotifyQuestCancelled(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    if (c.IsShort() || slot < 0 || slot >= kQuestSlots) return;
    CancelQuest(game, slot);
    game.CloseDialogBox(DLG_QUEST);
    game.OpenDialogBox(DLG_QUEST, 5, 0, 0, nullptr);
}

void OnNotifyQuestCompleted(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    if (c.IsShort() || slot < 0 || slot >= kQuestSlots) return;
    CompleteQuest(game, slot);
    ShowQuestDetails(game, slot);
    PlayFanfare(game);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
    AddNotice(game, "Congratulations! You completed your quest!");
}

void OnNotifyQuestProgress(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const int32_t count = ReadI32(c);
    if (c.IsShort() || slot < 0 || slot >= kQuestSlots) return;
    SetQuestProgress(game, slot, count);
    if (count == 0) NoticeLine(game, "Quest Terminada!", kEventLineQuestDone);
}
