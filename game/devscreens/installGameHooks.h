#pragma once

namespace VRKLibrary {

// Gives the layers below the game's subsystems above them: the network
// layer's hooks (the run's score and the player), the run's view of the
// player's account, and the play data as the sender of a run's result. The
// launch calls it once, beside installEventTargetFactories; the objects live
// until the process ends.
void installGameHooks();

}  // namespace VRKLibrary
