#pragma once

#include <array>

#include "game/foundation/ScreenId.h"
#include "game/foundation/SharedOverlay.h"
#include "game/foundation/VRKEventTargetManager.h"
#include "game/foundation/VRKSingleton.h"

// The game's screen manager: the one manager every screen, manager and
// platform callback uses. At launch it creates every screen of the game once,
// in id order, and registers each under its id (its registry position).
//
// The screens' classes live in the libraries above this one, so the game's
// top library installs one factory per id before registerAllTargets runs.
class TWLEventTargetManager : public VRKLibrary::VRKEventTargetManager,
                              public VRKLibrary::VRKSingleton<TWLEventTargetManager> {
public:
    using TargetFactory = VRKLibrary::VRKEventTarget* (*)();
    using TargetFactories = std::array<TargetFactory, VRKLibrary::ScreenId::kCount>;

    ~TWLEventTargetManager() override;

    // The class of every screen, by id.
    void setTargetFactories(const TargetFactories& factories) { m_targetFactories = factories; }

    // Creates every screen in id order and registers each under its id.
    // Runs once: a second call, or one while the manager is locked, creates
    // nothing. An id without a factory gets an empty scene-file screen so
    // that ids and positions still agree (logged).
    virtual void registerAllTargets();

    // The operations above take any int; the game names its screens by
    // ScreenId, and these forms take nothing else.
    using VRKEventTargetManager::getTarget;
    using VRKEventTargetManager::isShown;
    using VRKEventTargetManager::pushTarget;
    VRKLibrary::VRKEventTarget* getTarget(VRKLibrary::ScreenId::Value id) { return getTarget(static_cast<int>(id)); }
    void pushTarget(VRKLibrary::ScreenId::Value id) { pushTarget(static_cast<int>(id)); }
    // The screen of the id as the class the caller expects: null (logged)
    // when nothing is registered under the id, null when another class is.
    template <class Screen>
    Screen* getTargetAs(VRKLibrary::ScreenId::Value id) {
        return dynamic_cast<Screen*>(getTarget(id));
    }
    // False while the registry stops short of the id (before the launch
    // registers every screen, or in a test's smaller registry).
    bool isRegistered(VRKLibrary::ScreenId::Value id) const;
    bool isShown(VRKLibrary::ScreenId::Value id) const;

    // The game's moves, each skipping the steps the lock forbids. The screen
    // alone in a new scene: clearTargets, pushTarget, runTargets (true).
    void showAlone(VRKLibrary::ScreenId::Value id);
    // The screen over the display: pushTarget, runTargets (false).
    void showOver(VRKLibrary::ScreenId::Value id);
    // The screen taken off the stack, when it is on it.
    void popIfShown(VRKLibrary::ScreenId::Value id);

    // The network-wait overlay (ScreenId::kNetworkWait): whoever waits for a
    // server answer holds it and releases it at the answer.
    VRKLibrary::SharedOverlay& networkWait() { return m_networkWait; }

private:
    friend class VRKLibrary::VRKSingleton<TWLEventTargetManager>;
    TWLEventTargetManager() = default;

    TargetFactories m_targetFactories{};
    VRKLibrary::SharedOverlay m_networkWait{*this, VRKLibrary::ScreenId::kNetworkWait};
};
