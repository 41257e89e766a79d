// Every way to close a dialog leaves one state. Each dialog of the list is opened and clicked
// over a grid of its box (one and two clicks deep, double-clicked where its double click
// does something of its own, a bag item dropped on it where it takes drops) to reach its pages and
// what they start: a pick in the world, a text entry, the quantity entry, held bag items, requests
// to the server. Each page reached is closed by the right press, its close or cancel button, the
// framework's close that the server's messages call, a world change and a logout, each in a game of
// its own; what stays afterwards must be what a fresh game has, and the closes that end the
// session's dialog (the right press, its button, the framework's close) leave one whole state: the
// dialogs open, the pick, the entry, the holds, the drag, the requests waiting and what the dialog
// shows when it is opened again. A dialog a way leaves open, or a pick that outlives a close, is
// granted only by the table of exceptions below, each row with the words of the rule that makes it;
// a dialog row whose own predicates keep it open where the table grants nothing fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "support/bag_fixture.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/bag_fixture.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

constexpr int kGridStep = 16;
// A single item and a stack, the two kinds a drop may bring.
constexpr int kSingleSlot = 0;
constexpr int kStackSlot = 1;
// The items a double click in the bag uses: a potion (sent, held until the answer), an item
// used on a map position (arms a pick), the crafting tool (opens the crafting), a recipe (opens
// its page of the recipe dialog).
constexpr int kPotionSlot = 2;
constexpr int kPositionSlot = 3;
constexpr int kToolSlot = 4;
constexpr int kRecipeSlot = 5;

// One step of the way to a page: open a dialog, click or double-click a screen point, drop a
// bag item on one.
struct Step {
    enum Kind { kOpen, kClick, kDoubleClick, kDrop } kind;
    int a;
    int b;
    int c = 0;
};
using Path = std::vector<Step>;

std::string Describe(const Path& path) {
    std::ostringstream out;
    for (const Step& s : path) {
        if (s.kind == Step::kOpen) out << "open " << s.a;
        if (s.kind == Step::kClick) out << ", click (" << s.a << "," << s.b << ")";
        if (s.kind == Step::kDoubleClick) out << ", double click (" << s.a << "," << s.b << ")";
        if (s.kind == Step::kDrop)
            out << ", drop slot " << s.c << " at (" << s.a << "," << s.b << ")";
    }
    return out.str();
}

// A game with a character in the town: two items in the bag, a map, a name.
class Game {
  public:
    Game() {
        CGame& g = game();
        g.display.Init(true, false, false);
        // The bag's items have a picture, so that a double click on one finds it.
        fixture_.tree().Write("sprites/bagitem.pak", bag_test::ItemArchive());
        g.LoadSpritePak("bagitem", SPRITE_ITEM_PICTURES, 1, false);
        g.mapData = std::make_unique<CMapData>(g);
        std::strcpy(g.playerName, "Aldric");
        Stock();
    }
    CGame& game() { return fixture_.game(); }
    DialogFixture& fixture() { return fixture_; }

    // Back to a game that has only just entered: what the selection screen runs before a
    // character enters, with the layout and the bag the town's entry gives.
    void Clean() {
        CGame& g = game();
        g.ResetGameState();
        g.dialogOrder[kIconBarSlot] = DLG_ICON_BAR;
        g.InitDialogLayout();
        g.hp = 1;
        g.isCitizen = 1;
        // Nothing worn: the login's item list sets what is, and an item a double click put on
        // would keep the hands busy for the next page's.
        for (int32_t& worn : g.bagItemEquipped) worn = 0;
        for (int32_t& worn : g.equippedItems) worn = -1;
        Stock();
        g.drawTime += 1000;
        fixture_.Sent();
    }

    void Run(const Step& s) {
        CGame& g = game();
        g.drawTime += 1000;
        switch (s.kind) {
            case Step::kOpen:
                g.OpenDialogBox(s.a, 0, 0, 0, "");
                break;
            case Step::kClick:
                DispatchDialogClick(g, s.a, s.b);
                break;
            case Step::kDoubleClick:
                // Two presses and releases at one point, as the player makes them: the second
                // release is the double click (and drops what its press lifted).
                for (const bool second : {false, true}) {
                    if (DispatchDialogPress(g, s.a, s.b, 1) != 0) {
                        ReleaseDialogPress(g, s.a, s.b, second);
                    }
                    EndDrag(g);
                }
                break;
            case Step::kDrop:
                if (g.bagItems[static_cast<size_t>(s.c)] == nullptr) break;
                StartDrag(g, kDragItem, s.c, 0, 0);
                DispatchItemDrop(g, s.a, s.b);
                // As the caller of a drop does, the drag ends with it.
                EndDrag(g);
                break;
        }
    }
    void Run(const Path& path) {
        for (const Step& s : path) Run(s);
    }

  private:
    // Each item at a place of its own in the bag, apart enough for the grid to hit each.
    void Stock() {
        CGame& g = game();
        test_support::PutItem(g, kSingleSlot, "Dagger", ITEM_KIND_EQUIPMENT, 1).equipPosition = 8;
        test_support::PutItem(g, kStackSlot, "Arrow", ITEM_KIND_STACK, 40);
        test_support::PutItem(g, kPotionSlot, "RedPotion", ITEM_KIND_CONSUMABLE, 1);
        test_support::PutItem(g, kPositionSlot, "Fireworks", ITEM_KIND_POSITION, 1);
        test_support::PutItem(g, kToolSlot, "CraftingTool", ITEM_KIND_TOOL, 1);
        test_support::PutItem(g, kRecipeSlot, "DemonSlayerRecipe", ITEM_KIND_STACK, 1);
        test_support::EmptyBagOrder(g);
        for (int slot = kSingleSlot; slot <= kRecipeSlot; ++slot) {
            CItem& item = *g.bagItems[static_cast<size_t>(slot)];
            item.endurance = 100;
            item.bagX = static_cast<int16_t>(10 + 36 * (slot % 4));
            item.bagY = static_cast<int16_t>(10 + 36 * (slot / 4));
            test_support::BringBagItemToFront(g, slot);
        }
    }
    DialogFixture fixture_;
};

// The screen middle of a bag item's picture in the open bag (none for an empty slot or one
// without a picture).
std::optional<std::array<int, 2>> BagItemMiddle(CGame& g, int slot) {
    const CItem* item = g.bagItems[static_cast<size_t>(slot)].get();
    if (item == nullptr) return std::nullopt;
    CSprite* picture = g.SpriteAt(SPRITE_ITEM_PICTURES + item->sprite);
    if (picture == nullptr) return std::nullopt;
    const CDialogBox& bag = g.dialogs[DLG_INVENTORY];
    // The bag draws its items from its panel's corner, 32 and 44 pixels into the box.
    picture->CalcDrawRect(bag.x + 32 + item->bagX, bag.y + 44 + item->bagY, item->spriteFrame);
    const platform::Rect& r = picture->drawnRect;
    return std::array<int, 2>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// What a page looks like and what it has started, to tell pages apart.
std::string Signature(Game& game) {
    CGame& g = game.game();
    const int top = g.TopmostDialog();
    std::ostringstream out;
    out << "top " << top;
    for (int id = 1; id < kDialogCount; ++id) {
        if (g.dialogOpen[id] != 0 && id != DLG_ICON_BAR) out << " open " << id;
    }
    if (top > 0) {
        const CDialogBox& box = g.dialogs[static_cast<size_t>(top)];
        out << " mode " << box.mode << " view " << box.view;
        TextDrawLog log(g.display);
        DrawDialog(g, top, -1000, -1000, 0, 0);
        for (const TextDrawLog::Line& line : log.lines) out << "|" << line.text;
    }
    out << " targeting " << g.targeting << " " << g.pendingTarget << " typing "
        << int{g.textInputActive};
    for (int slot = 0; slot < kBagSlots; ++slot) {
        out << " " << BagItemHolder(g, slot) << "/" << BagItemRequest(g, slot) << "/"
            << g.bagItemEquipped[slot];
    }
    return out.str();
}

// The pages of a dialog reached from its opening: one and two clicks deep, a drop, and every
// dialog a click opens explored the same way from its own opening. At most kMaxPages per dialog.
constexpr size_t kMaxPages = 60;

std::vector<Path> Pages(Game& game, int id) {
    CGame& g = game.game();
    std::vector<Path> found;
    std::set<std::string> seen;
    // The paths one click beyond `from` that reach a page not seen yet.
    const auto explore = [&](const Path& from) {
        game.Clean();
        game.Run(from);
        std::string before = Signature(game);
        std::vector<Path> reached;
        const int top = g.TopmostDialog();
        if (top <= 0) return reached;
        const CDialogBox box = g.dialogs[static_cast<size_t>(top)];
        // The dialogs where a double click does something of its own are double-clicked too.
        const DialogRow* const row = DialogRowOf(top);
        const bool doubleClicks = row != nullptr && row->doubleClick != nullptr;
        // The points tried: the grid over the box, and the middle of each bag item shown in it.
        std::vector<std::array<int, 2>> points;
        for (int y = box.y + kGridStep / 2; y < box.y + box.height; y += kGridStep) {
            for (int x = box.x + kGridStep / 2; x < box.x + box.width; x += kGridStep) {
                points.push_back({x, y});
            }
        }
        if (top == DLG_INVENTORY) {
            for (int slot = 0; slot < kBagSlots; ++slot) {
                if (const auto middle = BagItemMiddle(g, slot)) points.push_back(*middle);
            }
        }
        for (const Step::Kind kind : {Step::kClick, Step::kDoubleClick}) {
            if (kind == Step::kDoubleClick && !doubleClicks) continue;
            for (const auto& [x, y] : points) {
                {
                    Path path = from;
                    path.push_back({kind, x, y});
                    game.Run(path.back());
                    const std::string after = Signature(game);
                    if (after == before) continue;
                    if (seen.insert(after).second) reached.push_back(path);
                    game.Clean();
                    game.Run(from);
                    before = Signature(game);
                }
            }
        }
        return reached;
    };
    const auto topAfter = [&](const Path& path) {
        game.Clean();
        game.Run(path);
        return g.TopmostDialog();
    };
    // `depth`: the clicks since the opening of the dialog `from` shows.
    std::function<void(const Path&, int)> walk = [&](const Path& from, int depth) {
        const int top = topAfter(from);
        for (const Path& path : explore(from)) {
            if (found.size() >= kMaxPages) return;
            found.push_back(path);
            const int next = topAfter(path);
            if (next > 0 && next != top) {
                walk(path, 0);
            } else if (depth + 1 < 2) {
                walk(path, depth + 1);
            }
        }
    };
    const Path opened = {{Step::kOpen, id, 0}};
    game.Clean();
    game.Run(opened);
    if (g.dialogOpen[id] == 0) return found;
    seen.insert(Signature(game));
    found.push_back(opened);
    // The pages of its own clicks first, then those after a drop (the bag's drops move its
    // items and would fill the pages' budget before its double clicks are tried).
    walk(opened, 0);
    if (const DialogRow* row = DialogRowOf(id); row != nullptr && row->drop != nullptr) {
        for (const int slot : {kSingleSlot, kStackSlot}) {
            game.Clean();
            game.Run(opened);
            const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
            Path path = opened;
            path.push_back({Step::kDrop, box.x + box.width / 2, box.y + box.height / 2, slot});
            game.Run(path.back());
            if (found.size() < kMaxPages && seen.insert(Signature(game)).second) {
                found.push_back(path);
                walk(path, 1);
            }
        }
    }
    return found;
}

// ---- The ways to close ----

// The labels of the buttons that close their dialog.
const char* const kCloseLabels[] = {"Close", "Cancel", "Exit", "OK", "No"};

std::string WorldData() {
    using test_support::MessageBytes;
    MessageBytes m(MSG_WORLD_DATA, 0);
    m.U16(7).U16(100).U16(50).U16(2).Zeros(8).Zeros(8).U32(0x10);
    m.Text("town", 10).Text("townhall", 10).U8(1).U8(0).U8(0).U8(0).U8(0);
    return m.U16(0).bytes();
}

// The ways, as bits of the exception table's rows.
enum WayBit : uint8_t {
    kRightPress = 1,
    kButton = 2,
    kFrameworkClose = 4,
    kWorldChange = 8,
    kLogout = 16,
    kEveryInSessionWay = kRightPress | kButton | kFrameworkClose,
};

struct Way {
    const char* name;
    WayBit bit;
    // Closes the dialog; false when this way has nothing to close it with (no button).
    bool (*close)(CGame& game, int id);
};

const Way kWays[] = {
    {"right press", kRightPress,
     [](CGame& g, int id) {
         const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
         g.drawTime += 1000;
         // A box the press does not reach (one drawn without a box of its own) has no right
         // press to close it.
         return DispatchDialogPress(g, box.x + 2, box.y + 2, 2) != 0;
     }},
    {"its button", kButton,
     [](CGame& g, int id) {
         for (const char* label : kCloseLabels) {
             int x = 0;
             int y = 0;
             {
                 TextDrawLog log(g.display);
                 DrawDialog(g, id, -1000, -1000, 0, 0);
                 const TextDrawLog::Line* line = log.Find(label);
                 if (line == nullptr) continue;
                 x = line->x + 3;
                 y = line->y + 6;
             }
             g.drawTime += 1000;
             DispatchDialogClick(g, x, y);
             if (g.dialogOpen[id] == 0) return true;
         }
         return false;
     }},
    {"the framework's close", kFrameworkClose,
     [](CGame& g, int id) {
         g.CloseDialogBox(id);
         return true;
     }},
    {"a world change", kWorldChange,
     [](CGame& g, int) {
         const std::string message = WorldData();
         OnMsgWorldData(g, reinterpret_cast<const uint8_t*>(message.data()),
                        static_cast<uint32_t>(message.size()));
         return true;
     }},
    {"a logout", kLogout,
     [](CGame& g, int) {
         g.ResetGameState();
         return true;
     }},
};

// ---- The exceptions: one table, each row with the words of the rule it quotes ----

// What a row grants: the dialog stays open after the way, or a pick armed by a bag item's use
// outlives the way's close of the bag.
enum class Grant : uint8_t { kStaysOpen, kItemPickStays };
constexpr int kEveryDialog = 0;
constexpr int16_t kLowestMode = INT16_MIN;
constexpr int16_t kHighestMode = INT16_MAX;

struct CloseException {
    Grant grant;
    int dialog;  // kEveryDialog: any
    uint8_t ways;
    int16_t lowestMode;  // the modes of the record it holds in, both ends included
    int16_t highestMode;
    const char* rule;  // the rule's own words
};

constexpr const char* kRightPressRule =
    "the box under the point is closed with `CGame::CloseDialogBox`, except `DLG_INT_WARNING`, "
    "`DLG_BATTLE_AREA`, `DLG_GUILD_REQUEST`, `DLG_LEVEL_UP`, `DLG_FISHING`, `DLG_EXCHANGE`, "
    "`DLG_CRUSADE_DUTY`, `DLG_ITEM_UPGRADE`, `DLG_SELL_CONFIRM` in a mode above 2 and `DLG_PARTY` "
    "in modes 1 and 3, which stay open";
constexpr const char* kWarehouseRule =
    "`CGame::CloseDialogBox` refuses to close the warehouse while its mode is negative (a "
    "take-out is pending).";
constexpr const char* kWorldChangeRule =
    "Close the dialogs `DLG_GUILD_MENU`, `DLG_SHOP`, `DLG_CITY_HALL`, `DLG_WAREHOUSE`, "
    "`DLG_MAGIC_SHOP`, `DLG_AREA_MAP`, `DLG_NPC_MENU`, `DLG_NPC_TALK`, `DLG_SELL_CONFIRM`, "
    "`DLG_RESERVED_51` and `DLG_COIN_SHOP`, in this order.";
constexpr const char* kGuideMapSettingRule =
    "\"GuideMap\" | the open flag of `DLG_GUIDE_MAP` in `CGame::dialogOpen` | 1 when the guide "
    "map box is open | value 1 opens the guide map box";
constexpr const char* kItemPickRule =
    "Targeted selection: armed by the double click on a kind-8 or kind-11 item (and by spells "
    "and the party menu elsewhere); completed by the next press on a bag item (kind 11 only) or "
    "by the next click on the world; Esc cancels it";

// The dialogs a world change closes; every other dialog it leaves as it was.
constexpr int kClosedByWorldChange[] = {
    DLG_GUILD_MENU, DLG_SHOP,     DLG_CITY_HALL,    DLG_WAREHOUSE,   DLG_MAGIC_SHOP, DLG_AREA_MAP,
    DLG_NPC_MENU,   DLG_NPC_TALK, DLG_SELL_CONFIRM, DLG_RESERVED_51, DLG_COIN_SHOP,
};

const CloseException kCloseExceptions[] = {
    {Grant::kStaysOpen, DLG_INT_WARNING, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_BATTLE_AREA, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_GUILD_REQUEST, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_LEVEL_UP, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_FISHING, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_EXCHANGE, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_CRUSADE_DUTY, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_ITEM_UPGRADE, kRightPress, kLowestMode, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_SELL_CONFIRM, kRightPress, 3, kHighestMode, kRightPressRule},
    {Grant::kStaysOpen, DLG_PARTY, kRightPress, 1, 1, kRightPressRule},
    {Grant::kStaysOpen, DLG_PARTY, kRightPress, 3, 3, kRightPressRule},
    {Grant::kStaysOpen, DLG_WAREHOUSE, kEveryInSessionWay | kWorldChange, kLowestMode, -1,
     kWarehouseRule},
    {Grant::kStaysOpen, DLG_GUIDE_MAP, kLogout, kLowestMode, kHighestMode, kGuideMapSettingRule},
    {Grant::kItemPickStays, kEveryDialog, kEveryInSessionWay | kWorldChange, kLowestMode,
     kHighestMode, kItemPickRule},
};

// The row of the table that grants it, or null.
const CloseException* GrantedBy(Grant grant, int id, uint8_t way, int16_t mode) {
    for (const CloseException& e : kCloseExceptions) {
        if (e.grant == grant && (e.dialog == kEveryDialog || e.dialog == id) && (e.ways & way) &&
            mode >= e.lowestMode && mode <= e.highestMode) {
            return &e;
        }
    }
    return nullptr;
}

bool ClosedByWorldChange(int id) {
    return std::find(std::begin(kClosedByWorldChange), std::end(kClosedByWorldChange), id) !=
           std::end(kClosedByWorldChange);
}

// What may stay after a close.
struct Residue {
    bool closed;
    int targeting;
    int pendingTarget;
    int typing;
    int quantityOpen;
    int dragKind;
    std::vector<int> heldByClosed;  // slots a closed dialog still holds
    std::vector<int> holders;       // the holder of each slot
    std::vector<int> requests;      // the request waiting for each slot
    std::vector<int> open;          // the dialogs open, bars left out
    std::string reopened;           // what the dialog shows when it is opened again

    std::string Show() const {
        std::ostringstream out;
        out << (closed ? "closed" : "open") << ", targeting " << targeting << " pending "
            << pendingTarget << ", typing " << typing << ", quantity entry " << quantityOpen
            << ", drag " << dragKind << ", held by a closed dialog:";
        for (const int slot : heldByClosed) out << " " << slot;
        out << ", holders:";
        for (size_t slot = 0; slot < holders.size(); ++slot) {
            if (holders[slot] != 0) out << " " << slot << "=" << holders[slot];
        }
        out << ", requests:";
        for (size_t slot = 0; slot < requests.size(); ++slot) {
            if (requests[slot] != 0) out << " " << slot << "=" << requests[slot];
        }
        out << ", open:";
        for (const int id : open) out << " " << id;
        return out.str();
    }
    // The state one close leaves beside another's, field by field.
    std::string Differences(const Residue& o) const {
        std::string out;
        const auto add = [&](bool differs, const std::string& what) {
            if (differs) out += std::string(out.empty() ? "" : ", ") + what;
        };
        add(targeting != o.targeting || pendingTarget != o.pendingTarget, "the pick");
        add(typing != o.typing, "the text entry");
        add(quantityOpen != o.quantityOpen, "the quantity entry");
        add(dragKind != o.dragKind, "the drag");
        add(holders != o.holders, "the holds");
        add(requests != o.requests, "the requests");
        add(open != o.open, "the dialogs open");
        add(reopened != o.reopened,
            "the dialog opened again (" + reopened + " against " + o.reopened + ")");
        return out;
    }
};

Residue ResidueOf(const CGame& g, int id) {
    Residue r{};
    r.closed = g.dialogOpen[id] == 0;
    r.targeting = g.targeting;
    r.pendingTarget = g.pendingTarget;
    r.typing = g.textInputActive;
    r.quantityOpen = g.dialogOpen[DLG_QUANTITY];
    r.dragKind = g.dragKind;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const int holder = BagItemHolder(g, slot);
        if (holder > 0 && holder < kDialogCount && g.dialogOpen[holder] == 0) {
            r.heldByClosed.push_back(slot);
        }
        r.holders.push_back(holder);
        r.requests.push_back(BagItemRequest(g, slot));
    }
    for (int other = 1; other < kDialogCount; ++other) {
        if (g.dialogOpen[other] != 0 && other != DLG_ICON_BAR && other != DLG_SMALL_ICON_BAR) {
            r.open.push_back(other);
        }
    }
    return r;
}

// What the closed dialog shows when the player opens it again: its page and its texts.
std::string ReopenedLook(CGame& g, int id) {
    g.drawTime += 1000;
    g.OpenDialogBox(id, 0, 0, 0, "");
    if (g.dialogOpen[id] == 0) return "not opened";
    const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
    std::ostringstream out;
    out << "mode " << box.mode << " view " << box.view;
    TextDrawLog log(g.display);
    DrawDialog(g, id, -1000, -1000, 0, 0);
    for (const TextDrawLog::Line& line : log.lines) out << "|" << line.text;
    return out.str();
}

// Whether the armed pick waits for a position or an item to use a bag item on.
bool ItemPick(const CGame& g, const Residue& r) {
    if (r.targeting == 0 || r.pendingTarget < 0 || r.pendingTarget >= kBagSlots) return false;
    const CItem* item = g.bagItems[static_cast<size_t>(r.pendingTarget)].get();
    return item != nullptr && (item->kind == ITEM_KIND_POSITION || item->kind == ITEM_KIND_ON_ITEM);
}

struct Finding {
    std::string page;
    std::string way;
    std::string what;
};

void CheckPage(Game& game, int id, const Path& path, std::vector<Finding>& findings) {
    std::map<std::string, Residue> residues;
    CGame& g = game.game();
    for (const Way& way : kWays) {
        game.Clean();
        game.Run(path);
        const int top = g.TopmostDialog();
        if (top <= 0) return;
        const Residue before = ResidueOf(g, top);
        const int16_t mode = g.dialogs[static_cast<size_t>(top)].mode;
        if (!way.close(g, top)) continue;
        Residue after = ResidueOf(g, top);
        const auto find = [&](const std::string& what) {
            findings.push_back({"dialog " + std::to_string(top) + " after " + Describe(path) +
                                    " (started: " + before.Show() + ")",
                                way.name, what + "; after the close: " + after.Show()});
        };
        const bool logout = way.bit == kLogout;
        const bool worldChange = way.bit == kWorldChange;
        if (!after.closed) {
            // The world change closes only the dialogs of the place left; the others stay
            // with what they started, but for the pick, which the entry ends.
            if (worldChange && !ClosedByWorldChange(top)) continue;
            if (GrantedBy(Grant::kStaysOpen, top, way.bit, mode) != nullptr) continue;
            find("the dialog stays open");
            continue;
        }
        // A game made anew has no pending target as 0, one reset for a character as -1.
        const bool itemsPick = ItemPick(g, after) && ItemPick(g, before) &&
                               GrantedBy(Grant::kItemPickStays, top, way.bit, mode) != nullptr;
        if (!itemsPick &&
            (after.targeting != 0 || (after.pendingTarget != -1 && after.pendingTarget != 0))) {
            find("a pick stays armed");
        }
        if (after.typing != 0) find("a text entry stays running");
        if (top != DLG_QUANTITY && after.quantityOpen != before.quantityOpen) {
            find("the quantity entry changed");
        }
        if (top == DLG_QUANTITY && after.quantityOpen != 0) find("the quantity entry stays");
        if (!after.heldByClosed.empty()) find("a closed dialog holds bag items");
        if (after.dragKind != 0) find("a drag stays");
        if (logout || worldChange) continue;
        after.reopened = ReopenedLook(g, top);
        residues[way.name] = after;
    }
    // The closes in the session end the same: whatever way closed it, the player finds one
    // state and the dialog opened again shows one page.
    const Residue* first = nullptr;
    std::string firstWay;
    for (const auto& [way, residue] : residues) {
        if (first == nullptr) {
            first = &residue;
            firstWay = way;
            continue;
        }
        const std::string differs = residue.Differences(*first);
        if (!differs.empty()) {
            findings.push_back({"dialog " + std::to_string(id) + " after " + Describe(path), way,
                                "leaves another state than " + firstWay + ": " + differs + "; " +
                                    residue.Show() + " against " + first->Show()});
        }
    }
}

TEST(CloseWays, EveryWayToCloseLeavesOneState) {
    std::vector<Finding> findings;
    Game explorer;
    size_t pages = 0;
    size_t afterDoubleClicks = 0;
    for (const DialogRow* row : DialogRows()) {
        if (row->id == DLG_ICON_BAR || row->id == DLG_SMALL_ICON_BAR) continue;
        for (const Path& path : Pages(explorer, row->id)) {
            ++pages;
            if (std::any_of(path.begin(), path.end(),
                            [](const Step& s) { return s.kind == Step::kDoubleClick; })) {
                ++afterDoubleClicks;
                std::printf("after a double click: %s\n", Describe(path).c_str());
            }
            CheckPage(explorer, row->id, path, findings);
        }
    }
    EXPECT_GT(pages, DialogRows().size());
    // The double clicks reach pages of their own (an item equipped from the bag, a guide map
    // jump).
    EXPECT_GT(afterDoubleClicks, 0u);
    std::printf("%zu pages closed every way, %zu of them after a double click\n", pages,
                afterDoubleClicks);
    for (const Finding& f : findings) {
        ADD_FAILURE() << f.page << "\n  closed by " << f.way << ": " << f.what;
    }
}

// The rows' own predicates keep a dialog open only where the table grants it: a predicate one
// mode too wide, or on a dialog the rule does not name, leaves a dialog open that no rule keeps.
TEST(CloseWays, TheRowsKeepOpenOnlyWhatTheTableGrants) {
    std::vector<std::string> faults;
    for (const DialogRow* row : DialogRows()) {
        if (row->survivesRightPress == nullptr && row->refusesClose == nullptr) continue;
        // The record's other values as a player may leave them: zero, and filled.
        for (const int32_t fill : {0, 1, -1}) {
            CDialogBox box;
            for (int32_t& v : box.values) v = fill;
            for (int32_t& v : box.extras) v = fill;
            box.view = static_cast<int16_t>(fill);
            for (int mode = kLowestMode; mode <= kHighestMode; ++mode) {
                box.mode = static_cast<int16_t>(mode);
                const auto check = [&](bool keeps, uint8_t ways, const char* what) {
                    if (!keeps) return;
                    for (const Way& way : kWays) {
                        if ((way.bit & ways) == 0 ||
                            GrantedBy(Grant::kStaysOpen, row->id, way.bit, box.mode) != nullptr) {
                            continue;
                        }
                        faults.push_back("dialog " + std::to_string(row->id) + " " + what +
                                         " in mode " + std::to_string(mode) + " (values " +
                                         std::to_string(fill) + "), kept from " + way.name +
                                         " by no rule");
                    }
                };
                check(row->survivesRightPress != nullptr && row->survivesRightPress(box),
                      kRightPress, "survives the right press");
                // A refusal holds against every close in the session and the world change.
                check(row->refusesClose != nullptr && row->refusesClose(box),
                      kEveryInSessionWay | kWorldChange, "refuses to close");
                if (faults.size() > 20) break;
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:" << [&] {
        std::string all;
        for (size_t i = 0; i < faults.size() && i < 20; ++i) all += "\n  " + faults[i];
        return all;
    }();
}

}  // namespace
