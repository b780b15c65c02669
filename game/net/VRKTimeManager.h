#pragma once

#include <climits>
#include <vector>

#include "engine/core/GEObject.h"
#include "game/net/VRKTimeManagerDelegate.h"

namespace VRKLibrary {

// A clock in seconds advanced by every frame's elapsed time; it tells its
// delegates on every tick. Main thread only.
class VRKTimeManager : public engine::GEObject {
public:
    // Before every other per-frame target but those of the same priority.
    static constexpr int kUpdatePriority = INT_MIN;

    // Schedules its per-frame update with the director's scheduler.
    VRKTimeManager();
    ~VRKTimeManager() override = default;

    // Adds the elapsed seconds, then tells the delegates in order. A delegate
    // added during a tick is told from the next one; one removed before its
    // turn is not told.
    void update(float dt) override;
    // Added twice, told twice.
    void addDelegate(VRKTimeManagerDelegate* delegate);
    // Every occurrence.
    void removeDelegate(VRKTimeManagerDelegate* delegate);

    double getCurrentTime() const { return m_currentTime; }

protected:
    double m_currentTime = 0.0;

private:
    std::vector<VRKTimeManagerDelegate*> m_delegates;
};

}  // namespace VRKLibrary
