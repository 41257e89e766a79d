// CSprite blitters: the frame of steps every draw shares (frame lookup, clipping, bookkeeping,
// the surface check), the plain keyed and opaque copies, the 128 x 128 window copy, and the
// two members that only measure or test.
#include <algorithm>
#include <cstring>
#include <string>

#include "media/display.h"
#include "media/sprite.h"
#include "media/sprite_spans.h"

namespace {

// The destination box clipped to the bounds on all four edges, the source origin following.
// False when nothing of it is left.
bool ClipToBounds(const platform::Rect& bounds, int64_t& sx, int64_t& sy, int64_t& dx, int64_t& dy,
                  int64_t& w, int64_t& h) {
    if (dx < bounds.left) {
        sx += bounds.left - dx;
        w -= bounds.left - dx;
        dx = bounds.left;
    }
    if (dx + w > bounds.right) w = bounds.right - dx;
    if (dy < bounds.top) {
        sy += bounds.top - dy;
        h -= bounds.top - dy;
        dy = bounds.top;
    }
    if (dy + h > bounds.bottom) h = bounds.bottom - dy;
    return w > 0 && h > 0;
}

// The source box clipped to the picture, the destination following: pixels outside the
// picture are never read.
bool ClipToPicture(int pictureWidth, int pictureHeight, int64_t& sx, int64_t& sy, int64_t& dx,
                   int64_t& dy, int64_t& w, int64_t& h) {
    const platform::Rect picture{0, 0, pictureWidth, pictureHeight};
    // The same clip with the roles of source and destination swapped.
    return ClipToBounds(picture, dx, dy, sx, sy, w, h);
}

// A keyed copy's box: the walk of its rows over the sprite's runs.
using KeyedBox = sprite_spans::SpanBox;

// The keyed copy's walk with moves of at most kMove bytes.
template <int kMove>
[[gnu::always_inline]] inline void WalkKeyed(const KeyedBox& b) {
    const sprite_spans::PixelCopy<kMove> copy;
    const uint16_t key = b.key;
    sprite_spans::ForEachSpan(b.pixels, b.pitch, b.target, b.targetPitch, b.sx, b.sy, b.dx, b.dy,
                              b.w, b.h, *b.runs, copy,
                              [key](uint16_t* dst, const uint16_t* src, int count) {
                                  sprite_spans::CopyKeyed(dst, src, count, key);
                              });
}

// The opaque copy's walk: every row of the box whole, with moves of at most kMove bytes. Rows
// of a frame are short and all of one length, so each is copied inline by size class rather
// than by a library call.
template <int kMove>
[[gnu::always_inline]] inline void WalkOpaque(const KeyedBox& b) {
    const sprite_spans::PixelCopy<kMove> copy;
    sprite_spans::ForEachSpan(b.pixels, b.pitch, b.target, b.targetPitch, b.sx, b.sy, b.dx, b.dy,
                              b.w, b.h, {}, copy, copy);
}

using KeyedWalk = void (*)(const KeyedBox&);

void WalkKeyed16(const KeyedBox& b) {
    WalkKeyed<16>(b);
}
void WalkOpaque16(const KeyedBox& b) {
    WalkOpaque<16>(b);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KV_WIDE_KEYED_WALKS 1
// The same walk built for 256- and 512-bit vectors, chosen by what the processor has: most runs
// of a sprite row are 16 to 63 pixels, which take two or four moves here instead of four or
// eight. Everything the walk calls is inlined into it (flatten), so that its copies are built
// for the same vectors.
__attribute__((target("avx2"), flatten)) void WalkKeyed32(const KeyedBox& b) {
    WalkKeyed<32>(b);
}
__attribute__((target("avx2,avx512f,avx512bw"), flatten)) void WalkKeyed64(const KeyedBox& b) {
    WalkKeyed<64>(b);
}
__attribute__((target("avx2"), flatten)) void WalkOpaque32(const KeyedBox& b) {
    WalkOpaque<32>(b);
}
__attribute__((target("avx2,avx512f,avx512bw"), flatten)) void WalkOpaque64(const KeyedBox& b) {
    WalkOpaque<64>(b);
}
#endif

// The widest moves the processor has, in bytes; found once.
int WidestMove() {
    static const int widest = [] {
#ifdef KV_WIDE_KEYED_WALKS
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512bw")) return 64;
        if (__builtin_cpu_supports("avx2")) return 32;
#endif
        return 16;
    }();
    return widest;
}

int spanMoveLimit = 64;

// Of a walk built for 16-, 32- and 64-byte moves, the one of the widest moves allowed; every
// one gives the same pixels.
KeyedWalk Widest([[maybe_unused]] KeyedWalk walk64, [[maybe_unused]] KeyedWalk walk32,
                 KeyedWalk walk16) {
#ifdef KV_WIDE_KEYED_WALKS
    const int move = sprite_spans::SpanMoves();
    if (move >= 64) return walk64;
    if (move >= 32) return walk32;
#endif
    return walk16;
}
KeyedWalk ChosenKeyedWalk() {
#ifdef KV_WIDE_KEYED_WALKS
    return Widest(&WalkKeyed64, &WalkKeyed32, &WalkKeyed16);
#else
    return &WalkKeyed16;
#endif
}
KeyedWalk ChosenOpaqueWalk() {
#ifdef KV_WIDE_KEYED_WALKS
    return Widest(&WalkOpaque64, &WalkOpaque32, &WalkOpaque16);
#else
    return &WalkOpaque16;
#endif
}

}  // namespace

void sprite_spans::LimitSpanMoves(int bytes) {
    spanMoveLimit = bytes;
}

int sprite_spans::SpanMoves() {
    return std::min(WidestMove(), spanMoveLimit);
}

std::string sprite_spans::ChosenPaths() {
    const auto moves = [](int bytes) {
        return bytes >= 64   ? std::string("AVX-512, 64-byte moves")
               : bytes >= 32 ? std::string("AVX2, 32-byte moves")
                             : std::string("SSE2, 16-byte moves");
    };
    const int move = SpanMoves();
    return "keyed copy: " + moves(move) + "; opaque copy: " + moves(move) +
           "; blends: " + moves(std::min(move, 32));
}

platform::Rect CSprite::ClipFor(int targetWidth, int targetHeight) const {
    const platform::Rect& clip = display->clipRect;
    return {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, targetWidth),
            std::min(clip.bottom, targetHeight)};
}

bool CSprite::DrawingTarget(Target& target) const {
    if (display == nullptr || display->drawPixels == nullptr || display->drawSurface == nullptr) {
        return false;
    }
    platform::Surface& screen = *display->drawSurface;
    target.surface = &screen;
    target.pixels = display->drawPixels;
    target.pitch = display->pitch;
    target.width = std::min(screen.Width(), static_cast<int>(display->pitch));
    target.height = screen.Height();
    return true;
}

bool CSprite::PerPixelFormat() const {
    return display != nullptr && IsDrawableFormat(display->pixelFormat);
}

bool CSprite::SurfaceCheck(Check check, uint32_t time) {
    auto build = [this, time] {
        if (bitmapBroken != 0) return false;
        // A picture whose archive did not open is looked for again only now and then.
        if (buildWaiting_ != 0 && time - buildRetryTime_ < kSpriteRetryBuildMs) return false;
        if (!BuildSurface()) {
            if (bitmapBroken == 0 && surface == nullptr) {
                buildWaiting_ = 1;
                buildRetryTime_ = time;
            }
            return false;
        }
        buildWaiting_ = 0;
        return true;
    };
    if (needsBuild != 0) return build();
    if (check == Check::kBuildOnly) return true;
    if (followsDayNight != 0 && dayNightMode != appliedTint) {
        if (dayNightMode == DAYNIGHT_NIGHT) {
            ApplyDayNightTint();
        } else {
            // Back to day: fresh untinted pixels.
            ReleaseSurface();
            return build();
        }
    }
    return true;
}

SpriteDrawRecorder* spriteDrawRecorder = nullptr;

namespace {

// The blitter of the draw in progress, as its note named it.
const char* noteBlitter = "";
int noteTint[3] = {0, 0, 0};

void ApplyNote(SpriteDrawRecord& draw) {
    draw.blitter = noteBlitter;
    for (int k = 0; k < 3; ++k) draw.tint[k] = noteTint[k];
}

}  // namespace

SpriteBlitterNote::SpriteBlitterNote(const char* blitter, int dR, int dG, int dB)
    : previousBlitter_(noteBlitter), previousTint_{noteTint[0], noteTint[1], noteTint[2]} {
    noteBlitter = blitter;
    noteTint[0] = dR;
    noteTint[1] = dG;
    noteTint[2] = dB;
}

SpriteBlitterNote::~SpriteBlitterNote() {
    noteBlitter = previousBlitter_;
    for (int k = 0; k < 3; ++k) noteTint[k] = previousTint_[k];
}

void CSprite::RecordDraw(int x, int y, int frame) const {
    SpriteDrawRecord draw;
    ApplyNote(draw);
    draw.sprite = this;
    draw.name = name;
    draw.frame = frame;
    draw.x = x;
    draw.y = y;
    draw.frameExists = frames != nullptr && frame >= 0 && frame < frameCount;
    spriteDrawRecorder->Record(draw);
}

void RecordEmptySlotDraw(int slot, int x, int y, int frame) {
    if (spriteDrawRecorder == nullptr) return;
    SpriteDrawRecord draw;
    ApplyNote(draw);
    draw.slot = slot;
    draw.frame = frame;
    draw.x = x;
    draw.y = y;
    spriteDrawRecorder->Record(draw);
}

bool CSprite::BeginDraw(int x, int y, int frame, int maxWidth, int maxHeight, Check check,
                        uint32_t time, const platform::Rect& bounds, Box& box, bool setDrawnRect) {
    NoteDraw(x, y, frame);
    drawnRect.top = -1;
    if (frames == nullptr || frame < 0 || frame >= frameCount) return false;
    const CSpriteFrame& f = frames[frame];
    int64_t sx = f.x;
    int64_t sy = f.y;
    int64_t w = std::min<int>(f.width, maxWidth);
    int64_t h = std::min<int>(f.height, maxHeight);
    int64_t dx = static_cast<int16_t>(static_cast<int16_t>(x) + f.pivotX);
    int64_t dy = static_cast<int16_t>(static_cast<int16_t>(y) + f.pivotY);
    if (!ClipBox(sx, sy, dx, dy, w, h, check, time, bounds, box)) return false;
    // The frame's run area, known once the surface is built.
    box.area = FrameArea(frame);
    if (setDrawnRect) drawnRect = {box.dx, box.dy, box.dx + box.w, box.dy + box.h};
    return true;
}

bool CSprite::ClipBox(int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h,
                      Check check, uint32_t time, const platform::Rect& bounds, Box& box) {
    if (!ClipToBounds(bounds, sx, sy, dx, dy, w, h)) return false;
    lastUseTime = time;
    if (!SurfaceCheck(check, time)) return false;
    if (!ClipToPicture(width, height, sx, sy, dx, dy, w, h)) return false;
    box = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(dx),
           static_cast<int>(dy), static_cast<int>(w),  static_cast<int>(h)};
    return true;
}

bool CSprite::BeginWindow(int x, int y, int srcX, int srcY, Check check, uint32_t time,
                          const platform::Rect& bounds, Box& box) {
    constexpr int kWindowSide = 128;
    NoteDraw(x, y, 0);
    drawnRect.top = -1;
    if (frames == nullptr || frameCount < 1) return false;
    const CSpriteFrame& f = frames[0];
    int64_t sx = int64_t{f.x} + srcX;
    int64_t sy = int64_t{f.y} + srcY;
    int64_t w = kWindowSide;
    int64_t h = kWindowSide;
    int64_t dx = static_cast<int16_t>(static_cast<int16_t>(x) + f.pivotX);
    int64_t dy = static_cast<int16_t>(static_cast<int16_t>(y) + f.pivotY);
    // The window is not held to frame 0's rectangle, but it is held to the picture.
    if (!ClipBox(sx, sy, dx, dy, w, h, check, time, bounds, box)) return false;
    drawnRect = {box.dx, box.dy, box.dx + box.w, box.dy + box.h};
    return true;
}

void CSprite::CopyBox(platform::Surface& target, const Box& box, bool keyed) {
    // As a blit between surfaces, nothing is copied while either of them is lost.
    if (surface == nullptr || surface->IsLost() || target.IsLost()) return;
    if (&target == surface.get()) {
        // A copy within the sprite's own surface may overlap; the surface copy handles that.
        target.Blt(box.dx, box.dy, *surface, {box.sx, box.sy, box.sx + box.w, box.sy + box.h},
                   keyed);
        // The picture changed under its runs.
        BuildOpaqueRuns();
        return;
    }
    // The rows drawn take in the copy's place and the picture's rows they came from. Its
    // parameters go in two to a word: a small copy's draw is short, and its key is a chain.
    const uint64_t drawKey = platform::DrawKey(
        uint64_t{0xC0B7} << 32 | uint64_t{colorKey} << 1 | (keyed ? 1u : 0u),
        uint64_t{static_cast<uint32_t>(box.sx)} << 32 | static_cast<uint32_t>(box.dx),
        static_cast<uint32_t>(box.w));
    if (!keyed && box.dx == 0 && box.w == target.Width()) {
        target.SetRows(box.dy, box.dy + box.h, box.w, drawKey, surface.get(), box.sy);
    } else {
        target.MixRows(box.dy, box.dy + box.h, box.w, drawKey, surface.get(), box.sy);
    }
    uint16_t* const out = target.RowsFor();
    if (!keyed) {
        ChosenOpaqueWalk()({pixels, pitch, out, target.Pitch(), box.sx, box.sy, box.dx, box.dy,
                            box.w, box.h, nullptr, colorKey});
        return;
    }
    const sprite_spans::RunTable table = RunsFor(box);
    ChosenKeyedWalk()({pixels, pitch, out, target.Pitch(), box.sx, box.sy, box.dx, box.dy, box.w,
                       box.h, &table, colorKey});
}

void CSprite::DrawCopy(platform::Surface* target, int x, int y, int frame, int maxWidth, bool keyed,
                       uint32_t time) {
    drawnRect.top = -1;
    if (display == nullptr || target == nullptr) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, maxWidth, kNoLimit, Check::kFull, time,
                   ClipFor(target->Width(), target->Height()), box)) {
        return;
    }
    CopyBox(*target, box, keyed);
}

void CSprite::Draw(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("Draw");
    DrawCopy(display != nullptr ? display->drawSurface.get() : nullptr, x, y, frame, kNoLimit, true,
             time);
}

void CSprite::DrawTo(platform::Surface* target, int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawTo");
    DrawCopy(target, x, y, frame, kNoLimit, true, time);
}

void CSprite::DrawOpaque(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawOpaque");
    DrawCopy(display != nullptr ? display->drawSurface.get() : nullptr, x, y, frame, kNoLimit,
             false, time);
}

void CSprite::DrawOpaqueTo(platform::Surface* target, int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawOpaqueTo");
    DrawCopy(target, x, y, frame, kNoLimit, false, time);
}

void CSprite::DrawPartialHeight(int x, int y, int frame, int maxWidth, uint32_t time) {
    const SpriteBlitterNote note("DrawPartialWidth");
    // Despite its name it limits the width: the leftmost maxWidth columns (gauges).
    DrawCopy(display != nullptr ? display->drawSurface.get() : nullptr, x, y, frame, maxWidth, true,
             time);
}

void CSprite::DrawWindow(int x, int y, int srcX, int srcY, int /*ignored*/, uint32_t time) {
    const SpriteBlitterNote note("DrawWindow");
    drawnRect.top = -1;
    if (display == nullptr || display->drawSurface == nullptr) return;
    platform::Surface& target = *display->drawSurface;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginWindow(x, y, srcX, srcY, Check::kFull, time, ClipFor(target.Width(), target.Height()),
                     box)) {
        return;
    }
    CopyBox(target, box, false);
}

void CSprite::CalcDrawRect(int x, int y, int frame) {
    if (frames == nullptr || frame < 0 || frame >= frameCount || display == nullptr) return;
    drawnRect = {-1, -1, -1, -1};
    const CSpriteFrame& f = frames[frame];
    const platform::Rect& clip = display->clipRect;
    int dx = static_cast<int16_t>(static_cast<int16_t>(x) + f.pivotX);
    int dy = static_cast<int16_t>(static_cast<int16_t>(y) + f.pivotY);
    int w = f.width;
    int h = f.height;
    if (dx < clip.left) {
        w -= clip.left - dx;
        dx = clip.left;
    }
    if (dx + w > clip.right) w = clip.right - dx;
    if (dy < clip.top) {
        h -= clip.top - dy;
        dy = clip.top;
    }
    if (dy + h > clip.bottom) h = clip.bottom - dy;
    // Only a box that turned inside out counts as off the screen; an empty one is measured.
    if (w < 0 || h < 0) return;
    drawnRect = {dx, dy, dx + w, dy + h};
    pivotX = f.pivotX;
    pivotY = f.pivotY;
}

int CSprite::HitTest(int x, int y, int frame, int mouseX, int mouseY) {
    constexpr int kMargin = 3;
    if (frames == nullptr || frame < 0 || frame >= frameCount || needsBuild != 0 ||
        display == nullptr || pixels == nullptr) {
        return 0;
    }
    const platform::Rect& clip = display->clipRect;
    const platform::Rect inner{clip.left + kMargin, clip.top + kMargin, clip.right - kMargin,
                               clip.bottom - kMargin};
    if (mouseX < inner.left || mouseX > inner.right || mouseY < inner.top ||
        mouseY > inner.bottom) {
        return 0;
    }
    const CSpriteFrame& f = frames[frame];
    int64_t sx = f.x;
    int64_t sy = f.y;
    int64_t w = f.width;
    int64_t h = f.height;
    int64_t dx = static_cast<int16_t>(static_cast<int16_t>(x) + f.pivotX);
    int64_t dy = static_cast<int16_t>(static_cast<int16_t>(y) + f.pivotY);
    if (mouseX < dx || mouseX > dx + w || mouseY < dy || mouseY > dy + h) return 0;
    if (!ClipToBounds(inner, sx, sy, dx, dy, w, h)) {
        drawnRect.top = -1;
        return 0;
    }
    drawnRect = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dx + w),
                 static_cast<int>(dy + h)};
    if (mouseY < dy + kMargin || mouseX < dx + kMargin) return 0;

    // The 7 x 7 source pixels around the mouse; those outside the picture are transparent.
    const int64_t centerX = sx + (mouseX - dx);
    const int64_t centerY = sy + (mouseY - dy);
    for (int64_t row = centerY - kMargin; row <= centerY + kMargin; ++row) {
        if (row < 0 || row >= height) continue;
        const uint16_t* const line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (int64_t col = centerX - kMargin; col <= centerX + kMargin; ++col) {
            if (col >= 0 && col < width && line[col] != colorKey) return 1;
        }
    }
    return 0;
}
