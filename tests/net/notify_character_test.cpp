// The player's own notifications: the HP thresholds, the stat points, the magic-effect table,
// the special ability, counters, achievements, kills and the play mode.
#include "net/notify_fixture.h"
#include "net/senders.h"
#include "platform/headless_host.h"

namespace notify_test {
namespace {

using Texts = std::vector<std::string>;
using NotifyCharacterTest = NotifyFixture;

// Feeds encoded notifications to a game object and checks what they leave behind: changed fields,
// text lines, sounds, the banner and floating texts. A test first puts the fields it needs into a
// known state, then gives Notify a code and a body built with MessageBytes, and reads the results.
// The bodies carry no field names, so the order and width of the values must match what the
// handler reads. Steps within a test share one game object, and several of them depend on what the
// step before left there. An expected list of lines or sounds holds only what the latest step
// produced.
TEST_F(NotifyCharacterTest, HitPointsTellRisesAndFallsOfTenOrMore) {
    struct Case {
        int32_t before;
        int16_t after;
        Texts lines;
        Texts sounds;
    };
    // The change line and the low-HP warning are independent. 95 to 15 gives both, with 95 - 15 =
    // 80 in the line; 25 to 18 falls by only 7, so it warns without a change line. 40 to 31 falls
    // by 9 and ends above the warning level, so it stays silent. Of these cases only the rise of
    // 25 plays a sound.
    const Case cases[] = {
        {100, 95, {}, {}},
        {95, 15, {"Warning! HP is very low. Danger!!", "HP- 80"}, {}},
        {15, 40, {"HP+ 25"}, {"E21"}},
        {40, 31, {}, {}},
        {25, 18, {"Warning! HP is very low. Danger!!"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        game->hp = c.before;
        Notify(NOTIFY_HP, MessageBytes().U16(static_cast<uint16_t>(c.after)));
        EXPECT_EQ(game->hp, c.after);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Sounds(), c.sounds);
    }
    // MP has a change line of its own: 50 - 30 = 20. HP still stands at 18 from the last case, yet
    // the MP message does not repeat the HP warning.
    game->mp = 50;
    Notify(NOTIFY_MP, MessageBytes().U16(30));
    EXPECT_EQ(Lines(), Texts{"MP- 20"});
}

TEST_F(NotifyCharacterTest, FallingHpStopsAnUnforcedLogoutAndTheCityChange) {
    // The 100 case leaves HP where it was, and still both countdowns stop. The handler therefore
    // has to treat an equal value like a fall; a strict "less than" would fail here.
    for (const int16_t after : {95, 100}) {
        game->hp = 100;
        game->logoutCountdown = 7;
        game->forcedLogout = 0;
        game->changeCityCountdown = 4;
        Notify(NOTIFY_HP, MessageBytes().U16(static_cast<uint16_t>(after)));
        // 255 is the idle value of both countdowns, not a number of seconds left.
        EXPECT_EQ(game->logoutCountdown, 255);
        EXPECT_EQ(game->changeCityCountdown, 255);
        EXPECT_EQ(Lines(), (Texts{"Logout count cancels if HP decreases during the countdown.",
                                  "ChangeCity Count cancels if HP decreases during the "
                                  "countdown."}));
    }
    // The same kind of fall, from 100 to 90, must not touch a forced logout: the countdown stays
    // at 7 because forcedLogout is set.
    game->hp = 100;
    game->logoutCountdown = 7;
    game->forcedLogout = 1;
    Notify(NOTIFY_HP, MessageBytes().U16(90));
    EXPECT_EQ(game->logoutCountdown, 7);
}

TEST_F(NotifyCharacterTest, StatPointsFollowLevelStatsAndRebirths) {
    game->level = 10;
    game->strength = game->vitality = game->dexterity = 10;
    game->intelligence = game->magic = game->charisma = 10;
    game->statChanges[2] = 3;
    // The body is empty, so the client works the pool out from its own level, stats and rebirths.
    // The pending increase of 3 is dropped, and the 37 points are the whole pool without it.
    Notify(NOTIFY_STAT_CHANGES_RESET);
    EXPECT_EQ(game->statPointsLeft, 37);
    EXPECT_EQ(game->statChanges[2], 0);
    // Nothing but the rebirth level differs from the first calculation, so the 6 extra points (43
    // - 37) come from the two rebirths.
    game->rebirthLevel = 2;
    Notify(NOTIFY_STATS_UNCHANGED);
    EXPECT_EQ(game->statPointsLeft, 43);
    EXPECT_EQ(Lines(), Texts{"Your stat has not been changed."});
}

TEST_F(NotifyCharacterTest, MagicEffectsSwitchTheirFieldsAndIcons) {
    struct Case {
        int16_t effect, kind;
        // A pointer to member lets one loop check a different flag of the game object for each
        // effect.
        int32_t CGame::*field;
        // An index into magicEffectIcons, or -1 where the case checks no icon. The icon's expected
        // value is the number in seconds, although the message itself sends zeros after the effect
        // and kind.
        int icon;
        int16_t seconds;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {11, 1, &CGame::effectArrowProtection, 3, 60, "You are completely protected from arrows!",
         "Protection from arrows has vanished."},
        {11, 4, &CGame::effectMagicProtection, 4, 60, "Defense ratio increased by a magic shield!",
         "Defense shield effect has vanished."},
        {12, 2, &CGame::marketSetupActive, -1, 0,
         "You were bounded by a Paralysis spell! Unable to move!",
         "Paralysis magic effect has vanished."},
        {13, 1, &CGame::effectInvisibility, 1, 60, "You are now invisible, no one can see you!",
         "Invisibility magic effect has vanished."},
        {16, 2, &CGame::illusionActive, -1, 0,
         "Confusion magic casted, impossible to determine player allegience.",
         "Confusion magic has vanished."},
        {17, 9, &CGame::poisoned, -1, 0, "You were poisoned!", "Poisoning cured!"},
        {18, 1, &CGame::effectBerserk, 0, 40, "Berserk Magic Casted!", "Berserk mode released."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        Notify(NOTIFY_MAGIC_EFFECT_ON, MessageBytes().U16(c.effect).U16(c.kind).U16(0).U16(0));
        EXPECT_EQ((*game).*c.field, 1);
        EXPECT_EQ(Lines(), Texts{c.on});
        if (c.icon >= 0) {
            EXPECT_EQ(game->magicEffectIcons[c.icon], c.seconds);
        }
        // Switching off needs just the effect and its kind. It also returns the flag to 0, which
        // the steps after the loop rely on.
        Notify(NOTIFY_MAGIC_EFFECT_OFF, MessageBytes().U16(c.effect).U16(c.kind));
        EXPECT_EQ((*game).*c.field, 0);
        EXPECT_EQ(Lines(), Texts{c.off});
    }
    // Holding of another kind: held without a word, and not released by its end.
    Notify(NOTIFY_MAGIC_EFFECT_ON, MessageBytes().U16(12).U16(7).U16(0).U16(0));
    EXPECT_EQ(game->marketSetupActive, 1);
    EXPECT_TRUE(Lines().empty());
    Notify(NOTIFY_MAGIC_EFFECT_OFF, MessageBytes().U16(12).U16(7));
    EXPECT_EQ(game->marketSetupActive, 1);
    // Fury of war ends as berserk does; a cure without poison says nothing.
    game->effectBerserk = 1;
    // The flag was set by hand, so this shows that kind 2 clears the same field that kind 1 sets.
    Notify(NOTIFY_MAGIC_EFFECT_OFF, MessageBytes().U16(18).U16(2));
    EXPECT_EQ(game->effectBerserk, 0);
    Notify(NOTIFY_MAGIC_EFFECT_OFF, MessageBytes().U16(17).U16(1));
    EXPECT_TRUE(Lines().empty());
    // An unlisted pair does nothing.
    Notify(NOTIFY_MAGIC_EFFECT_ON, MessageBytes().U16(14).U16(1).U16(0).U16(0));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(NotifyCharacterTest, TheSpecialAbilityIsUsedSetRunOutAndReleased) {
    // The fake clock fixes the time that the handler stores in specialAbilityTime, so it can be
    // compared exactly.
    client.host().fakeClock().Set(5000);
    // The first value picks the action: 1 uses the ability, 2 sets it, 3 says it ran out and 4
    // releases it. With action 2 the next two values land in specialAbilityState and
    // specialAbilityType, and the 120 seconds are shown as 120 / 60 = 2 minutes.
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(2).U16(3).U16(120));
    EXPECT_EQ(Lines(), (Texts{"Special ability has been set!",
                              "Ability that paralyzes enemy: Can use after 2Min"}));
    EXPECT_EQ(Sounds(), Texts{"E34"});
    EXPECT_EQ(game->specialAbilityState, 3);
    EXPECT_EQ(game->specialAbilityType, 120);
    EXPECT_EQ(game->specialAbilityTime, 5000u);
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(2).U16(3).U16(30));
    EXPECT_TRUE(Lines().empty());
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(1).U16(1).U16(30));
    EXPECT_EQ(Lines(), (Texts{"Use special ability!",
                              "Decrease enemy's HP by 50%! Lasts 30 "
                              "seconds!"}));
    // An ability without a line of its own shows no stale text.
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(1).U16(9).U16(30));
    EXPECT_EQ(Lines(), Texts{"Use special ability!"});
    // A zero wait stands for the default of 1200 seconds, shown as 1200 / 60 = 20 minutes. The
    // next message sends 600 and gets 10 minutes.
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(3).U16(0).U16(0));
    EXPECT_EQ(game->specialAbilityType, 1200);
    EXPECT_EQ(Lines(), Texts{"Special ability has run out! Will be available in 20 minutes."});
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(3).U16(0).U16(600));
    EXPECT_EQ(Lines(), Texts{"Special ability has run out! Will be available in 10 minutes."});
    Notify(NOTIFY_SPECIAL_ABILITY_STATUS, MessageBytes().U16(4).U16(0).U16(0));
    EXPECT_EQ(game->specialAbilityState, 0);
}

TEST_F(NotifyCharacterTest, CountersTakeTheirWidths) {
    // The byte is signed: 0xFE is 254 unsigned but -2 as an 8-bit signed value. The 0xFFFF for
    // reputation below becomes -1 in the same way at 16 bits.
    Notify(NOTIFY_ENEMY_KILLS_8, MessageBytes().U8(0xFE));
    EXPECT_EQ(game->enemyKills, -2);
    Notify(NOTIFY_CONTRIBUTION_16, MessageBytes().U16(700));
    EXPECT_EQ(game->contribution, 700);
    // 70000 does not fit in 16 bits, so a handler that read only half of the value would store
    // 4464.
    Notify(NOTIFY_CRIT_COUNT_ALT, MessageBytes().U32(70000));
    EXPECT_EQ(game->critCount, 70000);
    Notify(NOTIFY_REPUTATION, MessageBytes().U16(0xFFFF));
    EXPECT_EQ(game->reputation, -1);
    Notify(NOTIFY_COINS, MessageBytes().U16(5));  // too short for its 32 bits
    EXPECT_EQ(game->coins, 0);
}

// The status request counts as an unconfirmed command, and its answer counts it down once; the
// values fill whether asked for or not, but data nothing asked for (or a second answer) leaves
// the count to the motions still waiting.
TEST_F(NotifyCharacterTest, StatusDataCountsDownOnlyTheRequestItAnswers) {
    struct Case {
        const char* name;
        uint8_t motions;  // motions waiting for their replies
        int asked;        // status requests sent
        int answers;      // status data that arrive
        int after;
    };
    const Case cases[] = {
        {"asked once, answered", 2, 1, 1, 2},        {"asked once, answered twice", 2, 1, 2, 2},
        {"asked twice, answered twice", 2, 2, 2, 2}, {"unasked, two motions wait", 2, 0, 1, 2},
        {"unasked, nothing waits", 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh state; otherwise a request left over from one case could
        // absorb an answer in the next.
        game->ResetGameState();
        game->unconfirmedCommands = c.motions;
        for (int i = 0; i < c.asked; ++i) SendStatusRequest(*game);
        // Confirms that each request raised the count by one before any answer arrives. For "asked
        // once, answered twice" the count goes from 2 to 3, back to 2 with the first answer, and
        // stays there with the second.
        ASSERT_EQ(game->unconfirmedCommands, c.motions + c.asked);
        for (int i = 0; i < c.answers; ++i) {
            Notify(NOTIFY_STATUS_DATA, MessageBytes().U32(9).U32(1).U32(2).U32(3).U32(4).U32(5));
        }
        EXPECT_EQ(game->unconfirmedCommands, c.after);
        EXPECT_EQ(game->coins, 9);
        EXPECT_EQ(game->questsCompleted, 5);
    }
}

TEST_F(NotifyCharacterTest, HungerSpeaksOnlyInItsBands) {
    // 28 lies in a gap between two bands, so a level can be lower than one that speaks and still
    // be silent. A null line marks that case.
    const std::pair<uint8_t, const char*> cases[] = {{35, "You are feeling hunger..."},
                                                     {28, nullptr},
                                                     {18, "You are very hungry..."},
                                                     {3, "You are starving to death!!!"}};
    for (const auto& [level, line] : cases) {
        Notify(NOTIFY_HUNGER, MessageBytes().U8(level));
        EXPECT_EQ(Lines(), line ? Texts{line} : Texts{});
    }
}

TEST_F(NotifyCharacterTest, AchievementsAreDoneOnce) {
    Notify(NOTIFY_ACHIEVEMENT_PROGRESS, MessageBytes().U8(4).U8(100).U8(1));
    EXPECT_EQ(game->achievements[4].done, 1);
    EXPECT_EQ(game->achievementsDone, 1);
    EXPECT_EQ(game->rankUpAvailable, 1);
    // The same completion again must not raise the total, so the handler has to look at the stored
    // done mark before it counts.
    Notify(NOTIFY_ACHIEVEMENT_PROGRESS, MessageBytes().U8(4).U8(100).U8(1));
    EXPECT_EQ(game->achievementsDone, 1);
    // 29 is the last index accepted. With a last byte of 0 the entry is marked done, but the total
    // stays at 1.
    Notify(NOTIFY_ACHIEVEMENT_PROGRESS, MessageBytes().U8(29).U8(1).U8(0));
    EXPECT_EQ(game->achievements[29].done, 1);
    // 30 is the first index past the table, and 0xFF would be -1 if the byte were read as signed,
    // so both ends of the range check are covered.
    for (const uint8_t index : {30, 0xFF}) {
        Notify(NOTIFY_ACHIEVEMENT_PROGRESS, MessageBytes().U8(index).U8(100).U8(1));
    }
    EXPECT_EQ(game->achievementsDone, 1);
}

TEST_F(NotifyCharacterTest, SpellsAndSkillsOutsideTheirTablesAreIgnored) {
    Notify(NOTIFY_MAGIC_LEARNED, MessageBytes().U8(100).Text("Nova", 30));
    // 0x80 is -128 as a signed byte, which would pass a check against the upper limit alone.
    Notify(NOTIFY_MAGIC_LEARNED, MessageBytes().U8(0x80).Text("Nova", 30));
    Notify(NOTIFY_SKILL_LEARNED, MessageBytes().U8(60).U8(50));
    Notify(NOTIFY_SKILL_LEVEL, MessageBytes().U16(60).U16(50));
    EXPECT_TRUE(Lines().empty());
    // 99 and 59 are the last valid entries, one below the rejected 100 and 60, so the limits are
    // pinned from both sides.
    Notify(NOTIFY_MAGIC_LEARNED, MessageBytes().U8(99).Text("Nova", 30));
    EXPECT_EQ(game->learnedMagics[99], 1);
    EXPECT_EQ(Lines(), Texts{"Magic(Nova): learned!"});
    Notify(NOTIFY_SKILL_LEVEL, MessageBytes().U16(59).U16(50));
    EXPECT_EQ(game->skillLevels[59], 50);
}

TEST_F(NotifyCharacterTest, AnEnemyKillRaisesTheKillNoticeAndShowsABalloon) {
    game->killNoticeValue = 3;
    // The first value becomes the experience and the last the new killNoticeValue. The banner's +2
    // equals the step from the old 3 to 5.
    Notify(NOTIFY_ENEMY_KILL,
           MessageBytes().U32(1600).Text("Brute", 10).Text("Wolves", 20).U16(2).U16(5));
    EXPECT_EQ(game->killNoticeValue, 5);
    EXPECT_STREQ(game->bannerText, " +2!");  // no game message list is loaded
    EXPECT_EQ(game->experience, 1600);
    EXPECT_EQ(Lines(), Texts{"You killed the enemy Brute of Wolves guild!"});
    EXPECT_EQ(game->levelUpScreenshotPending, 1);
    int balloons = 0;
    for (const auto& text : game->floatingTexts) {
        // Slots can be null, so the pointer is tested before its text is read. Counting, instead
        // of stopping at the first match, also catches a second balloon.
        balloons += text != nullptr && std::string(text->text.get()) == "Enemy Kill!";
    }
    EXPECT_EQ(balloons, 1);
}

TEST_F(NotifyCharacterTest, ThePlayModeSetsTheSides) {
    struct Case {
        const char* town;
        int32_t aresden, elvine, citizen, hunter;
    };
    // The order matters because the modes follow one another on the same game: "elvine" must clear
    // the Aresden and hunter flags that "arehunter" set, and "default" must clear the Elvine and
    // citizen flags. The hunter names have 9 characters, which leaves room for one terminator in
    // the field of 10.
    for (const Case& c :
         {Case{"aresden", 1, 0, 1, 0}, Case{"arehunter", 1, 0, 1, 1}, Case{"elvine", 0, 1, 1, 0},
          Case{"elvhunter", 0, 1, 1, 1}, Case{"default", 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.town);
        Notify(NOTIFY_PLAY_MODE_CHANGED, MessageBytes().Text(c.town, 10));
        EXPECT_STREQ(game->homeTown, c.town);
        EXPECT_EQ(game->isAresden, c.aresden);
        EXPECT_EQ(game->isElvine, c.elvine);
        EXPECT_EQ(game->isCitizen, c.citizen);
        EXPECT_EQ(game->isHunter, c.hunter);
    }
}

}  // namespace
}  // namespace notify_test
