/*
 * Launches the game in a fixed order. It checks the GL view, then wires the director and file
 * resolver, applies the configuration, sound table and frame rate, and builds the event-target
 * stack from registration to the first screen. It also resets the stored notice flag. The
 * background and foreground handlers stop and start the director. They pause and resume the music
 * only where gamePausesMusicItself holds.
 */
#include "game/foundation/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/RatingPromptPolicy.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKFileUtils.h"

using engine::GEDirector;
using engine::GELog;

namespace {

// Where the platform does not pause an application's music in the background.
bool gamePausesMusicItself() {
    // Only the Linux device-platform mode counts.
    return TWLAppConfig::getDevicePlatformMode() == TWLAppConfig::kDevicePlatformModeLinux;
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    if (!engine::GEEGLView::sharedOpenGLView()->isOpenGLReady()) {
        GELog("AppDelegate: no GL view; the game cannot start");
        return false;
    }
    // Seeds rand with the launch time, so each launch gets a different sequence.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    GEDirector* director = GEDirector::sharedDirector();
    director->setOpenGLView(engine::GEEGLView::sharedOpenGLView());
    // Downloaded copies (Documents/DnModule, Documents/MetaData) win over the shipped files.
    engine::GEFileUtils::setFileResolver(VRKLibrary::VRKFileUtils::getInstance());
    // Runs after the resolver is installed, so any configuration file it reads already resolves
    // through VRKFileUtils.
    TWLAppConfig::setUp();
    engine::GEFileUtils::setPopupNotify(false);
    VRKLibrary::VRKDebugConfig::getInstance()->useTestScenes = false;

    configureRatingPrompt();
    // Every first screen may play a sound, not only the start-up's loading.
    VRKLibrary::TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
    director->setDisplayStats(false);
    director->setAnimationInterval(kAnimationInterval);

    TWLEventTargetManager* targets = TWLEventTargetManager::getInstance();
    // Registers every screen before any push. clearTargets then empties the stack left from
    // registration, unless the manager is locked.
    targets->registerAllTargets();
    // Each of these does nothing while the manager is locked.
    targets->clearTargets();
    // The other edition opens on the messenger login and every other edition on loading. This is
    // used only when no valid developer choice is set.
    const int editionFirst = TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther
                                 ? VRKLibrary::ScreenId::kMessengerLogin
                                 : VRKLibrary::ScreenId::kLoading;
    // A choice counts only when the id is in the range 0 to kCount-1. The default -1 fails this
    // test.
    const bool chosen = s_startTargetId >= 0 && s_startTargetId < VRKLibrary::ScreenId::kCount;
    if (chosen) {
        if (s_startPreparation != nullptr) {
            s_startPreparation(s_startTargetId);
        }
        // The screens below are pushed bottom first. Any id out of range, or equal to the chosen
        // one, is skipped, so the chosen screen is never pushed twice.
        for (int below : s_startShownOver) {
            if (below >= 0 && below < VRKLibrary::ScreenId::kCount && below != s_startTargetId) {
                targets->pushTarget(below);
            }
        }
    }
    // Pushed last, so the first screen sits on top of any screens pushed below it.
    targets->pushTarget(chosen ? s_startTargetId : editionFirst);
    targets->runTargets(true);

    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // Written as false and flushed on every launch.
    store->setBoolForKey(kAlreadyShowiOS7AccountNoticeKey, false);
    store->flush();
    return true;
}

// Stops drawing. The music is paused only where the platform keeps it playing in the background.
void AppDelegate::applicationDidEnterBackground() {
    GEDirector::sharedDirector()->stopAnimation();
    if (gamePausesMusicItself()) {
        VRKLibrary::TWLSimpleSoundManager::getInstance()->pauseBackgroundMusic();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    GEDirector::sharedDirector()->startAnimation();
    if (gamePausesMusicItself()) {
        VRKLibrary::TWLSimpleSoundManager::getInstance()->resumeBackgroundMusic();
    }
}
