// An online run of the game's own code, without a screen, for the tests that
// kill a game in the middle of a run: it logs in as the device's guest with
// the game server of the settings, announces the run, and then plays it for
// ever, keeping the run's checkpoint as the run does (about every second of
// run time) and forcing one more at every step, so the store is written all
// the time. It prints "run time N" once N whole seconds of run time have
// passed; the test kills it (SIGKILL) whenever it likes after that.
//
//     online_run_driver DATA_DIR
//
// Exits with 1 when the login or the run's announcement fails.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/linux/LinuxDevicePlatform.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/app/installGameHooks.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"

using namespace VRKLibrary;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Frames until the condition holds; false after a minute, a ceiling that only
// ends a run that would never get there.
bool framesUntil(const std::function<bool()>& done) {
    engine::GEScheduler* scheduler = engine::GEDirector::sharedDirector()->getScheduler();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        scheduler->update(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: online_run_driver DATA_DIR\n");
        return 2;
    }
    engine::PlatformDirectories::setDataHome(argv[1]);
    static LinuxDevicePlatform device;
    VRKDevicePlatform::install(&device);
    installGameHooks();

    TWLSocialManager* social = TWLSocialManager::getInstance();
    auto guest = std::make_unique<VRKGuestLoginData>();
    guest->setOwnAccount(true);
    guest->setUserName(VRKDeviceInfoManager::getInstance()->getVendorIdentifier().c_str());
    guest->login();
    social->setLocalMode(false);
    social->createMe(std::move(guest), nullptr);
    if (!framesUntil([social] { return social->getMe()->isRecordLoaded(); })) {
        std::fprintf(stderr, "online_run_driver: the guest's record did not come\n");
        return 1;
    }

    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    play->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
    play->requestBeforePlay();
    if (!framesUntil([play] { return !play->isRequestPending(); }) || play->getLifeKey().empty()) {
        std::fprintf(stderr, "online_run_driver: the run was not announced\n");
        return 1;
    }
    play->startRun();
    std::printf("announced %s\n", play->getLifeKey().c_str());
    std::fflush(stdout);

    TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
    int reported = 0;
    for (;;) {
        play->addScore(10);
        play->addCoins(1);
        play->addRunTime(kStep, true);
        restore->saveCheckpoint(true, true);
        const int seconds = static_cast<int>(play->getRunTime());
        if (seconds > reported) {
            reported = seconds;
            std::printf("run time %d\n", seconds);
            std::fflush(stdout);
        }
    }
}
