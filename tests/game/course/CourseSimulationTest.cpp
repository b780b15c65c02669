#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "game/course/DataTableText.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/TWLJellyObject.h"
#include "game/foundation/VRKJsonManager.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

constexpr float kLowest = 20.0f;
constexpr float kGap = 14.0f;
constexpr float kSpeed = 300.0f;
// Ahead of a hook the runner jumps to its height.
constexpr float kHookReach = 30.0f;
constexpr float kHookHeight = 160.0f;

// The platform manager, noting each pattern it draws and the set it came from.
class RecordingPlatforms : public TWLPlatformManager {
public:
    struct Draw {
        std::string set;
        int group;
        int pattern;
        bool fever;
    };

    void beginNextGroup() override {
        TWLPlatformManager::beginNextGroup();
        draws.push_back({TWLPlatformGroupSetManager::getInstance()->getCurrentSetId(), groupId, patternId, false});
    }
    void beginNextFeverGroup() override {
        TWLPlatformManager::beginNextFeverGroup();
        draws.push_back({"", groupId, patternId, true});
    }

    std::vector<Draw> draws;
};

// Every pattern of the fuzzed level data in turn, between the stage's own draws.
class EveryPattern : public TWLPlatformManager {
public:
    void beginNextGroup() override {
        const auto& patterns = AllToolDataManager::getInstance()->platformDataList().records();
        if (m_turn++ % 2 == 0 || patterns.empty()) {
            TWLPlatformManager::beginNextGroup();
            return;
        }
        auto at = patterns.begin();
        std::advance(at, static_cast<long>(m_next++ % patterns.size()));
        startPattern(at->second.get());
    }

private:
    std::size_t m_turn = 0;
    std::size_t m_next = 0;
};

class CourseSimulationTest : public coursetest::CourseRunTest {
protected:
    // The runner as a player would run it at constant speed: it slides under
    // what hangs ahead, jumps to a hook just ahead and rides it to the rail's
    // end, and runs into everything else.
    void scriptRunner(float dt) {
        runner.moveTo(runner.x() + kSpeed * dt, runner.y());
        if (runner.mover != nullptr) {
            runner.mover->followRunner(&runner);
            return;
        }
        float y = 0.0f;
        for (TWLPlatform* platform : platformList()) {
            if (platform->kind == TWLPlatform::kKindRailMover && !platform->hit &&
                std::fabs(platform->getX() - runner.x()) < kHookReach) {
                y = kHookHeight;
            }
        }
        runner.moveTo(runner.x(), y);
        const bool slide = platforms->isUnderSlide(runner.x() - 20.0f, runner.x() + 60.0f);
        const int state = runner.states.getCurrentState()->getStateId();
        if (slide && state != TWLCourseRunner::kStateSlide) {
            runner.setState(TWLCourseRunner::kStateSlide);
        } else if (!slide && state == TWLCourseRunner::kStateSlide) {
            runner.setState(coursetest::kStateRun);
        }
    }

    // After the managers' step: the runner lets go when asked.
    void settleRunner(float dt) {
        runner.states.step(dt);
        if (runner.states.getCurrentState()->getStateId() == TWLCourseRunner::kStateHooknFall) {
            runner.mover = nullptr;
            runner.moveTo(runner.x(), 0.0f);
            runner.setState(coursetest::kStateRun);
        }
    }

    // The pet asks for a target every 0.1 s, flies to it, and comes back
    // behind the runner once it has taken it.
    void scriptPet(int frame) {
        if (pet.target != nullptr && pet.target->petState == TWLJellyObject::kPetTaken) {
            pet.target = nullptr;
        }
        if (frame % 6 == 0 && pet.target == nullptr) {
            if (TWLJellyObject* jelly = jellies->findPetTargetJelly(&runner)) {
                pet.resetMovement(jelly);
            }
        }
        if (pet.target != nullptr) {
            pet.moveTo(pet.target->getX(), pet.target->getY());
        } else {
            pet.moveTo(runner.x() - 40.0f, 80.0f);
        }
    }

    // Jellies lie on the lines and in the slots 15 either side of a column
    // (every column lies at -200 plus a multiple of 60).
    static bool onGrid(const TWLJellyObject& jelly) {
        const float line = (jelly.getY() - kLowest) / kGap;
        const float slot = (jelly.getX() + 200.0f - 15.0f) / 30.0f;
        return std::fabs(line - std::round(line)) < 0.001f && line >= -0.001f && line <= 15.001f &&
               std::fabs(slot - std::round(slot)) < 0.001f;
    }
};

TEST_F(CourseSimulationTest, SixtySecondsOfAPlayedCourseOnThePlaceholderData) {
    std::srand(20240);
    play->level = 10;
    play->petSkill = 1016;
    play->petSkillChance = 300;
    const auto loaded = loadTables();
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    themes->loadData(0);
    themes->startNormal();
    auto recording = std::make_unique<RecordingPlatforms>();
    RecordingPlatforms* recorder = recording.get();
    buildCourse(themes->getCurrentTheme(), std::move(recording));
    TWLFeverPlatformGroupSetManager::getInstance()->selectSet(1);

    // The first frame: plain floor from -200 to 460 and nothing else.
    stepCourse();
    std::vector<float> first;
    for (TWLPlatform* platform : platformList()) {
        EXPECT_EQ(platform->kind, TWLPlatform::kKindFloor);
        first.push_back(platform->getX());
    }
    ASSERT_EQ(first.size(), 12u);
    EXPECT_FLOAT_EQ(first.front(), -200.0f);
    EXPECT_FLOAT_EQ(first.back(), 460.0f);

    std::map<float, int> spikesPassed;
    std::set<int> kindsSeen;
    int feverBlocks = 0;
    bool converted = false;
    bool fireBallSeen = false;
    const int frames = 60 * 60;
    for (int frame = 1; frame <= frames; ++frame) {
        // The run screen's states: the start, a coin transformation, a fever.
        if (frame == 30) {
            platforms->floorsOnly = false;
        } else if (frame == 20 * 60) {
            platforms->createPlatform(TWLPlatformManager::kKindFireBall, platforms->layoutX - 60.0f, 0.0f);
        } else if (frame == 30 * 60) {
            platforms->createPlatform(TWLPlatform::kKindSmallSpike, platforms->layoutX - 60.0f, 0.0f);
            std::size_t obstacles = 0;
            for (TWLPlatform* platform : platformList()) {
                obstacles += platform->convertible ? 1 : 0;
            }
            const std::size_t jelliesBefore = jellies->getJellyCount();
            converted = platforms->convertMarkedPlatforms(TWLJellyObject::kCoin, 0);
            EXPECT_TRUE(converted);
            for (TWLPlatform* platform : platformList()) {
                EXPECT_FALSE(platform->convertible) << platform->kind << " at " << platform->getX();
            }
            EXPECT_GE(jellies->getJellyCount(), jelliesBefore + obstacles);
        } else if (frame == 40 * 60) {
            play->fever = true;
            platforms->removeAllPlatforms();
            EXPECT_EQ(jellies->getJellyCount(), 0u);
            platforms->paused = true;
            platforms->columnsLeft = 0;
            platforms->setThemeId(themes->getFeverTheme());
        } else if (frame == 40 * 60 + 30) {
            platforms->paused = false;
        } else if (frame == 50 * 60) {
            play->fever = false;
            platforms->floorsOnly = true;
            platforms->columnsLeft = 0;
            platforms->setThemeId(themes->getCurrentTheme());
        } else if (frame == 50 * 60 + 30) {
            platforms->floorsOnly = false;
        }

        scriptRunner(kFrame);
        scriptPet(frame);
        stepCourse();
        settleRunner(kFrame);

        const bool inFever = frame >= 40 * 60 && frame < 50 * 60;
        for (TWLPlatform* platform : platformList()) {
            kindsSeen.insert(platform->kind);
            // Culled the frame it is more than 200 behind the runner (a fire
            // ball drifts back, a frame's worth at most).
            ASSERT_GE(platform->getX(), runner.x() - 200.0f - 0.2f) << platform->kind << " at frame " << frame;
            if (inFever) {
                // Fever clears the course and lays nothing but its blocks.
                ASSERT_EQ(platform->kind, TWLPlatform::kKindFeverBlock) << "frame " << frame;
                feverBlocks += 1;
            }
            if ((platform->kind == TWLPlatform::kKindSmallSpike || platform->kind == TWLPlatform::kKindLargeSpike) &&
                runner.x() >= platform->getX()) {
                spikesPassed[platform->getX()] = platform->kind;
            }
            fireBallSeen |= platform->frameUpdateEnabled;
        }
        for (TWLJellyObject* jelly : jellyList()) {
            ASSERT_TRUE(onGrid(*jelly)) << jelly->jellyId << " at " << jelly->getX() << ", " << jelly->getY();
            if (jelly->petState != TWLJellyObject::kPetTarget) {
                ASSERT_GE(jelly->getX(), jellies->cullX);
            }
        }
    }
    EXPECT_NEAR(runner.x(), kSpeed * 60.0f, 1.0f);

    // Patterns followed the stage's sections through their group sets.
    const TableMap sets = [] {
        TableMap table;
        VRKJsonManager::getInstance()->loadDataFile(TWLPlatformGroupSetManager::kFileName, table);
        return table;
    }();
    std::set<std::string> setsUsed;
    int normalDraws = 0;
    int feverDraws = 0;
    for (const RecordingPlatforms::Draw& draw : recorder->draws) {
        if (draw.fever) {
            feverDraws += 1;
            EXPECT_TRUE(draw.group == 9000 || draw.group == 9001) << draw.group;
            continue;
        }
        normalDraws += 1;
        setsUsed.insert(draw.set);
        const auto set = sets.find(draw.set);
        ASSERT_NE(set, sets.end()) << draw.set;
        const std::string* weight = findField(set->second, std::to_string(draw.group));
        ASSERT_NE(weight, nullptr) << draw.set << " has no group " << draw.group;
        EXPECT_GT(dataTextToInt(*weight), 0);
    }
    EXPECT_GE(normalDraws, 20);
    EXPECT_GE(feverDraws, 2);
    EXPECT_GE(setsUsed.size(), 2u);
    EXPECT_GT(feverBlocks, 0);

    // Every kind of platform showed up.
    EXPECT_EQ(kindsSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(fireBallSeen);
    EXPECT_TRUE(converted);

    // Each spike the runner ran into struck once; slides never did.
    std::map<float, int> strikes;
    for (const coursetest::RunnerDouble::Hit& hit : runner.hits) {
        EXPECT_NE(hit.kind, TWLPlatform::kKindSlide) << "at " << hit.x;
        if (hit.kind == TWLPlatform::kKindSmallSpike || hit.kind == TWLPlatform::kKindLargeSpike) {
            strikes[hit.x] += 1;
        }
    }
    ASSERT_FALSE(spikesPassed.empty());
    for (const auto& [x, kind] : spikesPassed) {
        EXPECT_EQ(strikes[x], 1) << "spike " << kind << " at " << x;
    }
    EXPECT_EQ(strikes.size(), spikesPassed.size());

    // The runner caught hooks (outside fever) and let go at the rails' ends.
    int caught = 0;
    int letGo = 0;
    for (int state : runner.requestedStates) {
        caught += state == TWLCourseRunner::kStateHookRun ? 1 : 0;
        letGo += state == TWLCourseRunner::kStateHooknFall ? 1 : 0;
    }
    EXPECT_GE(caught, 1);
    EXPECT_GE(letGo, caught);
    EXPECT_EQ(runner.mover, nullptr);

    // It collected jellies on the way, and the pet made coins.
    EXPECT_GT(runner.count("collected"), 100);
    EXPECT_GT(runner.count("coins 552"), 0);
    EXPECT_GT(pet.count("collected"), 0);
    EXPECT_TRUE(loaded.size() <= 1u);
}

// The level data of the level-design fuzz corpus, each file read as all
// three tables: the course lays every pattern it holds, with fever and a
// coin transformation, and stays sound.
TEST_F(CourseSimulationTest, TheCourseRunsOverFuzzedLevelData) {
    const std::filesystem::path corpus = std::filesystem::path(PROJECT_SOURCE_DIR) / "tests/fuzz/corpus/level_data";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 4u);
    std::srand(99);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = testsupport::readFileText(file.string());
        for (const char* name : {"PlatformData.txt", "JellyData.txt", "GroupData.txt"}) {
            replaceFile(name, bytes);
        }
        testsupport::forgetSingletons<AllToolDataManager>();
        loadTables();
        TWLFeverPlatformGroupSetManager::getInstance()->selectSet(1);
        buildCourse(nullptr, std::make_unique<EveryPattern>());
        runner.moveTo(0.0f, 0.0f);
        runner.mover = nullptr;
        stepCourse();
        for (int frame = 1; frame <= 20 * 60; ++frame) {
            if (frame == 30) {
                platforms->floorsOnly = false;
            } else if (frame == 8 * 60) {
                platforms->convertMarkedPlatforms(TWLJellyObject::kGoldCoin, 0);
            } else if (frame == 10 * 60) {
                play->fever = true;
                platforms->removeAllPlatforms();
                platforms->columnsLeft = 0;
            } else if (frame == 15 * 60) {
                play->fever = false;
                platforms->columnsLeft = 0;
            }
            scriptRunner(kFrame);
            scriptPet(frame);
            stepCourse();
            settleRunner(kFrame);
            for (TWLPlatform* platform : platformList()) {
                ASSERT_GE(platform->getX(), runner.x() - 200.5f);
                ASSERT_TRUE(!play->fever || platform->kind == TWLPlatform::kKindFeverBlock);
            }
        }
        play->fever = false;
        pet.target = nullptr;
        dropCourse();
    }
}

}  // namespace
