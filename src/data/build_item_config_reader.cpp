// The manufacture recipe reader: records opened by "BuildItem", each the product, the skill
// level, six ingredient names and counts, the product's sprite and frame and the maximum
// skill level. Numbers are read without a check: a word reads as 0.
#include <optional>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "media/str_tok.h"
#include "platform/platform.h"

namespace {

constexpr int kBuildItemTokens = 17;
constexpr int kFirstIngredientToken = 3;
constexpr int kLastIngredientToken = kFirstIngredientToken + 2 * kBuildItemIngredients - 1;

// The numbers outside the ingredient list, by position.
struct NumberToken {
    int position;
    int32_t CBuildItem::*field;
};
constexpr NumberToken kBuildItemNumbers[] = {
    {2, &CBuildItem::skillLevel},
    {15, &CBuildItem::resultSprite},
    {16, &CBuildItem::resultSpriteFrame},
    {17, &CBuildItem::maxSkillLevel},
};

}  // namespace

int DataState::ParseBuildItemConfig(const char* text) {
    for (auto& recipe : buildItems) recipe.reset();
    CStrTok tokens(text, kRecordSeparators);
    size_t next = 0;  // the slot of the next recipe
    CBuildItem* recipe = nullptr;
    const auto open = [&] {
        if (next >= buildItems.size()) return false;
        buildItems[next] = std::make_unique<CBuildItem>();
        recipe = buildItems[next].get();
        return true;
    };
    const auto take = [&](int position, const char* token) {
        if (position == kBuildItemTokens) ++next;
        if (position == 1) {
            CopyTextField(recipe->name, token);
            return true;
        }
        if (position >= kFirstIngredientToken && position <= kLastIngredientToken) {
            const int ingredient = (position - kFirstIngredientToken) / 2;
            if ((position - kFirstIngredientToken) % 2 == 0) {
                CopyTextField(recipe->ingredientNames[ingredient], token);
                return true;
            }
            return ReadDecimal(token, recipe->ingredientCounts[ingredient]);
        }
        for (const NumberToken& number : kBuildItemNumbers) {
            if (number.position == position) return ReadDecimal(token, recipe->*number.field);
        }
        return true;
    };
    const RecordEnd end = RunRecordMachine(tokens, "BuildItem", kBuildItemTokens, open, take);
    return end == RecordEnd::kBetweenRecords ? 1 : 0;
}

int CGame::LoadBuildItemConfig() {
    const std::optional<std::string> text = host.files().ReadText(kBuildItemConfigPath);
    return text ? ParseBuildItemConfig(text->c_str()) : 0;
}
