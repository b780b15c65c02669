#pragma once

namespace VRKLibrary {

// The player as every game-server request's envelope and the server clock
// need it. The account hands it down whenever it changes.
struct ServerPlayer {
    int memberSeq = 0;
    int level = 1;
    // No login data, the offline login or a developer's test login: no
    // server knows the player.
    bool offline = true;
};

}  // namespace VRKLibrary
