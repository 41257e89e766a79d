// CSprite: one sprite set of an archive (a frame table over one picture), whose surface is
// built on its first draw, tinted for the night, released when idle and restored when lost;
// and the blitters that put its frames on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

class DXC_ddraw;
class SpriteArchiveFile;

namespace platform {
class FileSystem;
}
namespace sprite_spans {
struct RunTable;
}

// The time of day that tinted sprites show.
inline constexpr uint8_t DAYNIGHT_DAY = 1;
inline constexpr uint8_t DAYNIGHT_NIGHT = 2;
extern uint8_t dayNightMode;

// One frame of a sprite set: a rectangle of the picture and the offset added to the position
// it is drawn at.
struct CSpriteFrame {
    uint16_t x = 0;
    uint16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t pivotX = 0;
    int16_t pivotY = 0;
};
static_assert(sizeof(CSpriteFrame) == 12);

// An unbuilt sprite whose archive did not open tries again after this long, so that a missing
// file is not looked for on every frame.
inline constexpr uint32_t kSpriteRetryBuildMs = 1000;

class CSprite;

// One draw asked of a sprite, or of a slot that holds none: what a recorder of draws sees.
struct SpriteDrawRecord {
    const CSprite* sprite = nullptr;  // null when the slot drawn was empty
    const char* name = "";            // the sprite's archive name; "" for an empty slot
    int slot = -1;                    // the slot, where the caller named it (empty slots)
    int frame = 0;
    int x = 0;  // the position asked for, before the frame's pivot is added
    int y = 0;
    bool frameExists = false;  // the sprite holds a frame of that number
    // The blitter asked for, by its member name, and the colour deltas of a shifting one.
    const char* blitter = "";
    int tint[3] = {0, 0, 0};
};

// Sees every draw of every sprite while it is installed: the seam under the blitters through
// which tests check what a screen draws. With none installed a draw pays one pointer test.
class SpriteDrawRecorder {
  public:
    virtual ~SpriteDrawRecorder() = default;
    virtual void Record(const SpriteDrawRecord& draw) = 0;
};
extern SpriteDrawRecorder* spriteDrawRecorder;

// Names the blitter (and its colour deltas) of the draws made while it lives, for the recorder:
// every blitter opens one, and a drawing helper that records an empty slot may open one for
// the blitter it would have used.
class SpriteBlitterNote {
  public:
    explicit SpriteBlitterNote(const char* blitter, int dR = 0, int dG = 0, int dB = 0);
    ~SpriteBlitterNote();
    SpriteBlitterNote(const SpriteBlitterNote&) = delete;
    SpriteBlitterNote& operator=(const SpriteBlitterNote&) = delete;

  private:
    const char* previousBlitter_;
    int previousTint_[3];
};

// Tells the installed recorder, if any, that a slot holding no sprite was drawn; the drawing
// helpers that look sprites up by slot call it, since no blitter runs for an empty slot.
void RecordEmptySlotDraw(int slot, int x, int y, int frame);

class CSprite {
  public:
    // An empty sprite: no frames, nothing to draw.
    CSprite() = default;
    // Reads entry `index` of the open archive: its block offset from the index (entries of 8
    // bytes when smallIndex is set, else 77), its frame count and frame records. The picture is
    // read on the first draw, from the same archive. When the index entry or the frame table
    // does not lie in the file the sprite has no frames (see FromArchive).
    CSprite(SpriteArchiveFile& file, DXC_ddraw* display, const char* name, int index,
            bool followsDayNight, bool smallIndex);
    // The sprite of an entry, or null when its index entry or frame table is damaged.
    static std::unique_ptr<CSprite> FromArchive(SpriteArchiveFile& file, DXC_ddraw* display,
                                                const char* name, int index, bool followsDayNight,
                                                bool smallIndex);
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // ---- Surface life cycle ----
    // The picture on a new surface of the display, the colour key taken from its top-left
    // pixel; null when the sprite has no frames or the picture cannot be read.
    std::unique_ptr<platform::Surface> LoadSurface();
    // Builds the surface (picture, key, pixel pointer, night tint); false when it already has
    // one or the picture cannot be read.
    bool BuildSurface();
    // Frees a built surface that is not lost; the next draw builds it again.
    void ReleaseSurface();
    // After the display lost its surfaces: restores a lost surface and reads its picture again.
    void RestoreSurface();
    // Tints the pixels for the night when the sprite follows the time of day and the surface
    // does not show the current one yet.
    void ApplyDayNightTint();

    // ---- Blitters ----
    // Positions are screen pixels taken as 16-bit values; the frame's pivot is added. Time is
    // the frame time, kept as the last use. Every draw is clipped to the display's clip
    // rectangle and records the covered rectangle in drawnRect (top -1 when nothing was drawn).
    void Draw(int x, int y, int frame, uint32_t time);
    void DrawTo(platform::Surface* target, int x, int y, int frame, uint32_t time);
    void DrawOpaque(int x, int y, int frame, uint32_t time);
    void DrawOpaqueTo(platform::Surface* target, int x, int y, int frame, uint32_t time);
    // As Draw, only the leftmost maxWidth columns of the frame (gauges).
    void DrawPartialHeight(int x, int y, int frame, int maxWidth, uint32_t time);
    void DrawPartialWidth(int x, int y, int frame, int maxWidth, uint32_t time) {
        DrawPartialHeight(x, y, frame, maxWidth, time);
    }
    // A slanted shadow a third of the frame's height over the lower third of its box, limited
    // to the play area; the clipped variant stays in the clip rectangle's box.
    void DrawShadow(int x, int y, int frame, uint32_t time);
    void DrawShadowClipped(int x, int y, int frame, uint32_t time);
    // Additive light at 100, 70, 50 and 25 %; the NoKey variants add key pixels too.
    void DrawAdditive(int x, int y, int frame, uint32_t time, int ignored = 0);
    void DrawAdditiveNoKey(int x, int y, int frame, uint32_t time, int ignored = 0);
    void DrawAdditive70(int x, int y, int frame, uint32_t time);
    void DrawAdditive70NoKey(int x, int y, int frame, uint32_t time);
    void DrawAdditive50(int x, int y, int frame, uint32_t time);
    void DrawAdditive50NoKey(int x, int y, int frame, uint32_t time);
    void DrawAdditive25(int x, int y, int frame, uint32_t time);
    void DrawAdditive25NoKey(int x, int y, int frame, uint32_t time);
    // Half transparency.
    void DrawAverage(int x, int y, int frame, uint32_t time);
    // A 128 x 128 window of frame 0 from (srcX, srcY) of the frame's origin: averaged, or
    // copied without colour key.
    void DrawWindowAverage(int x, int y, int srcX, int srcY, int ignored, uint32_t time);
    void DrawWindow(int x, int y, int srcX, int srcY, int ignored, uint32_t time);
    // The destination quartered under every opaque pixel of the frame.
    void DrawSilhouette(int x, int y, int frame, uint32_t time);
    // The frame's colours shifted by signed deltas (the destination does not show through).
    void DrawColorShifted(int x, int y, int frame, int dR, int dG, int dB, uint32_t time);
    // Additive, each component then raised by its delta but never below the destination.
    void DrawAdditiveColorShifted(int x, int y, int frame, int dR, int dG, int dB, uint32_t time);
    // Each destination component minus (source component + offset), never below 0.
    void DrawSubtractive(int x, int y, int frame, uint32_t time, int offset);
    // DrawAverage of the top maxHeight rows, each pixel also kept in the play area.
    void DrawAveragePartialHeight(int x, int y, int frame, int maxHeight, uint32_t time);
    // Measures: drawnRect = the clipped box the frame would cover, and the frame's pivot.
    void CalcDrawRect(int x, int y, int frame);
    // 1 when an opaque pixel of the frame lies within 3 pixels of the mouse, else 0.
    int HitTest(int x, int y, int frame, int mouseX, int mouseY);

    // The rule a pair of global blend tables was built by, when the blend may be worked out
    // by it instead of read from the tables (the same components, fewer loads).
    enum class BlendRule : uint8_t { kTables, kAdd100, kAdd50, kAdd25, kAverage };

    // ---- Fields ----
    platform::Rect drawnRect{-1, -1, -1, -1};
    uint32_t lastUseTime = 0;
    uint8_t needsBuild = 1;
    uint8_t busy = 0;
    uint8_t followsDayNight = 0;
    int16_t pivotX = 0;
    int16_t pivotY = 0;
    DXC_ddraw* display = nullptr;
    uint16_t* pixels = nullptr;
    uint32_t bitmapOffset = 0;
    int16_t pitch = 0;
    int32_t frameCount = 0;
    uint8_t appliedTint = DAYNIGHT_DAY;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t colorKey = 0;
    char name[16] = {};
    std::unique_ptr<CSpriteFrame[]> frames;
    std::unique_ptr<platform::Surface> surface;

    // Where the picture is read from: the archive the sprite was made from.
    const platform::FileSystem* files = nullptr;
    std::string archivePath;
    // The picture was read and refused; it is not read again.
    uint8_t bitmapBroken = 0;

    // A stretch of opaque (non-key) pixels of one row of a run area: `length` columns from
    // `start`, counted from the area's left edge.
    struct OpaqueRun {
        uint16_t start;
        uint16_t length;
    };
    // The opaque runs of one row of a run area: runs [first, first + count) of the sprite's
    // list, their pixels one after the other from `packed` in the sprite's packed pixels; dense
    // when they are too many and short to be walked one by one (such a row keeps no packed
    // pixels).
    struct RowRuns {
        uint32_t first;
        uint32_t packed;
        uint16_t count;
        uint8_t dense;
    };
    // A rectangle of the picture whose rows have runs of their own, from row firstRow of the
    // sprite's row list on: a frame's rectangle, so that drawing a frame never walks the runs
    // of the frames beside it, or the whole picture when the frames overlap. firstRun and
    // firstPacked are where its top row's runs and pixels start, so that a draw from the top
    // row can read rows, runs and pixels at once instead of the row first. An area without
    // dense rows (the usual one) is walked without a test for them.
    struct RunArea {
        int left, top, right, bottom;
        uint32_t firstRow;
        uint32_t firstRun;
        uint32_t firstPacked;
        bool hasDense;
    };

  private:
    // No limit to a frame's width or height.
    static constexpr int kNoLimit = 0x7FFF;

    // Marks the sprite busy for the duration of a draw, build or tint and puts back what was
    // there on every way out, so that a build inside a draw does not end the draw's mark.
    class BusyScope {
      public:
        explicit BusyScope(uint8_t& busy) : busy_(busy), previous_(busy) { busy_ = 1; }
        ~BusyScope() { busy_ = previous_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        uint8_t& busy_;
        uint8_t previous_;
    };

    // The rectangle a draw works on: source origin, destination origin and size.
    struct Box {
        int sx, sy, dx, dy, w, h;
        // The run area of the frame drawn, null when the box has none (its rows are walked
        // whole).
        const RunArea* area = nullptr;
    };
    enum class Check { kFull, kBuildOnly };
    // Where per-pixel members draw: the display's drawing surface.
    struct Target {
        uint16_t* pixels;
        int pitch;
        int width;
        int height;
        // The surface of the pixels: every writer marks the rows it writes in its record.
        platform::Surface* surface;
    };

    // The common frame up to the member's own work: drawnRect reset, frame looked up, the box
    // clipped to the bounds, lastUseTime, the surface check, the box held to the picture,
    // drawnRect set (when setDrawnRect). False when nothing is to be drawn. busy is set by
    // the caller's scope.
    bool BeginDraw(int x, int y, int frame, int maxWidth, int maxHeight, Check check, uint32_t time,
                   const platform::Rect& bounds, Box& box, bool setDrawnRect = true);
    // Every draw onto a target passes here first, whether or not its frame exists.
    void NoteDraw(int x, int y, int frame) const {
        if (spriteDrawRecorder != nullptr) RecordDraw(x, y, frame);
    }
    void RecordDraw(int x, int y, int frame) const;
    bool BeginWindow(int x, int y, int srcX, int srcY, Check check, uint32_t time,
                     const platform::Rect& bounds, Box& box);
    bool SurfaceCheck(Check check, uint32_t time);
    // The shared tail of BeginDraw and BeginWindow: a source rectangle at (sx, sy) of w × h
    // shown at (dx, dy), clipped to the bounds, lastUseTime stamped, the surface checked and the
    // box held to the picture. False when nothing is left to draw.
    bool ClipBox(int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h, Check check,
                 uint32_t time, const platform::Rect& bounds, Box& box);
    // The clip rectangle of the display, narrowed to the target's size.
    platform::Rect ClipFor(int targetWidth, int targetHeight) const;
    bool DrawingTarget(Target& target) const;
    bool PerPixelFormat() const;
    // Copies the box to a surface, keyed or not; nothing when either surface is lost.
    void CopyBox(platform::Surface& target, const Box& box, bool keyed);
    void DrawCopy(platform::Surface* target, int x, int y, int frame, int maxWidth, bool keyed,
                  uint32_t time);
    // Walks the box's rows span by span: makeSpan(k565, masked, key, bytes) gives the span
    // function (dst, src, count) of the display's format, for vectors of `bytes` bytes (an
    // integral constant, 16 or 32: the walk is built for 256-bit vectors where the processor
    // has them); masked ones skip key pixels themselves (the key is read here, after the draw
    // built the surface). Runs
    // and the rows of an unkeyed draw go to the unmasked one, the dense rows of a keyed draw to
    // the masked one. drawKey names what the spans do (the member and every parameter of it);
    // the rows written take it in with the box and the picture's rows.
    template <typename MakeSpan>
    void ForEachSpan(const Target& target, const Box& box, bool keyed, uint64_t drawKey,
                     MakeSpan makeSpan) const;
    // The common frame of a per-pixel member on the drawing surface, then ForEachSpan.
    template <typename MakeSpan>
    void DrawBySpans(int x, int y, int frame, int maxWidth, Check check, bool keyed, uint32_t time,
                     uint64_t drawKey, MakeSpan makeSpan);
    // DrawBySpans writing op(source pixel, destination pixel) over the box; keyed skips key
    // pixels. makeOp(std::true_type) gives the 565 op, makeOp(std::false_type) the 555 one.
    template <typename MakeOp>
    void DrawPerPixel(int x, int y, int frame, int maxWidth, Check check, bool keyed, uint32_t time,
                      uint64_t drawKey, MakeOp makeOp);
    // The box blended through a pair of 64 x 64 tables (red and blue, green), or by their rule
    // while the global tables hold the display's format.
    void BlendBox(const Target& target, const Box& box, const int32_t* tableR,
                  const int32_t* tableG, bool keyed, BlendRule rule) const;
    void DrawBlend(int x, int y, int frame, uint32_t time, const int32_t* tableR,
                   const int32_t* tableG, bool keyed, Check check, BlendRule rule);
    void DrawAdditiveAt(int strength, bool keyed, int x, int y, int frame, uint32_t time);
    // The run areas, the opaque runs of their rows and their packed pixels, made again whenever
    // the surface's pixels change (a new or restored picture, the night tint).
    void BuildOpaqueRuns();
    // Appends the runs of columns [left, right) of a picture row, and their pixels.
    void AppendRowRuns(int row, int left, int right);
    // The run table of the box's rows; an empty one when the box lies in no run area.
    sprite_spans::RunTable RunsFor(const Box& box) const;
    // The run area of a frame, null when it has none.
    const RunArea* FrameArea(int frame) const;
    static constexpr uint32_t kNoRunArea = UINT32_MAX;

    // Gives the surface up: the next draw builds it again.
    void DropSurface();

    // What the keyed blitters walk instead of the picture's rows; freed with the surface.
    struct OpaqueRuns {
        // Per frame, its area (a copy, read with the frame's draw); firstRow kNoRunArea for
        // a frame without one.
        std::vector<RunArea> frameAreas;
        std::vector<RowRuns> rows;  // the rows of every area, area after area
        std::vector<OpaqueRun> runs;
        // The opaque pixels of the sparse rows, run after run: a draw reads only these bytes,
        // one stream, instead of rows of the picture strided by the pitch.
        std::vector<uint16_t> packed;
    };
    OpaqueRuns opaque_;
    uint32_t buildRetryTime_ = 0;
    uint8_t buildWaiting_ = 0;
};
