// The server's timed events and the wars between the two towns: banners, the current event,
// scores and states, the crusade with its duties, points and reports, and event statistics.
#include "net/notify_events.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "media/screen_mode.h"
#include "net/notify_codes.h"
#include "net/notify_common.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "ui_town/ui_town.h"

namespace {

// Shared by the fixed, state and war-start banners. Handlers that want a shorter notice pass their
// own number to ShowBanner, such as 5 for a goal.
constexpr int kBannerSeconds = 10;
// A real value: it goes to SetCurrentEvent and marks that no event is current.
constexpr int16_t kNoEvent = 0;
// A marker for table rows only. The code tests for it before SetCurrentEvent, so -1 is not stored
// as an event.
constexpr int16_t kKeepEvent = -1;

// The events announced by a fixed banner, and what each changes.
struct FixedBanner {
    uint16_t code;
    const char* text;
    int16_t event;  // the current event afterwards; kKeepEvent leaves it
    int8_t allEks;  // entry of allEksEvents set to allEksValue; -1 none
    int8_t allEksValue;
    int8_t serverFlag;  // entry of serverEventFlags set to serverValue; -1 none
    int8_t serverValue;
    // A row that sets this must also name a serverFlag of 0 or more, because OnNotifyFixedBanner
    // then indexes serverEventFlags with it without testing for -1.
    bool onlyWhenOff;  // the notice counts only while that server flag is 0
};
// Each code may stand here once, since the search stops at the first match. As an example, the
// NOTIFY_ALL_VS_ALL_OPEN row shows its text, makes 1 the current event and sets entry 0 of
// allEksEvents to 1, while its serverFlag of -1 leaves serverEventFlags alone.
constexpr FixedBanner kFixedBanners[] = {
    {NOTIFY_HAPPY_HOUR_ON, "Happy Hour Event Activado. ( Eks x 40 )", 5, -1, 0, -1, 0, false},
    {NOTIFY_HAPPY_HOUR_OFF, "Happy Hour Event Desactivado. ( Eks x 10 )", kNoEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_HAPPY_DAY_ON, "Happy Day Event Activado. ( Eks x 100 )", kKeepEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_HAPPY_DAY_OFF, "Happy Day Event Desactivado. ( Eks x 10 )", kKeepEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_ALL_VS_ALL_STARTED, "Evento all vs all, ha comenzado! - Los teleports se han cerrado!",
     kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_ALL_VS_ALL_OPEN, "Se han abierto los teleports para el evento All Vs All!", 1, 0, 1, -1,
     0, false},
    {NOTIFY_APOCALYPSE_OPEN, "The portal to the Apocalypse is open in cityhall.", 7, -1, 0, -1, 0,
     false},
    {NOTIFY_APOCALYPSE_CLOSED, "The portal to the Apocalypse is closed.", kNoEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_MAP_PRICE_CLOSED, "Map Price close! - Time finished", kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_FINAL_FIGHT_OPEN, "Final Fight Event - Open.", 11, -1, 0, -1, 0, false},
    {NOTIFY_FINAL_FIGHT_CLOSED, "Final Fight Event - Close.", kNoEvent, -1, 0, -1, 0, false},
    {NOTIFY_EXTREME_FIGHT_CLOSED, "Extreme Fight - CLOSED.", kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_EXTREME_FIGHT_OPEN, "Extreme Fight - OPEN - tp in cityhall.", kKeepEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_TOWER_OF_HELL_CLOSED, "Tower Of Hell - CLOSED.", kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_TOWER_OF_HELL_OPEN, "Tower Of Hell - OPEN - tp in cityhall.", kKeepEvent, -1, 0, -1, 0,
     false},
    {NOTIFY_QUEST_X2_ON, "All Quest x 2 ACTIVADO!", kKeepEvent, -1, 0, 0, 1, true},
    {NOTIFY_QUEST_X3_ON, "All Quest x 3 ACTIVADO!", kKeepEvent, -1, 0, 1, 1, true},
    {NOTIFY_QUEST_X2_OFF, "All Quest x 2 DESACTIVADO!", kKeepEvent, -1, 0, 0, 0, false},
    {NOTIFY_QUEST_X3_OFF, "All Quest x 3 DESACTIVADO!", kKeepEvent, -1, 0, 1, 0, false},
    {NOTIFY_HUNT_MAP_OPEN, "HuntMap - OPEN - tp in cityhall.", kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_HUNT_MAP_CLOSED, "HuntMap - CLOSED.", kKeepEvent, -1, 0, -1, 0, false},
    {NOTIFY_PVP_EVENT_OPEN, "PVP Event - OPEN - tp in cityhall!", 14, -1, 0, 2, 1, true},
    {NOTIFY_PVP_EVENT_CLOSED, "PVP Event - CLOSED!", kNoEvent, -1, 0, 2, 0, false},
    {NOTIFY_ALL_EKS_ON, "All Eks Event - Start Now!- Teleport in City Hall", 15, 1, 1, -1, 0,
     false},
    {NOTIFY_ALL_EKS_OFF, "All Eks Event - Finished! - Teleports closed!", kNoEvent, 1, 0, -1, 0,
     false},
    {NOTIFY_ALL_DK_EKS_ON, "All DK Eks Event - Start Now!- Teleport in City Hall", 16, 2, 1, -1, 0,
     false},
    {NOTIFY_ALL_DK_EKS_OFF, "All DK Eks Event - Finished! - Teleports closed!", kNoEvent, 2, 0, -1,
     0, false},
};

// The three wars: how their end reads, their start banner, and their entries of warEvents
// (running, and its start shown).
struct WarRow {
    // The end notice and the state notice of one war carry different codes, and FindWar leads both
    // to the same row.
    uint16_t endCode;
    uint16_t stateCode;
    const char* endPrefix;
    const char* startBanner;
    // Both are indexes handed to EndWar and SetWarState, not values. City Vs City uses entry 0 for
    // both roles, while the two world wars have a separate entry for each.
    int8_t running;
    int8_t shown;
    int16_t event;
};
constexpr WarRow kWars[] = {
    {NOTIFY_CITY_WAR_ENDED, NOTIFY_CITY_WAR_STATE, "City Vs City Finished!",
     "City Vs City Start Now! - All Maps Close!", 0, 0, 8},
    {NOTIFY_WORLD_WAR_ENDED, NOTIFY_WORLD_WAR_STATE, "World War Finished!",
     "World War Start Now! - Teleport in City Hall - Portals in Shops", 1, 2, 12},
    {NOTIFY_WORLD_WAR_EXTREME_ENDED, NOTIFY_WORLD_WAR_EXTREME_STATE,
     "World War Extreme - Finished!",
     "World War Extreme - Start Now! - Teleport in City Hall - Portals in Shops", 3, 4, 13},
};
// Indexed by the result byte of the end notice, so the order must stay draw, Aresden, Elvine.
// OnNotifyWarEnded tests for 0 to 2 before it reads here.
constexpr const char* kWarResults[] = {"Draw.", "Aresden Win.", "Elvine Win."};

// Matches a row by either of its codes and gives null for a code of no war, so callers test the
// pointer before they use it.
const WarRow* FindWar(uint16_t code) {
    for (const WarRow& war : kWars) {
        if (war.endCode == code || war.stateCode == code) return &war;
    }
    return nullptr;
}

// One state byte at offset 6; false when the body is too short.
bool ReadState(const uint8_t* message, uint32_t length, int8_t& state) {
    MessageCursor c = CursorAt(message, length);
    state = ReadI8(c);
    // The read comes first and the length test after it, so state holds a meaningful value only
    // when this returns true. Callers must return on false before they look at it.
    return !c.IsShort();
}

// Two 16-bit values at offsets 6 and 8.
bool ReadPair(const uint8_t* message, uint32_t length, int16_t& a, int16_t& b) {
    MessageCursor c = CursorAt(message, length);
    a = ReadI16(c);
    b = ReadI16(c);
    // One test covers both reads: if either value was cut off the whole pair is refused, and the
    // caller changes nothing.
    return !c.IsShort();
}

// A banner by state: the text of the state's row (null: none), and the event afterwards.
struct StateBanner {
    // Compared with the state byte of the message. In the fallback row that is passed separately
    // this field is not compared, so its value there does not matter.
    int8_t state;
    const char* text;
    int16_t event;
};
// Shared by the events whose notice is a single state byte. N is deduced from the table, so a row
// added to a caller's table is searched without further change.
template <size_t N>
void ShowStateBanner(CGame& game, int8_t state, const StateBanner (&rows)[N],
                     const StateBanner& other) {
    // The fallback stands until a row matches. The loop does not stop at a match, so if two rows
    // had the same state the later one would win.
    const StateBanner* row = &other;
    for (const StateBanner& candidate : rows) {
        if (candidate.state == state) row = &candidate;
    }
    if (row->text != nullptr) game.ShowBanner(row->text, kBannerSeconds);
    // Text and event are independent. With the rows of OnNotifyCtfEvent, state 2 shows a banner
    // and keeps the event, state 8 shows one and sets event 0, and state 42 takes the fallback
    // with null text and kKeepEvent, so nothing happens.
    if (row->event != kKeepEvent) SetCurrentEvent(game, row->event);
}

// Compares only the first 8 or 9 characters, the lengths of the two names, so a location whose
// name goes on after them matches too.
bool InSummonEventMap(const CGame& game) {
    return std::strncmp(game.locationName, "ESElvine", 8) == 0 ||
           std::strncmp(game.locationName, "ESAresden", 9) == 0;
}

// Shows an entry of the game's message texts, chosen by its number, where the other banners here
// have their text in the code.
void GameMessageBanner(CGame& game, size_t n, int seconds) {
    game.ShowBanner(GameMessageText(game, n), seconds);
}

// The duty number as the server sends it. A commander does not request the map info at the start
// of a crusade, and is the only one told of a change in the first points value alone.
constexpr int kCommanderDuty = 3;

}  // namespace

// Handles all codes of kFixedBanners. The message body is not read, because the code in the header
// alone picks the row and everything the row changes.
void OnNotifyFixedBanner(CGame& game, const uint8_t* message, uint32_t length) {
    const uint16_t code = ReadMessageHeader(message, length).subType;
    for (const FixedBanner& row : kFixedBanners) {
        if (row.code != code) continue;
        // Tested before anything is shown or set, so a repeated notice has no effect at all. If
        // NOTIFY_PVP_EVENT_OPEN arrives while serverEventFlags[2] is already 1, there is no second
        // banner and event 14 is not set again. The matching closing row puts the flag back to 0,
        // after which an opening counts again.
        if (row.onlyWhenOff && game.serverEventFlags[row.serverFlag] != 0) return;
        game.ShowBanner(row.text, kBannerSeconds);
        if (row.event != kKeepEvent) SetCurrentEvent(game, row.event);
        // An index of -1 means the row leaves these flags alone. The test must stay, since the
        // index is passed on as it is.
        if (row.allEks >= 0) SetAllEksEvent(game, row.allEks, row.allEksValue);
        if (row.serverFlag >= 0) SetServerEventFlag(game, row.serverFlag, row.serverValue);
        return;
    }
}

void OnNotifyRushEvent(CGame& game, const uint8_t* message, uint32_t length) {
    int8_t state;
    if (!ReadState(message, length, state)) return;
    static constexpr StateBanner kRows[] = {
        {1, "Vexary Rush ha terminado! - Gano Elvine", kNoEvent},
        {2, "Vexary Rush ha terminado! - Gano Aresden", kNoEvent},
        {3, "La defensa de Aresden ha caido!", kKeepEvent},
        {4, "La defensa de Elvine ha caido!", kKeepEvent},
        {10, "Vexary Rush ha iniciado!", 2},
    };
    // State 0 has no row of its own: it and every other unlisted state count as an end without a
    // named winner, and clear the current event.
    ShowStateBanner(game, state, kRows, {0, "Vexary Rush ha terminado!", kNoEvent});
}

void OnNotifyRelicHealth(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t aresden = ReadI32(c);
    const int32_t elvine = ReadI32(c);
    if (c.IsShort()) return;
    // Goes to the relic defense values. The separate pair of 16-bit values that OnNotifySideHealth
    // reads goes to SetRelicHealth, so the two notices must not be swapped by their names.
    SetRelicDefense(game, aresden, elvine);
}

void OnNotifyRelicState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t value = ReadI8(c);
    const int8_t state = ReadI8(c);
    if (c.IsShort()) return;
    // The bytes are read as signed but passed on as unsigned, so a byte of 0xFF arrives as 255 and
    // not as -1.
    SetRelicState(game, static_cast<uint8_t>(value), static_cast<uint8_t>(state));
}

void OnNotifyCtfEvent(CGame& game, const uint8_t* message, uint32_t length) {
    int8_t state;
    if (!ReadState(message, length, state)) return;
    static constexpr StateBanner kRows[] = {
        {0, "Capture The Flag Event ended in a tie.", kNoEvent},
        {1, "Capture The Flag Event has started!", 4},
        {2, "Aresden Captured Elvine Flag!", kKeepEvent},
        {3, "Elvine Captured Aresden Flag!", kKeepEvent},
        {4, "Elvine Flag Back to Base!", kKeepEvent},
        {5, "Aresden Flag Back to Base!", kKeepEvent},
        {6, "Elvine wins this Round!", kKeepEvent},
        {7, "Aresden wins this Round!", kKeepEvent},
        {8, "Elvine wins Capture The Flag Event!", kNoEvent},
        {9, "Aresden wins Capture The Flag Event!", kNoEvent},
    };
    // Unlike the rush and the tower defense, an unlisted state here shows nothing and keeps the
    // current event.
    ShowStateBanner(game, state, kRows, {0, nullptr, kKeepEvent});
    if (state == 1) SetFlagEventRunning(game, true);
    // The states that end the event are the same three whose rows set kNoEvent. Captures, returned
    // flags and won rounds, 2 to 7, leave the running mark as it is. A new ending state needs both
    // a row above and a place in this test.
    if (state == 0 || state == 8 || state == 9) SetFlagEventRunning(game, false);
}

void OnNotifyCtfState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t a = ReadI8(c);
    const int8_t state = ReadI8(c);
    const int8_t first = ReadI8(c);
    const int8_t second = ReadI8(c);
    if (c.IsShort()) return;
    // Only a byte of exactly 1 counts as true for the last two values; 0, 2 or -1 all give false.
    SetFlagEventState(game, a, state, first == 1, second == 1);
}

void OnNotifyTowerDefenseEvent(CGame& game, const uint8_t* message, uint32_t length) {
    int8_t state;
    if (!ReadState(message, length, state)) return;
    // The winners are numbered the other way round from the rush: here 1 is Aresden and 2 is
    // Elvine, while in OnNotifyRushEvent 1 is Elvine. The two tables cannot be merged.
    static constexpr StateBanner kRows[] = {
        {1, "Tower Defense ha terminado! - Gano Aresden", kNoEvent},
        {2, "Tower Defense ha terminado! - Gano Elvine", kNoEvent},
        {3, "La defensa de Aresden ha caido! - Elvine Puede plantar la Flag!", kKeepEvent},
        {4, "La defensa de Elvine ha caido! - Aresden Puede plantar la Flag!", kKeepEvent},
        {10, "Tower Defense ha iniciado!", 3},
    };
    ShowStateBanner(game, state, kRows, {0, "Tower Defense ha terminado!", kNoEvent});
}

void OnNotifyTowerCount(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t state = ReadI8(c);
    const int8_t value = ReadI8(c);
    if (c.IsShort()) return;
    // The state byte comes first in the message and the value second. Both become unsigned here,
    // so a byte of 0xFF is passed as 255.
    SetTowerCount(game, static_cast<uint8_t>(state), static_cast<uint8_t>(value));
}

void OnNotifyAllVsAllEnded(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // One byte longer than the 10-byte name field, which leaves room for the terminating null that
    // the banner's %s needs.
    char winner[11];
    GetText(c, winner, 10);
    if (c.IsShort()) return;
    // Runs only after the length test, so a message cut off within the name neither ends the event
    // nor shows a banner.
    EndAllVsAll(game);
    char banner[96];
    std::snprintf(banner, sizeof banner, "Evento all vs all, ha terminado! - Gano: %s", winner);
    game.ShowBanner(banner, kBannerSeconds);
}

void OnNotifyWarEnded(CGame& game, const uint8_t* message, uint32_t length) {
    const WarRow* const war = FindWar(ReadMessageHeader(message, length).subType);
    int8_t result;
    // The war is tested first, so ReadState runs only for a known code. After a return here result
    // may be unset, and nothing below may run without it.
    if (war == nullptr || !ReadState(message, length, result)) return;
    // Guards the index into kWarResults. For example, 1 in the end notice of the World War gives
    // "World War Finished! - Result: Aresden Win.".
    if (result >= 0 && result <= 2) {
        char banner[96];
        std::snprintf(banner, sizeof banner, "%s - Result: %s", war->endPrefix,
                      kWarResults[result]);
        game.ShowBanner(banner, kBannerSeconds);
    }
    // Stands outside the range test on purpose of order: a result other than 0 to 2 gives no
    // banner, but the war still ends.
    EndWar(game, war->running, war->shown);
}

// The state notice may come more than once during a war, so it always passes its values to
// SetWarState and leaves the decision about the banner to that call's answer.
void OnNotifyWarState(CGame& game, const uint8_t* message, uint32_t length) {
    const WarRow* const war = FindWar(ReadMessageHeader(message, length).subType);
    int16_t result, state;
    if (war == nullptr || !ReadPair(message, length, result, state)) return;
    // The row supplies the two flag entries and the event number, the message the result and the
    // state. The start banner shows only when the call returns true.
    if (SetWarState(game, war->running, war->shown, war->event, result, state)) {
        game.ShowBanner(war->startBanner, kBannerSeconds);
    }
}

void OnNotifySummonEventState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t round = ReadU8(c);
    const uint8_t rounds = ReadU8(c);
    if (c.IsShort()) return;
    SetSummonEventRounds(game, round, rounds);
    // A player already in one of the event's maps needs no call to go there. The banner stays for
    // only 1 second, not the usual 10.
    if (!InSummonEventMap(game)) game.ShowBanner("Summon Event Running Now! - TP in CityHall!", 1);
}

void OnNotifySummonEventRound(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t next = ReadI8(c);
    const int8_t value = ReadI8(c);
    if (c.IsShort()) return;
    // Must come before the tests below, which read summonEventRound from the game and so need the
    // value as it stands after this change.
    SetSummonEventRound(game, next, value);
    // The event is over only when the last round is reached and the value is 0. With
    // summonEventRounds at 5, it goes on at round 4 whatever the value, and at round 5 while the
    // value is 3; round 5 with value 0 ends it.
    if (game.summonEventRound < game.summonEventRounds || value != 0) return;
    // Only players inside the event's maps are told about the portals, but EndSummonEvent below
    // runs wherever the player is.
    if (InSummonEventMap(game)) game.ShowBanner("Summon Event Finished - Portals Open Now!", 5);
    EndSummonEvent(game);
}

void OnNotifyHellOfDeathEvent(CGame& game, const uint8_t* message, uint32_t length) {
    int8_t state;
    if (!ReadState(message, length, state)) return;
    static constexpr StateBanner kRows[] = {
        {0, "Hell of Death Event Finished! - Result: Draw - Teleports closed!", kNoEvent},
        {1, "Hell of Death Event Finished! - Result: Aresden Win - Teleports closed!", kNoEvent},
        {2, "Hell of Death Event Finished! - Result: Elvine Win - Teleports closed!", kNoEvent},
        {10, "Hell of death open now! - Teleports in City Hall", 9},
    };
    ShowStateBanner(game, state, kRows, {0, nullptr, kKeepEvent});
    // The three results also replace both health values, which OnNotifySideHealth sets, with -1.
    // The opening state 10 and unlisted states leave them as they are.
    if (state >= 0 && state <= 2) SetRelicHealth(game, -1, -1);
}

void OnNotifySideHealth(CGame& game, const uint8_t* message, uint32_t length) {
    int16_t aresden, elvine;
    if (!ReadPair(message, length, aresden, elvine)) return;
    SetRelicHealth(game, aresden, elvine);
}

void OnNotifySideScores(CGame& game, const uint8_t* message, uint32_t length) {
    int16_t aresden, elvine;
    if (!ReadPair(message, length, aresden, elvine)) return;
    // The same message layout as OnNotifySideHealth, Aresden before Elvine, but the values go to
    // the scores and not to the health.
    SetSideScores(game, aresden, elvine);
}

void OnNotifyGoal(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t side = ReadI16(c);
    char name[11];
    GetText(c, name, 10);
    // A goal of neither side has no banner.
    if (c.IsShort() || (side != 1 && side != 2)) return;
    char banner[96];
    // Both formats take one name, so the side can choose between them: 1 is Aresden and, after the
    // test above, anything else is 2, Elvine.
    std::snprintf(banner, sizeof banner,
                  side == 1 ? "Gol Aresden! - Lo Realizo: %s!" : "Gol Elvine! - Lo Realizo: %s!",
                  name);
    game.ShowBanner(banner, 5);
}

void OnNotifyAbaddonDefeated(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char name[11];
    GetText(c, name, 10);
    if (c.IsShort()) return;
    AddNoticef(game, "%s has defeated Abaddon & ascended to Solvaine!", name);
}

void OnNotifyMonstersLeft(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t count = ReadI16(c);
    if (c.IsShort()) return;
    // The 16-bit count is widened to int when passed as a variable argument, which is what %d
    // expects.
    AddNoticef(game, "Rest Monster: %d", count);
}

void OnNotifyEventResults(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t event = ReadI8(c);
    const int16_t aresden = ReadI16(c);
    const int16_t elvine = ReadI16(c);
    const int16_t draws = ReadI16(c);
    const int8_t winner = ReadI8(c);
    // The tables hold events 0 to 8 at elements 1 to 9.
    constexpr int kEvents = 9;
    // The range test comes before the shift by one, so an event of -1 or 9 is dropped and
    // SetEventResults receives only elements 1 to 9.
    if (c.IsShort() || event < 0 || event >= kEvents) return;
    // Event 0 goes to element 1 and event 8 to element 9; element 0 is not written from here.
    const int element = event + 1;
    SetEventResults(game, element, aresden, elvine, draws, winner);
}

void OnNotifyEventToggle(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // The cursor is handed on with nothing read, so ApplyEventState parses the body itself. The 1
    // marks a toggle, where OnNotifyEventState passes 2 and plays no sound.
    game.eventFlags.ApplyEventState(c, 1, game);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}

void OnNotifyEventState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    game.eventFlags.ApplyEventState(c, 2, game);
}

namespace {

// The duty dialog shown afresh on a page: one still open on the duty choice or on another duty
// closes first, so that the page and the duty the server gives show.
void ShowDutyDialog(CGame& game, int page, int duty) {
    // Closing comes first because opening alone may leave an open dialog on its earlier page. Call
    // this only when the duty has really changed or a crusade begins, since it interrupts what the
    // player has open.
    game.CloseDialogBox(DLG_CRUSADE_DUTY);
    game.OpenDialogBox(DLG_CRUSADE_DUTY, page, duty, 0, nullptr);
}

}  // namespace

// Compares the state the client holds with the one the server sends, and acts on the difference: a
// new duty, an end or a start. If no crusade runs on either side, none of the three branches is
// taken and only the reward tests at the end can act.
void OnNotifyCrusadeState(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t running = ReadI32(c);
    const int32_t duty = ReadI32(c);
    const int32_t reward = ReadI32(c);
    const int32_t outcome = ReadI32(c);
    if (c.IsShort()) return;
    SetCurrentEvent(game, 6);
    // Taken before StartCrusade or EndCrusade can change crusadeActive, because the reward test
    // near the end needs the state from before this message.
    const bool wasRunning = game.crusadeActive != 0;
    if (wasRunning && running != 0) {
        // The server may repeat the state during a crusade. With the same duty nothing opens or
        // sounds, so the player's dialogs are left in peace.
        if (game.crusadeDuty != duty) {
            SetCrusadeDuty(game, duty);
            ShowDutyDialog(game, 2, duty);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
        }
    } else if (wasRunning) {
        // The crusade ended with this message: it is closed first, then its outcome shows, then
        // message 57 stays for 8 seconds.
        EndCrusade(game);
        ShowCrusadeOutcome(game, outcome);
        GameMessageBanner(game, 57, 8);
    } else if (running != 0) {
        StartCrusade(game, duty);
        // Commanders and players without a town do not ask for the map info here; every other duty
        // does, including 0, the duty not yet chosen.
        if (duty != kCommanderDuty && game.isCitizen != 0) {
            RequestCrusadeMapInfo(game, "middleland", 3);
        }
        // A duty the server already gave goes straight to page 2 with that duty. Duty 0 opens page
        // 1, where the duty is chosen.
        if (duty != 0) {
            ShowDutyDialog(game, 2, duty);
        } else {
            ShowDutyDialog(game, 1, 0);
        }
        // A text page still open closes first: only rising, it would keep its own page.
        const int textPage = game.isCitizen == 0 ? 800 : game.isAresden != 0 ? 801 : 802;
        game.CloseDialogBox(DLG_TEXT);
        // The page depends on the town: 800 for a player who is no citizen, 801 for a citizen of
        // Aresden and 802 for any other citizen.
        game.OpenDialogBox(DLG_TEXT, textPage, 0, 0, nullptr);
        if (game.isCitizen != 0) {
            GameMessageBanner(game, 9, kBannerSeconds);
        } else {
            game.ShowBanner("Beginners cannot go to the town during all-out battle.",
                            kBannerSeconds);
        }
        game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
    }
    // Uses the state from before the message. If no crusade was running and the message brings
    // running 0 and reward 500, this is the only thing that shows. At the end of a running crusade
    // the reward field is passed over.
    if (!wasRunning && reward != 0) ShowCrusadeReward(game, reward);
    // Independent of the branches above, and last: with an outcome of -1 the reward is shown as 0
    // even if the line before has just shown another amount.
    if (outcome == -1) ShowCrusadeReward(game, 0);
}

void OnNotifyCrusadeBanner(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t kind = ReadI16(c);
    if (c.IsShort()) return;
    // The message sends only the number of a text, which ShowGameMessageBanner turns into the
    // banner. OnNotifyCrusadeNotice sends a number in the same way but uses the point banner.
    game.ShowGameMessageBanner(kind);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}

void OnNotifyCrusadeEffects(CGame& game, const uint8_t*, uint32_t) {
    GameMessageBanner(game, 17, 5);
    int width = 800;
    int height = 600;
    // The size of the current screen mode limits where the effects fall. The 800 by 600 set above
    // are only starting values for the two outputs.
    GetScreenModeSize(GetScreenMode(), &width, &height);
    platform::Random& random = game.host.random();
    // Scatters 36 effects over the visible part of the map, each with its own place and delay.
    for (int i = 0; i < 36; ++i) {
        // Gives a start frame from 0 down to -79, so the effects do not all begin together. A draw
        // of 165 leaves 5 and starts at -5. The range fits an int8_t; a divisor above 129 would
        // not.
        const int8_t startFrame = static_cast<int8_t>(-(random.Next() % 80));
        const int32_t y = game.viewY + random.Next() % height;
        // The view's corner is added because effects lie at map positions. With viewX at 1000 and
        // a width of 800, x falls between 1000 and 1799.
        const int32_t x = game.viewX + random.Next() % width;
        game.AddEffect(60, x, y, 0, 0, startFrame, 1);
    }
}

void OnNotifyCrusadeMessage(CGame& game, const uint8_t*, uint32_t) {
    GameMessageBanner(game, 12, 5);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}

// Compares two new totals with the stored ones, tells the player the difference unless the server
// asks for quiet, then stores both.
void OnNotifyCrusadePoints(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // Read as unsigned into 32 bits, so a total reaches 65535 and the differences below can be
    // negative without overflowing.
    const int32_t p = ReadU16(c);
    const int32_t s = ReadU16(c);
    const uint16_t quiet = ReadU16(c);
    if (c.IsShort()) return;
    // The old totals must be taken before SetCrusadePoints and SetKillNoticeValue run at the end,
    // or each difference would be 0.
    const int32_t oldP = game.crusadePoints;
    const int32_t oldS = game.killNoticeValue;
    const char* const a = GameMessageText(game, 13);
    const char* const b = GameMessageText(game, 21);
    const bool commander = game.crusadeDuty == kCommanderDuty;
    // Any nonzero value means quiet: the totals are still stored below, but without banner or
    // sound.
    if (quiet == 0) {
        char banner[160];
        // Each banner replaces the one before, as the rules apply in this order.
        if (oldP < p && oldS < s) {
            // Both totals rose, so one banner carries both. From 100 to 130 and from 4 to 5 it
            // reads the first label with +30 and the second with +1. This shows for every duty.
            std::snprintf(banner, sizeof banner, "%s +%d, %s +%d", a, p - oldP, b, s - oldS);
            game.ShowBanner(banner, 5);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
        }
        // A rise of the first total alone is told only to the commander. For other duties it is
        // stored silently.
        if (oldP < p && oldS == s && commander) {
            std::snprintf(banner, sizeof banner, "%s +%d", a, p - oldP);
            game.ShowBanner(banner, 5);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
        }
        if (p == oldP && oldS < s) {
            std::snprintf(banner, sizeof banner, "%s +%d", b, s - oldS);
            game.ShowBanner(banner, 5);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
        }
        // Again for the commander only, and with the notice sound. The subtraction is turned round
        // so that the text shows a positive number behind its minus sign.
        if (p < oldP && commander) {
            std::snprintf(banner, sizeof banner, "%s -%d", a, oldP - p);
            game.ShowBanner(banner, 5);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
        }
        // Not tied to a duty. If a commander loses from both totals, this banner replaces the one
        // just shown, while the sounds of both losses are played.
        if (s < oldS) {
            std::snprintf(banner, sizeof banner, "%s -%d", b, oldS - s);
            game.ShowBanner(banner, 5);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 0, 0);
        }
    }
    // Stored whether or not a banner was shown, since the next message is compared with these
    // totals.
    SetCrusadePoints(game, p);
    SetKillNoticeValue(game, s);
}

void OnNotifyCrusadeTargets(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // The reads follow the order of the message: the teleport's position and map, then the
    // building place's position and map. Both must be complete before either is stored.
    const int16_t teleportX = ReadI16(c);
    const int16_t teleportY = ReadI16(c);
    char teleportMap[11];
    GetText(c, teleportMap, 10);
    const int16_t buildX = ReadI16(c);
    const int16_t buildY = ReadI16(c);
    char buildMap[11];
    GetText(c, buildMap, 10);
    if (c.IsShort()) return;
    SetCrusadeTargets(game, teleportX, teleportY, teleportMap, buildX, buildY, buildMap);
}

void OnNotifyCrusadeNotice(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t kind = ReadI16(c);
    if (c.IsShort()) return;
    game.ShowGameMessagePointBanner(kind);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}
