#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKSimpleSoundManager.h"

namespace foundationtest {

// A data home of the test's own, the recording sound system in place of the
// audio facade, and a fresh start of the game's services for every test.
class GameServicesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::PlatformDirectories::setDataHome(data.path());
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        TWLAppConfig::setDevicePlatformMode(TWLAppConfig::kDevicePlatformModeLinux);
    }

    void TearDown() override {
        quitGame();
        testsupport::forgetSingletons<VRKLibrary::TWLTutorialManager>();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        TWLAppConfig::setDevicePlatformMode(TWLAppConfig::kDevicePlatformModeLinux);
        engine::GEDirector::sharedDirector()->purgeDirector();
        testsupport::forgetGameFilesAndStores();
    }

    // The process ends: the singletons go, and the stores are read from their
    // files again on the next start.
    void quitGame() {
        VRKLibrary::TWLSimpleSoundManager* manager = VRKLibrary::TWLSimpleSoundManager::getInstance();
        engine::GEDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(manager);
        manager->release();
        delete VRKLibrary::TWLSettingDataManager::getInstance();
        engine::GEUserDefault::purgeSharedUserDefault();
        NSUserDefaults::resetStandardUserDefaults();
    }

    // One frame of the engine's scheduler.
    static void stepFrame(float dt = kFrame) { engine::GEDirector::sharedDirector()->getScheduler()->update(dt); }

    // A value as the file of the engine's store holds it, read by a fresh store.
    static std::string storedText(const char* key) {
        return testsupport::reopenedUserDefault()->getStringForKey(key, "<missing>");
    }

    testsupport::TemporaryFolder data;
    RecordingSoundBackEnd sound;
};

}  // namespace foundationtest
