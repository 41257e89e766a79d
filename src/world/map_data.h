// CMapData: the static cell grid of the whole map, the 40 x 35 view window of live cells
// (CTile) around the player, and the last known position of every occupant and corpse.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CGame;

// One frame-table entry: the index of the motion's last frame and the milliseconds per frame.
struct CMotionTiming {
    int16_t lastFrame = 0;
    int16_t frameTime = 0;
};
inline constexpr int kOwnerTypes = 200;
inline constexpr int kMotionCodes = 102;
using MotionFrameTable = std::array<std::array<CMotionTiming, kMotionCodes>, kOwnerTypes>;
// The frame timing of every owner type and motion; see map_animate.cpp.
void FillFrameTable(MotionFrameTable& table);
// The entry of an owner type and motion code, both as the wire gives them: 0/0 outside the table.
CMotionTiming FrameTimingOf(const MotionFrameTable& table, int ownerType, int motion);

inline constexpr int kViewColumns = 40;
inline constexpr int kViewRows = 35;
// The static grid's size in cells; a map file may give any width and height up to it.
inline constexpr int kMapGridCells = 752;
// Object ids below this index the position tables: players and NPCs or monsters.
inline constexpr int kMapObjectIds = 30000;

// Cell offset (dx, dy) of one step in direction 1..8 (north first, clockwise; north is toward
// smaller y); false, with dx and dy 0, for any other value.
bool DirectionStep(int direction, int& dx, int& dy);

// What the position tables know of an object id. A position is a real map cell whatever its
// value (a player near the map's top-left corner stands on small or zero coordinates), so
// whether it is known, and as what, is kept beside it.
enum class ObjectPlace : uint8_t {
    kUnknown,
    kLive,    // last seen as a live occupant
    kCorpse,  // last seen or placed as a corpse
};

// One cell of the view window: what the server reported about it.
class CTile {
  public:
    CTile();
    virtual ~CTile() = default;
    CTile(const CTile&) = default;
    CTile& operator=(const CTile&) = default;

    // Empties the cell. The corpse's colours, appearance and direction, the dynamic object's
    // time, offset and speed and the frame toggle stay: whoever next puts a corpse or a
    // dynamic object here writes them again.
    void Clear();

    uint32_t ownerFrameTime = 0;
    uint32_t ownerEffectFrameTime = 0;
    uint32_t corpseFrameTime = 0;
    uint32_t dynamicFrameTime = 0;
    int32_t ownerTextIndex = 0;  // slot of the floating text linked to the occupant, 0 none
    int32_t itemColour = 0;
    int32_t ownerEffectKind = 0;  // aura kind, 0 none
    int32_t corpseColours[2] = {};
    int32_t ownerEffectFrame = 0;
    int32_t ownerEffectFrameCount = 0;
    int32_t ownerColours[2] = {};
    int32_t corpseTextIndex = 0;
    int16_t corpseId = 0;
    int16_t ownerId = 0;
    int16_t ownerType = 0;  // 0: no live occupant
    int16_t ownerAppearance[4] = {};
    int32_t ownerStatus = 0;
    int16_t corpseType = 0;  // 0: no corpse
    int16_t corpseAppearance[4] = {};
    int32_t corpseStatus = 0;
    int16_t ownerMotionParams[3] = {};
    int16_t dynamicType = 0;  // 0: none
    int16_t itemSprite = 0;   // 0: no ground item
    int16_t itemSpriteFrame = 0;
    uint8_t corpseFrame = 255;  // 255: a steady corpse
    uint8_t ownerMotion = 0;
    uint8_t ownerFrame = 0;
    uint8_t ownerDirection = 0;
    uint8_t corpseDirection = 0;
    int8_t dynamicFrame = 0;
    int8_t dynamicOffset[2] = {};
    int8_t dynamicSpeed[2] = {};
    char ownerName[12] = {};
    char corpseName[12] = {};
    uint8_t ownerAdminLevel = 0;
    uint8_t corpseAdminLevel = 0;
    uint8_t frameToggle = 0;
};

// The live occupant of a cell becomes its steady corpse: id, look, name and text link are
// copied; the occupant's own fields are left for the caller to clear.
void CopyOccupantToCorpse(CTile& cell);

// An occupant's look as the server reports it.
struct OwnerLook {
    int16_t type = 0;
    uint8_t direction = 0;
    int16_t appearance[4] = {};
    int32_t colours[2] = {};
    int32_t status = 0;
    uint8_t adminLevel = 0;  // not kept for corpses
};

// What GetOwnerById copies out.
struct OwnerIdentity {
    OwnerLook look;
    char name[12] = {};
};

// One static cell of the map. A plain record without a virtual destructor: the grid holds
// 565,504 of them, and a table pointer each would more than double its size.
struct CTileSpr {
    int16_t tileSprite = 0;  // in the tile sprite table
    int16_t tileFrame = 0;
    int16_t objectSprite = 0;  // in the tile sprite table, 0 none
    int16_t objectFrame = 0;
    uint8_t walkable = 1;
    uint8_t dangerous = 0;
};

using MapStaticCells = std::array<std::array<CTileSpr, kMapGridCells>, kMapGridCells>;
using MapViewCells = std::array<std::array<CTile, kViewRows>, kViewColumns>;

class CMapData {
  public:
    explicit CMapData(CGame& game);
    virtual ~CMapData() = default;
    CMapData(const CMapData&) = delete;
    CMapData& operator=(const CMapData&) = delete;

    // Before a map is loaded: no window, empty cells and position tables. The static cells and
    // the map size stay.
    void Reset();
    // Puts the window's column 0, row 0 on map cell (x, y).
    void SetWindow(int16_t x, int16_t y);
    // Reads a map file by its game path into the static cells and the map size; see
    // map_file.h for what is refused. Every cell is blocked first, so that nothing of the map
    // before shows through; false, with the cells left blocked and the size 0 by 0, when the
    // file cannot be opened or is refused, and a notice naming the file tells the player.
    bool LoadMapFile(std::string_view path);
    // Every static cell blocked ground without sprites and the size 0 by 0, as before a map is
    // loaded. Only the cells that the loads since the last blocking wrote are written again.
    void BlockStaticCells();
    // Moves the window one cell in direction 1..8; see map_data.cpp.
    void ShiftView(int direction);
    // Whether the player may step onto map cell (x, y); 0 outside the window.
    int IsCellFree(int x, int y) const;
    // The dangerous-area flag of map cell (x, y); 0 outside the window.
    int IsDangerousCell(int x, int y) const;
    // Whether map cell (x, y) lies in the window (never while there is none).
    bool IsInView(int x, int y) const;
    // The window cell of map cell (x, y), or null outside the window.
    CTile* ViewCell(int x, int y);
    const CTile* ViewCell(int x, int y) const;

    // ---- Occupants, corpses, ground items and dynamic objects: see map_occupants.cpp ----
    // A live occupant or a corpse (corpse non-zero) given as a full record, a short record
    // (id 30000 and above) or a refresh; 1 when it was placed in a cell. name (12 bytes) is in
    // and out: a short record receives the stored name, and some paths empty it.
    int SetOwner(int32_t objectId, int x, int y, const OwnerLook& look, char* name, int motion,
                 int param1, int param2, int param3, int corpse, int frame);
    // Takes the object out of the window (the server says it left the view).
    void RemoveOwner(int32_t objectId, char* name);
    int SetCorpse(int32_t objectId, int x, int y, const OwnerLook& look, const char* name);
    int SetGroundItem(int x, int y, int16_t sprite, int16_t frame, int32_t colour, int dropped);
    int SetDynamicObject(int x, int y, int16_t type, int flag);
    // Links floating-text slot to the occupant or corpse with that id near (x, y), or (the
    // Anywhere form) wherever it is in the window; 1 when linked.
    int AttachOwnerText(int32_t objectId, int x, int y, int slot);
    int AttachOwnerTextAnywhere(int32_t objectId, int slot);
    // Deletes the text linked to the live occupant of window cell (x, y); clears the corpse's,
    // or the live occupant's, link without deleting its text.
    void DeleteOwnerText(int x, int y);
    void ClearCorpseText(int x, int y);
    void ClearOwnerText(int x, int y);
    // The live occupant of map cell (x, y): 1 inside the window (type 0 and an empty name when
    // there is none), 0 outside with the name emptied and the rest untouched.
    int GetOwnerAt(int x, int y, char* name, int16_t* ownerType, int32_t* status,
                   int16_t* objectId) const;
    // The look of the first live occupant with that id, column by column; false (out
    // untouched) when none has it.
    bool GetOwnerById(int32_t objectId, OwnerIdentity& out) const;
    // The position tables: remembering a place of an id (0..29999; others are ignored) and
    // forgetting it.
    void RememberObject(int32_t objectId, int x, int y, ObjectPlace place);
    void ForgetObject(int32_t objectId);

    // Advances every occupant, corpse, aura and dynamic object of the window whose time has
    // come; see map_animate.cpp. -1, 0, 1 or 2 (the player's motion advanced 1, ended 2).
    int Animate(const char* playerName);
    // How many milliseconds from now the next Animate can first report a change (an occupant's
    // or a corpse's next frame, or the idle redraw); 0 when it may already.
    uint32_t MsUntilNextChange(uint32_t now) const;

    MapViewCells cells;
    MapViewCells scratchCells;
    MapStaticCells staticCells;
    // Outside columns 0 .. staticExtentX - 1 and rows 0 .. staticExtentY - 1 every static cell
    // is blocked ground, once the grid has been blocked (until then the whole grid counts).
    // The static cells are written only by the map loading, which keeps this true.
    int16_t staticExtentX = kMapGridCells;
    int16_t staticExtentY = kMapGridCells;
    CGame* game;
    uint32_t now = 0;
    uint32_t lastTickTime = 0;
    uint32_t playerFrameTime = 0;
    // Last known map position per object id, meaningful while objectState is not kUnknown.
    std::array<int32_t, kMapObjectIds> objectX = {};
    std::array<int32_t, kMapObjectIds> objectY = {};
    std::array<ObjectPlace, kMapObjectIds> objectState = {};
    int32_t playerLag = 0;
    // Frame timing by [owner type][motion code], filled by the constructor.
    MotionFrameTable frameTable = {};
    int16_t mapSizeX = 0;
    int16_t mapSizeY = 0;
    int16_t viewOffsetX = 0;
    int16_t viewOffsetY = 0;
    // Map cell of window column 0, row 0, while hasWindow.
    int16_t pivotX = 0;
    int16_t pivotY = 0;
    bool hasWindow = false;

  private:
    // The static cell of map cell (x, y) when it lies in the window and in the grid.
    const CTileSpr* StaticCellInView(int x, int y) const;

    // When the animation last advanced a corpse or an occupant; set by its first pass.
    uint32_t lastActivityTime = 0;
    bool activityTimeSet = false;
};
