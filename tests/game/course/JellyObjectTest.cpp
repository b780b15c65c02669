/*
 * Tests the jelly objects that a course run collects, built through TWLJellyObject::create on top
 * of the course-run fixture, whose hooks, sound double and report logs record what each jelly
 * does. Each test makes jellies with make, drives one behaviour, and checks the sprite, the
 * reports and the recorded side effects. The behaviours are collecting, growing big, letter and
 * bean-stage choice, the bear-bean turn, pet rolls, magnet and pet pulls, boost skills, touch
 * collection and animation. Expected scores are read back from the loaded stat table, so they
 * follow its values. SetUp must finish loading tables and building the course before any jelly is
 * made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/JellyAlphabetObject.h"
#include "game/course/JellyBeanObject.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLJellyStatData.h"
#include "game/foundation/VRKGESprite.h"

using engine::GEPoint;
using namespace VRKLibrary;

namespace {

class JellyObjectTest : public coursetest::CourseRunTest {
protected:
    // Returns early when the base fixture failed fatally, because loading tables and building the
    // course depend on it; level 10 gives every level-based score and stage lookup a known level.
    void SetUp() override {
        CourseRunTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        loadTables();
        play->level = 10;
        // The sheet and the animations, as the jelly manager loads them.
        buildCourse();
    }

    // Owns the raw pointer from create so each jelly is freed with its test; create gives null for
    // ids that are not jellies. By default a jelly sits at (100, 50) with aux 0.
    std::unique_ptr<TWLJellyObject> make(int id, int aux = 0, float x = 100.0f, float y = 50.0f) {
        return std::unique_ptr<TWLJellyObject>(TWLJellyObject::create(id, aux, x, y));
    }
    static engine::GESpriteFrame* frameNamed(const std::string& name) {
        return engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    }
    // scoreAtLevel reads the score for the fixture's current level and stageScore the score for an
    // explicit stage index; expectations use these instead of fixed numbers.
    int scoreAtLevel(int id) { return TWLJellyStatDataManager::getInstance()->find(id)->getScoreAt(play->level); }
    int stageScore(int id, int stage) { return TWLJellyStatDataManager::getInstance()->find(id)->getScoreByStage(stage); }
    // The file a sound key plays, as the back end is told.
    std::string played(const char* key) {
        // Builds the exact line the sound double records, so the expectation follows whatever path
        // the sound manager maps the key to.
        return "playEffect " + TWLSimpleSoundManager::getInstance()->getFullPath(key);
    }
};

// Each row gives an id and aux, the animation or frame expected, the reports sent on collection,
// the effect types made, whether a shield HUD icon appears, and the sound key. Items 408 and 409
// share the shield look and icon. Beans take aux as a 1-based stage, so 501 with aux 2 shows frame
// _1, and letter 551 with aux 3 reports letter index 2.
TEST_F(JellyObjectTest, EveryJellyIdLooksAndReportsAsItsKind) {
    const struct Case {
        int id;
        int aux;
        // The animation played, or the frame shown.
        std::string animation;
        std::string frame;
        std::vector<std::string> reports;
        std::vector<int> effects;
        bool shieldIcon;
        const char* sound;
    } cases[] = {
        {401, 0, "item01_shield0", "", {"score", "shield 401"}, {7, 9}, true, "SoundEff_GetItemJelly"},
        {402, 0, "item02_fever0", "", {"score", "fever 402"}, {2, 10}, false, "SoundEff_GetItemJelly"},
        {403, 0, "item03_invincible0", "", {"invincible 403"}, {8, 11}, false, "SoundEff_GetItemJelly"},
        {404, 0, "item04_biggest0", "", {"score", "gigantic 404"}, {3, 12}, false, "SoundEff_GetItemJelly"},
        {405, 0, "item05_magnet0", "", {"score", "magnet 405"}, {5, 13}, false, "SoundEff_GetItemJelly"},
        {406, 0, "item06_coin0", "", {"score", "coin maker 406"}, {7, 14}, false, "SoundEff_GetItemJelly"},
        {407, 0, "item07_sjelly0", "", {"score", "bear maker 407"}, {8, 15}, false, "SoundEff_GetItemJelly"},
        {408, 0, "item01_shield0", "", {"score", "energy 408"}, {5, 9}, true, "SoundEff_GetItemJelly"},
        {409, 0, "item01_shield0", "", {"score", "energy 409"}, {5, 9}, true, "SoundEff_GetItemJelly"},
        {501, 2, "", "jelly_bean01_1.png", {"score", "collected 501"}, {4}, false, "SoundEff_GetJelly"},
        {502, 1, "", "jelly_bean02_0.png", {"score", "collected 502"}, {3}, false, "SoundEff_GetJelly"},
        {503, 3, "", "jelly_bean03_2.png", {"score", "collected 503"}, {2}, false, "SoundEff_GetBearJelly"},
        {504, 1, "", "jelly_bean04_0.png", {"score", "collected 504"}, {5}, false, "SoundEff_GetBearJelly"},
        {551, 3, "", "jelly_alphabet_n.png", {"score", "letter 551 2"}, {1}, false, "SoundEff_GetAlphabetJelly"},
        {552, 0, "jelly_coin0", "", {"score", "coins 552 1"}, {1}, false, "SoundEff_GetCoinJelly"},
        {553, 0, "jelly_coin0", "", {"score", "coins 553 10"}, {2}, false, "SoundEff_GetCoinJelly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto jelly = make(c.id, c.aux);
        ASSERT_NE(jelly, nullptr);
        EXPECT_EQ(jelly->jellyId, c.id);
        // Every jelly here gets object id 4, collides, runs on the fixed step, and starts
        // uncollected with pet state 0.
        EXPECT_EQ(jelly->id, 4);
        EXPECT_TRUE(jelly->collidable);
        EXPECT_TRUE(jelly->fixedUpdateEnabled);
        EXPECT_FALSE(jelly->collected);
        EXPECT_EQ(jelly->petState, 0);
        // The tuned box (20 x 20 around the point) and the sprite at the point.
        EXPECT_TRUE(jelly->position->collisionBox.equals(engine::GERect(-10, -10, 20, 20)));
        EXPECT_TRUE(jelly->getSprite()->getPosition().equals(GEPoint(100, 50)));
        if (!c.animation.empty()) {
            EXPECT_EQ(jelly->getSprite()->animationName, c.animation);
            EXPECT_NE(jelly->getSprite()->animation, nullptr);
        } else {
            ASSERT_NE(frameNamed(c.frame), nullptr) << c.frame;
            EXPECT_TRUE(jelly->getSprite()->isFrameDisplayed(frameNamed(c.frame)));
        }
        // Only the 553 coin starts at scale 1.5; every other id starts at 1.0.
        EXPECT_FLOAT_EQ(jelly->getSprite()->getScale(), c.id == 553 ? 1.5f : 1.0f);

        // Clears every recorder first, so only this jelly's effects, HUD icons and sounds are
        // compared.
        coursetest::ReportLog collector;
        hooks.madeTypes.clear();
        hooks.hudEffects.clear();
        sound.calls.clear();
        TWLSimpleSoundManager::getInstance()->update(1.0f);
        jelly->onCollected(&collector);
        std::vector<std::string> expected = c.reports;
        // A leading "score" placeholder becomes the expected score. Beans 501 to 504 score by
        // stage aux − 1, so 503 with aux 3 uses stage 2; every other id uses the level-10 score.
        if (expected.front() == "score") {
            const int score = c.id >= 501 && c.id <= 504 ? stageScore(c.id, c.aux - 1) : scoreAtLevel(c.id);
            expected.front() = "score " + std::to_string(score);
        }
        EXPECT_EQ(collector.reports, expected);
        EXPECT_TRUE(jelly->collected);
        EXPECT_FALSE(jelly->getSprite()->isVisible());
        EXPECT_EQ(hooks.madeTypes, c.effects);
        // Shield-looking rows add exactly one HUD effect, of type 24 and lasting 0.2.
        ASSERT_EQ(hooks.hudEffects.size(), c.shieldIcon ? 1u : 0u);
        if (c.shieldIcon) {
            EXPECT_EQ(hooks.hudEffects[0].type, 24);
            EXPECT_FLOAT_EQ(hooks.hudEffects[0].duration, 0.2f);
        }
        EXPECT_EQ(sound.calls, std::vector<std::string>{played(c.sound)});
    }
    // Ids just outside each range (400, 410, 500, 505, 550, 554), zero, and a negated item id must
    // all give null.
    for (int notJelly : {0, 400, 410, 500, 505, 550, 554, -401}) {
        EXPECT_EQ(make(notJelly), nullptr) << notJelly;
    }
}

// Setting big twice must not compound: the scale stays 1.5 and the box stays 20 wide. A big letter
// scores five times its level score and a big coin gives 5 coins, but a big bean keeps its stage
// score (503 with aux 2 uses stage 1). Unsetting restores scale 1 and the plain score.
TEST_F(JellyObjectTest, ABigJellyCountsFiveTimesExceptABean) {
    auto letter = make(551, 1);
    auto coin = make(552);
    auto bean = make(503, 2);
    for (TWLJellyObject* jelly : {letter.get(), coin.get(), bean.get()}) {
        jelly->setBig(true);
        jelly->setBig(true);
        EXPECT_FLOAT_EQ(jelly->getSprite()->getScale(), 1.5f);
        // The box keeps its size.
        EXPECT_FLOAT_EQ(jelly->position->collisionBox.size.width, 20.0f);
    }
    EXPECT_EQ(letter->getScore(), 5 * scoreAtLevel(551));
    EXPECT_EQ(bean->getScore(), stageScore(503, 1));
    coursetest::ReportLog collector;
    coin->onCollected(&collector);
    EXPECT_EQ(collector.coins, 5);
    letter->setBig(false);
    EXPECT_FLOAT_EQ(letter->getSprite()->getScale(), 1.0f);
    EXPECT_EQ(letter->getScore(), scoreAtLevel(551));
}

TEST_F(JellyObjectTest, LettersAndBeanStagesComeFromAuxOrTheStats) {
    // A fixed seed makes the letters picked for out-of-range aux (0, 6, −1) repeatable; each must
    // fall in 0..4, and fourteen jellies must show at least three distinct letters. Aux 1 to 5
    // picks letter aux − 1 directly.
    std::srand(3);
    std::set<int> letters;
    for (int aux : {0, 6, -1, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0, 0}) {
        auto letter = make(551, aux);
        auto* alphabet = static_cast<JellyAlphabetObject*>(letter.get());
        ASSERT_GE(alphabet->letterIndex, 0);
        ASSERT_LT(alphabet->letterIndex, 5);
        letters.insert(alphabet->letterIndex);
    }
    EXPECT_GE(letters.size(), 3u);
    for (int aux = 1; aux <= 5; ++aux) {
        EXPECT_EQ(static_cast<JellyAlphabetObject*>(make(551, aux).get())->letterIndex, aux - 1);
    }

    // Without aux the stage is the one reached at the player's level; below the
    // first stage's level the first stage shows.
    for (int level : {0, 1, 5, 14, 15, 40}) {
        SCOPED_TRACE(level);
        play->level = level;
        auto bean = make(501);
        // getStageAt gives a negative value below the first stage's level, which the bean clamps
        // to stage 0. The frame name carries the stage, so stage 1 shows jelly_bean01_1.png.
        const int reached = TWLJellyStatDataManager::getInstance()->find(501)->getStageAt(level);
        EXPECT_EQ(static_cast<JellyBeanObject*>(bean.get())->stage, reached < 0 ? 0 : reached);
        EXPECT_TRUE(bean->getSprite()->isFrameDisplayed(
            frameNamed("jelly_bean01_" + std::to_string(static_cast<JellyBeanObject*>(bean.get())->stage) + ".png")));
    }
}

// With the runner at x 1000, beans at +169 and +321 do not start turning and the coin is never a
// bean; only 502 at +170 starts. Starting sets petState 1, takes it out of the candidates, and
// makes one type-20 light lasting 0.5 that follows the bean.
TEST_F(JellyObjectTest, ABeanAheadUnderTheBearBuffLightsUpAndTurnsIntoABearBean) {
    const float runnerX = 1000.0f;
    auto near = make(501, 1, runnerX + 169.0f);
    auto far = make(501, 1, runnerX + 321.0f);
    auto coin = make(552, 0, runnerX + 200.0f);
    auto bean = make(502, 1, runnerX + 170.0f);
    for (TWLJellyObject* jelly : {near.get(), far.get(), coin.get(), bean.get()}) {
        jelly->updateTransform(runnerX, 0.1f);
    }
    auto* turning = static_cast<JellyBeanObject*>(bean.get());
    EXPECT_FALSE(static_cast<JellyBeanObject*>(near.get())->transforming);
    EXPECT_FALSE(static_cast<JellyBeanObject*>(far.get())->transforming);
    ASSERT_TRUE(turning->transforming);
    EXPECT_FALSE(bean->isTransformCandidate());
    EXPECT_EQ(bean->petState, 1);
    ASSERT_EQ(hooks.effects.size(), 1u);
    coursetest::EffectDouble& light = *hooks.effects[0];
    EXPECT_EQ(light.type, 20);
    EXPECT_FLOAT_EQ(light.duration, 0.5f);
    EXPECT_EQ(light.followed, bean.get());

    // The light moves with the bean.
    bean->attractTo(GEPoint(runnerX + 100.0f, 50.0f), 0.05f);
    EXPECT_TRUE(light.point.equals(bean->getPoint()));

    // A further 0.2 leaves it a plain bean; another 0.09 completes the turn into 503, shown on
    // stage frame 0.
    bean->updateTransform(runnerX, 0.2f);
    EXPECT_EQ(bean->jellyId, 502);
    bean->updateTransform(runnerX, 0.09f);
    EXPECT_EQ(bean->jellyId, 503);
    EXPECT_TRUE(bean->getSprite()->isFrameDisplayed(frameNamed("jelly_bean03_0.png")));
    // Once it is a bear bean it changes no more.
    bean->updateTransform(runnerX, 1.0f);
    EXPECT_EQ(bean->jellyId, 503);

    // The light goes first: the bean forgets it and lets the next one be.
    hooks.step(0.5f);
    // Stepping the hooks by the light's 0.5 duration removes it; transformEffect must then be null
    // so the bean never keeps a removed effect.
    EXPECT_TRUE(hooks.effects.empty());
    EXPECT_EQ(turning->transformEffect, nullptr);
}

// A bean 200 ahead starts turning at once, and collecting it mid-turn counts it as its target. It
// scores 503's stage 0 (aux 1), reports "collected 503", makes effect 2, plays the bear sound and
// detaches the light.
TEST_F(JellyObjectTest, ABeanCollectedWhileItTurnsCountsAsABearBean) {
    auto bean = make(501, 1, 300.0f);
    bean->updateTransform(100.0f, 0.0f);
    ASSERT_EQ(hooks.effects.size(), 1u);
    hooks.madeTypes.clear();
    coursetest::ReportLog collector;
    bean->onCollected(&collector);
    EXPECT_EQ(collector.reports,
              (std::vector<std::string>{"score " + std::to_string(stageScore(503, 0)), "collected 503"}));
    EXPECT_EQ(hooks.madeTypes, std::vector<int>{2});
    EXPECT_EQ(sound.calls.back(), played("SoundEff_GetBearJelly"));
    // The light no longer follows the collected bean.
    EXPECT_EQ(hooks.effects[0]->followed, nullptr);
    EXPECT_EQ(static_cast<JellyBeanObject*>(bean.get())->transformEffect, nullptr);
}

// A jelly at x 500 is rolled only when 500 lies inside the window, ends included. With 1000 as the
// second argument the roll succeeds and sets petState 2; with 0 it fails and sets 1. Either way,
// every later roll returns false.
TEST_F(JellyObjectTest, ThePetRollsEachJellyOnceInsideItsWindow) {
    auto bean = make(501, 1, 500.0f);
    EXPECT_FALSE(bean->rollPetTransform(1016, 1000, 501.0f, 600.0f));
    EXPECT_FALSE(bean->rollPetTransform(1016, 1000, 400.0f, 499.0f));
    EXPECT_EQ(bean->petState, 0);
    EXPECT_TRUE(bean->rollPetTransform(1016, 1000, 500.0f, 500.0f));
    EXPECT_EQ(bean->petState, 2);
    EXPECT_FALSE(bean->rollPetTransform(1016, 1000, 0.0f, 1000.0f));

    auto unlucky = make(502, 1, 500.0f);
    EXPECT_FALSE(unlucky->rollPetTransform(1016, 0, 0.0f, 1000.0f));
    EXPECT_EQ(unlucky->petState, 1);
    EXPECT_FALSE(unlucky->rollPetTransform(1016, 1000, 0.0f, 1000.0f));

    // Only plain beans turn, except for the collecting skill, which takes anything.
    auto coin = make(552, 0, 500.0f);
    // Skill 1016 leaves the coin alone with state 0, while 1014 takes it; an already collected
    // jelly is never taken.
    EXPECT_FALSE(coin->rollPetTransform(1016, 1000, 0.0f, 1000.0f));
    EXPECT_EQ(coin->petState, 0);
    EXPECT_TRUE(coin->rollPetTransform(1014, 1000, 0.0f, 1000.0f));
    auto taken = make(501, 1, 500.0f);
    taken->collected = true;
    EXPECT_FALSE(taken->rollPetTransform(1014, 1000, 0.0f, 1000.0f));
}

// Without ability 1028 nothing is caught. With it, (160, 190) is about 108 from the runner and
// stays free, but (160, 170), about 92 away, is caught.
TEST_F(JellyObjectTest, TheRunnersMagnetCatchesJelliesWithinItsRadiusForGood) {
    auto jelly = make(552, 0, 160.0f, 190.0f);
    const GEPoint runner(100.0f, 100.0f);
    // No magnet ability: never.
    EXPECT_FALSE(jelly->pullByMagnetRadius(runner, 300.0f, 200.0f, 0.1f));
    play->setAbility(1028, 100);
    // 60 ahead, 90 above: about 108 away.
    EXPECT_FALSE(jelly->pullByMagnetRadius(runner, 300.0f, 200.0f, 0.1f));
    EXPECT_FALSE(jelly->attracted);
    jelly.reset(TWLJellyObject::create(552, 0, 160.0f, 170.0f));
    ASSERT_TRUE(jelly->pullByMagnetRadius(runner, 300.0f, 200.0f, 0.1f));
    EXPECT_TRUE(jelly->attracted);
    // Ahead of the point: 20 back (the runner's speed does not count); above
    // it: 20 plus 30 down.
    EXPECT_FLOAT_EQ(jelly->getX(), 140.0f);
    EXPECT_FLOAT_EQ(jelly->getY(), 120.0f);
    EXPECT_TRUE(jelly->getSprite()->getPosition().equals(jelly->getPoint()));
    // Caught for good, however far it is; a step that would pass the point lands on it.
    ASSERT_TRUE(jelly->pullByMagnetRadius(GEPoint(1000.0f, 125.0f), 300.0f, 200.0f, 0.1f));
    EXPECT_FLOAT_EQ(jelly->getX(), 190.0f);
    EXPECT_FLOAT_EQ(jelly->getY(), 125.0f);
}

// The pet sits at (100, 100) and each step is 0.05. Jellies just ahead move back 120 × 0.05 = 6.
// They move toward the pet's height by 130 × 0.05 = 6.5 when 20 off, and not at all when 3 off.
// Jellies 160 ahead, 1 behind, or 151 off in y stay put, and a jelly already caught by the magnet
// is never pulled by the pet.
TEST_F(JellyObjectTest, ThePetPullsJelliesJustAheadOfIt) {
    const GEPoint pet(100.0f, 100.0f);
    const struct Case {
        GEPoint at;
        bool moved;
        GEPoint to;
    } cases[] = {
        {{140, 103}, true, {140 - 120 * 0.05f, 103}},
        {{140, 120}, true, {140 - 120 * 0.05f, 120 - 130 * 0.05f}},
        {{140, 80}, true, {140 - 120 * 0.05f, 80 + 130 * 0.05f}},
        {{140, 249.5f}, true, {140 - 120 * 0.05f, 249.5f - 0.5f * 0.05f}},
        {{260, 100}, false, {260, 100}},
        {{99, 100}, false, {99, 100}},
        {{140, 251}, false, {140, 251}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        auto jelly = make(501, 1, c.at.x, c.at.y);
        EXPECT_EQ(jelly->attractTo(pet, 0.05f), c.moved);
        EXPECT_NEAR(jelly->getX(), c.to.x, 0.001f);
        EXPECT_NEAR(jelly->getY(), c.to.y, 0.001f);
    }
    auto caught = make(501, 1, 140.0f, 100.0f);
    caught->setAttracted(true);
    EXPECT_FALSE(caught->attractTo(pet, 0.05f));
}

// Skills 1015, 1016 and 1017 yield 503, 552 and 551. Skill 1018 yields petSkillItem only for an
// item id (405, but not 501 or 0), and other skills yield −1 and leave the bean. When a new id
// comes back, the old jelly is collected and hidden but not reported.
TEST_F(JellyObjectTest, ThePetSkillMakesANewJellyOrCollectsTheOldOne) {
    const struct Case {
        int skill;
        int item;
        int made;
        bool collected;
    } cases[] = {
        {1015, 0, 503, true}, {1016, 0, 552, true},  {1017, 0, 551, true},  {1018, 405, 405, true},
        {1018, 501, -1, false}, {1018, 0, -1, false}, {1019, 0, -1, false}, {0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " " + std::to_string(c.item));
        play->petSkill = c.skill;
        play->petSkillItem = c.item;
        auto bean = make(501, 1);
        coursetest::ReportLog pet;
        EXPECT_EQ(bean->transformByBoost(&pet), c.made);
        EXPECT_EQ(bean->collected, c.collected);
        EXPECT_EQ(bean->getSprite()->isVisible(), !c.collected);
        // The new jelly is made by the manager, which reports the old one.
        EXPECT_TRUE(pet.reports.empty());
    }
    // Skill 1014 makes nothing but collects the bean itself and reports it exactly once.
    play->petSkill = 1014;
    auto bean = make(501, 1);
    coursetest::ReportLog pet;
    EXPECT_EQ(bean->transformByBoost(&pet), -1);
    EXPECT_TRUE(bean->collected);
    EXPECT_EQ(pet.count("collected 501"), 1);
}

TEST_F(JellyObjectTest, TouchingAJellyCollectsItOnceAndMayShowItsTip) {
    auto shield = make(401, 0, 100.0f, 30.0f);
    runner.moveTo(300.0f, 0.0f);
    // Collection needs the runner to overlap and to be collidable: the runner at x 300, or
    // non-collidable at x 100, leaves the shield in place.
    shield->checkCollect(&runner);
    EXPECT_FALSE(shield->collected);
    runner.moveTo(100.0f, 0.0f);
    runner.collidable = false;
    shield->checkCollect(&runner);
    EXPECT_FALSE(shield->collected);
    runner.collidable = true;
    hooks.tipShown = true;
    // With tipShown set, collecting records one tip of type 3 for id 401, and a second touch
    // neither reports nor tips again.
    shield->checkCollect(&runner);
    EXPECT_TRUE(shield->collected);
    ASSERT_EQ(hooks.tips.size(), 1u);
    EXPECT_EQ(hooks.tips[0].type, 3);
    EXPECT_EQ(hooks.tips[0].id, 401);
    // The tip shows the jelly beside its text.
    EXPECT_TRUE(shield->getSprite()->isVisible());
    shield->checkCollect(&runner);
    EXPECT_EQ(runner.count("shield"), 1);
    EXPECT_EQ(hooks.tips.size(), 1u);
}

TEST_F(JellyObjectTest, AnimatedJelliesStepTheirFrames) {
    auto coin = make(552);
    VRKGESprite* sprite = coin->getSprite();
    ASSERT_NE(sprite->animation, nullptr);
    engine::GESpriteFrame* first = sprite->displayFrame();
    // Six steps of 1/60 s, 0.1 s in all, must move the coin exactly one frame on.
    for (int i = 0; i < 6; ++i) {
        coin->fixedUpdate(1.0f / 60.0f);
    }
    EXPECT_EQ(sprite->frameIndex, 1);
    EXPECT_FALSE(sprite->isFrameDisplayed(first));
}

}  // namespace
