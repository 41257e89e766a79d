// Guilds, the party, whispers, friends, evaluations, quests and prizes, arena reservations and
// the server's texts, as the server tells them.
#include "net/notify_social.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "actors/actors.h"
#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_common.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

// Slots run from 0 to 14. The limit guards each member index the server sends and caps the name
// list of party kind 5.
constexpr int kPartyMembers = 15;
constexpr size_t kPartyNameRecord = 11;  // 10 characters and a separator
// The party's names follow the kind and two 16-bit words of the body.
constexpr size_t kPartyNamesOffset = kMessageHeaderSize + 6;
// Friend indices 0 to 18 are accepted; OnNotifyFriendState drops the others.
constexpr size_t kFriends = 19;
constexpr size_t kTextMax = 510;  // the longest text a notice carries, terminator included
// Shorter than kTextMax, so in a very long plain text an underscore at index 500 or later stays as
// it was sent.
constexpr size_t kUnderscoredChars = 500;

// Callers pass the signed byte they read, so a byte of 0xFF arrives as -1 and is refused, just as
// 15 is.
bool ValidPartyMember(int member) {
    return member >= 0 && member < kPartyMembers;
}

// DLG_PARTY opened (its own mode argument 0), then put on page `mode`.
void ShowParty(CGame& game, int16_t mode) {
    ShowPartyPage(game, mode);
}

bool IsPlayer(const CGame& game, const char* name) {
    return SameName(name, game.playerName);
}

// Changes the text in place and stops at the terminator or at `limit`, whichever comes first. The
// limit must not exceed the buffer's size.
void Underscores(char* text, size_t limit) {
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        if (text[i] == '_') text[i] = ' ';
    }
}

// The text that runs from offset 6 to its terminator or the message's end.
bool ReadText(const uint8_t* message, uint32_t length, char (&text)[kTextMax]) {
    // The shortness test comes before the text is read, so it concerns only where the text starts.
    // A text that lacks its terminator is still accepted, and one too long for the buffer is cut
    // by the size given to GetTerminatedText.
    MessageCursor c = CursorAt(message, length);
    if (c.IsShort()) return false;
    GetTerminatedText(c, text, sizeof text);
    return true;
}

// The party's kinds that read a name at +12 (10 bytes): join and withdraw.
void PartyNameKind(CGame& game, uint16_t a, const char* name, int16_t refusedMode, int32_t ownState,
                   int16_t ownMode, const char* otherLine) {
    // `a` is the outcome: 0 shows the refusal page without using the name, 1 means it was done,
    // and other values change nothing. When it was done, the party state and page change only if
    // the name is the player's own; for another's name there is just the notice. `otherLine`
    // serves as a printf format and must hold exactly one %s.
    if (a == 0) {
        ShowParty(game, refusedMode);
    } else if (a == 1) {
        if (IsPlayer(game, name)) {
            SetPartyState(game, ownState);
            ShowParty(game, ownMode);
        } else {
            AddNoticef(game, otherLine, name);
        }
    }
}

}  // namespace

void OnNotifyGuildMemberJoined(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // One byte more than the 10 that are read, which leaves room for a terminator. The other
    // 10-character names below are read the same way.
    char name[11];
    GetText(c, name, 10);
    // One test after the last read covers all the reads before it. It has to stay ahead of the
    // first notice or change, so that a cut message has no effect at all.
    if (c.IsShort()) return;
    AddNoticef(game, "%s has joined your guild.", name);
    // Names stored through OnNotifyGuildName before the change of membership may no longer hold,
    // so the whole cache is dropped.
    game.ClearGuildNameCache();
}

void OnNotifyGuildMemberLeft(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    // The player's own departure gives no notice here, but the cache below is cleared in both
    // cases.
    if (!IsPlayer(game, name)) {
        AddNoticef(game, "%s has withdrawn from our guild.", name);
    }
    game.ClearGuildNameCache();
}

void OnNotifyGuildMemberOnline(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t rank = ReadU8(c);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    // A list that is full takes no further member.
    AddGuildMemberOnline(game, rank, name);
}

void OnNotifyGuildName(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t rank = ReadI16(c);
    const int16_t entry = ReadI16(c);
    char name[21];
    GetText(c, name, 20);
    // `entry` comes from the server and picks the cache slot, so it is checked against both ends
    // before StoreGuildName gets it.
    if (c.IsShort() || entry < 0 || entry >= kGuildNameCacheSize) return;
    // Guild names arrive with underscores for blanks and are turned into display form before they
    // are stored, so readers of the cache need not convert them.
    Underscores(name, sizeof name);
    StoreGuildName(game, entry, rank, name);
}

void OnNotifyPartyMemberLocation(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t member = ReadI8(c);
    const int16_t x = ReadI16(c);
    const int16_t y = ReadI16(c);
    char map[13];
    GetText(c, map, 12);
    if (c.IsShort() || !ValidPartyMember(member)) return;
    SetPartyMemberPlace(game, member, x, y, map);
}

void OnNotifyPartyMemberHp(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t member = ReadI8(c);
    const int8_t percent = ReadI8(c);
    if (c.IsShort() || !ValidPartyMember(member)) return;
    SetPartyMemberHp(game, member, percent);
}

void OnNotifyPartyMemberName(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t member = ReadI8(c);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort() || !ValidPartyMember(member)) return;
    SetPartyMemberName(game, member, name);
}

void OnNotifyPartyInvitation(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    if (c.IsShort()) return;
    // The inviter's name is kept to what the dialog's text holds.
    char name[32];
    // Unlike the other names here, this one runs to its terminator instead of filling a fixed 10
    // bytes. The buffer size passed along cuts it.
    GetTerminatedText(c, name, sizeof name);
    ShowPartyInvitation(game, name);
}

void OnNotifyParty(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t kind = ReadI16(c);
    const uint16_t a = ReadU16(c);
    const uint16_t b = ReadU16(c);
    // Covers only the three leading words. The names have a cursor of their own, tested just in
    // the kinds that need them, so the other kinds may arrive without any name.
    if (c.IsShort()) return;
    char name[11] = {};
    MessageCursor names = CursorAt(message, length, kPartyNamesOffset);
    switch (kind) {
        case 1:
            // On success the old names go before the member list is requested, so no name from an
            // earlier party stands there while the answer is out. A refusal (0) shows the same
            // page as kind 7; other values do nothing.
            if (a == 1) {
                SetPartyState(game, 1);
                ShowParty(game, 8);
                ClearPartyNames(game);
                SendParty(game, PartyRequest::kListMembers, game.focusName);
            } else if (a == 0) {
                ShowParty(game, 9);
            }
            break;
        case 7:
            ShowParty(game, 9);
            break;
        case 2:
            // Neither `a` nor `b` matters here: the party state returns to 0 and the names go with
            // it.
            SetPartyState(game, 0);
            ShowParty(game, 10);
            ClearPartyNames(game);
            break;
        case 4:
            GetText(names, name, 10);
            // The name is needed only for outcome 1. A refusal without a name must still reach its
            // page, so it is not dropped as short.
            if (a == 1 && names.IsShort()) return;
            PartyNameKind(game, a, name, 9, 2, 8, "%s joined the party.");
            break;
        case 6:
            GetText(names, name, 10);
            if (a == 1 && names.IsShort()) return;
            // Same path as kind 4: if the player is the one who withdrew, the state falls to 0 and
            // page 6 is shown.
            PartyNameKind(game, a, name, 7, 0, 6, "%s withdrew from the party.");
            break;
        case 5: {
            // Cleared first, because the new list may be shorter than the old one and would
            // otherwise leave old names in the slots behind it.
            ClearPartyNames(game);
            // At most 15 names, and only those the message holds whole.
            int count = b < kPartyMembers ? b : kPartyMembers;
            // The added 1 allows for a last name without its separator. With 32 bytes left, (32 +
            // 1) / 11 gives 3 names; with 31 the third is incomplete and 32 / 11 gives 2.
            const size_t present = (names.Remaining() + 1) / kPartyNameRecord;
            if (static_cast<size_t>(count) > present) count = static_cast<int>(present);
            // Each name gets a fresh cursor at its own record, since reading 10 bytes would not
            // step over the separator. The third name (i = 2) starts 22 bytes behind the first.
            for (int i = 0; i < count; ++i) {
                MessageCursor record =
                    CursorAt(message, length, kPartyNamesOffset + kPartyNameRecord * i);
                char member[11];
                GetText(record, member, 10);
                SetPartyMemberName(game, i, member);
            }
            break;
        }
        // Empties the names and places but leaves the party state and the open page alone.
        case 8:
            ClearPartyNames(game);
            ClearPartyMemberPlaces(game);
            break;
        default:
            break;
    }
}

void OnNotifyWhisperMode(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    AddNoticef(game, "Whispering mode set with %s.", name);
    StartWhisperWith(game, name, game.frameTime);
}

void OnNotifyPlayerOnline(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    char map[11];
    GetText(c, map, 10);
    const uint16_t x = ReadU16(c);
    const uint16_t y = ReadU16(c);
    if (c.IsShort()) return;
    // An empty map name means the place is not told. The coordinates must be in the message even
    // then, because the test above covers them too.
    if (map[0] != '\0') {
        AddNoticef(game, "Player %s is connected to the %s(%d %d).", name, map, x, y);
    } else {
        AddNoticef(game, "Player %s is connected to the game server.", name);
    }
}

void OnNotifyPlayerOffline(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    AddNoticef(game, "Player %s is not connected to the game server", name);
}

void OnNotifyPlayerCount(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t count = ReadU16(c);
    if (c.IsShort()) return;
    AddNoticef(game, "Total players connected: %d.", count);
}

void OnNotifyFriendState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t index = ReadI8(c);
    const int8_t state = ReadI8(c);
    // The index is tested for below zero while still signed; only then is it cast for the
    // comparison with the unsigned kFriends.
    if (c.IsShort() || index < 0 || static_cast<size_t>(index) >= kFriends) return;
    SetFriendOnline(game, index, state);
}

void OnNotifyFriendOnline(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    MarkFriendOnline(game, name);
}

void OnNotifyChatPenalty(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t seconds = ReadU16(c);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    // The same message serves both sides: the player's own name means the penalty is theirs,
    // another name means they imposed it.
    if (IsPlayer(game, name)) {
        AddNoticef(game, "You got a penalty that you can't chat for %dseconds", seconds);
    } else {
        AddNoticef(game, "You gave %s a penalty that he can't chat for %dseconds.", name, seconds);
    }
}

void OnNotifyEvaluateRefused(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t value = ReadU16(c);
    if (c.IsShort()) return;
    // Zero is not a waiting time but the refusal for players who may not evaluate at all.
    if (value == 0) {
        AddNotice(game, "You must be a friendly citizen to evaluate other players.");
    } else {
        // The value counts steps of three seconds: 20 is shown as 60 seconds. The product is
        // computed as int, so even 65535 does not overflow.
        AddNoticef(game, "You can evaluate other players after %d seconds.", value * 3);
    }
}

void OnNotifyEvaluationGiven(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t good = ReadU8(c);
    char name[11];
    GetText(c, name, 10);
    const int16_t reputation = ReadI16(c);
    if (c.IsShort()) return;
    // The reputation in the message is the player's own, whether they gave or received the
    // evaluation, so it is stored before the cases part.
    SetPlayerValue(game, PlayerValue::kReputation, reputation);
    if (!IsPlayer(game, name)) {
        AddNoticef(
            game,
            good == 1 ? "You gave a good evaluation to %s!" : "You gave a bad evaluation to %s!",
            name);
    } else if (good == 1) {
        AddNotice(game, "Another player gave you a good evaluation.");
        game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
    } else {
        AddNotice(game, "");
    }
}

void OnNotifyPrize(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    const int16_t textNumber = ReadI16(c);
    const int16_t kind = ReadI16(c);
    char prize[21];
    GetText(c, prize, 20);
    const int32_t amount = ReadI32(c);
    const int32_t contribution = ReadI32(c);
    if (c.IsShort()) return;
    // Must be read before SetPlayerValue stores the new total; the contribution line further down
    // is worked out from the difference.
    const int32_t before = game.contribution;
    SetPlayerValue(game, PlayerValue::kContribution, contribution);
    // The prize is a talk of its own: one still open (a quest offer with its lines and its
    // Accept and Decline) closes, so that the prize's page opens afresh instead of being
    // written over part of it.
    game.CloseDialogBox(DLG_NPC_TALK);
    // Kinds other than 1 show just their talk page, with no prize lines, and leave the quest slot
    // as it is. Text number 3 opens page 123 here and page 113 for kind 1.
    if (kind != 1) {
        game.OpenDialogBox(DLG_NPC_TALK, 0, textNumber + 120, 0, nullptr);
        return;
    }
    ClearQuest(game, slot);
    game.OpenDialogBox(DLG_NPC_TALK, 0, textNumber + 110, 0, nullptr);
    // The entries at index 1 and 3 are filled in below. All four are always written to the talk,
    // so the contribution line keeps its place even when no prize text was made.
    char lines[4][96] = {"  ", "", "  ", ""};
    // The name "Reward" stands for experience, shown only for an amount above zero. Another name
    // is printed as it came: "Gold" with 500 gives "Prize: 500 Gold".
    if (std::strcmp(prize, "Reward") == 0) {
        if (amount > 0)
            std::snprintf(lines[1], sizeof lines[1], "Prize: Experience %d points", amount);
    } else {
        std::snprintf(lines[1], sizeof lines[1], "Prize: %d %s", amount, prize);
    }
    // Widened before subtracting, so that two far-apart 32-bit totals cannot overflow. The line
    // prints the size of the change, not the new total: from 120 to 100 the change is -20, shown
    // as a descent with the number 20.
    const long long change = static_cast<long long>(contribution) - before;
    std::snprintf(lines[3], sizeof lines[3],
                  change >= 0 ? "Contribution ascent to %lld points."
                              : "Contribution descent to %lld points.",
                  change >= 0 ? change : -change);
    // Asked for after the page has been opened, since the prize lines go in from this index on,
    // behind the page's own text.
    const int32_t first = NpcTalkNoticeStart(game);
    for (int i = 0; i < 4; ++i) {
        const int32_t index = first + i;
        SetNpcTalkLine(game, index, lines[i]);
    }
}

void OnNotifyPrizeGold(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t gold = ReadI32(c);
    if (c.IsShort()) return;
    SetPlayerValue(game, PlayerValue::kPrizeGold, gold);
}

void OnNotifyArenaReservation(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t value = ReadI8(c);
    if (c.IsShort()) return;
    // A positive value is the arena's number itself; negative values are the codes handled below.
    if (value >= 1 && value <= 9) {
        AddNoticef(game, " Your reservation of the arena %d succeeded.", value);
        return;
    }
    switch (value) {
        // With arena 4 reserved, the stored value becomes -4, so the number can still be told from
        // it.
        case -1:
            // Every entrance ticket is taken: the reservation stays, negated.
            SetReservedArena(game, -game.reservedArena);
            AddNotice(game, " You took the whole admission ticket.");
            break;
        case -2:
            // Unlike the case above, a timeout forgets the arena number altogether.
            SetReservedArena(game, 0);
            AddNotice(game, " Your reservation has been canceled because of time out.");
            break;
        case -3:
            AddNotice(game, " Game master canceled your arena reservation.");
            break;
        case -4:
            AddNotice(game, " Force recall mode has been set.");
            break;
        case -5:
            AddNotice(game, " Force recall mode has been released.");
            break;
        // Zero, values above 9 and codes below -5 are ignored.
        default:
            break;
    }
}

// The message itself is the whole signal; its body is not read, so no length is refused.
void OnNotifyResurrectOffer(CGame& game, const uint8_t*, uint32_t) {
    game.OpenDialogBox(DLG_RESURRECT, 0, 0, 0, nullptr);
}

void OnNotifyPlainText(CGame& game, const uint8_t* message, uint32_t length) {
    char text[kTextMax];
    if (!ReadText(message, length, text)) return;
    // Only this kind of text has its underscores turned into blanks; the highlighted, upper and
    // announcement texts below are shown as they were sent.
    Underscores(text, kUnderscoredChars);
    AddNotice(game, text);
}

void OnNotifyHighlightText(CGame& game, const uint8_t* message, uint32_t length) {
    char text[kTextMax];
    if (ReadText(message, length, text)) NoticeLine(game, text, kEventLineHighlight);
}

void OnNotifyUpperText(CGame& game, const uint8_t* message, uint32_t length) {
    char text[kTextMax];
    if (ReadText(message, length, text)) NoticeLine(game, text, 0);
}

void OnNotifyAnnouncement(CGame& game, const uint8_t* message, uint32_t length) {
    char text[kTextMax];
    // Leaving here keeps the sound and the banner together: without a text there is neither.
    if (!ReadText(message, length, text)) return;
    game.PlaySoundEffect(SOUND_EFFECT, kSoundAnnouncement, 5, 0);
    game.ShowBanner(text, 5);
}

void OnNotifyDebugValues(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    int32_t v[5];
    // Five 32-bit values in a row need 20 bytes of body; with fewer the test below drops the line
    // as a whole.
    for (int32_t& value : v) value = ReadI32(c);
    if (c.IsShort()) return;
    NoticeLinef(game, 0, "%d %d %d %d %d", v[0], v[1], v[2], v[3], v[4]);
}
