#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/course/CourseDoubles.h"
#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/PlayDataDouble.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GENode.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEUserDefault.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTuning.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKUtils.h"

namespace coursetest {

// A run's course as the run screen builds it, on the shipped content, in a
// 960 x 640 headless window: the runner and pet doubles, the play data and
// hooks doubles, the platform and jelly managers in a world node that the
// test scrolls. Any shipped file can be replaced (as a downloaded copy would
// replace it) before the tables load.
class CourseRunTest : public CourseSceneTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        CourseSceneTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        useShippedContent(data.path());
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        VRKLibrary::TWLCourseServices::getInstance()->setHooks(&hooks);
        play = std::make_unique<PlayDataDouble>();
        world = engine::GENode::create();
        scene->addChild(world);
    }

    void TearDown() override {
        dropCourse();
        play.reset();
        // The sound manager is scheduled and counted like any engine object.
        if (auto* sounds = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
            director->getScheduler()->unscheduleAllForTarget(sounds);
            sounds->release();
        }
        testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager>();
        engine::GEUserDefault::purgeSharedUserDefault();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        testsupport::forgetSingletons<VRKLibrary::TWLCourseServices, VRKLibrary::TWLThemeManager,
                                      VRKLibrary::TWLFeverPlatformGroupSetManager, VRKLibrary::TWLJellyTypeSetManager,
                                      VRKLibrary::TWLPlatformGroupSetManager, VRKLibrary::TWLStageDataManager,
                                      VRKLibrary::TWLJellyStatDataManager, VRKLibrary::TWLInnerSystemConfig,
                                      VRKLibrary::TWLJellyTuning, VRKLibrary::TWLPlatformTuning,
                                      VRKLibrary::AllToolDataManager, VRKLibrary::VRKAnimationManager,
                                      VRKLibrary::VRKUtils>();
        testsupport::forgetFileFolders();
        CourseSceneTest::TearDown();
    }

    // Takes the place of the shipped file, as a downloaded copy does.
    void replaceFile(const std::string& name, const std::string& contents) {
        data.write("Documents/MetaData/default/" + name, contents);
    }

    // The level data, the tables and the tuning as the start-up loads them;
    // the lines logged meanwhile.
    std::vector<std::string> loadTables() {
        return loggedLines([] {
            VRKLibrary::AllToolDataManager::getInstance();
            VRKLibrary::TWLStageDataManager::getInstance()->loadData(0);
            VRKLibrary::TWLPlatformGroupSetManager::getInstance()->loadData(0);
            VRKLibrary::TWLJellyTypeSetManager::getInstance()->loadData(0);
            VRKLibrary::TWLInnerSystemConfig::getInstance()->loadData(false);
            VRKLibrary::TWLJellyStatDataManager::getInstance()->loadData(0);
            VRKLibrary::TWLFeverPlatformGroupSetManager::getInstance();
        });
    }

    // The managers as the run screen builds them: plain floor from x -200
    // until the start state ends.
    void buildCourse(VRKLibrary::TWLThemeData* theme = nullptr,
                     std::unique_ptr<VRKLibrary::TWLPlatformManager> manager = nullptr) {
        platforms = manager ? std::move(manager) : std::make_unique<VRKLibrary::TWLPlatformManager>();
        platforms->setupForRun(theme);
        platforms->runner = &runner;
        platforms->layoutX = -200.0f;
        platforms->cullOffset = -200.0f;
        platforms->aheadOffset = 500.0f;
        platforms->floorsOnly = true;
        jellies = std::make_unique<VRKLibrary::TWLJellyManager>(&runner, &pet, platforms.get());
        platforms->resetGroupSet();
        VRKLibrary::TWLStageDataManager::getInstance()->startStage();
        world->addChild(platforms->getNode());
        if (jellies->getNode() != nullptr) {
            world->addChild(jellies->getNode());
        }
    }

    void dropCourse() {
        if (jellies) {
            if (jellies->getNode() != nullptr) {
                jellies->getNode()->removeFromParent(true);
            }
            jellies.reset();
        }
        if (platforms) {
            if (platforms->getNode() != nullptr) {
                platforms->getNode()->removeFromParent(true);
            }
            platforms.reset();
        }
    }

    // One frame of the run: the managers' steps as the run screen's object
    // update makes them, and the effects age.
    void stepCourse(float dt = kFrame) {
        VRKLibrary::TWLStageDataManager::getInstance()->update(dt);
        platforms->fixedUpdate(dt);
        jellies->fixedUpdate(dt);
        platforms->frameUpdate(dt);
        jellies->frameUpdate(dt);
        hooks.step(dt);
    }

    // Every platform of the course, in list order.
    std::vector<VRKLibrary::TWLPlatform*> platformList() const {
        std::vector<VRKLibrary::TWLPlatform*> list;
        for (VRKLibrary::VRKObject* object : platforms->objects) {
            list.push_back(static_cast<VRKLibrary::TWLPlatform*>(object));
        }
        return list;
    }
    std::vector<VRKLibrary::TWLJellyObject*> jellyList() const {
        std::vector<VRKLibrary::TWLJellyObject*> list;
        for (VRKLibrary::VRKObject* object : jellies->objects) {
            list.push_back(static_cast<VRKLibrary::TWLJellyObject*>(object));
        }
        return list;
    }

    testsupport::TemporaryFolder data;
    foundationtest::RecordingSoundBackEnd sound;
    HooksDouble hooks;
    std::unique_ptr<PlayDataDouble> play;
    RunnerDouble runner;
    PetDouble pet;
    engine::GENode* world = nullptr;
    std::unique_ptr<VRKLibrary::TWLPlatformManager> platforms;
    std::unique_ptr<VRKLibrary::TWLJellyManager> jellies;
};

}  // namespace coursetest
