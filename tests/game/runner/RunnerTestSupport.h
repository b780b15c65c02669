#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/course/CourseDoubles.h"
#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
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
#include "game/runner/TWLGameHudEffectManager.h"
#include "game/runner/TWLNormalEffectManager.h"
#include "game/runner/TWLResultEffectManager.h"
#include "game/runner/TWLPetAniNameContainer.h"
#include "game/runner/TWLRunnerEffect.h"
#include "game/runner/TWLRunnerHooks.h"
#include "game/runner/TWLRunnerPet.h"
#include "game/runner/TWLRunnerServices.h"

namespace runnertest {

constexpr float kStep = 1.0f / 60.0f;

// How many children the node has.
inline unsigned int childCount(engine::GENode* node) {
    engine::GEArray* children = node != nullptr ? node->getChildren() : nullptr;
    return children != nullptr ? children->count() : 0u;
}

// An effect of the doubles' effect managers: it lives for its duration,
// follows its object when told, and tells that object when it goes.
class EffectDouble : public VRKLibrary::VRKBaseObject, public VRKLibrary::TWLRunnerEffect {
public:
    EffectDouble(int effectType, const engine::GEPoint& at, float lifetime)
        : type(effectType), point(at), duration(lifetime) {
        node = engine::GENode::create();
        node->retain();
    }
    ~EffectDouble() override {
        // As the game's effects do: what it follows hears that it goes.
        if (followed != nullptr) {
            followed->onObjectRemoved(this);
        }
        node->release();
    }

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    VRKLibrary::VRKBaseObject* getEffectObject() override { return this; }
    engine::GENode* getEffectNode() override { return node; }
    void setFollowedObject(VRKLibrary::VRKBaseObject* object, const engine::GEPoint& at) override {
        followed = object;
        offset = at;
    }
    VRKLibrary::VRKBaseObject* getFollowedObject() override { return followed; }
    void followTarget(float) override {
        if (!finished && followed != nullptr && followed->position) {
            point = engine::GEPoint(followed->position->point.x + offset.x, followed->position->point.y + offset.y);
            ++follows;
        }
    }
    void setFinished(bool value, bool notify) override {
        if (value != finished) {
            finished = value;
            if (finished && notify) {
                ++finishCalls;
            }
        }
    }

    int type;
    engine::GEPoint point;
    float duration;
    float age = 0.0f;
    engine::GEPoint offset;
    engine::GENode* node = nullptr;
    VRKLibrary::VRKBaseObject* followed = nullptr;
    bool finished = false;
    int finishCalls = 0;
    int follows = 0;
};

// The batch-node and the particle effect managers: effects made, kept until
// they expire or finish; the particle manager's kept apart, with the types
// removed from it.
class RunnerHooksDouble : public VRKLibrary::TWLRunnerHooks {
public:
    VRKLibrary::TWLRunnerEffect* addBatchEffect(int type, const engine::GEPoint& at, float duration) override {
        effects.push_back(std::make_unique<EffectDouble>(type, at, duration));
        made.push_back(type);
        return effects.back().get();
    }
    VRKLibrary::TWLRunnerEffect* addEffect(int type, const engine::GEPoint& at, float duration) override {
        particleEffects.push_back(std::make_unique<EffectDouble>(type, at, duration));
        return particleEffects.back().get();
    }
    void removeEffectsOfType(int type) override {
        removedTypes.push_back(type);
        particleEffects.erase(std::remove_if(particleEffects.begin(), particleEffects.end(),
                                             [type](const auto& effect) { return effect->type == type; }),
                              particleEffects.end());
    }

    // Ages the effects; an expired or finished one goes.
    void step(float dt) {
        for (auto at = effects.begin(); at != effects.end();) {
            EffectDouble& effect = **at;
            effect.age += dt;
            if (!effect.finished && effect.age < effect.duration) {
                ++at;
                continue;
            }
            at = effects.erase(at);
        }
    }
    int countMade(int type) const {
        int found = 0;
        for (int kind : made) {
            found += kind == type ? 1 : 0;
        }
        return found;
    }
    EffectDouble* last(int type) {
        for (auto at = effects.rbegin(); at != effects.rend(); ++at) {
            if ((*at)->type == type) {
                return at->get();
            }
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<EffectDouble>> effects;
    std::vector<int> made;
    std::vector<std::unique_ptr<EffectDouble>> particleEffects;
    std::vector<int> removedTypes;
};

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
// real play data, the doubles of the pet, the run screen's events and the
// effect managers, and the real platform manager for a course. Sounds are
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
        VRKLibrary::TWLRunnerServices::getInstance()->setHooks(&hooks);
        VRKLibrary::TWLInnerSystemConfig::getInstance()->loadData(false);
        VRKLibrary::TWLEquipmentManager::getInstance()->loadData(false);
        VRKLibrary::TWLJellyStatDataManager::getInstance()->loadData(0);
        VRKLibrary::resetCharacterTuning();
        ASSERT_TRUE(VRKLibrary::loadCharacterTuning(0));
        play = VRKLibrary::TWLMainGamePlayDataManager::getInstance();
        play->resetValues();
        play->startRun();
        world = engine::GENode::create();
        scene->addChild(world);
    }

    void TearDown() override {
        // Effects tell what they follow as they go, so they go first.
        VRKLibrary::TWLEffectManager::purgeSharedManager();
        VRKLibrary::TWBatchNodeEffectMgr::purgeSharedManager();
        VRKLibrary::TWLNormalEffectManager::purgeSharedManager();
        VRKLibrary::TWLGameHudEffectManager::purgeSharedManager();
        VRKLibrary::TWLResultEffectManager::purgeSharedManager();
        // The course reads its runner as it goes.
        dropCourse();
        dropRunner();
        VRKLibrary::VRKDebugConfig::getInstance()->immortal = false;
        coursetest::forget<VRKLibrary::TWLMainGamePlayDataManager>();
        coursetest::forget<VRKLibrary::TWLSimpleRestoreManager>();
        coursetest::forget<VRKLibrary::TWLRunnerServices>();
        coursetest::forget<VRKLibrary::TWLCharAniNameContainerManager>();
        coursetest::forget<VRKLibrary::TWLPetAniNameContainer>();
        if (auto* sounds = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
            director->getScheduler()->unscheduleAllForTarget(sounds);
            sounds->release();
        }
        coursetest::forget<VRKLibrary::TWLSettingDataManager>();
        engine::GEUserDefault::purgeSharedUserDefault();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        coursetest::forget<VRKLibrary::TWLCourseServices>();
        coursetest::forget<VRKLibrary::TWLFeverPlatformGroupSetManager>();
        coursetest::forget<VRKLibrary::TWLJellyTypeSetManager>();
        coursetest::forget<VRKLibrary::TWLPlatformGroupSetManager>();
        coursetest::forget<VRKLibrary::TWLStageDataManager>();
        coursetest::forget<VRKLibrary::TWLJellyStatDataManager>();
        coursetest::forget<VRKLibrary::TWLEquipmentManager>();
        coursetest::forget<VRKLibrary::TWLInnerSystemConfig>();
        coursetest::forget<VRKLibrary::TWLPlatformTuning>();
        coursetest::forget<VRKLibrary::AllToolDataManager>();
        coursetest::forget<VRKLibrary::VRKAnimationManager>();
        coursetest::forget<VRKLibrary::VRKUtils>();
        VRKLibrary::resetCharacterTuning();
        coursetest::forgetResources();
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
        hooks.step(kStep);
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
    RunnerHooksDouble hooks;
    PetDouble pet;
    GameEventDouble events;
    VRKLibrary::TWLMainGamePlayDataManager* play = nullptr;
    engine::GENode* world = nullptr;
    std::unique_ptr<ScriptedCourse> course;
    std::unique_ptr<VRKLibrary::TWLCharacter> runner;
};

}  // namespace runnertest
