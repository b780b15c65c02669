#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/course/CourseDoubles.h"
#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"
#include "tests/support/RunnerState.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/core/GENode.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEUserDefault.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatform.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/course/TWLStageDataManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKProbabilityHelper.h"
#include "game/foundation/VRKState.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/runner/CharacterStateRun.h"
#include "game/runner/IGameEvent.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterBuffManager.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLEffectManager.h"
#include "game/runner/TWLPetAniNameContainer.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLRunnerPet.h"
#include "game/runner/TWLRunnerServices.h"

namespace runnertest {

constexpr float kStep = 1.0f / 60.0f;

// How many children the node has.
inline unsigned int childCount(engine::GENode* node) {
    engine::GEArray* children = node != nullptr ? node->getChildren() : nullptr;
    return children != nullptr ? children->count() : 0u;
}

// The effects of a shared effect manager, of one type (or all with -1), in
// the order they were made.
inline std::vector<VRKLibrary::TWLEffect*> effectsOf(VRKLibrary::TWLEffectManager* manager, int type = -1) {
    std::vector<VRKLibrary::TWLEffect*> found;
    for (VRKLibrary::VRKObject* object : manager->objects) {
        auto* effect = static_cast<VRKLibrary::TWLEffect*>(object);
        if (type == -1 || effect->typeId == type) {
            found.push_back(effect);
        }
    }
    return found;
}

// The pet as the buffs steer it: every call in order ("aura on", "magnetic", ...).
class PetDouble : public VRKLibrary::TWLRunnerPet {
public:
    void setMagnetAura(bool on) override {
        aura = on;
        calls.push_back(on ? "aura on" : "aura off");
    }
    bool isMagnetAura() override { return aura; }
    void setMagnetMode(bool on) override { calls.push_back(on ? "magnet on" : "magnet off"); }
    void startMagnetic() override { calls.emplace_back("magnetic"); }
    void startFollowing() override { calls.emplace_back("following"); }
    void startFeverReady() override { calls.emplace_back("fever ready"); }
    void startFeverFusion() override { calls.emplace_back("fever fusion"); }
    void startFeverFlight() override { calls.emplace_back("fever flight"); }
    void startFeverTouchUp() override { calls.emplace_back("fever touch up"); }
    void startFeverEnd() override { calls.emplace_back("fever end"); }

    bool aura = false;
    std::vector<std::string> calls;
};

class GameEventDouble : public VRKLibrary::IGameEvent {
public:
    void onBonusCombo(int count) override { calls.push_back("bonus combo " + std::to_string(count)); }
    void startFever(int level) override { calls.push_back("fever " + std::to_string(level)); }
    void endFever() override { calls.emplace_back("fever end"); }
    void startCoinTransform() override { calls.emplace_back("coin transform"); }

    std::vector<std::string> calls;
};

// A course of floor columns from x -200 laid by the platform manager, with
// holes and obstacles in the columns a test asks for.
class ScriptedCourse : public VRKLibrary::TWLPlatformManager {
public:
    void createPlatformHere(int kind) override {
        const int column = static_cast<int>(std::lround(layoutX / kColumnWidth));
        for (int hole : holes) {
            if (hole == column) {
                return;
            }
        }
        for (const auto& [at, obstacle] : obstacles) {
            if (at == column) {
                createPlatform(obstacle, layoutX, 0.0f);
                return;
            }
        }
        TWLPlatformManager::createPlatformHere(kind);
    }

    // Columns (x / 60) without floor.
    std::vector<int> holes;
    // Columns and the kind laid there (a spike brings its floor).
    std::vector<std::pair<int, int>> obstacles;
};

// A run's runner on the shipped tuning, play data and equipment, in a
// 960 x 640 headless window at content scale 2 (the desktop window): the
// real play data and effect managers, the doubles of the pet and the run
// screen's events, and the real platform manager for a course. Sounds are
// recorded, not played.
class RunnerTest : public coursetest::CourseSceneTest {
protected:
    void SetUp() override {
        CourseSceneTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        coursetest::useShippedContent(data.path());
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        // The game's sound table, as the launch builds it.
        VRKLibrary::TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
        sound.calls.clear();
        VRKLibrary::TWLCourseServices::getInstance()->setHooks(&courseHooks);
        VRKLibrary::TWLInnerSystemConfig::getInstance()->loadData(false);
        VRKLibrary::TWLEquipmentManager::getInstance()->loadData(false);
        VRKLibrary::TWLJellyStatDataManager::getInstance()->loadData(0);
        VRKLibrary::resetCharacterTuning();
        ASSERT_TRUE(VRKLibrary::loadCharacterTuning(0));
        play = VRKLibrary::TWLMainGamePlayDataManager::getInstance();
        // As the run screen hands it over.
        VRKLibrary::TWLRunnerServices::getInstance()->setPlayDataSource(play);
        VRKLibrary::TWLCourseServices::getInstance()->setPlayDataSource(play);
        play->resetValues();
        play->startRun();
        world = engine::GENode::create();
        scene->addChild(world);
    }

    void TearDown() override {
        // Effects tell what they follow as they go, so they go first.
        testsupport::forgetEffectManagers();
        // The course reads its runner as it goes.
        dropCourse();
        dropRunner();
        VRKLibrary::VRKDebugConfig::getInstance()->immortal = false;
        testsupport::forgetSingletons<VRKLibrary::TWLMainGamePlayDataManager, VRKLibrary::TWLSimpleRestoreManager,
                                      VRKLibrary::TWLRunnerServices, VRKLibrary::TWLCharAniNameContainerManager,
                                      VRKLibrary::TWLPetAniNameContainer>();
        if (auto* sounds = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
            director->getScheduler()->unscheduleAllForTarget(sounds);
            sounds->release();
        }
        testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager>();
        engine::GEUserDefault::purgeSharedUserDefault();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        testsupport::forgetSingletons<VRKLibrary::TWLCourseServices, VRKLibrary::TWLFeverPlatformGroupSetManager,
                                      VRKLibrary::TWLJellyTypeSetManager, VRKLibrary::TWLPlatformGroupSetManager,
                                      VRKLibrary::TWLStageDataManager, VRKLibrary::TWLJellyStatDataManager,
                                      VRKLibrary::TWLEquipmentManager, VRKLibrary::TWLInnerSystemConfig,
                                      VRKLibrary::TWLPlatformTuning, VRKLibrary::AllToolDataManager,
                                      VRKLibrary::VRKAnimationManager, VRKLibrary::VRKUtils>();
        VRKLibrary::resetCharacterTuning();
        testsupport::forgetFileFolders();
        CourseSceneTest::TearDown();
    }

    // The runner as the run screen builds it: the character of the seq,
    // running, both updates on, the run speed of the tuning.
    VRKLibrary::TWLCharacter* makeRunner(int characterSeq = 1) {
        runner = std::make_unique<VRKLibrary::TWLCharacter>();
        runner->init(characterSeq);
        runner->fixedUpdateEnabled = true;
        runner->frameUpdateEnabled = true;
        runner->gameEvent = &events;
        runner->runSpeed = VRKLibrary::getCharacterTuning().runSpeed;
        runner->comboSpeedFactor = 1.0f;
        runner->pet = &pet;
        runner->platformManager = course.get();
        runner->changeState(VRKLibrary::CharacterStateRun::sharedInstance());
        world->addChild(runner->getNode());
        if (course) {
            course->runner = runner.get();
        }
        return runner.get();
    }

    void dropRunner() {
        if (runner) {
            runner->getNode()->removeFromParent(true);
            runner.reset();
        }
    }

    // The platform manager laying floor from x -200 with the holes and obstacles asked for.
    ScriptedCourse* makeCourse(std::vector<int> holes = {}, std::vector<std::pair<int, int>> obstacles = {}) {
        course = std::make_unique<ScriptedCourse>();
        course->setupForRun(nullptr);
        course->holes = std::move(holes);
        course->obstacles = std::move(obstacles);
        course->layoutX = -240.0f;
        course->cullOffset = -200.0f;
        course->aheadOffset = 500.0f;
        course->floorsOnly = true;
        world->addChild(course->getNode());
        if (runner) {
            runner->platformManager = course.get();
            course->runner = runner.get();
        }
        return course.get();
    }

    void dropCourse() {
        if (runner) {
            runner->platformManager = nullptr;
        }
        if (course) {
            course->getNode()->removeFromParent(true);
            course.reset();
        }
    }

    // One 60 Hz step of the run screen, its objects in the screen's order:
    // the fixed updates, then the frame's (the course lays and tests its
    // platforms, then the runner's physics). Input is applied after a step.
    void step() {
        if (course) {
            course->fixedUpdate(kStep);
        }
        if (runner) {
            runner->fixedUpdate(kStep);
        }
        if (course) {
            course->frameUpdate(kStep);
        }
        if (runner) {
            runner->frameUpdate(kStep);
        }
        stepEffects();
    }

    // One step of the shared effect managers the runner makes its effects
    // with: they age, and the finished ones go.
    static void stepEffects() {
        VRKLibrary::TWBatchNodeEffectMgr::sharedManager()->fixedUpdate(kStep);
        VRKLibrary::TWLEffectManager::sharedManager()->fixedUpdate(kStep);
    }
    // The batch-node manager's effects (puffs, the shield break) of the type, or all.
    static std::vector<VRKLibrary::TWLEffect*> batchEffects(int type = -1) {
        return effectsOf(VRKLibrary::TWBatchNodeEffectMgr::sharedManager(), type);
    }
    // The newest of the type; null for none.
    static VRKLibrary::TWLEffect* lastBatchEffect(int type) {
        const std::vector<VRKLibrary::TWLEffect*> found = batchEffects(type);
        return found.empty() ? nullptr : found.back();
    }
    // The particle effect manager's effects (the fever's trail), of the type or all.
    static std::vector<VRKLibrary::TWLEffect*> particleEffects(int type = -1) {
        return effectsOf(VRKLibrary::TWLEffectManager::sharedManager(), type);
    }

    int stateId() const {
        VRKLibrary::VRKState* state = runner->getCurrentState();
        return state != nullptr ? state->getStateId() : -100;
    }

    // Times the sound of the key was played.
    int played(const std::string& key) {
        const std::string call = "playEffect " + VRKLibrary::TWLSimpleSoundManager::getInstance()->getFullPath(key);
        int count = 0;
        for (const std::string& made : sound.calls) {
            count += made == call ? 1 : 0;
        }
        return count;
    }

    // Gives the run one ability with one value under sub-key 0.
    void setAbility(int abilityId, int value) {
        VRKLibrary::TWLAbility ability;
        ability.set(abilityId, 0, value);
        play->getAbilities().mergeAbility(&ability);
    }

    int shieldStacks() { return runner->buffManager->getStackCount(VRKLibrary::TWLCharacterBuff::kShield); }

    testsupport::TemporaryFolder data;
    foundationtest::RecordingSoundBackEnd sound;
    coursetest::HooksDouble courseHooks;
    PetDouble pet;
    GameEventDouble events;
    VRKLibrary::TWLMainGamePlayDataManager* play = nullptr;
    engine::GENode* world = nullptr;
    std::unique_ptr<ScriptedCourse> course;
    std::unique_ptr<VRKLibrary::TWLCharacter> runner;
};

}  // namespace runnertest
