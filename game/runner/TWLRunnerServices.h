#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/runner/RunnerPlayDataSource.h"

namespace VRKLibrary {

// Where the runner reaches the run's play data. Nothing registered: a run
// without fever, input lock, abilities or energy that keeps nothing.
class TWLRunnerServices : public VRKSingleton<TWLRunnerServices> {
public:
    ~TWLRunnerServices() override;

    // Not owned; null goes back to the defaults.
    void setPlayDataSource(RunnerPlayDataSource* source) { m_playData = source; }
    RunnerPlayDataSource* getPlayDataSource() const { return m_playData; }
    // The registered play data, or the defaults; never null.
    RunnerPlayDataSource* getPlayData();

private:
    friend class VRKSingleton<TWLRunnerServices>;
    TWLRunnerServices();

    RunnerPlayDataSource* m_playData = nullptr;
};

}  // namespace VRKLibrary
