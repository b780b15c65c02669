#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/run/TWLRunSceneHooks.h"

namespace VRKLibrary {

// Where the run's screens reach the tutorial and the result sequence.
class TWLRunSceneServices : public VRKSingleton<TWLRunSceneServices> {
public:
    ~TWLRunSceneServices() override;

    // Not owned; null goes back to the defaults.
    void setHooks(TWLRunSceneHooks* hooks) { m_hooks = hooks; }
    TWLRunSceneHooks* getHooks() { return m_hooks != nullptr ? m_hooks : &m_defaultHooks; }

private:
    friend class VRKSingleton<TWLRunSceneServices>;
    TWLRunSceneServices() = default;

    TWLRunSceneHooks* m_hooks = nullptr;
    TWLRunSceneHooks m_defaultHooks;
};

}  // namespace VRKLibrary
