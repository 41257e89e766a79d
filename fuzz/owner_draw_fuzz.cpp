// Fuzzes the owner drawer in every motion, the corpse and the preview drawers with arbitrary
// drawing records: every draw must be of a sprite of the table, in the sets of the owner drawn
// (every slot holds a sprite). The seeds of the motions come from owner_draw_seeds.py.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/game.h"
#include "fuzz_host.h"
#include "media/color_tables.h"
#include "media/screen_mode.h"
#include "net/message_layout.h"

namespace {

enum Drawer : uint8_t { kOwner, kCorpse, kPreview, kNewCharacter, kDrawerCount };

// Slots below this hold the interface art and fonts, left empty: the labels' text draws there.
constexpr int kFirstFilledSlot = 100;

struct Harness {
    fuzz_support::FuzzHost fuzzHost;
    std::unique_ptr<CGame> game;
    std::unordered_map<const CSprite*, int> spriteSlots;
    std::unordered_map<const CSprite*, int> effectSlots;

    Harness() {
        SetScreenMode(SCREEN_MODE_800X600);
        game = std::make_unique<CGame>(fuzzHost.host());
        game->display.Init(1, 0, 0);
        BuildColorTables();
        for (size_t i = kFirstFilledSlot; i < game->sprites.size(); ++i) {
            game->sprites[i] = std::make_unique<CSprite>();
            game->sprites[i]->display = &game->display;
            spriteSlots[game->sprites[i].get()] = static_cast<int>(i);
        }
        for (size_t i = 0; i < game->effectSprites.size(); ++i) {
            game->effectSprites[i] = std::make_unique<CSprite>();
            game->effectSprites[i]->display = &game->display;
            effectSlots[game->effectSprites[i].get()] = static_cast<int>(i);
        }
        std::strcpy(game->playerName, "Hero");
    }
};

bool Within(int slot, int first, int end) {
    return slot >= first && slot < end;
}

// Whether a drawer of that kind may draw this slot of the main table for an owner type.
bool AllowedSlot(int slot, int type, Drawer drawer) {
    if (slot < kFirstFilledSlot) return slot >= 0;  // interface art: icons, gauges, fonts
    if (drawer == kNewCharacter) {
        return slot == 200 || slot == 218 || slot == 219 || slot == 240 || slot == 258 ||
               slot == 259;
    }
    if (Within(slot, 10800, 11000)) return true;  // companions
    if (type >= 1 && type <= 6) {
        const int body = 500 + 120 * (type - 1);
        const int sex = type >= 4 ? 10000 : 0;
        return Within(slot, body, body + 120) || Within(slot, 1400 + sex, 6628 + sex);
    }
    if (type < 10) return false;
    const int block = 17000 + 56 * (type - 10);
    return Within(slot, block, block + 56) && slot < 26001;
}

class CheckingRecorder final : public SpriteDrawRecorder {
  public:
    CheckingRecorder(const Harness& harness, int type, Drawer drawer)
        : harness_(harness), type_(type), drawer_(drawer), previous_(spriteDrawRecorder) {
        spriteDrawRecorder = this;
    }
    ~CheckingRecorder() override { spriteDrawRecorder = previous_; }
    CheckingRecorder(const CheckingRecorder&) = delete;
    CheckingRecorder& operator=(const CheckingRecorder&) = delete;

    void Record(const SpriteDrawRecord& draw) override {
        if (draw.sprite == nullptr) {
            if (draw.slot < 0 || draw.slot >= kFirstFilledSlot) Fail("an empty slot", draw.slot);
            return;
        }
        if (harness_.effectSlots.count(draw.sprite) != 0) return;
        const auto found = harness_.spriteSlots.find(draw.sprite);
        if (found == harness_.spriteSlots.end()) Fail("a sprite of no table", -1);
        if (!AllowedSlot(found->second, type_, drawer_))
            Fail("a slot of another set", found->second);
    }

  private:
    void Fail(const char* what, int slot) const {
        std::fprintf(stderr, "owner type %d, drawer %d: %s, slot %d\n", type_, drawer_, what, slot);
        std::abort();
    }

    const Harness& harness_;
    int type_;
    Drawer drawer_;
    SpriteDrawRecorder* previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    CGame& game = *harness.game;
    MessageCursor in(data, size);
    uint8_t drawer = 0;
    uint8_t settings = 0;
    int8_t motion = 0;
    uint8_t halfStep = 0;
    GetBytes(in, &drawer, 1);
    GetBytes(in, &settings, 1);
    GetBytes(in, &motion, 1);
    GetBytes(in, &halfStep, 1);

    game.ClearDrawingRecord();
    GetBytes(in, &game.drawOwnerType, 2);
    GetBytes(in, game.drawAppearance, sizeof(game.drawAppearance));
    GetBytes(in, &game.drawColourA, 4);
    GetBytes(in, &game.drawColourB, 4);
    GetBytes(in, &game.drawStatus, 4);
    GetBytes(in, &game.drawDirection, 1);
    GetBytes(in, &game.drawFrame, 1);
    GetBytes(in, &game.drawAdminLevel, 1);
    GetBytes(in, &game.drawChatIndex, 4);
    GetBytes(in, &game.drawValue3, 4);
    GetBytes(in, &game.drawEffectValue, 4);
    GetBytes(in, &game.drawObjectId, 2);
    GetBytes(in, game.drawName, sizeof(game.drawName) - 1);
    game.drawMotion = motion;

    game.detailLevel = settings & 3;
    game.showColours = (settings >> 2) & 1;
    game.showGlares = (settings >> 3) & 1;
    game.showShadows = (settings >> 4) & 1;
    game.hudStyle = (settings & 0x20) != 0 ? 2 : 0;
    game.partyState = (settings >> 6) & 1;
    const int highlight = (settings >> 7) & 1;

    // Near the top of the screen: the lightning of some corpses strikes from the top edge down
    // to the corpse, and shorter bolts keep every input quick. The mouse lies on the body.
    constexpr int kScreenX = 400;
    constexpr int kScreenY = 40;
    const auto kind = static_cast<Drawer>(drawer % kDrawerCount);
    const CheckingRecorder recorder(harness, game.drawOwnerType, kind);
    switch (kind) {
        case kOwner:
            game.DrawOwner(20, 20, kScreenX, kScreenY, highlight, 1000, kScreenX, kScreenY - 20,
                           game.drawObjectId, motion, halfStep & 1);
            break;
        case kCorpse:
            game.DrawCorpse(20, 20, kScreenX, kScreenY, 0, 1000, kScreenX, kScreenY - 20,
                            game.drawObjectId);
            break;
        case kPreview:
            game.DrawCharacterPreview(0, 0, kScreenX, kScreenY, 0, 1000, kScreenX, kScreenY - 20);
            break;
        case kNewCharacter:
        case kDrawerCount:
            game.DrawNewCharacterPreview(kScreenX, kScreenY, game.drawOwnerType, 1000);
            break;
    }
    return 0;
}
