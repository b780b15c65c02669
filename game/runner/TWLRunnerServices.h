#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/runner/RunnerPlayDataSource.h"

namespace VRKLibrary {

// Where the runner, its buffs, its animation names and the pet reach the
// run's play data, which the run screen hands over while it builds a run.
// Without it: a run without fever, input lock, abilities or energy that keeps
// nothing.
class TWLRunnerServices : public VRKSingleton<TWLRunnerServices> {
public:
    ~TWLRunnerServices() override;

    // Not owned; null goes back to the defaults (between runs).
    void setPlayDataSource(RunnerPlayDataSource* source) { m_playData = source; }
    RunnerPlayDataSource* getPlayDataSource() const { return m_playData; }
    // The play data handed over, or the defaults; never null.
    RunnerPlayDataSource* getPlayData();

private:
    friend class VRKSingleton<TWLRunnerServices>;
    TWLRunnerServices();

    RunnerPlayDataSource* m_playData = nullptr;
};

}  // namespace VRKLibrary
