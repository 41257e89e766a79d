// The record of what the rows hold against the pixels: every writer of the drawing surface (each
// sprite member and shadow, the windows, surface copies and fills, the display's primitives,
// text) is drawn in random sequences over the screen, with parameters from small sets, and after
// each sequence the rows are taken as a present takes them. Sequences often begin with a fill,
// as a frame begins with its ground, and are often drawn again, the same or with one parameter
// changed. A row the take finds unchanged must hold the pixels it held at the take before; else
// a present that converts only the changed rows would leave stale ones on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "media/display.h"
#include "media/sprite.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "support/archive_fixture.h"

namespace {

using platform::PixelLayout;
using platform::Surface;
using test_support::FrameSpec;
using test_support::Rgb;
using test_support::SpriteTestBed;

// The rows checked, and the columns every writer keeps to.
constexpr int kRows = 48;
constexpr int kColumns = 64;

// The rows as the last take found them.
class TakenRows {
  public:
    // Takes the rows; the rows it finds unchanged whose pixels changed.
    int Stale(Surface& s) {
        s.TakeRows(Surface::kPresentReader);
        int stale = 0;
        taken_.resize(kRows);
        for (int y = 0; y < kRows; ++y) {
            const uint16_t* const row =
                std::as_const(s).Pixels() + static_cast<ptrdiff_t>(y) * s.Pitch();
            std::vector<uint16_t>& taken = taken_[static_cast<size_t>(y)];
            if (!taken.empty() && !s.RowChanged(y, Surface::kPresentReader)) {
                ++checked_;
                if (!std::equal(taken.begin(), taken.end(), row)) ++stale;
            }
            taken.assign(row, row + s.Width());
        }
        return stale;
    }
    // How many rows were found unchanged (and compared).
    int Checked() const { return checked_; }

  private:
    std::vector<std::vector<uint16_t>> taken_;
    int checked_ = 0;
};

// The picks of one sequence, from a seed. A sequence drawn again from its seed picks as it did,
// but for the pick `changed` (when it is one), which takes the next value of its set.
class Random {
  public:
    Random(uint32_t seed, int changed) : engine_(seed), changed_(changed) {}
    size_t Index(size_t count) {
        size_t i = std::uniform_int_distribution<size_t>(0, count - 1)(engine_);
        if (picks_++ == changed_) i = (i + 1) % count;
        return i;
    }
    int Picks() const { return picks_; }

  private:
    std::mt19937 engine_;
    int changed_;
    int picks_ = 0;
};

int Pick(Random& random, std::initializer_list<int> values) {
    return values.begin()[random.Index(values.size())];
}

// A writer draws once with parameters it picks, and says what it drew.
using Writer = std::function<std::string(Random&)>;

// The clip cases' frames of the sprite tests: smaller than the clip, larger both ways, wider,
// higher.
const std::vector<FrameSpec> kFrames = {
    {2, 1, 12, 10, -3, -2}, {0, 0, 30, 24, 0, 0}, {0, 3, 30, 5, 0, 0}, {4, 0, 6, 24, 0, 0}};

// The pattern picture, or its colours turned about (red and blue swapped, green inverted), so
// that two pictures of one shape draw different pixels.
std::string Picture(bool turned) {
    std::vector<std::vector<Rgb>> rows = test_support::PatternPicture(30, 24);
    if (turned) {
        for (auto& row : rows) {
            for (Rgb& p : row) {
                if (p.r == 255 && p.g == 0 && p.b == 255) continue;  // the key stays
                p = Rgb{p.b, static_cast<uint8_t>(255 - p.g), p.r};
            }
        }
    }
    return test_support::EncodeRgbBmp(rows);
}

class WrittenRowsTest : public ::testing::TestWithParam<PixelLayout> {};

TEST_P(WrittenRowsTest, RowsFoundUnchangedKeepTheirPixels) {
    SpriteTestBed bed(GetParam());
    DXC_ddraw& display = bed.display();
    Surface& screen = *display.drawSurface;
    display.clipRect = {0, 0, kColumns - 8, kRows - 4};

    // Two pictures of one shape, and one that follows day and night.
    std::unique_ptr<CSprite> sprites[3] = {bed.SpriteOf("plain", kFrames, Picture(false)),
                                           bed.SpriteOf("turned", kFrames, Picture(true)),
                                           bed.SpriteOf("night", kFrames, Picture(false), true)};
    for (const auto& sprite : sprites) ASSERT_TRUE(sprite != nullptr && sprite->BuildSurface());
    // Surfaces copied from: two patterns; the second has a colour key and is scribbled on now
    // and then.
    Surface sources[2] = {Surface(40, 30), Surface(40, 30)};
    for (int s = 0; s < 2; ++s) {
        uint16_t* const pixels = sources[s].Pixels();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                pixels[y * sources[s].Pitch() + x] =
                    static_cast<uint16_t>((x * 37 + y * 11 + s) % 7);
            }
        }
    }
    sources[1].SetColorKey(3);
    const std::unique_ptr<platform::Font> fonts[2] = {
        platform::Font::Load(platform::FindDisplayFontPath(), 16),
        platform::Font::Load(platform::FindDisplayFontPath(), 13)};

    uint32_t time = 1000;
    using Member = std::function<void(CSprite&, int, int, int, Random&)>;
    const std::vector<std::pair<std::string, Member>> members = {
        {"Draw", [&](CSprite& s, int x, int y, int f, Random&) { s.Draw(x, y, f, ++time); }},
        {"DrawTo",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawTo(&screen, x, y, f, ++time); }},
        {"DrawOpaque",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawOpaque(x, y, f, ++time); }},
        {"DrawOpaqueTo", [&](CSprite& s, int x, int y, int f,
                             Random&) { s.DrawOpaqueTo(&screen, x, y, f, ++time); }},
        {"DrawPartialWidth",
         [&](CSprite& s, int x, int y, int f, Random& r) {
             s.DrawPartialWidth(x, y, f, Pick(r, {5, 1000}), ++time);
         }},
        {"DrawAdditive",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive(x, y, f, ++time, 0); }},
        {"DrawAdditiveNoKey", [&](CSprite& s, int x, int y, int f,
                                  Random&) { s.DrawAdditiveNoKey(x, y, f, ++time, 0); }},
        {"DrawAdditive70",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive70(x, y, f, ++time); }},
        {"DrawAdditive70NoKey",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive70NoKey(x, y, f, ++time); }},
        {"DrawAdditive50",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive50(x, y, f, ++time); }},
        {"DrawAdditive50NoKey",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive50NoKey(x, y, f, ++time); }},
        {"DrawAdditive25",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive25(x, y, f, ++time); }},
        {"DrawAdditive25NoKey",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAdditive25NoKey(x, y, f, ++time); }},
        {"DrawAverage",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawAverage(x, y, f, ++time); }},
        {"DrawAveragePartialHeight",
         [&](CSprite& s, int x, int y, int f, Random& r) {
             s.DrawAveragePartialHeight(x, y, f, Pick(r, {4, 1000}), ++time);
         }},
        {"DrawSilhouette",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawSilhouette(x, y, f, ++time); }},
        {"DrawColorShifted",
         [&](CSprite& s, int x, int y, int f, Random& r) {
             const int d = Pick(r, {-40, 5, 300});
             s.DrawColorShifted(x, y, f, d, Pick(r, {0, 7}), -d, ++time);
         }},
        {"DrawAdditiveColorShifted",
         [&](CSprite& s, int x, int y, int f, Random& r) {
             const int d = Pick(r, {-40, 5, 300});
             s.DrawAdditiveColorShifted(x, y, f, d, Pick(r, {0, 7}), -d, ++time);
         }},
        {"DrawSubtractive",
         [&](CSprite& s, int x, int y, int f, Random& r) {
             s.DrawSubtractive(x, y, f, ++time, Pick(r, {1, 2}));
         }},
        {"DrawShadow",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawShadow(x, y, f, ++time); }},
        {"DrawShadowClipped",
         [&](CSprite& s, int x, int y, int f, Random&) { s.DrawShadowClipped(x, y, f, ++time); }},
        {"DrawWindow",
         [&](CSprite& s, int x, int y, int, Random& r) {
             s.DrawWindow(x, y, Pick(r, {0, 1}), Pick(r, {0, 2}), 0, ++time);
         }},
        {"DrawWindowAverage",
         [&](CSprite& s, int x, int y, int, Random& r) {
             s.DrawWindowAverage(x, y, Pick(r, {0, 1}), Pick(r, {0, 2}), 0, ++time);
         }},
    };

    std::vector<Writer> writers;
    for (const auto& [name, member] : members) {
        writers.push_back([&, name = name, member = member](Random& r) {
            const int which = Pick(r, {0, 1, 2});
            const int x = Pick(r, {-4, 3, 17});
            const int y = Pick(r, {-3, 5, 12});
            const int frame = Pick(r, {0, 1, 2, 3});
            member(*sprites[which], x, y, frame, r);
            return name + " sprite " + std::to_string(which) + " at " + std::to_string(x) + "," +
                   std::to_string(y) + " frame " + std::to_string(frame);
        });
    }
    writers.push_back([&](Random& r) {
        // Day and night change the third sprite's pixels under its next draw.
        dayNightMode = static_cast<uint8_t>(Pick(r, {DAYNIGHT_DAY, DAYNIGHT_NIGHT}));
        return std::string("day or night ") + std::to_string(dayNightMode);
    });
    writers.push_back([&](Random& r) {
        const int s = Pick(r, {0, 1});
        const int x = Pick(r, {-3, 9});
        const int y = 4;
        // Copies of one width from different columns meet too.
        const int left = Pick(r, {0, 2});
        const platform::Rect from{left, 0, left + Pick(r, {18, 38}), 30};
        const bool keyed = Pick(r, {0, 1}) != 0;
        screen.Blt(x, y, sources[s], from, keyed);
        return "Blt from " + std::to_string(s) + " at " + std::to_string(x) + "," +
               std::to_string(y) + " left " + std::to_string(from.left) + " top " +
               std::to_string(from.top) + " right " + std::to_string(from.right) +
               (keyed ? " keyed" : "");
    });
    writers.push_back([&](Random& r) {
        // The source changes under a copy that is drawn alike.
        sources[1].Pixels()[Pick(r, {0, 45})] += 1;
        screen.Blt(Pick(r, {0, 5}), 6, sources[1], platform::Rect{0, 0, 38, 30}, false);
        return std::string("scribble and copy");
    });
    writers.push_back([&](Random& r) {
        const int x1 = Pick(r, {-2, 5});
        const int y1 = Pick(r, {3, 20});
        const int x2 = Pick(r, {30, 50});
        const int y2 = Pick(r, {25, 40});
        const int type = Pick(r, {SHADE_HALF, SHADE_FILL_GREY, SHADE_FILL_DARK});
        display.ShadeBox(x1, y1, x2, y2, type);
        return "ShadeBox " + std::to_string(x1) + "," + std::to_string(y1) + " " +
               std::to_string(x2) + "," + std::to_string(y2) + " type " + std::to_string(type);
    });
    writers.push_back([&](Random& r) {
        const int x1 = Pick(r, {0, 5});
        const int y1 = Pick(r, {3, 20});
        display.DarkenRect(x1, y1, 40, Pick(r, {20, 33}));
        return "DarkenRect " + std::to_string(x1) + "," + std::to_string(y1);
    });
    writers.push_back([&](Random& r) {
        const int x = Pick(r, {0, 7});
        const int y = Pick(r, {3, 9});
        const int c = Pick(r, {1, 200});
        display.PutPixel(x, y, static_cast<uint8_t>(c), 100, static_cast<uint8_t>(255 - c));
        return "PutPixel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(c);
    });
    writers.push_back([&](Random& r) {
        const int x1 = Pick(r, {2, 9});
        const int y1 = Pick(r, {4, 30});
        const int x2 = Pick(r, {20, 40});
        const int y2 = Pick(r, {4, 31, 44});
        display.DrawFramedBox(x1, y1, x2, y2);
        return "DrawFramedBox " + std::to_string(x1) + "," + std::to_string(y1) + " " +
               std::to_string(x2) + "," + std::to_string(y2);
    });
    writers.push_back([&](Random& r) {
        const int x = Pick(r, {0, 5});
        const int y = Pick(r, {2, 8});
        display.HighlightPixel(x, y);
        return "HighlightPixel " + std::to_string(x) + "," + std::to_string(y);
    });
    writers.push_back([&](Random& r) {
        const int f = Pick(r, {0, 1});
        if (fonts[f] == nullptr) return std::string("no font");
        const int x = Pick(r, {-3, 4});
        const int y = Pick(r, {-5, 10});
        const char* const text = Pick(r, {0, 1}) != 0 ? "Ab" : "Ba";
        const auto colour = static_cast<uint16_t>(Pick(r, {0x7FFF, 0x03E0}));
        fonts[f]->Draw(screen, x, y, text, colour);
        return "text " + std::to_string(f) + " at " + std::to_string(x) + "," + std::to_string(y) +
               " " + text + " " + std::to_string(colour);
    });
    writers.push_back([&](Random&) {
        display.ClearDrawSurface();
        return std::string("clear");
    });
    writers.push_back([&](Random& r) {
        const auto colour = static_cast<uint16_t>(Pick(r, {0x0841, 0x3186}));
        screen.Fill(colour);
        return "fill " + std::to_string(colour);
    });

    TakenRows rows;
    screen.Fill(0x0841);
    rows.Stale(screen);
    std::mt19937 trials(20261217);
    uint32_t seed = 0;
    int picks = 0;
    int stale = 0;
    // The writers of the sequences that left stale rows, each counted once a sequence: the one
    // that records its rows wrongly leads.
    std::map<std::string, int> suspects;
    constexpr int kTrials = 6000;
    for (int trial = 0; trial < kTrials; ++trial) {
        // A new sequence, the last one again, or the last one with one pick changed.
        const uint32_t kind = trials() % 4;
        if (kind < 2 || trial == 0) seed = static_cast<uint32_t>(trials());
        Random random(seed, kind == 3 && picks > 0 ? static_cast<int>(trials() % picks) : -1);
        std::string drawn;
        std::set<std::string> names;
        if (Pick(random, {0, 1, 1}) != 0) {
            const auto colour = static_cast<uint16_t>(Pick(random, {0x0841, 0x3186}));
            screen.Fill(colour);
            drawn += "fill " + std::to_string(colour) + "; ";
        }
        const int draws = Pick(random, {1, 1, 1, 2, 2, 3});
        for (int i = 0; i < draws; ++i) {
            const std::string draw = writers[random.Index(writers.size())](random);
            names.insert(draw.substr(0, draw.find(' ')));
            drawn += draw + "; ";
        }
        picks = random.Picks();
        const int found = rows.Stale(screen);
        if (found == 0) continue;
        if (stale == 0) ADD_FAILURE() << found << " stale rows, first after " << drawn;
        stale += found;
        for (const std::string& name : names) ++suspects[name];
    }
    for (const auto& [name, count] : suspects) {
        ADD_FAILURE() << name << " was in " << count << " sequences that left stale rows";
    }
    dayNightMode = DAYNIGHT_DAY;
    EXPECT_EQ(stale, 0);
    // The check compared rows often enough to mean something.
    EXPECT_GT(rows.Checked(), kTrials * kRows / 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WrittenRowsTest,
                         ::testing::Values(PixelLayout::k565, PixelLayout::k555));

}  // namespace
