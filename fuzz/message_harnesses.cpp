// The bodies of the harnesses of the server's messages. Each input gets a game of its own and
// ends it, so that it replays alone and frees what it allocated; after the message the game's
// invariants are checked and the dialogs clicked, with or without the frames (dialog_walk.cpp).
#include "message_harnesses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "answer_rule.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "dialog_reach.h"
#include "fresh_dialogs.h"
#include "fuzz_host.h"
#include "game_invariants.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_dispatch.h"
#include "platform/headless_host.h"
#include "reopened_dialogs.h"
#include "sample_town.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace fuzz_support {

namespace {

// Messages the handlers or the clicks posted (the close order posts a window message); nothing
// else takes them here.
void DropPostedMessages(CGame& game) {
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
}

SampleTown& Town() {
    static SampleTown town;
    return town;
}

using WorldHandler = void (*)(CGame&, const uint8_t*, uint32_t);

// The snapshot takes the window's corner as its origin.
void DecodeAtCorner(CGame& game, const uint8_t* data, uint32_t length) {
    DecodeMapSnapshot(game, game.mapData->pivotX, game.mapData->pivotY, data, length);
}

constexpr WorldHandler kWorldHandlers[] = {
    OnMsgOwnerMotion, OnMsgOwnerPresence, OnMsgMapViewEvent, OnMsgDynamicObject,
    OnMsgMapStep,     OnMsgMotionReply,   DecodeAtCorner,
};

// The same world before every input: the player in the middle, two monsters, a corpse with a
// text, an item.
void SetUpWorld(CGame& game) {
    SetScreenMode(SCREEN_MODE_800X600);
    // The display, handed from game to game once made, so that a frame after an input draws.
    if (game.display.initialized == 0 && !game.display.Init(0, 0, 0)) std::abort();
    // The dialogs placed and sized as the client lays them out at its start.
    game.InitDialogLayout();
    // The bag's order and worn table as an accepted items message leaves them (empty).
    game.ResetGameState();
    std::memset(game.bagOrder, 0xFF, sizeof game.bagOrder);
    std::fill(std::begin(game.equippedItems), std::end(game.equippedItems), -1);
    game.SetGameMode(MODE_IN_WORLD);
    // The world shown for a while already: no entry and no fade-in.
    game.screenFrame = 20;
    CMapData& map = *game.mapData;
    game.playerObjectId = 7;
    std::strcpy(game.playerName, "Aldric");
    map.SetWindow(100, 200);
    game.hp = 20;
    game.playerX = 119;
    game.playerY = 217;
    game.unconfirmedCommands = 2;
    OwnerLook look;
    look.type = 1;
    look.direction = 3;
    char name[12] = "Aldric";
    map.SetOwner(7, 119, 217, look, name, MOTION_STOP, 0, 0, 0, 0, 0);
    look.type = 12;
    std::strcpy(name, "Slime");
    map.SetOwner(10001, 117, 215, look, name, MOTION_STOP, 0, 0, 0, 0, 0);
    std::strcpy(name, "Dying");
    map.SetOwner(10002, 120, 217, look, name, MOTION_DYING, 0, 0, 0, 0, 0);
    map.SetCorpse(3, 121, 218, look, "Brisa");
    game.floatingTexts[1] = std::make_unique<CMsg>(22, "-5Pts", 0);
    game.floatingTexts[1]->objectId = 3;
    map.AttachOwnerTextAnywhere(3, 1);
    map.SetGroundItem(118, 217, 5, 0, 1, 0);
}

}  // namespace

namespace {

// An input that chooses a page starts with these four bytes, then: the dialog to open and the
// mode it opens with (a byte each), the count of clicks (a byte, taken modulo 10) and the clicks
// (five bytes each, ChoosePage), the first message (two bytes of length, then its bytes), the
// second (the same) and the bytes the clicks after each message take from the input's end.
// The first message is played on the page chosen (or where a click of the page lets the next
// message arrive), and the topmost dialog drawn; then come the clicks, the second message, a
// draw again and, when there was a second message, the same clicks in the dialogs left open.
// Any other input is one message, played a second time when its first arrival opened a dialog.
constexpr uint8_t kPageMark[] = {'P', 'A', 'G', 'E'};
constexpr size_t kMostPageClicks = 10;
constexpr size_t kPageClickBytes = 5;

struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

struct PagedInput {
    int dialog = 0;
    int mode = 0;
    Bytes clicks;  // kPageClickBytes each
    Bytes first;
    Bytes second;
};

// Reads from the front, short where the input ends.
class Front {
  public:
    Front(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    Bytes Take(size_t count) {
        const Bytes taken{data_ + at_, std::min(count, size_ - at_)};
        at_ += taken.size;
        return taken;
    }
    Bytes Message() {
        const size_t low = Byte();
        return Take(low | static_cast<size_t>(Byte()) << 8);
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// What holds after each server message: the invariants, and every open dialog's lists as an
// opening now would work them out.
void CheckAfterMessage(const CGame& game) {
    CheckGameInvariants(game);
    CheckFreshDialogLists(game);
}

// Whether the message the harness dispatched last is an answer of the request table: the play
// functions note it, as only they know the message they make of the input's bytes.
bool playedAnswer = false;
const char* const* playedMayChange = nullptr;

void NoteDispatched(const uint8_t* message, size_t length) {
    playedAnswer = IsTableAnswer(message, length);
    uint32_t id = 0;
    uint16_t code = 0;
    if (length >= 4) std::memcpy(&id, message, 4);
    if (id == MSG_NOTIFY && length >= 6) std::memcpy(&code, message + 4, 2);
    playedMayChange = UnaskedChanges(id, code);
}

// An answer with no request waiting changes nothing: the first message of a game nothing has
// been asked in (no page chosen, nothing clicked, no message before it) is compared whole with
// the state before it, when it is one of the request table's answers.
void CheckUnaskedAnswer(const std::string& before, const CGame& game) {
    if (!playedAnswer) return;
    const std::string changed = ChangedLines(before, AnswerState(game), playedMayChange);
    if (changed.empty()) return;
    std::fprintf(stderr, "invariant broken: an answer with no request waiting changed:\n%s",
                 changed.c_str());
    std::abort();
}

bool ReadPagedInput(const uint8_t* data, size_t size, PagedInput& input) {
    if (size < sizeof kPageMark || std::memcmp(data, kPageMark, sizeof kPageMark) != 0) {
        return false;
    }
    Front in(data + sizeof kPageMark, size - sizeof kPageMark);
    input.dialog = in.Byte();
    input.mode = in.Byte();
    input.clicks = in.Take(in.Byte() % kMostPageClicks * kPageClickBytes);
    input.first = in.Message();
    input.second = in.Message();
    return true;
}

// After a message, a dialog it found open and left open, raised or changed, with what it shows:
// the message may have opened it again.
struct Reopening {
    size_t message = 0;
    int dialog = 0;
    ShownDialog shown;
};

// An input played again up to one of its messages, which is played on the dialog closed: what
// the message shows of the dialog when it opens it afresh (`shown`, once the message is played).
struct FreshOpening {
    size_t message = 0;
    int dialog = 0;
    bool played = false;
    ShownDialog shown;
};

// One input in the sample town or the small world: a game made for it by `begin`, the input's
// message played by `play` (twice, when the first opened a dialog; or, for an input that chooses a
// page, the page, the first message, the clicks and the second message), the invariants checked
// after each step, then the clicks (and the frames of the dialogs walk), and the game ended by
// `end`. Returns the dialogs each message found open and left open, raised or changed. Played for
// a fresh opening, the input stops at its message.
template <typename Begin, typename Play, typename End>
std::vector<Reopening> PlayInput(const uint8_t* data, size_t size, Walk walk, Begin begin,
                                 Play play, End end, FreshOpening* fresh) {
    CGame& game = begin();
    std::vector<Reopening> reopenings;
    size_t messages = 0;
    PagedInput paged;
    const bool pagedInput = ReadPagedInput(data, size, paged);
    const auto stopped = [&] { return fresh != nullptr && fresh->played; };
    // Plays a message; true when it opened a dialog that was closed.
    const auto playMessage = [&](const uint8_t* bytes, size_t length) {
        if (stopped()) return false;
        const size_t message = messages++;
        // What each open dialog shows before the message. Taken in every play of the input
        // alike (a draw may change what it draws from), so that a play for a fresh opening comes
        // to its message in the same state.
        std::vector<std::pair<int, ShownDialog>> open;
        for (int id = 1; id < kDialogCount; ++id) {
            if (game.dialogOpen[id] != 0) open.emplace_back(id, ShowDialog(game, id));
        }
        const bool target = fresh != nullptr && fresh->message == message;
        if (target) {
            game.CloseDialogBox(fresh->dialog);
            // A dialog that refuses its close cannot be opened afresh: nothing to compare.
            if (game.dialogOpen[fresh->dialog] != 0) fresh->dialog = 0;
        }
        // Nothing has been asked before the first message of an input that chooses no page.
        const bool unasked = !pagedInput && message == 0;
        const std::string before = unasked ? AnswerState(game) : std::string();
        playedAnswer = false;
        play(game, bytes, length);
        CheckAfterMessage(game);
        if (unasked) CheckUnaskedAnswer(before, game);
        if (target) {
            fresh->played = true;
            if (fresh->dialog != 0) fresh->shown = ShowDialog(game, fresh->dialog);
            return false;
        }
        // An opening raises its dialog to the top, where a raise of the topmost shows nothing
        // (and what the message writes may lie outside what is drawn): only the topmost dialog
        // and those the message changed may have been opened again.
        const int top = game.TopmostDialog();
        for (auto& [id, before] : open) {
            if (game.dialogOpen[id] == 0) continue;
            ShownDialog now = ShowDialog(game, id);
            if (now == before && id != top) continue;
            reopenings.push_back({message, id, std::move(now)});
        }
        for (int id = 1; id < kDialogCount; ++id) {
            const bool wasOpen = std::any_of(open.begin(), open.end(),
                                             [id](const auto& shown) { return shown.first == id; });
            if (game.dialogOpen[id] != 0 && !wasOpen) return true;
        }
        return false;
    };
    if (!pagedInput) {
        // A message that opened a dialog arrives again, on the dialog it opened: the second
        // arrival shows what the first did on the dialog closed (the checks after it).
        if (playMessage(data, size) && game.gameMode == MODE_IN_WORLD) playMessage(data, size);
        if (!stopped()) DrawAndClick(game, data, size, walk);
    } else {
        // The messages the page let arrive among its clicks are not played again after it.
        const Bytes messages[] = {paged.first, paged.second};
        size_t played = 0;
        const auto playNext = [&] {
            if (played == std::size(messages)) return;
            const Bytes& next = messages[played++];
            playMessage(next.data, next.size);
        };
        ChoosePage(game, paged.dialog, paged.mode, paged.clicks.data,
                   paged.clicks.size / kPageClickBytes, playNext);
        if (played == 0) playNext();
        if (!stopped()) {
            DrawAfterMessage(game, walk);
            DrawAndClick(game, data, size, walk);
        }
        if (!stopped() && played == 1 && paged.second.size > 0 && game.gameMode == MODE_IN_WORLD) {
            playNext();
            if (!stopped()) {
                DrawAfterMessage(game, walk);
                // The same clicks again in the dialogs left open, on what the second message
                // filled: a row of the list that a row of the first asked for.
                DrawAndClick(game, data, size, Walk::kOpenDialogs);
            }
        }
    }
    DropPostedMessages(game);
    end();
    return reopenings;
}

// The input played, then, for each dialog a message found open and left open, played again up to
// that message with the dialog closed before it: where the message opens the dialog afresh, the
// dialog it reopened shows the same.
template <typename Begin, typename Play, typename End>
int PlayOne(const uint8_t* data, size_t size, Walk walk, Begin begin, Play play, End end) {
    const std::vector<Reopening> reopenings =
        PlayInput(data, size, walk, begin, play, end, nullptr);
    for (const Reopening& reopened : reopenings) {
        FreshOpening fresh;
        fresh.message = reopened.message;
        fresh.dialog = reopened.dialog;
        PlayInput(data, size, walk, begin, play, end, &fresh);
        if (!fresh.shown.open) continue;  // the message does not open the dialog
        const std::string difference =
            ReopenDifference(reopened.dialog, reopened.shown, fresh.shown);
        if (!difference.empty()) {
            std::fprintf(stderr,
                         "invariant broken: dialog %d, open when message %zu opened it, shows "
                         "what a fresh opening does not:\n%s",
                         reopened.dialog, reopened.message, difference.c_str());
            std::abort();
        }
    }
    return 0;
}

template <typename Play>
int PlayInTown(const uint8_t* data, size_t size, Walk walk, Play play) {
    SampleTown& town = Town();
    return PlayOne(
        data, size, walk, [&]() -> CGame& { return town.Begin(); }, play, [&] { town.End(); });
}

// Where this process played its inputs (for the reach table's scope).
ReachScope reachScope;

}  // namespace

int FuzzGameMessage(const uint8_t* data, size_t size, Walk walk) {
    // The page seeds are written for the clicks of the fast walk; the dialogs walk draws frames
    // between them, which may move a page on before its click.
    if (walk == Walk::kOpenDialogs) reachScope.innerPages = true;
    return PlayInTown(data, size, walk, [](CGame& game, const uint8_t* bytes, size_t length) {
        // An exact-size copy, so that a read past the message end is caught.
        const std::vector<uint8_t> message(bytes, bytes + length);
        NoteDispatched(message.data(), message.size());
        DispatchGameMessage(game, message.data(), static_cast<uint32_t>(message.size()));
    });
}

int FuzzNotification(const uint8_t* data, size_t size, Walk walk) {
    if (size == 0) return 0;
    return PlayInTown(data, size, walk, [](CGame& game, const uint8_t* bytes, size_t length) {
        if (length == 0) return;
        const auto routes = NotificationRoutes();
        const uint16_t code = routes[bytes[0] % routes.size()].code;
        // An exact-size message, so that a read past its end is caught.
        std::vector<uint8_t> message(6 + length - 1);
        const uint32_t id = MSG_NOTIFY;
        std::memcpy(message.data(), &id, 4);
        std::memcpy(message.data() + 4, &code, 2);
        if (length > 1) std::memcpy(message.data() + 6, bytes + 1, length - 1);
        NoteDispatched(message.data(), message.size());
        DispatchNotification(game, message.data(), static_cast<uint32_t>(message.size()));
        RunDueMotionUnlocks(game, game.host.clock().NowMs() + 100);
    });
}

int FuzzWorldMessage(const uint8_t* data, size_t size, Walk walk) {
    if (size == 0) return 0;
    static FreshGames games(DataTree::kEmpty);
    reachScope.smallWorld = true;
    return PlayOne(
        data, size, walk,
        [&]() -> CGame& {
            CGame& game = games.Renew();
            SetUpWorld(game);
            return game;
        },
        [](CGame& game, const uint8_t* bytes, size_t length) {
            if (length == 0) return;
            // An exact-size copy, so that a read past the message end is caught.
            const std::vector<uint8_t> message(bytes + 1, bytes + length);
            kWorldHandlers[bytes[0] % std::size(kWorldHandlers)](
                game, message.data(), static_cast<uint32_t>(message.size()));
        },
        [&] { games.End(); });
}

}  // namespace fuzz_support

// The corpus replayer's last step (replay_main.cpp): the reach table of the dialogs.
extern "C" int KvFuzzReplayFinished() {
    return fuzz_support::EveryDialogReached(fuzz_support::reachScope) ? 0 : 1;
}
