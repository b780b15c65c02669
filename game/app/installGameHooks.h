#pragma once

namespace VRKLibrary {

// Gives the layers below the game's subsystems above them: the network
// layer's hooks (the run's score, the player and the connection-fail popup),
// the run's view of the player's account, the play data as the sender of a
// run's result, and the shop's catalogue to the account. The
// launch calls it once, beside installEventTargetFactories; the objects live
// until the process ends.
void installGameHooks();

}  // namespace VRKLibrary
