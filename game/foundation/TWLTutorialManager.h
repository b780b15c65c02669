#pragma once

#include <vector>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Stand-in for the game's tutorial manager until the game's own class takes
// its place: the settings reset the tutorial progress through it whenever the
// tutorial switch changes, and it keeps each reset's argument in order.
class TWLTutorialManager : public VRKSingleton<TWLTutorialManager> {
public:
    // Forgets the learned tips; with saveEnabled the player's own tutorial
    // switch would be stored too.
    void reset(bool saveEnabled);

    // The saveEnabled argument of every reset so far.
    const std::vector<bool>& receivedResets() const { return m_resets; }
    void clearReceivedResets() { m_resets.clear(); }

private:
    friend class VRKSingleton<TWLTutorialManager>;
    TWLTutorialManager() = default;

    std::vector<bool> m_resets;
};

}  // namespace VRKLibrary
