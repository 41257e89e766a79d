// What is drawn is what is clicked: every dialog and the head-up display, at each bar style and
// each screen size, on the sample art. A drawn thing is a button when the drawing under it
// changes while the mouse is over it (its lit form, a text in its hover colour); the lit forms
// that only show under the mouse (the panels' menu buttons) are found by moving the mouse over
// the panel. Each button is then clicked at the middle of its drawn rectangle: the press and the
// release must reach the dialog that drew it (not the world, not another box) and do what the
// table below gives, or, for a button without a row, change something (a message sent, a dialog
// opened or closed, a record's value, the click sound).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/sprite_slots.h"
#include "platform/memory_net.h"
#include "support/bag_fixture.h"
#include "support/game_socket.h"
#include "support/sprite_draw_log.h"
#include "ui/sample_game.h"
#include "ui/ui.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/ui_town.h"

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
        if (ink_) face_.Draw(target, x, y, text, colour);
        Keep(text, x, y, face_.Measure(text).width, colour);
    }
    int DrawCentredWrapped(platform::Surface& target, const platform::Rect& rect,
                           std::string_view text, uint16_t colour) const override {
        const int width = face_.Measure(text).width;
        if (!ink_) return width <= rect.Width() ? CellHeight() : 2 * CellHeight();
        const int height = face_.DrawCentredWrapped(target, rect, text, colour);
        // One line: its ink lies centred in the rectangle; a wrapped text is no button.
        if (width <= rect.Width()) {
            Keep(text, rect.left + (rect.Width() - width) / 2, rect.top, width, colour);
        }
        return height;
    }

    struct Spot {
        std::string text;
        int x, y, width;
        uint16_t colour;
        size_t spritesBefore;
    };
    mutable std::vector<Spot> spots;

  private:
    void Keep(std::string_view text, int x, int y, int width, uint16_t colour) const {
        if (width <= 0 || text.find_first_not_of(' ') == std::string_view::npos) return;
        spots.push_back({std::string(text), x, y, width, colour, sprites_.draws.size()});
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
        things.push_back({"text \"" + s.text + "\"", s.x, s.y, s.x + s.width - 1,
                          s.y + game.display.font->CellHeight() - 1, std::to_string(s.colour),
                          s.spritesBefore * 2 + 1});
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
};

bool Changed(const Snapshot& a, const Snapshot& b) {
    return std::memcmp(a.dialogs.data(), b.dialogs.data(), sizeof a.dialogs) != 0 ||
           a.open != b.open || a.order != b.order || a.plays != b.plays ||
           !(a.watched == b.watched);
}

enum class Effect : uint8_t {
    kToggles,     // the target dialog opens (it was closed) or closes
    kSends,       // a message goes to the server
    kClosesSelf,  // the dialog that drew the button closes
};

// The buttons whose effect their dialog's description names: by dialog (0: any), the thing
// (sprite/frame, or the text) and the effect. A button without a row must change something.
struct Expected {
    int dialog;
    const char* thing;
    Effect effect;
    int target;
};
const Expected kExpected[] = {
    // The full panel's six menu buttons (lit frames 6 to 11) and the compact bar's (2 to 7).
    {DLG_ICON_BAR, "sprite 64/6", Effect::kToggles, DLG_CHARACTER},
    {DLG_ICON_BAR, "sprite 64/7", Effect::kToggles, DLG_INVENTORY},
    {DLG_ICON_BAR, "sprite 64/8", Effect::kToggles, DLG_MAGIC},
    {DLG_ICON_BAR, "sprite 64/9", Effect::kToggles, DLG_SKILLS},
    {DLG_ICON_BAR, "sprite 64/10", Effect::kToggles, DLG_CHAT_HISTORY},
    {DLG_ICON_BAR, "sprite 64/11", Effect::kToggles, DLG_SYSTEM_MENU},
    // The town emblem lit: the event menu outside a crusade.
    {DLG_ICON_BAR, "sprite 64/0", Effect::kToggles, DLG_EVENT_MENU},
    {DLG_ICON_BAR, "sprite 64/1", Effect::kToggles, DLG_EVENT_MENU},
    // The combat button: the toggle goes to the server at every size.
    {DLG_ICON_BAR, "sprite 64/4", Effect::kSends, 0},
    {DLG_ICON_BAR, "sprite 64/5", Effect::kSends, 0},
    {DLG_SMALL_ICON_BAR, "sprite 86/2", Effect::kToggles, DLG_CHARACTER},
    {DLG_SMALL_ICON_BAR, "sprite 86/3", Effect::kToggles, DLG_INVENTORY},
    {DLG_SMALL_ICON_BAR, "sprite 86/4", Effect::kToggles, DLG_MAGIC},
    {DLG_SMALL_ICON_BAR, "sprite 86/5", Effect::kToggles, DLG_SKILLS},
    {DLG_SMALL_ICON_BAR, "sprite 86/6", Effect::kToggles, DLG_CHAT_HISTORY},
    {DLG_SMALL_ICON_BAR, "sprite 86/7", Effect::kToggles, DLG_SYSTEM_MENU},
    {DLG_SMALL_ICON_BAR, "sprite 86/8", Effect::kToggles, DLG_EVENT_MENU},
    {DLG_SMALL_ICON_BAR, "sprite 86/9", Effect::kToggles, DLG_EVENT_MENU},
    {DLG_SMALL_ICON_BAR, "sprite 86/12", Effect::kSends, 0},
};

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
    {DLG_MANUFACTURE, -1, "glyphs ", "the crafting box shakes: its parts move every frame"},
    {DLG_SYSTEM_MENU, -1, "text ", "the clock: the time of day goes on between two frames"},
    {DLG_FRIENDS, 0, "sprite 94/0", "the tab of the page shown: choosing it again does nothing"},
    {DLG_FRIENDS, 1, "sprite 94/1", "the tab of the page shown"},
    {DLG_FRIENDS, 2, "sprite 94/2", "the tab of the page shown"},
    {DLG_FRIENDS, 0, "sprite 94/3", "the lit tab of the page shown"},
    {DLG_FRIENDS, 1, "sprite 94/4", "the lit tab of the page shown"},
    {DLG_FRIENDS, 2, "sprite 94/5", "the lit tab of the page shown"},
    {DLG_ENCHANTING, -1, "sprite 2600", "Extract and Upgrade need an item of the bag"},
    {DLG_ENCHANTING, -1, "text ", "the labels of those buttons"},
    {DLG_SELL_CONFIRM, -1, "sprite 71/", "Yes sells or repairs the item the offer holds: none"},
    {DLG_EXCHANGE, -1, "sprite 71/3", "Accept needs a partner's offer"},
    {DLG_EXCHANGE_CONFIRM, -1, "sprite 71/1", "Yes confirms an exchange that is running: none"},
    {DLG_QUEST_OFFERS, -1, "", "Accept takes the chosen offer: none is listed"},
    {DLG_CHARACTER_QUESTS, -1, "", "Yes cancels the chosen quest: none is listed"},
    {DLG_RECIPE_BUY, -1, "", "Yes buys the chosen recipe: none is chosen"},
    {DLG_NPC_MENU, 8, "", "the Assassin Officer's Trade and Talk have no action"},
};

const Expected* ExpectedOf(int dialog, const std::string& thing) {
    for (const Expected& e : kExpected) {
        if ((e.dialog == dialog || e.dialog == 0) && thing == e.thing) return &e;
    }
    return nullptr;
}

bool Excepted(int dialog, int mode, const std::string& thing) {
    for (const Exception& e : kExceptions) {
        if (e.dialog == dialog && (e.mode < 0 || e.mode == mode) && thing.starts_with(e.thing)) {
            return true;
        }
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
};

// A character of level 20 with 20 in each stat, alive, in a town: the panels keep its values.
void MakeCharacter(CGame& game) {
    dialog_test::MakeLevel20Character(game);
    game.isCitizen = 1;
    game.isAresden = 1;
    game.restartCountdown = -1;
    game.logoutCountdown = 255;
}

class ClickSweep {
  public:
    explicit ClickSweep(const char* sizeArgument) : sample_(sizeArgument) {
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
        if (scene.id != 0) {
            g.OpenDialogBox(scene.id, scene.openMode, 0, 0, nullptr);
            if (g.dialogOpen[scene.id] == 0) return false;
            if (scene.mode >= 0) g.dialogs[scene.id].mode = static_cast<int16_t>(scene.mode);
        }
        if (scene.prepare != nullptr) scene.prepare(g);
        Sent();
        return true;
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
        return s;
    }

    std::string Sent() { return sample_.host().memoryNet()->ReadSent(peer_); }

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
        const int kStep = scanStep;
        for (int y = box.y + 1; y < box.y + box.height; y += kStep) {
            for (int x = box.x + 1; x < box.x + box.width; x += kStep) {
                for (const Thing& t : DrawFrame(g, owner, x, y, panel)) {
                    if (!t.Covers(x, y) || !inside(t.MidX(), t.MidY())) continue;
                    const bool atRest = std::any_of(rest.begin(), rest.end(),
                                                    [&](const Thing& r) { return r.SameAs(t); });
                    if (!atRest) add(t);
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
};

// Clicks every button of the scene at its middle.
void SweepScene(ClickSweep& sweep, const StyleCase& style, const Scene& scene,
                const std::string& label, SceneResult& result) {
    CGame& g = sweep.game();
    if (!sweep.Open(style, scene)) return;
    const int owner = scene.id != 0 ? scene.id : style.hud;
    // The panels draw their buttons only under the mouse: a fine scan finds them all. A dialog's
    // lit forms that show only under the mouse are looked for once, in the first style.
    const bool panel = owner == DLG_ICON_BAR || owner == DLG_SMALL_ICON_BAR;
    const int scanStep = panel ? 3 : (style.style == BAR_BIG ? 8 : 0);
    for (const Thing& button : Buttons(g, owner, scanStep, panel)) {
        if (Excepted(owner, scene.mode, button.name)) continue;
        sweep.Open(style, scene);
        const CDialogBox box = g.dialogs[owner];
        const int x = button.MidX();
        const int y = button.MidY();
        const std::string where = label + ": " + Where(button, box);
        const int under = DialogUnderPoint(g, x, y);
        if (under != owner && under != 0 && CoveredByOther(g, under, x, y)) continue;
        result.clicked.push_back(std::to_string(owner) + " " + button.name);
        DrawFrame(g, owner, x, y);
        const int took = DispatchDialogPress(g, x, y, 1);
        const Snapshot before = sweep.Take();
        if (took != 0) ReleaseDialogPress(g, x, y, false);
        const Snapshot after = sweep.Take();
        const bool sent = !sweep.Sent().empty();
        EndDrag(g);
        if (took == 0) {
            result.faults.push_back(where + " goes to the world");
            continue;
        }
        if (under != owner) {
            result.faults.push_back(where + " reaches dialog " + std::to_string(under));
            continue;
        }
        const Expected* expected = ExpectedOf(owner, button.name);
        if (expected == nullptr) {
            if (!Changed(before, after) && !sent) result.faults.push_back(where + " does nothing");
            continue;
        }
        switch (expected->effect) {
            case Effect::kToggles:
                if (before.open[expected->target] == after.open[expected->target]) {
                    result.faults.push_back(where + " does not toggle dialog " +
                                            std::to_string(expected->target));
                }
                break;
            case Effect::kSends:
                if (!sent) result.faults.push_back(where + " sends nothing");
                break;
            case Effect::kClosesSelf:
                if (after.open[owner] != 0) {
                    result.faults.push_back(where + " does not close its dialog");
                }
                break;
        }
    }
}

std::string Join(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

bool Clicked(const SceneResult& result, int dialog, const std::string& thing) {
    const std::string key = std::to_string(dialog) + " " + thing;
    return std::find(result.clicked.begin(), result.clicked.end(), key) != result.clicked.end();
}

void SweepSize(const char* sizeArgument, const char* sizeName) {
    ClickSweep sweep(sizeArgument);
    CGame& g = sweep.game();
    SceneResult result;
    // The click sound is seen.
    ASSERT_TRUE(sweep.Open(kStyles[0], {0}));
    const Snapshot silent = sweep.Take();
    PlayClickSound(g);
    ASSERT_EQ(sweep.Take().plays, silent.plays + 1);
    for (const StyleCase& style : kStyles) {
        const std::string prefix = std::string(sizeName) + " " + style.name;
        SweepScene(sweep, style, {0}, prefix + " hud", result);
        for (const DialogRow* row : DialogRows()) {
            if (row->draw == nullptr || row->id == DLG_ICON_BAR || row->id == DLG_SMALL_ICON_BAR ||
                row->id == DLG_GAUGE_BARS) {
                continue;
            }
            g.InitDialogLayout();
            if (g.dialogs[row->id].width == 0) continue;
            for (int mode = 0; mode <= 3; ++mode) {
                SweepScene(
                    sweep, style, PageScene(row->id, mode),
                    prefix + " dialog " + std::to_string(row->id) + " mode " + std::to_string(mode),
                    result);
            }
        }
        for (const Scene& scene : kStateScenes) {
            SweepScene(sweep, style, scene,
                       prefix + " dialog " + std::to_string(scene.id) + scene.name, result);
        }
    }
    EXPECT_TRUE(result.faults.empty()) << result.faults.size() << " faults:" << Join(result.faults);
    // The sweep finds the buttons: each panel's six menu buttons, a dialog's Cancel.
    for (int frame = 6; frame <= 11; ++frame) {
        EXPECT_TRUE(Clicked(result, DLG_ICON_BAR, "sprite 64/" + std::to_string(frame))) << frame;
    }
    for (int frame = 2; frame <= 7; ++frame) {
        EXPECT_TRUE(Clicked(result, DLG_SMALL_ICON_BAR, "sprite 86/" + std::to_string(frame)))
            << frame;
    }
    EXPECT_TRUE(Clicked(result, DLG_SYSTEM_MENU, "sprite 71/36"));
    ::testing::Test::RecordProperty("buttons_clicked", static_cast<int>(result.clicked.size()));
}

TEST(ClickSweep, At640x480) {
    SweepSize("1", "640x480");
}
TEST(ClickSweep, At800x600) {
    SweepSize("2", "800x600");
}
TEST(ClickSweep, At1024x768) {
    SweepSize("3", "1024x768");
}

}  // namespace
