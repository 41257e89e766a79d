// The language flag buttons of the bilingual dialogs.
#include "core/game.h"
#include "features/features.h"
#include "kit/kit.h"

namespace {

constexpr int kEnglishFlagImage = 26001;
constexpr int kSpanishFlagImage = 26002;
constexpr int kBlended = 1;

// Both ends count as inside: 10 to 20 accepts 11 values, and a low above high accepts none.
bool Inside(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// Both flags share one vertical offset; the picture offsets are separate from the click ranges, so
// moving a flag means changing both.
void DrawLanguageFlags(CGame& game, int dialogX, int dialogY, const LanguageFlags& flags) {
    game.DrawInterfaceImage(kEnglishFlagImage, dialogX + flags.englishX, dialogY + flags.y, 0, 0,
                            kBlended);
    game.DrawInterfaceImage(kSpanishFlagImage, dialogX + flags.spanishX, dialogY + flags.y, 0, 0,
                            kBlended);
}

// Returns true only after a flag was hit; a miss leaves the language unchanged and plays no sound.
bool ClickLanguageFlags(CGame& game, int dialogX, int dialogY, int mouseX, int mouseY,
                        const LanguageFlags& flags) {
    if (!Inside(mouseY, dialogY + flags.top, dialogY + flags.bottom)) return false;
    int16_t language;
    // English is tested first, so it wins where the two ranges overlap.
    if (Inside(mouseX, dialogX + flags.englishLeft, dialogX + flags.englishRight)) {
        language = 1;
    } else if (Inside(mouseX, dialogX + flags.spanishLeft, dialogX + flags.spanishRight)) {
        language = 0;
    } else {
        return false;
    }
    game.englishText = language;
    PlayClickSound(game);
    return true;
}
