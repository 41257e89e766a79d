// The events and wars: fixed banners, the wars' starts and ends, the summon event, the crusade
// state machine and its point banners, goals and event results.
#include "net/notify_fixture.h"
#include "world/effect.h"

namespace notify_test {
namespace {

using Texts = std::vector<std::string>;

// Checks how event and war notifications change the banner, the current event, the flags and the
// sounds. Two helpers build the longer messages: one sends a crusade state, the other a pair of
// crusade point values. Most of these handlers compare a message with the state already stored, so
// a repeated start or an unchanged value stays quiet, and the order of the steps in a test is part
// of what it checks. The banner keeps its text until something replaces it, so a test that expects
// silence empties it first.
class NotifyEventsTest : public NotifyFixture {
  protected:
    // Packs the state as four 32-bit values in the order the handler reads them. Reward and
    // outcome default to 0 because the tests here look only at the running flag and the duty.
    void Crusade(int32_t running, int32_t duty, int32_t reward = 0, int32_t outcome = 0) {
        Notify(NOTIFY_CRUSADE_STATE, MessageBytes()
                                         .U32(static_cast<uint32_t>(running))
                                         .U32(static_cast<uint32_t>(duty))
                                         .U32(static_cast<uint32_t>(reward))
                                         .U32(static_cast<uint32_t>(outcome)));
    }
    // Empties the banner before sending, so that an empty banner afterwards proves that this
    // message showed nothing. A nonzero quiet value stores the points without a banner.
    void Points(uint16_t p, uint16_t s, uint16_t quiet = 0) {
        game->bannerText[0] = '\0';
        Notify(NOTIFY_CRUSADE_POINTS, MessageBytes().U16(p).U16(s).U16(quiet));
    }
};

TEST_F(NotifyEventsTest, FixedBannersSetTheirEventAndFlags) {
    Notify(NOTIFY_HAPPY_HOUR_ON);
    EXPECT_STREQ(game->bannerText, "Happy Hour Event Activado. ( Eks x 40 )");
    EXPECT_EQ(game->currentEvent, 5);
    Notify(NOTIFY_ALL_DK_EKS_ON);
    EXPECT_EQ(game->allEksEvents[2], 1);
    EXPECT_EQ(game->currentEvent, 16);
    Notify(NOTIFY_PVP_EVENT_OPEN);
    EXPECT_EQ(game->serverEventFlags[2], 1);
    EXPECT_EQ(game->currentEvent, 14);
    // Shown once while it runs.
    game->bannerText[0] = '\0';
    // Both traces of the first notice are wiped, while serverEventFlags[2] stays 1. That flag is
    // what keeps the repeated notice from setting the banner and the event again.
    game->currentEvent = 0;
    Notify(NOTIFY_PVP_EVENT_OPEN);
    EXPECT_STREQ(game->bannerText, "");
    EXPECT_EQ(game->currentEvent, 0);
    Notify(NOTIFY_PVP_EVENT_CLOSED);
    EXPECT_EQ(game->serverEventFlags[2], 0);
}

TEST_F(NotifyEventsTest, AWarStartsOnceAndEndsWithItsResult) {
    Notify(NOTIFY_CITY_WAR_STATE, MessageBytes().U16(3).U16(4));
    EXPECT_STREQ(game->bannerText, "City Vs City Start Now! - All Maps Close!");
    EXPECT_EQ(game->currentEvent, 8);
    game->bannerText[0] = '\0';
    // The war is already running, so no banner comes, but the new values are still taken:
    // warEventResult becomes the first of them, 5.
    Notify(NOTIFY_CITY_WAR_STATE, MessageBytes().U16(5).U16(6));
    EXPECT_STREQ(game->bannerText, "");
    EXPECT_EQ(game->warEventResult, 5);
    Notify(NOTIFY_WORLD_WAR_EXTREME_ENDED, MessageBytes().U8(2));
    EXPECT_STREQ(game->bannerText, "World War Extreme - Finished! - Result: Elvine Win.");
    // Result 7 produces no banner, so the text of the previous war's end stays. The war's own
    // state is cleared all the same.
    Notify(NOTIFY_CITY_WAR_ENDED, MessageBytes().U8(7));
    EXPECT_STREQ(game->bannerText, "World War Extreme - Finished! - Result: Elvine Win.");
    EXPECT_EQ(game->warEvents[0], 0);
    EXPECT_EQ(game->warEventResult, -1);
}

TEST_F(NotifyEventsTest, TheSummonEventIsQuietInsideItsMaps) {
    // The player stands inside one of the event's maps, which suppresses the opening banner but
    // not the change of currentEvent. The closing banner further down appears even here.
    std::strcpy(game->locationName, "ESAresden");
    Notify(NOTIFY_SUMMON_EVENT_STATE, MessageBytes().U8(1).U8(3));
    EXPECT_STREQ(game->bannerText, "");
    EXPECT_EQ(game->currentEvent, 10);
    game->summonEventRound = 3;
    // The end of the event puts summonEventRound back to 255, its idle value, and clears
    // currentEvent.
    Notify(NOTIFY_SUMMON_EVENT_ROUND, MessageBytes().U8(1).U8(0));
    EXPECT_STREQ(game->bannerText, "Summon Event Finished - Portals Open Now!");
    EXPECT_EQ(game->summonEventRound, 255);
    EXPECT_EQ(game->currentEvent, 0);
}

TEST_F(NotifyEventsTest, TheCrusadeStartsChangesDutyAndEnds) {
    game->isCitizen = 1;
    game->isAresden = 1;
    game->hp = 50;  // the duty dialog opens only for a living citizen
    Crusade(1, 2);
    EXPECT_EQ(game->crusadeActive, 1);
    EXPECT_EQ(game->crusadeDuty, 2);
    EXPECT_EQ(game->currentEvent, 6);
    EXPECT_EQ(game->dialogOpen[DLG_CRUSADE_DUTY], 1);
    EXPECT_EQ(game->dialogs[DLG_CRUSADE_DUTY].mode, 2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, CMD_CRUSADE_MAP_QUERY);
    EXPECT_EQ(Sounds(), Texts{"E25"});
    // The same state and duty again is no news, so no sound plays. The next call changes only the
    // duty, and that is enough to be heard.
    Crusade(1, 2);
    EXPECT_TRUE(Sounds().empty());
    Crusade(1, 3);
    EXPECT_EQ(game->crusadeDuty, 3);
    EXPECT_EQ(Sounds(), Texts{"E25"});
    // Ending the crusade also makes the next call a real start. Without it, duty 3 would merely
    // repeat the current duty and the check for the map request would prove nothing.
    Crusade(0, 0);
    EXPECT_EQ(game->crusadeActive, 0);
    EXPECT_EQ(game->crusadeDuty, 0);
    // A commander asks for no map.
    Crusade(1, 3);
    EXPECT_TRUE(Sent().empty());
}

// The crusade's start page shows also over a text page the player was reading.
TEST_F(NotifyEventsTest, TheCrusadeStartPageReplacesAnOpenTextPage) {
    // Both pages have to exist before the dialog opens, since their text comes from these files.
    client.data().WriteFile("contents/contents10.txt", "A help page.\n");
    client.data().WriteFile("contents/contents801.txt", "The all-out battle begins.\n");
    game->isCitizen = 1;
    game->isAresden = 1;
    game->OpenDialogBox(DLG_TEXT, 10, 0, 0, nullptr);
    ASSERT_NE(game->textDialogLines[0], nullptr);
    Crusade(1, 1);
    EXPECT_EQ(game->dialogOpen[DLG_TEXT], 1);
    ASSERT_NE(game->textDialogLines[0], nullptr);
    // The same dialog is open before and after, so only the text of its first line tells the two
    // pages apart.
    EXPECT_STREQ(game->textDialogLines[0]->text.get(), "The all-out battle begins.");
}

TEST_F(NotifyEventsTest, CrusadePointBannersFollowTheirRules) {
    struct Case {
        int32_t duty;
        uint16_t p, s;
        const char* banner;
        Texts sounds;
    };
    // Without a game message list the names of the two values are empty.
    const Case cases[] = {
        {0, 10, 10, " +10,  +10", {"E23"}},
        {3, 15, 10, " +5", {"E23"}},
        {0, 20, 10, "", {}},  // more points, same kills: only a commander hears it
        {0, 20, 12, " +2", {"E23"}},
        {3, 18, 12, " -2", {"E25"}},
        {0, 18, 11, " -1", {"E24"}},
        {0, 18, 11, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + "," + std::to_string(c.s));
        game->crusadeDuty = c.duty;
        Points(c.p, c.s);
        EXPECT_STREQ(game->bannerText, c.banner);
        EXPECT_EQ(Sounds(), c.sounds);
        // Both values are stored even when nothing is shown, or the next difference would be
        // wrong.
        EXPECT_EQ(game->crusadePoints, c.p);
        EXPECT_EQ(game->killNoticeValue, c.s);
    }
    Points(30, 30, 1);
    EXPECT_STREQ(game->bannerText, "");
    EXPECT_EQ(game->crusadePoints, 30);
}

TEST_F(NotifyEventsTest, GoalsOfNeitherSideAndResultsPastTheTablesShowNothing) {
    Notify(NOTIFY_GOAL, MessageBytes().U16(3).Text("Aldric", 10));
    EXPECT_STREQ(game->bannerText, "");
    Notify(NOTIFY_GOAL, MessageBytes().U16(2).Text("Aldric", 10));
    EXPECT_STREQ(game->bannerText, "Gol Elvine! - Lo Realizo: Aldric!");
    // Event 0 is stored at index 1, so the table position is the sent number plus one.
    Notify(NOTIFY_EVENT_RESULTS, MessageBytes().U8(0).U16(4).U16(5).U16(6).U8(1));
    EXPECT_EQ(game->aresdenEventWins[1], 4);
    EXPECT_EQ(game->eventLastWinner[1], 1);
    // With that shift, 9 lands on index 10, just past the ten entries, and 0xFF would wrap to
    // index 0 in 8-bit arithmetic. The value 7 is used nowhere else, so finding it in the table
    // would reveal a stray write.
    for (const uint8_t event : {9, 0xFF}) {
        Notify(NOTIFY_EVENT_RESULTS, MessageBytes().U8(event).U16(7).U16(7).U16(7).U8(7));
    }
    for (int i = 0; i < 10; ++i) EXPECT_NE(game->aresdenEventWins[i], 7);
}

TEST_F(NotifyEventsTest, CrusadeEffectsScatterOverTheScreen) {
    game->viewX = 1000;
    game->viewY = 2000;
    Notify(NOTIFY_CRUSADE_EFFECTS);
    int count = 0;
    for (const auto& effect : game->effects) {
        // Empty slots and effects of other types are skipped, so the total of 36 covers only type
        // 60.
        if (effect == nullptr || effect->type != 60) continue;
        ++count;
    }
    EXPECT_EQ(count, 36);
}

}  // namespace
}  // namespace notify_test
