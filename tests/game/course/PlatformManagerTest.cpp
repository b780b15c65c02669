/*
 * Tests the course's platform manager through the course-run fixture. Each test first writes level
 * tables with LevelBytes and reloads them in usePattern, then builds the course, moves the runner
 * with moveTo and advances one frame per stepCourse. It then inspects the platform list, the
 * layout cursor (layoutX, columnsLeft) and the jellies. startPatterns must follow usePattern: its
 * first frame lays only start floors, and it then clears floorsOnly so that columns from 520 on
 * come from patterns. ScriptedPatterns lets a test feed hand-built pattern records to that same
 * layout path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/TWLJellyObject.h"
#include "game/foundation/VRKGESprite.h"

using coursetest::LevelBytes;
using coursetest::loggedLines;
using namespace VRKLibrary;

namespace {

// A manager whose next patterns the test hands it, record by record.
class ScriptedPatterns : public TWLPlatformManager {
public:
    // Runs whenever the manager starts a new pattern; while the queue holds records the test
    // decides exactly which pattern comes next, including records the table loader would not
    // accept.
    void beginNextGroup() override {
        if (next.empty()) {
            // With nothing queued, the manager picks its next pattern as it normally does.
            TWLPlatformManager::beginNextGroup();
            return;
        }
        // Only a pointer is kept, so the queued records belong to the test and live in its body
        // for the whole run.
        startPattern(next.front());
        // Removing the front keeps the queue in order, so the first record listed is the first one
        // laid.
        next.erase(next.begin());
    }
    std::vector<const SPlatformData*> next;
};

class PlatformManagerTest : public coursetest::CourseRunTest {
protected:
    void SetUp() override {
        CourseRunTest::SetUp();
        // If the base fixture failed fatally, the rest of the setup is skipped.
        if (HasFatalFailure()) {
            return;
        }
        // The play-data double reports this level to the jelly stats, so every test here runs at
        // level 10.
        play->level = 10;
    }

    // The level data with one test pattern (id 50) that every group of the
    // stage sets draws, and jelly layouts 1 (nothing but empty slots) and 2.
    void usePattern(const std::string& layout, int allJellies = 1, std::initializer_list<int> jellies = {}) {
        LevelBytes patterns;
        // Pattern 0 is a plain run of floors; pattern 50 carries the layout and jelly settings
        // under test.
        patterns.pattern(0, 1, "111111111111", {}).pattern(50, allJellies, layout, jellies);
        LevelBytes groups;
        // Each group lists pattern 50 alone, so whichever of these group ids is drawn, pattern 50
        // is laid.
        for (int group : {1000, 1001, 1002, 1003}) {
            groups.group(group, {{50, 100}});
        }
        for (int group : {9000, 9001}) {
            groups.group(group, {{50, 100}});
        }
        LevelBytes layouts;
        layouts.jelly(1, std::string(24, 'x'), std::string(24, '1'));
        // The single "o" in layout 2 sits at slot index 19.
        layouts.jelly(2, std::string(24, '0'), "1111111111111111111o1111");
        // The files must be replaced before loadTables, which reads them.
        replaceFile("PlatformData.txt", patterns.str());
        replaceFile("GroupData.txt", groups.str());
        replaceFile("JellyData.txt", layouts.str());
        // Reloads the tables so the course built next sees the replaced data.
        loadTables();
    }

    // Builds the course, lays the start floors at runner x 0 and lets the
    // patterns begin at x 520.
    void startPatterns(std::unique_ptr<TWLPlatformManager> manager = nullptr, TWLThemeData* theme = nullptr) {
        // Null arguments are passed straight through to buildCourse.
        buildCourse(theme, std::move(manager));
        runner.moveTo(0.0f, 0.0f);
        // This first frame, with floorsOnly still set, lays the start floors from -200 to 460 and
        // leaves layoutX at 520.
        stepCourse();
        // From here on, every column that runner x + 500 passes is taken from a pattern.
        platforms->floorsOnly = false;
    }

    // The kinds laid at each column x from `from` on, in creation order.
    std::map<int, std::vector<int>> kindsByColumn(float from) const {
        // The map is keyed by the truncated x, so the result comes out sorted by column.
        std::map<int, std::vector<int>> kinds;
        for (TWLPlatform* platform : platformList()) {
            // Skipping platforms left of `from` leaves out the start floors.
            if (platform->getX() >= from) {
                kinds[static_cast<int>(platform->getX())].push_back(platform->kind);
            }
        }
        return kinds;
    }
};

TEST_F(PlatformManagerTest, TheFirstFrameLaysFloorsFromBehindTheRunnerTo500Ahead) {
    usePattern("111111111111");
    buildCourse();
    runner.moveTo(0.0f, 0.0f);
    stepCourse();
    std::vector<float> xs;
    for (TWLPlatform* platform : platformList()) {
        EXPECT_EQ(platform->kind, TWLPlatform::kKindFloor);
        xs.push_back(platform->getX());
    }
    std::vector<float> expected;
    // -200 to 460 in steps of 60 gives twelve floors: the first is 200 behind the runner and the
    // last is the final column that runner x + 500 has passed.
    for (float x = -200.0f; x <= 460.0f; x += 60.0f) {
        expected.push_back(x);
    }
    EXPECT_EQ(xs, expected);
    EXPECT_FLOAT_EQ(platforms->layoutX, 520.0f);
    // The column at 520 waits until runner x + 500 passes it.
    runner.moveTo(20.0f, 0.0f);
    stepCourse();
    EXPECT_FLOAT_EQ(platformList().back()->getX(), 460.0f);
    EXPECT_FLOAT_EQ(platforms->layoutX, 520.0f);
    // 20 + 500 = 520 does not pass the column at 520, but 20.5 + 500 = 520.5 does, so the next
    // column is laid only once the runner is strictly past it.
    runner.moveTo(20.5f, 0.0f);
    stepCourse();
    EXPECT_FLOAT_EQ(platformList().back()->getX(), 520.0f);
}

TEST_F(PlatformManagerTest, APlatformGoesTheFrameItFallsMoreThan200BehindTheRunner) {
    usePattern("111111111111");
    buildCourse();
    runner.moveTo(0.0f, 0.0f);
    stepCourse();
    EXPECT_FLOAT_EQ(platformList().front()->getX(), -200.0f);
    // At runner x 0.5 the floor at -200 is 200.5 behind, so it goes and the front becomes -140.
    runner.moveTo(0.5f, 0.0f);
    stepCourse();
    EXPECT_FLOAT_EQ(platformList().front()->getX(), -140.0f);
    // At 60, the floor at -140 is exactly 200 behind.
    runner.moveTo(60.0f, 0.0f);
    stepCourse();
    // Exactly 200 behind stays.
    EXPECT_FLOAT_EQ(platformList().front()->getX(), -140.0f);
}

TEST_F(PlatformManagerTest, APatternLaysItsColumnsInNormalPlay) {
    // Columns run from 520 in steps of 60; the "o" at 1000 and the "x" at 1120 lay nothing in
    // normal play, which is why those keys are missing below.
    usePattern("1234" "1111" "o1x1");
    startPatterns();
    // 700 + 500 = 1200 passes all twelve columns, 520 to 1180.
    runner.moveTo(700.0f, 0.0f);
    stepCourse();
    using K = std::vector<int>;
    const std::map<int, K> expected = {
        {520, K{0}},    {580, K{0, 1}}, {640, K{0, 2}}, {700, K{0, 3}}, {760, K{0}}, {820, K{0}},
        {880, K{0}},    {940, K{0}},    {1060, K{0}},   {1180, K{0}},
    };
    EXPECT_EQ(kindsByColumn(520.0f), expected);
    EXPECT_EQ(platforms->patternId, 50);
    EXPECT_EQ(platforms->columnsLeft, 0);
    // The next column draws the next pattern.
    runner.moveTo(741.0f, 0.0f);
    stepCourse();
    EXPECT_EQ(platforms->columnsLeft, 11);
}

TEST_F(PlatformManagerTest, ARailHasItsHookInItsFirstColumnAndNoFloor) {
    // "6" at 580 lays the rail start and the hook; "7" at 700 to 820 lays rail middles and "8" at
    // 880 lays the rail end; none of them lays a floor, and the "5" at 640 lays nothing.
    usePattern("x6577781111x");
    startPatterns();
    runner.moveTo(700.0f, 0.0f);
    stepCourse();
    using K = std::vector<int>;
    const std::map<int, K> expected = {
        {580, K{4, 7}}, {700, K{5}}, {760, K{5}}, {820, K{5}}, {880, K{6}},
        {940, K{0}},    {1000, K{0}}, {1060, K{0}}, {1120, K{0}},
    };
    EXPECT_EQ(kindsByColumn(520.0f), expected);
    // The hook is looked up by the rail mover's object id and tag.
    TWLPlatform* hook = platforms->findPlatform(TWLPlatform::kRailMoverObjectId, TWLPlatform::kRailMoverTag);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->kind, TWLPlatform::kKindRailMover);
    // Drawn above the rest.
    EXPECT_EQ(hook->getSprite()->getZOrder(), 10);
}

TEST_F(PlatformManagerTest, APauseLeavesTheColumnsEmpty) {
    usePattern("111111111111");
    startPatterns();
    // With columnsLeft at 0, the next column to be passed would begin a pattern, and the pause
    // takes its place.
    platforms->paused = true;
    platforms->columnsLeft = 0;
    const std::size_t before = platformList().size();
    // Runner x 24 to 120 takes runner x + 500 to 620, past the columns at 520 and 580.
    for (int frame = 1; frame <= 5; ++frame) {
        runner.moveTo(24.0f * static_cast<float>(frame), 0.0f);
        stepCourse();
    }
    // The cursor still advanced two columns although nothing was laid.
    EXPECT_FLOAT_EQ(platforms->layoutX, 640.0f);
    // At runner x 120 the floors at -200 and -140 are more than 200 behind and are removed; -80 is
    // exactly 200 behind and stays.
    EXPECT_EQ(platformList().size(), before - 2);
    platforms->paused = false;
    // 680 passes 640, and that column now comes from the pattern's first slot, a floor.
    runner.moveTo(180.0f, 0.0f);
    stepCourse();
    EXPECT_EQ(kindsByColumn(520.0f), (std::map<int, std::vector<int>>{{640, {0}}}));
}

TEST_F(PlatformManagerTest, TheFloorAndSlideTestsLookAtTheBoxesOfTheirKinds) {
    usePattern("111111111111");
    buildCourse();
    // A floor made at x 0 has a box from x -30 to 30, from height -60 to 0.
    platforms->createPlatform(TWLPlatform::kKindFloor, 0.0f, 0.0f);
    EXPECT_TRUE(platforms->isOverFloor(29.9f, 30.0f));
    EXPECT_TRUE(platforms->isOverFloor(30.0f, -30.0f));
    EXPECT_FALSE(platforms->isOverFloor(30.0f, 30.0f));
    EXPECT_FALSE(platforms->isOverFloor(-31.0f, 31.0f));
    // A slide's box is 60 wide from 40 up; the test looks 2 above its bottom.
    platforms->createPlatform(TWLPlatform::kKindSlide, 300.0f, 0.0f);
    // The slide at 300 has a box from x 270 to 330, from height 40 up to 300.
    EXPECT_TRUE(platforms->isUnderSlide(230.0f, 290.0f));
    EXPECT_TRUE(platforms->isUnderSlide(200.0f, 340.0f));
    EXPECT_TRUE(platforms->isUnderSlide(329.0f, 400.0f));
    // x 330 is the box's right edge, and it no longer counts.
    EXPECT_FALSE(platforms->isUnderSlide(330.0f, 400.0f));
    EXPECT_FALSE(platforms->isUnderSlide(100.0f, 150.0f));
    // The slide's floor counts as floor.
    EXPECT_TRUE(platforms->isOverFloor(300.0f, 300.0f));
}

TEST_F(PlatformManagerTest, TheCoinTransformationReplacesEveryObstacleByJellies) {
    usePattern("111111111111");
    buildCourse();
    // Returns false when nothing convertible exists: first with no platforms, then with only a
    // floor.
    EXPECT_FALSE(platforms->convertMarkedPlatforms(552, 0));
    platforms->createPlatform(TWLPlatform::kKindFloor, 0.0f, 0.0f);
    EXPECT_FALSE(platforms->convertMarkedPlatforms(552, 0));
    EXPECT_EQ(platformList().size(), 1u);
    EXPECT_EQ(jellies->getJellyCount(), 0u);

    platforms->createPlatform(TWLPlatform::kKindSmallSpike, 200.0f, 0.0f);
    platforms->createPlatform(TWLPlatform::kKindSlide, 400.0f, 0.0f);
    platforms->createPlatform(TWLPlatformManager::kKindFireBall, 600.0f, 0.0f);
    // Fever must be on while the fever block is made and is turned off straight after.
    play->fever = true;
    platforms->createPlatform(TWLPlatform::kKindFeverBlock, 800.0f, 76.0f);
    play->fever = false;
    const std::vector<TWLPlatform*> before = platformList();
    std::vector<engine::GERect> boxes;
    for (TWLPlatform* platform : before) {
        // Only the convertible kinds are recorded: spike, slide, fire ball and fever block, four
        // in all.
        if (platform->convertible) {
            const VRKBasePosition& at = *platform->position;
            boxes.emplace_back(at.point.x + at.collisionBox.origin.x, at.point.y + at.collisionBox.origin.y,
                               at.collisionBox.size.width, at.collisionBox.size.height);
        }
    }
    ASSERT_EQ(boxes.size(), 4u);
    // Jellies made by the conversion carry the id passed here, 553.
    EXPECT_TRUE(platforms->convertMarkedPlatforms(553, 0));
    for (TWLPlatform* platform : platformList()) {
        EXPECT_EQ(platform->kind, TWLPlatform::kKindFloor);
    }
    // Three floors remain and every convertible platform is gone.
    EXPECT_EQ(platformList().size(), 3u);
    // Every obstacle left gold coins on the jelly lines inside its box.
    std::vector<int> coinsPerBox(boxes.size(), 0);
    for (TWLJellyObject* jelly : jellyList()) {
        EXPECT_EQ(jelly->jellyId, 553);
        // Jelly lines sit at height 20 + 14 × line, so the line must come out as a whole number.
        const float line = (jelly->getY() - 20.0f) / 14.0f;
        EXPECT_FLOAT_EQ(line, static_cast<float>(static_cast<int>(line)));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The box is widened by 30 to the left and 10 to the right when coins are matched to
            // an obstacle.
            if (jelly->getX() >= boxes[i].origin.x - 30.0f && jelly->getX() <= boxes[i].getMaxX() + 10.0f) {
                coinsPerBox[i] += 1;
            }
        }
    }
    for (int coins : coinsPerBox) {
        EXPECT_GT(coins, 0);
    }
    // The fixture's count for id 19 equals the number of jellies made, so each jelly is reported
    // once.
    EXPECT_EQ(hooks.countMade(19), static_cast<int>(jellies->getJellyCount()));
}

TEST_F(PlatformManagerTest, InFeverOnlyFeverBlocksAreMade) {
    // allJellies 0 with the list {2} makes the pattern draw jelly layout 2, which holds the single
    // "o" slot.
    usePattern("xxxoxxxx4xxx", 0, {2});
    TWLFeverPlatformGroupSetManager::getInstance()->selectSet(1);
    play->fever = true;
    // While fever is on, the start floors laid by the first frame are refused as well.
    startPatterns();
    // The start floors were refused too.
    EXPECT_TRUE(platformList().empty());
    // Floors, spikes and fire balls are all refused in fever.
    platforms->createPlatform(TWLPlatform::kKindFloor, 0.0f, 0.0f);
    platforms->createPlatform(TWLPlatform::kKindSmallSpike, 0.0f, 0.0f);
    platforms->createPlatform(TWLPlatformManager::kKindFireBall, 0.0f, 0.0f);
    EXPECT_TRUE(platformList().empty());
    platforms->createPlatform(TWLPlatform::kKindFeverBlock, 0.0f, 55.0f);
    ASSERT_EQ(platformList().size(), 1u);
    EXPECT_FLOAT_EQ(platformList()[0]->getY(), 55.0f);
    // Outside fever no block is made.
    play->fever = false;
    platforms->createPlatform(TWLPlatform::kKindFeverBlock, 0.0f, 55.0f);
    EXPECT_EQ(platformList().size(), 1u);
    play->fever = true;

    // Runner x 700 lays the columns up to 1180; the "4" at 1000 is refused, because only fever
    // blocks are made.
    runner.moveTo(700.0f, 0.0f);
    stepCourse();
    std::set<std::pair<float, float>> blocks;
    for (TWLPlatform* platform : platformList()) {
        EXPECT_EQ(platform->kind, TWLPlatform::kKindFeverBlock);
        blocks.insert({platform->getX(), platform->getY()});
    }
    // The "o" column at height 0, and the layout's "o" slot (slot 19: column
    // 9's second slot, line 0); the block at 0 fell behind.
    const std::set<std::pair<float, float>> expected = {{700.0f, 0.0f}, {1075.0f, 20.0f}};
    EXPECT_EQ(blocks, expected);
}

TEST_F(PlatformManagerTest, PatternsTheLoaderWouldRefuseAreLaidSafely) {
    usePattern("111111111111");
    auto scripted = std::make_unique<ScriptedPatterns>();
    ScriptedPatterns* manager = scripted.get();
    SPlatformData shortPattern;
    shortPattern.id = 61;
    shortPattern.allJellies = 1;
    shortPattern.layout = "22222";
    SPlatformData longPattern;
    longPattern.id = 62;
    longPattern.allJellies = 1;
    longPattern.layout = std::string(40, '3');
    SPlatformData emptyPattern;
    emptyPattern.id = 63;
    emptyPattern.allJellies = 1;
    SPlatformData noJellies;
    noJellies.id = 64;
    noJellies.allJellies = 0;
    noJellies.layout = "444444444444";
    // noJellies is queued twice, so its pattern is laid two times in a row.
    manager->next = {&shortPattern, &longPattern, &emptyPattern, &noJellies, &noJellies};
    startPatterns(std::move(scripted));
    // Pushes culling far behind, so every laid platform stays in the list to be counted.
    platforms->cullOffset = -100000.0f;
    // 5 + 12 + 12 + 12 + 12 columns from 520.
    const auto lines = loggedLines([&] {
        // 3200 + 500 = 3700 passes all 53 columns, the last at 520 + 52 × 60 = 3640, but not the
        // next one at 3700.
        runner.moveTo(3200.0f, 0.0f);
        stepCourse();
    });
    // Pattern 64 is laid twice, yet only one line is logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pattern 64 draws one of its jelly layouts but lists none"), std::string::npos)
        << lines[0];
    std::map<int, int> kinds;
    for (const auto& [x, column] : kindsByColumn(520.0f)) {
        for (int kind : column) {
            kinds[kind] += 1;
        }
    }
    // Five small spikes, the floors of two refused patterns, then the slides.
    EXPECT_EQ(kinds[TWLPlatform::kKindSmallSpike], 5);
    // The 40-column "3" pattern lays no large spikes; its columns, like those of the empty
    // pattern, come out as floors.
    EXPECT_EQ(kinds[TWLPlatform::kKindLargeSpike], 0);
    // Two runs of pattern 64, twelve slides each.
    EXPECT_EQ(kinds[TWLPlatform::kKindSlide], 24);
    EXPECT_EQ(jellies->getJellyCount(), 0u);
}

TEST_F(PlatformManagerTest, ClearingTheCourseLetsGoOfTheHookTheRunnerRides) {
    usePattern("x6777781111x");
    startPatterns();
    // 800 passes 580, where the "6" column lays the hook.
    runner.moveTo(300.0f, 0.0f);
    stepCourse();
    auto* hook = static_cast<PlatformRailMover*>(
        platforms->findPlatform(TWLPlatform::kRailMoverObjectId, TWLPlatform::kRailMoverTag));
    ASSERT_NE(hook, nullptr);
    // Lifting the runner to height 160 under the hook lets it catch the hook on this frame.
    runner.moveTo(hook->getX(), 160.0f);
    stepCourse();
    ASSERT_EQ(runner.mover, hook);
    // Clearing the course must also clear the runner's mover, so it never points at a removed
    // hook.
    platforms->removeAllPlatforms();
    EXPECT_EQ(runner.mover, nullptr);
    EXPECT_TRUE(platformList().empty());
    EXPECT_EQ(jellies->getJellyCount(), 0u);
}

TEST_F(PlatformManagerTest, OnlyTheFirstStruckPlatformOfAFrameIsTested) {
    usePattern("111111111111");
    buildCourse();
    platforms->createPlatform(TWLPlatform::kKindSmallSpike, 0.0f, 0.0f);
    platforms->createPlatform(TWLPlatform::kKindLargeSpike, 10.0f, 0.0f);
    runner.moveTo(5.0f, 0.0f);
    // Moves the layout cursor out of reach, so this frame lays no new columns.
    platforms->layoutX = 10000.0f;
    stepCourse();
    // Both spikes overlap the runner at x 5, but only one strike is tested per frame.
    ASSERT_EQ(runner.hits.size(), 1u);
    EXPECT_EQ(runner.hits[0].kind, TWLPlatform::kKindSmallSpike);
    // The small spike, already struck, does not strike again, so this frame tests the large one.
    stepCourse();
    ASSERT_EQ(runner.hits.size(), 2u);
    EXPECT_EQ(runner.hits[1].kind, TWLPlatform::kKindLargeSpike);
}

TEST_F(PlatformManagerTest, NewPlatformsShowTheCurrentThemesFrames) {
    usePattern("222222222222");
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    themes->loadData(0);
    TWLThemeData* meadow = themes->findTheme(1);
    TWLThemeData* dusk = themes->findTheme(2);
    ASSERT_NE(meadow, nullptr);
    ASSERT_NE(dusk, nullptr);
    // Spikes choose between frames 6 and 7 at random; a fixed seed makes the choices repeatable.
    std::srand(5);
    startPatterns(nullptr, meadow);
    platforms->cullOffset = -100000.0f;
    runner.moveTo(700.0f, 0.0f);
    stepCourse();
    // Columns laid up to this point (to 1180) keep the first theme; only later columns take the
    // new one.
    platforms->setThemeId(dusk);
    runner.moveTo(1400.0f, 0.0f);
    stepCourse();
    std::set<int> spikeFrames;
    for (TWLPlatform* platform : platformList()) {
        // Column 1180 was laid before the switch and 1240 after it, so 1200 divides the two
        // themes.
        TWLThemeData* theme = platform->getX() < 1200.0f ? meadow : dusk;
        if (platform->kind == TWLPlatform::kKindFloor) {
            EXPECT_TRUE(platform->getSprite()->isFrameDisplayed(theme->getFrame(15))) << platform->getX();
        } else {
            const bool first = platform->getSprite()->isFrameDisplayed(theme->getFrame(6));
            EXPECT_TRUE(first || platform->getSprite()->isFrameDisplayed(theme->getFrame(7))) << platform->getX();
            spikeFrames.insert(first ? 6 : 7);
        }
    }
    // The seed must give both spike frames at least once.
    EXPECT_EQ(spikeFrames, (std::set<int>{6, 7}));
}

}  // namespace
