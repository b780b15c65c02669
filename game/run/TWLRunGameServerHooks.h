#pragma once

#include "game/net/TWLGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the run answers them: the offline
// server reads the run's final score from the play data. The subsystems above
// the run derive their hooks from this one.
class TWLRunGameServerHooks : public TWLGameServerHooks {
public:
    int getFinalScore() override;
};

}  // namespace VRKLibrary
