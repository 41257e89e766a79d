// The sample world the screen checks draw on: a sample game's client put in the world at a map
// window's pivot, past the fade-in of the first frames, the mouse in the corner, with a quest
// for the quest tracker; and the dialogs closed down to the bar of the style shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "support/world_window.h"
#include "ui/sample_game.h"

namespace dialog_test {

inline void EnterSampleWorld(SampleGame& sample, int16_t pivotX, int16_t pivotY) {
    CGame& g = sample.game();
    ASSERT_NE(g.display.font, nullptr);
    g.InitDialogLayout();
    // As the client empties the last character's state before the next enters.
    g.ResetGameState();
    test_support::MakeWindowedMap(g, pivotX, pivotY);
    test_support::EnterWorldAtWindow(g, pivotX, pivotY, sample.host().clock().NowMs());
    g.screenFrame = 20;  // past the fade-in of the first frames
    sample.host().InjectMouseMove(2, 2);
}

// A test at each screen size (its parameter: "1", "2", "3") on the sample world.
// Each case is one screen size ("1" to "3") and one bar style, so that no case runs long.
class SampleWorldTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {
  protected:
    static constexpr int16_t kPivotX = 40;
    static constexpr int16_t kPivotY = 40;

    static const char* SizeArgument() { return std::get<0>(GetParam()); }
    static int BarStyle() { return std::get<1>(GetParam()); }

    void SetUp() override {
        sample_ = std::make_unique<SampleGame>(SizeArgument());
        ASSERT_NO_FATAL_FAILURE(EnterSampleWorld(*sample_, kPivotX, kPivotY));
    }

    CGame& game() { return sample_->game(); }

    std::unique_ptr<SampleGame> sample_;
};

// The name of a case of a screen size ("1" to "3") and a bar style: "800x600_bar1".
inline std::string SizeAndBarName(
    const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
    static const char* const kSizes[] = {"640x480", "800x600", "1024x768"};
    const int size = std::get<0>(info.param)[0] - '1';
    return std::string(kSizes[size]) + "_bar" + std::to_string(std::get<1>(info.param));
}

// The quest tracker on, with a quest of some length.
inline void TrackAQuest(CGame& g) {
    g.questHelper = 1;
    CCharacterQuest quest;
    quest.questId = 7;
    std::strcpy(quest.mobName, "Slime");
    std::strcpy(quest.mapName, "aresden");
    std::strcpy(quest.reward, "RedPotion");
    quest.currentKills = 4;
    quest.kills = 20;
    quest.active = 1;
    g.ownQuests.push_back(quest);
}

// The bars: the full panel, the compact bar and the gauges.
inline bool IsBarDialog(int id) {
    return id == DLG_ICON_BAR || id == DLG_SMALL_ICON_BAR || id == DLG_GAUGE_BARS;
}

// Every dialog closed but the bars.
inline void CloseAllButTheBars(CGame& g) {
    for (int id = 1; id < kDialogCount; ++id) {
        if (g.dialogOpen[static_cast<size_t>(id)] != 0 && !IsBarDialog(id)) g.CloseDialogBox(id);
    }
}

}  // namespace dialog_test
