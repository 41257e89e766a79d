// CGame::InitDialogLayout: the default position and size of every dialog for the screen size
// (from the dialog's row, or for a dialog still to be built from the table here), the preset
// values of a few dialogs, and the empty party hunt bag.
#include <cstring>

#include "core/game.h"
#include "media/screen_mode.h"
#include "ui/dialog_table.h"

namespace {

// Gives the dialog boxes their starting place and size for the current screen mode, then resets a
// few dialog values and the hunt bag. InitDialogLayout turns the mode into a column, and
// ApplyLayout copies that column's place and the common size into a box. Layouts carried by the
// dialog rows are written first, then those of kLayout, then the bottom panel, so a later step
// wins where two name the same box. With an unknown mode the column is -1, and only places that
// are equal at all three sizes are written.
struct LayoutRow {
    // Used unchecked as an index into CGame::dialogs, so it must be a valid dialog id.
    int id;
    // Held by value, so an entry here has a layout in every case, while a DialogRow points to its
    // layout and may have none.
    DialogLayout layout;
};

// placeholder: the layouts of the dialogs still to be built; each moves into its dialog's row
// when the dialog gets its file.
// clang-format off
constexpr LayoutRow kLayout[] = {
    {DLG_CHARACTER,           {270, 376, {{ 32,   0}, { 56,  95}, { 93, 152}}}},
    {DLG_INVENTORY,           {225, 185, {{380, 210}, {490, 310}, {660, 350}}}},
    {DLG_MAGIC,               {258, 328, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_DROP_CONFIRM,        {270, 105, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_INT_WARNING,         {310, 170, {{320, 260}, {320, 260}, {320, 260}}}},
    {DLG_GUILD_MENU,          {258, 339, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_GUILD_REQUEST,       {295, 346, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_GUIDE_MAP,           {128, 128, {{512,   0}, {672,   0}, {896,   0}}}},
    {DLG_CHAT_HISTORY,        {364, 162, {{135, 273}, {205, 380}, {320, 540}}}},
    {DLG_LEVEL_UP,            {258, 339, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_CITY_HALL,           {258, 339, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_WAREHOUSE,           {258, 339, {{ 60,  50}, { 60,  50}, { 60,  50}}}},
    {DLG_SKILLS,              {258, 339, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_MAGIC_SHOP,          {354, 328, {{ 30,  30}, { 30,  30}, { 30,  30}}}},
    {DLG_QUANTITY,            {215,  87, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_SYSTEM_MENU,         {269, 103, {{360, 320}, {510, 430}, {755, 600}}}},
    {DLG_NPC_MENU,            {252,  87, {{237,  57}, {237,  57}, {237,  57}}}},
    {DLG_SELL_CONFIRM,        {258, 339, {{337,  57}, {460, 128}, {641, 192}}}},
    {DLG_FISHING,             {263, 100, {{193, 241}, {193, 241}, {193, 241}}}},
    {DLG_MANUFACTURE,         {258, 339, {{100,  60}, {100,  60}, {100,  60}}}},
    {DLG_EXCHANGE,            {309, 406, {{100,  30}, {100,  30}, {100,  30}}}},
    {DLG_QUEST,               {258, 339, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_SELL_LIST,           {258, 339, {{170,  70}, {170,  70}, {170,  70}}}},
    {DLG_PARTY,               {258, 339, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_CRUSADE_DUTY,        {258, 339, {{360,  65}, {460, 120}, {641, 192}}}},
    {DLG_ITEM_UPGRADE,        {258, 339, {{ 60,  50}, { 60,  50}, { 60,  50}}}},
    {DLG_HELP_MENU,           {258, 339, {{358,  65}, {358,  65}, {358,  65}}}},
    {DLG_CRUSADE_COMMANDER,   {310, 386, {{ 20,  20}, { 80, 120}, { 93, 152}}}},
    {DLG_CRUSADE_CONSTRUCTOR, {310, 386, {{ 20,  20}, { 80, 120}, { 93, 152}}}},
    {DLG_CRUSADE_SOLDIER,     {310, 386, {{ 20,  20}, { 80, 120}, { 93, 152}}}},
    {DLG_ITEM_HANDOVER,       {291, 413, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_SLATES,              {258, 339, {{100,  60}, {100,  60}, {100,  60}}}},
    {DLG_EXCHANGE_CONFIRM,    {270, 105, {{285, 200}, {285, 200}, {285, 200}}}},
    {DLG_MAJESTY,             {258, 339, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_FRIENDS,             {269, 380, {{310,  10}, {310,  10}, {310,  10}}}},
    {DLG_SMALL_ICON_BAR,      {253,  42, {{210,   0}, {272,   0}, {385,   0}}}},
    {DLG_GAUGE_BARS,            {1,   1, {{285, 234}, {285, 234}, {285, 234}}}},
    {DLG_QUEST_LIST,          {258, 339, {{337,  57}, {460, 120}, {641, 192}}}},
    {DLG_ACHIEVEMENTS,        {310, 405, {{ 20,  20}, { 20,  20}, { 20,  20}}}},
    {DLG_QUICK_BAR,           {407,  69, {{100,   0}, {100,   0}, {100,   0}}}},
    {DLG_OWN_MARKET,          {269, 380, {{ 50,  30}, { 50,  30}, { 50,  30}}}},
    {DLG_RESURRECT,           {270, 105, {{185, 100}, {185, 100}, {185, 100}}}},
    {DLG_SIDE_MENU,           {281,  10, {{ 30,  30}, { 30,  30}, { 30,  30}}}},
    {DLG_CONFIRM,             {270, 105, {{185, 100}, {185, 100}, {185, 100}}}},
    {DLG_MARKET_BUY,          {269, 380, {{ 50,  30}, { 50,  30}, { 50,  30}}}},
    {DLG_EVENT_MENU,          {269, 356, {{ 50,  50}, { 50,  97}, { 93, 152}}}},
    {DLG_STATUS,              {337, 201, {{ 50,  50}, {330,  97}, {330,  97}}}},
    {DLG_KILL_LIST,           {258, 339, {{337,  57}, {460, 120}, {641, 192}}}},
    {DLG_RANK_STATS,          {258, 272, {{  0,   0}, {  0,   0}, {  0,   0}}}},
    {DLG_ENCHANTING,          {353, 414, {{ 60,  50}, { 60,  50}, { 60,  50}}}},
    {DLG_REBIRTH,             {353, 414, {{100,  50}, {100,  50}, {100,  50}}}},
    {DLG_EVENT_REVIVE,        {252,  87, {{237,  57}, {237,  57}, {237,  57}}}},
    {DLG_DEATHMATCH_TOP,      {258, 339, {{ 20,  65}, { 20,  65}, { 20,  65}}}},
    {DLG_MARKET_PLACE,        {269, 380, {{ 50,  30}, { 50,  30}, { 50,  30}}}},
    {DLG_QUEST_OFFERS,        {353, 339, {{100,  50}, {100,  50}, {100,  50}}}},
    {DLG_CHARACTER_QUESTS,    {353, 339, {{100,  50}, {100,  50}, {100,  50}}}},
    {DLG_TRADES,              {258, 339, {{ 20,  65}, { 20,  65}, { 20,  65}}}},
    {DLG_TRADE_BALL_CONFIRM,  {252, 130, {{100,  50}, {100,  50}, {100,  50}}}},
    {DLG_HUNT_BAG,            {258, 339, {{350,  80}, {350,  80}, {350,  80}}}},
    {DLG_STONE_CRAFT,         {258, 339, {{350,  80}, {350,  80}, {350,  80}}}},
    {DLG_STONE_REPLACE,       {269, 120, {{345, 190}, {345, 190}, {345, 190}}}},
    {DLG_RECIPE_BUY,          {269, 120, {{345, 190}, {345, 190}, {345, 190}}}},
};
// clang-format on

// The bottom panel spans the screen's width along its bottom edge.
struct PanelPlace {
    // The panel has its own struct because its size changes with the screen, while a DialogLayout
    // keeps one width and height for all three places.
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
};
// Indexed by the result of ColumnOf, so the entries must stay in its order. At column 0 the panel
// starts at y 427 and is 53 high, which ends it at 480.
constexpr PanelPlace kBottomPanel[3] = {{0, 427, 640, 53}, {0, 548, 800, 57}, {0, 716, 1024, 52}};

// The column of the layout for a screen mode, or -1 for a mode that is none of the three.
int ColumnOf(int16_t screenMode) {
    // The numbers returned are positions in DialogLayout::at and kBottomPanel. An unknown mode
    // gives -1 instead of a default column, so that the callers can tell it apart and leave
    // size-dependent boxes alone.
    switch (screenMode) {
        case SCREEN_MODE_640X480:
            return 0;
        case SCREEN_MODE_800X600:
            return 1;
        case SCREEN_MODE_1024X768:
            return 2;
        default:
            return -1;
    }
}

// Compares each place with the first one; width and height need no test, since a layout has only
// one of each. DLG_WAREHOUSE with {60, 50} three times gives true, DLG_CHARACTER with {32, 0} and
// {56, 95} gives false.
bool SameAtEverySize(const DialogLayout& layout) {
    for (const DialogPlace& place : layout.at) {
        if (place.x != layout.at[0].x || place.y != layout.at[0].y) return false;
    }
    return true;
}

// Without a known screen size (column -1) only a layout that does not depend on it is written.
void ApplyLayout(CDialogBox& box, const DialogLayout& layout, int column) {
    // Returning here leaves all four fields of the box as they were, its size included, though the
    // size does not depend on the screen.
    if (column < 0 && !SameAtEverySize(layout)) return;
    // A column of -1 gets this far only when the three places are equal, so entry 0 stands for any
    // of them. It also keeps -1 from being used as an index.
    const DialogPlace& place = layout.at[column < 0 ? 0 : column];
    box.x = place.x;
    box.y = place.y;
    box.width = layout.width;
    box.height = layout.height;
}

}  // namespace

// Calling this again puts every box it writes back to its default place, so a changed position is
// lost, and it empties the hunt bag as well. The screen mode must be set before the call, because
// it is read once at the start.
void CGame::InitDialogLayout() {
    const int column = ColumnOf(GetScreenMode());
    for (const DialogRow* const row : DialogRows()) {
        // A null layout means the row has no place of its own, and the box is left to the steps
        // below. A row that has a layout must also have an id valid for dialogs, as the index is
        // not checked here.
        if (row->layout != nullptr)
            ApplyLayout(dialogs[static_cast<size_t>(row->id)], *row->layout, column);
    }
    // Runs after the rows, so an entry left in kLayout overrides the layout in the dialog's own
    // row. Remove the entry here when its layout moves to the row.
    for (const LayoutRow& row : kLayout) {
        ApplyLayout(dialogs[static_cast<size_t>(row.id)], row.layout, column);
    }
    // The panel has no usable place without a known size, so its box is then left as it is.
    // Otherwise the column is 0 to 2, which fits kBottomPanel, and this write replaces any layout
    // set for DLG_ICON_BAR above.
    if (column >= 0) {
        const PanelPlace& panel = kBottomPanel[column];
        CDialogBox& box = dialogs[DLG_ICON_BAR];
        box.x = panel.x;
        box.y = panel.y;
        box.width = panel.width;
        box.height = panel.height;
    }

    // The presets from here on do not depend on the column, so they are written for an unknown
    // screen mode too.
    dialogs[DLG_WAREHOUSE].values[0] = 12;
    dialogs[DLG_TRADE_SHOP].values[0] = -1;
    dialogs[DLG_TRADE_SHOP].values[1] = -1;
    CDialogBox& stoneCraft = dialogs[DLG_STONE_CRAFT];
    // ApplyLayout never touches the mode of a box, so this is the only mode set here; the other
    // boxes keep theirs.
    stoneCraft.mode = 1;
    stoneCraft.values[0] = -1;
    stoneCraft.values[1] = 0;
    stoneCraft.values[2] = 0;
    CDialogBox& stoneReplace = dialogs[DLG_STONE_REPLACE];
    stoneReplace.values[0] = -1;
    stoneReplace.values[1] = 0;
    stoneReplace.values[3] = 0;

    // sizeof covers the whole bag only while items and owners are arrays inside huntBag; with
    // pointers it would give just the size of the pointer.
    std::memset(huntBag.items, 0, sizeof(huntBag.items));
    std::memset(huntBag.owners, 0, sizeof(huntBag.owners));
    huntBag.raffleRunning = 0;
    // Reset together with the two arrays, so that the count agrees with the emptied bag.
    huntBag.itemCount = 0;
}
