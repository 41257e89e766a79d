// Every way to close a dialog leaves one state. Each dialog of the list is opened and clicked
// over a grid of its box (one and two clicks deep, double-clicked where its double click
// does something of its own, a bag item dropped on it where it takes drops) to reach its pages and
// what they start: a pick in the world, a text entry, the quantity entry, held bag items, requests
// to the server. Each page reached is closed by the right press, its close or cancel button, the
// framework's close that the server's messages call, a world change and a logout, each in a game of
// its own; what stays afterwards must be what a fresh game has, and the requests the page sent wait
// alike under every close.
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

struct Way {
    const char* name;
    // Closes the dialog; false when this way has nothing to close it with (no button).
    bool (*close)(CGame& game, int id);
};

const Way kWays[] = {
    {"right press",
     [](CGame& g, int id) {
         const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
         g.drawTime += 1000;
         // A box the press does not reach (one drawn without a box of its own) has no right
         // press to close it.
         return DispatchDialogPress(g, box.x + 2, box.y + 2, 2) != 0;
     }},
    {"its button",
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
    {"the framework's close",
     [](CGame& g, int id) {
         g.CloseDialogBox(id);
         return true;
     }},
    {"a world change",
     [](CGame& g, int) {
         const std::string message = WorldData();
         OnMsgWorldData(g, reinterpret_cast<const uint8_t*>(message.data()),
                        static_cast<uint32_t>(message.size()));
         return true;
     }},
    {"a logout",
     [](CGame& g, int) {
         g.ResetGameState();
         return true;
     }},
};

// What may stay after a close.
struct Residue {
    bool closed;
    int targeting;
    int pendingTarget;
    int typing;
    int quantityOpen;
    std::vector<int> heldByClosed;  // slots a closed dialog still holds
    std::vector<int> requests;      // the request waiting for each slot

    std::string Show() const {
        std::ostringstream out;
        out << (closed ? "closed" : "open") << ", targeting " << targeting << " pending "
            << pendingTarget << ", typing " << typing << ", quantity entry " << quantityOpen
            << ", held by a closed dialog:";
        for (const int slot : heldByClosed) out << " " << slot;
        out << ", requests:";
        for (size_t slot = 0; slot < requests.size(); ++slot) {
            if (requests[slot] != 0) out << " " << slot << "=" << requests[slot];
        }
        return out.str();
    }
};

Residue ResidueOf(const CGame& g, int id) {
    Residue r{};
    r.closed = g.dialogOpen[id] == 0;
    r.targeting = g.targeting;
    r.pendingTarget = g.pendingTarget;
    r.typing = g.textInputActive;
    r.quantityOpen = g.dialogOpen[DLG_QUANTITY];
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const int holder = BagItemHolder(g, slot);
        if (holder > 0 && holder < kDialogCount && g.dialogOpen[holder] == 0) {
            r.heldByClosed.push_back(slot);
        }
        r.requests.push_back(BagItemRequest(g, slot));
    }
    return r;
}

// Whether the armed pick waits for a position or an item to use a bag item on.
bool ItemPick(const CGame& g, const Residue& r) {
    if (r.targeting == 0 || r.pendingTarget < 0 || r.pendingTarget >= kBagSlots) return false;
    const CItem* item = g.bagItems[static_cast<size_t>(r.pendingTarget)].get();
    return item != nullptr && (item->kind == ITEM_KIND_POSITION || item->kind == ITEM_KIND_ON_ITEM);
}

// The Parts' own differences between the ways: a dialog the way leaves open, by its row.
bool StaysOpenByItsRow(const CGame& g, const char* way, int id) {
    const DialogRow* row = DialogRowOf(id);
    if (row == nullptr) return false;
    const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
    // The right press leaves a few dialogs and pages open.
    if (std::strcmp(way, "right press") == 0 && row->survivesRightPress != nullptr &&
        row->survivesRightPress(box)) {
        return true;
    }
    // A dialog waiting for the server's answer refuses to close (the warehouse's take-out).
    return row->refusesClose != nullptr && row->refusesClose(box);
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
        if (!way.close(g, top)) continue;
        const Residue after = ResidueOf(g, top);
        const auto find = [&](const std::string& what) {
            findings.push_back({"dialog " + std::to_string(top) + " after " + Describe(path) +
                                    " (started: " + before.Show() + ")",
                                way.name, what + "; after the close: " + after.Show()});
        };
        const bool logout = std::strcmp(way.name, "a logout") == 0;
        const bool worldChange = std::strcmp(way.name, "a world change") == 0;
        if (!after.closed) {
            // The world change closes only the dialogs of the place left; the others stay
            // with what they started, but for the pick, which the entry ends.
            if (worldChange || StaysOpenByItsRow(g, way.name, top)) continue;
            // The reset's settings load opens the guide map again when the settings file says
            // it was open.
            if (logout && top == DLG_GUIDE_MAP) continue;
            find("the dialog stays open");
            continue;
        }
        // A game made anew has no pending target as 0, one reset for a character as -1. A pick
        // that an item's use armed from the bag is the item's, not the bag's: the next click or
        // Esc ends it, whatever closed the bag.
        const bool itemsPick = !logout && ItemPick(g, after) && ItemPick(g, before);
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
        if (!logout) residues[way.name] = after;
    }
    // The requests a page sent wait for their answers alike, however it closed.
    const Residue* first = nullptr;
    std::string firstWay;
    for (const auto& [way, residue] : residues) {
        if (first == nullptr) {
            first = &residue;
            firstWay = way;
        } else if (residue.requests != first->requests) {
            findings.push_back({"dialog " + std::to_string(id) + " after " + Describe(path), way,
                                "its requests differ from those after " + firstWay + ": " +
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

}  // namespace
