/*
 * Test base over GameServerFixture that freezes the game clock and gives tests direct access to
 * the offline player's stored fields. SetUp stops the scheduler updating TWLTimeManager, sets the
 * time to 2000 seconds through a server-time answer and registers empty screens. storeField writes
 * a field into user defaults under the fake-server processor's user key, and storedField reads one
 * back through that processor.
 */
#pragma once

#include <string>

#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/TWLTimeManager.h"

namespace nettest {

// The game-server fixture with the clock standing still (set from a server
// answer, then no longer ticked by the frames) and the offline player's
// record at hand.
class FakeServerFixture : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Nothing below runs once the base setup has failed or skipped the test.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Without this the frames would advance the time set next.
        scheduler->unscheduleUpdateForTarget(TWLTimeManager::getInstance());
        setClock(2000.0);
        registerEmptyScreens();
    }

    static void setClock(double seconds) {
        engine::GEDictionary* answer = engine::GEDictionary::create();
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(seconds))), "timeMillis");
        answer->setObject(engine::GEString::create("9000000000"), "nextResetTime");
        ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(answer));
    }

    static void storeField(const std::string& field, const std::string& value) {
        engine::GEUserDefault::sharedUserDefault()->setStringForKey(
            (std::string(VRKLibrary::TWLHttpFakeServerProcessor::kUserKey) + "_" + field).c_str(), value);
    }
    static std::string storedField(const std::string& field) {
        return VRKLibrary::TWLHttpFakeServerProcessor::getLocalValue(
            VRKLibrary::TWLHttpFakeServerProcessor::kUserKey, field);
    }
};

}  // namespace nettest
