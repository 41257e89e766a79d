// What is drawn is what is clicked: every dialog and the head-up display, at each bar style and
// each screen size, on the sample art, on every page a player can reach (turned to by clicks
// and by the server's answers, as in play). A drawn thing is a button when the drawing under it
// changes while the mouse is over it (its lit form, a text in its hover colour); the lit forms
// that only show under the mouse (the panels' menu buttons) are found by moving the mouse over
// the panel. Each button is clicked at the middle of its drawn box and just inside each of its
// four edges (a text's box is its ink): the press and the release must reach the dialog that
// drew it (not the world, not another box), every point of the box must do what its middle
// does, and that must be the effect the table below names for the button on its page (a
// message sent, the page turned to, the dialog closed or opened, an entry started). In the
// dialogs the table names whole, a click without a row must do nothing; in the others a button
// without a row must change something (a message sent, a dialog opened or closed, a record's
// value, the click sound).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/bag_fixture.h"
#include "support/client_frames.h"
#include "support/game_socket.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "ui/sample_game.h"
#include "ui/ui.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

using dialog_test::SampleGame;
using test_support::SpriteDrawLog;

constexpr int kAway = -1000;  // a mouse position over nothing

// A drawn thing: a sprite frame, a run of bitmap-font glyphs, or a text of the display face,
// with the inclusive box it covers on the screen and the look that a hover may change.
struct Thing {
    std::string name;
    int left, top, right, bottom;
    std::string look;  // frame, tint or colour
    size_t order;      // its place among the frame's draws
    int MidX() const { return (left + right) / 2; }
    int MidY() const { return (top + bottom) / 2; }
    bool Covers(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool SameAs(const Thing& o) const {
        return name == o.name && look == o.look && left == o.left && top == o.top &&
               right == o.right && bottom == o.bottom;
    }
};

// The face's texts of a frame, drawn through the real face and kept with their boxes.
class TextSpots final : public platform::Font {
  public:
    // Without ink the texts are only placed, not drawn: for the scans that look for sprites.
    TextSpots(DXC_ddraw& display, const SpriteDrawLog& sprites, bool ink)
        : display_(display), face_(*display.font), sprites_(sprites), ink_(ink) {
        display.font = this;
    }
    ~TextSpots() override { display_.font = &face_; }
    TextSpots(const TextSpots&) = delete;
    TextSpots& operator=(const TextSpots&) = delete;

    int CellHeight() const override { return face_.CellHeight(); }
    int Ascent() const override { return face_.Ascent(); }
    platform::TextSize Measure(std::string_view text) const override { return face_.Measure(text); }
    void Draw(platform::Surface& target, int x, int y, std::string_view text,
              uint16_t colour) const override {
        const int width = face_.Measure(text).width;
        if (!ink_) {
            Keep(text, x, y, width, colour);
            return;
        }
        // The ink is what the eye takes for the text.
        face_.Draw(target, x, y, text, colour);
        Keep(text, x, y, width, colour, InkOf(text, x, y, width));
    }
    int DrawCentredWrapped(platform::Surface& target, const platform::Rect& rect,
                           std::string_view text, uint16_t colour) const override {
        const int width = face_.Measure(text).width;
        if (!ink_) return width <= rect.Width() ? CellHeight() : 2 * CellHeight();
        const int x = rect.left + (rect.Width() - width) / 2;
        const int height = face_.DrawCentredWrapped(target, rect, text, colour);
        // One line: its ink lies centred in the rectangle; a wrapped text is no button.
        if (width <= rect.Width()) {
            Keep(text, x, rect.top, width, colour, InkOf(text, x, rect.top, width));
        }
        return height;
    }

    // The inked box of a text: left, top, right, bottom, inclusive (right < left: no ink).
    struct Box {
        int left = 0, top = 0, right = -1, bottom = -1;
    };
    struct Spot {
        std::string text;
        int x, y, width;
        uint16_t colour;
        size_t spritesBefore;
        Box ink;
    };
    mutable std::vector<Spot> spots;

  private:
    // The inked box of a text drawn at (x, y): drawn alone on a blank surface of its own, so
    // that neither the art behind it nor the last frame's pixels hide any of its ink.
    Box InkOf(std::string_view text, int x, int y, int width) const {
        constexpr int kMargin = 4;
        platform::Surface blank(width + 2 * kMargin, CellHeight() + 2 * kMargin);
        face_.Draw(blank, kMargin, kMargin, text, 0xFFFF);
        Box box{blank.Width(), blank.Height(), -1, -1};
        for (int row = 0; row < blank.Height(); ++row) {
            for (int col = 0; col < blank.Width(); ++col) {
                if (blank.Pixels()[row * blank.Pitch() + col] == 0) continue;
                box = {std::min(box.left, col), std::min(box.top, row), std::max(box.right, col),
                       std::max(box.bottom, row)};
            }
        }
        if (box.right < box.left) return Box{0, 0, -1, -1};
        const int dx = x - kMargin;
        const int dy = y - kMargin;
        return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }

    void Keep(std::string_view text, int x, int y, int width, uint16_t colour) const {
        Keep(text, x, y, width, colour, Box{0, 0, -1, -1});
    }
    void Keep(std::string_view text, int x, int y, int width, uint16_t colour, Box ink) const {
        if (width <= 0 || text.find_first_not_of(' ') == std::string_view::npos) return;
        spots.push_back({std::string(text), x, y, width, colour, sprites_.draws.size(), ink});
    }
    DXC_ddraw& display_;
    const platform::Font& face_;
    const SpriteDrawLog& sprites_;
    const bool ink_;
};

bool IsGlyphSprite(int slot) {
    return slot == SPRITE_FONT_DIGITS || slot == SPRITE_FONT_STYLES || slot == SPRITE_FONT_TITLE ||
           slot == SPRITE_FONT_PLAIN;
}

// The slot of each sprite the game holds, for the names of the draws: filled on first use,
// emptied for each new game.
std::unordered_map<const CSprite*, int>& SlotCache() {
    static std::unordered_map<const CSprite*, int> slots;
    return slots;
}
const std::unordered_map<const CSprite*, int>& SlotsOf(const CGame& game) {
    std::unordered_map<const CSprite*, int>& slots = SlotCache();
    if (slots.empty()) {
        for (int slot = 0; slot < static_cast<int>(game.sprites.size()); ++slot) {
            if (const CSprite* sprite = game.SpriteAt(slot)) slots[sprite] = slot;
        }
    }
    return slots;
}

// The copies of a text one pixel beside it (its shadow, its bold strokes) are one thing with
// the look of its last copy.
void MergeTextCopies(std::vector<Thing>& things) {
    std::vector<Thing> merged;
    for (const Thing& t : things) {
        if (t.name.starts_with("text")) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const Thing& m) {
                return m.name == t.name && std::abs(m.left - t.left) <= 1 &&
                       std::abs(m.top - t.top) <= 1;
            });
            if (same != merged.end()) {
                same->left = std::min(same->left, t.left);
                same->top = std::min(same->top, t.top);
                same->right = std::max(same->right, t.right);
                same->bottom = std::max(same->bottom, t.bottom);
                same->look += "+" + t.look;
                same->order = t.order;
                continue;
            }
        }
        merged.push_back(t);
    }
    things = std::move(merged);
}

// One dialog drawn with the mouse at (x, y), as the frame draws it: its things in drawing order.
std::vector<Thing> DrawFrame(CGame& game, int id, int x, int y, bool ink = true) {
    const auto& slots = SlotsOf(game);
    SpriteDrawLog sprites;
    TextSpots texts(game.display, sprites, ink);
    DrawDialog(game, id, x, y, 0, 0);
    std::vector<Thing> things;
    const auto addText = [&](const TextSpots::Spot& s) {
        Thing t{"text \"" + s.text + "\"",
                s.x,
                s.y,
                s.x + s.width - 1,
                s.y + game.display.font->CellHeight() - 1,
                std::to_string(s.colour),
                s.spritesBefore * 2 + 1};
        if (s.ink.right >= s.ink.left) {
            t.left = s.ink.left, t.top = s.ink.top, t.right = s.ink.right, t.bottom = s.ink.bottom;
        }
        things.push_back(t);
    };
    size_t nextText = 0;
    for (size_t i = 0; i < sprites.draws.size(); ++i) {
        while (nextText < texts.spots.size() && texts.spots[nextText].spritesBefore <= i) {
            addText(texts.spots[nextText++]);
        }
        const SpriteDrawLog::Draw& d = sprites.draws[i];
        if (d.sprite == nullptr || !d.frameExists || d.sprite->frames == nullptr) continue;
        const CSpriteFrame& f = d.sprite->frames[d.frame];
        const int left = d.x + f.pivotX;
        const int top = d.y + f.pivotY;
        const std::string tint = std::to_string(d.tint[0]) + "," + std::to_string(d.tint[1]) + "," +
                                 std::to_string(d.tint[2]);
        const auto found = slots.find(d.sprite);
        const int slot = found != slots.end() ? found->second : d.slot;
        Thing t{"sprite " + std::to_string(slot) + "/" + std::to_string(d.frame),
                left,
                top,
                left + f.width - 1,
                top + f.height - 1,
                d.blitter + " " + tint,
                i * 2};
        if (IsGlyphSprite(slot)) {
            // The glyphs of one bitmap text run on along one line: one thing.
            t.name = "glyphs " + std::to_string(slot);
            t.look = tint;
            // With its shadow copy drawn glyph by glyph in between, a run takes every glyph
            // of its font next to it on its line.
            auto run = std::find_if(things.rbegin(), things.rend(), [&](const Thing& r) {
                return r.name == t.name && std::abs(r.top - top) <= 4 && left - r.right <= 8 &&
                       t.right >= r.left - 8;
            });
            if (run != things.rend()) {
                run->left = std::min(run->left, t.left);
                run->right = std::max(run->right, t.right);
                run->top = std::min(run->top, t.top);
                run->bottom = std::max(run->bottom, t.bottom);
                run->look += "+" + tint;
                run->order = t.order;
                continue;
            }
        }
        things.push_back(t);
    }
    while (nextText < texts.spots.size()) addText(texts.spots[nextText++]);
    MergeTextCopies(things);
    return things;
}

// The things under a point that a hover may change, in drawing order.
std::vector<const Thing*> Under(const std::vector<Thing>& things, int x, int y) {
    std::vector<const Thing*> under;
    for (const Thing& t : things) {
        if (t.Covers(x, y)) under.push_back(&t);
    }
    return under;
}

bool SameDrawing(const std::vector<const Thing*>& a, const std::vector<const Thing*>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i]->SameAs(*b[i])) return false;
    }
    return true;
}

// Whether a thing drawn after this one covers its middle: then it is not what the eye sees.
bool Hidden(const std::vector<Thing>& things, const Thing& t) {
    for (const Thing& later : things) {
        if (later.order > t.order && later.name.starts_with("sprite") &&
            later.Covers(t.MidX(), t.MidY()) && (later.right - later.left) > (t.right - t.left) &&
            (later.bottom - later.top) > (t.bottom - t.top)) {
            return true;
        }
    }
    return false;
}

// ---- What a click does ----

// The game's values a button may change besides the dialogs' records and the stacking order,
// and what it may tell the player (a notice line, the banner).
struct Watched {
    int32_t combatMode;
    int noRepeatRequests;
    int32_t restartCountdown;
    uint8_t logoutCountdown;
    std::string told;
    bool operator==(const Watched&) const = default;
};

struct Snapshot {
    std::array<CDialogBox, kDialogCount> dialogs;
    std::array<int32_t, kDialogCount> open;
    std::array<int8_t, kDialogCount> order;
    size_t plays;
    Watched watched;
    int32_t typing;
};

bool Changed(const Snapshot& a, const Snapshot& b) {
    return std::memcmp(a.dialogs.data(), b.dialogs.data(), sizeof a.dialogs) != 0 ||
           a.open != b.open || a.order != b.order || a.plays != b.plays ||
           !(a.watched == b.watched);
}

// What a click does that the player can name: the first message it sends, the page its dialog
// turns to, its dialog closing, a dialog it opens, a text entry it starts.
struct Effect {
    uint32_t sends = 0;    // the message's id; 0: none
    uint16_t command = 0;  // the message's sub-type (the common command's command)
    int page = -1;         // the page its dialog shows afterwards; -1: the page stays
    bool closes = false;
    int opens = 0;  // the lowest id of the dialogs it opens; 0: none
    bool entry = false;
    bool operator==(const Effect&) const = default;
    bool None() const { return *this == Effect{}; }
};

std::string Show(const Effect& e) {
    if (e.None()) return "nothing";
    char text[128] = "";
    std::string shown;
    const auto add = [&](const char* part) {
        shown += (shown.empty() ? "" : ", ") + std::string(part);
    };
    if (e.sends != 0) {
        std::snprintf(text, sizeof text, "sends 0x%04X/0x%04X", e.sends, e.command);
        add(text);
    }
    if (e.page >= 0) add(("page " + std::to_string(e.page)).c_str());
    if (e.closes) add("closes");
    if (e.opens != 0) add(("opens " + std::to_string(e.opens)).c_str());
    if (e.entry) add("starts an entry");
    return shown;
}

// The effect of a click on the dialog `owner`, from the state before its press to the state
// after its release and the messages sent in between.
Effect EffectOf(int owner, const Snapshot& before, const Snapshot& after,
                const std::vector<test_support::ClientFrame>& sent) {
    Effect e;
    if (!sent.empty()) {
        e.sends = sent.front().msgId;
        e.command = sent.front().subType;
    }
    const size_t own = static_cast<size_t>(owner);
    e.closes = before.open[own] != 0 && after.open[own] == 0;
    if (!e.closes && after.dialogs[own].mode != before.dialogs[own].mode) {
        e.page = after.dialogs[own].mode;
    }
    for (int id = 1; id < kDialogCount && e.opens == 0; ++id) {
        if (id != owner && before.open[id] == 0 && after.open[id] != 0) e.opens = id;
    }
    e.entry = before.typing == 0 && after.typing != 0;
    return e;
}

// The named effects: by dialog, page (-1: any) and the thing clicked (a name that ends in "*"
// names every thing it begins), a scene's name where one page differs by the way it was
// reached (null: any), and the effect. A click without a named effect says what it does
// instead: it changes only what the player cannot name (a record's value, a list's view, a
// choice lit, the click sound), or nothing, rightly, in the state the sweep shows it in.
enum class Check : uint8_t { kEffect, kChanges, kNothing };
// Where two buttons of one page draw alike: the half of the box the button's middle lies in.
enum class Side : uint8_t { kAny, kLeft, kRight };
struct Named {
    int dialog;
    int page;
    std::string thing;
    Effect effect;
    const char* scene = nullptr;
    Check check = Check::kEffect;
    const char* why = nullptr;  // what a click without a named effect does, and why
    Side side = Side::kAny;
};

// The thing of a button of sprite 71 (the dialog buttons), as drawn unlit.
std::string Button(int button) {
    return "sprite " + std::to_string(SPRITE_DIALOG_BUTTONS) + "/" +
           std::to_string(ButtonFrame(button, false));
}
std::string Text(const char* text) {
    return std::string("text \"") + text + "\"";
}
// Every text that begins so.
std::string TextsFrom(const char* start) {
    return std::string("text \"") + start + "*";
}

constexpr Effect Sends(uint32_t id, uint16_t command, int page = -1) {
    return {.sends = id, .command = command, .page = page};
}
constexpr Effect Page(int page) {
    return {.page = page};
}
constexpr Effect Opens(int id) {
    return {.opens = id};
}
constexpr Effect Closes(int opens = 0) {
    return {.closes = true, .opens = opens};
}
constexpr Effect SendsAndCloses(uint32_t id, uint16_t command = 0, int opens = 0) {
    return {.sends = id, .command = command, .closes = true, .opens = opens};
}
constexpr Effect Summons() {
    return SendsAndCloses(MSG_COMMON_COMMAND, CMD_CRUSADE_SUMMON);
}
// A sprite's frame, as the sweep names it.
std::string Sprite(int slot, int frame) {
    return "sprite " + std::to_string(slot) + "/" + std::to_string(frame);
}

// A row whose click changes only what the player cannot name, or rightly nothing.
Named Changes(int dialog, int page, std::string thing, const char* why, const char* scene = nullptr,
              Side side = Side::kAny) {
    return {dialog, page, std::move(thing), Effect{}, scene, Check::kChanges, why, side};
}
Named Inert(int dialog, int page, std::string thing, const char* why, const char* scene = nullptr,
            Side side = Side::kAny) {
    return {dialog, page, std::move(thing), Effect{}, scene, Check::kNothing, why, side};
}

const std::vector<Named>& NamedEffects() {
    static const std::vector<Named> named = {
        // The full panel's six menu buttons (lit frames 6 to 11) and the compact bar's (2 to 7),
        // the town emblem (the event menu outside a crusade) and the combat button.
        {DLG_ICON_BAR, -1, "sprite 64/6", Opens(DLG_CHARACTER)},
        {DLG_ICON_BAR, -1, "sprite 64/7", Opens(DLG_INVENTORY)},
        {DLG_ICON_BAR, -1, "sprite 64/8", Opens(DLG_MAGIC)},
        {DLG_ICON_BAR, -1, "sprite 64/9", Opens(DLG_SKILLS)},
        {DLG_ICON_BAR, -1, "sprite 64/10", Opens(DLG_CHAT_HISTORY)},
        {DLG_ICON_BAR, -1, "sprite 64/11", Opens(DLG_SYSTEM_MENU)},
        {DLG_ICON_BAR, -1, "sprite 64/0", Opens(DLG_EVENT_MENU)},
        {DLG_ICON_BAR, -1, "sprite 64/1", Opens(DLG_EVENT_MENU)},
        {DLG_ICON_BAR, -1, "sprite 64/2", Opens(DLG_EVENT_MENU)},
        {DLG_ICON_BAR, -1, "sprite 64/15", Opens(DLG_EVENT_MENU)},
        {DLG_ICON_BAR, -1, "sprite 64/4", Sends(MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE)},
        {DLG_ICON_BAR, -1, "sprite 64/5", Sends(MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/2", Opens(DLG_CHARACTER)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/3", Opens(DLG_INVENTORY)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/4", Opens(DLG_MAGIC)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/5", Opens(DLG_SKILLS)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/6", Opens(DLG_CHAT_HISTORY)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/7", Opens(DLG_SYSTEM_MENU)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/8", Opens(DLG_EVENT_MENU)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/9", Opens(DLG_EVENT_MENU)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/10", Opens(DLG_EVENT_MENU)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/11", Opens(DLG_EVENT_MENU)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/12", Sends(MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE)},
        {DLG_SMALL_ICON_BAR, -1, "sprite 86/15", Sends(MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE)},

        // The guild menu: the main page's entries turn to their pages.
        {DLG_GUILD_MENU, 0, Text("Make a new guild"), {.page = 1, .entry = true}},
        {DLG_GUILD_MENU, 0, Text("Break up your guild"), Page(5)},
        {DLG_GUILD_MENU, 0, Text("Buy a guild admission ticket"), Page(9)},
        {DLG_GUILD_MENU, 0, Text("Buy a guild withdrawal ticket"), Page(11)},
        {DLG_GUILD_MENU, 0, Text("Reserve the arena"), Page(13)},
        // The ticket request's page sends at the next frame and turns back to the main page.
        {DLG_GUILD_MENU, 0, Text("Get an entrance ticket"), Page(19)},
        {DLG_GUILD_MENU, 0, Text("Out of the guild"), Page(23)},
        // The name entry: Create sends the name, Cancel ends the entry.
        {DLG_GUILD_MENU, 1, Button(BUTTON_CREATE), Sends(MSG_CREATE_GUILD, CMD_CONFIRM, 2)},
        {DLG_GUILD_MENU, 1, Button(BUTTON_CANCEL), Page(0)},
        {DLG_GUILD_MENU, 5, Button(BUTTON_YES), Sends(MSG_DISBAND_GUILD, CMD_CONFIRM, 6)},
        {DLG_GUILD_MENU, 9, Button(BUTTON_BUY), Sends(MSG_COMMON_COMMAND, CMD_BUY_ITEM, 0)},
        {DLG_GUILD_MENU, 11, Button(BUTTON_BUY), Sends(MSG_COMMON_COMMAND, CMD_BUY_ITEM, 0)},
        {DLG_GUILD_MENU, 13, TextsFrom("Arena "), Sends(MSG_BOOK_ARENA, 0, 18)},
        {DLG_GUILD_MENU, 23, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_GUILD_LEAVE, 0)},
        // OK, No and Cancel go back to the main page on every page that shows them.
        {DLG_GUILD_MENU, -1, Button(BUTTON_OK), Page(0)},
        {DLG_GUILD_MENU, -1, Button(BUTTON_NO), Page(0)},
        {DLG_GUILD_MENU, -1, Button(BUTTON_CANCEL), Page(0)},

        // The city hall's menu: a row turns to its page, or opens what it names.
        {DLG_CITY_HALL, 0, Text("Citizenship request."), Page(1)},
        {DLG_CITY_HALL, 0, Text("Take the Prize Gold."), Page(5)},
        {DLG_CITY_HALL, 0, Text("Take the HERO's items."), Page(7)},
        {DLG_CITY_HALL, 0, Text("Trade Items"), {.closes = true, .opens = DLG_TRADES}},
        {DLG_CITY_HALL, 0, Text("Change the play mode."), Page(9)},
        {DLG_CITY_HALL, 0, Text("Crusade mode"), Opens(DLG_CRUSADE_DUTY)},
        {DLG_CITY_HALL, 0, Text("Take the Dk's items."), Page(12)},
        // The quest list and the teleport list, also on the officer menu.
        {DLG_CITY_HALL,
         -1,
         Text("Quest List"),
         {.sends = MSG_CHAT, .closes = true, .opens = DLG_QUEST_OFFERS}},
        {DLG_CITY_HALL, -1, Text("Teleport List"), Sends(MSG_TELEPORT_LIST_REQUEST, 0, 10)},
        {DLG_CITY_HALL, 20, Text("Take Solvaine HERO's Items"), Page(21)},
        // The question pages: yes sends and goes back, no goes back.
        {DLG_CITY_HALL, 1, Button(BUTTON_YES), Sends(MSG_CITIZENSHIP_REQUEST, CMD_CONFIRM, 2)},
        {DLG_CITY_HALL, 5, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_TAKE_PRIZE_GOLD, 0)},
        {DLG_CITY_HALL, 9, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_PLAY_MODE_CHANGE, 0)},
        {DLG_CITY_HALL, -1, Button(BUTTON_NO), Page(0)},
        {DLG_CITY_HALL, -1, Button(BUTTON_OK), Page(0)},
        // The hero items: a row asks for it, yes sends it, no goes back to the rows.
        {DLG_CITY_HALL, 7, TextsFrom("Hero's "), Page(11)},
        {DLG_CITY_HALL, 21, TextsFrom("Solvaine Hero "), Page(11)},
        {DLG_CITY_HALL, 11, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_HERO_ITEM, 0),
         " hero item"},
        {DLG_CITY_HALL, 11, Button(BUTTON_NO), Page(7), " hero item"},
        {DLG_CITY_HALL, 11, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_HERO_ITEM, 21),
         " solvaine item"},
        {DLG_CITY_HALL, 11, Button(BUTTON_NO), Page(21), " solvaine item"},
        {DLG_CITY_HALL, 12, TextsFrom("Dark "), Sends(MSG_COMMON_COMMAND, CMD_DK_ITEM, 0)},
        // The quest cancelling, reached from the quest list: it ends where it began.
        {DLG_CITY_HALL, 13, Text("Contribution Quest"), Page(8)},
        {DLG_CITY_HALL,
         8,
         Button(BUTTON_YES),
         {.sends = MSG_COMMON_COMMAND,
          .command = CMD_QUEST_CANCEL,
          .closes = true,
          .opens = DLG_QUEST_LIST}},
        {DLG_CITY_HALL, 8, Button(BUTTON_NO), {.closes = true, .opens = DLG_QUEST_LIST}},
        // A teleport row sends the request and closes the city hall.
        {DLG_CITY_HALL, 10, TextsFrom(""), {.sends = MSG_TELEPORT_REQUEST, .closes = true}},

        // The character dialog: the status button asks for the status, Quests asks the server
        // for the quest list, Level Up and Party open their dialogs in its place.
        {DLG_CHARACTER, -1, Sprite(61, 19), {.sends = MSG_STATUS_REQUEST, .opens = DLG_STATUS}},
        {DLG_CHARACTER, -1, Sprite(61, 17), {.sends = MSG_STATUS_REQUEST, .opens = DLG_STATUS}},
        {DLG_CHARACTER, -1, Button(BUTTON_LEVEL_UP), Closes(DLG_LEVEL_UP)},
        {DLG_CHARACTER, -1, Button(BUTTON_PARTY), Closes(DLG_PARTY)},
        {DLG_CHARACTER, -1, Button(BUTTON_QUESTS),
         SendsAndCloses(MSG_CHAT, 0, DLG_CHARACTER_QUESTS)},
        // The bag: Upgrade opens the item upgrade's choice; Manufacture needs the skill.
        {DLG_INVENTORY, -1, Text("Upgrade"), Opens(DLG_ITEM_UPGRADE)},
        Changes(DLG_INVENTORY, -1, Text("Manufacture"),
                "without the manufacturing skill it tells where to learn it"),
        // The magic book's Alchemy button, drawn as art and label.
        Changes(DLG_MAGIC, -1, Sprite(26007, 0), "without the alchemy skill it says so"),
        Changes(DLG_MAGIC, -1, Sprite(26008, 0), "the same button lit"),
        Changes(DLG_MAGIC, -1, Text("Alchemy"), "its label"),
        // The drop confirmation: Yes drops the item it holds (none here) and closes, No closes;
        // the option toggles whether a same item asks again.
        {DLG_DROP_CONFIRM, -1, Button(BUTTON_YES), Closes()},
        {DLG_DROP_CONFIRM, -1, Button(BUTTON_NO), Closes()},
        Changes(DLG_DROP_CONFIRM, -1, TextsFrom("No asking for a same item."),
                "turns the option over"),
        // The stat warning: Yes sends the stat change, No closes.
        {DLG_INT_WARNING, -1, Button(BUTTON_YES), SendsAndCloses(MSG_STATS_CHANGE)},
        {DLG_INT_WARNING, -1, Button(BUTTON_NO), Closes()},
        // The level-up points: a plus adds a point; OK sends the change.
        Changes(DLG_LEVEL_UP, -1, Sprite(63, 5), "adds a point to its stat"),
        {DLG_LEVEL_UP, -1, Button(BUTTON_OK), SendsAndCloses(MSG_STATS_CHANGE)},
        {DLG_TEXT, -1, Button(BUTTON_OK), Closes()},
        // The system menu: Log Out starts the logout countdown; Restart (dead) closes it.
        Changes(DLG_SYSTEM_MENU, -1, Button(BUTTON_LOGOUT), "starts the logout countdown"),
        {DLG_SYSTEM_MENU, -1, Button(BUTTON_RESTART), Closes()},
        // The NPC menu of each kind: each entry closes the menu and opens its service or sends.
        {DLG_NPC_MENU, 0, Text("Offer"), Closes(DLG_CITY_HALL), " cityhall"},
        {DLG_NPC_MENU, 0, Text("Quests"), Closes(DLG_QUEST_LIST), " cityhall"},
        {DLG_NPC_MENU, 0, Text("Rebirth"), Closes(DLG_REBIRTH), " cityhall"},
        {DLG_NPC_MENU, 0, Text("Talk"), SendsAndCloses(MSG_CHAT, 0, DLG_QUEST_OFFERS), " cityhall"},
        {DLG_NPC_MENU, 0, Text("Talk"), SendsAndCloses(MSG_COMMON_COMMAND, CMD_NPC_TALK),
         " warehouse"},
        {DLG_NPC_MENU, 0, Text("Withdraw"),
         SendsAndCloses(MSG_COMMON_COMMAND, CMD_WAREHOUSE_PAGE, DLG_INVENTORY), " warehouse"},
        // Without an NPC (the pages set directly) the entries only close the menu.
        {DLG_NPC_MENU, 0, Text("Talk"), Closes()},
        {DLG_NPC_MENU, 0, Text("Trade"), Closes()},
        {DLG_NPC_MENU, 1, Text("Exchange"), Closes()},
        {DLG_NPC_MENU, 1, Text("Give"), Closes()},
        {DLG_NPC_MENU, 2, Text("Sell"), Closes()},
        {DLG_NPC_MENU, 3, Text("Deposit"), Closes()},
        {DLG_NPC_MENU, 4, Text("Talk"), SendsAndCloses(MSG_COMMON_COMMAND, CMD_NPC_TALK)},
        {DLG_NPC_MENU, 4, Text("Market Place"), Closes(DLG_MARKET_PLACE)},
        {DLG_NPC_MENU, 5, Text("Trade"), Closes(DLG_SHOP)},
        {DLG_NPC_MENU, 5, Text("Sell"), Closes(DLG_SELL_LIST)},
        {DLG_NPC_MENU, 5, Text("Talk"), SendsAndCloses(MSG_COMMON_COMMAND, CMD_NPC_TALK)},
        {DLG_NPC_MENU, 6, Text("Trade"), Closes(DLG_TRADES)},
        {DLG_NPC_MENU, 6, Text("Coins"), Closes(DLG_COIN_SHOP)},
        {DLG_NPC_MENU, 6, Text("Kills"), Closes(DLG_TRADE_SHOP)},
        {DLG_NPC_MENU, 7, Text("Trade"), Closes(DLG_SHOP)},
        {DLG_NPC_MENU, 7, Text("Sell"), Closes(DLG_SELL_LIST)},
        {DLG_NPC_MENU, 7, Text("Talk"), Closes(DLG_NPC_TALK)},
        {DLG_NPC_MENU, 7, Text("Enchant"), Closes(DLG_ENCHANTING)},
        {DLG_NPC_MENU, 7, Text("Repair All"), SendsAndCloses(MSG_COMMON_COMMAND, CMD_REPAIR_ALL)},
        {DLG_NPC_MENU, 9, Text("Offer"), Closes(DLG_CITY_HALL)},
        {DLG_NPC_MENU, 9, Text("Talk"), SendsAndCloses(MSG_CHAT, 0, DLG_QUEST_OFFERS)},
        {DLG_NPC_MENU, 10, Text("Craft"), Closes(DLG_RECIPE_BUY)},
        {DLG_NPC_MENU, 10, Text("Recipes"), Closes(DLG_RECIPE_LIST)},
        // The NPC talk: OK closes; an offer's Accept sends it, Decline closes; Close closes.
        {DLG_NPC_TALK, 0, Button(BUTTON_OK), Closes()},
        {DLG_NPC_TALK, 1, Button(BUTTON_ACCEPT),
         SendsAndCloses(MSG_COMMON_COMMAND, CMD_QUEST_OFFER_ACCEPT)},
        {DLG_NPC_TALK, 1, Button(BUTTON_DECLINE), Closes()},
        {DLG_NPC_TALK, 2, "glyphs 30", Closes()},
        {DLG_FISHING, -1, "glyphs 30", SendsAndCloses(MSG_COMMON_COMMAND, CMD_FISH)},
        // The manufacture: a recipe of the list turns to its page; an ingredient in the slots
        // and the running work's items shake (below, not clicked).
        {DLG_MANUFACTURE, 3, TextsFrom(""), Page(4)},
        {DLG_MANUFACTURE, 4, "glyphs *", Page(3), nullptr, Check::kEffect, nullptr, Side::kLeft},
        {DLG_MANUFACTURE, 4, "glyphs *", Page(5), " recipe ready", Check::kEffect, nullptr,
         Side::kRight},
        Inert(DLG_MANUFACTURE, 4, "glyphs *", "Manufacture waits for the ingredients", " recipe",
              Side::kRight),
        {DLG_MANUFACTURE, 6, "glyphs *", Page(3)},
        {DLG_EXCHANGE, 1, Button(BUTTON_CANCEL),
         SendsAndCloses(MSG_COMMON_COMMAND, CMD_EXCHANGE_CANCEL)},
        {DLG_QUEST, -1, Button(BUTTON_OK), Closes()},
        {DLG_SELL_LIST, -1, Button(BUTTON_CANCEL), Closes()},
        // The party menu: the pick, the answers to an invitation, the pages' OK.
        {DLG_PARTY, 0, Text("Join a party."), Page(2)},
        {DLG_PARTY, 0, Button(BUTTON_OK), Closes()},
        {DLG_PARTY, 1, Button(BUTTON_YES), SendsAndCloses(MSG_COMMON_COMMAND, CMD_PARTY_ANSWER)},
        {DLG_PARTY, 1, Button(BUTTON_NO), SendsAndCloses(MSG_COMMON_COMMAND, CMD_PARTY_ANSWER)},
        {DLG_PARTY, 2, Button(BUTTON_CANCEL), Page(0)},
        {DLG_PARTY, 3, Button(BUTTON_CANCEL), SendsAndCloses(MSG_COMMON_COMMAND, CMD_PARTY_ANSWER)},
        {DLG_PARTY, 4, Sprite(26007, 0), Opens(DLG_HUNT_BAG)},
        {DLG_PARTY, 4, Sprite(26008, 0), Opens(DLG_HUNT_BAG)},
        {DLG_PARTY, 4, Text("Hunt Bag"), Opens(DLG_HUNT_BAG)},
        {DLG_PARTY, 11, Button(BUTTON_YES), Sends(MSG_COMMON_COMMAND, CMD_PARTY, 5)},
        {DLG_PARTY, 11, Button(BUTTON_NO), Page(0)},
        {DLG_PARTY, -1, Button(BUTTON_OK), Page(0)},
        // The crusade duty: a duty is sent; the help texts open the text dialog.
        {DLG_CRUSADE_DUTY, 1, Text("Soldier"),
         SendsAndCloses(MSG_COMMON_COMMAND, CMD_CRUSADE_DUTY)},
        {DLG_CRUSADE_DUTY, 1, "glyphs 30", Opens(DLG_TEXT)},
        {DLG_CRUSADE_DUTY, 2, Sprite(61, 0), Opens(DLG_TEXT)},
        {DLG_CRUSADE_DUTY, 2, Text("Click here."), Opens(DLG_TEXT)},
        {DLG_CRUSADE_DUTY, 2, Button(BUTTON_OK), Closes()},
        // The item upgrade: the choice, the upgrade button, the result pages' OK.
        {DLG_ITEM_UPGRADE, 5, Text("Majestic item upgrade"), Page(1)},
        Changes(DLG_ITEM_UPGRADE, 5, Text("Normal item upgrade"),
                "without a stone of the upgrade it says so"),
        {DLG_ITEM_UPGRADE, 5, Button(BUTTON_CANCEL), Closes()},
        {DLG_ITEM_UPGRADE, -1, Button(BUTTON_UPGRADE), Page(2)},
        {DLG_ITEM_UPGRADE, -1, Button(BUTTON_CANCEL), Page(5)},
        {DLG_ITEM_UPGRADE, -1, Button(BUTTON_OK), Page(5)},
        // The help menu: each subject opens its text.
        {DLG_HELP_MENU, -1, TextsFrom(""), Opens(DLG_TEXT)},
        {DLG_HELP_MENU, -1, Button(BUTTON_OK), Closes()},
        // The crusade maps: the tabs turn to their pages, a map click sets the teleport point,
        // the help opens its text, a construction is summoned.
        {DLG_CRUSADE_COMMANDER, 0, Sprite(72, 15), Page(2)},
        {DLG_CRUSADE_COMMANDER, 0, Sprite(72, 16), Page(3)},
        {DLG_CRUSADE_COMMANDER, 0, Sprite(72, 17), Page(1)},
        {DLG_CRUSADE_COMMANDER, 0, Sprite(72, 24), Page(4)},
        {DLG_CRUSADE_COMMANDER, 1, Sprite(72, 0),
         Sends(MSG_COMMON_COMMAND, CMD_SET_TELEPORT_POINT, 0)},
        {DLG_CRUSADE_COMMANDER, 1, Sprite(72, 21),
         Sends(MSG_COMMON_COMMAND, CMD_SET_TELEPORT_POINT, 0)},
        {DLG_CRUSADE_COMMANDER, 1, Sprite(72, 42),
         Sends(MSG_COMMON_COMMAND, CMD_SET_TELEPORT_POINT, 0)},
        Changes(DLG_CRUSADE_COMMANDER, 2, Sprite(72, 15),
                "the tab of the page shown: the click sound"),
        {DLG_CRUSADE_COMMANDER, -1, Sprite(72, 18), Opens(DLG_TEXT)},
        {DLG_CRUSADE_COMMANDER, -1, Sprite(72, 4), Opens(DLG_TEXT)},
        {DLG_CRUSADE_COMMANDER, -1, Sprite(72, 19), Page(0)},
        {DLG_CRUSADE_COMMANDER, -1, Sprite(72, 20), Page(0)},
        {DLG_CRUSADE_CONSTRUCTOR, 0, Sprite(72, 15), Page(2)},
        Changes(DLG_CRUSADE_CONSTRUCTOR, 0, Sprite(72, 24), "asks where to build: the click sound"),
        Changes(DLG_CRUSADE_CONSTRUCTOR, 2, Sprite(72, 15), "the tab of the page shown"),
        // The constructions of the summoning page (frames 25-28, 31-34), after its Back.
        {DLG_CRUSADE_CONSTRUCTOR, 1, Sprite(72, 20), Page(0)},
        {DLG_CRUSADE_CONSTRUCTOR, 1, "sprite 72/2*", Summons()},
        {DLG_CRUSADE_CONSTRUCTOR, 1, "sprite 72/3*", Summons()},
        {DLG_CRUSADE_CONSTRUCTOR, -1, Sprite(72, 18), Opens(DLG_TEXT)},
        {DLG_CRUSADE_CONSTRUCTOR, -1, Sprite(72, 4), Opens(DLG_TEXT)},
        {DLG_CRUSADE_CONSTRUCTOR, -1, Sprite(72, 19), Page(0)},
        {DLG_CRUSADE_CONSTRUCTOR, -1, Sprite(72, 20), Page(0)},
        {DLG_CRUSADE_SOLDIER, 0, Sprite(72, 15), Page(1)},
        {DLG_CRUSADE_SOLDIER, 0, Sprite(72, 1), Page(1)},
        Changes(DLG_CRUSADE_SOLDIER, 1, Sprite(72, 15), "the tab of the page shown"),
        Changes(DLG_CRUSADE_SOLDIER, 1, Sprite(72, 1), "the tab of the page shown"),
        {DLG_CRUSADE_SOLDIER, -1, Sprite(72, 18), Opens(DLG_TEXT)},
        {DLG_CRUSADE_SOLDIER, -1, Sprite(72, 4), Opens(DLG_TEXT)},
        {DLG_CRUSADE_SOLDIER, -1, Sprite(72, 19), Page(0)},
        {DLG_CRUSADE_SOLDIER, -1, Sprite(72, 20), Page(0)},
        // The exchange: Accept asks to confirm once each side offers an item; the question's
        // Yes confirms and waits for the partner's.
        {DLG_EXCHANGE, 1, Button(BUTTON_ACCEPT), Opens(DLG_EXCHANGE_CONFIRM), " both offered"},
        Inert(DLG_EXCHANGE, -1, Button(BUTTON_ACCEPT), "needs an offer on each side"),
        Inert(DLG_EXCHANGE, -1, TextsFrom(""), "an offered item shows its details under the mouse"),
        {DLG_EXCHANGE_CONFIRM, 1, Button(BUTTON_YES),
         Sends(MSG_COMMON_COMMAND, CMD_EXCHANGE_CONFIRM, 2), " asked"},
        Inert(DLG_EXCHANGE_CONFIRM, -1, Button(BUTTON_YES), "needs an offer on each side"),
        {DLG_EXCHANGE_CONFIRM, 1, Button(BUTTON_NO), Closes()},
        // The majesty points: a minus takes a point back; OK with none moved and Cancel close.
        Changes(DLG_MAJESTY, -1, Sprite(63, 6), "moves a point"),
        {DLG_MAJESTY, -1, Button(BUTTON_OK), Closes()},
        {DLG_MAJESTY, -1, Button(BUTTON_CANCEL), Closes()},
        // The friends: the tabs turn to their pages.
        {DLG_FRIENDS, -1, Sprite(94, 0), Page(0)},
        {DLG_FRIENDS, -1, Sprite(94, 1), Page(1)},
        {DLG_FRIENDS, -1, Sprite(94, 2), Page(2)},
        {DLG_FRIENDS, -1, Sprite(94, 3), Page(0)},
        {DLG_FRIENDS, -1, Sprite(94, 4), Page(1)},
        {DLG_FRIENDS, -1, Sprite(94, 5), Page(2)},
        // The quest list: a quest row is chosen, the arrow scrolls.
        Changes(DLG_QUEST_LIST, -1, TextsFrom(""), "chooses the quest"),
        Changes(DLG_QUEST_LIST, -1, Sprite(61, 2), "scrolls the list"),
        {DLG_OWN_MARKET, -1, Button(BUTTON_CANCEL), Closes()},
        {DLG_RESURRECT, -1, Button(BUTTON_YES), SendsAndCloses(MSG_REVIVE_ACCEPT)},
        {DLG_RESURRECT, -1, Button(BUTTON_NO), SendsAndCloses(MSG_REVIVE_DECLINE)},
        {DLG_CONFIRM, -1, Button(BUTTON_YES), SendsAndCloses(MSG_CHAT)},
        {DLG_CONFIRM, -1, Button(BUTTON_NO), Closes()},
        Changes(DLG_STATUS, -1, "sprite 61/1*", "turns the status pages"),
        // The rank points: the arrows move a point, OK sends, Cancel closes.
        Changes(DLG_RANK_STATS, -1, Sprite(63, 5), "adds a point"),
        Changes(DLG_RANK_STATS, -1, Sprite(63, 6), "takes a point back"),
        {DLG_RANK_STATS, -1, Button(BUTTON_OK), SendsAndCloses(MSG_RANK_STATS_CHANGE)},
        {DLG_RANK_STATS, -1, Button(BUTTON_CANCEL), Closes()},
        // The enchanting: its two tabs; Extraer asks to confirm the listed items' extraction
        // (none is listed where the page is set directly), Mejorar needs an item and a stat
        // chosen; Cerrar closes; the confirmations' Si sends and No goes back.
        {DLG_ENCHANTING, 0, "glyphs 30", Page(1)},
        {DLG_ENCHANTING, 1, "glyphs 30", Page(0)},
        {DLG_ENCHANTING, 0, "sprite 2600*", Page(2), " an item listed", Check::kEffect, nullptr,
         Side::kLeft},
        {DLG_ENCHANTING, 0, Text("Extraer"), Page(2), " an item listed"},
        {DLG_ENCHANTING, 2, "sprite 2600*", Sends(MSG_ENCHANT_EXTRACT, 0, 0), " extraction asked",
         Check::kEffect, nullptr, Side::kLeft},
        {DLG_ENCHANTING, 2, Text("Si"), Sends(MSG_ENCHANT_EXTRACT, 0, 0), " extraction asked"},
        Inert(DLG_ENCHANTING, 0, "sprite 2600*", "no item is listed", nullptr, Side::kLeft),
        Inert(DLG_ENCHANTING, 0, Text("Extraer"), "no item is listed"),
        Inert(DLG_ENCHANTING, 1, "sprite 2600*", "no item to upgrade", nullptr, Side::kLeft),
        Inert(DLG_ENCHANTING, 1, Text("Mejorar"), "no item to upgrade"),
        Inert(DLG_ENCHANTING, -1, "sprite 2600*", "nothing to confirm", nullptr, Side::kLeft),
        Inert(DLG_ENCHANTING, -1, Text("Si"), "nothing to confirm"),
        {DLG_ENCHANTING, 0, "sprite 2600*", Closes()},
        {DLG_ENCHANTING, 1, "sprite 2600*", Closes()},
        {DLG_ENCHANTING, -1, Text("Cerrar"), Closes()},
        {DLG_ENCHANTING, 2, "sprite 2600*", Page(0), nullptr, Check::kEffect, nullptr,
         Side::kRight},
        {DLG_ENCHANTING, 2, Text("No"), Page(0)},
        {DLG_ENCHANTING, 3, "sprite 2600*", Page(1), nullptr, Check::kEffect, nullptr,
         Side::kRight},
        {DLG_ENCHANTING, 3, Text("No"), Page(1)},
        Inert(DLG_ENCHANTING, 0, Text("LongSword"),
              "a listed item shows its details under the mouse", " an item listed"),
        // The rebirth: the change of mode asks, then sends.
        {DLG_REBIRTH, 0, Sprite(26010, 0), Page(2)},
        {DLG_REBIRTH, 0, Sprite(26011, 0), Page(2)},
        {DLG_REBIRTH, 0, Text("Cambiar Modo Rebirth"), Page(2)},
        Changes(DLG_REBIRTH, 1, Sprite(26010, 0), "a new rebirth needs the level: it says so"),
        Changes(DLG_REBIRTH, 1, Sprite(26011, 0), "the same button lit"),
        Changes(DLG_REBIRTH, 1, Text("Iniciar Nuevo Rebirth"), "its label"),
        {DLG_REBIRTH, 2, Sprite(26010, 0), SendsAndCloses(MSG_CHAT)},
        {DLG_REBIRTH, 2, Sprite(26011, 0), SendsAndCloses(MSG_CHAT)},
        {DLG_REBIRTH, 2, Text("Cambiar Modo Rebirth"), SendsAndCloses(MSG_CHAT)},
        // The event revival: both answers are sent as chat commands.
        {DLG_EVENT_REVIVE, -1, Sprite(26007, 0), SendsAndCloses(MSG_CHAT)},
        {DLG_EVENT_REVIVE, -1, Sprite(26008, 0), SendsAndCloses(MSG_CHAT)},
        {DLG_EVENT_REVIVE, -1, Text("Yes"), SendsAndCloses(MSG_CHAT)},
        {DLG_EVENT_REVIVE, -1, Text("No"), SendsAndCloses(MSG_CHAT)},
        // The market place: the menu's entries, Back and Close.
        {DLG_MARKET_PLACE, 0, Text("Publicar un item"), Page(1)},
        {DLG_MARKET_PLACE, 0, Text("Buscar un item"), Sends(MSG_MARKET_SELLER_LIST, 0, 2)},
        {DLG_MARKET_PLACE, 0, Text("Mis items publicados"), Sends(MSG_MARKET_ITEM_LIST, 0, 5)},
        {DLG_MARKET_PLACE, 0, "glyphs 30", Closes()},
        {DLG_MARKET_PLACE, 1, "glyphs 30", Page(0)},
        {DLG_MARKET_PLACE, 2, "glyphs 30", Page(0)},
        {DLG_MARKET_PLACE, 3, "glyphs 30", Page(2)},
        // The trades: a list is asked for (the status request carries the list's kind) and
        // shown from the menu; the balls' list is the client's own.
        Changes(DLG_TRADES, 0, Text("Trade balls"), "shows the balls' list"),
        {DLG_TRADES, 0, TextsFrom("Trade "), Sends(MSG_STATUS_REQUEST, 0)},
        Changes(DLG_TRADES, -1, Text("Trade balls"), "shows the balls' list"),
        {DLG_TRADES, -1, TextsFrom("Trade "), Sends(MSG_STATUS_REQUEST, 0, 0)},
        {DLG_HUNT_BAG, -1, Sprite(26007, 0), Closes()},
        {DLG_HUNT_BAG, -1, Sprite(26008, 0), Closes()},
        {DLG_HUNT_BAG, -1, Text("Cerrar"), Closes()},
        // The stone craft: Cancelar closes; the applied page's OK goes back to the choice.
        {DLG_STONE_CRAFT, 1, Text("Cancelar"), Closes()},
        // With a weapon in and a stone chosen (its cell, clicked on the way), Aplicar starts the
        // application.
        {DLG_STONE_CRAFT, 1, "sprite 2600*", Page(2), " stone picked", Check::kEffect, nullptr,
         Side::kLeft},
        {DLG_STONE_CRAFT, 1, Text("Aplicar"), Page(2), " stone picked"},
        {DLG_STONE_CRAFT, 1, "sprite 2600*", Closes()},
        {DLG_STONE_CRAFT, 3, "sprite 2600*", Page(1)},
        {DLG_STONE_CRAFT, 3, Text("OK"), Page(1)},
        {DLG_STONE_REPLACE, -1, "sprite 2600*", Closes()},
        {DLG_STONE_REPLACE, -1, Text("No"), Closes()},
        {DLG_STONE_REPLACE, -1, Text("Si"), Closes()},
    };
    return named;
}

// A button of sprite 71 is named by its plain frame; its lit frame (the next) is the same button.
std::string PlainButton(const std::string& thing) {
    const std::string dialogButtons = "sprite " + std::to_string(SPRITE_DIALOG_BUTTONS) + "/";
    if (!thing.starts_with(dialogButtons)) return thing;
    const int frame = std::stoi(thing.substr(dialogButtons.size()));
    return dialogButtons + std::to_string(frame - frame % 2);
}

// The row of a button: a row of its own page before a row of every page.
const Named* NamedOf(int dialog, int page, const std::string& scene, const std::string& clicked,
                     bool leftHalf) {
    const std::string thing = PlainButton(clicked);
    for (const bool ownPage : {true, false}) {
        for (const Named& n : NamedEffects()) {
            if (n.dialog != dialog || (ownPage ? n.page != page : n.page >= 0)) continue;
            if (n.scene != nullptr && scene.find(n.scene) == std::string::npos) continue;
            if (n.side != Side::kAny && (n.side == Side::kLeft) != leftHalf) continue;
            const bool prefix = n.thing.ends_with('*');
            if (prefix ? thing.starts_with(n.thing.substr(0, n.thing.size() - 1))
                       : thing == n.thing) {
                return &n;
            }
        }
    }
    return nullptr;
}

// Drawn things that change under the mouse but are no buttons, and buttons that do nothing
// in the state the sweep opens their dialog in: by dialog, page (-1 any) and the start of the
// thing's name, each with its reason.
struct Exception {
    int dialog;
    int mode;
    const char* thing;
    const char* reason;
};
const Exception kExceptions[] = {
    {DLG_ICON_BAR, -1, "text ", "the position text shows the experience under the mouse"},
    {DLG_EVENT_MENU, -1, "text ", "an event's row shows its results beside it under the mouse"},
    // The putting and running pages shake their box and the items in its slots: their parts
    // move every frame.
    {DLG_MANUFACTURE, 1, "glyphs ", "the alchemy box shakes"},
    {DLG_MANUFACTURE, 2, "glyphs ", "the alchemy box shakes"},
    {DLG_MANUFACTURE, 7, "glyphs ", "the crafting box shakes"},
    {DLG_MANUFACTURE, 8, "glyphs ", "the crafting box shakes"},
    {DLG_MANUFACTURE, 1, "sprite 3", "the items in the slots shake"},
    {DLG_MANUFACTURE, 7, "sprite 3", "the items in the slots shake"},
    {DLG_MANUFACTURE, 8, "sprite 3", "the items in the slots shake"},
    {DLG_SYSTEM_MENU, -1, "text ", "the clock: the time of day goes on between two frames"},
    {DLG_FRIENDS, 0, "sprite 94/0", "the tab of the page shown: choosing it again does nothing"},
    {DLG_FRIENDS, 1, "sprite 94/1", "the tab of the page shown"},
    {DLG_FRIENDS, 2, "sprite 94/2", "the tab of the page shown"},
    {DLG_FRIENDS, 0, "sprite 94/3", "the lit tab of the page shown"},
    {DLG_FRIENDS, 1, "sprite 94/4", "the lit tab of the page shown"},
    {DLG_FRIENDS, 2, "sprite 94/5", "the lit tab of the page shown"},
    {DLG_STONE_CRAFT, 2, "sprite 3", "the item glints while its stone is applied"},
    {DLG_SELL_CONFIRM, -1, "sprite 71/", "Yes sells or repairs the item the offer holds: none"},
    {DLG_QUEST_OFFERS, -1, "", "Accept takes the chosen offer: none is listed"},
    {DLG_CHARACTER_QUESTS, -1, "", "Yes cancels the chosen quest: none is listed"},
    {DLG_RECIPE_BUY, -1, "", "Yes buys the chosen recipe: none is chosen"},
    {DLG_NPC_MENU, 8, "", "the Assassin Officer's Trade and Talk have no action"},
};

bool Excepted(int dialog, int mode, const std::string& thing) {
    for (const Exception& e : kExceptions) {
        if (e.dialog == dialog && (e.mode < 0 || e.mode == mode) && thing.starts_with(e.thing)) {
            return true;
        }
    }
    return false;
}

// Edges of a drawn box that do not do what its middle does, found by the sweep and reported,
// not mended: by dialog, the thing (a name that ends in "*" names every thing it begins), the
// edge, why, and the screen size (every size unless named).
constexpr int16_t kEverySize = -1;
struct EdgeFinding {
    int dialog;
    const char* thing;
    const char* edge;
    const char* reason;
    int16_t screenMode = kEverySize;
};
const EdgeFinding kEdgeFindings[] = {
    // At 1024x768 the second and third menu buttons light one and two columns left of their
    // areas, where the first button's area ends: their lit frames' places there are the panel's
    // own, and moving an area onto the first's would open two dialogs with one click.
    {DLG_ICON_BAR, "sprite 64/7", "left edge", "lit left of its area", SCREEN_MODE_1024X768},
    {DLG_ICON_BAR, "sprite 64/8", "left edge", "as above", SCREEN_MODE_1024X768},
    // At 640x480 the rebirth dialog's fixed place puts its button's last rows on the bottom
    // panel, which lies over them and takes their clicks.
    {DLG_REBIRTH, "sprite 2601*", "bottom edge", "under the bottom panel", SCREEN_MODE_640X480},
};

bool EdgeReported(int dialog, const std::string& thing, const std::string& edge) {
    for (const EdgeFinding& f : kEdgeFindings) {
        const std::string named = f.thing;
        const bool prefix = named.ends_with('*');
        const bool same =
            prefix ? thing.starts_with(named.substr(0, named.size() - 1)) : thing == named;
        const bool size = f.screenMode == kEverySize || f.screenMode == GetScreenMode();
        if (f.dialog == dialog && same && size && edge.starts_with(f.edge)) return true;
    }
    return false;
}

// Areas the Parts draw narrower than they take, found by the sweep just outside a drawn box and
// kept: by dialog, the thing (a name that ends in "*" names every thing it begins), the side,
// why, and the screen size (every size unless named).
const EdgeFinding kOutsideFindings[] = {
    // The map buttons take x .. x + 46 with both edges, one column past their 46-pixel frames.
    {DLG_CRUSADE_COMMANDER, "sprite 72/*", "right of it", "the map buttons' rule: x .. x + 46"},
    {DLG_CRUSADE_CONSTRUCTOR, "sprite 72/*", "right of it", "as above"},
    {DLG_CRUSADE_SOLDIER, "sprite 72/*", "right of it", "as above"},
    // The rank dialog's Cancel takes x + 35 .. x + 109 and y + 225 .. y + 245, both edges, one
    // column and one row past its button (its OK leaves out the row below).
    {DLG_RANK_STATS, "sprite 71/16", "right of it", "Cancel's rule: x + 35 .. x + 109"},
    {DLG_RANK_STATS, "sprite 71/17", "right of it", "as above"},
    {DLG_RANK_STATS, "sprite 71/16", "below it", "Cancel's rule: y + 225 .. y + 245"},
    {DLG_RANK_STATS, "sprite 71/17", "below it", "as above"},
};

bool OutsideReported(int dialog, const std::string& thing, const std::string& side) {
    for (const EdgeFinding& f : kOutsideFindings) {
        const std::string named = f.thing;
        const bool prefix = named.ends_with('*');
        const bool same =
            prefix ? thing.starts_with(named.substr(0, named.size() - 1)) : thing == named;
        const bool size = f.screenMode == kEverySize || f.screenMode == GetScreenMode();
        if (f.dialog == dialog && same && size && side.starts_with(f.edge)) return true;
    }
    return false;
}

// ---- The scenes ----

struct StyleCase {
    int style;
    const char* name;
    int hud;  // the dialog that shows the style
};
constexpr StyleCase kStyles[] = {
    {BAR_BIG, "full panel", DLG_ICON_BAR},
    {BAR_SMALL, "compact bar", DLG_SMALL_ICON_BAR},
    {BAR_OFF, "gauges", DLG_GAUGE_BARS},
};

// A dialog opened with a mode (the head-up display of the style for id 0), then the state
// its buttons need.
struct Scene {
    int id;
    int openMode = 0;
    void (*prepare)(CGame& game) = nullptr;
    const char* name = "";
    int mode = -1;  // a page set after the opening (-1: the opening's own)
    // The preparation opens the dialog itself, as the player's clicks and the server's answers
    // do: the sweep does not open it first.
    bool byPlay = false;
};

// The trades dialog's first page: the Trade Officer's menu of lists.
constexpr int32_t kTradeMenu = 5;

void InCrusade(CGame& g) {
    g.crusadeActive = 1;
    g.crusadeDuty = 1;
    g.teleportPointX = 100;
    g.teleportPointY = 100;
    std::snprintf(g.commanderTeleportMap, sizeof g.commanderTeleportMap, "%s", "middleland");
}

// The state the game opens these dialogs in (the plain opening shows buttons that cannot
// work), for every page swept.
struct DialogState {
    int id;
    int openMode;
    void (*prepare)(CGame& game);
};
const DialogState kDialogStates[] = {
    {DLG_CONFIRM, CONFIRM_MANAME, nullptr},
    {DLG_TRADES, 0, [](CGame& g) { ShowTradeList(g, kTradeMenu); }},
    {DLG_CRUSADE_DUTY, 0, InCrusade},
    {DLG_CRUSADE_COMMANDER, 0, InCrusade},
    {DLG_CRUSADE_CONSTRUCTOR, 0, InCrusade},
    {DLG_CRUSADE_SOLDIER, 0, InCrusade},
    {DLG_RANK_STATS, 0,
     [](CGame& g) {
         g.rankPoints = 3;
         g.rankPointsLeft = 2;
         g.rankAllocStr = g.rankAllocDex = g.rankAllocInt = g.rankAllocMag = 1;
     }},
    {DLG_MAJESTY, 0, [](CGame& g) { g.majesticPoints = 5; }},
};

// A scene of each page of a dialog, opened in its state.
Scene PageScene(int id, int mode) {
    Scene scene{id};
    scene.mode = mode;
    for (const DialogState& state : kDialogStates) {
        if (state.id != id) continue;
        scene.openMode = state.openMode;
        scene.prepare = state.prepare;
    }
    return scene;
}

// The NPC menu as the world opens it on an NPC: the service its first button opens, that
// service's mode and the NPC's owner type.
void OpenNpcMenuOf(CGame& g, int service, int serviceMode, int npcType) {
    g.dialogs[DLG_NPC_MENU].values[0] = service;
    g.dialogs[DLG_NPC_MENU].values[1] = serviceMode;
    g.dialogs[DLG_NPC_MENU].values[2] = npcType;
}

// A sword dropped on the item upgrade's page, then the page shown (the failure page keeps it).
void ChooseUpgradeSword(CGame& g, int16_t page) {
    CItem& sword = test_support::PutArtItem(g, 0, "LongSword", ITEM_KIND_EQUIPMENT, 1, 1);
    sword.equipPosition = 8;
    const int16_t shown = g.dialogs[DLG_ITEM_UPGRADE].mode;
    SetItemUpgradeMode(g, shown == 6 ? 6 : 1);
    g.dragSource = 0;
    DlgItemUpgradeDrop(g);
    SetItemUpgradeMode(g, page > 0 ? page : shown);
    g.majesticPoints = 100;
}
void ChooseUpgradeSword(CGame& g) {
    ChooseUpgradeSword(g, 0);
}

void ClickText(CGame& g, int id, const char* text);

// States that show buttons the pages do not.
const Scene kStateScenes[] = {
    {DLG_SYSTEM_MENU, 0, [](CGame& g) { g.hp = 0; }, " dead"},
    // The NPC menu of each kind of NPC, where the world opens it.
    {DLG_NPC_MENU, 0, [](CGame& g) { OpenNpcMenuOf(g, DLG_CITY_HALL, 0, 25); }, " cityhall"},
    {DLG_NPC_MENU, 0, [](CGame& g) { OpenNpcMenuOf(g, DLG_WAREHOUSE, 0, 20); }, " warehouse"},
    {DLG_NPC_MENU, 4, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 21); }, " guard"},
    {DLG_NPC_MENU, 4, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 129); }, " market officer"},
    {DLG_NPC_MENU, 5, [](CGame& g) { OpenNpcMenuOf(g, DLG_SHOP, 1, 15); }, " shop keeper"},
    {DLG_NPC_MENU, 6, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 90); }, " trade officer"},
    {DLG_NPC_MENU, 7, [](CGame& g) { OpenNpcMenuOf(g, DLG_SHOP, 2, 24); }, " blacksmith"},
    {DLG_NPC_MENU, 8, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 90); }, " assassin officer", 8},
    {DLG_NPC_MENU, 9, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 130); }, " solvaine officer"},
    {DLG_NPC_MENU, 10, [](CGame& g) { OpenNpcMenuOf(g, 0, 0, 131); }, " master craftsman"},
    // The item upgrade's pages past the first four, with a sword chosen where a page shows it.
    {DLG_ITEM_UPGRADE, 5, nullptr, " choice"},
    {DLG_ITEM_UPGRADE, 6, ChooseUpgradeSword, " normal"},
    {DLG_ITEM_UPGRADE, 1, ChooseUpgradeSword, " majestic"},
    {DLG_ITEM_UPGRADE, 4, [](CGame& g) { ChooseUpgradeSword(g, 4); }, " failed"},
    {DLG_ITEM_UPGRADE, 7, nullptr, " item gone"},
    {DLG_ITEM_UPGRADE, 10, nullptr, " no points"},
    // The party menu's pages past the first four, shown as the server's answers show them, and
    // the withdrawal question a member's click asks.
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 4); }, " members"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 5); }, " withdrawing"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 6); }, " withdrawn"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 7); }, " withdrawal failed"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 8); }, " joined"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 9); }, " joining failed"},
    {DLG_PARTY, 0, [](CGame& g) { ShowPartyPage(g, 10); }, " dismissed"},
    {DLG_PARTY, 0,
     [](CGame& g) {
         g.partyState = 1;
         ClickText(g, DLG_PARTY, "Withdraw from the party.");
     },
     " withdrawal question"},
    // The repair under way, and the manufacture's result as the server opens it.
    {DLG_SELL_CONFIRM, 4, nullptr, " repairing"},
    {DLG_MANUFACTURE, 6, nullptr, " result"},
};

// ---- The pages reached as in play ----

// A click at the middle of a text the dialog draws, as the player clicks it.
void ClickText(CGame& g, int id, const char* text) {
    const std::string name = std::string("text \"") + text + "\"";
    const std::vector<Thing> things = DrawFrame(g, id, kAway, kAway);
    const auto found =
        std::find_if(things.begin(), things.end(), [&](const Thing& t) { return t.name == name; });
    ASSERT_NE(found, things.end()) << "dialog " << id << " draws no " << name;
    DispatchDialogClick(g, found->MidX(), found->MidY());
}
// A click at a point of the dialog's box.
void ClickAt(CGame& g, int id, int x, int y) {
    DispatchDialogClick(g, g.dialogs[id].x + x, g.dialogs[id].y + y);
}
// The middles of the two buttons at the foot of the guild menu and the city hall.
constexpr int kLeftButtonX = 67;
constexpr int kRightButtonX = 191;
constexpr int kButtonsY = 302;

// A message from the server, handed to its handler.
void Deliver(CGame& g, void (*handler)(CGame&, const uint8_t*, uint32_t),
             const test_support::MessageBytes& m) {
    handler(g, m.data(), m.size());
}

// The guild menu's pages: a player without a guild, a master, a member, and the server's
// answers to what they send.
void GuildMaster(CGame& g) {
    SetGuild(g, "Kestrels", 0);
}
void GuildMember(CGame& g) {
    SetGuild(g, "Kestrels", 1);
}
void NameEntry(CGame& g) {
    ClickText(g, DLG_GUILD_MENU, "Make a new guild");
    std::snprintf(g.guildName, sizeof g.guildName, "%s", "Kestrels");
}
void Making(CGame& g) {
    NameEntry(g);
    ClickAt(g, DLG_GUILD_MENU, kLeftButtonX, kButtonsY);
}
void Made(CGame& g, uint16_t answer) {
    Making(g);
    Deliver(g, OnMsgCreateGuildResult, test_support::MessageBytes(MSG_CREATE_GUILD_RESULT, answer));
}
void BreakUpQuestion(CGame& g) {
    GuildMaster(g);
    ClickText(g, DLG_GUILD_MENU, "Break up your guild");
}
void BreakingUp(CGame& g) {
    BreakUpQuestion(g);
    ClickAt(g, DLG_GUILD_MENU, kLeftButtonX, kButtonsY);
}
void BrokenUp(CGame& g, uint16_t answer) {
    BreakingUp(g);
    Deliver(g, OnMsgDisbandGuildResult,
            test_support::MessageBytes(MSG_DISBAND_GUILD_RESULT, answer));
}
void ArenaChoice(CGame& g) {
    GuildMaster(g);
    ClickText(g, DLG_GUILD_MENU, "Reserve the arena");
}
void Reserving(CGame& g) {
    ArenaChoice(g);
    ClickText(g, DLG_GUILD_MENU, "Arena 2");
}
void ArenaAnswer(CGame& g, int reason) {
    Reserving(g);
    test_support::MessageBytes m(MSG_ARENA_BOOKING, reason > 0 ? CMD_CONFIRM : CMD_REJECT);
    if (reason <= 0) m.U32(static_cast<uint32_t>(reason));
    Deliver(g, OnMsgArenaBooking, m);
}

const Scene kGuildPages[] = {
    {DLG_GUILD_MENU, 0, nullptr, " main, no guild"},
    {DLG_GUILD_MENU, 0, GuildMaster, " main, a master"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { GuildMaster(g), SetReservedArena(g, 2); },
     " main, a master with an arena"},
    {DLG_GUILD_MENU, 0, GuildMember, " main, a member"},
    {DLG_GUILD_MENU, 0, NameEntry, " name entry"},
    {DLG_GUILD_MENU, 0, Making, " making"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { Made(g, CMD_CONFIRM); }, " made"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { Made(g, CMD_REJECT); }, " making refused"},
    {DLG_GUILD_MENU, 0, BreakUpQuestion, " break-up question"},
    {DLG_GUILD_MENU, 0, BreakingUp, " breaking up"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { BrokenUp(g, CMD_CONFIRM); }, " broken up"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { BrokenUp(g, CMD_REJECT); }, " break-up refused"},
    {DLG_GUILD_MENU, 0,
     [](CGame& g) { ClickText(g, DLG_GUILD_MENU, "Buy a guild admission ticket"); },
     " admission ticket"},
    {DLG_GUILD_MENU, 0,
     [](CGame& g) { ClickText(g, DLG_GUILD_MENU, "Buy a guild withdrawal ticket"); },
     " withdrawal ticket"},
    {DLG_GUILD_MENU, 0, ArenaChoice, " arena choice"},
    {DLG_GUILD_MENU, 0, Reserving, " reserving"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, 1); }, " arena reserved"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, 0); }, " arena at the wrong time"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, -1); }, " arena taken"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, -2); }, " arena without gold"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, -3); }, " arena not today"},
    {DLG_GUILD_MENU, 0, [](CGame& g) { ArenaAnswer(g, -4); }, " another arena reserved"},
    {DLG_GUILD_MENU, 0,
     [](CGame& g) {
         GuildMember(g);
         ClickText(g, DLG_GUILD_MENU, "Out of the guild");
     },
     " leave question"},
};
// Page 19 (the ticket request) is drawn never: the frame after the click sends the request and
// shows the main page.
// The pages reached by the first twelve scenes and by the others.
const std::vector<int> kGuildPagesFirst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kGuildPagesLater = {9, 11, 13, 14, 15, 16, 17, 18, 21, 22, 23};

// The city hall's pages: a citizen, a traveller with prize gold and kills, the officer menu,
// the quest cancelling the quest list opens, and the server's answers.
void Traveller(CGame& g) {
    g.isCitizen = 0;
    g.prizeGold = 1200;
    g.enemyKills = 300;
    g.contribution = 30;
    g.level = g.maxLevel;
}
void CitizenshipOffer(CGame& g) {
    Traveller(g);
    ClickText(g, DLG_CITY_HALL, "Citizenship request.");
}
void CitizenshipWaiting(CGame& g) {
    CitizenshipOffer(g);
    ClickAt(g, DLG_CITY_HALL, kLeftButtonX, kButtonsY);
}
void CitizenshipAnswer(CGame& g, uint16_t result) {
    CitizenshipWaiting(g);
    Deliver(g, OnMsgCitizenshipResult,
            test_support::MessageBytes(MSG_CITIZENSHIP_RESULT, result).Text("aresden", 10));
}
void HeroItems(CGame& g) {
    Traveller(g);
    ClickText(g, DLG_CITY_HALL, "Take the HERO's items.");
}
void QuestCancelList(CGame& g) {
    g.questSlots[0].targetType = 1;
    OpenQuestCancelList(g);
}
void SolvaineItems(CGame& g) {
    g.alternateDialogSprites = 1;
    g.enemyKills = 20000;
    OpenCityHallOffer(g);
    ClickText(g, DLG_CITY_HALL, "Take Solvaine HERO's Items");
}
void TeleportList(CGame& g) {
    ClickText(g, DLG_CITY_HALL, "Teleport List");
    test_support::MessageBytes m(MSG_TELEPORT_LIST, 0);
    m.U32(2);
    m.U32(1).Text("aresden", 10).U32(100).U32(100).U32(500).U8(0).U8(0);
    m.U32(2).Text("middleland", 10).U32(50).U32(60).U32(2000).U8(1).U8(0);
    Deliver(g, OnMsgTeleportList, m);
}

const Scene kCityHallPages[] = {
    {DLG_CITY_HALL, 0, nullptr, " menu, a citizen"},
    {DLG_CITY_HALL, 0, Traveller, " menu, a traveller"},
    {DLG_CITY_HALL, 0, InCrusade, " menu, in a crusade"},
    {DLG_CITY_HALL, 0, CitizenshipOffer, " citizenship offer"},
    {DLG_CITY_HALL, 0, CitizenshipWaiting, " citizenship waiting"},
    {DLG_CITY_HALL, 0, [](CGame& g) { CitizenshipAnswer(g, 1); }, " citizenship granted"},
    {DLG_CITY_HALL, 0, [](CGame& g) { CitizenshipAnswer(g, 0); }, " citizenship refused"},
    {DLG_CITY_HALL, 0,
     [](CGame& g) {
         Traveller(g);
         ClickText(g, DLG_CITY_HALL, "Take the Prize Gold.");
     },
     " prize gold"},
    {DLG_CITY_HALL, 0, HeroItems, " hero items"},
    {DLG_CITY_HALL, 0,
     [](CGame& g) {
         HeroItems(g);
         ClickText(g, DLG_CITY_HALL, "Hero's Cape (EK 300)");
     },
     " hero item"},
    {DLG_CITY_HALL, 0, QuestCancelList, " quest cancel list"},
    {DLG_CITY_HALL, 0,
     [](CGame& g) {
         QuestCancelList(g);
         ClickText(g, DLG_CITY_HALL, "Contribution Quest");
     },
     " quest cancel"},
    {DLG_CITY_HALL, 0, [](CGame& g) { ClickText(g, DLG_CITY_HALL, "Change the play mode."); },
     " play mode"},
    {DLG_CITY_HALL, 0, [](CGame& g) { ClickText(g, DLG_CITY_HALL, "Teleport List"); },
     " teleports awaited"},
    {DLG_CITY_HALL, 0, TeleportList, " teleports"},
    {DLG_CITY_HALL, 0,
     [](CGame& g) {
         Traveller(g);
         ClickText(g, DLG_CITY_HALL, "Take the Dk's items.");
     },
     " dark knight items"},
    {DLG_CITY_HALL, 0, OpenCityHallOffer, " officer menu"},
    {DLG_CITY_HALL, 0, SolvaineItems, " solvaine items"},
    {DLG_CITY_HALL, 0,
     [](CGame& g) {
         SolvaineItems(g);
         ClickText(g, DLG_CITY_HALL, "Solvaine Hero Helm");
     },
     " solvaine item"},
};
const std::vector<int> kCityHallPagesFirst = {0, 1, 2, 3, 4, 5, 7, 11};
const std::vector<int> kCityHallPagesLater = {8, 9, 10, 12, 13, 20, 21, 11};

// ---- The pages reached through the bag, as in play ----

// An item of the sample art in the bag, at a place of its own in the open bag, on top.
CItem& InBag(CGame& g, int slot, const char* name, uint8_t kind, int16_t sprite, int16_t frame,
             int32_t count, int bagX) {
    CItem& item = test_support::PutArtItem(g, slot, name, kind, sprite, frame);
    item.count = count;
    item.endurance = 100;
    item.bagX = static_cast<int16_t>(bagX);
    item.bagY = 40;
    test_support::BringBagItemToFront(g, slot);
    return item;
}

// The screen middle of a bag item's picture in the open bag.
std::array<int, 2> BagItemMiddle(CGame& g, int slot) {
    const CItem& item = *g.bagItems[static_cast<size_t>(slot)];
    CSprite* picture = g.SpriteAt(SPRITE_ITEM_PICTURES + item.sprite);
    const CDialogBox& bag = g.dialogs[DLG_INVENTORY];
    picture->CalcDrawRect(bag.x + 32 + item.bagX, bag.y + 44 + item.bagY, item.spriteFrame);
    const platform::Rect& r = picture->drawnRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Two presses and releases on a bag item, as the player double-clicks it.
void DoubleClickBagItem(CGame& g, int slot) {
    const auto [x, y] = BagItemMiddle(g, slot);
    for (const bool second : {false, true}) {
        if (DispatchDialogPress(g, x, y, 1) != 0) ReleaseDialogPress(g, x, y, second);
        EndDrag(g);
    }
}

// A bag item dragged from the bag and let go over the middle of a dialog.
void DropOn(CGame& g, int slot, int id) {
    const CDialogBox& box = g.dialogs[id];
    StartDrag(g, kDragItem, slot, 0, 0);
    DispatchItemDrop(g, box.x + box.width / 2, box.y + box.height / 2);
    EndDrag(g);
}

// The bag's slots of the manufacture's scenes: the tools, the iron bar recipe's ingredients
// (two iron ores and a coal), and a material to craft with.
constexpr int kToolSlot = 0;
constexpr int kAnvilSlot = 1;
constexpr int kOreSlot = 2;
constexpr int kCoalSlot = 3;
constexpr int kMaterialSlot = 4;

// Crafting: the crafting tool (frame 0 of the small goods) double-clicked in the bag.
void Crafting(CGame& g) {
    g.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    InBag(g, kToolSlot, "CraftingTool", ITEM_KIND_TOOL, 6, 0, 1, 10);
    InBag(g, kMaterialSlot, "IronBar", ITEM_KIND_MATERIAL, 6, 56, 1, 60);
    DoubleClickBagItem(g, kToolSlot);
    g.CloseDialogBox(DLG_INVENTORY);
}
void CraftingWithMaterial(CGame& g) {
    Crafting(g);
    DropOn(g, kMaterialSlot, DLG_MANUFACTURE);
}
// "Try Now!" with a material in: the craft runs.
void CraftRunning(CGame& g) {
    CraftingWithMaterial(g);
    ClickAt(g, DLG_MANUFACTURE, 100, 190);
}
// The recipe list: the bag's "Manufacture" with the skill and an anvil in the bag.
void RecipeList(CGame& g) {
    g.skillLevels[kSkillManufacturing] = 100;
    g.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    InBag(g, kAnvilSlot, "SmithsAnvil", ITEM_KIND_TOOL, 6, 113, 1, 10);
    InBag(g, kOreSlot, "IronOre", ITEM_KIND_STACK, 6, 56, 2, 60);
    InBag(g, kCoalSlot, "Coal", ITEM_KIND_STACK, 6, 56, 1, 110);
    g.BuildCraftableList();
    ClickText(g, DLG_INVENTORY, "Manufacture");
    g.CloseDialogBox(DLG_INVENTORY);
}
// The first recipe of the list chosen: the iron bar.
void Recipe(CGame& g) {
    RecipeList(g);
    ClickAt(g, DLG_MANUFACTURE, 100, 70);
}
void RecipeReady(CGame& g) {
    Recipe(g);
    DropOn(g, kOreSlot, DLG_MANUFACTURE);
    DropOn(g, kCoalSlot, DLG_MANUFACTURE);
}
void Manufacturing(CGame& g) {
    RecipeReady(g);
    ClickAt(g, DLG_MANUFACTURE, 200, 355);
}

// A click at the middle of the text the dialog draws that ends so.
void ClickTextEnding(CGame& g, int id, const char* end) {
    const std::vector<Thing> things = DrawFrame(g, id, kAway, kAway);
    const std::string tail = std::string(end) + "\"";
    const auto found = std::find_if(things.begin(), things.end(), [&](const Thing& t) {
        return t.name.starts_with("text") && t.name.ends_with(tail);
    });
    ASSERT_NE(found, things.end()) << "dialog " << id << " draws no text ending " << end;
    DispatchDialogClick(g, found->MidX(), found->MidY());
}

// The price entry of the own stall: a weapon dropped on the stall's dialog.
constexpr int kWeaponSlot = 5;
constexpr int kStoneSlot = 6;
CItem& Weapon(CGame& g) {
    CItem& sword = InBag(g, kWeaponSlot, "LongSword", ITEM_KIND_EQUIPMENT, 1, 1, 1, 10);
    sword.equipPosition = 8;
    return sword;
}
void PriceEntry(CGame& g) {
    g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    Weapon(g);
    DropOn(g, kWeaponSlot, DLG_OWN_MARKET);
}

// The stone craft as its hot key opens it, with a weapon and a stone of experience in the bag:
// the weapon dropped on it, the stone chosen, applied, and the server's result.
void StoneCraft(CGame& g) {
    Weapon(g);
    InBag(g, kStoneSlot, "ExpStone", 0, 6, 30, 1, 60);
    ToggleStoneCraft(g);
}
void StoneCraftItem(CGame& g) {
    StoneCraft(g);
    DropOn(g, kWeaponSlot, DLG_STONE_CRAFT);
}
void StonePicked(CGame& g) {
    StoneCraftItem(g);
    ClickTextEnding(g, DLG_STONE_CRAFT, "(1)");
}
void StoneApplying(CGame& g) {
    StonePicked(g);
    ClickAt(g, DLG_STONE_CRAFT, kLeftButtonX, kButtonsY);
}
void StoneApplied(CGame& g) {
    StoneApplying(g);
    // The application is sent when its animation has run five seconds.
    static_cast<platform::HeadlessPlatform&>(g.host).fakeClock().Advance(5000);
    DrawDialog(g, DLG_STONE_CRAFT, kAway, kAway, 0, 0);
    test_support::MessageBytes result(MSG_NOTIFY, NOTIFY_STONE_RESULT);
    result.U16(kWeaponSlot).U32(0).U8(1);
    DispatchNotification(g, result.data(), result.size());
}

// The enchanting as the blacksmith's menu opens it, a weapon listed for extraction, the
// extraction asked.
void Enchanting(CGame& g) {
    g.OpenDialogBox(DLG_NPC_MENU, 7, 0, 0, nullptr);
    OpenNpcMenuOf(g, DLG_SHOP, 2, 24);
    ClickText(g, DLG_NPC_MENU, "Enchant");
}
void EnchantingListed(CGame& g) {
    Enchanting(g);
    // A weapon with a primary effect of value 3: something to extract.
    Weapon(g).attribute = 0x00130000;
    DropOn(g, kWeaponSlot, DLG_ENCHANTING);
}
void ExtractionAsked(CGame& g) {
    EnchantingListed(g);
    ClickText(g, DLG_ENCHANTING, "Extraer");
}

// An exchange as the server starts it with the partner's offer, the own offer listed, and the
// question Accept asks.
void ExchangeNotice(CGame& g, uint16_t code, int16_t index, const char* item, const char* who) {
    test_support::MessageBytes m(MSG_NOTIFY, code);
    m.U16(static_cast<uint16_t>(index)).U16(1).U16(2).U32(1).U8(0).U32(100).U32(300).U16(100);
    m.Text(item, 20).Text(who, 10).U32(0).U8(0);
    DispatchNotification(g, m.data(), m.size());
}
void Exchange(CGame& g) {
    Weapon(g);
    ExchangeNotice(g, NOTIFY_EXCHANGE_START, 0, "Dagger", "Brisa");
}
void ExchangeBothOffered(CGame& g) {
    Exchange(g);
    ExchangeNotice(g, NOTIFY_EXCHANGE_ITEM_ADDED, 1000 + kWeaponSlot, "LongSword", "Aldric");
}
void ExchangeAsked(CGame& g) {
    ExchangeBothOffered(g);
    const std::vector<Thing> things = DrawFrame(g, DLG_EXCHANGE, kAway, kAway);
    const auto accept = std::find_if(things.begin(), things.end(), [](const Thing& t) {
        return t.name == Button(BUTTON_ACCEPT);
    });
    ASSERT_NE(accept, things.end());
    DispatchDialogClick(g, accept->MidX(), accept->MidY());
}

const Scene kPlayScenes[] = {
    {DLG_MANUFACTURE, 0, Crafting, " crafting", -1, true},
    {DLG_MANUFACTURE, 0, CraftingWithMaterial, " crafting with a material", -1, true},
    {DLG_MANUFACTURE, 0, CraftRunning, " craft running", -1, true},
    {DLG_MANUFACTURE, 0, RecipeList, " recipe list", -1, true},
    {DLG_MANUFACTURE, 0, Recipe, " recipe", -1, true},
    {DLG_MANUFACTURE, 0, RecipeReady, " recipe ready", -1, true},
    {DLG_MANUFACTURE, 0, Manufacturing, " manufacturing", -1, true},
    {DLG_QUANTITY, 0, PriceEntry, " price entry", -1, true},
    {DLG_STONE_CRAFT, 0, StoneCraftItem, " with an item", -1, true},
    {DLG_STONE_CRAFT, 0, StonePicked, " stone picked", -1, true},
    {DLG_STONE_CRAFT, 0, StoneApplying, " applying", -1, true},
    {DLG_STONE_CRAFT, 0, StoneApplied, " applied", -1, true},
    {DLG_ENCHANTING, 0, Enchanting, " by the blacksmith", -1, true},
    {DLG_ENCHANTING, 0, EnchantingListed, " an item listed", -1, true},
    {DLG_ENCHANTING, 0, ExtractionAsked, " extraction asked", -1, true},
    {DLG_EXCHANGE, 0, Exchange, " started", -1, true},
    {DLG_EXCHANGE, 0, ExchangeBothOffered, " both offered", -1, true},
    {DLG_EXCHANGE_CONFIRM, 0, ExchangeAsked, " asked", -1, true},
};
// The pages the play scenes reach: "<dialog> <page>".
const std::vector<std::string> kPlayPages = {"26 3",  "26 4", "26 5", "26 7", "26 8",
                                             "17 30", "82 1", "82 2", "82 3", "72 0",
                                             "72 2",  "27 1", "41 1"};

// A character of level 20 with 20 in each stat, alive, in a town: the panels keep its values.
void MakeCharacter(CGame& game) {
    dialog_test::MakeLevel20Character(game);
    game.isCitizen = 1;
    game.isAresden = 1;
    game.restartCountdown = -1;
    game.logoutCountdown = 255;
}

class Sweeper {
  public:
    explicit Sweeper(const char* sizeArgument) : sample_(sizeArgument) {
        CGame& g = game();
        SlotCache().clear();
        test_support::ConnectGameSocket(sample_.host(), g, peer_);
        g.gameMode = MODE_IN_WORLD;
    }

    CGame& game() { return sample_.game(); }

    // Closes every dialog, starts the character afresh, shows the style and opens the scene's
    // dialog; false when the dialog does not open in this state.
    bool Open(const StyleCase& style, const Scene& scene) {
        CGame& g = game();
        for (int id = 1; id < kDialogCount; ++id) {
            if (g.dialogOpen[id] != 0) g.CloseDialogBox(id);
        }
        g.ResetGameState();
        // The settings the reset reads again leave the sound as the sample tree has it: on,
        // so that the click sound shows in the host's log.
        g.soundAvailable = 1;
        g.soundOn = 1;
        g.soundVolume = 100;
        g.InitDialogLayout();
        MakeCharacter(g);
        g.hudStyle = static_cast<int16_t>(style.style);
        ShowBarStyle(g);
        EndDrag(g);
        if (scene.id != 0 && !scene.byPlay) {
            g.OpenDialogBox(scene.id, scene.openMode, 0, 0, nullptr);
            if (g.dialogOpen[scene.id] == 0) return false;
            if (scene.mode >= 0) g.dialogs[scene.id].mode = static_cast<int16_t>(scene.mode);
        }
        if (scene.prepare != nullptr) scene.prepare(g);
        Sent();
        return scene.id == 0 || g.dialogOpen[scene.id] != 0;
    }

    Snapshot Take() {
        const CGame& g = game();
        Snapshot s{};
        s.dialogs = g.dialogs;
        std::copy(std::begin(g.dialogOpen), std::end(g.dialogOpen), s.open.begin());
        std::copy(std::begin(g.dialogOrder), std::end(g.dialogOrder), s.order.begin());
        s.plays = sample_.host().audio().Plays().size();
        std::string told = g.bannerText;
        for (const CEventLine& line : g.lowerEventLines) told += std::string("|") + line.text;
        s.watched = {g.combatMode, g.noRepeatRequests, g.restartCountdown, g.logoutCountdown, told};
        s.typing = g.textInputActive;
        return s;
    }

    // The messages sent since the last call.
    std::vector<test_support::ClientFrame> Sent() {
        return test_support::ReadClientFrames(*sample_.host().memoryNet(), peer_,
                                              game().clientConfig.scrambleKey);
    }

  private:
    SampleGame sample_;
    platform::PeerId peer_ = platform::kNoPeer;
};

// ---- The sweep ----

std::string Where(const Thing& t, const CDialogBox& box) {
    return t.name + " at " + std::to_string(t.MidX() - box.x) + "," +
           std::to_string(t.MidY() - box.y);
}

// The buttons a dialog draws: its things inside its box that change under the mouse, and for
// the panels the lit forms that show only under it.
std::vector<Thing> Buttons(CGame& g, int owner, int scanStep, bool panel) {
    const CDialogBox box = g.dialogs[owner];
    const auto inside = [&](int x, int y) {
        return x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height;
    };
    const std::vector<Thing> rest = DrawFrame(g, owner, kAway, kAway);
    std::vector<Thing> buttons;
    const auto add = [&](const Thing& t) {
        for (const Thing& b : buttons) {
            if (b.name == t.name && b.left == t.left && b.top == t.top) return;
        }
        buttons.push_back(t);
    };
    for (const Thing& t : rest) {
        if (!inside(t.MidX(), t.MidY()) || Hidden(rest, t)) continue;
        const std::vector<Thing> hover = DrawFrame(g, owner, t.MidX(), t.MidY());
        if (!SameDrawing(Under(rest, t.MidX(), t.MidY()), Under(hover, t.MidX(), t.MidY()))) {
            add(t);
        }
    }
    if (scanStep > 0) {
        // Without ink the texts keep their cells: they are compared with a frame drawn so.
        const std::vector<Thing> restScan = panel ? rest : DrawFrame(g, owner, kAway, kAway, false);
        const int kStep = scanStep;
        for (int y = box.y + 1; y < box.y + box.height; y += kStep) {
            for (int x = box.x + 1; x < box.x + box.width; x += kStep) {
                for (const Thing& t : DrawFrame(g, owner, x, y, panel)) {
                    if (!t.Covers(x, y) || !inside(t.MidX(), t.MidY())) continue;
                    const bool atRest = std::any_of(restScan.begin(), restScan.end(),
                                                    [&](const Thing& r) { return r.SameAs(t); });
                    if (atRest) continue;
                    if (panel || !t.name.starts_with("text")) {
                        add(t);
                        continue;
                    }
                    // A text lit only under the mouse: its inked box, from a frame drawn so.
                    for (const Thing& inked : DrawFrame(g, owner, x, y)) {
                        if (inked.name == t.name && inked.look == t.look &&
                            inked.left >= t.left - 2 && inked.right <= t.right + 2) {
                            add(inked);
                        }
                    }
                }
            }
        }
    }
    return buttons;
}

// Whether another box over the point draws something there: the button is then not seen.
bool CoveredByOther(CGame& g, int other, int x, int y) {
    for (const Thing& t : DrawFrame(g, other, kAway, kAway)) {
        if (t.name.starts_with("sprite") && t.Covers(x, y)) return true;
    }
    return false;
}

struct SceneResult {
    std::vector<std::string> faults;
    std::vector<std::string> clicked;  // "<dialog> <thing>" of each button clicked
    std::vector<std::string> pages;    // "<dialog> <page>" of each page swept
    std::vector<std::string> outside;  // clicks just outside a box that do something else
};

// What one click at a point does.
struct Outcome {
    int took;      // the press was taken by a dialog
    int under;     // the dialog under the point
    bool covered;  // another box draws over the point
    Effect effect;
    bool changed;  // anything watched changed
    // Everything the click left and sent, byte for byte: two clicks with the same result did
    // the same thing.
    std::string result;
    bool operator==(const Outcome& o) const {
        return took == o.took && under == o.under && covered == o.covered && effect == o.effect &&
               changed == o.changed;
    }
};

std::string ResultOf(const Snapshot& s, const std::vector<test_support::ClientFrame>& sent) {
    std::string result(reinterpret_cast<const char*>(s.dialogs.data()), sizeof s.dialogs);
    result.append(reinterpret_cast<const char*>(s.open.data()), sizeof s.open);
    result.append(reinterpret_cast<const char*>(s.order.data()), sizeof s.order);
    result += std::to_string(s.plays) + "|" + s.watched.told + "|" +
              std::to_string(s.watched.combatMode) + "|" + std::to_string(s.typing);
    for (const test_support::ClientFrame& frame : sent) result += "|" + frame.body;
    return result;
}

// What a click did: its named effect, or whether it changed anything else.
std::string Show(const Outcome& o) {
    if (o.effect.None()) return o.changed ? "changes a value" : "nothing";
    return Show(o.effect);
}

Outcome ClickOnce(Sweeper& sweep, const StyleCase& style, const Scene& scene, int owner, int x,
                  int y) {
    CGame& g = sweep.game();
    sweep.Open(style, scene);
    Outcome o{};
    o.under = DialogUnderPoint(g, x, y);
    o.covered = o.under != owner && o.under != 0 && CoveredByOther(g, o.under, x, y);
    DrawFrame(g, owner, x, y);
    const Snapshot opened = sweep.Take();
    o.took = DispatchDialogPress(g, x, y, 1);
    const Snapshot pressed = sweep.Take();
    if (o.took != 0) ReleaseDialogPress(g, x, y, false);
    const Snapshot released = sweep.Take();
    const std::vector<test_support::ClientFrame> sent = sweep.Sent();
    o.effect = EffectOf(owner, opened, released, sent);
    o.changed = Changed(pressed, released) || !o.effect.None();
    o.result = ResultOf(released, sent);
    EndDrag(g);
    return o;
}

// A button's points: its middle, then just inside each edge, then just outside each.
struct Point {
    const char* where;
    int x, y;
};
std::array<Point, 9> PointsOf(const Thing& b) {
    return {{{"middle", b.MidX(), b.MidY()},
             {"left edge", b.left + 1, b.MidY()},
             {"right edge", b.right - 1, b.MidY()},
             {"top edge", b.MidX(), b.top + 1},
             {"bottom edge", b.MidX(), b.bottom - 1},
             {"left of it", b.left - 1, b.MidY()},
             {"right of it", b.right + 1, b.MidY()},
             {"above it", b.MidX(), b.top - 1},
             {"below it", b.MidX(), b.bottom + 1}}};
}
constexpr size_t kInsidePoints = 5;

// Clicks every button of the scene at its middle and near each edge.
// Whether the thing is drawn at the pointer (a marker that follows it): it has no edges of its
// own, since the pointer that would click at its edge draws it there.
bool FollowsPointer(Sweeper& sweep, const StyleCase& style, const Scene& scene, int owner,
                    const Thing& t) {
    constexpr int kShift = 3;
    sweep.Open(style, scene);
    const std::vector<Thing> moved =
        DrawFrame(sweep.game(), owner, t.MidX() + kShift, t.MidY() + kShift);
    return std::any_of(moved.begin(), moved.end(), [&](const Thing& m) {
        return m.name == t.name && m.left == t.left + kShift && m.top == t.top + kShift;
    });
}

void SweepScene(Sweeper& sweep, const StyleCase& style, const Scene& scene,
                const std::string& label, SceneResult& result) {
    CGame& g = sweep.game();
    if (!sweep.Open(style, scene)) return;
    const int owner = scene.id != 0 ? scene.id : style.hud;
    const int page = g.dialogs[owner].mode;
    result.pages.push_back(std::to_string(owner) + " " + std::to_string(page));
    // The panels draw their buttons only under the mouse: a fine scan finds them all. A dialog's
    // lit forms that show only under the mouse are looked for once, in the first style.
    const bool panel = owner == DLG_ICON_BAR || owner == DLG_SMALL_ICON_BAR;
    const int scanStep = panel ? 3 : (style.style == BAR_BIG ? 8 : 0);
    const CDialogBox box = g.dialogs[owner];
    const std::vector<Thing> buttons = Buttons(g, owner, scanStep, panel);
    for (const Thing& button : buttons) {
        if (Excepted(owner, page, button.name)) continue;
        const std::string where =
            label + " page " + std::to_string(page) + ": " + Where(button, box);
        const std::array<Point, 9> points = PointsOf(button);
        const Outcome middle = ClickOnce(sweep, style, scene, owner, points[0].x, points[0].y);
        if (middle.covered) continue;
        result.clicked.push_back(std::to_string(owner) + " " + button.name);
        if (middle.took == 0) {
            result.faults.push_back(where + " goes to the world");
            continue;
        }
        if (middle.under != owner) {
            result.faults.push_back(where + " reaches dialog " + std::to_string(middle.under));
            continue;
        }
        const Named* named =
            NamedOf(owner, page, label, button.name, button.MidX() < box.x + box.width / 2);
        static const bool effects = std::getenv("KV_CLICK_SWEEP_EFFECTS") != nullptr;
        if (effects) {
            std::printf("effect|%d|%d|%s|%s|%s|%d|%s\n", owner, page, label.c_str(),
                        button.name.c_str(), Show(middle.effect).c_str(), middle.changed ? 1 : 0,
                        Where(button, box).c_str());
        }
        if (named == nullptr) {
            result.faults.push_back(where + " " + Show(middle) + " and has no row");
        } else if (named->check == Check::kEffect && !(middle.effect == named->effect)) {
            result.faults.push_back(where + " " + Show(middle.effect) + ", not " +
                                    Show(named->effect));
        } else if (named->check == Check::kChanges && (!middle.effect.None() || !middle.changed)) {
            result.faults.push_back(where + " " + Show(middle) + ", not only a change (" +
                                    named->why + ")");
        } else if (named->check == Check::kNothing && middle.changed) {
            result.faults.push_back(where + " " + Show(middle) + ", not nothing (" + named->why +
                                    ")");
        }
        // Every point of the box does what its middle does, and no point just outside it does:
        // a click there that leaves the very state and sends the very bytes its middle's click
        // does is an area wider than the thing drawn. A dialog's buttons lie where its box puts
        // them in every bar style: their edges are clicked in the first. Just outside, a click
        // that does something else is noted on request (KV_CLICK_SWEEP_OUTSIDE=1): a neighbour's
        // box, by design where two touch.
        if (!panel && style.style != kStyles[0].style) continue;
        // A frame laid over the whole box (a lit page, a list's highlight) has no edges of its own.
        if (button.right - button.left >= box.width - 8 ||
            button.bottom - button.top >= box.height - 8) {
            continue;
        }
        if (FollowsPointer(sweep, style, scene, owner, button)) continue;
        static const bool outside = std::getenv("KV_CLICK_SWEEP_OUTSIDE") != nullptr;
        for (size_t i = 1; i < points.size(); ++i) {
            const Point& p = points[i];
            const Outcome o = ClickOnce(sweep, style, scene, owner, p.x, p.y);
            const std::string at =
                " (" + std::to_string(p.x - box.x) + "," + std::to_string(p.y - box.y) + ") ";
            if (i < kInsidePoints) {
                if (!(o == middle) && !EdgeReported(owner, button.name, p.where)) {
                    result.faults.push_back(where + " at its " + p.where + at +
                                            (o.took == 0 ? "goes to the world" : Show(o.effect)) +
                                            ", at its middle " + Show(middle.effect));
                }
                continue;
            }
            // A picture's area is the picture; a text's is the row or band its rule gives, wider
            // than its ink, which the sweep cannot know.
            if (o.took == 0 || !button.name.starts_with("sprite")) continue;
            // Where another button is drawn the point is that button's.
            const bool another = std::any_of(buttons.begin(), buttons.end(), [&](const Thing& t) {
                return !t.SameAs(button) && t.Covers(p.x, p.y);
            });
            if (middle.changed && o.result == middle.result && !another &&
                !OutsideReported(owner, button.name, p.where)) {
                result.faults.push_back(where + " " + p.where + at +
                                        "acts as its middle does: " + Show(middle));
            } else if (outside && o.changed && !(o == middle)) {
                result.outside.push_back(where + " " + p.where + ": " + Show(o.effect));
            }
        }
    }
}

std::string Join(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

bool Has(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}
bool Clicked(const SceneResult& result, int dialog, const std::string& thing) {
    return Has(result.clicked, std::to_string(dialog) + " " + thing);
}

// ---- The cases: a screen size and a group of scenes ----

struct SizeCase {
    const char* argument;
    const char* name;
};
constexpr SizeCase kSizes[] = {{"1", "640x480"}, {"2", "800x600"}, {"3", "1024x768"}};

// The groups of scenes, each a CTest case of its own at each size (a few seconds each alone in
// the sanitized build): the head-up display, the list's dialogs in slices at their first four
// pages, the pages of the two menus reached as in play, and the states of the other scenes.
enum class Group : uint8_t { kHud, kRows, kGuildMenu, kCityHall, kStates, kPlay };
struct GroupCase {
    Group group;
    const char* name;
    size_t firstRow = 0;  // the slice of the list's rows or of the group's scenes
    size_t endRow = 0;
};
constexpr GroupCase kGroups[] = {
    {Group::kHud, "hud"},
    {Group::kRows, "rows_00", 0, 4},
    {Group::kRows, "rows_04", 4, 8},
    {Group::kRows, "rows_08", 8, 12},
    {Group::kRows, "rows_12", 12, 16},
    {Group::kRows, "rows_16", 16, 20},
    {Group::kRows, "rows_20", 20, 24},
    {Group::kRows, "rows_24", 24, 28},
    {Group::kRows, "rows_28", 28, 32},
    {Group::kRows, "rows_32", 32, 36},
    {Group::kRows, "rows_36", 36, 40},
    {Group::kRows, "rows_40", 40, 44},
    {Group::kRows, "rows_44", 44, 48},
    {Group::kRows, "rows_48", 48, 52},
    {Group::kRows, "rows_52", 52, 56},
    {Group::kRows, "rows_56", 56, 60},
    {Group::kRows, "rows_60", 60, 64},
    {Group::kGuildMenu, "guild_menu_00", 0, 12},
    {Group::kGuildMenu, "guild_menu_12", 12, 40},
    {Group::kCityHall, "city_hall_00", 0, 10},
    {Group::kCityHall, "city_hall_10", 10, 40},
    {Group::kStates, "states_00", 0, 13},
    {Group::kStates, "states_13", 13, 40},
    {Group::kPlay, "play_00", 0, 40},
};

// The list's rows the slices sweep at modes 0 to 3: the panels are the head-up display's, and
// the two menus are swept page by page as reached in play.
std::vector<const DialogRow*> SweptRows() {
    std::vector<const DialogRow*> rows;
    for (const DialogRow* row : DialogRows()) {
        if (row->draw == nullptr || row->id == DLG_ICON_BAR || row->id == DLG_SMALL_ICON_BAR ||
            row->id == DLG_GAUGE_BARS || row->id == DLG_GUILD_MENU || row->id == DLG_CITY_HALL) {
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

void SweepGroup(const SizeCase& size, const GroupCase& group) {
    Sweeper sweep(size.argument);
    CGame& g = sweep.game();
    SceneResult result;
    // The click sound is seen.
    ASSERT_TRUE(sweep.Open(kStyles[0], {0}));
    const Snapshot silent = sweep.Take();
    PlayClickSound(g);
    ASSERT_EQ(sweep.Take().plays, silent.plays + 1);
    const std::vector<const DialogRow*> rows = SweptRows();
    for (const StyleCase& style : kStyles) {
        const std::string prefix = std::string(size.name) + " " + style.name;
        switch (group.group) {
            case Group::kHud:
                SweepScene(sweep, style, {0}, prefix + " hud", result);
                break;
            case Group::kRows:
                for (size_t i = group.firstRow; i < group.endRow && i < rows.size(); ++i) {
                    const int id = rows[i]->id;
                    g.InitDialogLayout();
                    if (g.dialogs[id].width == 0) continue;
                    for (int mode = 0; mode <= 3; ++mode) {
                        SweepScene(sweep, style, PageScene(id, mode),
                                   prefix + " dialog " + std::to_string(id) + " mode " +
                                       std::to_string(mode),
                                   result);
                    }
                }
                break;
            case Group::kGuildMenu:
                for (size_t i = group.firstRow; i < group.endRow && i < std::size(kGuildPages);
                     ++i) {
                    SweepScene(sweep, style, kGuildPages[i],
                               prefix + " guild menu" + kGuildPages[i].name, result);
                }
                break;
            case Group::kCityHall:
                for (size_t i = group.firstRow; i < group.endRow && i < std::size(kCityHallPages);
                     ++i) {
                    SweepScene(sweep, style, kCityHallPages[i],
                               prefix + " city hall" + kCityHallPages[i].name, result);
                }
                break;
            case Group::kStates:
            case Group::kPlay: {
                const bool states = group.group == Group::kStates;
                const size_t count = states ? std::size(kStateScenes) : std::size(kPlayScenes);
                for (size_t i = group.firstRow; i < group.endRow && i < count; ++i) {
                    const Scene& scene = states ? kStateScenes[i] : kPlayScenes[i];
                    SweepScene(sweep, style, scene,
                               prefix + " dialog " + std::to_string(scene.id) + scene.name, result);
                }
                break;
            }
        }
    }
    EXPECT_TRUE(result.faults.empty()) << result.faults.size() << " faults:" << Join(result.faults);
    for (const std::string& o : result.outside) std::printf("outside: %s\n", o.c_str());
    // The sweep finds the buttons and reaches the pages: each panel's six menu buttons, a
    // dialog's Cancel, every page of the two menus.
    switch (group.group) {
        case Group::kHud:
            for (int frame = 6; frame <= 11; ++frame) {
                EXPECT_TRUE(Clicked(result, DLG_ICON_BAR, "sprite 64/" + std::to_string(frame)))
                    << frame;
            }
            for (int frame = 2; frame <= 7; ++frame) {
                EXPECT_TRUE(
                    Clicked(result, DLG_SMALL_ICON_BAR, "sprite 86/" + std::to_string(frame)))
                    << frame;
            }
            break;
        case Group::kRows:
            break;
        case Group::kGuildMenu:
            for (const int page : group.firstRow == 0 ? kGuildPagesFirst : kGuildPagesLater) {
                EXPECT_TRUE(
                    Has(result.pages, std::to_string(DLG_GUILD_MENU) + " " + std::to_string(page)))
                    << "guild menu page " << page;
            }
            break;
        case Group::kCityHall:
            for (const int page : group.firstRow == 0 ? kCityHallPagesFirst : kCityHallPagesLater) {
                EXPECT_TRUE(
                    Has(result.pages, std::to_string(DLG_CITY_HALL) + " " + std::to_string(page)))
                    << "city hall page " << page;
            }
            break;
        case Group::kStates:
            // The system menu's Cancel, which a dead character's menu shows.
            if (group.firstRow == 0) {
                EXPECT_TRUE(Clicked(result, DLG_SYSTEM_MENU, "sprite 71/36"));
            }
            break;
        case Group::kPlay:
            for (const std::string& page : kPlayPages) {
                EXPECT_TRUE(Has(result.pages, page)) << "dialog and page " << page;
            }
            break;
    }
    ::testing::Test::RecordProperty("buttons_clicked", static_cast<int>(result.clicked.size()));
}

class ClickSweep : public ::testing::TestWithParam<std::tuple<SizeCase, GroupCase>> {};

TEST_P(ClickSweep, Group) {
    SweepGroup(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClickSweep,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kGroups)),
                         [](const ::testing::TestParamInfo<ClickSweep::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
