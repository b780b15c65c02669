/*
 * Checks the jelly manager built by the course-run fixture. It lays jellies from binary layouts,
 * each a height string and a code string with one slot per column. It skips places taken by
 * jellies or platforms, turns platforms into jellies, finds pet targets, culls jellies left
 * behind, and applies magnets and the bear buff each frame. useLayouts ships the layouts as
 * JellyData.txt, reloads the tables and rebuilds the course. Line n lies at 20 + 14n, as lineY
 * gives. Column k of a call lies at x - 15 + 30k, so two columns at 100 sit at 85 and 115.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "engine/core/GEArray.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/JellyAlphabetObject.h"
#include "game/course/JellyBeanObject.h"
#include "game/course/TWLJellyObject.h"
#include "game/foundation/VRKGESprite.h"

using coursetest::LevelBytes;
using coursetest::loggedLines;
using engine::GEPoint;
using namespace VRKLibrary;

namespace {

constexpr float kJellyManagerLowest = 20.0f;
constexpr float kJellyManagerGap = 14.0f;

float lineY(int line) {
    return kJellyManagerLowest + kJellyManagerGap * static_cast<float>(line);
}

class JellyManagerTest : public coursetest::CourseRunTest {
protected:
    void SetUp() override {
        CourseRunTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Level 10 is high enough for the slot cases' jellies; the one case that differs sets
        // level 0 itself.
        play->level = 10;
    }

    // Jelly layouts 1 and up as given, and a course without patterns.
    void useLayouts(const std::vector<std::pair<std::string, std::string>>& layouts) {
        LevelBytes bytes;
        int id = 1;
        for (const auto& [heights, codes] : layouts) {
            // Layout ids count from 1 in the order given, so a test's first pair is layout 1.
            bytes.jelly(id++, heights, codes);
        }
        replaceFile("JellyData.txt", bytes.str());
        loadTables();
        buildCourse();
    }

    // The jellies at x (within half a unit).
    std::vector<TWLJellyObject*> jelliesAt(float x) const {
        std::vector<TWLJellyObject*> found;
        for (TWLJellyObject* jelly : jellyList()) {
            // The half-unit tolerance absorbs float error in the computed column positions.
            if (std::abs(jelly->getX() - x) < 0.5f) {
                found.push_back(jelly);
            }
        }
        return found;
    }

    // A jelly that the pet targets, next to the pet.
    TWLJellyObject* petTarget(int id) {
        // The jelly is placed on the pet and marked as its target, and the pet is pointed at it,
        // so the next frame update acts on that pair.
        TWLJellyObject* jelly = jellies->addJellyIfFree(id, 1, 500.0f, 100.0f, false);
        jelly->petState = TWLJellyObject::kPetTarget;
        pet.resetMovement(jelly);
        pet.moveTo(500.0f, 100.0f);
        return jelly;
    }
};

TEST_F(JellyManagerTest, TheBuiltManagerDrawsEveryJellyInOneBatchAndLetsItsResourcesGo) {
    useLayouts({{"0", "1"}});
    // Every jelly sprite must join this one batch node.
    auto* batch = dynamic_cast<engine::GESpriteBatchNode*>(jellies->getNode());
    ASSERT_NE(batch, nullptr);
    EXPECT_FLOAT_EQ(jellies->baseLineY, kJellyManagerLowest);
    // The cull line starts at -100, before anything is culled.
    EXPECT_FLOAT_EQ(jellies->cullX, -100.0f);
    EXPECT_TRUE(jellies->fixedUpdateEnabled);
    EXPECT_TRUE(jellies->frameUpdateEnabled);
    EXPECT_EQ(platforms->jellyManager, jellies.get());
    for (const char* name : {"jelly_coin0", "item01_shield0", "item02_fever0", "item03_invincible0",
                             "item04_biggest0", "item05_magnet0", "item06_coin0", "item07_sjelly0"}) {
        EXPECT_NE(VRKAnimationManager::getInstance()->findAnimation(name), nullptr) << name;
    }
    for (int id : {401, 501, 551, 552, 553}) {
        // Ids 401 to 553 are placed 100 apart from x = 100, well apart so none blocks another.
        jellies->addJellyIfFree(id, 1, 100.0f * static_cast<float>(id - 400), 50.0f, false);
    }
    EXPECT_EQ(batch->getChildren()->count(), 5u);
    for (TWLJellyObject* jelly : jellyList()) {
        EXPECT_EQ(jelly->getSprite()->getBatchNode(), batch);
    }

    // Dropping the course must release the jelly animations and the bean sprite frames.
    dropCourse();
    EXPECT_EQ(VRKAnimationManager::getInstance()->findAnimation("jelly_coin0"), nullptr);
    EXPECT_EQ(engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("jelly_bean01_0.png"), nullptr);
}

TEST_F(JellyManagerTest, EachSlotOfALayoutMakesTheJellyOfItsCodesOnItsLine) {
    const struct Case {
        char height;
        char code;
        int level;
        // 0 for an empty slot; -1 for the stage's choice.
        int id;
        int line;
        int letter;
    } cases[] = {
        {'3', '1', 10, 501, 3, 0},  {'x', '2', 10, 0, 0, 0},    {'0', '7', 10, 551, 0, 2},
        {'a', '4', 10, 552, 10, 0}, {'f', 'I', 10, 504, 15, 0}, {'g', '1', 10, 0, 0, 0},
        {' ', '1', 10, 0, 0, 0},    {'1', 'B', 10, 401, 1, 0},  {'2', 'H', 10, 407, 2, 0},
        {'0', '3', 10, 503, 0, 0},  {'9', '5', 10, 551, 9, 0},  {'0', '9', 10, 551, 0, 4},
        // Not unlocked before the first level: a bear bean instead.
        {'0', 'C', 0, 503, 0, 0},   {'0', 'A', 10, -1, 0, 0},   {'0', 'o', 10, -1, 0, 0},
        {'0', 'x', 10, -1, 0, 0},
    };
    std::string heights;
    std::string codes;
    for (const Case& c : cases) {
        heights += c.height;
        codes += c.code;
    }
    useLayouts({{heights, codes}});
    const std::set<int> known = {401, 402, 403, 404, 405, 406, 407, 408, 409, 501, 502, 503, 504, 551, 552, 553};
    for (int slot = 0; slot < static_cast<int>(std::size(cases)); ++slot) {
        const Case& c = cases[slot];
        SCOPED_TRACE(std::string(1, c.height) + c.code);
        play->level = c.level;
        // Slots are laid one at a time, 1000 apart, as single columns, so each lands at x - 15.
        const float x = 1000.0f * static_cast<float>(slot + 1);
        jellies->spawnJellyColumns(1, slot, 1, x);
        const auto made = jelliesAt(x - 15.0f);
        if (c.id == 0) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(made[0]->getY(), lineY(c.line));
        if (c.id > 0) {
            EXPECT_EQ(made[0]->jellyId, c.id);
        } else {
            EXPECT_EQ(known.count(made[0]->jellyId), 1u) << made[0]->jellyId;
        }
        // Alphabet jellies carry a letter per code: '7' gives 2, '9' gives 4 and '5' gives 0.
        if (c.id == 551) {
            EXPECT_EQ(static_cast<JellyAlphabetObject*>(made[0])->letterIndex, c.letter);
        }
    }
    // heightCodes holds the layout's height string, and slotCount its length.
    EXPECT_EQ(std::string(jellies->heightCodes.begin(), jellies->heightCodes.begin() + jellies->slotCount), heights);
}

TEST_F(JellyManagerTest, TwoColumnsOfASegmentLie15EitherSideAndNothingPastTheLayout) {
    // Layout 1's second slot has height 'x', so only column 0 is laid. Layout 2 has 24 slots.
    useLayouts({{"3x", "12"}, {std::string(24, '0'), std::string(24, '1')}});
    jellies->spawnJellyColumns(1, 0, 2, 100.0f);
    ASSERT_EQ(jellyList().size(), 1u);
    EXPECT_EQ(jellyList()[0]->jellyId, 501);
    EXPECT_FLOAT_EQ(jellyList()[0]->getX(), 85.0f);
    EXPECT_FLOAT_EQ(jellyList()[0]->getY(), lineY(3));
    // Columns 24 and 25 of a 24-slot layout are skipped; 22 and 23 are laid.
    jellies->spawnJellyColumns(2, 24, 2, 1000.0f);
    jellies->spawnJellyColumns(2, -2, 2, 2000.0f);
    EXPECT_EQ(jellyList().size(), 1u);
    jellies->spawnJellyColumns(2, 22, 2, 3000.0f);
    EXPECT_EQ(jelliesAt(2985.0f).size(), 1u);
    EXPECT_EQ(jelliesAt(3015.0f).size(), 1u);
    // A layout the data lacks is reported once and lays nothing.
    std::vector<std::string> lines = loggedLines([&] {
        jellies->spawnJellyColumns(9, 0, 2, 4000.0f);
        jellies->spawnJellyColumns(9, 0, 2, 5000.0f);
    });
    // Two calls for layout 9 log a single line, and the count grows only by the two jellies laid
    // at 2985 and 3015.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(jellyList().size(), 3u);
}

TEST_F(JellyManagerTest, AJellyIsNotLaidWhereAJellyOrAPlatformIs) {
    useLayouts({{"00", "11"}});
    jellies->spawnJellyColumns(1, 0, 2, 100.0f);
    ASSERT_EQ(jellyList().size(), 2u);
    // The same place again, and beside a spike.
    jellies->spawnJellyColumns(1, 0, 2, 100.0f);
    // At 110 the columns, 95 and 125, overlap the jellies at 85 and 115, so neither is laid.
    jellies->spawnJellyColumns(1, 0, 2, 110.0f);
    EXPECT_EQ(jellyList().size(), 2u);
    platforms->createPlatform(TWLPlatform::kKindSmallSpike, 500.0f, 0.0f);
    jellies->spawnJellyColumns(1, 0, 2, 500.0f);
    EXPECT_TRUE(jelliesAt(485.0f).empty());
    EXPECT_TRUE(jelliesAt(515.0f).empty());
    // A collected jelly keeps its place until it is culled.
    jellyList()[0]->collected = true;
    jellies->spawnJellyColumns(1, 0, 2, 100.0f);
    EXPECT_EQ(jellyList().size(), 2u);
}

TEST_F(JellyManagerTest, FeverBlockPositionsAreTheSlotsCodedO) {
    useLayouts({{"0102030405", "1o1o1o1oxo"}});
    std::vector<GEPoint> blocks;
    jellies->collectBlockPositions(1, 2, 4, 1000.0f, blocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].equals(GEPoint(1015.0f, lineY(2))));
    EXPECT_TRUE(blocks[1].equals(GEPoint(1075.0f, lineY(3))));
    EXPECT_TRUE(jellyList().empty());
    // Past the layout: nothing.
    jellies->collectBlockPositions(1, 9, 4, 2000.0f, blocks);
    EXPECT_EQ(blocks.size(), 3u);
}

TEST_F(JellyManagerTest, AConvertedPlatformFillsWithJelliesColumnByColumn) {
    useLayouts({{"0", "1"}});
    // A slide: 60 wide from 40 up, which a jelly on line 1 (24 to 44) touches.
    platforms->createPlatform(TWLPlatform::kKindSlide, 300.0f, 0.0f);
    TWLPlatform* slide = platformList().back();
    // The -15 offset puts the first column at 285; columns then step 30.
    jellies->convertPlatformToJellies(552, 0, slide, -15.0f);
    std::set<float> columns;
    std::set<float> lines;
    for (TWLJellyObject* jelly : jellyList()) {
        EXPECT_EQ(jelly->jellyId, 552);
        EXPECT_TRUE(jelly->intersects(slide, false));
        columns.insert(jelly->getX());
        lines.insert(jelly->getY());
    }
    // The third column misses the box, and filling stops there. Jellies of
    // neighbouring lines would overlap: every other line is filled.
    EXPECT_EQ(columns, (std::set<float>{285.0f, 315.0f}));
    // Eight odd lines over two columns give the 16 jellies checked next.
    EXPECT_EQ(lines, (std::set<float>{lineY(1), lineY(3), lineY(5), lineY(7), lineY(9), lineY(11), lineY(13),
                                      lineY(15)}));
    EXPECT_EQ(jellyList().size(), 16u);
    // countMade(19) is expected to count one for each jelly laid.
    EXPECT_EQ(hooks.countMade(19), static_cast<int>(jellyList().size()));

    // Nothing of the platform's box on a jelly line: two columns are tried, nothing is laid.
    play->fever = true;
    // The fever block is made during fever and lies at y 2000, far above every jelly line.
    platforms->createPlatform(TWLPlatform::kKindFeverBlock, 900.0f, 2000.0f);
    play->fever = false;
    const std::size_t before = jellyList().size();
    jellies->convertPlatformToJellies(552, 0, platformList().back(), -30.0f);
    // A null platform also lays nothing.
    jellies->convertPlatformToJellies(552, 0, nullptr, -30.0f);
    EXPECT_EQ(jellyList().size(), before);
}

TEST_F(JellyManagerTest, ThePetSkillLooksBehindTheRunnerToCollectAndFarAheadOtherwise) {
    useLayouts({{"0", "1"}});
    runner.moveTo(1000.0f, 0.0f);
    // The offsets sit on each side of the two windows' edges: -80 and -30 behind, 350 and 380
    // ahead.
    for (float ahead : {-81.0f, -80.0f, -30.0f, -29.0f, 349.0f, 350.0f, 380.0f, 381.0f}) {
        jellies->addJellyIfFree(501, 1, 1000.0f + ahead, 50.0f, false);
    }
    play->petSkill = 1016;
    play->petSkillChance = 0;
    // A chance of 0 finds nothing, and a null runner finds nothing even at chance 1000.
    EXPECT_EQ(jellies->findPetTargetJelly(&runner), nullptr);
    play->petSkillChance = 1000;
    EXPECT_EQ(jellies->findPetTargetJelly(nullptr), nullptr);
    std::vector<float> found;
    // Each call returns a jelly not returned before, so the loop ends once the window is used up.
    while (TWLJellyObject* jelly = jellies->findPetTargetJelly(&runner)) {
        found.push_back(jelly->getX() - 1000.0f);
    }
    // Skill 1016 looks ahead, from 350 to 380 inclusive; skill 1014 looks behind, from -80 to -30
    // inclusive.
    EXPECT_EQ(found, (std::vector<float>{350.0f, 380.0f}));
    play->petSkill = 1014;
    found.clear();
    while (TWLJellyObject* jelly = jellies->findPetTargetJelly(&runner)) {
        found.push_back(jelly->getX() - 1000.0f);
    }
    EXPECT_EQ(found, (std::vector<float>{-80.0f, -30.0f}));
}

TEST_F(JellyManagerTest, JelliesFarBehindTheNextColumnGoButNotThePetsTarget) {
    useLayouts({{"0", "1"}});
    platforms->layoutX = 1000.0f;
    // 1.5 design widths of 480 behind the next column.
    TWLJellyObject* kept = jellies->addJellyIfFree(501, 1, 280.0f, 50.0f, false);
    jellies->addJellyIfFree(501, 1, 279.0f, 100.0f, false);
    TWLJellyObject* target = jellies->addJellyIfFree(501, 1, 0.0f, 50.0f, false);
    target->petState = TWLJellyObject::kPetTarget;
    TWLJellyObject* collected = jellies->addJellyIfFree(501, 1, 400.0f, 50.0f, false);
    collected->collected = true;
    jellies->frameUpdate(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(jellies->cullX, 280.0f);
    // The pet's target at 0 and the collected jelly are kept, and the survivors stay in their
    // order.
    EXPECT_EQ(jellyList(), (std::vector<TWLJellyObject*>{kept, target, collected}));
}

TEST_F(JellyManagerTest, ThePetIsToldBeforeAJellyItMayTargetGoes) {
    useLayouts({{"0", "1"}});
    for (bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "all objects" : "all jellies");
        TWLJellyObject* jelly = petTarget(501);
        jellies->addJellyIfFree(552, 0, 800.0f, 50.0f, false);
        pet.removed.clear();
        if (everything) {
            jellies->removeAllObjects();
        } else {
            jellies->removeAllJellies();
        }
        EXPECT_EQ(pet.target, nullptr);
        // Only the targeted jelly is reported to the pet; the 552 removed with it is not.
        EXPECT_EQ(pet.removed, std::vector<VRKBaseObject*>{jelly});
        EXPECT_EQ(jellies->getJellyCount(), 0u);
    }
}

TEST_F(JellyManagerTest, TheCollectingPetSkillReportsAJellyOnce) {
    useLayouts({{"0", "1"}});
    play->petSkill = 1014;
    TWLJellyObject* jelly = petTarget(501);
    jellies->frameUpdate(1.0f / 60.0f);
    // One frame collects the target and scores once, and marks it taken, so the next frame reports
    // nothing new.
    EXPECT_EQ(pet.count("collected 501"), 1);
    EXPECT_EQ(pet.count("score"), 1);
    EXPECT_TRUE(jelly->collected);
    EXPECT_EQ(jelly->petState, TWLJellyObject::kPetTaken);
    jellies->frameUpdate(1.0f / 60.0f);
    EXPECT_EQ(pet.count("collected"), 1);
}

TEST_F(JellyManagerTest, ATransformingPetSkillMakesABigJellyInPlaceOfItsTarget) {
    useLayouts({{"0", "1"}});
    play->petSkill = 1016;
    TWLJellyObject* jelly = petTarget(501);
    jellies->frameUpdate(1.0f / 60.0f);
    EXPECT_EQ(pet.count("collected 501"), 1);
    EXPECT_EQ(jelly->petState, TWLJellyObject::kPetTaken);
    ASSERT_EQ(jellies->getJellyCount(), 2u);
    TWLJellyObject* coin = jellyList()[1];
    EXPECT_EQ(coin->jellyId, 552);
    EXPECT_TRUE(coin->big);
    // The big coin takes the target's place, at scale 1.5, and the taken jelly stays in the list.
    EXPECT_TRUE(coin->getPoint().equals(jelly->getPoint()));
    EXPECT_FLOAT_EQ(coin->getSprite()->getScale(), 1.5f);

    // A target the runner took first leaves the pet nothing to take or report.
    TWLJellyObject* second = petTarget(502);
    // The runner reaches 502 in the same frame and collects it, so the pet takes nothing and
    // reports nothing, yet the jelly is still marked taken.
    runner.moveTo(500.0f, 80.0f);
    jellies->frameUpdate(1.0f / 60.0f);
    EXPECT_EQ(runner.count("collected 502"), 1);
    EXPECT_EQ(pet.count("collected 502"), 0);
    EXPECT_EQ(second->petState, TWLJellyObject::kPetTaken);
}

TEST_F(JellyManagerTest, MagnetsAndTheBearBuffWorkOnEveryJellyEachFrame) {
    useLayouts({{"0", "1"}});
    play->setAbility(1028, 100);
    runner.moveTo(1000.0f, 0.0f);
    runner.magnet = true;
    // The magnet pulls toward the middle of the runner's box (1000, 28).
    TWLJellyObject* near = jellies->addJellyIfFree(552, 0, 1050.0f, 60.0f, false);
    TWLJellyObject* beyond = jellies->addJellyIfFree(552, 0, 1200.0f, 28.0f, false);
    jellies->frameUpdate(0.1f);
    EXPECT_TRUE(near->attracted);
    EXPECT_LT(near->getX(), 1050.0f);
    EXPECT_LT(near->getY(), 60.0f);
    EXPECT_FALSE(beyond->attracted);
    EXPECT_FLOAT_EQ(beyond->getX(), 1200.0f);

    runner.magnet = false;
    pet.aura = true;
    pet.moveTo(2000.0f, 200.0f);
    TWLJellyObject* ahead = jellies->addJellyIfFree(501, 1, 2100.0f, 200.0f, false);
    jellies->frameUpdate(0.1f);
    // Under the pet's aura the jelly ahead is expected to move 60 * 0.05 = 3 toward the pet in
    // this frame.
    EXPECT_FLOAT_EQ(ahead->getX(), 2100.0f - 60.0f * 0.05f);

    pet.aura = false;
    runner.bearBean = true;
    TWLJellyObject* bean = jellies->addJellyIfFree(501, 1, 1200.0f, 200.0f, false);
    jellies->frameUpdate(0.1f);
    // After one frame near the bear-buffed runner the bean starts transforming; three frames more
    // turn it into a 503.
    EXPECT_TRUE(static_cast<JellyBeanObject*>(bean)->transforming);
    for (int i = 0; i < 3; ++i) {
        jellies->frameUpdate(0.1f);
    }
    EXPECT_EQ(bean->jellyId, 503);
}

TEST_F(JellyManagerTest, AMagnetizedPetCollectsWhatItTouches) {
    useLayouts({{"0", "1"}});
    pet.moveTo(500.0f, 100.0f);
    TWLJellyObject* jelly = jellies->addJellyIfFree(552, 0, 505.0f, 100.0f, false);
    jellies->frameUpdate(1.0f / 60.0f);
    // Touching the pet alone collects nothing; only magnet mode makes the touch collect and report
    // the coin.
    EXPECT_FALSE(jelly->collected);
    pet.magnetMode = true;
    jellies->frameUpdate(1.0f / 60.0f);
    EXPECT_TRUE(jelly->collected);
    EXPECT_EQ(pet.count("coins 552 1"), 1);
}

}  // namespace
