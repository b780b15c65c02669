#pragma once

#include <type_traits>
#include <vector>

#include "game/foundation/GameSettings.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "tests/support/EngineState.h"

// The game's singletons put back as a new process finds them, written once
// for every fixture: the next use of each makes a fresh one.
namespace testsupport {

namespace detail {

template <typename Singleton, typename = void>
struct HasPurgeInstance : std::false_type {};
template <typename Singleton>
struct HasPurgeInstance<Singleton, std::void_t<decltype(Singleton::purgeInstance())>> : std::true_type {};

}  // namespace detail

// Each singleton that exists goes, in the order given: through its own purge
// where it has one (a manager the scheduler holds is let go there, not
// deleted), deleted otherwise.
template <typename... Singletons>
void forgetSingletons() {
    auto forget = [](auto* tag) {
        using Singleton = std::remove_pointer_t<decltype(tag)>;
        if constexpr (detail::HasPurgeInstance<Singleton>::value) {
            Singleton::purgeInstance();
        } else {
            delete Singleton::existingInstance();
        }
    };
    (forget(static_cast<Singletons*>(nullptr)), ...);
}

// The game's two stores read from their files again at their next use, as a
// new start reads them: the platform's defaults first, so that what they
// held reaches the engine's store before it goes.
inline void reopenStores() {
    NSUserDefaults::resetStandardUserDefaults();
    engine::GEUserDefault::purgeSharedUserDefault();
}

// The engine's files and stores (forgetFilesAndStores), then the game's own
// stores read again as a new start reads them: the platform's defaults and
// the settings of the default data home.
inline void forgetGameFilesAndStores() {
    NSUserDefaults::resetStandardUserDefaults();
    forgetFilesAndStores();
    GameSettings::getInstance()->reload();
}

// The ids of the shown screens, bottom first; none without a screen manager.
inline std::vector<int> shownScreenIds() {
    std::vector<int> ids;
    if (TWLEventTargetManager* screens = TWLEventTargetManager::existingInstance()) {
        for (const VRKLibrary::VRKEventTarget* screen : screens->getShownTargets()) {
            ids.push_back(screen->targetId);
        }
    }
    return ids;
}

// Every registered screen let go (its actions and timers stopped first: one
// still running off the scene holds the screen in a cycle), then the screen
// manager.
inline void forgetScreens() {
    if (TWLEventTargetManager* screens = TWLEventTargetManager::existingInstance()) {
        for (VRKLibrary::VRKEventTarget* screen : screens->getRegistry()) {
            screen->cleanup();
            screen->release();
        }
        delete screens;
    }
}

}  // namespace testsupport
