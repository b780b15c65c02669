#pragma once

#include <array>

#include "game/foundation/ScreenId.h"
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

    // Creates the screens 0 to 70 in order and registers each under its id.
    // Runs once: a second call, or one while the manager is locked, creates
    // nothing. An id without a factory gets an empty scene-file screen so
    // that ids and positions still agree (logged).
    virtual void registerAllTargets();

private:
    friend class VRKLibrary::VRKSingleton<TWLEventTargetManager>;
    TWLEventTargetManager() = default;

    TargetFactories m_targetFactories{};
};
