#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/runner/RunnerPlayDataSource.h"
#include "game/runner/TWLRunnerHooks.h"

namespace VRKLibrary {

// Where the runner reaches the run's play data and the hooks of the run
// above it. Nothing registered: a run without fever, input lock, abilities
// or energy that keeps nothing, and hooks that make no effect.
class TWLRunnerServices : public VRKSingleton<TWLRunnerServices> {
public:
    ~TWLRunnerServices() override;

    // Not owned; null goes back to the defaults.
    void setPlayDataSource(RunnerPlayDataSource* source) { m_playData = source; }
    RunnerPlayDataSource* getPlayDataSource() const { return m_playData; }
    // The registered play data, or the defaults; never null.
    RunnerPlayDataSource* getPlayData();

    // Not owned; null goes back to the defaults.
    void setHooks(TWLRunnerHooks* hooks) { m_hooks = hooks; }
    TWLRunnerHooks* getHooks() { return m_hooks != nullptr ? m_hooks : &m_defaultHooks; }

private:
    friend class VRKSingleton<TWLRunnerServices>;
    TWLRunnerServices();

    RunnerPlayDataSource* m_playData = nullptr;
    TWLRunnerHooks* m_hooks = nullptr;
    TWLRunnerHooks m_defaultHooks;
};

}  // namespace VRKLibrary
