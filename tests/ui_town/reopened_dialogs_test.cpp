// A dialog that a server message opens while it is open shows what the same message shows on the
// dialog closed: the opening's set-up runs, or the message clears what the set-up would. Each row
// plays the same messages to two games; in the second the dialog is closed before the last.
#include "reopened_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "kit/dialog_ids.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using fuzz_support::ReopenDifference;
using fuzz_support::ShowDialog;
using fuzz_support::ShownDialog;
using test_support::MessageBytes;

// The start of each message below. The builders then append their fields in the order the message
// carries them, and a field of the wrong width would shift those after it.
MessageBytes Notice(uint16_t code) {
    return MessageBytes(MSG_NOTIFY, code);
}
// A slay offer of type 1 for 12 of target type 10. The number chooses the reward, 100 for
// contribution and 101 for an item, and the map decides whether a place is shown.
MessageBytes Offer(int number, const char* map) {
    MessageBytes m = Notice(NOTIFY_QUEST_OFFER);
    m.U16(1).U16(static_cast<uint32_t>(number)).U16(0).U16(25).U16(10).U32(12).U16(30).U16(40);
    return m.U16(6).Zeros(20).Text(map, 20);
}
// The name is a field of 20 bytes, and the two amounts after it take four bytes each, unlike the
// two-byte numbers before it.
MessageBytes Prize(int slot, int text, int kind, const char* name, int32_t amount,
                   int32_t contribution) {
    MessageBytes m = Notice(NOTIFY_PRIZE);
    m.U16(static_cast<uint32_t>(slot)).U16(static_cast<uint32_t>(text));
    m.U16(static_cast<uint32_t>(kind)).Text(name, 20);
    return m.U32(static_cast<uint32_t>(amount)).U32(static_cast<uint32_t>(contribution));
}
// The target, its count, y and the range stay fixed; the cases vary what changes the details page,
// which is the slot, the reward, x and the map.
MessageBytes Status(int slot, int reward, int x, const char* map) {
    MessageBytes m = Notice(NOTIFY_QUEST_STATUS);
    m.U16(static_cast<uint32_t>(slot)).U16(4).U16(static_cast<uint32_t>(reward)).U16(10).U32(30);
    return m.U16(static_cast<uint32_t>(x)).U16(20).U16(5).U16(0).Text(map, 20);
}
// Completion and cancellation both carry nothing but the slot, so one builder serves the two
// codes.
MessageBytes QuestEnd(uint16_t code, int slot) {
    return Notice(code).U16(static_cast<uint32_t>(slot));
}
MessageBytes Crusade(int running, int duty) {
    MessageBytes m = Notice(NOTIFY_CRUSADE_STATE);
    return m.U32(static_cast<uint32_t>(running)).U32(static_cast<uint32_t>(duty)).U32(0).U32(0);
}
MessageBytes Fishing(int fish, const char* name) {
    return Notice(NOTIFY_FISHING_STARTED)
        .U16(static_cast<uint32_t>(fish))
        .U16(1)
        .U16(2)
        .Text(name, 20);
}

// A game of the dialog tests with the talk pages the offers and prizes load (two lines each) and
// a quest's reward text.
void Prepare(DialogFixture& f) {
    // Both games of a case go through this same preparation, so a difference found later comes
    // from the messages and not from the set-up.
    f.game().display.Init(true, false, false);  // a surface for the texts
    for (const char* page : {"contents/contents21.txt", "contents/contents131.txt",
                             "contents/contents132.txt", "contents/contents152.txt"}) {
        f.tree().Write(page, "Greetings.\nA task for you.\n");
    }
    std::snprintf(f.game().questRecords[101].rewardText,
                  sizeof f.game().questRecords[101].rewardText, "Giant Sword");
}

// Goes through the general dispatch, which picks the handler by the code in the message.
void Play(CGame& game, const MessageBytes& m) {
    DispatchNotification(game, m.data(), static_cast<uint32_t>(m.size()));
}

TEST(ReopenedDialogs, ShowWhatAFreshOpeningShows) {
    struct Case {
        const char* name;
        int dialog;
        std::vector<MessageBytes> before;  // the last of them leaves the dialog open
        MessageBytes message;
    };
    // Messages used by more than one case. The two slots differ in reward, map and position, so
    // the details of one cannot pass for those of the other.
    const MessageBytes experience = Prize(0, 1, 1, "Reward", 300, 40);
    const MessageBytes gold = Prize(1, 2, 1, "Gold", 5000, 20);
    const MessageBytes slot0 = Status(0, 15, 50, "NONE");
    const MessageBytes slot2 = Status(2, 101, 0, "aresden");
    // The earlier message and the last one are chosen to show different things. An offer with
    // contribution and no place, for example, is followed by one with an item and a map, so
    // anything left from the first makes the two games differ.
    const std::vector<Case> cases = {
        {"a prize over a quest offer", DLG_NPC_TALK, {Offer(100, "aresden")}, experience},
        {"a prize over an offer of an item", DLG_NPC_TALK, {Offer(101, "aresden")}, gold},
        {"a prize of another kind over an offer",
         DLG_NPC_TALK,
         {Offer(100, "NONE")},
         Prize(1, 12, 2, "", 0, 20)},
        {"a prize over a prize", DLG_NPC_TALK, {gold}, experience},
        {"an offer over a prize's talk",
         DLG_NPC_TALK,
         {Prize(1, 12, 2, "", 0, 20)},
         Offer(101, "aresden")},
        {"an offer over an offer", DLG_NPC_TALK, {Offer(100, "NONE")}, Offer(101, "aresden")},
        {"a completion over another's details",
         DLG_QUEST,
         {slot0, slot2, QuestEnd(NOTIFY_QUEST_COMPLETED, 2)},
         QuestEnd(NOTIFY_QUEST_COMPLETED, 0)},
        {"a completion over a cancellation",
         DLG_QUEST,
         {slot0, slot2, QuestEnd(NOTIFY_QUEST_CANCELLED, 2)},
         QuestEnd(NOTIFY_QUEST_COMPLETED, 0)},
        {"a cancellation over a completion",
         DLG_QUEST,
         {slot0, slot2, QuestEnd(NOTIFY_QUEST_COMPLETED, 0)},
         QuestEnd(NOTIFY_QUEST_CANCELLED, 2)},
        {"a duty given over the duty choice", DLG_CRUSADE_DUTY, {Crusade(1, 0)}, Crusade(1, 2)},
        {"a duty changed over the duty shown", DLG_CRUSADE_DUTY, {Crusade(1, 1)}, Crusade(1, 3)},
        {"fishing again over fishing", DLG_FISHING, {Fishing(3, "Carp")}, Fishing(5, "Salmon")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two new games for each case, so nothing carries over from the case before.
        DialogFixture open;
        DialogFixture closed;
        for (DialogFixture* f : {&open, &closed}) {
            Prepare(*f);
            for (const MessageBytes& m : c.before) Play(f->game(), m);
        }
        // The condition the case stands on: had the earlier messages not opened the dialog, both
        // games would start with it closed and the comparison would prove nothing.
        ASSERT_EQ(open.game().dialogOpen[c.dialog], 1);
        // The one step in which the two games differ.
        closed.game().CloseDialogBox(c.dialog);
        Play(open.game(), c.message);
        Play(closed.game(), c.message);
        const ShownDialog fresh = ShowDialog(closed.game(), c.dialog);
        // Needed because two closed dialogs could compare as equal, and the case would pass
        // without showing anything.
        ASSERT_TRUE(fresh.open);
        // The comparison gives its finding as text, empty when the dialogs match, so a failure
        // prints what differs.
        EXPECT_EQ(ReopenDifference(c.dialog, ShowDialog(open.game(), c.dialog), fresh), "");
    }
}

}  // namespace
