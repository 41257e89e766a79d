// The object layer: ground items, corpses, owners, map objects and dynamic objects drawn cell by
// cell from the top row down, with picking of the object under the mouse and the cursor kinds.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "actors/actors.h"
#include "core/game.h"
#include "media/media.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world_messages.h"

namespace {

constexpr int kCell = 32;
constexpr int kHalfCell = 16;
// The pass starts this many rows above and columns left of the screen's first cell, so that
// tall objects standing below the screen's top and wide ones right of its edge still show.
constexpr int kRowsAbove = 7;
constexpr int kColumnsLeft = 4;
constexpr int kFirstRowY = -kRowsAbove * kCell;
constexpr int kFirstColumnX = -kColumnsLeft * kCell;
constexpr int kRowReachBelow = 299;
constexpr int kColumnReachRight = 128;
// The full bottom panel starts this far above the screen's bottom: no pick reaches into it.
// With the compact bar or none the world is drawn, and picked, down to the last row.
constexpr int kPanelPickMargin = 49;
// The full bottom panel covers the screen's last rows; a cell is drawn while its centre lies at
// most this far below the play area above it (a body stands up from its cell's centre), so with
// the compact bar or none the cells whose bodies reach into the screen's last rows are drawn too.
constexpr int kBottomPanelRows = 53;
constexpr int kDrawnBelowPlayArea = 48;
// A ground item catches the mouse strictly within this many pixels of its cell centre.
constexpr int kItemPickRadius = 13;
constexpr uint32_t kBlinkMs = 200;
// Item pictures: the ground sets hold this many from the base the Item-Grounds setting picks.
constexpr int kItemSetSize = 100;
constexpr int kColourCount = 45;
// Lamps give off smoke every this many ms of draw time.
constexpr uint32_t kLampStepMs = 400;
constexpr int16_t kLampSmokeEffect = 65;
constexpr int16_t kMarketFloorSprite = 224;
constexpr int kTreeLightCycle = 76;
constexpr int kTreeLightSprite = 66;
constexpr int kTreeLightKinds = 6;
// The owner status bits an owner keeps under a copied look.
constexpr uint32_t kOwnStatusUnderLook = 0xF00000F0u;

// The motions an owner is drawn in during the pass, and those of the highlighted redraw (a
// corpse's highlight, but not picking up).
constexpr int8_t kDrawnMotions[] = {
    MOTION_ATTACK, MOTION_MOVE, MOTION_DAMAGE,      MOTION_MAGIC,       MOTION_PICK_UP,
    MOTION_DYING,  MOTION_RUN,  MOTION_DAMAGE_MOVE, MOTION_ATTACK_MOVE, MOTION_STOP};
constexpr int8_t kHighlightMotions[] = {
    MOTION_ATTACK, MOTION_MOVE,        MOTION_DAMAGE,      MOTION_MAGIC, MOTION_DYING,
    MOTION_RUN,    MOTION_DAMAGE_MOVE, MOTION_ATTACK_MOVE, MOTION_STOP,  MOTION_CORPSE_HIGHLIGHT};

template <size_t N>
bool IsOneOf(const int8_t (&list)[N], int8_t value) {
    for (const int8_t entry : list) {
        if (entry == value) return true;
    }
    return false;
}

// The plain pictures that stand in for trees when trees are hidden.
struct TreeSubstitute {
    int16_t first;
    int16_t last;
    int16_t sprite;
};
constexpr TreeSubstitute kTreeSubstitutes[] = {
    {100, 110, 104},
    {111, 122, 109},
    {123, 131, 123},
    {132, 199, 132},
};
constexpr int16_t kFirstTree = 100;
constexpr int16_t kLastTree = 199;
// A tree's ground shadow is the sprite this many numbers above it.
constexpr int16_t kTreeShadowOffset = 50;

// Lamp frames of map objects and the offsets of their smoke from the cell centre.
struct LampSmoke {
    int16_t sprite;
    int16_t frame;
    int16_t dx;
    int16_t dy;
};
constexpr LampSmoke kLampSmoke[] = {
    {370, 9, 14, -350}, {370, 11, 1, -316},   {374, 2, -7, -122},  {374, 6, -14, -321},
    {374, 7, 7, -356},  {376, 12, -16, -346}, {376, 12, 11, -308}, {378, 11, 0, -91},
    {382, 9, 73, -264}, {382, 9, 23, -228},   {429, 2, -15, -224},
};

// The three lamp flames of map object 223, frame 4, from its cell centre.
struct Point {
    int16_t x;
    int16_t y;
};
constexpr int16_t kFlameObject = 223;
constexpr int16_t kFlameFrame = 4;
constexpr Point kFlames[] = {{-15, -162}, {-1, -111}, {-36, -141}};

template <size_t N>
CSprite* SpriteIn(const std::array<std::unique_ptr<CSprite>, N>& table, int number) {
    if (number < 0 || static_cast<size_t>(number) >= N) return nullptr;
    return table[static_cast<size_t>(number)].get();
}

bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, 10) == 0;
}

void CopyName(char (&to)[12], const char (&from)[12]) {
    std::memcpy(to, from, sizeof to);
    to[sizeof to - 1] = '\0';
}

bool TreesHidden(const CGame& game) {
    return game.detailLevel == 0 || (game.detailLevel == 3 && game.hideTrees != 0);
}

bool ShadowsShown(const CGame& game) {
    return game.detailLevel == 1 || game.detailLevel == 2 ||
           (game.detailLevel == 3 && game.showShadows != 0);
}

// On the all-against-all event maps while their event runs, everyone is a foe.
bool EveryoneHostile(const CGame& game) {
    const char* const location = game.locationName;
    return (std::strncmp(location, "avaevent", sizeof game.locationName) == 0 &&
            game.allEksEvents[0] == 1) ||
           (std::strncmp(location, "evento13", 8) == 0 && game.allEksEvents[1] == 1) ||
           (std::strncmp(location, "evento14", 8) == 0 && game.allEksEvents[2] == 1);
}

// One call of DrawWorldObjects.
class ObjectPass {
  public:
    ObjectPass(CGame& game, int pivotX, int pivotY, int mouseX, int mouseY)
        : game_(game),
          map_(*game.mapData),
          screen_(CurrentScreenPixels()),
          pivotX_(pivotX),
          pivotY_(pivotY),
          mouseX_(mouseX),
          mouseY_(mouseY),
          panelShown_(game.hudStyle <= 0),
          night_(dayNightMode == DAYNIGHT_NIGHT),
          lampsDue_(game.drawTime - game.objectLayerTime > kLampStepMs) {}

    void Run(int tileX, int tileY, int pixelX, int pixelY);

  private:
    bool Visible(int sx, int sy) const {
        return sx >= -pixelX_ && sx <= screen_.w + 16 && sy >= -pixelY_ &&
               sy <= LowestDrawnCellRow(screen_.h, panelShown_);
    }
    // The window cell of map cell (x, y), or null outside the window.
    CTile* WindowCell(int x, int y) {
        if (!map_.hasWindow) return nullptr;
        const int c = x - pivotX_;
        const int r = y - pivotY_;
        if (c < 0 || c >= kViewColumns || r < 0 || r >= kViewRows) return nullptr;
        return &map_.cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
    // The static cell of map cell (x, y); null outside the map, whose cells are empty.
    const CTileSpr* StaticCell(int x, int y) const {
        if (x < 0 || y < 0 || x >= map_.mapSizeX || y >= map_.mapSizeY || x >= kMapGridCells ||
            y >= kMapGridCells) {
            return nullptr;
        }
        return &map_.staticCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    }
    bool MayPick() const { return !panelShown_ || mouseY_ <= screen_.h - kPanelPickMargin; }

    void DrawGroundItem(const CTile& cell, int sx, int sy);
    void DrawCorpseOf(const CTile& cell, int x, int y, int sx, int sy);
    void DrawOwnerOf(const CTile& cell, int x, int y, int sx, int sy);
    void CaptureFocus(int x, int y, int sx, int sy);
    void DrawMapObject(const CTileSpr& cell, int sx, int sy);
    void DrawTree(int16_t sprite, int16_t frame, int sx, int sy);
    void DrawTreeLights(CSprite& tree, int16_t frame, int sx, int sy);
    void DrawDynamicObject(const CTile& cell, int x, int y, int sx, int sy);
    // False when the focused owner's frame is negative: the pass ends there.
    bool RedrawFocus();
    void SetTargetingCursor();

    CGame& game_;
    CMapData& map_;
    const ScreenPixels screen_;
    const int pivotX_;
    const int pivotY_;
    const int mouseX_;
    const int mouseY_;
    const bool panelShown_;
    int pixelX_ = 0;
    int pixelY_ = 0;
    const bool night_;
    const bool lampsDue_;
    bool playerDrawn_ = false;
    // The frame toggle of the last owner picked in this pass, for its highlighted redraw.
    uint8_t focusToggle_ = 0;
    // The frame the last owner picked in this pass was drawn with, before its drawer wrote back
    // the frame it showed.
    std::optional<int8_t> focusGivenFrame_;
};

void ObjectPass::Run(int tileX, int tileY, int pixelX, int pixelY) {
    pixelX_ = pixelX;
    pixelY_ = pixelY;
    int y = pivotY_ + tileY - kRowsAbove;
    for (int sy = kFirstRowY - pixelY; sy <= screen_.h + kRowReachBelow; sy += kCell, ++y) {
        int x = pivotX_ + tileX - kColumnsLeft;
        for (int sx = kFirstColumnX - pixelX; sx <= screen_.w + kColumnReachRight;
             sx += kCell, ++x) {
            CTile* const cell = Visible(sx, sy) ? WindowCell(x, y) : nullptr;
            if (cell != nullptr) {
                DrawGroundItem(*cell, sx, sy);
                if (cell->corpseId != 0) DrawCorpseOf(*cell, x, y, sx, sy);
                DrawOwnerOf(*cell, x, y, sx, sy);
            }
            if (const CTileSpr* const object = StaticCell(x, y)) DrawMapObject(*object, sx, sy);
            if (cell != nullptr && cell->dynamicType != 0) DrawDynamicObject(*cell, x, y, sx, sy);
        }
    }
    if (night_ && lampsDue_) game_.objectLayerTime = game_.drawTime;

    // A focus whose frame is not yet shown ends the pass before the targeting cursor.
    if (game_.focusX != 0 && !RedrawFocus()) return;
    SetTargetingCursor();
}

void ObjectPass::DrawGroundItem(const CTile& cell, int sx, int sy) {
    if (cell.itemSprite == 0) return;
    // The sprite number comes from the server: one outside the item set draws nothing.
    CSprite* const sprite = cell.itemSprite > 0 && cell.itemSprite < kItemSetSize
                                ? SpriteIn(game_.sprites, game_.groundItemLimit + cell.itemSprite)
                                : nullptr;
    if (sprite != nullptr) {
        const int colour = cell.itemColour;
        if (colour <= 0 || colour >= kColourCount) {
            // No colour, or one outside the tables: the plain picture.
            sprite->Draw(sx, sy, cell.itemSpriteFrame, game_.drawTime);
        } else {
            const bool weapon = cell.itemSprite == 1 || cell.itemSprite == 2 ||
                                cell.itemSprite == 3 || cell.itemSprite == 15;
            const int16_t* const r = weapon ? game_.weaponColourTableR : game_.colourTableR;
            const int16_t* const g = weapon ? game_.weaponColourTableG : game_.colourTableG;
            const int16_t* const b = weapon ? game_.weaponColourTableB : game_.colourTableB;
            sprite->DrawColorShifted(sx, sy, cell.itemSpriteFrame,
                                     r[colour] - game_.colourTableR[0],
                                     g[colour] - game_.colourTableG[0],
                                     b[colour] - game_.colourTableB[0], game_.drawTime);
        }
    }
    if (sx - kItemPickRadius < mouseX_ && mouseX_ < sx + kItemPickRadius &&
        sy - kItemPickRadius < mouseY_ && mouseY_ < sy + kItemPickRadius) {
        if (game_.drawTime - game_.groundItemBlinkTime > kBlinkMs) {
            game_.groundItemBlinkPhase = game_.groundItemBlinkPhase == 1 ? 2 : 1;
            game_.groundItemBlinkTime = game_.drawTime;
        }
        game_.cursorBlink = game_.groundItemBlinkPhase;
    }
}

void ObjectPass::DrawCorpseOf(const CTile& cell, int x, int y, int sx, int sy) {
    CGame& g = game_;
    DrawingLook look;
    look.objectId = cell.corpseId;
    look.ownerType = cell.corpseType;
    look.direction = static_cast<int8_t>(cell.corpseDirection);
    // A steady corpse (255) becomes frame -1, which the corpse drawer takes as its last frame.
    look.frame = static_cast<int8_t>(cell.corpseFrame);
    std::memcpy(look.appearance, cell.corpseAppearance, sizeof look.appearance);
    look.colourA = cell.corpseColours[0];
    look.colourB = cell.corpseColours[1];
    look.status = cell.corpseStatus;
    look.chatIndex = cell.corpseTextIndex;
    CopyName(look.name, cell.corpseName);
    SetDrawingRecord(g, look);
    const int hit = g.DrawCorpse(x, y, sx, sy, 0, g.drawTime, mouseX_, mouseY_, cell.corpseId);
    if (hit == 1 && MayPick()) {
        HighlightDrawnCorpse(g);
        CaptureFocus(x, y, sx, sy);
    }
}

void ObjectPass::DrawOwnerOf(const CTile& cell, int x, int y, int sx, int sy) {
    // An owner without a name is not drawn (a look never changes the name).
    if (cell.ownerName[0] == '\0') return;
    CGame& g = game_;
    DrawingLook look;
    look.objectId = cell.ownerId;
    look.ownerType = cell.ownerType;
    look.motion = static_cast<int8_t>(cell.ownerMotion);
    look.direction = static_cast<int8_t>(cell.ownerDirection);
    look.frame = static_cast<int8_t>(cell.ownerFrame);
    look.adminLevel = cell.ownerAdminLevel;
    std::memcpy(look.appearance, cell.ownerAppearance, sizeof look.appearance);
    look.colourA = cell.ownerColours[0];
    look.colourB = cell.ownerColours[1];
    look.status = cell.ownerStatus;
    look.chatIndex = cell.ownerTextIndex;
    look.value3 = cell.ownerEffectKind;
    look.effectValue = cell.ownerEffectFrame;
    CopyName(look.name, cell.ownerName);
    if (g.lookObjectId != 0 && !SameName(look.name, g.playerName) && look.ownerType < 10) {
        // Under illusion (and on the map "dm") every other character wears the copied look.
        look.ownerType = static_cast<int16_t>(g.illusionOwnerType);
        std::memcpy(look.appearance, g.lookAppearance, sizeof look.appearance);
        look.colourA = g.lookColourA;
        look.colourB = g.lookColourB;
        const uint32_t own = static_cast<uint32_t>(cell.ownerStatus) & kOwnStatusUnderLook;
        const uint32_t copied = static_cast<uint32_t>(g.lookStatus) & ~kOwnStatusUnderLook;
        look.status = static_cast<int32_t>(own | copied);
    }
    SetDrawingRecord(g, look);

    if (IsOneOf(kDrawnMotions, g.drawMotion)) {
        const int hit = g.DrawOwner(x, y, sx, sy, 0, g.drawTime, mouseX_, mouseY_, cell.ownerId,
                                    g.drawMotion, cell.frameToggle);
        if (hit == 1 && MayPick()) {
            CaptureFocus(x, y, sx, sy);
            focusToggle_ = cell.frameToggle;
            focusGivenFrame_ = look.frame;
        }
    }
    if (!SameName(cell.ownerName, g.playerName)) return;
    if (g.observing == 0) {
        const CameraAnchor anchor = PlayerCameraAnchor();
        g.viewTargetX = kCell * x - anchor.x;
        g.viewTargetY = kCell * y - anchor.y;
    }
    g.playerBodyRect = g.drawBodyRect;
    playerDrawn_ = true;
}

// The drawing record, as just filled and drawn, becomes the focus.
void ObjectPass::CaptureFocus(int x, int y, int sx, int sy) {
    CGame& g = game_;
    CGame::FocusRecord& f = g.focusRecord;
    g.focusX = static_cast<int16_t>(x);
    g.focusY = static_cast<int16_t>(y);
    f.screenX = static_cast<int16_t>(sx);
    f.screenY = static_cast<int16_t>(sy);
    // A corpse keeps no admin level: the focus keeps the one it had.
    const uint8_t adminLevel = f.look.adminLevel;
    f.look = DrawnLook(g);
    if (g.drawMotion == MOTION_CORPSE_HIGHLIGHT) f.look.adminLevel = adminLevel;
    f.look.name[sizeof f.look.name - 1] = '\0';
    CopyName(g.focusName, g.drawName);
}

void ObjectPass::DrawMapObject(const CTileSpr& cell, int sx, int sy) {
    const int16_t object = cell.objectSprite;
    const int16_t frame = cell.objectFrame;
    // 224 lies flat on the market floors and is drawn with the ground.
    if (object == 0 || object == kMarketFloorSprite) return;
    CGame& g = game_;
    const int ox = sx - kHalfCell;
    const int oy = sy - kHalfCell;
    if (object >= kFirstTree && object <= kLastTree) {
        DrawTree(object, frame, sx, sy);
    } else if (CSprite* const sprite = SpriteIn(g.tileSprites, object)) {
        if (object == 200 || object == kFlameObject) {
            sprite->DrawShadow(ox, oy, frame, g.drawTime);
            sprite->Draw(ox, oy, frame, g.drawTime);
        } else if ((object == 6 || object == 9) && TreesHidden(g)) {
            // Bushes go with the trees.
        } else {
            sprite->Draw(ox, oy, frame, g.drawTime);
        }
    }
    if (!night_) return;
    if (object == kFlameObject && frame == kFlameFrame) {
        if (CSprite* const flame = SpriteIn(g.effectSprites, 0)) {
            for (const Point& at : kFlames) {
                const int d = -g.host.random().Below(5);
                flame->DrawAdditiveColorShifted(sx + at.x, sy + at.y, 1, d, d, d, g.drawTime);
            }
        }
    }
    if (!lampsDue_) return;
    for (const LampSmoke& lamp : kLampSmoke) {
        if (lamp.sprite != object || lamp.frame != frame) continue;
        g.AddEffect(kLampSmokeEffect, g.viewX + sx + lamp.dx, g.viewY + sy + lamp.dy, 0, 0, 0, 0);
    }
}

void ObjectPass::DrawTree(int16_t sprite, int16_t frame, int sx, int sy) {
    CGame& g = game_;
    const int ox = sx - kHalfCell;
    const int oy = sy - kHalfCell;
    if (TreesHidden(g)) {
        for (const TreeSubstitute& row : kTreeSubstitutes) {
            if (sprite < row.first || sprite > row.last) continue;
            if (CSprite* const plain = SpriteIn(g.tileSprites, row.sprite)) {
                plain->Draw(ox, oy, frame, g.drawTime);
            }
        }
        return;
    }
    CSprite* const tree = SpriteIn(g.tileSprites, sprite);
    if (tree == nullptr) return;
    CSprite* const shadow = SpriteIn(g.tileSprites, sprite + kTreeShadowOffset);

    // A tree that hides the whole body of the player, drawn before it, is see-through.
    bool seeThrough = false;
    if (playerDrawn_ && (g.detailLevel == 2 || g.detailLevel == 3) && frame >= 0 &&
        frame < tree->frameCount) {
        tree->CalcDrawRect(ox, oy, frame);
        const platform::Rect& r = tree->drawnRect;
        const platform::Rect& body = g.playerBodyRect;
        seeThrough = r.top != -1 && r.left <= body.left && r.top <= body.top &&
                     r.right >= body.right && r.bottom >= body.bottom;
    }
    if (seeThrough) {
        if (shadow != nullptr) shadow->DrawSilhouette(sx, sy, frame, g.drawTime);
        tree->DrawAverage(ox, oy, frame, g.drawTime);
    } else {
        if (shadow != nullptr) shadow->Draw(sx, sy, frame, g.drawTime);
        tree->Draw(ox, oy, frame, g.drawTime);
    }
    if (night_ && g.isNight == 1) DrawTreeLights(*tree, frame, sx, sy);
}

void ObjectPass::DrawTreeLights(CSprite& tree, int16_t frame, int sx, int sy) {
    CGame& g = game_;
    if (g.treeLightCounter >= kTreeLightCycle) {
        for (int i = 0; i < CGame::kTreeLights; ++i) {
            g.treeLightX[i] = static_cast<int16_t>(g.host.random().Below(400) - 200);
            g.treeLightY[i] = static_cast<int16_t>(-g.host.random().Below(300));
        }
        g.treeLightCounter = 0;
    } else {
        ++g.treeLightCounter;
    }
    const int lightFrame = g.treeLightCounter / 4;
    for (int i = 0; i < CGame::kTreeLights; ++i) {
        const int x = sx + g.treeLightX[i];
        const int y = sy + g.treeLightY[i];
        if (tree.HitTest(sx - kHalfCell, sy - kHalfCell, frame, x, y) == 0) continue;
        if (CSprite* const light =
                SpriteIn(g.effectSprites, kTreeLightSprite + i % kTreeLightKinds)) {
            light->DrawAdditive(x, y, lightFrame, g.drawTime);
        }
    }
}

// ---- Dynamic objects ----

using DynamicDraw = void (*)(CGame& game, const CTile& cell, int sx, int sy);

void Additive(CSprite* sprite, int strength, int x, int y, int frame, uint32_t time) {
    if (sprite == nullptr) return;
    if (strength == 25) sprite->DrawAdditive25NoKey(x, y, frame, time);
    if (strength == 50) sprite->DrawAdditive50NoKey(x, y, frame, time);
    if (strength == 70) sprite->DrawAdditive70NoKey(x, y, frame, time);
}

// A flicker: the glow of effect sprite 0 at a strength chosen at random.
void FlickerGlow(CGame& game, int sx, int sy) {
    static constexpr int kStrengths[3] = {25, 50, 70};
    Additive(SpriteIn(game.effectSprites, 0), kStrengths[game.host.random().Below(3)], sx, sy, 1,
             game.drawTime);
}

void DrawFire(CGame& game, const CTile& cell, int sx, int sy) {
    FlickerGlow(game, sx, sy);
    Additive(SpriteIn(game.effectSprites, 9), 70, sx, sy, cell.dynamicFrame / 3, game.drawTime);
}

void DrawDriftingObject(CGame& game, const CTile& cell, int sx, int sy) {
    CSprite* const sprite = SpriteIn(game.sprites, 400);
    const int ox = cell.dynamicOffset[0];
    const int oy = cell.dynamicOffset[1];
    const int d =
        game.misc.GetDirectionBySlope(ox, oy, ox + cell.dynamicSpeed[0], oy + cell.dynamicSpeed[1]);
    const int frame = 4 * (d - 1) + game.host.random().Below(4);
    if (sprite != nullptr) sprite->DrawAverage(sx + ox, sy + oy, frame, game.drawTime);
}

void DrawGlowingFire(CGame& game, const CTile& cell, int sx, int sy) {
    if (CSprite* const glow = SpriteIn(game.effectSprites, 0)) {
        const int d = -game.host.random().Below(5);
        glow->DrawAdditiveColorShifted(sx, sy, 1, d, d, d, game.drawTime);
    }
    Additive(SpriteIn(game.effectSprites, 13), 70, sx, sy, cell.dynamicFrame, game.drawTime);
}

void DrawTrap(CGame& game, const CTile& cell, int sx, int sy) {
    CSprite* const sprite = SpriteIn(game.sprites, 402);
    if (sprite != nullptr) sprite->Draw(sx, sy, cell.dynamicFrame, game.drawTime);
}

template <int Effect>
void DrawEffect70(CGame& game, const CTile& cell, int sx, int sy) {
    Additive(SpriteIn(game.effectSprites, Effect), 70, sx, sy, cell.dynamicFrame, game.drawTime);
}

void DrawSparkle(CGame& game, const CTile& cell, int sx, int sy) {
    const int frameOffset = (cell.dynamicType - 10) * 8;
    if (cell.dynamicType == 10 && cell.dynamicFrame < 0) return;
    const int x = sx + game.host.random().Below(2);
    const int y = sy + game.host.random().Below(2);
    Additive(SpriteIn(game.effectSprites, 23), 50, x, y, cell.dynamicFrame + frameOffset,
             game.drawTime);
}

void DrawFlicker(CGame& game, const CTile&, int sx, int sy) {
    FlickerGlow(game, sx, sy);
}

void DrawSmallSparkle(CGame& game, const CTile& cell, int sx, int sy) {
    if (cell.dynamicType == 16 && cell.dynamicFrame < 0) return;
    const int frame = cell.dynamicFrame + (cell.dynamicType == 17 ? 8 : 0);
    Additive(SpriteIn(game.effectSprites, 170), 50, sx, sy, frame, game.drawTime);
}

struct DynamicRow {
    int16_t type;
    DynamicDraw draw;
};
// Types 3, 4 and 5 are not here: 3 draws nothing, 4 and 5 (the pickable crystals) are drawn by
// the pass itself.
constexpr DynamicRow kDynamicRows[] = {
    {1, &DrawFire},          {2, &DrawDriftingObject}, {6, &DrawTrap},     {7, &DrawTrap},
    {8, &DrawGlowingFire},   {9, &DrawEffect70<17>},   {10, &DrawSparkle}, {11, &DrawSparkle},
    {12, &DrawSparkle},      {13, &DrawFlicker},       {14, &DrawFire},    {15, &DrawEffect70<169>},
    {16, &DrawSmallSparkle}, {17, &DrawSmallSparkle},
};

void ObjectPass::DrawDynamicObject(const CTile& cell, int x, int y, int sx, int sy) {
    CGame& g = game_;
    if (cell.dynamicType == 4 || cell.dynamicType == 5) {
        CSprite* const sprite = SpriteIn(g.sprites, 401);
        if (sprite == nullptr) return;
        const int frame = cell.dynamicType == 4 ? 0 : 1;
        if (ShadowsShown(g)) sprite->DrawShadow(sx, sy, frame, g.drawTime);
        sprite->Draw(sx, sy, frame, g.drawTime);
        const platform::Rect& r = sprite->drawnRect;
        if (r.top != -1 && r.left < mouseX_ && mouseX_ < r.right && r.top < mouseY_ &&
            mouseY_ < r.bottom) {
            // The focus cell only: the rest of the record stays the last owner's or corpse's.
            g.focusX = static_cast<int16_t>(x);
            g.focusY = static_cast<int16_t>(y);
            g.focusRecord.look.status = 0;
            g.focusRecord.look.name[0] = '\0';
            g.focusName[0] = '\0';
        }
        return;
    }
    for (const DynamicRow& row : kDynamicRows) {
        if (row.type == cell.dynamicType) row.draw(g, cell, sx, sy);
    }
}

bool ObjectPass::RedrawFocus() {
    CGame& g = game_;
    const CGame::FocusRecord& f = g.focusRecord;
    g.cursorBlink =
        g.GetRelation(f.look.status, f.look.ownerType) < 0 || EveryoneHostile(g) ? 3 : 6;

    DrawingLook look = f.look;
    // A walker's drawer shows half the frame for some types and writes that half back: the
    // redraw is given the frame the normal call was given, so that it halves it alike and the
    // label, text and markers lie on the body that call drew.
    const bool walking = look.motion == MOTION_MOVE || look.motion == MOTION_RUN;
    if (walking && focusGivenFrame_.has_value()) look.frame = *focusGivenFrame_;
    SetDrawingRecord(g, look);
    if (f.look.motion != MOTION_CORPSE_HIGHLIGHT && f.look.frame < 0) return false;
    if (IsOneOf(kHighlightMotions, f.look.motion)) {
        g.DrawOwner(g.focusX, g.focusY, f.screenX, f.screenY, 1, g.drawTime, mouseX_, mouseY_,
                    f.look.objectId, f.look.motion, focusToggle_);
    }
    return true;
}

void ObjectPass::SetTargetingCursor() {
    CGame& g = game_;
    if (g.targeting != 1) return;
    if (g.pendingTarget >= 100 && g.pendingTarget <= 199) {
        if (g.commandReady != 1) {
            g.cursorBlink = 8;
        } else if (g.focusX != 0 &&
                   g.GetRelation(g.focusRecord.look.status, g.focusRecord.look.ownerType) < 0) {
            g.cursorBlink = 5;
        } else {
            g.cursorBlink = 4;
        }
    } else if (g.pendingTarget >= 0 && g.pendingTarget <= 49) {
        g.cursorBlink = 10;
    }
}

}  // namespace

int LowestDrawnCellRow(int screenHeight, bool fullPanelShown) {
    return (fullPanelShown ? screenHeight - kBottomPanelRows : screenHeight) + kDrawnBelowPlayArea;
}

void CGame::DrawWorldObjects(int16_t pivotX, int16_t pivotY, int16_t tileX, int16_t tileY,
                             int16_t pixelX, int16_t pixelY, int16_t mouseX, int16_t mouseY) {
    // The shadows end above the full bottom panel; with the compact bar or none the world, and
    // so its shadows, reach the screen's last row.
    SetBottomPanelShown(hudStyle <= 0);
    if (!groundItemBlinkTimeSet) {
        groundItemBlinkTime = frameTime;
        groundItemBlinkTimeSet = true;
    }
    if (tileX < 0 || tileY < 0 || mapData == nullptr) return;
    focusX = 0;
    focusY = 0;
    focusName[0] = '\0';
    cursorBlink = 0;
    ObjectPass(*this, pivotX, pivotY, mouseX, mouseY).Run(tileX, tileY, pixelX, pixelY);
}
