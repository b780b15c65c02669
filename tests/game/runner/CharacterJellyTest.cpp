/*
 * Tests what collected jellies do to the runner and how a relief character takes over after a
 * revive. Each test starts with a course and a runner that has been stepped once. It then calls
 * the runner's jelly handlers with stat ids. Ids 401 to 409 and 501 have records, and 9999 has
 * none. The tests check buffs, shield stacks, energy, score, coins, and the event and sound calls
 * recorded by the support fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "engine/core/GEDirector.h"
#include "game/runner/CharacterBuffGiganticGinger.h"
#include "game/runner/CharacterStateCrash.h"

using namespace VRKLibrary;

namespace {

// What collected jellies give the runner, and the relief character after a revive.
class CharacterJellyTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // If the base setup failed fatally, the course and runner are not built, so a broken
        // environment does not cascade into crashes here.
        if (HasFatalFailure()) {
            return;
        }
        makeCourse();
        makeRunner();
        // Every test begins after one step, so the runner has already left its initial state
        // before any jelly is collected.
        step();
    }
    float durationOf(int kind) {
        TWLCharacterBuff* buff = runner->buffManager->findBuff(kind);
        // -100 cannot match any real duration, so a missing buff fails the comparison instead of
        // passing by accident.
        return buff != nullptr ? buff->duration : -100.0f;
    }
};

TEST_F(CharacterJellyTest, ItemTimesComeFromTheStatsOrTheDefaultsLengthenedByTheAbility) {
    struct Case {
        int ability1013;
        // Jellies 403 to 407 of the shipped stats: 3 s, 4 s, 5 s, and 4 s.
        float boost, giant, magnet, bearBean;
        // Ids without a record: 3, 5, 3 and 4 s.
        float boostDefault, giantDefault, magnetDefault, bearBeanDefault;
    };
    // Ability 500 makes every time 1.5 times as long, for example boost 3 s becomes 4.5 s and
    // magnet 5 s becomes 7.5 s. The defaults for ids without a record are scaled by the same
    // factor.
    const Case cases[] = {{0, 3.0f, 4.0f, 5.0f, 4.0f, 3.0f, 5.0f, 3.0f, 4.0f},
                          {500, 4.5f, 6.0f, 7.5f, 6.0f, 4.5f, 7.5f, 4.5f, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ability1013);
        // Clearing the abilities first keeps the previous case's value from carrying into this
        // one.
        play->getAbilities().clear();
        setAbility(TWLCharacter::kAbilityItemTime, c.ability1013);
        runner->clearBuffs();
        runner->onInvincibleJelly(403);
        runner->onGiganticJelly(404);
        runner->onMagnetJelly(405);
        runner->onBearBeanJelly(407);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kInvincibleBoost), c.boost);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kGigantic), c.giant);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kMagnet), c.magnet);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kBearBean), c.bearBean);
        // Clearing the buffs again makes the id-less collections create new buffs rather than
        // extend the ones from stat records.
        runner->clearBuffs();
        // Pointers to member functions call each handler in turn with id 9999, which has no stat
        // record.
        for (void (TWLCharacter::*collect)(int) : {&TWLCharacter::onInvincibleJelly, &TWLCharacter::onGiganticJelly,
                                                   &TWLCharacter::onMagnetJelly, &TWLCharacter::onBearBeanJelly}) {
            (runner.get()->*collect)(9999);
        }
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kInvincibleBoost), c.boostDefault);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kGigantic), c.giantDefault);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kMagnet), c.magnetDefault);
        EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kBearBean), c.bearBeanDefault);
    }
}

TEST_F(CharacterJellyTest, ShieldJelliesGiveTwoShieldsAtMostOrEnergyUnderTheDrainRule) {
    ASSERT_EQ(shieldStacks(), 1);
    runner->onShieldJelly(401);
    EXPECT_EQ(shieldStacks(), 2);
    EXPECT_EQ(play->getShieldCount(), 2);
    // With two stacks already, a further shield jelly adds none, so two is the cap.
    runner->onShieldJelly(401);
    EXPECT_EQ(shieldStacks(), 2);

    // Under the energy-drain end rule a shield jelly gives one energy unit instead of a shield.
    // Here that is 10, so 1 becomes 11.
    play->setInt(MGPD_END_RULE, TWLMainGamePlayDataManager::kEndRuleEnergyDrain);
    play->setInt(MGPD_ENERGY_UNIT, 10);
    // Raising the maximum from 1 to 100 without refilling leaves room for the gains below.
    play->addMaxEnergy(99, false);
    runner->onShieldJelly(401);
    EXPECT_EQ(shieldStacks(), 2);
    EXPECT_EQ(play->getEnergy(), 11);
    // Ability 1500 scales gains by 1.5: the shield now gives 15, so 11 becomes 26.
    setAbility(TWLCharacter::kAbilityEnergyItem, 1500);
    runner->onShieldJelly(401);
    EXPECT_EQ(play->getEnergy(), 26);
    // Energy jellies give their stat value, lengthened by the same ability.
    runner->onEnergyJelly(408);
    EXPECT_EQ(play->getEnergy(), 41);
    runner->onEnergyJelly(9999);
    EXPECT_EQ(play->getEnergy(), 41);
    runner->onEnergyJelly(409);
    EXPECT_EQ(play->getEnergy(), 86);
    // Never above the maximum.
    runner->onEnergyJelly(409);
    EXPECT_EQ(play->getEnergy(), 100);
}

TEST_F(CharacterJellyTest, AnEnergyJellyWithoutAStatRecordGivesNothingAndSaysSo) {
    play->addMaxEnergy(99, false);
    const int energy = play->getEnergy();
    // The warning goes to stdout, so it is captured to check the message text.
    testing::internal::CaptureStdout();
    runner->onEnergyJelly(9999);
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(play->getEnergy(), energy);
    EXPECT_NE(logged.find("energy jelly 9999 has no stat record"), std::string::npos) << logged;
    // With a record it gives its value.
    runner->onEnergyJelly(408);
    EXPECT_GT(play->getEnergy(), energy);
}

TEST_F(CharacterJellyTest, TheLastLetterOfTheWordAndTheFeverJellyGiveABonusCombo) {
    // Letters 0 to 3, with a duplicate, leave the word unfinished, so no combo event is recorded.
    for (int letter : {0, 1, 2, 2, 3}) {
        runner->collectBonusLetter(501, letter);
    }
    EXPECT_TRUE(events.calls.empty());
    // A duplicate letter still counts as a collected jelly and resets the timer.
    runner->timeSinceJelly = 7;
    runner->collectBonusLetter(501, 3);
    EXPECT_EQ(runner->timeSinceJelly, 0);
    EXPECT_TRUE(events.calls.empty());
    runner->collectBonusLetter(501, 4);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"bonus combo 1"}));
    // The word starts over.
    EXPECT_FALSE(play->hasBonusLetter(0));
    // The fever jelly raises the same bonus combo, and the coin jelly raises a coin transform.
    runner->onFeverJelly(402);
    runner->onCoinJelly(406);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"bonus combo 1", "bonus combo 1", "coin transform"}));

    runner->addJellyScore(10);
    runner->addJellyCoins(552, 5);
    // Only the two add calls change score and coins. onJellyCollected records the value without
    // adding it to the score.
    runner->onJellyCollected(30);
    EXPECT_EQ(play->getScore(), 10);
    EXPECT_EQ(play->getCoins(), 5);
    EXPECT_EQ(runner->lastJellyValue, 30);
}

TEST_F(CharacterJellyTest, WhileDownItemsLettersAndShieldsAreIgnoredButPointsCount) {
    // In the crash state item, letter, shield and fever jellies are dropped, while score and coins
    // are still added.
    runner->changeState(CharacterStateCrash::sharedInstance());
    runner->onShieldJelly(401);
    runner->onInvincibleJelly(403);
    runner->onFeverJelly(402);
    runner->collectBonusLetter(501, 0);
    runner->addJellyScore(10);
    runner->addJellyCoins(552, 1);
    EXPECT_EQ(shieldStacks(), 1);
    EXPECT_EQ(runner->buffManager->findBuff(TWLCharacterBuff::kInvincibleBoost), nullptr);
    EXPECT_TRUE(events.calls.empty());
    EXPECT_FALSE(play->hasBonusLetter(0));
    EXPECT_EQ(play->getScore(), 10);
    EXPECT_EQ(play->getCoins(), 1);
}

TEST_F(CharacterJellyTest, TheReliefCharacterDropsInWithABoostShieldsAndAQuarterOfItsEnergy) {
    play->setValue(MGPD_RELIEF_CHARACTER_SEQ, 2);
    // The maximum becomes 1 + 7 = 8, which gives the quarter checked below.
    play->addMaxEnergy(7, false);
    runner->buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(5.0f));
    runner->changeState(CharacterStateCrash::sharedInstance());
    step();
    play->setEnergy(0);
    play->useRevive();
    // The recorded sound calls are cleared so that only the calls made by the reload are counted.
    sound.calls.clear();

    runner->reloadCharacter();
    EXPECT_EQ(runner->seq, 2);
    EXPECT_EQ(TWLCharAniNameContainerManager::getInstance()->getContainer(1)->getCurrentName(), "ch02");
    EXPECT_EQ(TWLCharacter::currentNames(), TWLCharAniNameContainerManager::getInstance()->getContainer(1));
    // The giant size ended; the run goes on with a one-second boost and the starting shield.
    EXPECT_FALSE(runner->giant);
    EXPECT_TRUE(runner->boosting);
    EXPECT_FLOAT_EQ(durationOf(TWLCharacterBuff::kInvincibleBoost), 1.0f);
    EXPECT_EQ(shieldStacks(), 1);
    // A quarter of 8.
    EXPECT_EQ(play->getEnergy(), 2);
    // The relief character starts at the top of the window and in the air, then falls onto the
    // course.
    EXPECT_FLOAT_EQ(runner->position->point.y, engine::GEDirector::sharedDirector()->getWinSize().height);
    EXPECT_TRUE(runner->airborne);
    // The main character's jump and slide make way for the relief character's.
    auto path = [](const char* key) { return TWLSimpleSoundManager::getInstance()->getFullPath(key); };
    const std::vector<std::string> expected = {"unloadEffect " + path("Char_Slide_ch01"), "unloadEffect " + path("Char_Jump_ch01"),
                                               "preloadEffect " + path("Char_Slide_ch02"),
                                               "preloadEffect " + path("Char_Jump_ch02")};
    for (const std::string& call : expected) {
        // Each unload and preload happens exactly once, so a doubled reload would fail here.
        EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), call), 1) << call;
    }
    EXPECT_NE(path("Char_Jump_ch02").find("ch02jump"), std::string::npos);
    step();
    // One step after the reload the runner is in the run state with a ch02 animation.
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    EXPECT_EQ(runner->getSprite()->animationName.rfind("ch02", 0), 0u) << runner->getSprite()->animationName;
    // It falls back onto the course and runs on.
    for (int i = 0; i < 60 && runner->airborne; ++i) {
        step();
    }
    EXPECT_FALSE(runner->airborne);
    EXPECT_FLOAT_EQ(runner->position->point.y, 0.0f);
}

}  // namespace
